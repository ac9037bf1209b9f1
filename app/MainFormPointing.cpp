// From the picture to the program: a click on a piece of the drawing lights
// the block that drew it, as slow motion lights the running block.

#include <algorithm>
#include <vector>

#include "app/MainForm.h"
#include "engine/DrawingHit.h"
#include "model/Body.h"
#include "model/LitBlock.h"
#include "platform/graphics/Bitmap.h"
#include "util/Utils.h"

namespace kreslio {

void TMainForm::DrawingClick(int32_t X, int32_t Y) {
  if (!FEditor || !FCurrent)
    return;
  const TDisplayList& List = FRunner.DisplayList();
  const TPoint Origin = FView.Origin(Image.Width(), Image.Height());
  const int32_t Item = ItemAt(List, X, Y, Origin.X, Origin.Y, FView.Scale());
  // The run started in the shown procedure, so Top is one of its blocks: the
  // block itself, or the call the piece was drawn inside. The editor finds it
  // by address among its own blocks and scrolls to it.
  const void* Block = nullptr;
  List.ForEachSource(Item, [&Block](const TItemSource& S) { Block = S.Top; });
  FEditor->SetLit(Block);
}

namespace {

// The halo: the lit block's amber, this many pixels around each piece.
constexpr int32_t HaloWidth = 4;

// The block a pointed node belongs to (a parameter or an arrow belongs to
// its command), or nullptr for a body's free space.
const TSyntax* PointedBlock(const TSyntax* Node) {
  while (Node != nullptr && Node->Parent() != nullptr &&
         dynamic_cast<const TBody*>(Node->Parent()) == nullptr)
    Node = Node->Parent();
  return Node != nullptr && Node->Parent() != nullptr ? Node : nullptr;
}

void CollectTree(const TSyntax* Node, std::vector<const void*>& Out) {
  Out.push_back(Node);
  for (int32_t I = 0; I < Node->Count(); ++I)
    CollectTree(Node->Item(I), Out);
}

} // namespace

void TMainForm::PaintPointedHalo(TBitmap& B) {
  if (!FEditor || !FCurrent)
    return;
  const TSyntax* Block = PointedBlock(FEditor->Hot());
  if (Block == nullptr)
    return;
  // A repeat drew what the blocks of its body drew.
  std::vector<const void*> Blocks;
  CollectTree(Block, Blocks);
  std::sort(Blocks.begin(), Blocks.end());
  const TDisplayList& List = FRunner.DisplayList();
  std::vector<bool> Marked(static_cast<size_t>(List.Count()), false);
  bool Any = false;
  for (int32_t I = 0; I < List.Count(); ++I)
    List.ForEachSource(I, [&](const TItemSource& S) {
      if (std::binary_search(Blocks.begin(), Blocks.end(), S.Top)) {
        Marked[static_cast<size_t>(I)] = true;
        Any = true;
      }
    });
  if (!Any)
    return;
  const TPoint O = FView.Origin(B.Width(), B.Height());
  const int32_t Scale = FView.Scale();
  TCanvas& C = B.Canvas();
  TCanvasSaver Saver(C);
  auto Map = [&](const TDisplayListItem& It) {
    return TPoint{Saturate32(int64_t{O.X} + int64_t{It.X} * Scale),
                  Saturate32(int64_t{O.Y} + int64_t{It.Y} * Scale)};
  };
  // First the halo under every marked piece, then the pieces again on top,
  // so the halo rings them without hiding them.
  for (const bool Halo : {true, false}) {
    TPoint Pen = O;
    for (int32_t I = 0; I < List.Count(); ++I) {
      const TDisplayListItem& It = List[I];
      const TPoint P = Map(It);
      if (It.Kind == dkMove || It.Kind == dkFillEnd) {
        Pen = P;
        continue;
      }
      if (!Marked[static_cast<size_t>(I)]) {
        if (It.Kind == dkLine)
          Pen = P;
        continue;
      }
      C.Pen.Style = psSolid;
      C.Brush.Style = bsSolid;
      const TColor Color = Halo ? LitFrameColor : It.Color;
      if (It.Kind == dkLine) {
        C.Pen.Color = Color;
        C.Pen.Width = TDisplayList::PenPixels(Scale, It.Value) + (Halo ? 2 * HaloWidth : 0);
        C.MoveTo(Pen.X, Pen.Y);
        C.LineTo(P.X, P.Y);
        Pen = P;
      } else if (It.Kind == dkDot) {
        const int32_t R = TDisplayList::DotRadius(Scale, It.Value) + (Halo ? HaloWidth : 0);
        C.Pen.Color = C.Brush.Color = Color;
        C.Pen.Width = 0;
        C.Ellipse({P.X - R, P.Y - R, P.X + R + 1, P.Y + R + 1});
      } else if (It.Kind == dkFill && Halo) {
        // A fill gets a ring along its outline; its inside stays as painted.
        std::vector<TPoint> Polygon{P};
        for (int32_t J = I + 1; J < std::min(It.Value, List.Count()); ++J)
          if (List[J].Kind == dkLine)
            Polygon.push_back(Map(List[J]));
        C.Brush.Style = bsClear;
        C.Pen.Color = Color;
        C.Pen.Width = 2 * HaloWidth + 1;
        C.Polygon(Polygon);
      }
    }
  }
}

} // namespace kreslio
