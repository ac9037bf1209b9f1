#include "widgets/ScrollingWidget.h"

#include <algorithm>

#include "platform/windows/Geometry.h"
#include "platform/windows/SystemMetrics.h"
#include "widgets/Appearance.h"
#include "widgets/PanCursor.h"
#include "widgets/XPThemes.h"

namespace kreslio {

// ---------------------------------------------------------------- the bar

int32_t TScrollingWidgetScrollBar::Clamped(int32_t Value) const {
  if (FPage >= FRange)
    return 0;
  return std::clamp(Value, 0, FRange - FPage);
}

void TScrollingWidgetScrollBar::SetParams(int32_t Position, int32_t Range, int32_t Page) {
  Range = std::max(0, Range);
  Page = std::max(0, Page);
  int32_t NewPos = Page < Range ? std::clamp(Position, 0, Range - Page) : 0;
  if (NewPos == FPosition && Range == FRange && Page == FPage)
    return;
  FPosition = NewPos;
  FRange = Range;
  FPage = Page;
  FVisible = Page < Range;
  if (FOwner->HandleAllocated())
    ApplyScrollInfo();
}

void TScrollingWidgetScrollBar::SetPosition(int32_t Value, int32_t& Delta) {
  int32_t New = Clamped(Value);
  Delta = New - FPosition;
  if (Delta == 0)
    return;
  FPosition = New;
  if (!FOwner->HandleAllocated())
    return;
  TScrollInfo S;
  S.Mask = SIF_POS;
  S.Pos = FPosition;
  WindowSystem().SetScrollInfo(FOwner->Handle(), FKind == 0 ? SB_HORZ : SB_VERT, S, true);
}

void TScrollingWidgetScrollBar::Notify(int32_t Delta) {
  if (Delta == 0)
    return;
  if (FKind == 0)
    FOwner->ScrollContent(Delta, 0);
  else
    FOwner->ScrollContent(0, Delta);
}

void TScrollingWidgetScrollBar::ScrollBy(int32_t Delta) {
  int32_t Actual = 0;
  SetPosition(FPosition + Delta, Actual);
  Notify(Actual);
}

int32_t TScrollingWidgetScrollBar::Thickness() const {
  return GetSystemMetrics(FKind == 0 ? SM_CYHSCROLL : SM_CXVSCROLL);
}

void TScrollingWidgetScrollBar::ApplyScrollInfo() {
  TScrollInfo S;
  S.Mask = SIF_RANGE | SIF_PAGE | SIF_POS;
  if (FRange > 0) {
    S.Min = 0;
    S.Max = FRange - 1;
    S.Page = static_cast<uint32_t>(FPage);
    S.Pos = FPosition;
  }
  WindowSystem().SetScrollInfo(FOwner->Handle(), FKind == 0 ? SB_HORZ : SB_VERT, S, true);
}

void TScrollingWidgetScrollBar::HandleScrollCode(int32_t Code) {
  int32_t New;
  switch (Code) {
  case SB_LINEUP:
    New = FPosition - 32;
    break;
  case SB_LINEDOWN:
    New = FPosition + 32;
    break;
  case SB_PAGEUP:
    New = FPosition - std::max(1, FPage * 9 / 10);
    break;
  case SB_PAGEDOWN:
    New = FPosition + std::max(1, FPage * 9 / 10);
    break;
  case SB_THUMBPOSITION:
  case SB_THUMBTRACK: {
    TScrollInfo S;
    S.Mask = SIF_TRACKPOS;
    if (!FOwner->HandleAllocated() || !WindowSystem().GetScrollInfo(FOwner->Handle(), FKind == 0 ? SB_HORZ : SB_VERT, S))
      return;
    New = S.TrackPos;
    break;
  }
  case SB_TOP:
    New = 0;
    break;
  case SB_BOTTOM:
    New = FRange - FPage;
    break;
  default:
    return;
  }
  int32_t Delta = 0;
  SetPosition(New, Delta);
  Notify(Delta);
}

// ---------------------------------------------------------------- the widget

TScrollingWidget::TScrollingWidget()
    : FHorzBar(std::make_unique<TScrollingWidgetScrollBar>(this, 0)),
      FVertBar(std::make_unique<TScrollingWidgetScrollBar>(this, 1)) {
  FParentColor = false;
}

TScrollingWidget::~TScrollingWidget() = default;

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
  FHorzBar->ApplyScrollInfo();
  FVertBar->ApplyScrollInfo();
}

void TScrollingWidget::ScrollBy(int32_t DX, int32_t DY) {
  int32_t AX = 0, AY = 0;
  if (DX != 0)
    FHorzBar->SetPosition(FHorzBar->Position() + DX, AX);
  if (DY != 0)
    FVertBar->SetPosition(FVertBar->Position() + DY, AY);
  if (AX != 0 || AY != 0)
    ScrollContent(AX, AY);
}

void TScrollingWidget::ScrollContent(int32_t DX, int32_t DY) {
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
  if (Cursor() == PanCursor)
    SetCursor(FSavedCursor);
  if (HandleAllocated() && WindowSystem().GetCapture() == FHandle)
    WindowSystem().ReleaseCapture();
}

void TScrollingWidget::NCPaintScrolling(TMessage& M) {
  // The default painting draws the bars; the frame goes around them.
  TMessage Default = M;
  DefaultHandler(Default);
  TCanvas* C = WindowSystem().BeginNCPaint(FHandle);
  if (!C)
    return;
  TRect W = WindowSystem().GetWindowRect(FHandle);
  int32_t Wd = W.Width(), Ht = W.Height();
  TRect Mg;
  GetFrameMargins(Mg);
  if (FBorder && !ThemesInUse()) {
    TRect Client = WindowSystem().GetClientRect(FHandle);
    TPoint O = WindowSystem().ClientToScreen(FHandle, {0, 0});
    TRect CR = OffsetRect(Client, O.X - W.Left, O.Y - W.Top);
    if (WindowSystem().ScrollBarVisible(FHandle, SB_VERT) && WindowSystem().ScrollBarVisible(FHandle, SB_HORZ)) {
      C->Brush.Color = clBtnFace;
      C->FillRect({CR.Right, CR.Bottom, Wd - Mg.Right, Ht - Mg.Bottom});
    }
    DrawSunkenEdge(*C, {0, 0, Wd, Ht}, Color());
    // The ring between the 2-pixel edge and the frame's inner side, in the
    // colour DrawSunkenEdge left in the brush.
    TRect Inner{-Mg.Left, -Mg.Top, Wd - Mg.Right, Ht - Mg.Bottom};
    TRect Edge{2, 2, Wd - 2, Ht - 2};
    if (Inner.Left > Edge.Left || Inner.Top > Edge.Top) {
      C->FillRect({Edge.Left, Edge.Top, Edge.Right, Inner.Top});
      C->FillRect({Edge.Left, Inner.Bottom, Edge.Right, Edge.Bottom});
      C->FillRect({Edge.Left, Inner.Top, Inner.Left, Inner.Bottom});
      C->FillRect({Inner.Right, Inner.Top, Edge.Right, Inner.Bottom});
    }
  }
  TCanvas* Saved = FCanvas;
  FCanvas = C;
  PaintFrame(Wd, Ht);
  FCanvas = Saved;
  WindowSystem().EndNCPaint(FHandle);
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
