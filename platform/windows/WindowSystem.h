#pragma once

// The window system that runs inside the one real window: window records in
// a tree with z-order, window procedures, sent and posted messages, a queue
// with nested loops, timers, invalidation and painting, capture, focus and
// activation, per-thread hooks, cursors, drawn scroll bars, and a compositor
// that stacks the top-level windows into one framebuffer for the backend.
//
// User-interface thread only: the window system, the controls and the
// toolkit on top of them take no locks.
//
// Index: records and creation; geometry; messages and the queue; input
// translation; timers; painting; capture, focus, activation; hooks;
// scroll bars; layered windows and composition.

#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/windows/Backend.h"
#include "platform/windows/Cursor.h"
#include "platform/windows/Messages.h"
#include "platform/windows/ModalLoop.h"
#include "platform/windows/ZeroedPixels.h"
#include "util/Canvas.h"

namespace kreslio {

class TBitmap;

using TWndProc = std::function<LRESULT(HWND, UINT, WPARAM, LPARAM)>;
using THookProc = std::function<LRESULT(int32_t Code, WPARAM, LPARAM)>;
using TTimerProc = std::function<void(HWND, uintptr_t Id)>;

struct TCreateParams {
  std::string Caption;
  uint32_t Style = 0;
  uint32_t ExStyle = 0;
  uint32_t ClassStyle = 0;
  TRect Bounds;    // parent client coordinates for a child, else screen
  HWND Parent = 0; // the parent of a child window, the owner of a popup
  TWndProc Proc;   // DefWindowProc when empty
  HCURSOR Cursor = nullptr;
  std::string ClassName;
  void* UserData = nullptr;
};

// A premultiplied B, G, R, A picture that a layered window shows instead of
// its painted surface.
struct TLayerImage {
  int32_t Width = 0;
  int32_t Height = 0;
  std::vector<uint8_t> Pixels;
};

struct TPaintStruct {
  TCanvas* Canvas = nullptr;
  TRect Paint; // client coordinates
};

class TWindowSystem {
public:
  explicit TWindowSystem(std::unique_ptr<TBackend> Backend);
  ~TWindowSystem();
  TWindowSystem(const TWindowSystem&) = delete;
  TWindowSystem& operator=(const TWindowSystem&) = delete;

  TBackend& Backend() { return *FBackend; }

  // Records and creation.
  HWND CreateWindow(const TCreateParams& Params);
  void DestroyWindow(HWND H);
  bool IsWindow(HWND H) const { return Find(H) != nullptr; }
  HWND GetParent(HWND H) const;            // the parent of a child window
  HWND GetOwner(HWND H) const;             // the owner of a top-level window
  HWND GetTopLevel(HWND H) const;          // the top-level ancestor (itself if top-level)
  bool IsChild(HWND Parent, HWND H) const; // H is a descendant of Parent
  bool IsWindowVisible(HWND H) const;      // it and all its ancestors
  bool IsWindowEnabled(HWND H) const;
  bool EnableWindow(HWND H, bool Enable);
  void ShowWindow(HWND H, bool Show, bool Activate = false);
  uint32_t GetStyle(HWND H) const;
  uint32_t GetExStyle(HWND H) const;
  uint32_t GetClassStyle(HWND H) const;
  void SetStyle(HWND H, uint32_t Style);
  void SetExStyle(HWND H, uint32_t ExStyle);
  void* GetUserData(HWND H) const;
  std::string GetWindowText(HWND H) const;
  void SetWindowText(HWND H, const std::string& Text);
  std::vector<HWND> GetChildren(HWND H) const; // bottom to top
  std::vector<HWND> TopLevelWindows() const;   // bottom to top
  int32_t WindowCount() const { return static_cast<int32_t>(FWindows.size()); }

  // Geometry.
  TRect DesktopRect() const;
  TRect GetWindowRect(HWND H) const; // screen coordinates
  TRect GetClientRect(HWND H) const; // (0, 0, width, height)
  TPoint ClientToScreen(HWND H, TPoint P) const;
  TPoint ScreenToClient(HWND H, TPoint P) const;
  void SetWindowPos(HWND H, HWND InsertAfter, const TRect& Bounds, uint32_t Flags);
  void BringToTop(HWND H);
  HWND WindowFromPoint(TPoint ScreenPoint);
  TPoint GetCursorPos() const { return FCursorPos; }

