#include <filesystem>

#include "app/MainForm.h"
#include "formats/Activity.h"
#include "formats/ActivityList.h"
#include "formats/ActivityText.h"
#include "model/Colors.h"
#include "platform/graphics/Bitmap.h"
#include "platform/windows/MessageBox.h"
#include "raster/PixelOps.h"
#include "raster/Pixels.h"
#include "util/Paths.h"
#include "util/SystemColors.h"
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

// The picture's centre at the drawing area's centre while the origin stays
// inside the area.
void TMainForm::CentreBackground(int32_t X0, int32_t Y0, const TBitmap& Picture) {
  const int32_t W = std::max(0, Image.Width());
  const int32_t H = std::max(0, Image.Height());
  FView.SetView(Clamp(X0 - Picture.Width() / 2, -(W / 2), W / 2),
                Clamp(Y0 - Picture.Height() / 2, -(H / 2), H / 2), FView.OffsetScale(), FView.Scale());
}

void TMainForm::ApplyOffer(const TCommandOffer& Offer) {
  for (int32_t I = 0; I < CommandButtonCount; ++I)
    CommandButton(I)->SetVisible(Offer[static_cast<size_t>(I)]);
}

// Each key is applied as it is read, so a procedure gets the palette and the
// view in force where it stands and its call button the mode above it.
void TMainForm::LoadActivity(const std::string& Name) {
  ClearSolution();
  ClearProcedures();
  FRunner.Halt();
  FRunner.DisplayList().Clear();
  const std::string FileName = ActivitiesDir() + Name;
  std::error_code Error;
  if (Name.empty() || !std::filesystem::is_regular_file(FileName, Error)) {
    EnterFreeMode();
    LayoutCommandPanel();
    return;
  }
  FView.FreeBackground();
  FView.SetView(0, 0, 64);
  Palette = DefaultPalette;
  FStartState = DefaultTurtleState;
  // A file without a TASK line shows no task of an earlier activity.
  ActivityLabel.SetCaption("");
  bool ModeSeen = false;
  bool ObjectSeen = false;
  std::unique_ptr<TBitmap> Background;
  int32_t X0 = 0, Y0 = 0, BackgroundScale = 64;
  std::string SolutionPath;
  try {
    TInput Input(FileName);
    TActivityReader Reader(Input, ActivitiesDir(), Name);
    TActivityKey Key;
    while (Reader.Next(Key, FProcedures, {FView.OffsetX(), FView.OffsetY(), FView.Scale()})) {
      switch (Key.Kind) {
      case akTask:
        ActivityLabel.SetCaption(DecodeFileText(Key.Text));
        break;
      case akMode:
        ModeSeen = true;
        if (Key.Mode == mdDirect)
          ShowDirectMode();
        else if (Key.Mode == mdSimple)
          ShowSimpleMode();
        else
          ShowProceduralMode();
        {
          TCommandOffer Offer = StandardOffer(Key.Mode);
          for (const TCommandVisibility& C : Key.Commands)
            Offer[C.Command] = C.Visible;
          ApplyOffer(Offer);
        }
        break;
      case akBackground:
        Background.reset();
        if (Key.Path.empty())
          break;
        try {
          Background = LoadBackgroundBitmap(Key.Path);
        } catch (const std::exception&) {
          // An unreadable picture is skipped; the rest of the file still counts.
          Background.reset();
        }
        if (Background) {
          X0 = Background->Width();
          Y0 = Background->Height();
          BackgroundScale = FView.Scale();
          CentreBackground(X0, Y0, *Background);
        }
        break;
      case akX0:
        X0 = Key.Value;
        break;
      case akY0:
        Y0 = Key.Value;
        break;
      case akGrid:
        BackgroundScale = Key.Value;
        FView.SetView(FView.OffsetX(), FView.OffsetY(), Key.Value);
        break;
      case akPalette:
        Palette[static_cast<size_t>(Key.Value)] = Key.Color;
        break;
      case akObject:
        ObjectSeen = true;
        if (Key.Path.empty())
          FView.FreeObject();
        else
          FView.LoadObject(Key.Path);
        break;
      case akDirection:
        FStartState.Direction = Key.Value;
        break;
      case akPenColour:
        FStartState.PenColor = static_cast<int32_t>(Palette[static_cast<size_t>(Key.Value)]);
        break;
      case akPenWidth:
        FStartState.PenWidth = Key.Value;
        break;
      case akProcedure:
        AddProcedure(std::move(Key.Procedure));
        break;
      case akSolution:
        SolutionPath = Key.Path;
        break;
      }
    }
  } catch (const std::exception& E) {
    // What was read before the error stays, as with any unreadable key.
    ShowError(fkActivity, E);
  }
  if (Background) {
    CentreBackground(X0, Y0, *Background);
    FView.SetBackground(std::move(Background), X0, Y0, BackgroundScale);
  }
  if (FProcedures.empty())
    FRunner.Turtle().SetState(FStartState);
  if (!ModeSeen) {
    ShowProceduralMode();
    ApplyOffer(StandardOffer(mdProcedural));
  }
  // Call buttons follow the final mode, not the one above each procedure.
  for (auto& B : FCallButtons)
    B->SetVisible(FMode == mdProcedural);
  LayoutCommandPanel();
  if (!ObjectSeen)
    FView.LoadObject(DataDir() + "obrazok.png");
  // With the palette and the start state the whole file gives. The mode of
  // direct steering has no program to check.
  if (FMode != mdDirect)
    LoadSolution(SolutionPath);
  if (FMode == mdSimple && FProcedures.empty())
    AddProcedure(std::make_unique<TSubroutine>(0, FView.OffsetX(), FView.OffsetY(), FView.Scale()));
  ResetHistory();
  // Procedures read above ran before there was a model.
  CheckSolution();
  PaintDrawing(false);
}

void TMainForm::UpdateActivityControls() {
  const bool Any = !FSession.List().empty();
  FPrevButton->SetEnabled(Any && ActivityIndex() > 0);
  FNextButton->SetEnabled(Any && ActivityIndex() + 1 < ActivityCount());
  FActivitiesButton->SetEnabled(Any);
  FFreeButton->SetEnabled(Any);
  if (Any) {
    NoLabel.SetCaption(std::to_string(ActivityIndex() + 1) + "/" + std::to_string(ActivityCount()));
  } else {
    ActivityLabel.SetCaption("");
    NoLabel.SetCaption("");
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
    LoadActivityStep(FSession.Name(), ShownBefore);
  } else {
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
      const int32_t Answer = MessageBox("Urobili ste zmeny. Chcete uložiť svoj program do súboru?",
                                        "Uložiť zmeny?", MB_YESNOCANCEL | MB_ICONQUESTION);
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
    const bool Ask =
        FMode == mdDirect ? Switching && FRunner.DisplayList().Count() > 1 : Switching && !Untouched;
    if (Ask && MessageBox("Zmeny, ktoré si urobil, nebudú uložené. Naozaj chceš odísť z tejto aktivity?",
                          "Pokračovať?", MB_YESNO | MB_ICONQUESTION) != IDYES)
      return false;
  }
  ClearProcedures();
  FRunner.DisplayList().Clear();
  return true;
}

void TMainForm::ShowError(const std::exception& E) { ShowError(fkUnexpected, E); }

} // namespace kreslio
