/*
 * Draws a windowless caption, optionally word-wrapped at spaces. Each line is aligned
 * horizontally, and the block of lines is placed vertically as a whole. Lines measures with a
 * scratch canvas in the label's font, so owners can size the label just as Paint will draw it. A
 * change of caption or font repaints the label and notifies OnChange.
 */
#include "platform/windows/Label.h"

#include "platform/graphics/Bitmap.h"

namespace kreslio {

TLabel::TLabel() {
  SetBounds(0, 0, 65, 17);
  FParentColor = true;
  FControlStyle &= ~csCaptureMouse;
}

void TLabel::WndProc(TMessage& M) {
  // Caption and font changes stop here after repainting and notifying; the base class never
  // receives them.
  if (M.Msg == CM_TEXTCHANGED || M.Msg == CM_FONTCHANGED) {
    Invalidate();
    if (OnChange)
      OnChange(this);
    return;
  }
  TGraphicControl::WndProc(M);
}

std::vector<std::string> WrapText(TCanvas& Canvas, const std::string& Text, int32_t Width) {
  std::vector<std::string> Lines;
  std::string Line;
  size_t Start = 0;
  // The <= takes the last word, after the final space, as well; consecutive spaces give empty
  // words, which are skipped.
  while (Start <= Text.size()) {
    size_t End = Text.find(' ', Start);
    if (End == std::string::npos)
      End = Text.size();
    const std::string Word = Text.substr(Start, End - Start);
    Start = End + 1;
    if (Word.empty())
      continue;
    std::string Longer = Line.empty() ? Word : Line + ' ' + Word;
    // A word moves to a new line only when the current line already has text, so an overlong word
    // still gets a line of its own.
    if (!Line.empty() && Canvas.TextExtent(Longer).CX > Width) {
      Lines.push_back(std::move(Line));
      Line = Word;
    } else {
      Line = std::move(Longer);
    }
  }
  // An empty or all-space text still yields one empty line, so there is always something to
  // measure and draw.
  if (!Line.empty() || Lines.empty())
    Lines.push_back(std::move(Line));
  return Lines;
}

std::vector<std::string> TLabel::Lines(int32_t Width, int32_t* LineHeight) const {
  TBitmap Measure(1, 1);
  TCanvas& C = Measure.Canvas();
  C.Font = Font();
  if (LineHeight)
    *LineHeight = C.TextExtent(Caption()).CY;
  // Wrapping happens only when the whole caption is too wide; otherwise it stays one line with its
  // spaces as written.
  if (WordWrap && C.TextExtent(Caption()).CX > Width)
    return WrapText(C, Caption(), Width);
  return {Caption()};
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
  int32_t LineHeight = 0;
  const std::vector<std::string> Lines = this->Lines(R.Width(), &LineHeight);
  const int32_t Height = LineHeight * static_cast<int32_t>(Lines.size());
  // Centring a block taller than the label gives a negative Y, so it overflows evenly at the top
  // and the bottom.
  int32_t Y = Layout == tlTop ? 0 : Layout == tlCenter ? (R.Height() - Height) / 2 : R.Height() - Height;
  C.Brush.Style = bsClear;
  for (const std::string& Line : Lines) {
    const int32_t W = C.TextExtent(Line).CX;
    const int32_t X = Alignment == taLeftJustify ? 0
                      : Alignment == taCenter    ? (R.Width() - W) / 2
                                                 : R.Width() - W;
    C.TextOut(X, Y, Line);
    Y += LineHeight;
  }
}

} // namespace kreslio
