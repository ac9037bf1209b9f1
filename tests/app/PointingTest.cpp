// From the picture to the program: a click on a piece of the drawing lights
// the block of the shown procedure that drew it; a drag does not.

#include "AppFixture.h"
#include "model/Body.h"
#include "model/LitBlock.h"
#include "platform/graphics/Bitmap.h"

namespace kreslio {
namespace {

class PointingTest : public AppTest {
protected:
  // The screen point of grid point (X, Y) of the shown drawing.
  TPoint AtGrid(int32_t X, int32_t Y) {
    TDrawingView& V = Form->View();
    const TPoint O = V.Origin(Form->Image.Width(), Form->Image.Height());
    return Form->Image.ClientToScreen({O.X + X * V.Scale(), O.Y + Y * V.Scale()});
  }
  void Click(TPoint P) {
    Backend->Press(P);
    Pump();
    Backend->Release(P);
    Pump();
  }
  const TSyntax* Block(int32_t Index) { return Form->Current()->Body()->Item(Index); }
};

TEST_F(PointingTest, AClickLightsTheBlockOrTheCallThatDrewThePiece) {
  Start();
  Load("procedure 0\n  repeat 4 times\n    forward 3\n    right 90\n\n"
       "procedure 1\n  forward 2\n  right 90\n  forward 2\n  paint 0\n  dot 2\n  right 90\n  forward 4 with "
       "pen up\n");
  Pump();
  ASSERT_EQ(Form->Current()->Index(), 1);
  EXPECT_EQ(Form->Editor().Lit(), nullptr);
  Click(AtGrid(0, -1)); // the first line
  EXPECT_EQ(Form->Editor().Lit(), Block(0));
  Click(AtGrid(5, -1)); // the square, drawn inside the call
  EXPECT_EQ(Form->Editor().Lit(), Block(3));
  Click(AtGrid(2, -2)); // the dot at the square's corner, on top of it
  EXPECT_EQ(Form->Editor().Lit(), Block(4));
  Click(AtGrid(-4, 3)); // nothing drawn there: the light goes out
  EXPECT_EQ(Form->Editor().Lit(), nullptr);
}

TEST_F(PointingTest, ADragMovesTheViewAndLightsNothing) {
  Start();
  Load("procedure 0\n  forward 3\n");
  Pump();
  const TPoint From = AtGrid(0, -1);
  const int32_t X0 = Form->View().OffsetX();
  Backend->Press(From);
  Pump();
  Backend->MoveMouse({From.X + 20, From.Y});
  Pump();
  Backend->Release({From.X + 20, From.Y});
  Pump();
  EXPECT_EQ(Form->Editor().Lit(), nullptr);
  EXPECT_NE(Form->View().OffsetX(), X0);
}

TEST_F(PointingTest, PointingAtABlockRingsWhatItDrew) {
  Start();
  // The call draws a line up at x = 2 inside procedure 0's repeat; the first
  // block draws a line right along y = 0.
  Load("procedure 0\n  repeat 2 times\n    forward 1\n\n"
       "procedure 1\n  right 90\n  forward 2\n  left 90\n  paint 0\n");
  Pump();
  TDrawingView& V = Form->View();
  const TPoint O = V.Origin(Form->Image.Width(), Form->Image.Height());
  const int32_t S = V.Scale();
  // Beside each line, outside its pen (7 pixels wide at scale 32), inside the halo.
  auto BesideCall = [&] { return Form->Image.Picture().Pixel(O.X + 2 * S + 5, O.Y - S); };
  auto BesideFirst = [&] { return Form->Image.Picture().Pixel(O.X + S, O.Y - 5); };
  const TColor Paper = BesideCall();
  EXPECT_NE(Paper, LitFrameColor);
  auto Point = [&](int32_t Index) {
    const TSyntax* B = Block(Index);
    Backend->MoveMouse(Form->Editor().ClientToScreen({B->Left() + 60, B->Top() + B->Height() / 2}));
    Pump();
  };
  Point(3); // the call
  EXPECT_EQ(BesideCall(), LitFrameColor);
  EXPECT_NE(BesideFirst(), LitFrameColor);
  Point(1); // the first line
  EXPECT_EQ(BesideFirst(), LitFrameColor);
  EXPECT_EQ(BesideCall(), Paper);
  Backend->MoveMouse(AtGrid(-4, 4)); // away from the editor: no halo
  Pump();
  EXPECT_NE(BesideFirst(), LitFrameColor);
}

} // namespace
} // namespace kreslio
