// The toolbar, the command panel and the call buttons.

#include "AppFixture.h"

#include "editor/Dragging.h"
#include "editor/Icons.h"
#include "model/Commands.h"
#include "platform/windows/PopupMenu.h"
#include "raster/Texts.h"
#include "widgets/Appearance.h"

namespace kreslio {
namespace {

constexpr int32_t Side = 32;
constexpr int32_t CallTop = 10 * Side + 8;

// Adds procedures until there are N.
void AddUpTo(TMainForm& F, int32_t N) {
  // Clicks the add button until the count reaches N. Each click is expected to add exactly one
  // procedure. If N is not above the current count, nothing is clicked, and procedures are never
  // removed.
  while (F.ProcedureCount() < N)
    F.AddButton()->Click();
}

// Command buttons stack from the top, one Side apart. Each hint is the command's name followed by
// the shared keyboard suffix.
TEST_F(AppTest, CommandButtonsStandInTheirOrderAndCallButtonsBelow) {
  TMainForm& F = Start();
  const char* Hints[] = {"Dopredu", "Vpravo", "Vľavo", "Bodka",      "Vyplň",
                         "Opakuj",  "Zmaž",   "Čakaj", "Farba pera", "Hrúbka pera"};
  for (int32_t I = 0; I < 10; ++I) {
    EXPECT_EQ(F.CommandButton(I)->Hint(),
              std::string(Hints[I]) + " (Enter alebo medzera pridá blok do programu)");
    EXPECT_EQ(F.CommandButton(I)->BoundsRect(), (TRect{0, I * Side, Side, (I + 1) * Side})) << Hints[I];
  }
  // The prototypes tie the button order to the commands: button 0 carries a TFDCommand and button
  // 5 a TRepeatCommand.
  EXPECT_NE(dynamic_cast<TFDCommand*>(F.CommandButton(0)->Prototype()), nullptr);
  EXPECT_NE(dynamic_cast<TRepeatCommand*>(F.CommandButton(5)->Prototype()), nullptr);
  AddUpTo(F, 3);
  for (int32_t I = 0; I < 3; ++I) {
    // Call buttons continue below the commands from CallTop. For example, I = 1 gives {0, 360, 32,
    // 392}.
    EXPECT_EQ(F.CallButton(I)->BoundsRect(), (TRect{0, CallTop + I * Side, Side, CallTop + (I + 1) * Side}));
    auto* Call = dynamic_cast<TCall*>(F.CallButton(I)->Prototype());
    ASSERT_NE(Call, nullptr);
    EXPECT_EQ(Call->Subroutine(), F.Procedure(I));
    EXPECT_EQ(F.CallButton(I)->Selected(), I == 2) << "only the shown procedure's button is selected";
    EXPECT_EQ(F.CallButton(I)->PopupMenu(), &F.SubroutinePopupMenu);
  }
  // After the last call button the add button leaves a further 8-pixel gap: 328 + 3 * 32 + 8 =
  // 432.
  EXPECT_EQ(F.AddButton()->Top(), CallTop + 3 * Side + 8);
  EXPECT_EQ(F.AddButton()->Hint(), "Pridať ďalšiu procedúru");
  // Everything fits in one column, so the panel stays one button wide.
  EXPECT_EQ(F.CommandPanel.Width(), Side);
}

TEST_F(AppTest, CallButtonsThatDoNotFitGoOnInAnotherColumn) {
  TMainForm& F = Start();
  // The panel is 651 high: eight call buttons and the add button fit under
  // the commands in one column.
  AddUpTo(F, 8);
  // With eight calls the add button ends at 328 + 8 * 32 + 8 + 32 = 624, inside the 651-pixel
  // panel.
  EXPECT_EQ(F.CommandPanel.Width(), Side);
  EXPECT_EQ(F.AddButton()->Top(), CallTop + 8 * Side + 8);
  AddUpTo(F, 9);
  // A ninth call would push the add button to 656..688, past 651. The panel therefore gains a
  // second column.
  EXPECT_EQ(F.CommandPanel.Width(), 2 * Side);
  // The ninth call button itself still fits in the first column, at 584..616.
  EXPECT_EQ(F.CallButton(8)->Left(), 0);
  EXPECT_EQ(F.AddButton()->Left(), Side);
  // A new column starts at the top of the call area, CallTop, not at the panel's top.
  EXPECT_EQ(F.AddButton()->Top(), CallTop);
  AddUpTo(F, 12);
  // Ten call buttons fill the first column; the rest go on at the top of the next.
  EXPECT_EQ(F.CallButton(9)->BoundsRect(), (TRect{0, CallTop + 9 * Side, Side, CallTop + 10 * Side}));
  // The first column holds calls 0..9 down to 328 + 320 = 648. Call 10 opens column two and call
  // 11 sits under it, with the add button 8 pixels below that.
  EXPECT_EQ(F.CallButton(10)->BoundsRect(), (TRect{Side, CallTop, 2 * Side, CallTop + Side}));
  EXPECT_EQ(F.AddButton()->BoundsRect(),
            (TRect{Side, CallTop + 2 * Side + 8, 2 * Side, CallTop + 3 * Side + 8}));
  // The extra command column is taken from the drawing, so image, editor and two button columns
  // together still span the form's width.
  EXPECT_EQ(F.Image.Width() + F.EditorPanel.Width() + 2 * Side, MainFormWidth) << "the drawing gives way";
  // The picture behind the image is resized along with it.
  EXPECT_EQ(F.Image.Picture().Width(), F.Image.Width());
  // Removing procedures brings the single column back.
  while (F.ProcedureCount() > 8)
    F.RemoveProcedure(F.Procedure(F.ProcedureCount() - 1));
  // Shrinking back to eight procedures lets the layout fall back to one column.
  EXPECT_EQ(F.CommandPanel.Width(), Side);
  for (int32_t I = 0; I < 8; ++I)
    EXPECT_EQ(F.CallButton(I)->Top(), CallTop + I * Side);
}

// Every shown button of the command panel lies inside the panel (and so the
// window), none over another.
void ExpectPanelButtonsInside(TMainForm& F, const std::string& Why) {
  // The list takes all ten command buttons, every call button and the add button, in that order.
  // The printed indexes count into this list.
  std::vector<TIconsButton*> Shown;
  for (int32_t I = 0; I < 10; ++I)
    Shown.push_back(F.CommandButton(I));
  for (int32_t I = 0; I < F.CallButtonCount(); ++I)
    Shown.push_back(F.CallButton(I));
  Shown.push_back(F.AddButton());
  // Each button is compared only with the ones before it, so every pair is checked once.
  for (size_t I = 0; I < Shown.size(); ++I) {
    const TRect R = Shown[I]->BoundsRect();
    // The bounds are checked against the panel's client area, not the whole window.
    EXPECT_TRUE(R.Left >= 0 && R.Top >= 0 && R.Right <= F.CommandPanel.ClientWidth() &&
                R.Bottom <= F.CommandPanel.ClientHeight())
        << Why << ": button " << I << " at " << R.Left << "," << R.Top;
    for (size_t K = 0; K < I; ++K) {
      const TRect O = Shown[K]->BoundsRect();
      // Two rectangles overlap only when each starts before the other ends on both axes. Buttons
      // that merely share an edge, such as Bottom 32 against Top 32, pass.
      EXPECT_FALSE(R.Left < O.Right && O.Left < R.Right && R.Top < O.Bottom && O.Top < R.Bottom)
          << Why << ": buttons " << K << " and " << I << " overlap";
    }
  }
}

// The block size as the child changes it, by Ctrl++ and Ctrl+- in the editor.
void ScaleBlocksTo(TMainForm& F, int32_t Percent) {
  // Steps up with Ctrl++ until the scale reaches Percent, then down with Ctrl+- while it is above.
  // The result is Percent, or the nearest step below it when Percent is not a step.
  while (F.Editor().BlockScale() < Percent)
    F.Editor().KeyCommand(VK_OEM_PLUS, ssCtrl);
  while (F.Editor().BlockScale() > Percent)
    F.Editor().KeyCommand(VK_OEM_MINUS, ssCtrl);
}

TEST_F(AppTest, WithBigBlocksTheCallsStandInColumnsBesideTheCommands) {
  TMainForm& F = Start();
  // The panel is 651 high: at 175 and 200 % the ten commands leave no room
  // for two call buttons under them.
  for (const int32_t Percent : {175, 200}) {
    ScaleBlocksTo(F, Percent);
    // Integer division gives the button side: 32 * 175 / 100 = 56 and 32 * 200 / 100 = 64. At 175
    // % the commands end at 560, so a call at 568..624 plus the add button at 632..688 would pass
    // 651.
    const int32_t S = 32 * Percent / 100;
    const std::string Why = std::to_string(Percent) + " %";
    EXPECT_EQ(F.CommandButton(9)->BoundsRect(), (TRect{0, 9 * S, S, 10 * S})) << Why;
    // The calls therefore start a second column, beside the commands, at y = 0.
    EXPECT_EQ(F.CallButton(0)->BoundsRect(), (TRect{S, 0, 2 * S, S})) << Why;
    // The add button follows the single call 8 pixels below it.
    EXPECT_EQ(F.AddButton()->BoundsRect(), (TRect{S, S + 8, 2 * S, 2 * S + 8})) << Why;
    EXPECT_EQ(F.CommandPanel.Width(), 2 * S) << Why;
    ExpectPanelButtonsInside(F, Why);
  }
  // At 200 % a column holds ten call buttons; the eleventh and the add button
  // go on at the top of the next.
  AddUpTo(F, 11);
  // At 200 % the call column at x 64 runs from 0 to 640 with ten buttons. Call 10 starts a third
  // column at x 128, and the add button goes under it at 64 + 8 = 72.
  EXPECT_EQ(F.CallButton(9)->BoundsRect(), (TRect{64, 9 * 64, 128, 10 * 64}));
  EXPECT_EQ(F.CallButton(10)->BoundsRect(), (TRect{128, 0, 192, 64}));
  EXPECT_EQ(F.AddButton()->Top(), 64 + 8);
  EXPECT_EQ(F.CommandPanel.Width(), 3 * 64);
  ExpectPanelButtonsInside(F, "eleven procedures at 200 %");
  // Back at 150 % the calls fit under the commands again.
  ScaleBlocksTo(F, 150);
  // At 150 % the side is 48 and the commands end at 480, so the calls start under them at 488. The
  // remaining calls wrap into further columns, and only the lack of overlap is checked for them.
  EXPECT_EQ(F.CallButton(0)->BoundsRect(), (TRect{0, 10 * 48 + 8, 48, 11 * 48 + 8}));
  ExpectPanelButtonsInside(F, "eleven procedures at 150 %");
}

TEST_F(AppTest, ToolButtonsAreWidenedForTheirCaptionsAndModeButtonsStayInside) {
  TMainForm& F = Start();
  // The width a caption needs is its text width plus 8 and 16 of padding, plus the icon width,
  // counted as at least 32.
  auto Needed = [](TIconsButton* B) {
    return TextExtent(B->Caption(), WidgetFont).Width() + 8 + 16 + std::max(B->Icons()->Muted->Width(), 32);
  };
  ASSERT_NE(F.OpenButton()->Icons()->Muted, nullptr);
  // The width is the needed width, but never less than 96.
  EXPECT_EQ(F.OpenButton()->Width(), std::max(96, Needed(F.OpenButton())));
  // New, Open and Save lie edge to edge from x 0.
  EXPECT_EQ(F.OpenButton()->Left(), F.NewButton()->Width());
  EXPECT_EQ(F.SaveButton()->Left(), F.OpenButton()->Left() + F.OpenButton()->Width());
  for (TIconsButton* B : {F.ActivitiesButton(), F.FreeButton()}) {
    // The activity and free-creation buttons are at least 192 wide and aligned to the panel's
    // right edge.
    EXPECT_EQ(B->Width(), std::max(192, Needed(B))) << B->Caption();
    EXPECT_EQ(B->Left() + B->Width(), F.ToolPanel.Width()) << B->Caption();
  }
  EXPECT_EQ(F.NewButton()->Caption(), "Nový");
  EXPECT_EQ(F.NewButton()->Left(), 0);
  EXPECT_TRUE(F.ActivitiesButton()->Visible());
  EXPECT_FALSE(F.FreeButton()->Visible());
  EXPECT_FALSE(F.PrevButton()->Visible());
  // The number label is placed a fixed 81 + 192 pixels from the right edge.
  EXPECT_EQ(F.NoLabel.Left(), F.ToolPanel.Width() - (81 + 192));
}

TEST_F(AppTest, ACallButtonDragsOnlyIntoProceduresBelowIt) {
  TMainForm& F = Start();
  AddUpTo(F, 6);
  TSyntaxButton* Three = F.CallButton(3);
  struct TCase {
    int32_t Shown;
    bool CanDrag;
  };
  // With call button 3, a drag is allowed only while a procedure with a higher index (4 or 5) is
  // shown. Showing procedure 3 itself or a lower one refuses it.
  for (const TCase C : {TCase{5, true}, TCase{4, true}, TCase{3, false}, TCase{2, false}}) {
    F.SelectProcedure(F.Procedure(C.Shown));
    EXPECT_EQ(F.CanDragCall(Three), C.CanDrag) << "procedure " << C.Shown << " shown";
  }
  F.SelectProcedure(nullptr);
  // With no procedure shown, nothing restricts the call.
  EXPECT_TRUE(F.CanDragCall(Three));
  EXPECT_TRUE(F.CanDragCall(F.CommandButton(0))) << "a button without a call may always start";
  EXPECT_TRUE(F.CanDragCommand());
  F.ShowDirectMode();
  // Direct mode refuses both call drags and command drags.
  EXPECT_FALSE(F.CanDragCall(Three));
  EXPECT_FALSE(F.CanDragCommand());
}

TEST_F(AppTest, ClickingACallButtonShowsItsProcedure) {
  TMainForm& F = Start();
  AddUpTo(F, 3);
  // The centre of a 32-pixel button is (16, 16). It is converted to screen coordinates because the
  // backend takes screen points.
  const TPoint P = F.CallButton(0)->ClientToScreen({16, 16});
  Backend->Press(P);
  Backend->Release(P);
  Pump();
  // The click makes procedure 0 current, moves the selection to its button and loads its body into
  // the editor.
  EXPECT_EQ(F.Current(), F.Procedure(0));
  EXPECT_TRUE(F.CallButton(0)->Selected());
  EXPECT_FALSE(F.CallButton(2)->Selected());
  EXPECT_EQ(F.Editor().Root(), F.Procedure(0)->Body());
}

TEST_F(AppTest, TheContextMenuRemovesOnlyFromACallButtonAfterItsHandler) {
  TMainForm& F = Start();
  AddUpTo(F, 3);
  // Item 0 is the removal item. A popup owner that is a command button, nothing, or the drawing
  // image leaves all three procedures in place.
  for (TControl* Owner : {static_cast<TControl*>(F.CommandButton(0)), static_cast<TControl*>(nullptr),
                          static_cast<TControl*>(&F.Image)}) {
    F.SubroutinePopupMenu.SetPopupComponent(Owner);
    F.SubroutinePopupMenu.Item(0)->OnClick(&F.SubroutinePopupMenu);
    Pump();
    EXPECT_EQ(F.ProcedureCount(), 3);
  }
  TSubroutine* Middle = F.Procedure(1);
  TSyntaxButton* Button = F.CallButton(1);
  F.SubroutinePopupMenu.SetPopupComponent(Button);
  F.SubroutinePopupMenu.Item(0)->OnClick(&F.SubroutinePopupMenu);
  // The handler's own button lives until the handler has returned.
  EXPECT_EQ(F.ProcedureCount(), 3);
  // Straight after OnClick the count and the button object are unchanged. The removal runs only
  // when Pump processes the queued work.
  EXPECT_EQ(F.CallButton(1), Button);
  Pump();
  ASSERT_EQ(F.ProcedureCount(), 2);
  // Procedure 1 is gone from both remaining places.
  EXPECT_NE(F.Procedure(0), Middle);
  EXPECT_NE(F.Procedure(1), Middle);
  for (int32_t I = 0; I < 2; ++I)
    EXPECT_EQ(dynamic_cast<TCall*>(F.CallButton(I)->Prototype())->Subroutine(), F.Procedure(I));
  // The add button moves up one button: 328 + 2 * 32 + 8.
  EXPECT_EQ(F.AddButton()->Top(), CallTop + 2 * Side + 8);
  // A removal asked for and overtaken by a new program removes nothing.
  F.SubroutinePopupMenu.SetPopupComponent(F.CallButton(0));
  // This removal is queued for call button 0, but the Load runs before Pump handles it.
  F.SubroutinePopupMenu.Item(0)->OnClick(&F.SubroutinePopupMenu);
  Load("procedure 0\n  forward 1\nprocedure 1\n  right 2\n");
  Pump();
  // The count matches the two procedures in the loaded text, so the queued removal took nothing
  // from the new program.
  EXPECT_EQ(F.ProcedureCount(), 2);
}

TEST_F(AppTest, AnActivitysReadyMadeProceduresCannotBeRemoved) {
  std::filesystem::create_directories(Dir / "Aktivity");
  // The activity file starts in procedural mode with two procedures, which count as ready-made.
  Write("Aktivity/1 a.txt", "MODE = PROCEDURAL\nprocedure 0\n  forward 1\nprocedure 1\n  paint 0\n");
  TMainForm& F = Start();
  ASSERT_EQ(F.Mode(), mdProcedural);
  ASSERT_EQ(F.ProcedureCount(), 2);
  TSubroutine* ReadyMade = F.Procedure(0);
  F.SubroutinePopupMenu.SetPopupComponent(F.CallButton(0));
  F.SubroutinePopupMenu.OnPopup(&F.SubroutinePopupMenu);
  // OnPopup disables the removal item while its owner calls a ready-made procedure.
  EXPECT_FALSE(F.SubroutinePopupMenu.Item(0)->Enabled);
  // Invoking the handler directly, past the disabled item, must still remove nothing.
  F.SubroutinePopupMenu.Item(0)->OnClick(&F.SubroutinePopupMenu);
  Pump();
  ASSERT_EQ(F.ProcedureCount(), 2);
  EXPECT_EQ(F.Procedure(0), ReadyMade);
  F.ModeButtonClick();
  ASSERT_EQ(F.Mode(), mdFree);
  F.SubroutinePopupMenu.SetPopupComponent(F.CallButton(0));
  F.SubroutinePopupMenu.OnPopup(&F.SubroutinePopupMenu);
  // In free-creation mode the same procedure may be removed.
  EXPECT_TRUE(F.SubroutinePopupMenu.Item(0)->Enabled);
}

// While a modal box is open the drawing area goes on showing the drawing
// and the turtle (its picture is drawn whenever it is shown).
TEST_F(AppTest, TheDrawingStaysWhileAModalBoxIsOpen) {
  TMainForm& F = Start();
  Load("procedure 0\n  left 90\n  forward 8\n");
  RunFor(10);
  const TPoint O = F.Image.ClientToScreen(F.View().Origin(F.Image.Width(), F.Image.Height()));
  const TPoint OnLine{O.X - 200, O.Y};
  ASSERT_EQ(Backend->PresentedPixel(OnLine.X, OnLine.Y), 0u);
  // During starts at 0xFFFFFF, so the final check fails if no sample was ever taken.
  uint32_t During = 0xFFFFFF;
  bool Seen = false;
  // OnIdle runs inside the modal loop of ShowAbout. On its first call it flushes, samples the
  // pixel and presses Escape to close the box. Seen makes every later call return false.
  Backend->OnIdle = [&] {
    if (Seen)
      return false;
    Seen = true;
    WS().Flush();
    During = Backend->PresentedPixel(OnLine.X, OnLine.Y);
    Backend->Key(VK_ESCAPE);
    return true;
  };
  F.ShowAbout();
  // The hook captures locals by reference, so it is cleared before they go out of scope.
  Backend->OnIdle = nullptr;
  EXPECT_TRUE(Seen);
  EXPECT_EQ(During, 0u) << "the line under the open box's side";
}

TEST_F(AppTest, TheActivityNumbersHintNamesItsFile) {
  std::filesystem::create_directories(Dir / "Aktivity");
  Write("Aktivity/1 a.txt", "MODE = SIMPLE\n");
  Write("Aktivity/2 Štvorec.txt", "MODE = SIMPLE\n");
  TMainForm& F = Start();
  // The caption is the activity's position over the activity count.
  EXPECT_EQ(F.NoLabel.Caption(), "1/2");
  EXPECT_EQ(F.NoLabel.Hint(), "Súbor aktivity: 1 a.txt");
  EXPECT_TRUE(F.NoLabel.ShowHint());
  F.NextButtonClick();
  // Moving to the next activity updates the hint with that file's name, accents included.
  EXPECT_EQ(F.NoLabel.Hint(), "Súbor aktivity: 2 Štvorec.txt");
}

TEST_F(AppTest, TheToolBarGrowsToShowTheWholeTask) {
  std::filesystem::create_directories(Dir / "Aktivity");
  std::string Long = "TASK =";
  // Forty words make a task too long for one line of the label.
  for (int32_t I = 0; I < 40; ++I)
    Long += " slovo" + std::to_string(I);
  Write("Aktivity/1 a.txt", Long + "\nMODE = SIMPLE\n");
  Write("Aktivity/2 b.txt", "TASK = Kratka\nMODE = SIMPLE\n");
  TMainForm& F = Start();
  int32_t LineHeight = 0;
  // Lines wraps the task text to the label's width and reports the line height through the
  // pointer.
  const auto Lines = F.ActivityLabel.Lines(F.ActivityLabel.Width(), &LineHeight);
  ASSERT_GT(Lines.size(), 3u);
  // The panel grows until every wrapped line fits.
  EXPECT_GE(F.ToolPanel.Height(), static_cast<int32_t>(Lines.size()) * LineHeight) << "every line shows";
  EXPECT_EQ(F.ActivityLabel.Height(), F.ToolPanel.Height());
  EXPECT_EQ(F.Image.Top(), F.ToolPanel.Height()) << "the drawing starts below the bar";
  // The drawing picture is resized to the image that the taller bar shrank.
  EXPECT_EQ(F.DrawingPicture().Height(), F.Image.Height());
  EXPECT_EQ(F.NextButton()->Height(), 32) << "the buttons keep their size at the top";
  // A narrower task area (the praise beside it) takes more lines, and more room.
  const int32_t Before = F.ToolPanel.Height();
  // Before is measured at full width. Halving the width wraps into more lines, which need more
  // height.
  F.FitToolPanel(F.ActivityLabel.Width() / 2);
  EXPECT_GT(F.ToolPanel.Height(), Before);
  F.NextButtonClick();
  // The one-line task of activity 2 shrinks the bar back to 32.
  EXPECT_EQ(F.ToolPanel.Height(), 32);
  F.PrevButtonClick();
  // Going back re-fits the long task at full width and restores Before.
  EXPECT_EQ(F.ToolPanel.Height(), Before);
  F.ModeButtonClick();
  ASSERT_EQ(F.Mode(), mdFree);
  // Free creation shows no task, so the bar is 32 high.
  EXPECT_EQ(F.ToolPanel.Height(), 32);
}

TEST_F(AppTest, TheEditorPanelTakesAtMostHalfTheWindowAndScrollsSideways) {
  TMainForm& F = Start();
  std::string Text = "procedure 0\n";
  for (int32_t I = 0; I < 18; ++I)
    Text += std::string(2 + 2 * I, ' ') + "repeat 2 times\n";
  Text += std::string(38, ' ') + "forward 1\n";
  Load(Text);
  // The editor would like more than half the window plus 100.
  ASSERT_GT(F.Editor().PreferredWidth(), MainFormWidth / 2 + 100);
  // The editor is capped at half the window.
  EXPECT_LE(F.EditorPanel.Width(), MainFormWidth / 2);
  // The drawing keeps at least the other half, less one two-button command column.
  EXPECT_GE(F.Image.Width(), MainFormWidth / 2 - 2 * 32);
  EXPECT_TRUE(F.Editor().HorzBar().Visible());
  // The bar scrolls the blocks sideways.
  F.Editor().ScrollBy(F.Editor().HorzBar().Range(), 0);
  // Scrolling by the full range moves the bar's position off zero.
  EXPECT_GT(F.Editor().HorzBar().Position(), 0);
  // A short program gives the room back.
  Load("procedure 0\n  forward 1\n");
  // A narrow program lets the panel shrink to the editor's preferred width and hides the bar.
  EXPECT_EQ(F.EditorPanel.Width(), F.Editor().PreferredWidth());
  EXPECT_FALSE(F.Editor().HorzBar().Visible());
}

TEST_F(AppTest, FreeCreationShowsForwardRightAndLeftAfterAnActivityHidThem) {
  std::filesystem::create_directories(Dir / "Aktivity");
  // The activity hides the first three command buttons.
  Write("Aktivity/1 a.txt", "MODE = SIMPLE - FORWARD RIGHT LEFT\n");
  TMainForm& F = Start();
  ASSERT_EQ(F.Mode(), mdSimple);
  for (int32_t I = 0; I < 3; ++I)
    ASSERT_FALSE(F.CommandButton(I)->Visible()) << I;
  F.ModeButtonClick();
  ASSERT_EQ(F.Mode(), mdFree);
  for (int32_t I = 0; I < 10; ++I)
    EXPECT_TRUE(F.CommandButton(I)->Visible()) << I;
  EXPECT_EQ(F.CommandButton(0)->Top(), 0);
}

TEST_F(AppTest, ThumbnailBecomesTheCallButtonsPicture) {
  TMainForm& F = Start();
  Load("procedure 0\n  forward 2\nprocedure 1\n  paint 0\n");
  auto* Set = dynamic_cast<TIcons*>(F.Procedure(0)->Icon());
  ASSERT_NE(Set, nullptr);
  // The procedure's icon set becomes the call button's icons.
  EXPECT_EQ(F.CallButton(0)->Icons(), Set);
  EXPECT_EQ(F.CallButton(1)->Icons(), F.Procedure(1)->Icon());
  // The white ground is transparent; the line is opaque.
  ASSERT_NE(Set->Full, nullptr);
  // The top byte of each pixel is alpha. Two opposite corners are fully transparent.
  EXPECT_EQ(Set->Full->Pixel(0, 0) >> 24, 0u);
  EXPECT_EQ(Set->Full->Pixel(31, 31) >> 24, 0u);
  int32_t Opaque = 0;
  for (int32_t Y = 0; Y < 32; ++Y)
    for (int32_t X = 0; X < 32; ++X)
      Opaque += (Set->Full->Pixel(X, Y) >> 24) == 255;
  // At least 16 of the 32 * 32 pixels are fully opaque.
  EXPECT_GE(Opaque, 16) << "the line fills the thumbnail's length";
}

// The full picture of a procedure's icon, pixel by pixel.
std::vector<uint32_t> IconPixels(const TSubroutine* P) {
  // Pixels come out row by row. They are empty when the icon is not a TIcons or has no full
  // picture, so two results are equal only for the same size and pixels.
  std::vector<uint32_t> Pixels;
  if (auto* Set = dynamic_cast<const TIcons*>(P->Icon()); Set && Set->Full)
    for (int32_t Y = 0; Y < Set->Full->Height(); ++Y)
      for (int32_t X = 0; X < Set->Full->Width(); ++X)
        Pixels.push_back(Set->Full->Pixel(X, Y));
  return Pixels;
}

TEST_F(AppTest, RemovingAProcedureRedrawsTheThumbnailsOfItsCallers) {
  TMainForm& F = Start();
  // Procedure 2 calls both 0 and 1, so its thumbnail shows both pictures.
  Load("procedure 0\n  forward 3\nprocedure 1\n  right 2\n  forward 1\nprocedure 2\n  paint 0\n  paint 1\n");
  TSubroutine* Both = F.Procedure(2);
  const auto Before = IconPixels(Both);
  // An empty Before would make the later comparisons meaningless.
  ASSERT_FALSE(Before.empty());
  F.RemoveProcedure(F.Procedure(0));
  const auto After = IconPixels(Both);
  EXPECT_NE(After, Before) << "the call of the removed procedure is gone from the picture";
  // After the removal the caller is procedure 1, and its button carries its new icon.
  EXPECT_EQ(F.CallButton(1)->Icons(), Both->Icon());
  // The same picture as when the procedure is shown and run.
  F.SelectProcedure(Both);
  // Showing Both and then leaving it redraws its thumbnail, which must match the picture drawn on
  // removal.
  F.SelectProcedure(F.Procedure(0));
  EXPECT_EQ(IconPixels(Both), After);
}

TEST_F(AppTest, AThumbnailKeepsItsColoursOnAnIdleButtonAndBlock) {
  TMainForm& F = Start();
  Load("procedure 0\n  pen colour = red\n  forward 2\nprocedure 1\n  paint 0\n");
  auto* Set = dynamic_cast<TIcons*>(F.Procedure(0)->Icon());
  ASSERT_NE(Set, nullptr);
  // All three stored variants are checked: muted, muted on the window background, and full.
  for (const TSystemPixels* V : {Set->Muted.get(), Set->MutedOnWindow.get(), Set->Full.get()}) {
    ASSERT_NE(V, nullptr);
    int32_t Red = 0;
    for (int32_t Y = 0; Y < 32; ++Y)
      for (int32_t X = 0; X < 32; ++X) {
        const uint32_t P = V->Pixel(X, Y); // premultiplied A, R, G, B
        // A pixel counts as red when alpha is 255, red is above 200 and green is below 120.
        Red += (P >> 24) == 255 && ((P >> 16) & 0xFF) > 200 && ((P >> 8) & 0xFF) < 120;
      }
    EXPECT_GE(Red, 8) << "red, not grey";
  }
}

TEST_F(AppTest, DirectModeStepsTheTurtleWithTheButtons) {
  TMainForm& F = Start();
  // In direct mode the editor, the add button, the call buttons and commands 3 and 6 are hidden,
  // while command 2 stays.
  F.ShowDirectMode();
  EXPECT_FALSE(F.EditorPanel.Visible());
  EXPECT_FALSE(F.CommandButton(3)->Visible());
  EXPECT_TRUE(F.CommandButton(2)->Visible());
  EXPECT_FALSE(F.AddButton()->Visible());
  EXPECT_FALSE(F.CallButton(0)->Visible());
  EXPECT_FALSE(F.CommandButton(6)->Visible()) << "an activity may offer erase";
  // Button 2 sits at 2 * Side because only buttons 0 and 1 remain above it.
  EXPECT_EQ(F.CommandButton(2)->Top(), 2 * Side) << "the hidden commands leave no gap";
  EXPECT_EQ(F.CommandPanel.Width(), Side) << "the hidden calls take no room";
  // The turtle is reset and the list cleared, so the items counted next come only from the clicks.
  F.Runner().Turtle().SetState(DefaultTurtleState);
  F.Runner().DisplayList().Clear();
  // Four step-and-turn pairs bring the turtle back to its starting state, drawing four sides.
  for (int32_t I = 0; I < 4; ++I) {
    F.CommandButton(0)->Click();
    F.CommandButton(1)->Click();
  }
  EXPECT_EQ(F.Runner().Turtle().State(), DefaultTurtleState);
  EXPECT_GE(Items(), 5) << "a square of side one";
  F.CommandButton(2)->Click();
  F.CommandButton(0)->Click();
  F.EraseButtonClick(); // the drawing goes, the turtle stays
  EXPECT_EQ(Items(), 1);
  // After button 2 and then button 0, the turtle stands at X -1.
  EXPECT_EQ(F.Runner().Turtle().X(), -1);
  // Erasing keeps a single move item to the turtle's place, so the turtle keeps its position.
  EXPECT_EQ(F.Runner().DisplayList()[0], (TDisplayListItem{dkMove, -1, 0, 0, 0}));
  // In other modes a click does nothing.
  F.ShowSimpleMode();
  EXPECT_FALSE(F.CallButton(0)->Visible());
  F.CommandButton(0)->Click();
  // Outside direct mode the click leaves the turtle where it was.
  EXPECT_EQ(F.Runner().Turtle().X(), -1);
  F.ShowProceduralMode();
  EXPECT_TRUE(F.CallButton(0)->Visible());
  EXPECT_FALSE(F.AddButton()->Visible());
}

TEST_F(AppTest, AForwardBlockDraggedIntoTheEditorDrawsALineAtOnce) {
  TMainForm& F = Start();
  ASSERT_EQ(Items(), 1);
  // Clearing the flag first shows that the drop itself sets it.
  F.SetModified(false);
  // The first small move starts the drag from the button, and the next carries it to the editor's
  // point (40, 20).
  const TPoint From = F.CommandButton(0)->ClientToScreen({16, 16});
  const TPoint To = F.Editor().ClientToScreen({40, 20});
  Backend->Press(From);
  Pump();
  Backend->MoveMouse({From.X - 10, From.Y + 2});
  Pump();
  Backend->MoveMouse(To);
  Pump();
  Backend->Release(To);
  Pump();
  ASSERT_EQ(F.Current()->Body()->Count(), 1);
  EXPECT_NE(dynamic_cast<TFDCommand*>(F.Current()->Body()->Item(0)), nullptr);
  // The dropped forward block runs at once and adds one line to the single starting item.
  EXPECT_EQ(Items(), 2);
  EXPECT_EQ(F.Runner().DisplayList()[1].Kind, dkLine);
  EXPECT_TRUE(F.Modified());
  // The editor panel re-fits to the new program.
  EXPECT_EQ(F.EditorPanel.Width(), F.Editor().PreferredWidth());
}

TEST_F(AppTest, ClosingDuringABlockDragCancelsItFirst) {
  TMainForm& F = Start();
  const TPoint From = F.CommandButton(0)->ClientToScreen({16, 16});
  Backend->Press(From);
  Pump();
  Backend->MoveMouse({From.X - 40, From.Y + 40});
  Pump();
  // The 40-pixel move is enough to have started a drag.
  ASSERT_TRUE(DragDriver->Dragging());
  F.CancelInteraction();
  EXPECT_FALSE(DragDriver->Dragging());
  // Cancelling drops nothing into the procedure.
  EXPECT_EQ(F.Current()->Body()->Count(), 0);
  Backend->Release({From.X - 40, From.Y + 40});
  Pump();
  // The release after the cancel adds no block either.
  EXPECT_EQ(F.Current()->Body()->Count(), 0);
}

} // namespace
} // namespace kreslio

