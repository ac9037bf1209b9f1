#include "cli/Sheet.h"

#include "cli/SheetBlocks.h"

#include <algorithm>
#include <ctime>
#include <map>
#include <vector>

#include "engine/DisplayList.h"
#include "model/Body.h"
#include "model/Subroutine.h"
#include "platform/graphics/PdfCanvas.h"
#include "util/Translate.h"

namespace kreslio {

namespace {

// Page units: the text and the drawing are laid out in pixels of 0.75 point
// (96 an inch); blocks are printed a little smaller, 0.6 point a pixel, so
// that a usual program fits below the drawing.
constexpr double TextUnit = 0.75;
constexpr double BlockUnit = 0.6;
constexpr double Margin = 36;        // points
constexpr double Gap = 12;           // points between parts
constexpr int32_t DrawingScale = 32; // pixels a grid step, before fitting
constexpr TColor GridColor = 0xE6E6E6;
constexpr TColor FrameColor = 0xB4B4B4;

// Words of Text in lines no wider than Width pixels of the canvas's font.
std::vector<std::string> WrapText(TCanvas& Canvas, const std::string& Text, int32_t Width) {
  std::vector<std::string> Lines;
  std::string Line;
  size_t At = 0;
  while (At < Text.size()) {
    const size_t Space = Text.find(' ', At);
    const std::string Word = Text.substr(At, Space == std::string::npos ? std::string::npos : Space - At);
    At = Space == std::string::npos ? Text.size() : Space + 1;
    if (Word.empty())
      continue;
    const std::string Longer = Line.empty() ? Word : Line + " " + Word;
    if (!Line.empty() && Canvas.TextExtent(Longer).CX > Width) {
      Lines.push_back(Line);
      Line = Word;
    } else {
      Line = Longer;
    }
  }
  if (!Line.empty())
    Lines.push_back(Line);
  return Lines;
}

// One part of a procedure on a page: its heading, or the top-level blocks
// From .. To-1 of its body.
struct TSlice {
  int32_t Page = 0;
  double Left = 0; // points
  double Top = 0;
  const TSubroutine* Procedure = nullptr;
  bool Heading = false;
  int32_t From = 0;
  int32_t To = 0;
};

constexpr int32_t HeadingHeight = 40; // block pixels: the thumbnail and a little room
constexpr int32_t HeadingWidth = 260; // block pixels: room for a short title
constexpr int32_t TitleLeft = 44;     // block pixels: the title right of the thumbnail

// Each procedure's blocks are printed in their own font (smaller only when a
// word would not fit otherwise).
using TBlockFonts = std::map<const TSubroutine*, TFont>;

TFont TitleFont() {
  TFont Font;
  Font.Height = -16;
  Font.Style = fsBold;
  Font.Color = clBlack;
  return Font;
}

std::string Title(const TSubroutine& P, const TSubroutines& Procedures) {
  const bool Main = &P == Procedures.back().get();
  return Fill(Main ? Tr("Main procedure (%1)") : Tr("Procedure %1"), {std::to_string(P.Index())});
}

// The procedures, main (the last) first, in columns as wide as the widest
// procedure, down each column and on to the next, then to the next page.
// They are cut only between top-level blocks, so no block is cut across
// columns; only a block taller than a whole page runs past its bottom.
std::vector<TSlice> LayOut(const TSubroutines& Procedures, int32_t TitleWidth, double FirstTop,
                           int32_t& Pages) {
  std::vector<TSlice> Slices;
  std::vector<const TSubroutine*> Order;
  if (!Procedures.empty())
    Order.push_back(Procedures.back().get());
  for (size_t I = 0; I + 1 < Procedures.size(); ++I)
    Order.push_back(Procedures[I].get());
  int32_t Widest = std::max(HeadingWidth, TitleLeft + TitleWidth + 4);
  for (const TSubroutine* P : Order)
    Widest = std::max(Widest, P->Body()->Width());
  const double Usable = SheetWidth - 2 * Margin;
  const double ColumnWidth = Widest * BlockUnit + Gap;
  const int32_t Columns = std::max(1, static_cast<int32_t>((Usable + Gap) / ColumnWidth));
  const double Bottom = SheetHeight - Margin - 14; // room for the page number
  int32_t Page = 0, Column = 0;
  double Top = FirstTop, Y = FirstTop;
  auto Fits = [&](double Height) { return Y + Height <= Bottom; };
  auto NextColumn = [&] {
    if (++Column == Columns) {
      Column = 0;
      ++Page;
      Top = Margin;
    }
    Y = Top;
  };
  auto Left = [&] { return Margin + Column * ColumnWidth; };
  // At the top of a page's column nothing is gained by moving on.
  auto Fresh = [&] { return Y == Top && Top == Margin; };
  const double Heading = HeadingHeight * BlockUnit, Full = Bottom - Margin;
  for (const TSubroutine* P : Order) {
    const TBody* Body = P->Body();
    // The heading stays with the first block (or as much of it as a column holds).
    const double First = Body->Count() > 0 ? (Body->Item(0)->Height() + 2) * BlockUnit : 0;
    while (!Fits(Heading + std::min(First, Full - Heading)) && !Fresh())
      NextColumn();
    Slices.push_back({Page, Left(), Y, P, true, 0, 0});
    Y += Heading;
    int32_t I = 0;
    while (I < Body->Count()) {
      TSlice S{Page, Left(), Y, P, false, I, I};
      while (S.To < Body->Count()) {
        const double Height = (Body->Item(S.To)->Height() + 2) * BlockUnit;
        if (!Fits(Height) && !(S.To == S.From &&
                               (Fresh() || (Top == Margin && Y == Top + Heading && Height > Full - Heading))))
          break;
        Y += Height;
        ++S.To;
      }
      if (S.To == S.From) {
        NextColumn();
        continue;
      }
      Slices.push_back(S);
      I = S.To;
    }
    Y += Gap;
  }
  Pages = Page + 1;
  return Slices;
}

void PaintHeader(TPdfCanvas& Canvas, const TSheetContent& C, double& Y) {
  const int32_t Width = static_cast<int32_t>((SheetWidth - 2 * Margin) / TextUnit);
  Canvas.SetPlacement(Margin, Y, TextUnit);
  Canvas.Brush.Style = bsClear;
  Canvas.Font.Color = clBlack;
  Canvas.Font.Height = -20;
  Canvas.Font.Style = fsBold;
  const std::string Name = C.Name.empty() ? Tr("Name: ______________________") : C.Name;
  Canvas.TextOut(0, 0, Name);
  const int32_t LineHeight = Canvas.TextExtent(Name).CY;
  Canvas.Font.Height = -14;
  Canvas.Font.Style = 0;
  Canvas.TextOut(Width - Canvas.TextExtent(C.Date).CX, LineHeight - Canvas.TextExtent(C.Date).CY, C.Date);
  int32_t Used = LineHeight + 8;
  if (!C.Task.empty()) {
    for (const std::string& Line : WrapText(Canvas, C.Task, Width)) {
      Canvas.TextOut(0, Used, Line);
      Used += Canvas.TextExtent(Line).CY;
    }
    Used += 4;
  }
  Y += Used * TextUnit + Gap;
}

// The drawing fitted into the box from Top to the middle of the page, on its
// grid, in a thin frame.
void PaintDrawing(TPdfCanvas& Canvas, const TDisplayList& List, double Top) {
  const double BoxW = SheetWidth - 2 * Margin, BoxH = std::max(60.0, SheetHeight / 2 - Gap - Top);
  const TRect B = List.GetBounds(DrawingScale);
  const bool Empty = B.Left >= B.Right || B.Top >= B.Bottom;
  // Points a drawing pixel: the whole drawing fits with a step of a grid
  // square at most, and never more than 24 points (a large square) a step.
  double Unit = 24.0 / DrawingScale;
  if (!Empty)
    Unit = std::min({Unit, (BoxW - 16) / (B.Right - B.Left), (BoxH - 16) / (B.Bottom - B.Top)});
  const int32_t W = static_cast<int32_t>(BoxW / Unit), H = static_cast<int32_t>(BoxH / Unit);
  Canvas.SetPlacement(Margin, Top, Unit);
  // The drawing's centre at the box's centre; the origin on whole pixels.
  const int32_t OX = Empty ? W / 2 : W / 2 - (B.Left + B.Right) / 2;
  const int32_t OY = Empty ? H / 2 : H / 2 - (B.Top + B.Bottom) / 2;
  TCanvasSaver Saver(Canvas);
  Canvas.IntersectClip({0, 0, W, H});
  Canvas.Pen.Width = 1;
  Canvas.Pen.Color = GridColor;
  if (DrawingScale * Unit >= 4) { // a grid finer than 4 points a square is only grey
    for (int32_t X = OX % DrawingScale; X < W; X += DrawingScale) {
      Canvas.MoveTo(X, 0);
      Canvas.LineTo(X, H - 1);
    }
    for (int32_t Y = OY % DrawingScale; Y < H; Y += DrawingScale) {
      Canvas.MoveTo(0, Y);
      Canvas.LineTo(W - 1, Y);
    }
  }
  List.Paint(Canvas, OX, OY, DrawingScale);
  Canvas.Pen.Color = FrameColor;
  Canvas.Brush.Style = bsClear;
  Canvas.Rectangle({0, 0, W, H});
}

void PaintSlice(TPdfCanvas& Canvas, const TSlice& S, const TSubroutines& Procedures, const TBlockFonts& Fonts,
                const TPalette& Palette) {
  Canvas.SetPlacement(S.Left, S.Top, BlockUnit);
  const TSubroutine& P = *S.Procedure;
  if (S.Heading) {
    const TIconSet* Icon = P.Icon();
    // The thumbnail as its call blocks show it, in a thin frame.
    if (Icon != nullptr && Icon->HighlightedImage() != nullptr)
      Canvas.Draw(0, 0, *Icon->HighlightedImage());
    Canvas.Pen.Color = FrameColor;
    Canvas.Pen.Width = 1;
    Canvas.Brush.Style = bsClear;
    Canvas.Rectangle({-1, -1, 33, 33});
    Canvas.Font = TitleFont();
    const std::string Text = Title(P, Procedures);
    Canvas.TextOut(TitleLeft, (32 - Canvas.TextExtent(Text).CY) / 2, Text);
    return;
  }
  const TBody& Body = *P.Body();
  const int32_t Top = Body.Item(S.From)->Top();
  Canvas.SetOrigin({0, -Top});
  const auto Font = Fonts.find(&P);
  Canvas.Font = Font != Fonts.end() ? Font->second : TFont{};
  for (int32_t I = S.From; I < S.To; ++I)
    Body.Item(I)->Paint(Canvas, nullptr, Palette);
  Canvas.SetOrigin({0, 0});
}

} // namespace

std::string SheetDate() {
  const std::time_t Now = std::time(nullptr);
  std::tm Local{};
  localtime_r(&Now, &Local);
  return SheetDate(Local);
}

std::string SheetDate(const std::tm& Day) {
  const auto TwoDigits = [](int Value) { return (Value < 10 ? "0" : "") + std::to_string(Value); };
  // TRANSLATORS: a date on a printed sheet, as a school writes it: %1 is the day, %2 the month,
  // %3 the year, %4 and %5 the day and the month with a leading zero (05 for 5); all numbers.
  return Fill(Tr("%4/%5/%3"),
              {std::to_string(Day.tm_mday), std::to_string(Day.tm_mon + 1),
               std::to_string(Day.tm_year + 1900), TwoDigits(Day.tm_mday), TwoDigits(Day.tm_mon + 1)});
}

int32_t WriteSheet(const std::string& FileName, const TSubroutines& Procedures, const TDisplayList& Drawing,
                   const TSheetContent& Content) {
  TPdfCanvas Canvas(FileName, SheetWidth, SheetHeight);
  // Blocks measure themselves as the editor lays them out, and widen to
  // their words as the editor's width lets them in the window.
  TBlockFonts Fonts;
  int32_t TitleWidth = 0;
  Canvas.Font = TitleFont();
  for (const auto& P : Procedures)
    TitleWidth = std::max(TitleWidth, Canvas.TextExtent(Title(*P, Procedures)).CX);
  for (const auto& P : Procedures)
    Fonts[P.get()] = FitBlocks(*P->Body(), Canvas);
  double Y = Margin;
  PaintHeader(Canvas, Content, Y);
  PaintDrawing(Canvas, Drawing, Y);
  int32_t Pages = 1;
  const std::vector<TSlice> Slices = LayOut(Procedures, TitleWidth, SheetHeight / 2 + Gap, Pages);
  int32_t Page = 0;
  auto PageNumber = [&] {
    if (Pages < 2)
      return;
    Canvas.SetPlacement(0, 0, 1);
    Canvas.Font = TFont{};
    Canvas.Font.Height = -9;
    Canvas.Font.Color = clBlack;
    Canvas.Brush.Style = bsClear;
    const std::string Text = std::to_string(Page + 1) + " / " + std::to_string(Pages);
    Canvas.TextOut(static_cast<int32_t>(SheetWidth / 2) - Canvas.TextExtent(Text).CX / 2,
                   static_cast<int32_t>(SheetHeight - Margin), Text);
  };
  for (const TSlice& S : Slices) {
    while (Page < S.Page) {
      PageNumber();
      Canvas.NewPage();
      ++Page;
    }
    PaintSlice(Canvas, S, Procedures, Fonts, Content.Palette);
  }
  PageNumber();
  Canvas.Finish();
  return Canvas.PageCount();
}

} // namespace kreslio
