/*
 * Tests TEdit by driving the backend with typed text and keys, then pumping messages and checking
 * the text, caret and selection that result. The tests count multibyte characters as single
 * positions. They also count change events, check clicks against character boundaries, check
 * MaxLength, and check Ctrl+A selection.
 */
#include "platform/windows/Edit.h"
#include "WidgetFixture.h"

namespace kreslio {

using EditTest = WidgetTest;

TEST_F(EditTest, TypingEditingAndCaretMovesWorkOnCharactersNotBytes) {
  auto* E = Add<TEdit>(Bounds(10, 10, 200, 23));
  int Changes = 0;
  E->OnChange = [&](TObject*) { ++Changes; };
  E->SetFocus();
  Backend->Type("kôň");
  Pump();
  EXPECT_EQ(E->Text(), "kôň");
  Backend->Key(VK_LEFT);
  Backend->Key(VK_LEFT);
  Backend->Type("x");
  Pump();
  EXPECT_EQ(E->Text(), "kxôň");
  Backend->Key(VK_DELETE);
  Backend->Key(VK_END);
  Backend->Type("\b");
  Pump();
  EXPECT_EQ(E->Text(), "kx");
  // Trace of the six changes: the three typed characters, the inserted x, Delete removing ô, and
  // Backspace removing ň.
  EXPECT_EQ(Changes, 6);
  Backend->Key(VK_HOME);
  Backend->Type("\b");
  Pump();
  EXPECT_EQ(E->Text(), "kx") << "Backspace at the start does nothing";
  E->MaxLength = 3;
  Backend->Type("abc");
  Pump();
  // Home put the caret at 0, so only 'a' fits before the length reaches 3; the b and c are
  // refused.
  EXPECT_EQ(E->Text(), "akx");
}

TEST_F(EditTest, ClickPlacesTheCaretAtTheNearestBoundary) {
  auto* E = Add<TEdit>(Bounds(10, 10, 200, 23));
  E->SetText("aaaa");
  Click({10 + 3 + 1, 20});
  // The click lands just inside the left edge, nearer the boundary before the first character than
  // the one after it.
  EXPECT_EQ(E->CaretPos(), 0u);
  Click({10 + 190, 20});
  EXPECT_EQ(E->CaretPos(), 4u);
  EXPECT_TRUE(E->Focused());
}

// Ctrl+A selects the whole name: typing replaces it, Backspace clears it, a
// caret move keeps the text and ends the selection.
TEST_F(EditTest, CtrlASelectsAllAndTypingReplacesIt) {
  auto* E = Add<TEdit>(Bounds(10, 10, 200, 23));
  E->SetFocus();
  E->SetText("program");
  Backend->Key('A', kmCtrl);
  Pump();
  EXPECT_TRUE(E->AllSelected());
  Backend->Type("dom");
  Pump();
  EXPECT_EQ(E->Text(), "dom");
  EXPECT_FALSE(E->AllSelected());
  Backend->Key('A', kmCtrl);
  Backend->Type("\b");
  Pump();
  EXPECT_EQ(E->Text(), "");
  E->SetText("kôň");
  Backend->Key('A', kmCtrl);
  Backend->Key(VK_LEFT);
  Backend->Type("x");
  Pump();
  // Left after select-all ends the selection and moves the caret one character back from the end,
  // so x lands between ô and ň.
  EXPECT_EQ(E->Text(), "kôxň");
}

} // namespace kreslio
