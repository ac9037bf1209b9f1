/*
 * Checks the command syntax tree: how a body's child list grows, inserts and deletes, and how
 * parametric commands lay out their children. Also covers parameter values kept within each kind's
 * range, deep copies, walks up the parents, a procedure's view and first code, very deep trees and
 * the drop mark. Helpers build forward and repeat commands with fixed parameters and fetch a typed
 * child by index.
 */
#include <gtest/gtest.h>

#include "model/Commands.h"
#include "model/Subroutine.h"
#include "util/Errors.h"

using namespace kreslio;

namespace {

// A forward command with a fixed distance N; PenUp goes to its setting, where the copy test reads
// it back.
std::unique_ptr<TFDCommand> Forward(int32_t N, uint8_t PenUp = 0) {
  return std::make_unique<TFDCommand>(std::make_unique<TConstParameter>(N), PenUp);
}

std::unique_ptr<TRepeatCommand> Repeat(int32_t N) {
  return std::make_unique<TRepeatCommand>(std::make_unique<TConstParameter>(N));
}

template <class T> T* Child(TSyntax* Node, int32_t I) { return dynamic_cast<T*>(Node->Item(I)); }

} // namespace

// Capacity doubles from 1 when the list is full, so adding five children gives 1, 2, 4, 4, 8.
// Inserting at 0 and at Count() puts 9 first and 8 last.
TEST(Syntax, InsertGrowsByDoublingAndKeepsOrder) {
  TBody Body;
  std::vector<int32_t> Capacities;
  for (int I = 0; I < 5; ++I) {
    Body.Add(Forward(I));
    Capacities.push_back(Body.Capacity());
  }
  EXPECT_EQ(Capacities, (std::vector<int32_t>{1, 2, 4, 4, 8}));
  Body.Insert(0, Forward(9));
  Body.Insert(Body.Count(), Forward(8));
  std::vector<int32_t> Values;
  for (int I = 0; I < Body.Count(); ++I)
    Values.push_back(static_cast<TConstParameter*>(Child<TFDCommand>(&Body, I)->Parameter())->Value());
  EXPECT_EQ(Values, (std::vector<int32_t>{9, 0, 1, 2, 3, 4, 8}));
  EXPECT_EQ(Body.IndexOf(Body.Item(3)), 3);
  EXPECT_EQ(Body.Item(3)->Parent(), &Body);
}

TEST(Syntax, InsertOfAttachedNodeRaisesInternalErrorAndChangesNothing) {
  TBody A, B;
  A.Add(Forward(1));
  TSyntax* Node = A.Item(0);
  try {
    // Node still belongs to A, so the insert must throw before B or Node changes.
    B.Insert(0, Node);
    FAIL() << "no error";
  } catch (const Exception& E) {
    EXPECT_STREQ(E.what(), "Internal error: TSyntax.Insert.");
  }
  EXPECT_EQ(B.Count(), 0);
  EXPECT_EQ(Node->Parent(), &A);
  // An insert index past Count() and a delete past the end both raise ERangeError.
  EXPECT_THROW(A.Insert(5, Forward(1)), ERangeError);
  EXPECT_THROW(A.Delete(3), ERangeError);
}

TEST(Syntax, DestroyingAnAttachedChildClosesTheGap) {
  TBody Body;
  for (int I = 0; I < 3; ++I)
    Body.Add(Forward(I));
  TSyntax* Last = Body.Item(2);
  // Deleting an attached child removes it from its parent's list, so the former last child moves
  // to index 1.
  delete Body.Item(1);
  EXPECT_EQ(Body.Count(), 2);
  EXPECT_EQ(Body.Item(1), Last);
  // Delete hands back ownership of a node that no longer has a parent or an index.
  TSyntaxPtr Detached = Body.Delete(0);
  EXPECT_EQ(Detached->Parent(), nullptr);
  EXPECT_EQ(Body.Count(), 1);
  EXPECT_EQ(Body.IndexOf(Detached.get()), -1);
}

