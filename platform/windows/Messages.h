#pragma once

// Message numbers, codes and flags of the window system. The numbers are the
// classic ones, so that code written against them reads the same here.

#include <cstdint>

#include "util/Types.h"

namespace kreslio {

using HWND = uint32_t; // 0 is no window
using UINT = uint32_t;
using WPARAM = uintptr_t;
using LPARAM = intptr_t;
using LRESULT = intptr_t;

// Window messages.
enum : UINT {
  WM_NULL = 0x0000,
  WM_CREATE = 0x0001,
  WM_DESTROY = 0x0002,
  WM_MOVE = 0x0003,
  WM_SIZE = 0x0005,
  WM_ACTIVATE = 0x0006,
  WM_SETFOCUS = 0x0007,
  WM_KILLFOCUS = 0x0008,
  WM_ENABLE = 0x000A,
  WM_SETTEXT = 0x000C,
  WM_PAINT = 0x000F,
  WM_CLOSE = 0x0010,
  WM_QUIT = 0x0012,
  WM_ERASEBKGND = 0x0014,
  WM_SHOWWINDOW = 0x0018,
  WM_ACTIVATEAPP = 0x001C,
  WM_CANCELMODE = 0x001F,
  WM_SETCURSOR = 0x0020,
  WM_MOUSEACTIVATE = 0x0021,
  WM_GETMINMAXINFO = 0x0024,
  WM_WINDOWPOSCHANGED = 0x0047,
  WM_CONTEXTMENU = 0x007B,
  WM_DISPLAYCHANGE = 0x007E, // wParam bits per pixel, lParam the new screen size
  WM_NCCREATE = 0x0081,
  WM_NCDESTROY = 0x0082,
  WM_NCCALCSIZE = 0x0083,
  WM_NCHITTEST = 0x0084,
  WM_NCPAINT = 0x0085,
  WM_GETDLGCODE = 0x0087,
  WM_NCMOUSEMOVE = 0x00A0,
  WM_NCLBUTTONDOWN = 0x00A1,
  WM_NCLBUTTONUP = 0x00A2,
  WM_NCLBUTTONDBLCLK = 0x00A3,
  WM_NCRBUTTONDOWN = 0x00A4,
  WM_NCRBUTTONUP = 0x00A5,
  WM_NCRBUTTONDBLCLK = 0x00A6,
  WM_NCMBUTTONDOWN = 0x00A7,
  WM_NCMBUTTONUP = 0x00A8,
  WM_NCMBUTTONDBLCLK = 0x00A9,
  WM_NCXBUTTONDOWN = 0x00AB,
  WM_NCXBUTTONDBLCLK = 0x00AD,
  WM_KEYFIRST = 0x0100,
  WM_KEYDOWN = 0x0100,
  WM_KEYUP = 0x0101,
  WM_CHAR = 0x0102,
  WM_SYSKEYDOWN = 0x0104,
  WM_SYSKEYUP = 0x0105,
  WM_SYSCHAR = 0x0106,
  WM_KEYLAST = 0x0108,
  WM_SYSCOMMAND = 0x0112,
  WM_TIMER = 0x0113,
  WM_HSCROLL = 0x0114,
  WM_VSCROLL = 0x0115,
  WM_MOUSEFIRST = 0x0200,
  WM_MOUSEMOVE = 0x0200,
  WM_LBUTTONDOWN = 0x0201,
  WM_LBUTTONUP = 0x0202,
  WM_LBUTTONDBLCLK = 0x0203,
  WM_RBUTTONDOWN = 0x0204,
  WM_RBUTTONUP = 0x0205,
  WM_RBUTTONDBLCLK = 0x0206,
  WM_MBUTTONDOWN = 0x0207,
  WM_MBUTTONUP = 0x0208,
  WM_MBUTTONDBLCLK = 0x0209,
  WM_MOUSEWHEEL = 0x020A,
  WM_XBUTTONDOWN = 0x020B,
  WM_XBUTTONUP = 0x020C,
  WM_XBUTTONDBLCLK = 0x020D,
  WM_MOUSELAST = 0x020D,
  WM_CAPTURECHANGED = 0x0215,
  WM_MOUSELEAVE = 0x02A3,
  WM_USER = 0x0400,
};

// Component messages of the control layer.
enum : UINT {
  CM_BASE = 0xB000,
  CM_ACTIVATE = CM_BASE + 0,
  CM_DEACTIVATE = CM_BASE + 1,
  CM_DIALOGKEY = CM_BASE + 5,
  CM_DIALOGCHAR = CM_BASE + 6,
  CM_ENABLEDCHANGED = CM_BASE + 0x0C,
  CM_VISIBLECHANGED = CM_BASE + 0x0B,
  CM_COLORCHANGED = CM_BASE + 0x0D,
  CM_FONTCHANGED = CM_BASE + 0x0E,
  CM_CURSORCHANGED = CM_BASE + 0x0F,
  CM_PARENTCOLORCHANGED = CM_BASE + 0x10,
  CM_PARENTFONTCHANGED = CM_BASE + 0x11,
  CM_TEXTCHANGED = CM_BASE + 0x12,
  CM_MOUSEENTER = CM_BASE + 0x13,
  CM_MOUSELEAVE = CM_BASE + 0x14,
  CM_SHOWINGCHANGED = CM_BASE + 0x19,
  CM_WANTSPECIALKEY = CM_BASE + 0x1E,
  CM_SYSCOLORCHANGE = CM_BASE + 0x24,
  CM_CHILDKEY = CM_BASE + 0x2E,
  CM_MOUSEWHEEL = CM_BASE + 0x43,
  // Answers a non-zero value when the control handles the key as a command.
  CN_KEYDOWN = 0xBD00 + WM_KEYDOWN,
};

// Toolkit message: close (hide) the receiving popup widget.
constexpr UINT WM_CLOSEPOPUP = 0x7404;

// Hit-test codes.
enum : int32_t {
  HTTRANSPARENT = -1,
  HTNOWHERE = 0,
  HTCLIENT = 1,
  HTCAPTION = 2,
  HTHSCROLL = 6,
  HTVSCROLL = 7,
  HTBORDER = 18,
};

// Window styles.
enum : uint32_t {
  WS_POPUP = 0x80000000u,
  WS_CHILD = 0x40000000u,
  WS_VISIBLE = 0x10000000u,
  WS_DISABLED = 0x08000000u,
  WS_CLIPSIBLINGS = 0x04000000u,
  WS_CLIPCHILDREN = 0x02000000u,
  WS_BORDER = 0x00800000u,
  WS_VSCROLL = 0x00200000u,
  WS_HSCROLL = 0x00100000u,
  WS_TABSTOP = 0x00010000u,
};

// Extended window styles.
enum : uint32_t {
  WS_EX_TOPMOST = 0x00000008u,
  WS_EX_TRANSPARENT = 0x00000020u, // transparent to hit-testing
  WS_EX_CONTROLPARENT = 0x00010000u,
  WS_EX_LAYERED = 0x00080000u,
  WS_EX_NOACTIVATE = 0x08000000u,
};

// Class styles.
enum : uint32_t {
  CS_VREDRAW = 0x0001,
  CS_HREDRAW = 0x0002,
  CS_DBLCLKS = 0x0008,
  CS_SAVEBITS = 0x0800,
  CS_DROPSHADOW = 0x00020000,
};

// WM_ACTIVATE codes; WM_MOUSEACTIVATE answers.
enum : int32_t { WA_INACTIVE = 0, WA_ACTIVE = 1, WA_CLICKACTIVE = 2 };
enum : int32_t { MA_ACTIVATE = 1, MA_ACTIVATEANDEAT = 2, MA_NOACTIVATE = 3, MA_NOACTIVATEANDEAT = 4 };

// WM_GETDLGCODE answers.
enum : int32_t {
  DLGC_WANTARROWS = 1,
  DLGC_WANTTAB = 2,
  DLGC_WANTALLKEYS = 4,
  DLGC_WANTMESSAGE = 4,
  DLGC_WANTCHARS = 0x80
};

// Scroll bar kinds and codes.
enum : int32_t { SB_HORZ = 0, SB_VERT = 1 };
enum : int32_t {
  SB_LINEUP = 0,
  SB_LINEDOWN = 1,
  SB_PAGEUP = 2,
  SB_PAGEDOWN = 3,
  SB_THUMBPOSITION = 4,
  SB_THUMBTRACK = 5,
  SB_TOP = 6,
  SB_BOTTOM = 7,
  SB_ENDSCROLL = 8,
};

// Mouse key flags in wParam of mouse messages.
enum : uint32_t { MK_LBUTTON = 1, MK_RBUTTON = 2, MK_SHIFT = 4, MK_CONTROL = 8, MK_MBUTTON = 0x10 };

// WM_SIZE kinds and WM_SYSCOMMAND commands.
enum : int32_t { SIZE_RESTORED = 0, SIZE_MINIMIZED = 1, SIZE_MAXIMIZED = 2 };
enum : int32_t {
  SC_CLOSE = 0xF060,
  SC_MINIMIZE = 0xF020,
  SC_MAXIMIZE = 0xF030,
  SC_RESTORE = 0xF120,
  SC_KEYMENU = 0xF100
};

// Virtual key codes.
enum : uint16_t {
  VK_LBUTTON = 0x01,
  VK_RBUTTON = 0x02,
  VK_CANCEL = 0x03,
  VK_MBUTTON = 0x04,
  VK_BACK = 0x08,
  VK_TAB = 0x09,
  VK_RETURN = 0x0D,
  VK_SHIFT = 0x10,
  VK_CONTROL = 0x11,
  VK_MENU = 0x12,
  VK_PAUSE = 0x13,
  VK_ESCAPE = 0x1B,
  VK_SPACE = 0x20,
  VK_PRIOR = 0x21,
  VK_NEXT = 0x22,
  VK_END = 0x23,
  VK_HOME = 0x24,
  VK_LEFT = 0x25,
  VK_UP = 0x26,
  VK_RIGHT = 0x27,
  VK_DOWN = 0x28,
  VK_EXECUTE = 0x2B,
  VK_INSERT = 0x2D,
  VK_DELETE = 0x2E,
  VK_F1 = 0x70,
  VK_F12 = 0x7B,
  VK_ADD = 0x6B,
  VK_SUBTRACT = 0x6D,
  VK_OEM_PLUS = 0xBB,
  VK_OEM_MINUS = 0xBD,
};

// Hook kinds.
enum : int32_t { WH_KEYBOARD = 2, WH_MOUSE = 7 };
enum : int32_t { HC_ACTION = 0 };

// MapVirtualKey translation kinds.
enum : uint32_t { MAPVK_VK_TO_CHAR = 2 };

// Flags of SetWindowPos.
enum : uint32_t {
  SWP_NOSIZE = 0x0001,
  SWP_NOMOVE = 0x0002,
  SWP_NOZORDER = 0x0004,
  SWP_NOACTIVATE = 0x0010,
  SWP_FRAMECHANGED = 0x0020,
  SWP_SHOWWINDOW = 0x0040,
  SWP_HIDEWINDOW = 0x0080,
};
constexpr HWND HWND_TOP = 0;
constexpr HWND HWND_TOPMOST = static_cast<HWND>(-1);

// Flags of SetScrollInfo.
enum : uint32_t { SIF_RANGE = 1, SIF_PAGE = 2, SIF_POS = 4, SIF_TRACKPOS = 0x10, SIF_ALL = 0x17 };

struct TScrollInfo {
  uint32_t Mask = SIF_ALL;
  int32_t Min = 0;
  int32_t Max = 0;
  uint32_t Page = 0;
  int32_t Pos = 0;
  int32_t TrackPos = 0;
};

// A message as the queue holds it.
struct TMsg {
  HWND Hwnd = 0;
  UINT Message = WM_NULL;
  WPARAM WParam = 0;
  LPARAM LParam = 0;
  uint32_t Time = 0;
  TPoint Pt;
};

// A message as a control's dispatcher sees it; Result is the answer.
struct TMessage {
  UINT Msg = WM_NULL;
  WPARAM WParam = 0;
  LPARAM LParam = 0;
  LRESULT Result = 0;
};

// WM_MOUSE hook data (lParam of the hook call).
struct TMouseHookStruct {
  TPoint Pt;
  HWND Hwnd = 0;
  int32_t HitTestCode = 0;
};

// WM_NCCALCSIZE data: Rect is the proposed window rectangle on entry and the
// client rectangle on return (both in parent client coordinates).
struct TNCCalcSizeParams {
  TRect Rect;
};

struct TMinMaxInfo {
  TPoint MinTrackSize;
  TPoint MaxTrackSize;
};

inline LPARAM MakeLParam(int32_t Lo, int32_t Hi) {
  return static_cast<LPARAM>(
      static_cast<int32_t>((static_cast<uint32_t>(Hi) << 16) | (static_cast<uint32_t>(Lo) & 0xFFFF)));
}
// Signed low and high words, as mouse coordinates use them.
inline int32_t LoWordSigned(LPARAM L) { return static_cast<int16_t>(L & 0xFFFF); }
inline int32_t HiWordSigned(LPARAM L) { return static_cast<int16_t>((L >> 16) & 0xFFFF); }
inline uint32_t LoWord(uintptr_t V) { return static_cast<uint32_t>(V & 0xFFFF); }
inline uint32_t HiWord(uintptr_t V) { return static_cast<uint32_t>((V >> 16) & 0xFFFF); }
inline TPoint PointFromLParam(LPARAM L) { return {LoWordSigned(L), HiWordSigned(L)}; }
inline LPARAM PointToLParam(TPoint P) { return MakeLParam(P.X, P.Y); }

inline bool IsMouseButtonDown(UINT Msg) {
  return Msg == WM_LBUTTONDOWN || Msg == WM_LBUTTONDBLCLK || Msg == WM_RBUTTONDOWN ||
         Msg == WM_RBUTTONDBLCLK || Msg == WM_MBUTTONDOWN || Msg == WM_MBUTTONDBLCLK;
}
inline bool IsMouseButtonUp(UINT Msg) {
  return Msg == WM_LBUTTONUP || Msg == WM_RBUTTONUP || Msg == WM_MBUTTONUP;
}

} // namespace kreslio
