// The default answers of the window system, the non-client area and the
// drawn scroll bars.

#include <algorithm>

#include "platform/windows/Geometry.h"
#include "platform/windows/SystemMetrics.h"
#include "platform/windows/WindowRecord.h"
#include "util/SystemColors.h"

namespace kreslio {

namespace {

// Timer id used only for arrow and page repeats while a scroll bar is held.
constexpr uintptr_t ScrollRepeatTimer = 0xFFF0;

enum TScrollPart { spNone, spArrowLow, spPageLow, spThumb, spPageHigh, spArrowHigh };

// Positions along the bar's axis, in window coordinates.
struct TBarLayout {
  int32_t Start = 0; // along the bar, window coordinates
  int32_t Length = 0;
  int32_t Arrow = 0;
  int32_t ThumbStart = 0;
  int32_t ThumbLength = 0; // 0: no thumb
};

// Each arrow is at most half the bar, so two always fit; the track lies between them. The range is
// computed in 64 bits, so extreme Min and Max cannot overflow. There is no thumb when the track is
// empty, the range is empty or one page covers it. Assuming Arrow 20, Length 200, Min 0, Max 99,
// Page 25, Pos 30: Track is 160, Thumb is 40, PosRange is 75, Movable is 120, and ThumbStart is
// Start + 20 + 48.
TBarLayout LayoutBar(const TScrollInfo& S, int32_t Start, int32_t Length) {
  TBarLayout L;
  L.Start = Start;
  L.Length = Length;
  L.Arrow = std::min(GetSystemMetrics(SM_CYVSCROLL), Length / 2);
  int32_t Track = Length - 2 * L.Arrow;
  int64_t Range = static_cast<int64_t>(S.Max) - S.Min + 1;
  if (Track <= 0 || Range <= 0 || static_cast<int64_t>(S.Page) >= Range)
    return L;
  int32_t Thumb = S.Page == 0 ? GetSystemMetrics(SM_CYVTHUMB)
                              : static_cast<int32_t>(Track * static_cast<int64_t>(S.Page) / Range);
  Thumb = std::clamp(Thumb, std::min(8, Track), Track);
  int64_t PosRange = Range - S.Page;
  int32_t Movable = Track - Thumb;
  int64_t Pos = std::clamp<int64_t>(S.Pos - S.Min, 0, PosRange);
  L.ThumbLength = Thumb;
  L.ThumbStart = Start + L.Arrow + static_cast<int32_t>(PosRange > 0 ? Movable * Pos / PosRange : 0);
  return L;
}

// Arrows are tested before the thumb, so they still respond when the bar has no thumb; the bare
// track then counts as nothing.
TScrollPart PartAt(const TBarLayout& L, int32_t At) {
  if (At < L.Start || At >= L.Start + L.Length)
    return spNone;
  if (At < L.Start + L.Arrow)
    return spArrowLow;
  if (At >= L.Start + L.Length - L.Arrow)
    return spArrowHigh;
  if (L.ThumbLength == 0)
    return spNone;
  if (At < L.ThumbStart)
    return spPageLow;
  if (At >= L.ThumbStart + L.ThumbLength)
    return spPageHigh;
  return spThumb;
}

// The thumb and nothing map to -1; callers send codes only for arrow and page parts.
int32_t CodeOf(TScrollPart P) {
  switch (P) {
  case spArrowLow:
    return SB_LINEUP;
  case spArrowHigh:
    return SB_LINEDOWN;
  case spPageLow:
    return SB_PAGEUP;
  case spPageHigh:
    return SB_PAGEDOWN;
  default:
    return -1;
  }
}

// A small triangle pointing up (vertical) or left (horizontal) for the low arrow, and the opposite
// way for the high one.
void DrawArrow(TCanvas& C, const TRect& Box, int32_t Bar, bool Low) {
  int32_t CX = (Box.Left + Box.Right) / 2, CY = (Box.Top + Box.Bottom) / 2;
  std::vector<TPoint> P;
  if (Bar == SB_VERT)
    P = Low ? std::vector<TPoint>{{CX - 4, CY + 2}, {CX + 4, CY + 2}, {CX, CY - 2}}
            : std::vector<TPoint>{{CX - 4, CY - 2}, {CX + 4, CY - 2}, {CX, CY + 2}};
  else
    P = Low ? std::vector<TPoint>{{CX + 2, CY - 4}, {CX + 2, CY + 4}, {CX - 2, CY}}
            : std::vector<TPoint>{{CX - 2, CY - 4}, {CX - 2, CY + 4}, {CX + 2, CY}};
  C.Pen.Color = clBtnText;
  C.Brush.Color = clBtnText;
  C.Polygon(P);
}

} // namespace

// Bars lie just outside the client rect, to its right or below it, in window-relative coordinates.
TRect TWindowSystem::ScrollBarRect(const TRecord& R, int32_t Bar) const {
  int32_t T = GetSystemMetrics(Bar == SB_VERT ? SM_CXVSCROLL : SM_CYHSCROLL);
  if (Bar == SB_VERT)
    return {R.Client.Right, R.Client.Top, R.Client.Right + T, R.Client.Bottom};
  return {R.Client.Left, R.Client.Bottom, R.Client.Right, R.Client.Bottom + T};
}

bool TWindowSystem::ScrollBarVisible(HWND H, int32_t Bar) const {
  TRecord* R = Find(H);
  if (!R || (Bar != SB_HORZ && Bar != SB_VERT))
    return false;
  return (R->Style & (Bar == SB_VERT ? WS_VSCROLL : WS_HSCROLL)) != 0;
}

int32_t TWindowSystem::SetScrollInfo(HWND H, int32_t Bar, const TScrollInfo& Info, bool Redraw) {
  TRecord* R = Find(H);
  if (!R || (Bar != SB_HORZ && Bar != SB_VERT))
    return 0;
  // Only the fields named by Mask change. Pos is then clamped so the last page stays full: Min 0,
  // Max 99, Page 10 gives MaxPos 90, so Pos 95 becomes 90.
  TScrollInfo& S = R->Scroll[Bar];
  if (Info.Mask & SIF_RANGE) {
    S.Min = Info.Min;
    S.Max = Info.Max;
  }
  if (Info.Mask & SIF_PAGE)
    S.Page = Info.Page;
  if (Info.Mask & SIF_POS)
    S.Pos = Info.Pos;
  int64_t Range = static_cast<int64_t>(S.Max) - S.Min + 1;
  int64_t MaxPos = std::max<int64_t>(S.Min, S.Max - std::max<int64_t>(0, static_cast<int64_t>(S.Page) - 1));
  S.Pos = static_cast<int32_t>(std::clamp<int64_t>(S.Pos, S.Min, MaxPos));
  // The bar shows only when the range spans more than one page. Flipping the style requests a
  // frame recalculation, which resizes the client area; otherwise a redraw is asked for only if
  // requested.
  bool Show = S.Max > S.Min && static_cast<int64_t>(S.Page) < Range;
  uint32_t Flag = Bar == SB_VERT ? WS_VSCROLL : WS_HSCROLL;
  if (Show != bool(R->Style & Flag)) {
    R->Style = Show ? R->Style | Flag : R->Style & ~Flag;
    SetWindowPos(H, 0, {}, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
  } else if (Redraw && Show) {
    InvalidateRect(H);
  }
  // Looked up again after SetWindowPos instead of reusing the earlier pointer; a missing record
  // gives 0.
  R = Find(H);
  return R ? R->Scroll[Bar].Pos : 0;
}

bool TWindowSystem::GetScrollInfo(HWND H, int32_t Bar, TScrollInfo& Info) const {
  TRecord* R = Find(H);
  if (!R || (Bar != SB_HORZ && Bar != SB_VERT))
    return false;
  // All fields are copied, but the caller's mask is kept.
  uint32_t Mask = Info.Mask;
  Info = R->Scroll[Bar];
  Info.Mask = Mask;
  return true;
}

int32_t TWindowSystem::HitTestDefault(HWND H, TPoint P) const {
  TRecord* R = Find(H);
  if (!R)
    return HTNOWHERE;
  // Transparent windows let the hit test pass through.
  if (R->ExStyle & WS_EX_TRANSPARENT)
    return HTTRANSPARENT;
  TRect W = GetWindowRect(H);
  if (!PtInRect(W, P))
    return HTNOWHERE;
  // Converted to window-relative coordinates, the same space as Client and ScrollBarRect.
  TPoint L{P.X - W.Left, P.Y - W.Top};
  if (PtInRect(R->Client, L))
    return HTCLIENT;
  if ((R->Style & WS_VSCROLL) && PtInRect(ScrollBarRect(*R, SB_VERT), L))
    return HTVSCROLL;
  if ((R->Style & WS_HSCROLL) && PtInRect(ScrollBarRect(*R, SB_HORZ), L))
    return HTHSCROLL;
  // Everything else inside the window counts as border, including the corner square between two
  // bars.
  return HTBORDER;
}

void TWindowSystem::PaintScrollBars(HWND H) {
  TRecord* R = Find(H);
  if (!R || !(R->Style & (WS_VSCROLL | WS_HSCROLL)))
    return;
  PaintNonClient(H, [&](TCanvas& C) {
    for (int32_t Bar : {SB_VERT, SB_HORZ}) {
      if (!(R->Style & (Bar == SB_VERT ? WS_VSCROLL : WS_HSCROLL)))
        continue;
      TRect Box = ScrollBarRect(*R, Bar);
      bool V = Bar == SB_VERT;
      TBarLayout L = LayoutBar(R->Scroll[Bar], V ? Box.Top : Box.Left, V ? Box.Height() : Box.Width());
      C.Pen.Style = psClear;
      C.Brush.Color = clBtnFace;
      C.FillRect(Box);
      auto Along = [&](int32_t From, int32_t To) {
        return V ? TRect{Box.Left, From, Box.Right, To} : TRect{From, Box.Top, To, Box.Bottom};
      };
      C.Pen.Style = psSolid;
      DrawArrow(C, Along(L.Start, L.Start + L.Arrow), Bar, true);
      DrawArrow(C, Along(L.Start + L.Length - L.Arrow, L.Start + L.Length), Bar, false);
      if (L.ThumbLength > 0) {
        TRect Thumb = Along(L.ThumbStart, L.ThumbStart + L.ThumbLength);
        Thumb = V ? TRect{Thumb.Left + 2, Thumb.Top, Thumb.Right - 2, Thumb.Bottom}
                  : TRect{Thumb.Left, Thumb.Top + 2, Thumb.Right, Thumb.Bottom - 2};
        C.Brush.Color = 0xCDCDCD;
        C.FillRect(Thumb);
      }
    }
    // With both bars shown, the corner square under the vertical bar is filled as well.
    if ((R->Style & WS_VSCROLL) && (R->Style & WS_HSCROLL)) {
      TRect V = ScrollBarRect(*R, SB_VERT);
      C.Brush.Color = clBtnFace;
      C.FillRect({V.Left, V.Bottom, V.Right, V.Bottom + GetSystemMetrics(SM_CYHSCROLL)});
    }
  });
}

// The pressed scroll bar runs its own loop until the button goes up, as the
// platform's bars do: arrows and page areas repeat, the thumb tracks.
void TWindowSystem::TrackScrollBar(HWND H, int32_t Bar, TPoint ScreenPoint) {
  TRecord* R = Find(H);
  if (!R)
    return;
  UINT ScrollMsg = Bar == SB_VERT ? WM_VSCROLL : WM_HSCROLL;
  TRect W = GetWindowRect(H);
  TRect Box = ScrollBarRect(*R, Bar);
  bool V = Bar == SB_VERT;
  auto AlongOf = [&](TPoint P) { return V ? P.Y - W.Top : P.X - W.Left; };
  TBarLayout L = LayoutBar(R->Scroll[Bar], V ? Box.Top : Box.Left, V ? Box.Height() : Box.Width());
  TScrollPart Part = PartAt(L, AlongOf(ScreenPoint));
  if (Part == spNone)
    return;
  // Remembers where in the thumb it was grabbed, so dragging does not snap the thumb's start under
  // the cursor.
  int32_t GrabOffset = AlongOf(ScreenPoint) - L.ThumbStart;
  SetCapture(H);
  // The repeat timer and the capture go on every path, a throwing scroll
  // handler included.
  struct TEndTracking {
    TWindowSystem& WS;
    HWND H;
    ~TEndTracking() {
      WS.KillTimer(H, ScrollRepeatTimer);
      if (WS.GetCapture() == H)
        WS.ReleaseCapture();
    }
  } EndTracking{*this, H};
  // Arrows and page areas step once at once, then repeat after 250 ms and every 50 ms from then
  // on.
  if (Part != spThumb) {
    SendMessage(H, ScrollMsg, static_cast<WPARAM>(CodeOf(Part)), 0);
    SetTimer(H, ScrollRepeatTimer, 250);
  }
  bool Released = false;
  auto Filter = [&](TMsg& M) {
    if (M.Hwnd != H)
      return false;
    if (M.Message == WM_LBUTTONUP) {
      Released = true;
      return true;
    }
    if (M.Message == WM_TIMER && M.WParam == ScrollRepeatTimer) {
      SetTimer(H, ScrollRepeatTimer, 50);
      TRecord* Now = Find(H);
      if (!Now)
        return true;
      // Layout is rebuilt each tick because Pos changed. The step repeats only while the cursor
      // stays over the same part, so paging stops once the thumb reaches the cursor.
      TBarLayout NL = LayoutBar(Now->Scroll[Bar], L.Start, L.Length);
      if (PartAt(NL, AlongOf(GetCursorPos())) == Part)
        SendMessage(H, ScrollMsg, static_cast<WPARAM>(CodeOf(Part)), 0);
      return true;
    }
    if (M.Message == WM_MOUSEMOVE && Part == spThumb) {
      TRecord* Now = Find(H);
      if (!Now)
        return true;
      TScrollInfo& S = Now->Scroll[Bar];
      // Uses the thumb geometry from the press with the current range. TrackPos rounds to nearest:
      // with Movable 120, PosRange 75 and Offset 60, (4500 + 60) / 120 gives 38.
      int32_t Movable = L.Length - 2 * L.Arrow - L.ThumbLength;
      int64_t PosRange = static_cast<int64_t>(S.Max) - S.Min + 1 - S.Page;
      int32_t Offset = AlongOf(GetCursorPos()) - GrabOffset - (L.Start + L.Arrow);
      Offset = std::clamp(Offset, 0, std::max(0, Movable));
      S.TrackPos =
          S.Min + static_cast<int32_t>(Movable > 0 ? (Offset * PosRange + Movable / 2) / Movable : 0);
      // The low 16 bits of the position go in the high word of WParam.
      SendMessage(H, ScrollMsg, SB_THUMBTRACK | (static_cast<WPARAM>(S.TrackPos & 0xFFFF) << 16), 0);
      return true;
    }
    return false;
  };
  // Loops until the button goes up, the capture moves elsewhere or the window is destroyed; Filter
  // returns true for the messages it consumes.
  FScrollTracking.Run([&] { return Released || GetCapture() != H || !IsWindow(H); }, Filter);
  KillTimer(H, ScrollRepeatTimer);
  // After the loop, a thumb drag reports its final position, and every track ends with
  // SB_ENDSCROLL.
  if (Part == spThumb && IsWindow(H)) {
    int32_t Track = Get(H).Scroll[Bar].TrackPos;
    SendMessage(H, ScrollMsg, SB_THUMBPOSITION | (static_cast<WPARAM>(Track & 0xFFFF) << 16), 0);
  }
  if (IsWindow(H))
    SendMessage(H, ScrollMsg, SB_ENDSCROLL, 0);
}

LRESULT TWindowSystem::DefWindowProc(HWND H, UINT Msg, WPARAM W, LPARAM L) {
  TRecord* R = Find(H);
  if (!R)
    return 0;
  switch (Msg) {
  case WM_NCCALCSIZE: {
    auto* P = reinterpret_cast<TNCCalcSizeParams*>(L);
    if (!P)
      return 0;
    // A border takes 1 pixel on each side; each shown bar then takes its thickness from the right
    // or bottom edge.
    if (R->Style & WS_BORDER)
      P->Rect = {P->Rect.Left + 1, P->Rect.Top + 1, P->Rect.Right - 1, P->Rect.Bottom - 1};
    if (R->Style & WS_VSCROLL)
      P->Rect.Right -= GetSystemMetrics(SM_CXVSCROLL);
    if (R->Style & WS_HSCROLL)
      P->Rect.Bottom -= GetSystemMetrics(SM_CYHSCROLL);
    return 0;
  }
  case WM_NCHITTEST:
    return HitTestDefault(H, PointFromLParam(L));
  case WM_NCPAINT: {
    if (R->Style & WS_BORDER) {
      TRect Frame{0, 0, R->Rect.Width(), R->Rect.Height()};
      PaintNonClient(H, [&](TCanvas& C) {
        C.Pen.Color = clSystemColor | COLOR_WINDOWFRAME;
        C.Brush.Style = bsClear;
        C.Rectangle(Frame);
      });
    }
    PaintScrollBars(H);
    return 0;
  }
  case WM_NCLBUTTONDOWN:
  case WM_NCLBUTTONDBLCLK:
    if (W == HTVSCROLL || W == HTHSCROLL)
      TrackScrollBar(H, W == HTVSCROLL ? SB_VERT : SB_HORZ, PointFromLParam(L));
    return 0;
  case WM_SETCURSOR: {
    // The parent decides first, and a nonzero answer ends it. The record is looked up again after
    // that call.
    if (R->Parent && SendMessage(R->Parent, WM_SETCURSOR, W, L))
      return 1;
    R = Find(H);
    if (!R)
      return 0;
    // The hit-test code is the sign-extended low word of L. The client area gets the window's
    // cursor, and anything else gets the arrow.
    SetCursor(static_cast<int32_t>(static_cast<int16_t>(LoWord(static_cast<uintptr_t>(L)))) == HTCLIENT
                  ? R->Cursor
                  : CursorForNumber(crArrow));
    return 1;
  }
  case WM_MOUSEACTIVATE:
    if (R->ExStyle & WS_EX_NOACTIVATE)
      return MA_NOACTIVATE;
    // A zero answer from the parent means no decision, and the window activates.
    if (R->Parent)
      if (LRESULT A = SendMessage(R->Parent, WM_MOUSEACTIVATE, W, L))
        return A;
    return MA_ACTIVATE;
  case WM_ACTIVATE:
    // Focus moves to an activated window unless it or one of its children already holds it.
    if (LoWord(W) != WA_INACTIVE && FFocus != H && !IsChild(H, FFocus))
      SetFocus(H);
    return 0;
  case WM_CANCELMODE:
    if (FCapture == H)
      ReleaseCapture();
    return 0;
  case WM_CLOSE:
    DestroyWindow(H);
    return 0;
  case WM_SYSCOMMAND:
    // The low 4 bits of a system command are masked off before comparing.
    if ((W & 0xFFF0) == SC_CLOSE)
      PostMessage(H, WM_CLOSE);
    return 0;
  case WM_MOUSEWHEEL:
    if (R->Parent)
      return SendMessage(R->Parent, Msg, W, L);
    return 0;
  case WM_RBUTTONUP:
    // The release point becomes a screen point for WM_CONTEXTMENU, which by default is passed on
    // to the parent.
    SendMessage(H, WM_CONTEXTMENU, H, PointToLParam(ClientToScreen(H, PointFromLParam(L))));
    return 0;
  case WM_CONTEXTMENU:
    if (R->Parent)
      return SendMessage(R->Parent, Msg, W, L);
    return 0;
  case WM_PAINT: {
    // Begin and end paint with no drawing, which only validates the update region.
    TPaintStruct PS;
    BeginPaint(H, PS);
    EndPaint(H, PS);
    return 0;
  }
  case WM_GETDLGCODE:
  default:
    return 0;
  }
}

} // namespace kreslio
