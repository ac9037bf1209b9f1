/*
 * Checks the pixel layout of the command tree. MeasureTree works out each node's size, and
 * SetBounds then places the root and, through it, every child. HitTest, FindDropTarget and
 * UpdateDropMark all work on the placed tree, so each test lays out its tree before using them.
 */
#include <gtest/gtest.h>

#include "model/Commands.h"
#include "model/Subroutine.h"
#include "util/Types.h"

using namespace kreslio;

namespace {

TParameterPtr Fixed(int32_t V) { return std::make_unique<TConstParameter>(V); }

TSize MeasuredSize(TSyntax& Node) {
  Node.MeasureTree();
  return {Node.Width(), Node.Height()};
}

void Layout(TSyntax& Root, int32_t ClientWidth = 0, int32_t ClientHeight = 0) {
  Root.MeasureTree();
  // The root gets at least its measured size; a larger client area stretches it, which lets drop
  // targets reach below the last command.
  Root.SetBounds(0, 0, std::max(Root.Width(), ClientWidth), std::max(Root.Height(), ClientHeight));
}

TDropTarget Drop(TBody& Root, int32_t X, int32_t Y) {
  TDropTarget T;
  Root.FindDropTarget(X, Y, nullptr, T);
  return T;
}

} // namespace

TEST(Layout, DefaultSizes) {
  TFDCommand Forward(Fixed(1), 0);
  EXPECT_EQ(MeasuredSize(Forward), (TSize{166, 32}));
  TFillCommand Fill(std::make_unique<TAnyParameter>());
  // A fill command has the same size as forward; an erase is four pixels narrower.
  EXPECT_EQ(MeasuredSize(Fill), (TSize{166, 32})); // max(64, 64) + 102
  TEraseCommand Erase;
  EXPECT_EQ(MeasuredSize(Erase), (TSize{162, 32}));
  TRepeatCommand Repeat(Fixed(1));
  EXPECT_EQ(MeasuredSize(Repeat), (TSize{205, 67}));
  TRepeatCommand RandomRepeat(std::make_unique<TAnyParameter>());
  // A repeat with a random count is one pixel narrower than one with a fixed count.
  EXPECT_EQ(MeasuredSize(RandomRepeat), (TSize{204, 67}));
  TBody Empty;
  EXPECT_EQ(MeasuredSize(Empty), (TSize{32, 32}));
  TSubroutine Procedure(0, 0, 0, 32);
  // Even an empty body keeps a 32 by 32 area.
  EXPECT_EQ(MeasuredSize(Procedure), (TSize{132, 70}));
}

TEST(Layout, BodyStacksChildrenTwoPixelsApart) {
  TBody Body;
  for (int I = 0; I < 3; ++I)
    Body.Add(std::make_unique<TEraseCommand>());
  Body.Add(std::make_unique<TRepeatCommand>(Fixed(2)));
  Layout(Body);
  // Three erases of 32, a repeat of 67 and three gaps of 2 give 169; the second command starts at
  // 32 + 2 = 34.
  EXPECT_EQ(Body.Height(), 3 * 32 + 67 + 3 * 2);
  EXPECT_EQ(Body.Width(), 205);
  EXPECT_EQ(Body.Item(1)->Top(), 34);
  // The body is as wide as its widest child, the repeat's 205, and each child is stretched to that
  // width.
  EXPECT_EQ(Body.Item(2)->Width(), 205); // every command as wide as its body
  TBody Three;
  for (int I = 0; I < 3; ++I)
    Three.Add(std::make_unique<TEraseCommand>());
  // Three erases of 32 with two gaps of 2 make 100.
  EXPECT_EQ(MeasuredSize(Three).CY, 100);
}

TEST(Layout, ParameterAndArrowsSitAgainstTheRightEdge) {
  TBody Body;
  Body.Add(std::make_unique<TFDCommand>(Fixed(1), 0));
  // The client width of 300 stretches the command, so its parameter and arrows move to the right
  // edge rather than keeping their measured places.
  Layout(Body, 300, 0);
  auto* FD = static_cast<TFDCommand*>(Body.Item(0));
  TSyntax* P = FD->Parameter();
  // a = 15; P at (300 - 1 - 15 - 48, 1)
  EXPECT_EQ(P->Left(), 236);
  EXPECT_EQ(P->Top(), 1);
  EXPECT_EQ(P->Height(), 30);
  EXPECT_EQ((TRect{FD->Item(0)->Left(), FD->Item(0)->Top(), FD->Item(0)->Width(), FD->Item(0)->Height()}),
            (TRect{284, 2, 15, 15}));
  EXPECT_EQ((TRect{FD->Item(1)->Left(), FD->Item(1)->Top(), FD->Item(1)->Width(), FD->Item(1)->Height()}),
            (TRect{284, 17, 15, 13}));
  EXPECT_EQ(
      (TRect{FD->Setting()->Left(), FD->Setting()->Top(), FD->Setting()->Width(), FD->Setting()->Height()}),
      (TRect{1, 1, 30, 30}));
}

