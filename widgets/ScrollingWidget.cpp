/*
 * A widget that scrolls its content through two TScrollingWidgetScrollBar objects, one per axis,
 * whose state is pushed to the window's own bars. Bar messages, ScrollBy and middle-button panning
 * all end in ScrollContent, which scrolls the window's pixels and moves the child controls. For
 * non-client painting, the default handler draws the bars first. The optional sunken frame, the
 * corner box and PaintFrame are then drawn around them.
 */
#include "widgets/ScrollingWidget.h"

#include <algorithm>
#include <vector>

#include "platform/windows/Geometry.h"
#include "platform/windows/ScopedValue.h"
#include "platform/windows/SystemMetrics.h"
#include "widgets/Appearance.h"
#include "widgets/PanCursor.h"
#include "widgets/XPThemes.h"

namespace kreslio {

TScrollingWidget::TScrollingWidget()
    : FHorzBar(std::make_unique<TScrollingWidgetScrollBar>(this, 0)),
      FVertBar(std::make_unique<TScrollingWidgetScrollBar>(this, 1)) {
  FParentColor = false;
}

TScrollingWidget::~TScrollingWidget() = default;

// Without a border the frame takes no space; with one, each side is the system edge thickness.
void TScrollingWidget::GetFrameMargins(TRect& M) const {
  if (!FBorder) {
    M = {};
    return;
  }
  int32_t CX = GetSystemMetrics(SM_CXEDGE), CY = GetSystemMetrics(SM_CYEDGE);
  M = {-CX, -CY, CX, CY};
}

void TScrollingWidget::SetBorder(bool On) {
  if (On == FBorder)
    return;
  FBorder = On;
  RecreateWnd();
}

void TScrollingWidget::CreateWnd() {
  TWidget::CreateWnd();
  // The bar state is kept even without a window and is applied here once the window exists.
  FHorzBar->ApplyScrollInfo();
  FVertBar->ApplyScrollInfo();
}

void TScrollingWidget::ScrollBy(int32_t DX, int32_t DY) {
  // AX and AY receive the change actually made after clamping. Example: at position 70 with range
  // 100 and page 20, ScrollBy(30, 0) clamps to 80 and scrolls by 10.
  int32_t AX = 0, AY = 0;
  if (DX != 0)
    FHorzBar->SetPosition(FHorzBar->Position() + DX, AX);
  if (DY != 0)
    FVertBar->SetPosition(FVertBar->Position() + DY, AY);
  if (AX != 0 || AY != 0)
    ScrollContent(AX, AY);
}

void TScrollingWidget::ScrollContent(int32_t DX, int32_t DY) {
  // Only a visible window scrolls its pixels. Without one, every child, windowed or not, is moved
  // through SetBounds.
  bool Live = HandleAllocated() && WindowSystem().IsWindowVisible(FHandle);
  if (Live)
    WindowSystem().ScrollWindow(FHandle, -DX, -DY, true);
  for (int32_t I = 0; I < ControlCount(); ++I) {
    TControl* C = Control(I);
    if (Live && C->IsWindowed() && static_cast<TWinControl*>(C)->HandleAllocated())
      continue; // moved with its window
    C->SetBounds(C->Left() - DX, C->Top() - DY, C->Width(), C->Height());
  }
}

void TScrollingWidget::StartPan(int32_t X, int32_t Y) {
  if (FPanning)
    return;
  // The cursor is saved so StopPan can restore it, and capture keeps mouse moves arriving after
  // the pointer leaves the window.
  FPanning = true;
  FPanX = X;
  FPanY = Y;
  FSavedCursor = Cursor();
  SetCursor(PanCursor);
  if (HandleAllocated())
    WindowSystem().SetCapture(FHandle);
}

void TScrollingWidget::StopPan() {
  if (!FPanning)
    return;
  FPanning = false;
  // The saved cursor comes back only if the cursor was not changed during panning.
  if (Cursor() == PanCursor)
    SetCursor(FSavedCursor);
  if (HandleAllocated() && WindowSystem().GetCapture() == FHandle)
    WindowSystem().ReleaseCapture();
}

void TScrollingWidget::NCPaintScrolling(TMessage& M) {
  // The default painting draws the bars; the frame goes around them.
  TMessage Default = M;
  DefaultHandler(Default);
  TWindowSystem& WS = WindowSystem();
  TRect W = WS.GetWindowRect(FHandle);
  int32_t Wd = W.Width(), Ht = W.Height();
  TRect Mg;
  GetFrameMargins(Mg);
  TPoint O = WS.ClientToScreen(FHandle, {0, 0});
  // The client rectangle is moved into window coordinates, the origin used by every rectangle
  // below.
  TRect CR = OffsetRect(WS.GetClientRect(FHandle), O.X - W.Left, O.Y - W.Top);
  bool VBar = WS.ScrollBarVisible(FHandle, SB_VERT), HBar = WS.ScrollBarVisible(FHandle, SB_HORZ);
  // The bars are painted already; the frame and the corner box remain.
  std::vector<TRect> Bars;
  if (VBar)
    Bars.push_back({CR.Right, CR.Top, CR.Right + FVertBar->Thickness(), CR.Bottom});
  if (HBar)
    Bars.push_back({CR.Left, CR.Bottom, CR.Right, CR.Bottom + FHorzBar->Thickness()});
  WS.PaintNonClient(
      FHandle,
      [&](TCanvas& C) {
        if (FBorder && !ThemesInUse()) {
          // With both bars showing, the corner box where they meet is filled in the button face
          // colour.
          if (VBar && HBar) {
            C.Brush.Color = clBtnFace;
            C.FillRect({CR.Right, CR.Bottom, Wd - Mg.Right, Ht - Mg.Bottom});
          }
          DrawSunkenEdge(C, {0, 0, Wd, Ht}, Color());
          // The ring between the 2-pixel edge and the frame's inner side, in the
          // colour DrawSunkenEdge left in the brush.
          TRect Inner{-Mg.Left, -Mg.Top, Wd - Mg.Right, Ht - Mg.Bottom};
          TRect Edge{2, 2, Wd - 2, Ht - 2};
          // The ring exists only when the frame margin is wider than the 2-pixel edge; for
          // example, a margin of 3 gives Inner.Left 3 > 2.
          if (Inner.Left > Edge.Left || Inner.Top > Edge.Top) {
            C.FillRect({Edge.Left, Edge.Top, Edge.Right, Inner.Top});
            C.FillRect({Edge.Left, Inner.Bottom, Edge.Right, Edge.Bottom});
            C.FillRect({Edge.Left, Inner.Top, Inner.Left, Inner.Bottom});
            C.FillRect({Inner.Right, Inner.Top, Edge.Right, Inner.Bottom});
          }
        }
        // PaintFrame draws on FCanvas, so FCanvas points at the non-client canvas for this call
        // and is restored afterwards.
        TScopedValue<TCanvas*> Painting(FCanvas, &C);
        PaintFrame(Wd, Ht);
      },
      Bars);
}

void TScrollingWidget::WndProc(TMessage& M) {
  switch (M.Msg) {
  case WM_HSCROLL:
  case WM_VSCROLL:
    DefaultHandler(M);
    (M.Msg == WM_HSCROLL ? FHorzBar : FVertBar)->HandleScrollCode(static_cast<int32_t>(LoWord(M.WParam)));
    M.Result = 0;
    return;
  case WM_MBUTTONDOWN: {
    TrackMouseMessage(M);
    TPoint P = PointFromLParam(M.LParam);
    StartPan(P.X, P.Y);
    M.Result = 0;
    return;
  }
  case WM_MOUSEMOVE:
    if (FPanning) {
      TrackMouseMessage(M);
      TPoint P = PointFromLParam(M.LParam);
      // The content follows the pointer: moving it 5 pixels right scrolls by -5.
      if (P.X != FPanX || P.Y != FPanY) {
        ScrollBy(FPanX - P.X, FPanY - P.Y);
        FPanX = P.X;
        FPanY = P.Y;
      }
      return;
    }
    break;
  case WM_MBUTTONUP:
    TrackMouseMessage(M);
    StopPan();
    M.Result = 0;
    return;
  case WM_CAPTURECHANGED:
    // WM_CAPTURECHANGED's LParam names the window gaining capture; losing capture to any other
    // window ends panning.
    if (FPanning && static_cast<HWND>(M.LParam) != FHandle)
      StopPan();
    break;
  case WM_NCPAINT:
    NCPaintScrolling(M);
    return;
  default:
    break;
  }
  TWidget::WndProc(M);
}

} // namespace kreslio
