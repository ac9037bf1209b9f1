#include <algorithm>

#include "app/MainForm.h"
#include "formats/ActivitySolution.h"
#include "formats/Settings.h"
#include "model/BlockGoal.h"
#include "platform/graphics/Bitmap.h"
#include "util/UserPaths.h"

namespace kreslio {

namespace {

constexpr int32_t MarkWidth = 28;
// The mark overlaps the blank left part of the number's centred text.
constexpr int32_t MarkOverlap = 12;
constexpr int32_t PraiseWidth = 72;
// Room around the hint's text, so it does not touch the task or the praise.
constexpr int32_t FewerBlocksMargin = 12;

} // namespace

void TMainForm::SetupSolution() {
  SolvedMark.SetParent(&ToolPanel);
  SolvedMark.SetVisible(false);
  SolvedMark.SetHint("Túto úlohu si už vyriešil");
  SolvedMark.SetShowHint(true);
  PraiseLabel.SetParent(&ToolPanel);
  PraiseLabel.Alignment = taRightJustify;
  PraiseLabel.Layout = tlCenter;
  PraiseLabel.Transparent = true;
  PraiseLabel.SetCaption("Výborne!");
  TFont Font = PraiseLabel.Font();
  Font.Color = SolvedGreen;
  Font.Style = fsBold;
  PraiseLabel.SetFont(Font);
  PraiseLabel.SetVisible(false);
  StarsMark.SetParent(&ToolPanel);
  StarsMark.SetVisible(false);
  StarsMark.SetHint("Čím menej blokov, tým viac hviezdičiek.");
  StarsMark.SetShowHint(true);
  FewerBlocksLabel.SetParent(&ToolPanel);
  FewerBlocksLabel.Alignment = taRightJustify;
  FewerBlocksLabel.Layout = tlCenter;
  FewerBlocksLabel.Transparent = true;
  FewerBlocksLabel.SetCaption("Dá sa to aj s menej blokmi.");
  FewerBlocksLabel.SetVisible(false);
  {
    TBitmap Scratch(1, 1);
    Scratch.Canvas().Font = FewerBlocksLabel.Font();
    const int32_t Width = Scratch.Canvas().TextExtent(FewerBlocksLabel.Caption()).CX + FewerBlocksMargin;
    FewerBlocksLabel.SetBounds(0, 0, Width, ToolPanel.Height());
  }
  for (TControl* C :
       std::initializer_list<TControl*>{&SolvedMark, &PraiseLabel, &StarsMark, &FewerBlocksLabel})
    C->SetAnchors(akTop | akRight);
  FHintButton->OnClick = [this](TObject*) { HintButtonClick(); };
  LayoutToolBar();
}

void TMainForm::ClearSolution() {
  FModel = {};
  FHasModel = false;
  FDifference = {};
  FDrawingSolved = false;
  FHintShown = false;
  FHintButton->SetSelected(false);
  FView.SetHint(nullptr);
  FBlockGoal = 0;
  StarsMark.SetStars(0);
  UpdateSolutionControls();
}

void TMainForm::LoadSolution(const std::string& Path, int32_t BlockGoal) {
  FModel = {};
  FHasModel = false;
  FBlockGoal = BlockGoal;
  if (Path.empty())
    return;
  try {
    FModel = SolutionDrawing(Path, FStartState, FPalette);
    FHasModel = true;
  } catch (const std::exception&) {
    // An unreadable solution leaves the activity without a check, as a
    // missing picture leaves it without a background.
  }
}

void TMainForm::CheckSolution() {
  const bool Main = FHasModel && (FMode == mdSimple || FMode == mdProcedural) && FCurrent &&
                    FCurrent->Index() == ProcedureCount() - 1;
  if (!Main) {
    FDifference = {};
    FDrawingSolved = false;
  } else {
    // Compared after every slice, so the hint follows a drawing that grows
    // in waits; solved only when the run has ended.
    FDifference = CompareDrawings(NormalizeDrawing(FRunner.DisplayList()), FModel);
    FDrawingSolved = !FRunner.Running() && FDifference.Solved();
    const int32_t Stars = FDrawingSolved ? GoalStars(CountGoalBlocks(FProcedures), FBlockGoal) : 0;
    StarsMark.SetStars(Stars);
    // Both are asked: a new mark and better stars are each worth a save.
    const bool NewMark = FDrawingSolved && FSession.MarkSolved(FSession.Name());
    const bool BetterStars = Stars > 0 && FSession.KeepStars(FSession.Name(), Stars);
    if (NewMark || BetterStars) {
      // Kept at once: a solved task stays solved whatever happens later.
      try {
        PrepareSettingsFolder(FLocations);
        FSession.Save(FMode == mdFree);
      } catch (const std::exception& E) {
        TellTeacher(E.what());
      }
    }
  }
  FView.SetHint(Main && FHintShown ? &FDifference : nullptr);
  UpdateSolutionControls();
}

void TMainForm::HintButtonClick() {
  FHintShown = !FHintShown;
  FHintButton->SetSelected(FHintShown);
  CheckSolution();
  PaintDrawing(false);
}

void TMainForm::UpdateSolutionControls() {
  const bool Activity = FMode != mdFree;
  const bool Mark = Activity && FSession.IsSolved(FSession.Name());
  const bool Praise = Activity && FDrawingSolved;
  const bool Hint = Activity && FMode != mdDirect && FHasModel;
  const bool Stars = Praise && FBlockGoal > 0 && StarsMark.Stars() > 0;
  const bool Fewer = Stars && StarsMark.Stars() < 3;
  // Right to left from the number: the mark, the stars, the praise, the
  // hint. Called after every slice of a run: the toolbar is touched only on
  // a change.
  const int32_t H = ToolPanel.Height();
  const int32_t MarkLeft = NoLabel.Left() + MarkOverlap - MarkWidth;
  const int32_t PraiseRight = Stars ? MarkLeft - StarsWidth : MarkLeft;
  const int32_t FewerRight = PraiseRight - PraiseWidth;
  bool Changed = false;
  auto Place = [&](TControl& C, int32_t Left, int32_t Width) {
    if (C.Left() == Left && C.Width() == Width && C.Height() == H)
      return;
    C.SetBounds(Left, 0, Width, H);
    Changed = true;
  };
  Place(SolvedMark, MarkLeft, MarkWidth);
  Place(StarsMark, MarkLeft - StarsWidth, StarsWidth);
  Place(PraiseLabel, FewerRight, PraiseWidth);
  Place(FewerBlocksLabel, FewerRight - FewerBlocksLabel.Width(), FewerBlocksLabel.Width());
  if (!Hint && FHintShown) {
    FHintShown = false;
    FHintButton->SetSelected(false);
    FView.SetHint(nullptr);
  }
  if (!Changed && SolvedMark.Visible() == Mark && PraiseLabel.Visible() == Praise &&
      StarsMark.Visible() == Stars && FewerBlocksLabel.Visible() == Fewer && FHintButton->Visible() == Hint)
    return;
  if (Praise && !PraiseLabel.Visible())
    FSpeech->Solved(PraiseLabel.Caption());
  SolvedMark.SetVisible(Mark);
  PraiseLabel.SetVisible(Praise);
  StarsMark.SetVisible(Stars);
  FewerBlocksLabel.SetVisible(Fewer);
  FHintButton->SetVisible(Hint);
  LayoutToolBar();
}

int32_t TMainForm::SolutionLeft() const {
  // Before the controls are set up they take no room.
  if (!SolvedMark.Parent())
    return NoLabel.Left();
  for (const TControl* C :
       {static_cast<const TControl*>(&FewerBlocksLabel), static_cast<const TControl*>(&PraiseLabel),
        static_cast<const TControl*>(&StarsMark), static_cast<const TControl*>(&SolvedMark)})
    if (C->Visible())
      return C->Left();
  return NoLabel.Left();
}

} // namespace kreslio
