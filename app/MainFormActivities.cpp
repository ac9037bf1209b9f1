#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>

#include "app/MainForm.h"
#include "formats/Activity.h"
#include "formats/ActivityList.h"
#include "formats/ActivitySetup.h"
#include "formats/ActivityText.h"
#include "formats/IO.h"
#include "formats/ProgramText.h"
#include "model/Colors.h"
#include "platform/graphics/Bitmap.h"
#include "platform/windows/MessageBox.h"
#include "raster/PictureFile.h"
#include "raster/PixelOps.h"
#include "raster/Pixels.h"
#include "util/Errors.h"
#include "util/Paths.h"
#include "util/SystemColors.h"
#include "util/Translate.h"
#include "util/UserPaths.h"
#include "util/Utils.h"

namespace kreslio {

void TMainForm::ScanActivities() {
  FSession.Scan();
  UpdateActivityControls();
}

std::unique_ptr<TBitmap> TMainForm::LoadBackgroundBitmap(const std::string& FileName) {
  std::unique_ptr<TPixels> Source = LoadPicture(FileName);
  if (!Source || Source->Empty())
    return nullptr;
  Flatten(*Source, {0, 0, Source->Width(), Source->Height()}, clWhite);
  auto Picture = std::make_unique<TBitmap>(Source->Width(), Source->Height());
  Picture->Canvas().Draw(0, 0, *Source);
  return Picture;
}

void TMainForm::ApplyOffer(const TCommandOffer& Offer) {
  for (int32_t I = 0; I < CommandButtonCount; ++I)
    CommandButton(I)->SetVisible(Offer[static_cast<size_t>(I)]);
}

namespace {

// The window's side of the one activity loader: it keeps the pictures it
// reads for the window, and the drawing area's size in a mode comes from the
// window shown in that mode.
class TWindowActivityHost : public TActivityHost {
public:
  explicit TWindowActivityHost(std::function<TSize(TMode)> Area) : FArea(std::move(Area)) {}

  TSize LoadBackground(const std::string& Path) override {
    std::unique_ptr<TBitmap> Picture = TMainForm::LoadBackgroundBitmap(Path);
    if (!Picture)
      throw Exception(Tr("not a BMP, JPEG or PNG picture"));
    Background = std::move(Picture);
    return {Background->Width(), Background->Height()};
  }
  void LoadObject(const std::string& Path) override {
    std::unique_ptr<TPixels> Picture = LoadPicture(Path, ObjectBudget);
    if (!Picture || Picture->Empty())
      throw Exception(Tr("not a BMP, JPEG or PNG picture"));
    Object = std::move(Picture);
  }
  TSize DrawingArea(TMode Mode) override { return FArea(Mode); }

