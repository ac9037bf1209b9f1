#include <algorithm>

#include "app/MainForm.h"
#include "formats/ActivitySolution.h"
#include "formats/Settings.h"
#include "model/BlockGoal.h"
#include "platform/graphics/Bitmap.h"
#include "util/Translate.h"
#include "util/UserPaths.h"

namespace kreslio {

namespace {

constexpr int32_t MarkWidth = 28;
// The mark overlaps the blank left part of the number's centred text.
constexpr int32_t MarkOverlap = 12;
// The praise's least width; a longer word widens it.
constexpr int32_t PraiseWidth = 72;
constexpr int32_t PraisePadding = 4;
// The hint's line under the praise: a smaller font, and room left of it so
// it does not touch the task.
constexpr int32_t HintFontHeight = -11;
constexpr int32_t HintLineHeight = 14;
constexpr int32_t TwoLineHeight = 32;
constexpr int32_t FewerBlocksMargin = 8;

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
  {
    TBitmap Scratch(1, 1);
    Scratch.Canvas().Font = PraiseLabel.Font();
    const int32_t Width = Scratch.Canvas().TextExtent(PraiseLabel.Caption()).CX + PraisePadding;
    PraiseLabel.SetBounds(0, 0, std::max(PraiseWidth, Width), PraiseLabel.Height());
  }
  StarsMark.SetParent(&ToolPanel);
  StarsMark.SetVisible(false);
  StarsMark.SetHint(Tr("The fewer blocks, the more stars."));
  StarsMark.SetShowHint(true);
  FewerBlocksLabel.SetParent(&ToolPanel);
  FewerBlocksLabel.Alignment = taRightJustify;
  FewerBlocksLabel.Layout = tlTop;
  TFont HintFont = FewerBlocksLabel.Font();
  HintFont.Height = HintFontHeight;
  FewerBlocksLabel.SetFont(HintFont);
  FewerBlocksLabel.Transparent = true;
  FewerBlocksLabel.SetCaption(Tr("It can be done with fewer blocks too."));
  FewerBlocksLabel.SetVisible(false);
  {
    TBitmap Scratch(1, 1);
    Scratch.Canvas().Font = FewerBlocksLabel.Font();
    const int32_t Width = Scratch.Canvas().TextExtent(FewerBlocksLabel.Caption()).CX + FewerBlocksMargin;
    FewerBlocksLabel.SetBounds(0, 0, Width, HintLineHeight);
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
  if (!Hint && FHintShown) {
    FHintShown = false;
    FHintButton->SetSelected(false);
    FView.SetHint(nullptr);
  }
  // Called after every slice of a run: the toolbar is touched only on a change.
  if (SolvedMark.Visible() == Mark && PraiseLabel.Visible() == Praise && StarsMark.Visible() == Stars &&
      FewerBlocksLabel.Visible() == Fewer && FHintButton->Visible() == Hint && !PlaceSolutionControls())
    return;
  if (Praise && !PraiseLabel.Visible())
    FSpeech->Solved(PraiseLabel.Caption(), Stars ? StarsMark.Stars() : 0);
  SolvedMark.SetVisible(Mark);
  PraiseLabel.SetVisible(Praise);
  StarsMark.SetVisible(Stars);
  FewerBlocksLabel.SetVisible(Fewer);
  FHintButton->SetVisible(Hint);
  PlaceSolutionControls();
  LayoutToolBar();
}

bool TMainForm::PlaceSolutionControls() {
  // Right to left from the number: the mark, the stars, the praise. The
  // hint that fewer blocks will do is a second, smaller line under the praise
  // and the stars, so the task keeps its room; both lines are centred in the
  // bar as one.
  const int32_t H = ToolPanel.Height();
  const bool Fewer = FewerBlocksLabel.Visible();
  const int32_t Top = Fewer ? std::max(0, (H - TwoLineHeight) / 2) : 0;
  const int32_t LineHeight = Fewer ? TwoLineHeight - HintLineHeight : H;
  const int32_t MarkLeft = NoLabel.Left() + MarkOverlap - MarkWidth;
  const int32_t PraiseRight = StarsMark.Visible() ? MarkLeft - StarsWidth : MarkLeft;
  const int32_t HintWidth = FewerBlocksLabel.Width();
  const int32_t PraiseW = PraiseLabel.Width();
  const int32_t HintLeft = std::min(PraiseRight - PraiseW, MarkLeft - HintWidth);
  bool Changed = false;
  auto Place = [&](TControl& C, int32_t Left, int32_t Y, int32_t Width, int32_t Height) {
    if (C.Left() == Left && C.Top() == Y && C.Width() == Width && C.Height() == Height)
      return;
    C.SetBounds(Left, Y, Width, Height);
    Changed = true;
  };
  Place(SolvedMark, MarkLeft, 0, MarkWidth, H);
  Place(StarsMark, MarkLeft - StarsWidth, Top, StarsWidth, LineHeight);
  Place(PraiseLabel, PraiseRight - PraiseW, Top, PraiseW, LineHeight);
  Place(FewerBlocksLabel, HintLeft, Top + LineHeight, HintWidth, HintLineHeight);
  return Changed;
}

int32_t TMainForm::SolutionLeft() const {
  // Before the controls are set up they take no room.
  if (!SolvedMark.Parent())
    return NoLabel.Left();
  int32_t Left = NoLabel.Left();
  for (const TControl* C :
       std::initializer_list<const TControl*>{&FewerBlocksLabel, &PraiseLabel, &StarsMark, &SolvedMark})
    if (C->Visible())
      Left = std::min(Left, C->Left());
  return Left;
}

} // namespace kreslio
