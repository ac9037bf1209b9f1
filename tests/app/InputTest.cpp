// The keyboard table, the wheel and dragging the drawing.

#include "AppFixture.h"

#include "platform/windows/MessageBox.h"

namespace kreslio {
namespace {

// Windows virtual key codes F1 to F12 are consecutive, so F4 is F1 + 3.
constexpr uint16_t KeyF4 = VK_F1 + 3;

TEST_F(AppTest, KeyboardZoomKeys) {
  struct TCase {
    uint16_t Key;
    uint8_t Modifiers;
    int32_t Scale;
  };
  // Every case starts from scale 64. Ctrl gives a big step (81 in, 51 out) and Ctrl+Shift a small
  // one (65, 63). Without Ctrl, or with Alt added, the scale stays at 64.
  const TCase Cases[] = {
      {'W', kmCtrl, 81},
      {'W', kmCtrl | kmShift, 65},
      {VK_ADD, kmCtrl, 81},
      {'Q', kmCtrl, 51},
      {'Q', kmCtrl | kmShift, 63},
      {VK_SUBTRACT, kmCtrl, 51},
      {'W', 0, 64},
      {'W', kmAlt, 64},
      {'Q', kmCtrl | kmAlt, 64},
      {VK_ADD, 0, 64},
  };
  TMainForm& F = Start();
  for (const TCase& C : Cases) {
    // Deselect, reset procedure 0's view, then select it again, so that each case begins from the
    // same view and not from the previous case's zoom.
    F.SelectProcedure(nullptr);
    F.Procedure(0)->SetView(0, 0, 64, 64);
    F.SelectProcedure(F.Procedure(0));
    Backend->Key(C.Key, C.Modifiers);
    Pump();
    EXPECT_EQ(F.View().Scale(), C.Scale) << "key " << C.Key << " modifiers " << int(C.Modifiers);
    // The new zoom is stored back into the procedure as well as the window's view.
    EXPECT_EQ(F.Procedure(0)->ViewScale(), C.Scale) << "the shown procedure keeps its zoom";
  }
}

TEST_F(AppTest, F4HidesAndShowsTheEditorAndTheDrawingFollowsAtOnce) {
  TMainForm& F = Start();
  const int32_t Narrow = F.Image.Width();
  const int32_t EW = F.EditorPanel.Width();
  Backend->Key(KeyF4);
  Pump();
  EXPECT_FALSE(F.EditorPanel.Visible());
  // The drawing widens by exactly the editor's width, and the picture behind it has already been
  // resized after a single Pump.
  EXPECT_EQ(F.Image.Width(), Narrow + EW);
  EXPECT_EQ(F.Image.Picture().Width(), Narrow + EW);
  Backend->Key(KeyF4, kmCtrl);
  Pump();
  EXPECT_FALSE(F.EditorPanel.Visible()) << "F4 only without modifiers";
  Backend->Key(KeyF4);
  Pump();
  EXPECT_TRUE(F.EditorPanel.Visible());
  EXPECT_EQ(F.Image.Picture().Width(), Narrow);
}

TEST_F(AppTest, AltXAndAltF4CloseTheWindow) {
  for (uint16_t Key : {uint16_t('X'), KeyF4}) {
    // Reset before each key so that one key's quit is not counted for the other; Stop closes the
    // window between the two starts.
    Quit = false;
    Start();
    Backend->Key(Key, kmAlt);
    Pump();
    EXPECT_TRUE(Quit) << Key;
    Stop();
  }
}

TEST_F(AppTest, AltEnterTogglesTheRealWindowBetweenMaximisedAndNormal) {
  TMainForm& F = Start();
  Backend->Key(VK_RETURN, kmAlt);
  Pump();
  EXPECT_TRUE(F.Maximized());
  Backend->Key(VK_RETURN, kmAlt | kmCtrl);
  Pump();
  EXPECT_TRUE(F.Maximized());
  Backend->Key(VK_RETURN, kmAlt);
  Pump();
  EXPECT_FALSE(F.Maximized());
}

TEST_F(AppTest, F1ShowsTheAboutBoxAndShiftF1TheKeys) {
  Start();
  struct TCase {
    uint8_t Modifiers;
    const char* Caption;
  };
  for (const TCase& C : {TCase{0, "O programe"}, TCase{kmCtrl, "O programe"}, TCase{kmShift, "Klávesy"}}) {
    std::string Caption;
    // At the first idle moment, reads the caption of the topmost window, which is the dialog F1
    // opened, and presses Enter to close it. After that it does nothing, because Caption is set.
    Backend->OnIdle = [&] {
      if (!Caption.empty())
        return false;
      const auto Tops = WS().TopLevelWindows();
      Caption = WS().GetWindowText(Tops.back());
      Backend->Key(VK_RETURN);
      return true;
    };
    Backend->Key(VK_F1, C.Modifiers);
    Pump();
    Backend->OnIdle = nullptr;
    EXPECT_EQ(Caption, C.Caption) << int(C.Modifiers);
  }
}

TEST_F(AppTest, CtrlArrowsPanByATenthOfTheDrawingAndPlainArrowsDoNot) {
  TMainForm& F = Start();
  const int32_t W = F.Image.Width();
  const int32_t H = F.Image.Height();
  struct TCase {
    uint16_t Key;
    uint8_t Modifiers;
    int32_t DX, DY;
  };
  // Ctrl+Left raises OffsetX by a tenth of the drawing's width, using integer division: a width of
  // 505 gives 50. Adding Shift does not change the step, and arrows without Ctrl move nothing.
  const TCase Cases[] = {{VK_LEFT, kmCtrl, W / 10, 0}, {VK_RIGHT, kmCtrl, -(W / 10), 0},
                         {VK_UP, kmCtrl, 0, H / 10},   {VK_DOWN, kmCtrl | kmShift, 0, -(H / 10)},
                         {VK_LEFT, 0, 0, 0},           {VK_UP, kmShift, 0, 0}};
  for (const TCase& C : Cases) {
    const int32_t X = F.View().OffsetX();
    const int32_t Y = F.View().OffsetY();
    Backend->Key(C.Key, C.Modifiers);
    Pump();
    EXPECT_EQ(F.View().OffsetX() - X, C.DX) << C.Key;
    EXPECT_EQ(F.View().OffsetY() - Y, C.DY) << C.Key;
  }
  F.RunButton.SetFocus(); // a focused button: the pan comes as a dialog key
  const int32_t X = F.View().OffsetX();
  Backend->Key(VK_LEFT, kmCtrl);
  Pump();
  EXPECT_EQ(F.View().OffsetX() - X, W / 10);
}

TEST_F(AppTest, OneWheelNotchOverTheDrawingZoomsAndElsewhereNot) {
  TMainForm& F = Start();
  // A notch over the editor panel leaves the scale at 64. Over the drawing, one notch takes it to
  // 82 and one notch back returns it to 64.
  Backend->Wheel(F.EditorPanel.ClientToScreen({10, 10}), 120);
  Pump();
  EXPECT_EQ(F.View().Scale(), 64);
  Backend->Wheel(InDrawing(), 120);
  Pump();
  EXPECT_EQ(F.View().Scale(), 82);
  EXPECT_EQ(F.Current()->ViewScale(), 82);
  Backend->Wheel(InDrawing(), -120);
  Pump();
  EXPECT_EQ(F.View().Scale(), 64);
}

TEST_F(AppTest, ADraggedViewIsRestoredAndAKeyboardPanIsLost) {
  TMainForm& F = Start();
  Load("procedure 0\n  forward 1\nprocedure 1\n  forward 2\n");
  TSubroutine* A = F.Procedure(0);
  TSubroutine* B = F.Procedure(1);
  F.SelectProcedure(A);
  const TPoint P = InDrawing();
  // A 30, -10 drag is stored with procedure A, so it comes back when A is selected again.
  Backend->Press(P);
  Backend->MoveMouse({P.X + 30, P.Y - 10});
  Backend->Release({P.X + 30, P.Y - 10});
  Pump();
  EXPECT_EQ(F.View().OffsetX(), 30);
  EXPECT_EQ(F.View().OffsetY(), -10);
  F.SelectProcedure(B);
  EXPECT_EQ(F.View().OffsetX(), 0);
  F.SelectProcedure(A);
  EXPECT_EQ(F.View().OffsetX(), 30);
  EXPECT_EQ(F.View().OffsetY(), -10);

  Backend->Key(VK_LEFT, kmCtrl);
  Pump();
  EXPECT_EQ(F.View().OffsetX(), 30 + F.Image.Width() / 10);
  F.SelectProcedure(B);
  F.SelectProcedure(A);
  // The keyboard pan was not stored, so A returns to its dragged offset of 30.
  EXPECT_EQ(F.View().OffsetX(), 30);
}

TEST_F(AppTest, DraggingMovesTheDrawingOnTheScreenPixelForPixel) {
  TMainForm& F = Start();
  Load("procedure 0\n  forward 2\n");
  RunFor(1);
  const TPoint O = F.Image.ClientToScreen(F.View().Origin(F.Image.Width(), F.Image.Height()));
  // Before any drag, the pixel 40 above the drawing's origin is black (0).
  ASSERT_EQ(Backend->PresentedPixel(O.X, O.Y - 40), 0u);
  const TPoint P = InDrawing();
  Backend->Press(P);
  Backend->MoveMouse({P.X + 7, P.Y + 3});
  RunFor(1);
  // While the button is still held, the shown picture has already moved by 7, 3 and the old spot
  // is no longer black.
  EXPECT_EQ(Backend->PresentedPixel(O.X + 7, O.Y + 3 - 40), 0u);
  EXPECT_NE(Backend->PresentedPixel(O.X, O.Y - 40), 0u);
  Backend->Release({P.X + 7, P.Y + 3});
  Backend->MoveMouse({P.X + 50, P.Y + 50});
  Pump();
  EXPECT_EQ(F.View().OffsetX(), 7) << "no drag after the release";
}

} // namespace
} // namespace kreslio