TEST(Layout, RepeatPlacesParameterArrowsAndIndentedBody) {
  TRepeatCommand R(Fixed(4));
  R.Body()->Add(std::make_unique<TEraseCommand>());
  Layout(R);
  // The caption row needs 48 + 15 + 142; the body needs the erase's 162 plus 38 of indent and
  // margin.
  EXPECT_EQ(R.Width(), 205); // max(48 + 15 + 142, 162 + 38)
  EXPECT_EQ(R.Parameter()->Left(), 106);
  EXPECT_EQ(R.Item(0)->Left(), 205 - 15 - 2);
  EXPECT_EQ(R.Item(1)->Top(), 1 + 15 + 1);
  EXPECT_EQ(R.Body()->Left(), 36);
  EXPECT_EQ(R.Body()->Top(), 33);
  // The body starts below the 32-pixel caption row and one pixel more, and is 205 - 36 - 2 = 167
  // wide.
  EXPECT_EQ(R.Body()->Width(), 167);
}

TEST(Layout, HitTestFindsTheDeepestNode) {
  TBody Body;
  Body.Add(std::make_unique<TFDCommand>(Fixed(1), 0));
  Layout(Body, 300, 200);
  auto* FD = static_cast<TFDCommand*>(Body.Item(0));
  EXPECT_EQ(Body.HitTest(240, 10), FD->Parameter());
  EXPECT_EQ(Body.HitTest(290, 5), FD->Item(0));
  EXPECT_EQ(Body.HitTest(5, 5), FD->Setting());
  EXPECT_EQ(Body.HitTest(100, 10), FD);
  EXPECT_EQ(Body.HitTest(100, 100), &Body);
  // The placed width is 300, so x 300 is already outside and nothing is hit.
  EXPECT_EQ(Body.HitTest(300, 10), nullptr);
}

TEST(Layout, DropTargetsInABodyOfCommands) {
  TBody Root;
  for (int I = 0; I < 2; ++I)
    Root.Add(std::make_unique<TEraseCommand>());
  Layout(Root, 400, 300);
  // An erase is 32 high; a point in its upper half inserts before it, and a point in its lower
  // half inserts after it. The second erase spans 34 to 66.
  EXPECT_EQ(Drop(Root, 10, 5).Index, 0);   // upper half of the first: before it
  EXPECT_EQ(Drop(Root, 10, 20).Index, 1);  // lower half: after it
  EXPECT_EQ(Drop(Root, 10, 50).Index, 2);  // lower half of the last
  EXPECT_EQ(Drop(Root, 10, 250).Index, 2); // anywhere below in the stretched root
  EXPECT_EQ(Drop(Root, 10, 250).Kind, dtInsert);
  EXPECT_EQ(Drop(Root, 10, 250).Body, &Root);
  EXPECT_EQ(Drop(Root, 400, 10).Kind, dtNone); // right of the body
  // The root is stretched to 300 high, and targets still count up to three pixels below it.
  EXPECT_EQ(Drop(Root, 10, 303).Body, &Root);  // 4 pixels below still count
  EXPECT_EQ(Drop(Root, 10, 304).Body, nullptr);
}

TEST(Layout, DropTargetsAroundARepeat) {
  TBody Root;
  auto R = std::make_unique<TRepeatCommand>(Fixed(2));
  R->Body()->Add(std::make_unique<TEraseCommand>());
  TRepeatCommand* Repeat = R.get();
  Root.Add(std::move(R));
  Layout(Root, 400, 300);
  // Caption row is y 0..32, body from y 33. Upper half of the gap: (0 + 33) / 2 = 16.
  EXPECT_EQ(Drop(Root, 50, 10).Body, &Root); // before the repeat
  EXPECT_EQ(Drop(Root, 50, 10).Index, 0);
  const TDropTarget Front = Drop(Root, 50, 20);
  EXPECT_EQ(Front.Body, Repeat->Body());
  EXPECT_EQ(Front.Index, 0);
  // x 10 is left of the nested body, which starts at 36, but it is still inside the repeat, so the
  // drop goes into that body.
  EXPECT_EQ(Drop(Root, 10, 60).Body, Repeat->Body()); // left of the nested body, inside the repeat
  // The nested erase spans 33 to 65, so 60 falls in its lower half.
  EXPECT_EQ(Drop(Root, 50, 60).Index, 1);
}

TEST(Layout, DropMarksReportChanges) {
  TBody Root;
  auto R = std::make_unique<TRepeatCommand>(Fixed(2));
  TRepeatCommand* Repeat = R.get();
  Root.Add(std::move(R));
  Layout(Root, 400, 300);
  const TDropTarget Inner{dtInsert, Repeat->Body(), 0};
  // UpdateDropMark returns true only when the mark changes; setting the same target again returns
  // false.
  EXPECT_TRUE(Root.UpdateDropMark(Inner));
  EXPECT_EQ(Repeat->Body()->MarkKind(), dtInsert);
  EXPECT_FALSE(Root.UpdateDropMark(Inner));
  EXPECT_TRUE(Root.UpdateDropMark({dtInsert, &Root, 1}));
  // Moving the mark to another body clears the mark in the body that had it.
  EXPECT_EQ(Repeat->Body()->MarkKind(), 0);
  EXPECT_EQ(Root.MarkIndex(), 1);
  // An empty target clears the mark everywhere, and clearing again changes nothing.
  EXPECT_TRUE(Root.UpdateDropMark({}));
  EXPECT_FALSE(Root.UpdateDropMark({}));
}
