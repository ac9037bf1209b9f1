// The block lit in slow motion: its frame and fill on the screen, distinct
// from the hot tint, scrolled into view, and never a node outside the tree.

#include <gtest/gtest.h>

#include "../ui/WidgetFixture.h"
#include "editor/Dragging.h"
#include "editor/Editor.h"
#include "model/Commands.h"
#include "model/LitBlock.h"
#include "util/Blending.h"

namespace kreslio {
namespace {

// Builds a TLTCommand holding a TConstParameter of V. Show numbers its blocks 1..N with it, so
// each block is distinct and has a parameter box to probe.
TSyntaxPtr Left(int32_t V) { return std::make_unique<TLTCommand>(std::make_unique<TConstParameter>(V)); }

// The presented pixel's layout: red in the high byte.
uint32_t Rgb(TColor C) {
  // ColorToRGB keeps red in the low byte, but the presented pixel wants it in the high byte. So
  // bits 0–7 and 16–23 swap and green stays: 0x00112233 becomes 0x00332211.
  const TColor V = ColorToRGB(C);
  return ((V & 0xFF) << 16) | (V & 0xFF00) | ((V >> 16) & 0xFF);
}

class LitBlockTest : public WidgetTest {
protected:
  void SetUp() override {
    WidgetTest::SetUp();
    // Dragging is set up before the editor exists. The two hooks send drag moves and drag ends to
    // the editor, so a block dropped outside reaches Editor->DragEnd.
    InitDragging();
    Editor = Add<TEditor>({10, 10, 270, 230});
    OnDragMove = [this](TDrag* D, TPoint P, TWinControl*) { Editor->DragOver(D, P); };
    OnDragEnd = [this](TDrag* D, TPoint, bool Accepted, TWinControl*) { Editor->DragEnd(D, Accepted); };
    // Root starts empty and unshown; each test fills it before calling SetRoot.
    Root = std::make_unique<TBody>();
  }
  void TearDown() override {
    // Teardown runs in reverse: hooks are cleared before DoneDragging, and the editor lets go of
    // Root before the fixture tears down. Root is freed last, so the editor never points into a
    // freed body.
    OnDragMove = nullptr;
    OnDragEnd = nullptr;
    DoneDragging();
    Editor->SetRoot(nullptr);
    WidgetTest::TearDown();
    Root.reset();
  }
  void Show(int32_t Blocks) {
    for (int32_t I = 1; I <= Blocks; ++I)
      Root->Add(Left(I));
    Editor->SetRoot(Root.get());
    Pump();
  }
  // The presented pixel at a point of Node, relative to its top-left corner.
  uint32_t PixelOf(const TSyntax* Node, int32_t DX, int32_t DY) {
    // Node coordinates are in the editor's scrolled content space. Subtracting the scroll position
    // gives client coordinates, so after a scroll the probe still lands on the same spot of the
    // node.
    const TPoint P =
        Editor->ClientToScreen({Node->Left() + DX, Node->Top() + DY - Editor->VertBar().Position()});
    return Backend->PresentedPixel(P.X, P.Y);
  }
  TPoint ScreenOf(const TSyntax* Node, int32_t DX, int32_t DY) {
    // Same mapping as PixelOf, used to place the mouse instead of reading a pixel.
    return Editor->ClientToScreen({Node->Left() + DX, Node->Top() + DY - Editor->VertBar().Position()});
  }

