// The main window: start, layout, the automatic program file, procedures.

#include "AppFixture.h"

#include "formats/ProgramText.h"
#include "model/Commands.h"

namespace kreslio {
namespace {

namespace fs = std::filesystem;

// Three procedures saved with one display line each at grid 32: procedure 0 draws a square,
// procedure 1 draws a bent line, and procedure 2 only calls 0 and then 1 with paint. The
// round-trip and removal tests below depend on these calls between procedures.
const char* const SquareTriangleAndBoth = "procedure 0\n"
                                          "  repeat 4 times\n"
                                          "    forward 2\n"
                                          "    right 90\n"
                                          "#display: x=0, y=0, grid=32\n"
                                          "procedure 1\n"
                                          "  forward 3\n"
                                          "  right 135\n"
                                          "  forward 2\n"
                                          "#display: x=0, y=0, grid=32\n"
                                          "procedure 2\n"
                                          "  paint 0\n"
                                          "  paint 1\n"
                                          "#display: x=0, y=0, grid=32\n";

// The display list of a run as comparable values.
std::vector<TDisplayListItem> Drawing(TMainForm& F) {
  // Each item is copied into a plain vector, so a drawing can be kept and later compared with
  // EXPECT_EQ against the drawing of another run or session.
  std::vector<TDisplayListItem> Items;
  const TDisplayList& L = F.Runner().DisplayList();
  for (int32_t I = 0; I < L.Count(); ++I)
    Items.push_back(L[I]);
  return Items;
}

// The number of calls anywhere below Node.
int32_t CallCount(const TSyntax& Node, const TSubroutine* Of) {
  // The Node itself is never counted, only what lies below it. The loop counts matching direct
  // children and then recurses into every child, calls included, so a call inside a repeat inside
  // a repeat still counts once.
  int32_t N = 0;
  for (int32_t I = 0; I < Node.Count(); ++I) {
    const TSyntax* C = Node.Item(I);
    // A child counts only when it is a TCall whose subroutine is Of; calls to other procedures and
    // all other blocks are skipped.
    if (auto* Call = dynamic_cast<const TCall*>(C); Call && Call->Subroutine() == Of)
      ++N;
    N += CallCount(*C, Of);
  }
  return N;
}

// Starting with an empty program folder gives one procedure with index 0 at StartScale. It is
// shown in the editor and not yet modified.
TEST_F(AppTest, FirstStartInAnEmptyFolderOpensFreeCreationWithOneEmptyProcedure) {
  TMainForm& F = Start();
  EXPECT_EQ(F.Mode(), mdFree);
  ASSERT_EQ(F.ProcedureCount(), 1);
  EXPECT_EQ(F.Current(), F.Procedure(0));
  EXPECT_EQ(F.Procedure(0)->Index(), 0);
  EXPECT_EQ(F.Procedure(0)->ViewScale(), StartScale);
  EXPECT_EQ(F.View().Scale(), StartScale);
  EXPECT_EQ(F.EditorRoot(), F.Procedure(0)->Body());
  EXPECT_FALSE(F.Modified());
  EXPECT_FALSE(F.ActivityLabel.Visible());
  EXPECT_FALSE(F.NoLabel.Visible());
  EXPECT_EQ(Backend->Title(), "Kreslío");
  // The program file appears only when Stop saves it, so its absence shows that starting wrote
  // nothing.
  EXPECT_FALSE(fs::exists(Dir / "program.txt")) << "nothing is written before exit";
}

TEST_F(AppTest, PanelsTakeTheirPlacesAndTheDrawingFillsTheRest) {
  TMainForm& F = Start();
  // The editor panel is as wide as the editor wants, left of the command panel.
  const int32_t EW = F.Editor().PreferredWidth();
  ASSERT_GT(EW, 94);
  // The tool panel is a 32-pixel strip along the top and the command panel a 32-wide column on the
  // right. The editor panel takes EW just left of it, and the drawing gets what is left, e.g. 800
  // - 32 - 200 = 568 for a width of 800 and EW 200.
  const int32_t DrawingWidth = MainFormWidth - 32 - EW;
  EXPECT_EQ(F.ToolPanel.BoundsRect(), (TRect{0, 0, MainFormWidth, 32}));
  EXPECT_EQ(F.CommandPanel.BoundsRect(), (TRect{MainFormWidth - 32, 32, MainFormWidth, MainFormHeight}));
  EXPECT_EQ(F.EditorPanel.BoundsRect(), (TRect{DrawingWidth, 32, MainFormWidth - 32, MainFormHeight}));
  // Both rectangles are inside the editor panel: the run button is a 25-pixel strip at its bottom,
  // and the editor takes the height above it.
  EXPECT_EQ(F.RunButton.BoundsRect(), (TRect{0, MainFormHeight - 32 - 25, EW, MainFormHeight - 32}));
  EXPECT_EQ(F.Editor().BoundsRect(), (TRect{0, 0, EW, MainFormHeight - 32 - 25}));
  EXPECT_EQ(F.RunButton.Caption(), "Znovu spustiť");
  EXPECT_EQ(F.Image.BoundsRect(), (TRect{0, 32, DrawingWidth, MainFormHeight}));
  EXPECT_EQ(F.Image.Picture().Width(), DrawingWidth);
  EXPECT_EQ(F.Image.Picture().Height(), MainFormHeight - 32);
  ASSERT_EQ(F.SubroutinePopupMenu.Count(), 1);
  EXPECT_EQ(F.SubroutinePopupMenu.Item(0)->Caption, "&Odstrániť");
  // On the screen: the grid line through the origin at scale 64, crossings darker.
  RunFor(10);
  // The drawing's origin sits at the centre of the image, which starts 32 pixels down below the
  // tool panel. The three pixels are one on the vertical grid line, one off every line, and one on
  // a crossing one grid step away.
  const int32_t OX = DrawingWidth / 2;
  const int32_t OY = 32 + (MainFormHeight - 32) / 2;
  EXPECT_EQ(Backend->PresentedPixel(OX, OY + 5), 0xE0E0E0u);
  EXPECT_EQ(Backend->PresentedPixel(OX + 5, OY + 5), 0xFFFFFFu);
  EXPECT_EQ(Backend->PresentedPixel(OX - 64, OY - 64), 0xC5C5C5u);
}

TEST_F(AppTest, ResizingTheScreenResizesTheDrawing) {
  TMainForm& F = Start();
  // Only the drawing takes up a change of screen size: the editor and command panels keep their
  // widths, and the picture's height always loses the 32-pixel tool strip.
  const int32_t Right = 32 + F.EditorPanel.Width();
  Backend->SetScreenSize({1000, 700});
  RunFor(10);
  EXPECT_EQ(F.Image.Width(), 1000 - Right);
  EXPECT_EQ(F.Image.Picture().Width(), 1000 - Right);
  EXPECT_EQ(F.Image.Picture().Height(), 700 - 32);
}

TEST_F(AppTest, ProgramFileRoundTripsThroughExitAndStartAndKeepsThePreviousVersion) {
  // Before holds the first file's bytes, which the first save must move into program.bak.
  Write("program.txt", "procedure 0\n  forward 1\n#display: x=0, y=0, grid=32\n");
  const std::string Before = Read("program.txt");
  TMainForm& F = Start();
  ASSERT_EQ(F.ProcedureCount(), 1);
  Load(SquareTriangleAndBoth);
  ASSERT_EQ(F.ProcedureCount(), 3);
  // Zooming the shown procedure, procedure 2, from 32 to 41 must reach its display line, which the
  // check for grid=41 confirms.
  F.View().ZoomIn(false); // the shown procedure's view is saved too
  const std::vector<TDisplayListItem> Shown = Drawing(F);
  // Stop saves: the previous program.txt becomes program.bak, and the new file holds all three
  // procedures.
  Stop();
  EXPECT_EQ(Read("program.bak"), Before);
  const std::string Saved = Read("program.txt");
  EXPECT_NE(Saved.find("paint 1"), std::string::npos);
  EXPECT_NE(Saved.find("grid=41"), std::string::npos);
  // The write time proves below that the second session leaves the file untouched, not just
  // rewrites the same bytes.
  const auto SavedTime = fs::last_write_time(Dir / "program.txt");

  // A session that changes nothing writes nothing: the previous version
  // stays the one before the last real change.
  TMainForm& G = Start();
  // The second session restores the shown procedure, its zoom and so its exact drawing.
  ASSERT_EQ(G.ProcedureCount(), 3);
  EXPECT_EQ(G.Current(), G.Procedure(2));
  EXPECT_EQ(G.View().Scale(), 41);
  EXPECT_EQ(Drawing(G), Shown);
  EXPECT_FALSE(G.Modified());
  // Switching procedures is only viewing: Modified stays false, so Stop writes nothing and the
  // backup keeps the first version.
  G.SelectProcedure(G.Procedure(0)); // viewing is no change
  EXPECT_FALSE(G.Modified());
  G.SelectProcedure(G.Procedure(2));
  Stop();
  EXPECT_EQ(Read("program.txt"), Saved);
  EXPECT_EQ(fs::last_write_time(Dir / "program.txt"), SavedTime);
  EXPECT_EQ(Read("program.bak"), Before);

  // The backup turns once a session, at the first real save (here the
  // timed one), not at later ones.
  TMainForm& H = Start();
  // Adding a procedure is a real change. After AutoSaveDelay the timed save turns the backup to
  // the last saved file, Saved.
  H.AddButtonClick();
  ASSERT_EQ(H.ProcedureCount(), 4);
  RunFor(TMainForm::AutoSaveDelay + 10);
  EXPECT_EQ(Read("program.bak"), Saved);
  const std::string Four = Read("program.txt");
  EXPECT_NE(Four, Saved);
  // A second change saved at exit rewrites program.txt but leaves program.bak as turned by the
  // first save of this session.
  H.AddButtonClick();
  Stop();
  EXPECT_NE(Read("program.txt"), Four);
  EXPECT_EQ(Read("program.bak"), Saved) << "turned again in the same session";
}

TEST_F(AppTest, GarbageInTheProgramFileIsSkipped) {
  // The loader drops the lines before the first procedure and the unknown command, and keeps one
  // procedure with only the forward. It still reads the display line: scale 16, x offset 1.
  Write("program.txt",
        "nonsense\n\x01\x02\nprocedure 0\n  forward 2\n  dance 7\n#display: x=1, y=2, grid=16\n");
  TMainForm& F = Start();
  ASSERT_EQ(F.ProcedureCount(), 1);
  EXPECT_EQ(F.Procedure(0)->Body()->Count(), 1);
  EXPECT_EQ(F.View().Scale(), 16);
  EXPECT_EQ(F.View().OffsetX(), 1);
}

TEST_F(AppTest, AProgramFolderThatIsGoneAtExitLosesNothingElse) {
  TMainForm& F = Start();
  Load("procedure 0\n  forward 1\n");
  // The program folder is deleted before exit: saving must fail without throwing and without
  // creating the file. The folder is made again afterwards.
  fs::remove_all(Dir);
  EXPECT_NO_THROW(Stop());
  EXPECT_FALSE(fs::exists(Dir / "program.txt"));
  fs::create_directories(Dir);
  (void)F;
}

TEST_F(AppTest, AHugeStoredGridIsShownAtTheLargestZoom) {
  // Values near the 32-bit limits are clamped on loading: the scale to MaxScale, and the offsets
  // so that the origin lands 128 pixels right of and above the image centre.
  Write("program.txt", "procedure 0\n  forward 1\n#display: x=2000000000, y=-2000000000, grid=2000000000\n");
  TMainForm& F = Start();
  EXPECT_EQ(F.View().Scale(), MaxScale);
  const TPoint O = F.View().Origin(F.Image.Width(), F.Image.Height());
  EXPECT_EQ(O.X, 128 + F.Image.Width() / 2);
  EXPECT_EQ(O.Y, -128 + F.Image.Height() / 2);
}

TEST_F(AppTest, AddingAProcedureShowsItAtOnceWithAnEmptyDrawing) {
  TMainForm& F = Start();
  Load("procedure 0\n  forward 2\n");
  EXPECT_GT(Items(), 1);
  // The new procedure gets the next index, becomes current and restarts the run. The drawing
  // shrinks to the single item an empty procedure gives, while the procedure left keeps its
  // thumbnail.
  F.AddProcedure(std::make_unique<TSubroutine>(F.ProcedureCount(), 0, 0, NewProcedureScale));
  ASSERT_EQ(F.ProcedureCount(), 2);
  EXPECT_EQ(F.Current(), F.Procedure(1));
  EXPECT_EQ(F.Procedure(1)->Index(), 1);
  EXPECT_EQ(Items(), 1) << "an empty procedure draws nothing";
  EXPECT_EQ(F.View().Scale(), NewProcedureScale);
  ASSERT_NE(F.Procedure(0)->Icon(), nullptr) << "the procedure left keeps its picture";
}

TEST_F(AppTest, ShowingTheShownProcedureChangesNothing) {
  TMainForm& F = Start();
  Load("procedure 0\n  forward 2\n");
  F.SetModified(false);
  const auto Before = Drawing(F);
  // A 5-pixel drag moves the view's offset. Reselecting the current procedure must keep that
  // offset, stay unmodified and leave the drawing as it was.
  F.View().MouseDown(0, 0); // a view change that a re-run would not undo, but a reselect would
  F.View().MouseMove(5, 0);
  F.View().MouseUp();
  const int32_t X = F.View().OffsetX();
  F.SelectProcedure(F.Current());
  EXPECT_FALSE(F.Modified());
  EXPECT_EQ(F.View().OffsetX(), X);
  EXPECT_EQ(Drawing(F), Before);
}

TEST_F(AppTest, RemovingAProcedureRemovesItsCallsAndRenumbersTheRest) {
  TMainForm& F = Start();
  Load(SquareTriangleAndBoth);
  TSubroutine* Square = F.Procedure(0);
  TSubroutine* Triangle = F.Procedure(1);
  TSubroutine* Both = F.Procedure(2);
  F.SelectProcedure(Triangle);
  const auto TriangleDrawing = Drawing(F);
  // Before removal, Both calls Square exactly once, from its first paint.
  ASSERT_EQ(CallCount(*Both, Square), 1);

  // Removing Square also deletes Both's call to it and renumbers the rest. Triangle becomes 0 and
  // Both 1, with one block left that calls Triangle and so draws exactly what Triangle drew.
  F.RemoveProcedure(Square);
  ASSERT_EQ(F.ProcedureCount(), 2);
  EXPECT_EQ(F.Procedure(0), Triangle);
  EXPECT_EQ(F.Procedure(1), Both);
  EXPECT_EQ(Triangle->Index(), 0);
  EXPECT_EQ(Both->Index(), 1);
  EXPECT_EQ(F.Current(), Triangle);
  EXPECT_EQ(Both->Body()->Count(), 1);
  EXPECT_EQ(CallCount(*Both, Triangle), 1);
  F.SelectProcedure(Both);
  EXPECT_EQ(Drawing(F), TriangleDrawing) << "the former procedure 2 now draws only the triangle";
}

TEST_F(AppTest, AfterRemovalTheProcedureAboveIsShown) {
  // Each case pairs the index removed with the index expected to be shown after it.
  struct TCase {
    int32_t Removed, ShownAfter;
  };
  // Removing 2 shows 1 and removing 1 shows 0, the one above. Removing 0 has none above, so the
  // new first procedure, formerly 1, is shown.
  for (const TCase C : {TCase{2, 1}, TCase{0, 0}, TCase{1, 0}}) {
    TMainForm& F = Start();
    Load(SquareTriangleAndBoth);
    std::vector<TSubroutine*> Old{F.Procedure(0), F.Procedure(1), F.Procedure(2)};
    F.RemoveProcedure(Old[static_cast<size_t>(C.Removed)]);
    ASSERT_EQ(F.ProcedureCount(), 2);
    EXPECT_EQ(F.Current(), F.Procedure(C.ShownAfter)) << "removed " << C.Removed;
    EXPECT_EQ(F.EditorRoot(), F.Current()->Body());
    for (int32_t I = 0; I < 2; ++I)
      EXPECT_EQ(F.Procedure(I)->Index(), I);
    // Each case ends its session with Stop before the next case starts a new one.
    Stop();
  }
}

// Free creation always keeps one procedure: the removed only one is
// replaced by an empty one, as "Nový" does, so the exit never writes an
// empty program.
TEST_F(AppTest, RemovingTheOnlyProcedureLeavesAnEmptyOne) {
  TMainForm& F = Start();
  Load("procedure 0\n  forward 1\n  wait 500\n  forward 1\n");
  // The wait leaves the run paused with its timer on. Removal must stop it, and the 2000 ms that
  // follow would let a live timer fire.
  ASSERT_TRUE(F.Runner().Timer().Enabled());
  F.RemoveProcedure(F.Procedure(0));
  ASSERT_EQ(F.ProcedureCount(), 1);
  EXPECT_EQ(F.Procedure(0)->Body()->Count(), 0);
  EXPECT_EQ(F.Current(), F.Procedure(0));
  EXPECT_EQ(F.EditorRoot(), F.Procedure(0)->Body());
  EXPECT_FALSE(F.Runner().Timer().Enabled()) << "a paused run must not step over freed code";
  EXPECT_FALSE(F.Runner().Running());
  RunFor(2000);
  EXPECT_EQ(Items(), 1);
  Stop();
  EXPECT_NE(Read("program.txt").find("procedure 0"), std::string::npos);
}

TEST_F(AppTest, ClearingWhilePausedStopsTheRunFirst) {
  TMainForm& F = Start();
  Load(SquareTriangleAndBoth);
  // The second load leaves a run paused in procedure 1's wait. ClearProcedures must turn the timer
  // off even though it leaves zero procedures, and 1000 ms then pass with nothing to step.
  Load("procedure 0\n  wait 300\n  forward 1\nprocedure 1\n  paint 0\n  wait 300\n  paint 0\n");
  ASSERT_TRUE(F.Runner().Timer().Enabled());
  F.ClearProcedures();
  EXPECT_FALSE(F.Runner().Timer().Enabled());
  EXPECT_EQ(F.ProcedureCount(), 0);
  RunFor(1000);
}

TEST_F(AppTest, RemoveCallsFindsCallsAtAnyDepth) {
  TMainForm& F = Start();
  // Procedure 1 calls 0 at top level, inside the outer repeat, inside the inner repeat and again
  // at top level, four calls in all. Removing them leaves only the outer repeat, which still holds
  // the inner one with its forward.
  Load("procedure 0\n  forward 1\n"
       "procedure 1\n  paint 0\n  repeat 2 times\n    paint 0\n    repeat 3 times\n      paint 0\n      "
       "forward 1\n"
       "  paint 0\n");
  TSubroutine* Caller = F.Procedure(1);
  ASSERT_EQ(CallCount(*Caller, F.Procedure(0)), 4);
  // RemoveCalls is static and works on one caller given explicitly, not on the form's procedures.
  TMainForm::RemoveCalls(*Caller, F.Procedure(0));
  EXPECT_EQ(CallCount(*Caller, F.Procedure(0)), 0);
  EXPECT_EQ(Caller->Body()->Count(), 1); // the outer repeat stays
}

} // namespace
} // namespace kreslio