  // Messages and the queue.
  LRESULT SendMessage(HWND H, UINT Msg, WPARAM W = 0, LPARAM L = 0);
  bool PostMessage(HWND H, UINT Msg, WPARAM W = 0, LPARAM L = 0);
  void PostQuitMessage(int32_t ExitCode);
  // Waits for the next message; false for WM_QUIT (then Msg.WParam is the code).
  bool GetMessage(TMsg& Msg);
  // Takes the next message without waiting; false when nothing is pending.
  // A WM_QUIT is returned like any other message.
  bool PeekMessage(TMsg& Msg);
  LRESULT DispatchMessage(const TMsg& Msg);
  LRESULT DefWindowProc(HWND H, UINT Msg, WPARAM W, LPARAM L);
  uint32_t GetMessageTime() const { return FMessageTime; }
  uint64_t Now() const { return FBackend->Now(); }
  // Called after an input mouse message was dispatched (the control layer
  // tracks enter and leave there).
  std::function<void(const TMsg&)> OnMouseDispatched;
  // Painting runs inside GetMessage and PeekMessage, outside any dispatch:
  // called in the catch block when a paint handler throws there. Without
  // it the exception leaves GetMessage.
  std::function<void()> OnPaintException;
  // Where WM_CLOSE goes when the user closes the real window.
  HWND MainWindow = 0;

  // Timers.
  uintptr_t SetTimer(HWND H, uintptr_t Id, uint32_t ElapseMs, TTimerProc Proc = nullptr);
  bool KillTimer(HWND H, uintptr_t Id);
  // Milliseconds until the next timer is due; -1 when none runs.
  int64_t NextTimerDelay() const;

  // Painting.
  void InvalidateRect(HWND H, const TRect* R = nullptr); // client coordinates; null: whole window
  void ValidateWindow(HWND H);
  bool GetUpdateRect(HWND H, TRect& R) const;
  void UpdateWindow(HWND H);
  TCanvas* BeginPaint(HWND H, TPaintStruct& PS);
  void EndPaint(HWND H, const TPaintStruct& PS);
  // Non-client painting inside WM_NCPAINT: Paint runs once for each piece
  // of the frame, the window without its client area and without Excluded
  // (window coordinates), with the canvas clipped to that piece and its
  // origin at the window's top-left corner. Nothing runs outside a paint
  // pass. The canvas state is restored on every path.
  void PaintNonClient(HWND H, const std::function<void(TCanvas& Canvas)>& Paint,
                      const std::vector<TRect>& Excluded = {});
  // Scrolls the client: here the client is simply repainted; with
  // ScrollChildren the child windows move by (DX, DY).
  void ScrollWindow(HWND H, int32_t DX, int32_t DY, bool ScrollChildren);
  // Paints what is invalid, composes and presents the changed screen area.
  void Flush();

  // Capture, focus, activation.
  HWND SetCapture(HWND H);
  bool ReleaseCapture();
  HWND GetCapture() const { return FCapture; }
  HWND SetFocus(HWND H);
  HWND GetFocus() const { return FFocus; }
  HWND SetActiveWindow(HWND H);
  HWND GetActiveWindow() const { return FActive; }
  bool IsAppActive() const { return FAppActive; }
  // Bit 15 set while the key or button is down (VK_SHIFT, VK_LBUTTON ...).
  int16_t GetKeyState(uint16_t VK) const;
  uint8_t Modifiers() const { return FModifiers; }

  // Hooks (this thread only): the newest runs first; a non-zero answer
  // discards the event.
  int32_t SetWindowsHookEx(int32_t Kind, THookProc Proc);
  bool UnhookWindowsHookEx(int32_t Hook);
  int32_t HookCount(int32_t Kind) const;

  // Cursors.
  HCURSOR SetCursor(HCURSOR Cursor);
  HCURSOR GetCursor() const { return FCursor; }

  // Drawn scroll bars (SB_HORZ, SB_VERT). A bar shows while its page is
  // smaller than its range.
  int32_t SetScrollInfo(HWND H, int32_t Bar, const TScrollInfo& Info, bool Redraw);
  bool GetScrollInfo(HWND H, int32_t Bar, TScrollInfo& Info) const;
  bool ScrollBarVisible(HWND H, int32_t Bar) const;