  TEditor* Editor = nullptr;
  std::unique_ptr<TBody> Root;
};

TEST_F(LitBlockTest, TheLitBlockHasAWarmFrameAndFillUnlikeTheHotAndPlainOnes) {
  Show(3);
  const TSyntax* Hot = Root->Item(0);
  const TSyntax* Lit = Root->Item(1);
  const TSyntax* Plain = Root->Item(2);
  // (36, 4) lies inside a block's fill and is used as the probe point throughout. Putting the
  // mouse there makes the first block hot.
  Backend->MoveMouse(ScreenOf(Hot, 36, 4));
  Pump();
  ASSERT_EQ(Editor->Hot(), Hot);
  Editor->SetLit(Lit);
  Pump();
  EXPECT_EQ(Editor->Lit(), Lit);
  // Both far corners and the inner (1, 1) must be frame colour, so the frame covers at least the
  // two outermost pixels at the top-left.
  for (TPoint Corner : {TPoint{0, 0}, TPoint{Lit->Width() - 1, Lit->Height() - 1}, TPoint{1, 1}})
    EXPECT_EQ(PixelOf(Lit, Corner.X, Corner.Y), Rgb(LitFrameColor));
  EXPECT_EQ(PixelOf(Lit, 36, 4), Rgb(LitFillColor));
  const auto* Parameter = static_cast<const TParametricCommand*>(Lit)->Parameter();
  EXPECT_EQ(PixelOf(Parameter, 2, 2), Rgb(LitFillColor)) << "the parameter box too";
  // A hot block is the window colour blended with the highlight at 16. The next check keeps that
  // tint different from the lit fill, so the two states can be told apart.
  EXPECT_EQ(PixelOf(Hot, 36, 4), Rgb(Blend(clWindow, clHighlight, 16)));
  EXPECT_NE(Rgb(Blend(clWindow, clHighlight, 16)), Rgb(LitFillColor));
  EXPECT_EQ(PixelOf(Plain, 36, 4), Rgb(clWindow));

  // Clearing the lit block returns both its fill and its frame to the plain look.
  Editor->SetLit(nullptr);
  Pump();
  EXPECT_EQ(PixelOf(Lit, 36, 4), Rgb(clWindow));
  EXPECT_NE(PixelOf(Lit, 1, 1), Rgb(LitFrameColor));
}

TEST_F(LitBlockTest, ALitRepeatIsFramedWholeWithItsBodyLeftWhite) {
  auto R = std::make_unique<TRepeatCommand>(std::make_unique<TConstParameter>(2));
  R->Body()->Add(Left(1));
  const TRepeatCommand* Repeat = R.get();
  Root->Add(std::move(R));
  Editor->SetRoot(Root.get());
  Editor->SetLit(Repeat);
  Pump();
  // The bottom-left pixel and the middle of the right edge are frame colour, so the frame runs
  // around the repeat's body as well as its header.
  EXPECT_EQ(PixelOf(Repeat, 0, Repeat->Height() - 1), Rgb(LitFrameColor));
  EXPECT_EQ(PixelOf(Repeat, Repeat->Width() - 1, Repeat->Height() / 2), Rgb(LitFrameColor));
  EXPECT_EQ(PixelOf(Repeat, 36, 4), Rgb(LitFillColor));
  const TSyntax* Inner = Repeat->Body()->Item(0);
  EXPECT_EQ(PixelOf(Inner, 36, 4), Rgb(clWindow)) << "the block inside is not the one running";
}

TEST_F(LitBlockTest, OnlyBlocksOfTheShownTreeAreLit) {
  Show(2);
  TBody Other;
  Other.Add(Left(1));
  // A block from another tree is refused, and so is a pointer to something that is no node at all.
  Editor->SetLit(Other.Item(0));
  EXPECT_EQ(Editor->Lit(), nullptr);
  int Stranger = 0;
  Editor->SetLit(&Stranger);
  EXPECT_EQ(Editor->Lit(), nullptr);
  Editor->SetLit(Root.get());
  EXPECT_EQ(Editor->Lit(), Root.get()) << "any node of the tree; the run names only blocks";
  // Detaching the tree also forgets the lit block, at once and without a Pump.
  Editor->SetRoot(nullptr);
  EXPECT_EQ(Editor->Lit(), nullptr) << "another body forgets it";
}

TEST_F(LitBlockTest, ALitBlockDraggedOutOfTheProgramIsForgotten) {
  Show(3);
  TSyntax* B = Root->Item(1);
  Editor->SetLit(B);
  // The press at (36, 16) is followed by a 10-pixel move to start a drag. (350, 280) lies outside
  // the editor's bounds of {10, 10, 270, 230}, so the release removes the block: 3 blocks become
  // 2.
  const TPoint From = ScreenOf(B, 36, 16);
  Backend->MoveMouse(From);
  Backend->Press(From, mbLeft);
  Pump();
  Backend->MoveMouse({From.X + 10, From.Y});
  Pump();
  ASSERT_TRUE(DragDriver->Dragging());
  const TPoint Outside{350, 280};
  Backend->MoveMouse(Outside);
  Pump();
  Backend->Release(Outside, mbLeft);
  Pump();
  ASSERT_EQ(Root->Count(), 2);
  EXPECT_EQ(Editor->Lit(), nullptr);
}

TEST_F(LitBlockTest, TheLitBlockIsScrolledIntoView) {
  // Twelve blocks fill 408 pixels, taller than the 220-pixel view, so the last block starts out of
  // view.
  Show(12); // 12 x 34 pixels in a 220-pixel view
  const TSyntax* Last = Root->Item(11);
  ASSERT_EQ(Editor->VertBar().Position(), 0);
  Editor->SetLit(Last);
  Pump();
  const int32_t V = Editor->VertBar().Position();
  EXPECT_GT(V, 0);
  EXPECT_LE(Last->Top() + Last->Height(), V + Editor->ClientHeight());
  EXPECT_EQ(PixelOf(Last, 0, 0), Rgb(LitFrameColor));
  // Lighting the first block scrolls back to the top straight away, before any Pump.
  Editor->SetLit(Root->Item(0));
  EXPECT_EQ(Editor->VertBar().Position(), 0);
}

} // namespace
} // namespace kreslio