TEST(Syntax, ParametricChildLayoutFollowsTheParameter) {
  auto FD = Forward(1);
  // A fixed parameter brings two arrow children before it; a random parameter has no arrows,
  // leaving two children.
  ASSERT_EQ(FD->Count(), 4); // increase, decrease, parameter, setting
  EXPECT_EQ(Child<TParameterUpDown>(FD.get(), 0)->Direction(), 0);
  EXPECT_EQ(Child<TParameterUpDown>(FD.get(), 1)->Direction(), 1);
  EXPECT_EQ(FD->Item(2), FD->Parameter());
  EXPECT_EQ(FD->Item(3), FD->Setting());

  FD->SetParameter(std::make_unique<TAnyParameter>());
  ASSERT_EQ(FD->Count(), 2);
  EXPECT_NE(Child<TAnyParameter>(FD.get(), 0), nullptr);
  EXPECT_EQ(FD->Item(1), FD->Setting());

  FD->SetParameter(std::make_unique<TConstParameter>(5));
  ASSERT_EQ(FD->Count(), 4);
  EXPECT_EQ(FD->Item(2), FD->Parameter());
  EXPECT_EQ(FD->Item(3), FD->Setting());

  auto R = Repeat(2);
  R->SetParameter(std::make_unique<TAnyParameter>());
  // For a repeat with a random parameter, the body follows the parameter at index 1.
  ASSERT_EQ(R->Count(), 2);
  EXPECT_EQ(R->Item(1), R->Body());

  // The current parameter again: nothing changes and nothing is freed.
  for (TParametricCommand* C :
       {static_cast<TParametricCommand*>(FD.get()), static_cast<TParametricCommand*>(R.get())}) {
    TParameter* Before = C->Parameter();
    const int32_t Count = C->Count();
    // Passing the current pointer back must neither free it nor rebuild the children, which the
    // following checks on parent and count confirm.
    C->SetParameter(TParameterPtr(Before));
    EXPECT_EQ(C->Parameter(), Before);
    EXPECT_EQ(C->Count(), Count);
    EXPECT_EQ(C->Parameter()->Parent(), C);
  }
  EXPECT_EQ(static_cast<TConstParameter*>(FD->Parameter())->Value(), 5);
}

// Angle wraps over 0 to 7, so -1 gives 7 and 8 gives 0, and colour wraps over 0 to 17, so -37
// gives 17. Distance, dot size, pen width, repeat count and delay are clamped, e.g. delay 5
// becomes 10 and repeat count 0 becomes 1.
TEST(Syntax, SetValueAppliesTheKindsRule) {
  struct TCase {
    uint8_t Kind;
    int32_t In, Out;
  };
  const TCase Cases[] = {
      {pkDistance, 101, 100}, {pkDistance, -101, -100}, {pkAngle, -1, 7},      {pkAngle, 8, 0},
      {pkColor, -1, 17},      {pkColor, 18, 0},         {pkColor, -37, 17},    {pkDotSize, 51, 50},
      {pkPenWidth, -1, 0},    {pkPenWidth, 11, 10},     {pkRepeatCount, 0, 1}, {pkRepeatCount, 101, 100},
      {pkDelay, 5, 10},       {pkDelay, 10001, 10000},
  };
  for (const TCase& C : Cases) {
    // The command gives its parameter the kind, while a parameter with no command stores values
    // unchanged.
    TParametricCommand Command(C.Kind, std::make_unique<TConstParameter>(0));
    auto* P = static_cast<TConstParameter*>(Command.Parameter());
    P->SetValue(C.In);
    EXPECT_EQ(P->Value(), C.Out) << int(C.Kind) << " " << C.In;
  }
  TConstParameter Loose(0); // without a command: stored unchanged
  Loose.SetValue(12345);
  EXPECT_EQ(Loose.Value(), 12345);
}

TEST(Syntax, CopyOfNestedRepeatIsIndependent) {
  auto Outer = Repeat(3);
  auto Inner = Repeat(2);
  Inner->Body()->Add(Forward(4, 1));
  Outer->Body()->Add(std::move(Inner));
  Outer->Body()->Add(std::make_unique<TEraseCommand>());

  TSyntaxPtr CopyNode = Outer->Copy();
  auto* Copy = dynamic_cast<TRepeatCommand*>(CopyNode.get());
  ASSERT_NE(Copy, nullptr);
  EXPECT_EQ(Copy->Parent(), nullptr);
  ASSERT_EQ(Copy->Body()->Count(), 2);
  auto* CopyInner = Child<TRepeatCommand>(Copy->Body(), 0);
  ASSERT_NE(CopyInner, nullptr);
  auto* CopyFD = Child<TFDCommand>(CopyInner->Body(), 0);
  ASSERT_NE(CopyFD, nullptr);
  EXPECT_EQ(CopyFD->Setting()->PenUp(), 1);
  EXPECT_NE(Child<TEraseCommand>(Copy->Body(), 1), nullptr);

  // The source keeps 4 after the copy's value changes, so the copy holds parameters of its own.
  static_cast<TConstParameter*>(CopyFD->Parameter())->SetValue(9);
  auto* SourceFD = Child<TFDCommand>(Child<TRepeatCommand>(Outer->Body(), 0)->Body(), 0);
  EXPECT_EQ(static_cast<TConstParameter*>(SourceFD->Parameter())->Value(), 4);

  EXPECT_EQ(Outer->Body()->Copy(), nullptr); // bodies, arrows and settings are not copied
  EXPECT_EQ(Copy->Item(0)->Copy(), nullptr);
}