  // The last pictures read; the setup says whether they are still in force.
  std::unique_ptr<TBitmap> Background;
  std::unique_ptr<TPixels> Object;

private:
  std::function<TSize(TMode)> FArea;
};

} // namespace

// The keys are read and applied by the loader the teacher's tools and the
// fuzzer use; the window then takes over what it set up.
void TMainForm::LoadActivity(const std::string& Name, bool Afresh) {
  // The work noted so far is on disk before any activity's work is read.
  FlushActivityWork(false);
  ClearSolution();
  ClearProcedures();
  FRunner.Halt();
  FRunner.DisplayList().Clear();
  FActivityProblems.clear();
  const std::string FileName = ActivitiesDir() + Name;
  std::error_code Error;
  if (Name.empty() || !std::filesystem::is_regular_file(FileName, Error)) {
    EnterFreeMode();
    LayoutCommandPanel();
    UpdateActivityWarning();
    return;
  }
  FView.FreeBackground();
  FView.SetView(0, 0, 64);
  // A file without a TASK line shows no task of an earlier activity.
  ActivityLabel.SetCaption("");
  auto ShowMode = [this](TMode Mode) {
    if (Mode == mdDirect)
      ShowDirectMode();
    else if (Mode == mdSimple)
      ShowSimpleMode();
    else
      ShowProceduralMode();
  };
  // Centring asks for the area of the mode in force at that key.
  TWindowActivityHost Host([this, &ShowMode](TMode Mode) {
    ShowMode(Mode);
    return TSize{std::max(0, Image.Width()), std::max(0, Image.Height())};
  });
  TActivitySetup S;
  try {
    S = LoadActivitySetup(FileName, Host, FActivityProblems);
  } catch (const std::exception& E) {
    // The file could not be read: an empty activity, and the reason.
    S = TActivitySetup();
    S.Commands = StandardOffer(mdProcedural);
    FPalette = DefaultPalette;
    FActivityProblems.push_back({0, E.what()});
    ShowError(fkActivity, E);
  }
  for (const TReadProblem& P : FActivityProblems)
    std::fprintf(stderr, "%s:%d: %s\n", FileName.c_str(), P.Line, P.Message.c_str());
  // Direct steering has no program to keep.
  if (!Afresh && S.Mode != mdDirect)
    UseActivityWork(Name, S);

  if (const std::string* Task = ChooseTask(S, CurrentLanguage()))
    ActivityLabel.SetCaption(DecodeFileText(*Task));
  ShowMode(S.Mode);
  ApplyOffer(S.Commands);
  FPalette = S.ActivityPalette;
  FStartState = S.StartState;
  FView.SetView(S.OffsetX, S.OffsetY, S.OffsetScale, S.Scale);
  for (auto& P : S.Procedures)
    AddProcedure(std::move(P));
  // Each procedure shows its own view; the final centring of the background
  // decides what is seen, as the loader worked it out.
  FView.SetView(S.OffsetX, S.OffsetY, S.OffsetScale, S.Scale);
  if (S.HasBackground && Host.Background)
    FView.SetBackground(std::move(Host.Background), S.BackgroundX0, S.BackgroundY0, S.BackgroundScale);
  if (S.Procedures.empty())
    FRunner.Turtle().SetState(FStartState);
  // Call buttons follow the final mode, not the one above each procedure.
  for (auto& B : FCallButtons)
    B->SetVisible(FMode == mdProcedural);
  LayoutCommandPanel();
  if (S.Object == osDefault)
    FView.LoadObject(DataDir() + "obrazok.png");
  else if (S.Object == osLoaded && Host.Object)
    FView.SetObject(std::move(Host.Object));
  else
    FView.FreeObject();
  // With the palette and the start state the whole file gives. The mode of
  // direct steering has no program to check.
  if (FMode != mdDirect)
    LoadSolution(S.SolutionPath, S.BlockGoal);
  ResetHistory();
  // Procedures read above ran before there was a model.
  CheckSolution();
  UpdateActivityWarning();
  PaintDrawing(false);
  FSpeech->ActivityOpened();
}

void TMainForm::UpdateActivityWarning() {
  if (!ActivityWarning.Parent()) {
    ActivityWarning.SetParent(&ToolPanel);
    ActivityWarning.SetShowHint(true);
    ActivityWarning.SetAnchors(akTop | akRight);
    ActivityWarning.OnClick = [this](TObject*) { ActivityWarningClick(); };
  }
  // Just left of the number's centred text: the switch button overlaps the
  // label's right part, and the solved mark's badge ends left of this.
  constexpr int32_t Width = 16;
  TBitmap Scratch(1, 1);
  Scratch.Canvas().Font = NoLabel.Font();
  const int32_t TextWidth = Scratch.Canvas().TextExtent(NoLabel.Caption()).CX;
  const int32_t TextLeft = NoLabel.Left() + (NoLabel.Width() - TextWidth) / 2;
  ActivityWarning.SetBounds(TextLeft - 2 - Width, 0, Width, ToolPanel.Height());
  const size_t Count = FActivityProblems.size();
  ActivityWarning.SetHint(
      Count == 0
          ? std::string()
          : Fill(TrN("For the teacher: the activity file has %1 error (click to see it): %2",
                     "For the teacher: the activity file has %1 errors (click to see them): %2", Count),
                 {std::to_string(Count), FActivityProblems.front().Message}));
  ActivityWarning.SetVisible(Count > 0 && FMode != mdFree);
}

void TMainForm::ActivityWarningClick() {
  std::string Text = Fill(Tr("Activity file \"%1\":"), {FSession.Name()}) + "\n";
  constexpr size_t MaxListed = 20;
  for (size_t I = 0; I < FActivityProblems.size() && I < MaxListed; ++I) {
    const TReadProblem& P = FActivityProblems[I];
    Text += "\n" + (P.Line > 0 ? Fill(Tr("line %1: %2"), {std::to_string(P.Line), P.Message}) : P.Message);
  }
  if (FActivityProblems.size() > MaxListed)
    Text += "\n" + Fill(Tr("\u2026 and more (%1)"), {std::to_string(FActivityProblems.size() - MaxListed)});
  MessageBox(Text, Tr("Errors in the activity"), MB_OK | MB_ICONINFORMATION);
}

void TMainForm::UpdateActivityControls() {
  const bool Any = !FSession.List().empty();
  FPrevButton->SetEnabled(Any && ActivityIndex() > 0);
  FNextButton->SetEnabled(Any && ActivityIndex() + 1 < ActivityCount());
  FActivitiesButton->SetEnabled(Any);
  FFreeButton->SetEnabled(Any);
  if (Any) {
    NoLabel.SetCaption(std::to_string(ActivityIndex() + 1) + "/" + std::to_string(ActivityCount()));
    UpdateActivityWarning();
    NoLabel.SetHint(Fill(Tr("Activity file: %1"), {FSession.Name()}));
  } else {
    ActivityLabel.SetCaption("");
    NoLabel.SetCaption("");
    NoLabel.SetHint("");
    FFreeButton->SetVisible(false);
  }
}

void TMainForm::GoToActivity(int32_t Index) {
  if (!FSession.GoTo(Index))
    return;
  LoadActivityStep(FSession.Name(), BeginStep());
  UpdateActivityControls();
}

void TMainForm::ModeButtonClick() {
  FlushActivityWork(false);
  if (FMode == mdFree) {
    if (FSession.List().empty() && ScanActivityFiles(ActivitiesDir()).empty())
      return;
    // Free creation's work is kept for the way back, whatever the answer. A
    // folder that cannot be written (an installed program) only loses this
    // copy: the question below still offers to save a changed program.
    try {
      SaveAutoProgram();
    } catch (const std::exception&) {
    }
  }
  if (!ConfirmLeave(true))
    return;
  if (FMode != mdFree) {
    EnterFreeMode();
    UpdateActivityWarning();
    return;
  }
  ScanActivities();
  LoadActivity(FSession.Name());
}

void TMainForm::NewButtonClick() {
  const int32_t ShownBefore = BeginStep();
  if (!ConfirmLeave(false))
    return;
  // The dropped program comes back with an undo.
  if (FMode != mdFree) {
    // From the activity's file; the fresh start is its work from now on.
    LoadActivityStep(FSession.Name(), ShownBefore, true);
    NoteActivityWork();
  } else {
    // A new program has no file yet: saving it proposes no old name.
    FDocument.SetFileName("");
    AddProcedure(std::make_unique<TSubroutine>(ProcedureCount(), 0, 0, NewProcedureScale));
    RecordStep(ShownBefore);
  }
}

bool TMainForm::ConfirmLeave(bool Switching) {
  const bool Untouched = !Modified() || FProcedures.empty() ||
                         (FProcedures.size() == 1 && FProcedures.front()->Body()->Count() == 0);
  if (FMode == mdFree) {
    // An export keeps the question open: only a saved program lets the work go.
    while (!Untouched) {
      const int32_t Answer =
          MessageBox(Tr("You have made changes. Do you want to save your program to a file?"),
                     Tr("Save the changes?"), MB_YESNOCANCEL | MB_ICONQUESTION);
      if (Answer == IDNO)
        break;
      if (Answer != IDYES)
        return false;
      const TSaveResult R = SaveProgramAs();
      if (R == srSaved)
        break;
      if (R == srCancelled)
        return false;
    }
  } else {
    // A program of an activity is kept in its work file; only the drawing
    // of direct steering is lost.
    const bool Ask = FMode == mdDirect && Switching && FRunner.DisplayList().Count() > 1;
    if (Ask &&
        MessageBox(Tr("The changes you made will not be saved. Do you really want to leave this activity?"),
                   Tr("Continue?"), MB_YESNO | MB_ICONQUESTION) != IDYES)
      return false;
  }
  ClearProcedures();
  FRunner.DisplayList().Clear();
  return true;
}

void TMainForm::ShowError(const std::exception& E) { ShowError(fkUnexpected, E); }

void TMainForm::SetupActivityWork() {
  FWorkTimer.SetEnabled(false);
  FWorkTimer.SetInterval(TActivityWork::SaveDelay);
  FWorkTimer.OnTimer = [this](TObject*) { FlushActivityWork(false); };
}

// The first change arms the timer and later ones leave it running, so no
// change waits longer than the delay, however busy the child is.
void TMainForm::NoteActivityWork() {
  if (FDestroyed || FMode == mdFree || FMode == mdDirect)
    return;
  const TProgramState& State = FDocument.History().Current();
  if (State.Activity.empty())
    return;
  FWork.Changed(State.Activity, State);
  if (!FWorkTimer.Enabled())
    FWorkTimer.SetEnabled(true);
}

void TMainForm::FlushActivityWork(bool Durable) {
  FWorkTimer.SetEnabled(false);
  if (!FWork.Pending())
    return;
  try {
    FWork.Flush(Durable);
  } catch (const std::exception& E) {
    TellTeacher(E.what());
    // Told once: the timer would repeat it at every change.
    if (!FWorkFailureTold) {
      FWorkFailureTold = true;
      Notice(FailureText(fkActivityWork, FailureOf(E)));
    }
  }
}

void TMainForm::UseActivityWork(const std::string& Name, TActivitySetup& S) {
  TActivityWork::TRead Work = FWork.Read(Name);
  if (!Work.Exists)
    return;
  if (Work.Problem.empty()) {
    TSubroutines Read;
    const std::unique_ptr<TInput> Input = TInput::FromText(Work.Text);
    while (Input->Kind() != tkEndOfFile) {
      if (auto P = ReadProcedure(*Input, Read, static_cast<int32_t>(Read.size()), S.OffsetX, S.OffsetY,
                                 S.Scale, S.ActivityPalette))
        Read.push_back(std::move(P));
      else
        Input->Next();
    }
    // The work of another version of the activity (another number of
    // procedures), or no program at all, is no work of this one.
    if (!Read.empty() && Read.size() == S.Procedures.size()) {
      S.Procedures = std::move(Read);
      return;
    }
    Work.MovedTo =
        FWork.SetAside(Name, "\"" + FWork.FileOf(Name) + "\" holds " + std::to_string(Read.size()) +
                                 " procedures, the activity " + std::to_string(S.Procedures.size()));
  }
  if (!Work.MovedTo.empty())
    Notice(Fill(Tr("Your saved work in this activity could not be read, the activity starts again.\n"
                   "The file was kept as \"%1\".\nShow it to your teacher."),
                {std::filesystem::path(Work.MovedTo).filename().string()}));
  else
    Notice(Tr("Your saved work in this activity could not be read, the activity starts again.\n"
              "The file stayed in its place and the work in this activity will not be saved.\n"
              "Show this to your teacher."));
}

} // namespace kreslio
