// The editor view on a headless form: moving, adding and removing blocks by
// dragging, the parameter arrows with their repeat, the forward setting, the
// value popup, scrolling, and the sizes it reports to its owner.

#include <gtest/gtest.h>

#include <string>

#include "../ui/WidgetFixture.h"
#include "BlockBuilders.h"
#include "editor/ConstPopupButton.h"
#include "editor/Dragging.h"
#include "editor/Editor.h"
#include "editor/ParameterPopup.h"
#include "model/Commands.h"
#include "platform/windows/SystemMetrics.h"

namespace kreslio {
namespace {

constexpr int32_t Step = 34; // a 32-pixel block and the 2-pixel gap

using namespace test_blocks;

class EditorTest : public WidgetTest {
protected:
  void SetUp() override {
    WidgetTest::SetUp();
    InitDragging();
    Editor = Add<TEditor>({10, 10, 270, 230}); // 260 x 220
    Editor->OnChange = [this](TObject*) { ++Changes; };
    OnDragBegin = [this](TDrag*) { Editor->DragBegin(); };
    OnDragMove = [this](TDrag* D, TPoint P, TWinControl*) { Editor->DragOver(D, P); };
    OnDragEnd = [this](TDrag* D, TPoint, bool Accepted, TWinControl*) { Editor->DragEnd(D, Accepted); };
    Root = std::make_unique<TBody>();
    Pump();
  }
  void TearDown() override {
    OnDragBegin = nullptr;
    OnDragMove = nullptr;
    OnDragEnd = nullptr;
    DoneDragging();
    Editor->SetRoot(nullptr);
    WidgetTest::TearDown();
    Root.reset();
  }

  // Shows the root with blocks turning left by 1 ... N.
  void ShowNumbered(int32_t N) {
    for (int32_t I = 1; I <= N; ++I)
      Root->Add(Left(I));
    Show();
  }
  void Show() {
    Editor->SetRoot(Root.get());
    Pump();
    Changes = 0;
  }

  // Screen point of a client point of the editor.
  TPoint At(int32_t X, int32_t Y) { return Editor->ClientToScreen({X, Y}); }
  void Move(TPoint P) {
    Backend->MoveMouse(P);
    Pump();
  }
  void Press(TPoint P, TMouseButton B = mbLeft) {
    Backend->MoveMouse(P);
    Backend->Press(P, B);
    Pump();
  }
  void Release(TPoint P, TMouseButton B = mbLeft) {
    Backend->Release(P, B);
    Pump();
  }
  // Presses at From, moves past the drag distance, then to To.
  void StartDragAt(TPoint From, TPoint To) {
    Press(From);
    Move({From.X + 10, From.Y});
    ASSERT_TRUE(DragDriver->Dragging());
    Move(To);
  }
  void DragBlock(TPoint From, TPoint To) {
    StartDragAt(From, To);
    Release(To);
  }
  // The parameter box and arrows of a one-parameter command at its right edge.
  TPoint UpArrow(const TSyntax* C) {
    const TSyntax* A = C->Item(0);
    return At(A->Left() + A->Width() / 2, A->Top() + A->Height() / 2 - Editor->VertBar().Position());
  }
  TPoint DownArrow(const TSyntax* C) {
    const TSyntax* A = C->Item(1);
    return At(A->Left() + A->Width() / 2, A->Top() + A->Height() / 2 - Editor->VertBar().Position());
  }
  TPoint ParameterBox(const TParametricCommand* C) {
    const TSyntax* P = C->Parameter();
    return At(P->Left() + P->Width() / 2, P->Top() + P->Height() / 2 - Editor->VertBar().Position());
  }

