#include "cli/SheetBlocks.h"

#include <algorithm>
#include <map>

#include "model/Body.h"
#include "model/Subroutine.h"
#include "model/Syntax.h"

namespace kreslio {

namespace {

// Room kept between a text and the next part of its block, and inside the
// block's frame.
constexpr int32_t PartGap = 4;
constexpr int32_t FrameGap = 1;
// How much wider a trial layout is, to tell rooms that grow with the width.
constexpr int32_t TrialWidening = 100;

// Sizes of the texts measured in one font: a program repeats its captions.
using TTextSizes = std::map<std::string, TSize>;

// A canvas that draws nothing: it keeps where texts and pictures would land.
class TPaintProbe : public TCanvas {
public:
  TPaintProbe(TCanvas& Measure, TTextSizes& Sizes) : FMeasure(Measure), FSizes(Sizes) {}
  std::vector<std::pair<std::string, TRect>> Texts;
  std::vector<TRect> Pictures;

  void LineTo(int32_t X, int32_t Y) override { SetPenPos({X, Y}); }
  void Rectangle(const TRect&) override {}
  void FillRect(const TRect&) override {}
  void Ellipse(const TRect&) override {}
  void Polygon(const TPoint*, int32_t) override {}
  using TCanvas::Polygon;
  void TextOut(int32_t X, int32_t Y, const std::string& Text) override {
    const TSize S = TextExtent(Text);
    Texts.push_back({Text, {X, Y, X + S.CX, Y + S.CY}});
  }
  TSize TextExtent(const std::string& Text) override {
    const auto Known = FSizes.find(Text);
    if (Known != FSizes.end())
      return Known->second;
    FMeasure.Font = Font;
    return FSizes[Text] = FMeasure.TextExtent(Text);
  }
  void DrawImage(const TRect& Dest, const TImageView&) override { Pictures.push_back(Dest); }

private:
  TCanvas& FMeasure;
  TTextSizes& FSizes;
};

bool SideBySide(const TRect& A, const TRect& B) { return A.Top < B.Bottom && B.Top < A.Bottom; }

void Collect(const TSyntax& Node, const TFont& Font, TCanvas& Measure, TTextSizes& Sizes,
             const TPalette& Palette, std::vector<TBlockText>& Out) {
  TPaintProbe Probe(Measure, Sizes);
  Probe.Font = Font;
  Node.PaintSelf(Probe, nullptr, Palette);
  const TRect Own{Node.Left(), Node.Top(), Node.Left() + Node.Width(), Node.Top() + Node.Height()};
  for (const auto& [Text, Box] : Probe.Texts) {
    TBlockText T{Text, Box, Own.Left + FrameGap, Own.Right - FrameGap};
    // The first part of the block that starts right of the text's start.
    auto Limit = [&](const TRect& Part) {
      if (Part.Left > Box.Left && SideBySide(Part, Box))
        T.RoomRight = std::min(T.RoomRight, Part.Left - PartGap);
    };
    for (int32_t I = 0; I < Node.Count(); ++I) {
      const TSyntax& C = *Node.Item(I);
      Limit({C.Left(), C.Top(), C.Left() + C.Width(), C.Top() + C.Height()});
    }
    for (const TRect& P : Probe.Pictures)
      Limit(P);
    Out.push_back(T);
  }
  for (int32_t I = 0; I < Node.Count(); ++I)
    Collect(*Node.Item(I), Font, Measure, Sizes, Palette, Out);
}

void PlaceAt(TBody& Body, int32_t Width) { Body.SetBounds(0, 0, Width, Body.Height()); }

} // namespace

int32_t TBlockText::Shortfall() const { return std::max({0, Box.Right - RoomRight, RoomLeft - Box.Left}); }

std::vector<TBlockText> BlockTexts(const TSyntax& Root, const TFont& Font, TCanvas& Measure) {
  std::vector<TBlockText> Out;
  const TFont Kept = Measure.Font;
  TTextSizes Sizes;
  Collect(Root, Font, Measure, Sizes, DefaultPalette, Out);
  Measure.Font = Kept;
  return Out;
}

TFont FitBlocks(TBody& Body, TCanvas& Measure) {
  Body.MeasureTree();
  const int32_t Base = Body.Width();
  TFont Font;
  for (;; ++Font.Height) {
    PlaceAt(Body, Base);
    const std::vector<TBlockText> Narrow = BlockTexts(Body, Font, Measure);
    PlaceAt(Body, Base + TrialWidening);
    const std::vector<TBlockText> Wide = BlockTexts(Body, Font, Measure);
    // A text is only ever wider than its room on the right; widening gives
    // room to the captions left of a value, never to a value in its box.
    int32_t Widen = 0;
    bool Stuck = false;
    for (size_t I = 0; I < Narrow.size() && I < Wide.size(); ++I) {
      const int32_t Short = Narrow[I].Shortfall();
      if (Short == 0)
        continue;
      if (Narrow[I].Shortfall() - Wide[I].Shortfall() >= std::min(Short, TrialWidening))
        Widen = std::max(Widen, Short);
      else
        Stuck = true;
    }
    PlaceAt(Body, Base + Widen);
    if (!Stuck || Font.Height >= MinSheetBlockFontHeight)
      return Font;
  }
}

} // namespace kreslio
