/*
 * Shows a tooltip sized to its text in a popup that stays on top, takes no activation and lets the
 * mouse through.
 */
#include "platform/windows/HintWindow.h"

#include <algorithm>

namespace kreslio {

THintWindow::THintWindow() {
  FVisible = false;
  FColor = clInfoBk;
  FParentFont = false;
  FFont.Color = clInfoText;
  FControlStyle |= csOpaque;
}

void THintWindow::CreateParams(TCreateParams& P) {
  TCustomControl::CreateParams(P);
  P.Style = WS_POPUP | WS_BORDER;
  P.ExStyle = WS_EX_TOPMOST | WS_EX_TRANSPARENT | WS_EX_NOACTIVATE;
  P.ClassName = "THintWindow";
}

void THintWindow::ActivateHint(TPoint At, const std::string& Text) {
  SetCaption(Text);
  HandleNeeded();
  // Measure with a scratch canvas of the right font.
  TBitmap Scratch(1, 1);
  Scratch.Canvas().Font = Font();
  TSize S = Scratch.Canvas().TextExtent(Text);
  // The window adds 8 and 4 pixels around the measured text, and Paint offsets the text by (3, 1)
  // inside that padding.
  int32_t W = S.CX + 8, H = S.CY + 4;
  TRect D = WindowSystem().DesktopRect();
  int32_t X = std::clamp(At.X, D.Left, std::max(D.Left, D.Right - W));
  // Without room below, the hint flips above the point: At.Y 700, H 20 and a desktop bottom of 710
  // give Y = 656. The next line keeps it below the desktop's top.
  int32_t Y = At.Y + H > D.Bottom ? At.Y - H - 24 : At.Y;
  SetBounds(X, std::max(D.Top, Y), W, H);
  Invalidate();
  SetVisible(true);
}

void THintWindow::Paint() {
  TCanvas& C = *Canvas();
  C.Brush.Color = clInfoBk;
  C.FillRect(ClientRect());
  C.Brush.Style = bsClear;
  C.TextOut(3, 1, Caption());
}

} // namespace kreslio
