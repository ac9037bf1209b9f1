/*
 * Draws a panel: it fills the client area with its colour, adds a one-pixel bevel whose top and
 * left edges are light and bottom and right edges dark when raised, swapped when lowered, and
 * centres the caption over a clear brush.
 */
#include "platform/windows/Panel.h"

namespace kreslio {

TPanel::TPanel() {
  SetBounds(0, 0, 185, 41);
  FColor = clBtnFace;
}

void TPanel::SetBevelOuter(TBevelCut B) {
  FBevelOuter = B;
  Invalidate();
}

void TPanel::Paint() {
  TCanvas& C = *Canvas();
  TRect R = ClientRect();
  C.Brush.Color = Color();
  C.FillRect(R);
  if (FBevelOuter != bvNone) {
    TColor Light = FBevelOuter == bvRaised ? clBtnHighlight : clBtnShadow;
    TColor Dark = FBevelOuter == bvRaised ? clBtnShadow : clBtnHighlight;
    C.Brush.Color = Light;
    C.FillRect({R.Left, R.Top, R.Right - 1, R.Top + 1});
    C.FillRect({R.Left, R.Top, R.Left + 1, R.Bottom - 1});
    C.Brush.Color = Dark;
    C.FillRect({R.Right - 1, R.Top, R.Right, R.Bottom});
    C.FillRect({R.Left, R.Bottom - 1, R.Right, R.Bottom});
  }
  if (!Caption().empty()) {
    TSize S = C.TextExtent(Caption());
    C.Brush.Style = bsClear;
    C.TextOut((R.Width() - S.CX) / 2, (R.Height() - S.CY) / 2, Caption());
  }
}

} // namespace kreslio