namespace kreslio {
namespace {

// Entering free creation from simple mode, with a paused run and a background, resets everything.
// It leaves one empty unmodified procedure at NewProcedureScale, no background, the timer off, and
// the add and first call buttons shown, the call selected.
TEST_F(AppTest, EnteringFreeCreationStartsANewEmptyProgramAtScale32) {
  TMainForm& F = Start();
  Load("procedure 0\n  forward 1\n  wait 500\n  forward 1\nprocedure 1\n  paint 0\n");
  F.ShowSimpleMode();
  F.View().SetBackground(std::make_unique<TBitmap>(4, 4), 0, 0, 64);
  F.EnterFreeMode();
  EXPECT_EQ(F.Mode(), mdFree);
  ASSERT_EQ(F.ProcedureCount(), 1);
  EXPECT_EQ(F.Procedure(0)->Body()->Count(), 0);
  EXPECT_EQ(F.Procedure(0)->ViewScale(), NewProcedureScale);
  EXPECT_EQ(F.View().Scale(), NewProcedureScale);
  EXPECT_EQ(F.View().Background(), nullptr);
  EXPECT_FALSE(F.Modified());
  EXPECT_FALSE(F.Runner().Timer().Enabled());
  EXPECT_EQ(Items(), 1);
  EXPECT_TRUE(F.AddButton()->Visible());
  EXPECT_TRUE(F.CallButton(0)->Visible());
  EXPECT_TRUE(F.CallButton(0)->Selected());
  EXPECT_FALSE(F.ActivityLabel.Visible());
}

} // namespace
} // namespace kreslio
