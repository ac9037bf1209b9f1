#include <algorithm>

#include "app/MainForm.h"
#include "formats/ActivitySolution.h"
#include "formats/Settings.h"
#include "util/Translate.h"
#include "util/UserPaths.h"

namespace kreslio {

namespace {

constexpr int32_t MarkWidth = 28;
// The mark overlaps the blank left part of the number's centred text.
constexpr int32_t MarkOverlap = 12;
constexpr int32_t PraiseWidth = 72;

} // namespace

void TMainForm::SetupSolution() {
  SolvedMark.SetParent(&ToolPanel);
  SolvedMark.SetVisible(false);
  SolvedMark.SetHint(Tr("You have already solved this task"));
  SolvedMark.SetShowHint(true);
  PraiseLabel.SetParent(&ToolPanel);
  PraiseLabel.Alignment = taRightJustify;
  PraiseLabel.Layout = tlCenter;
  PraiseLabel.Transparent = true;
  PraiseLabel.SetCaption(Tr("Well done!"));
  TFont Font = PraiseLabel.Font();
  Font.Color = SolvedGreen;
  Font.Style = fsBold;
  PraiseLabel.SetFont(Font);
  PraiseLabel.SetVisible(false);
  for (TControl* C : std::initializer_list<TControl*>{&SolvedMark, &PraiseLabel})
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
  UpdateSolutionControls();
}

void TMainForm::LoadSolution(const std::string& Path) {
  FModel = {};
  FHasModel = false;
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
    if (FDrawingSolved && FSession.MarkSolved(FSession.Name())) {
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
  // Called after every slice of a run: the toolbar is touched only on a change.
  const int32_t MarkLeft = NoLabel.Left() + MarkOverlap - MarkWidth;
  if (SolvedMark.Left() != MarkLeft || SolvedMark.Height() != ToolPanel.Height()) {
    SolvedMark.SetBounds(MarkLeft, 0, MarkWidth, ToolPanel.Height());
    PraiseLabel.SetBounds(MarkLeft - PraiseWidth, 0, PraiseWidth, ToolPanel.Height());
  }
  if (!Hint && FHintShown) {
    FHintShown = false;
    FHintButton->SetSelected(false);
    FView.SetHint(nullptr);
  }
  if (SolvedMark.Visible() == Mark && PraiseLabel.Visible() == Praise && FHintButton->Visible() == Hint)
    return;
  SolvedMark.SetVisible(Mark);
  PraiseLabel.SetVisible(Praise);
  FHintButton->SetVisible(Hint);
  LayoutToolBar();
}

int32_t TMainForm::SolutionLeft() const {
  // Before the controls are set up they take no room.
  if (!SolvedMark.Parent())
    return NoLabel.Left();
  if (PraiseLabel.Visible())
    return PraiseLabel.Left();
  if (SolvedMark.Visible())
    return SolvedMark.Left();
  return NoLabel.Left();
}

} // namespace kreslio
