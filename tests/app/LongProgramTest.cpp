// A program longer than the editor: the vertical bar appears and the blocks
// are laid out left of it, so every arrow stays under the mouse.

#include "AppFixture.h"
#include "model/Commands.h"

namespace kreslio {
namespace {

TEST_F(AppTest, OnALongProgramTheArrowsStayLeftOfTheBar) {
  TMainForm& F = Start();
  std::string Text = "procedure 0\n";
  for (int32_t I = 0; I < 40; ++I)
    Text += "  forward 1\n  right 90\n";
  Load(Text);
  TEditor& E = F.Editor();
  ASSERT_GT(F.Current()->Body()->Height(), E.ClientHeight()) << "the program is longer than the editor";
  auto* Right = static_cast<TParametricCommand*>(F.Current()->Body()->Item(1));
  const TSyntax* Up = Right->Item(0);
  EXPECT_LE(Up->Left() + Up->Width(), E.ClientWidth());
  EXPECT_LE(F.Current()->Body()->Width(), E.ClientWidth());
  const TPoint P = E.ClientToScreen({Up->Left() + Up->Width() / 2, Up->Top() + Up->Height() / 2});
  Backend->MoveMouse(P);
  Backend->Press(P);
  Backend->Release(P);
  Pump();
  EXPECT_EQ(static_cast<TConstParameter*>(Right->Parameter())->Value(), 3) << "right 90 stepped to 135";
}

} // namespace
} // namespace kreslio