  TEditor* Editor = nullptr;
  std::unique_ptr<TBody> Root;
  int32_t Changes = 0;
};

TEST_F(EditorTest, PreferredSizesWithAndWithoutABody) {
  const int32_t Bar = GetSystemMetrics(SM_CXVSCROLL), Frame = 2 * GetSystemMetrics(SM_CXEDGE);
  Editor->SetRoot(nullptr);
  Editor->ContentChanged();
  EXPECT_EQ(Editor->PreferredWidth(), 244 + Bar + Frame);
  EXPECT_EQ(Editor->PreferredHeight(), 64);
  ShowNumbered(3);
  EXPECT_EQ(Editor->PreferredWidth(), 244 + Bar + Frame);
  EXPECT_EQ(Editor->PreferredHeight(), 3 * 32 + 2 * 2 + Frame);
  // The body fills the visible area; every block is as wide as the body.
  EXPECT_EQ(Root->Width(), Editor->ClientWidth());
  EXPECT_EQ(Root->Height(), Editor->ClientHeight());
  EXPECT_EQ(Root->Item(2)->Width(), Root->Width());
}

// Resizing stretches the body to the visible area or gives the bar the
// content's height; it is not a change of the program.
TEST_F(EditorTest, ResizingLaysTheBodyOutAgain) {
  ShowNumbered(3);
  Editor->SetBounds(10, 10, 260, 280);
  Pump();
  EXPECT_EQ(Root->Height(), Editor->ClientHeight());
  EXPECT_EQ(Root->Item(0)->Width(), Editor->ClientWidth());
  EXPECT_FALSE(Editor->VertBar().Visible());
  Editor->SetBounds(10, 10, 260, 60);
  Pump();
  EXPECT_EQ(Root->Height(), 100);
  EXPECT_EQ(Editor->VertBar().Range(), 100);
  EXPECT_EQ(Editor->VertBar().Page(), Editor->ClientHeight());
  EXPECT_TRUE(Editor->VertBar().Visible());
  EXPECT_EQ(Changes, 0);
}

// Dragging the third of six blocks (grabbed in its caption) and dropping it
// at a client height: the order after the drop, and whether it counted as a
// change.
TEST_F(EditorTest, DropOrder) {
  struct TCase {
    const char* Name;
    int32_t DropY;
    const char* Order;
    bool Changed;
  };
  const TCase Cases[] = {
      {"between third and fourth", 3 * Step - 1, "1 2 3 4 5 6", false},
      {"just above itself", 2 * Step - 2, "1 2 3 4 5 6", false},
      {"on its own lower half", 2 * Step + 20, "1 2 3 4 5 6", false},
      {"between fifth and sixth", 5 * Step - 1, "1 2 4 5 3 6", true},
      {"at the front", 3, "3 1 2 4 5 6", true},
      {"on the second's upper half", Step + 4, "1 3 2 4 5 6", true},
      {"on the last one's lower half", 5 * Step + 22, "1 2 4 5 6 3", true},
      {"below the view: removed", 6 * Step + 30, "1 2 4 5 6", true},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    Root->Clear();
    Editor->SetRoot(nullptr);
    ShowNumbered(6);
    DragBlock(At(60, 2 * Step + 16), At(80, C.DropY));
    EXPECT_EQ(Describe(Root.get()), C.Order);
    EXPECT_EQ(Changes, C.Changed ? 1 : 0);
    EXPECT_EQ(Root->MarkKind(), 0) << "the mark goes with the drop";
  }
}

TEST_F(EditorTest, ARepeatDroppedIntoItsOwnBodyStaysPut) {
  auto R = Repeat(4);
  R->Body()->Add(Left(7));
  TRepeatCommand* Rep = R.get();
  Root->Add(Left(1));
  Root->Add(std::move(R));
  Show();
  const TSyntax* Inner = Rep->Body()->Item(0);
  const TPoint Into = At(Inner->Left() + 40, Inner->Top() + Inner->Height() - 4);
  StartDragAt(At(60, Rep->Top() + 10), Into);
  EXPECT_EQ(Rep->Body()->MarkKind(), dtInsert) << "the mark shows inside the dragged block";
  EXPECT_EQ(Editor->Target().Body, Rep->Body());
  Release(Into);
  EXPECT_EQ(Describe(Root.get()), "1 R4[7]");
  EXPECT_EQ(Changes, 0);
  EXPECT_EQ(Rep->Body()->MarkKind(), 0);
}

TEST_F(EditorTest, ABlockMovesIntoAndOutOfARepeat) {
  auto R = Repeat(2);
  TRepeatCommand* Rep = R.get();
  Root->Add(Left(1));
  Root->Add(std::move(R));
  Root->Add(Left(3));
  Show();
  // Into the empty body of the repeat.
  const TSyntax* B = Rep->Body();
  DragBlock(At(60, 16), At(B->Left() + 20, B->Top() + 10));
  EXPECT_EQ(Describe(Root.get()), "R2[1] 3");
  EXPECT_EQ(Changes, 1);
  // Out again, after the last block.
  const TSyntax* Inner = Rep->Body()->Item(0);
  DragBlock(At(Inner->Left() + 60, Inner->Top() + 16), At(60, Root->Item(1)->Top() + 30));
  EXPECT_EQ(Describe(Root.get()), "R2[] 3 1");
  EXPECT_EQ(Changes, 2);
}

TEST_F(EditorTest, AProgramBlockDroppedOutsideIsRemovedAndForgotten) {
  ShowNumbered(3);
  Move(At(60, Step + 16));
  ASSERT_EQ(Editor->Hot(), Root->Item(1));
  DragBlock(At(60, Step + 16), {350, 250});
  EXPECT_EQ(Describe(Root.get()), "1 3");
  EXPECT_EQ(Changes, 1);
  EXPECT_EQ(Editor->Hot(), nullptr) << "the destroyed block must not stay hot";
}

// A repeat taller than any picture may be (600 blocks) is still moved and
// removed: its drag picture shows its top part only.
TEST_F(EditorTest, ABlockTallerThanAnyPictureIsDraggedAndRemoved) {
  Root->Add(Left(1));
  auto R = Repeat(2);
  for (int32_t I = 0; I < 600; ++I)
    R->Body()->Add(Forward(1));
  Root->Add(std::move(R));
  Show();
  ASSERT_GT(Root->Item(1)->Height(), TBitmap::MaxSide);
  StartDragAt(At(60, Step + 16), {350, 250});
  auto* Drag = dynamic_cast<TSyntaxDrag*>(DragDriver->Drag());
  ASSERT_NE(Drag, nullptr);
  EXPECT_EQ(Drag->Bitmap().Width(), Root->Item(1)->Width());
  EXPECT_LE(Drag->Bitmap().Height(), 2048);
  Release({350, 250});
  EXPECT_EQ(Describe(Root.get()), "1");
  EXPECT_EQ(Changes, 1);
}

// The owner may end a drag while the mouse still hovers the block (a drop
// reported by the hooks without a move out): the removed block and its
// children must not stay hot.
TEST_F(EditorTest, ARemovedBlockDoesNotStayHotWhileTheMouseIsOverIt) {
  ShowNumbered(3);
  const TSyntax* Second = Root->Item(1);
  const TPoint Arrow = UpArrow(Second);
  Move(Arrow);
  ASSERT_EQ(Editor->Hot(), Second->Item(0));
  TSyntaxDrag Drag(Root->Item(1), DefaultPalette, Arrow, TPoint{5, 5});
  Editor->DragBegin();
  Editor->DragOver(&Drag, {350, 250});
  Editor->DragEnd(&Drag, true);
  EXPECT_EQ(Describe(Root.get()), "1 3");
  EXPECT_EQ(Drag.Syntax(), nullptr) << "the drag forgets the destroyed node";
  EXPECT_EQ(Editor->Hot(), nullptr);
}

// A long procedure scrolled down: a drop above the editor is a removal, not
// an insertion into the part scrolled out of view.
TEST_F(EditorTest, ADropOutsideAScrolledEditorRemoves) {
  ShowNumbered(12);
  Editor->VertBar().ScrollBy(150);
  Pump();
  ASSERT_EQ(Editor->VertBar().Position(), 150);
  const int32_t Y = 5 * Step + 16 - 150; // the sixth block, in client space
  StartDragAt(At(60, Y), {60, 5});
  EXPECT_EQ(Editor->Target().Kind, dtRemove);
  Release({60, 5});
  EXPECT_EQ(Describe(Root.get()), "1 2 3 4 5 7 8 9 10 11 12");
  EXPECT_EQ(Changes, 1);
}

// A palette block: a parentless prototype, copied into the program where it
// is dropped, ignored where it is dropped outside.
TEST_F(EditorTest, PaletteBlocks) {
  ShowNumbered(2);
  auto Prototype = Left(9);
  Prototype->MeasureTree();
  Prototype->SetBounds(0, 0, Prototype->Width(), Prototype->Height());
  auto Palette = [&](TPoint From, TPoint To) {
    Backend->MoveMouse(From);
    Backend->Press(From);
    Pump();
    DragDriver->Start(std::make_unique<TSyntaxDrag>(Prototype.get(), DefaultPalette, From, TPoint{10, 10}));
    Move(To);
    Release(To);
  };
  Palette({350, 250}, At(60, Step + 5));
  EXPECT_EQ(Describe(Root.get()), "1 9 2");
  EXPECT_EQ(Changes, 1);
  EXPECT_EQ(Prototype->Parent(), nullptr);
  Palette({350, 250}, {360, 260});
  EXPECT_EQ(Describe(Root.get()), "1 9 2");
  EXPECT_EQ(Changes, 1);
  EXPECT_EQ(Prototype->Parent(), nullptr);
  EXPECT_EQ(ValueOf(Prototype.get()), 9);
}

TEST_F(EditorTest, ABlockInsertedBelowTheViewIsScrolledIntoView) {
  ShowNumbered(20);
  const int32_t H = Editor->ClientHeight();
  const int32_t Content = 20 * Step - 2;
  Editor->VertBar().ScrollBy(Content - H - 20);
  Pump();
  const int32_t V = Editor->VertBar().Position();
  ASSERT_EQ(V, Content - H - 20);
  // Dropped at the bottom of the view: before the last block, which is
  // partly hidden, so the new block ends below the view.
  auto Prototype = Left(99);
  Prototype->MeasureTree();
  Prototype->SetBounds(0, 0, Prototype->Width(), Prototype->Height());
  Backend->MoveMouse({350, 250});
  Backend->Press({350, 250});
  Pump();
  DragDriver->Start(
      std::make_unique<TSyntaxDrag>(Prototype.get(), DefaultPalette, TPoint{350, 250}, TPoint{10, 10}));
  Move(At(60, H - 4));
  Release(At(60, H - 4));
  const TSyntax* Placed = Root->Item(19);
  ASSERT_EQ(ValueOf(Placed), 99);
  EXPECT_EQ(Editor->VertBar().Position(), Placed->Top() + Placed->Height() - H);
}

// Holding an arrow: one step at once, the next after 250 ms, then one every
// 50 ms; at the kind's limit the value stays and nothing more is reported.
TEST_F(EditorTest, ArrowRepeat) {
  struct TCase {
    const char* Name;
    TSyntaxPtr Block;
    bool Up;
    std::vector<int32_t> Values; // at press, 249, 250, 299, 300, 400 ms
    int32_t Changes;
  };
  TCase Cases[] = {
      {"wait up", Wait(100), true, {110, 110, 120, 120, 130, 150}, 5},
      {"wait down to its floor", Wait(40), false, {30, 30, 20, 20, 10, 10}, 3},
      {"wait at 10000", Wait(9990), true, {10000, 10000, 10000, 10000, 10000, 10000}, 1},
      {"turn wraps", Left(6), true, {7, 7, 0, 0, 1, 3}, 5},
  };
  for (TCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    Editor->SetRoot(nullptr);
    Root->Clear();
    Root->Add(std::move(C.Block));
    Show();
    const TSyntax* Block = Root->Item(0);
    const TPoint P = C.Up ? UpArrow(Block) : DownArrow(Block);
    Move(P);
    Press(P);
    std::vector<int32_t> Seen{ValueOf(Block)};
    for (uint64_t T : {249, 1, 49, 1, 100}) {
      RunFor(T);
      Seen.push_back(ValueOf(Block));
    }
    // Moving away does not stop it while the mouse stays over the editor.
    EXPECT_EQ(Seen, C.Values);
    Release(P);
    RunFor(300);
    EXPECT_EQ(ValueOf(Block), C.Values.back()) << "the repeat ends with the release";
    EXPECT_EQ(Changes, C.Changes);
  }
}

// The right button takes no capture: released outside the editor, its
// press must not go on stepping when the mouse comes back.
TEST_F(EditorTest, ARightPressReleasedOutsideStopsStepping) {
  Root->Add(Wait(100));
  Show();
  const TSyntax* Block = Root->Item(0);
  const TPoint P = UpArrow(Block);
  Move(P);
  Press(P, mbRight);
  EXPECT_EQ(ValueOf(Block), 110);
  Move({350, 250});
  Release({350, 250}, mbRight);
  Move(At(60, 100));
  RunFor(500);
  EXPECT_EQ(ValueOf(Block), 110);
  EXPECT_FALSE(Editor->Pressing());
  Move(At(60, 16));
  EXPECT_EQ(Editor->Hot(), Block) << "the hot block follows the mouse again";
}

TEST_F(EditorTest, TheForwardSettingFlipsWithAClickAndDragsItsBlock) {
  Root->Add(Forward(2));
  Root->Add(Left(1));
  Show();
  auto* FD = static_cast<TFDCommand*>(Root->Item(0));
  const TPoint Square = At(16, 16);
  Click(Square);
  EXPECT_EQ(FD->Setting()->PenUp(), 1);
  EXPECT_EQ(Changes, 1);
  Click(Square);
  EXPECT_EQ(FD->Setting()->PenUp(), 0);
  EXPECT_EQ(Changes, 2);
  // Dragging from the square drags the whole forward block.
  StartDragAt(Square, At(60, Step + 30));
  auto* SD = dynamic_cast<TSyntaxDrag*>(DragDriver->Drag());
  ASSERT_NE(SD, nullptr);
  EXPECT_EQ(SD->Syntax(), FD);
  Release(At(60, Step + 30));
  EXPECT_EQ(Describe(Root.get()), "1 F2");
  EXPECT_EQ(FD->Setting()->PenUp(), 0);
}

class EditorPopupTest : public EditorTest {
protected:
  // The open parameter popup, or nullptr.
  TParameterPopupWidget* OpenPopup() {
    for (HWND H : WS().TopLevelWindows())
      if (auto* P = dynamic_cast<TParameterPopupWidget*>(TWinControl::FindControl(H)); P && P->Popping())
        return P;
    return nullptr;
  }
  // Queues a click on the popup's button for Value; false without one.
  bool ChooseInPopup(int32_t Value) {
    TParameterPopupWidget* P = OpenPopup();
    for (int32_t I = 0; P && I < P->ControlCount(); ++I)
      if (auto* B = dynamic_cast<TConstPopupButton*>(P->Control(I)); B && B->Value() == Value) {
        QueueClick(B->ClientToScreen({B->Width() / 2, B->Height() / 2}));
        return true;
      }
    return false;
  }
};

TEST_F(EditorPopupTest, AShortMoveStillOpensThePopupAndAChoiceIsAChange) {
  Root->Add(Forward(1));
  Show();
  auto* FD = static_cast<TFDCommand*>(Root->Item(0));
  const TPoint Box = ParameterBox(FD);
  bool Opened = false;
  Backend->OnIdle = [&] {
    if (Opened || !OpenPopup())
      return false;
    Opened = true;
    return ChooseInPopup(5);
  };
  Press(Box);
  Move({Box.X + 2, Box.Y + 1});
  EXPECT_FALSE(DragDriver->Dragging());
  Release({Box.X + 2, Box.Y + 1});
  Backend->OnIdle = nullptr;
  EXPECT_TRUE(Opened);
  EXPECT_EQ(OpenPopup(), nullptr);
  EXPECT_EQ(ValueOf(FD), 5);
  EXPECT_EQ(Changes, 1);
}

TEST_F(EditorPopupTest, EscClosesThePopupWithoutAChange) {
  Root->Add(Forward(3));
  Show();
  auto* FD = static_cast<TFDCommand*>(Root->Item(0));
  bool Opened = false;
  Backend->OnIdle = [&] {
    if (Opened || !OpenPopup())
      return false;
    Opened = true;
    Backend->Key(VK_ESCAPE);
    return true;
  };
  Click(ParameterBox(FD));
  Backend->OnIdle = nullptr;
  EXPECT_TRUE(Opened);
  EXPECT_EQ(ValueOf(FD), 3);
  EXPECT_EQ(Changes, 0);
}

// Choosing "random" replaces the pressed parameter box: the editor must
// drop its hot node with it.
TEST_F(EditorPopupTest, AReplacedParameterDoesNotStayHot) {
  Root->Add(Forward(3));
  Show();
  auto* FD = static_cast<TFDCommand*>(Root->Item(0));
  bool Opened = false;
  Backend->OnIdle = [&] {
    TParameterPopupWidget* P = Opened ? nullptr : OpenPopup();
    if (!P)
      return false;
    Opened = true;
    for (int32_t I = 0; I < P->ControlCount(); ++I)
      if (TControl* B = P->Control(I); !dynamic_cast<TConstPopupButton*>(B)) {
        QueueClick(B->ClientToScreen({B->Width() / 2, B->Height() / 2}));
        return true;
      }
    return false;
  };
  const TPoint Box = ParameterBox(FD);
  Click(Box);
  Backend->OnIdle = nullptr;
  ASSERT_TRUE(Opened);
  EXPECT_FALSE(FD->HasFixedParameter());
  EXPECT_EQ(Changes, 1);
  EXPECT_TRUE(Editor->Hot() == nullptr || FindNode(Root.get(), Editor->Hot()));
}

TEST_F(EditorTest, EscRightClickAndLostCaptureLeaveTheProgramAsItWas) {
  struct TCase {
    const char* Name;
    std::function<void()> Cancel;
  };
  const TCase Cases[] = {
      {"Esc", [this] { Backend->Key(VK_ESCAPE); }},
      {"right click", [this] { Backend->Press(At(80, 5 * Step), mbRight); }},
      {"capture lost", [this] { WS().SetCapture(Form->Handle()); }},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    Editor->SetRoot(nullptr);
    Root->Clear();
    ShowNumbered(6);
    StartDragAt(At(60, 16), At(80, 5 * Step));
    EXPECT_EQ(Root->MarkKind(), dtInsert);
    C.Cancel();
    Pump();
    EXPECT_FALSE(DragDriver->Dragging());
    EXPECT_EQ(Root->MarkKind(), 0);
    Backend->Release(At(80, 5 * Step), mbRight);
    Release(At(80, 5 * Step));
    EXPECT_EQ(Describe(Root.get()), "1 2 3 4 5 6");
    EXPECT_EQ(Changes, 0);
  }
}

TEST_F(EditorTest, ASecondDragCancelsTheFirstBlockDrag) {
  ShowNumbered(3);
  StartDragAt(At(60, 16), At(80, 3 * Step));
  auto Prototype = Left(8);
  Prototype->MeasureTree();
  Prototype->SetBounds(0, 0, Prototype->Width(), Prototype->Height());
  DragDriver->Start(
      std::make_unique<TSyntaxDrag>(Prototype.get(), DefaultPalette, At(80, 3 * Step), TPoint{5, 5}));
  EXPECT_EQ(Describe(Root.get()), "1 2 3") << "the first drag ended without a drop";
  Move(At(80, 10));
  Release(At(80, 10));
  EXPECT_EQ(Describe(Root.get()), "8 1 2 3");
  EXPECT_EQ(Changes, 1);
}

// The editor paints off-screen with the scroll offset: the insertion mark
// lands on the screen where the content point is shown.
TEST_F(EditorTest, TheMarkIsPaintedWhereTheScrolledContentShowsIt) {
  ShowNumbered(12);
  Editor->VertBar().ScrollBy(100);
  Pump();
  // Over the upper half of the eighth block (content top 7 * 34 = 238).
  const int32_t MarkTop = 7 * Step - 4 - 100;
  StartDragAt(At(60, 6 * Step + 16 - 100), At(200, MarkTop + 10));
  WS().Flush();
  ASSERT_EQ(Root->MarkKind(), dtInsert);
  ASSERT_EQ(Root->MarkIndex(), 7);
  const TPoint Mark = At(20, MarkTop + 1), Above = At(20, MarkTop - 1);
  EXPECT_EQ(Backend->PresentedPixel(Mark.X, Mark.Y), 0x0078D7u);
  EXPECT_NE(Backend->PresentedPixel(Above.X, Above.Y), 0x0078D7u);
  Backend->Key(VK_ESCAPE);
  Pump();
  WS().Flush();
  EXPECT_NE(Backend->PresentedPixel(Mark.X, Mark.Y), 0x0078D7u);
}

TEST_F(EditorTest, TheWheelScrollsAThirdOfItsDeltaPlusOne) {
  ShowNumbered(20);
  Backend->Wheel(At(60, 60), -120);
  Pump();
  EXPECT_EQ(Editor->VertBar().Position(), 41);
  Backend->Wheel(At(60, 60), 60);
  Pump();
  EXPECT_EQ(Editor->VertBar().Position(), 20);
}

TEST_F(EditorTest, HotFollowsTheMouseUntilItLeaves) {
  ShowNumbered(3);
  Move(At(60, Step + 5));
  EXPECT_EQ(Editor->Hot(), Root->Item(1));
  Move(At(60, 2 * Step + 5));
  EXPECT_EQ(Editor->Hot(), Root->Item(2));
  Move({390, 290});
  RunFor(100);
  EXPECT_EQ(Editor->Hot(), nullptr);
}

// Bigger blocks: the editor draws at 150 and 200 %; every pixel the child
// points at finds the block drawn there.
TEST_F(EditorTest, BiggerBlocksHitTestAndDropWhereTheyAreDrawn) {
  for (int32_t Percent : {150, 200}) {
    SCOPED_TRACE(Percent);
    Root = std::make_unique<TBody>();
    Editor->SetRoot(nullptr);
    ShowNumbered(4);
    Editor->SetBlockScale(Percent);
    Pump();
    const int32_t Bar = GetSystemMetrics(SM_CXVSCROLL), Frame = 2 * GetSystemMetrics(SM_CXEDGE);
    EXPECT_EQ(Editor->PreferredWidth(), 244 * Percent / 100 + Bar + Frame);
    EXPECT_EQ(Editor->PreferredHeight(), (4 * 32 + 3 * 2) * Percent / 100 + Frame);
    // The middle of the third block as drawn: (2 * 34 + 16) logical pixels down.
    const int32_t Y = (2 * Step + 16) * Percent / 100;
    Move(At(20, Y));
    EXPECT_EQ(Editor->Hot(), Root->Item(2));
    // Its lower half, drawn larger, still belongs to it; the gap below, to none.
    Move(At(20, (2 * Step + 30) * Percent / 100));
    EXPECT_EQ(Editor->Hot(), Root->Item(2));

    // The first block dropped onto the lower half of the third (as drawn)
    // lands after it.
    DragBlock(At(20, 10 * Percent / 100), At(20, (2 * Step + 24) * Percent / 100));
    EXPECT_EQ(Describe(Root.get()), "2 3 1 4");
    Editor->SetBlockScale(100);
  }
}

// The picture carried under the mouse is the block as the editor draws it
// at its size, held where it was grabbed.
TEST_F(EditorTest, TheDraggedPictureIsTheBlockAsDrawnAtItsSize) {
  for (int32_t Percent : {100, 200}) {
    SCOPED_TRACE(Percent);
    Root = std::make_unique<TBody>();
    Editor->SetRoot(nullptr);
    ShowNumbered(3);
    Editor->SetBlockScale(Percent);
    Pump();
    const TSyntax* B = Root->Item(1);
    const int32_t Top = B->Top() * Percent / 100;
    StartDragAt(At(20, Top + 10), {350, 250});
    auto* Drag = dynamic_cast<TSyntaxDrag*>(DragDriver->Drag());
    ASSERT_NE(Drag, nullptr);
    EXPECT_EQ(Drag->Width(), B->Width() * Percent / 100);
    EXPECT_EQ(Drag->Height(), B->Height() * Percent / 100);
    EXPECT_EQ(Drag->HotSpotX(), 30) << "grabbed after the move past the drag distance";
    EXPECT_EQ(Drag->HotSpotY(), 10);
    const TBitmap Picture(Drag->Bitmap());
    Backend->Key(VK_ESCAPE);
    Move({390, 290}); // away: none hot
    RunFor(100);
    WS().Flush();
    ASSERT_EQ(Editor->Hot(), nullptr);
    const int32_t W = std::min(Picture.Width(), Editor->ClientWidth() - GetSystemMetrics(SM_CXVSCROLL));
    int32_t Differ = 0;
    for (int32_t Y = 0; Y < Picture.Height(); ++Y)
      for (int32_t X = 0; X < W; ++X) {
        const TPoint P = At(X, Top + Y);
        const TColor C = ColorToRGB(Picture.Pixel(X, Y));
        const uint32_t Want = (C & 0xFF) << 16 | (C & 0xFF00) | (C >> 16 & 0xFF);
        Differ += Backend->PresentedPixel(P.X, P.Y) != Want;
      }
    EXPECT_EQ(Differ, 0);
    Editor->SetBlockScale(100);
  }
}

TEST_F(EditorTest, BlockSizeKeysAndWheelStayWithinTheirRange) {
  ShowNumbered(2);
  int32_t Told = 0;
  Editor->OnBlockScaleChange = [&](TObject*) { ++Told; };
  EXPECT_TRUE(Editor->KeyCommand(VK_OEM_PLUS, ssCtrl));
  EXPECT_EQ(Editor->BlockScale(), 125);
  EXPECT_TRUE(Editor->KeyCommand(VK_ADD, ssCtrl));
  EXPECT_EQ(Editor->BlockScale(), 150);
  // Ctrl with the wheel turned away from the child, six notches.
  const WPARAM CtrlUp = static_cast<WPARAM>(MK_CONTROL) | (static_cast<WPARAM>(120) << 16);
  for (int I = 0; I < 6; ++I)
    Editor->Perform(WM_MOUSEWHEEL, CtrlUp, PointToLParam(At(50, 50)));
  EXPECT_EQ(Editor->BlockScale(), 200);
  EXPECT_EQ(Told, 4) << "no change past the largest size";
  EXPECT_TRUE(Editor->KeyCommand(VK_OEM_MINUS, ssCtrl));
  EXPECT_EQ(Editor->BlockScale(), 175);
  Editor->SetBlockScale(40);
  EXPECT_EQ(Editor->BlockScale(), 100);
  Editor->SetBlockScale(999);
  EXPECT_EQ(Editor->BlockScale(), 200);
  Editor->OnBlockScaleChange = nullptr;
  Editor->SetBlockScale(100);
}

TEST_F(EditorPopupTest, AtTwiceTheSizeThePopupOpensBelowTheBoxAsDrawnWithBigButtons) {
  Root->Add(Forward(1));
  Show();
  Editor->SetBlockScale(200);
  Pump();
  auto* FD = static_cast<TFDCommand*>(Root->Item(0));
  const TSyntax* P = FD->Parameter();
  const TPoint Box = At((P->Left() + P->Width() / 2) * 2, (P->Top() + P->Height() / 2) * 2);
  bool Opened = false;
  TRect PopupRect{};
  int32_t Side = 0;
  Backend->OnIdle = [&] {
    TParameterPopupWidget* W = OpenPopup();
    if (Opened || !W)
      return false;
    Opened = true;
    PopupRect = W->BoundsRect();
    Side = W->Control(0)->Height();
    return ChooseInPopup(3);
  };
  Press(Box);
  Release(Box);
  Backend->OnIdle = nullptr;
  ASSERT_TRUE(Opened);
  EXPECT_EQ(Side, 64);
  EXPECT_EQ(PopupRect.Top, At(0, (P->Top() + P->Height()) * 2).Y);
  // Wider than the screen allows from the box: moved left, never right of it.
  EXPECT_LE(PopupRect.Left, At(P->Left() * 2, 0).X);
  EXPECT_EQ(ValueOf(FD), 3);
}

} // namespace
} // namespace kreslio
