#include "platform/windows/Label.h"

namespace kreslio {

TLabel::TLabel() {
  SetBounds(0, 0, 65, 17);
  FParentColor = true;
  FControlStyle &= ~csCaptureMouse;
}

void TLabel::WndProc(TMessage& M) {
  if (M.Msg == CM_TEXTCHANGED || M.Msg == CM_FONTCHANGED) {
    Invalidate();
    return;
  }
  TGraphicControl::WndProc(M);
}

void TLabel::Paint() {
  TCanvas& C = *Canvas();
  TRect R = ClientRect();
  if (!Transparent) {
    C.Brush.Color = Color();
    C.FillRect(R);
  }
  if (!Enabled())
    C.Font.Color = clGrayText;
  TSize S = C.TextExtent(Caption());
  int32_t X = Alignment == taLeftJustify ? 0
              : Alignment == taCenter    ? (R.Width() - S.CX) / 2
                                         : R.Width() - S.CX;
  int32_t Y = Layout == tlTop ? 0 : Layout == tlCenter ? (R.Height() - S.CY) / 2 : R.Height() - S.CY;
  C.Brush.Style = bsClear;
  C.TextOut(X, Y, Caption());
}

} // namespace kreslio