  // Layered windows.
  void SetLayeredAlpha(HWND H, uint8_t Alpha);
  void SetLayeredImage(HWND H, std::shared_ptr<const TLayerImage> Image);

  // The composed screen (0x00RRGGBB).
  const TZeroedPixels& Screen() const { return FScreen; }
  uint32_t ScreenPixel(int32_t X, int32_t Y) const;
  // Composes Damage (screen coordinates) from the top-level surfaces.
  void Compose(const TRect& Damage);
  // True when the lowest visible window is opaque and covers D.
  bool CoveredByLowestWindow(const TRect& D) const;

private:
  struct TTimer;
  struct TRecord;
  struct THook;

  TRecord* Find(HWND H) const;
  TRecord& Get(HWND H) const;
  LRESULT CallProc(HWND H, UINT Msg, WPARAM W, LPARAM L);
  void RecalcClient(TRecord& R);
  TPoint SurfaceOffset(HWND H) const; // the window's top-left in its top-level's surface
  TRect VisibleInSurface(HWND H) const;
  void DamageScreen(const TRect& R);
  void InvalidateSurface(HWND Root, const TRect& R);
  void PaintTopLevel(HWND Root);
  void PaintTree(HWND H, const TRect& Clip);
  bool FetchMessage(TMsg& Msg, bool Wait);
  bool TranslateInput(const TBackendEvent& E, TMsg& Msg);
  bool TranslatePointer(const TBackendEvent& E, TMsg& Msg);
  bool TranslateKey(const TBackendEvent& E, TMsg& Msg);
  void HandleAppFocus(bool Gained);
  void HandleResize(TSize S);
  bool RunMouseHooks(TMsg& Msg, int32_t HitTest);
  bool RunKeyboardHooks(const TMsg& Msg);
  bool DueTimer(TMsg& Msg);
  void ForgetWindow(HWND H);
  void RemoveFromZOrder(HWND H);
  void InsertIntoZOrder(HWND H, bool Top);
  void ActivateNextAfter(HWND Gone);
  void PresentDamage();
  void SendActivation(HWND Old, HWND New);
  TRect ScrollBarRect(const TRecord& R, int32_t Bar) const;
  void PaintScrollBars(HWND H);
  void TrackScrollBar(HWND H, int32_t Bar, TPoint ScreenPoint);
  int32_t HitTestDefault(HWND H, TPoint ScreenPoint) const;

  std::unique_ptr<TBackend> FBackend;
  std::unordered_map<HWND, std::unique_ptr<TRecord>> FWindows;
  std::vector<HWND> FTopLevels; // bottom to top
  HWND FNextHandle = 1;
  std::deque<TMsg> FPosted;
  std::deque<TBackendEvent> FInput;
  bool FQuitPosted = false;
  int32_t FQuitCode = 0;
  std::vector<TTimer> FTimers;
  std::vector<THook> FHooks;
  int32_t FNextHook = 1;
  HWND FCapture = 0;
  HWND FFocus = 0;
  HWND FActive = 0;
  HWND FSavedActive = 0;
  bool FAppActive = true;
  TPoint FCursorPos{-1, -1};
  uint8_t FModifiers = 0;
  uint8_t FButtons = 0; // bits of TMouseButton
  HCURSOR FCursor = nullptr;
  uint32_t FMessageTime = 0;
  // Double-click detection.
  HWND FLastClickWindow = 0;
  UINT FLastClickMsg = 0;
  uint64_t FLastClickTime = 0;
  TPoint FLastClickPos;
  TModalLoop FScrollTracking;
  // Painting.
  HWND FPaintingWindow = 0;
  TRect FPaintClip; // surface coordinates of the window being painted
  std::exception_ptr FPaintFailure;
  TZeroedPixels FScreen;
  TSize FScreenSize;
  TRect FScreenDamage;
};

// The running window system; StartWindowSystem makes it.
TWindowSystem& WindowSystem();
bool WindowSystemRunning();
void StartWindowSystem(std::unique_ptr<TBackend> Backend);
void StopWindowSystem();

} // namespace kreslio