// IsInside(A, B) holds when B is A itself or one of A's ancestors, not when B lies below A.
TEST(Syntax, IsInsideWalksParents) {
  auto R = Repeat(2);
  EXPECT_TRUE(TSyntax::IsInside(R.get(), R.get()));
  EXPECT_TRUE(TSyntax::IsInside(R->Body(), R.get()));
  EXPECT_FALSE(TSyntax::IsInside(R.get(), R->Body()));
}

TEST(Syntax, SubroutineViewAndInitialCode) {
  TSubroutine S(0, 10, -20, 32);
  // A new procedure's code is a single return.
  EXPECT_EQ(S.Code().Count(), 1);
  EXPECT_EQ(S.Code()[0], (TInstruction{opReturn, 0}));
  // X and Y come back halved, 10 giving 5 and -21 giving -10.
  S.SetView(10, -21, 32, 16);
  int32_t X, Y, A, B;
  S.GetView(X, Y, A, B);
  EXPECT_EQ(X, 5);
  EXPECT_EQ(Y, -10); // truncated toward zero
  EXPECT_EQ(A, 16);
  EXPECT_EQ(B, 16);
  S.SetView(7, 8, 0, 0); // scales below 1 count as 1
  EXPECT_EQ(S.ViewScale(), 1);
  EXPECT_EQ(S.ViewX(), 7);
}

// Builds a chain of 1001 nested repeats, each the only child of its parent's body.
TEST(Syntax, DeepTreesAreDestroyedWithoutTrouble) {
  auto Root = Repeat(1);
  TRepeatCommand* Tail = Root.get();
  for (int I = 0; I < 1000; ++I) {
    auto Next = Repeat(1);
    TRepeatCommand* Raw = Next.get();
    Tail->Body()->Add(std::move(Next));
    Tail = Raw;
  }
  Root->MeasureTree();
  // The measured height is 1001 * 35 + 32, and the reset must then destroy all 1001 levels without
  // failing.
  EXPECT_EQ(Root->Height(), 1001 * 35 + 32);
  Root.reset();
}

// A trimmed list keeps its children, its capacity by the doubling rule and
// its growth; a later insert finds room again.
TEST(Syntax, TrimmedChildListKeepsChildrenCapacityAndGrowth) {
  TBody Body;
  // Trimming before any child exists leaves the capacity at 0.
  Body.TrimChildren(); // no list yet
  EXPECT_EQ(Body.Capacity(), 0);
  for (int I = 0; I < 3; ++I)
    Body.Add(Forward(I));
  // Three children trim to capacity 4, the doubling size for three, and not to exactly 3.
  Body.TrimChildren();
  EXPECT_EQ(Body.Capacity(), 4);
  std::vector<int32_t> Capacities;
  for (int I = 3; I < 6; ++I) {
    // The first insert fits in capacity 4, and the next one doubles it to 8.
    Body.Insert(1, Forward(I));
    Capacities.push_back(Body.Capacity());
  }
  EXPECT_EQ(Capacities, (std::vector<int32_t>{4, 8, 8}));
  std::vector<int32_t> Values;
  for (int I = 0; I < Body.Count(); ++I)
    Values.push_back(static_cast<TConstParameter*>(Child<TFDCommand>(&Body, I)->Parameter())->Value());
  // Each insert at 1 goes before the previous one, so 5, 4, 3 end up between 0 and 1.
  EXPECT_EQ(Values, (std::vector<int32_t>{0, 5, 4, 3, 1, 2}));
  while (Body.Count() > 0)
    Body.Delete(0);
  // Trimming an empty list still lets a later add find room and set the child's parent.
  Body.TrimChildren();
  Body.Add(Forward(7));
  EXPECT_EQ(Body.Count(), 1);
  EXPECT_EQ(Body.Item(0)->Parent(), &Body);
}

// The insertion mark keeps any kind and index a drop target gives.
TEST(Syntax, BodyMarkKeepsKindAndIndex) {
  TBody Body;
  // The targets include a negative and a far out-of-range index; UpdateDropMark returns true only
  // when the mark changes, so the repeat call gives false.
  for (const TDropTarget& T : {TDropTarget{dtInsert, &Body, 0}, TDropTarget{dtRemove, &Body, 123456},
                               TDropTarget{dtInsert, &Body, -1}}) {
    EXPECT_TRUE(Body.UpdateDropMark(T));
    EXPECT_EQ(Body.MarkKind(), T.Kind);
    EXPECT_EQ(Body.MarkIndex(), T.Index);
    EXPECT_FALSE(Body.UpdateDropMark(T));
  }
  // An empty target resets the mark to dtNone and index 0, and that counts as a change.
  EXPECT_TRUE(Body.UpdateDropMark(TDropTarget{}));
  EXPECT_EQ(Body.MarkKind(), dtNone);
  EXPECT_EQ(Body.MarkIndex(), 0);
}