namespace kreslio {
namespace {

TEST(StripAccessKey, MarksTheKeyAndKeepsDoubledAmpersands) {
  struct TCase {
    const char* Caption;
    const char* Text;
    int32_t Key;
  };
  // A single ampersand is dropped and Key gets the index of the next character. A doubled
  // ampersand becomes one with no key (-1), a trailing one stays, and with two markers the first
  // one sets the key.
  const TCase Cases[] = {{"&Odstrániť", "Odstrániť", 0}, {"Ulo&žiť", "Uložiť", 3}, {"A && B", "A & B", -1},
                         {"plain", "plain", -1},         {"end&", "end&", -1},     {"&a&b", "ab", 0}};
  for (const TCase& C : Cases) {
    // Key starts at 7, so every case shows that the function writes it, -1 included.
    int32_t Key = 7;
    EXPECT_EQ(StripAccessKey(C.Caption, Key), C.Text) << C.Caption;
    EXPECT_EQ(Key, C.Key) << C.Caption;
  }
}

} // namespace
} // namespace kreslio

namespace kreslio {
namespace {

TEST_F(AppTest, TheCloseBoxDuringABlockDragCancelsItAndCloses) {
  TMainForm& F = Start();
  Load("procedure 0\n  forward 1\n"); // something to save
  const TPoint From = F.CommandButton(0)->ClientToScreen({16, 16});
  Backend->Press(From);
  Pump();
  Backend->MoveMouse({From.X - 40, From.Y + 40});
  Pump();
  ASSERT_TRUE(DragDriver->Dragging());
  TBackendEvent Close;
  // A quit event from the backend stands for the close box.
  Close.Kind = beQuit;
  Backend->Push(Close);
  Pump();
  // The close cancels the drag and the application quits.
  EXPECT_FALSE(DragDriver->Dragging());
  EXPECT_TRUE(Quit);
  Stop();
  // Stopping after the quit saves the program to program.txt.
  EXPECT_TRUE(std::filesystem::exists(Dir / "program.txt"));
}

} // namespace
} // namespace kreslio
