#include "app/MainForm.h"

#include <algorithm>
#include <utility>

#include "editor/Dragging.h"
#include "widgets/MouseDriver.h"

namespace kreslio {

void TMainForm::SetupHistory() {
  FUndoButton->OnClick = [this](TObject*) { Undo(); };
  FRedoButton->OnClick = [this](TObject*) { Redo(); };
  FEditor->OnEdit = [this](TObject*) {
    if (!FCurrent || FDestroyed)
      return;
    FSpeech->Edited();
    UpdateHistoryViews();
    // An edit changes the shown procedure only; the rest is shared.
    TProgramState State = CaptureState(FCurrent);
    if (State.SameProgram(FDocument.History().Current()))
      return;
    FDocument.History().Record(std::move(State), FCurrent->Index(), FEditor->Action());
    UpdateHistoryButtons();
    ProgramChanged();
  };
  FAutoSaveTimer.SetEnabled(false);
  FAutoSaveTimer.SetInterval(AutoSaveDelay);
  FAutoSaveTimer.OnTimer = [this](TObject*) { AutoSaveTimerTick(); };
}

// A zoom or a pan is no step, but the state before a step holds the views as
// they were when the step was made, so that undoing it restores them.
void TMainForm::UpdateHistoryViews() {
  const TProgramState& Current = FDocument.History().Current();
  if (Current.Procedures.size() != FProcedures.size())
    return;
  for (size_t I = 0; I < FProcedures.size(); ++I)
    if (TProcedureText Text = TUndoHistory::WithViewOf(Current.Procedures[I], *FProcedures[I]);
        Text != Current.Procedures[I])
      FDocument.History().UpdateCurrent(I, std::move(Text));
}

TProgramState TMainForm::CaptureState(const TSubroutine* Changed) const {
  const TProgramState& Previous = FDocument.History().Current();
  const bool Partial = Changed && Previous.Procedures.size() == FProcedures.size();
  TProgramState State;
  State.Shown = FCurrent ? FCurrent->Index() : -1;
  State.Activity = FMode == mdFree ? std::string() : FSession.Name();
  State.Procedures.reserve(FProcedures.size());
  for (size_t I = 0; I < FProcedures.size(); ++I) {
    if (Partial && FProcedures[I].get() != Changed)
      State.Procedures.push_back(Previous.Procedures[I]);
    else
      State.Procedures.push_back(
          std::make_shared<const std::string>(TUndoHistory::ProcedureText(*FProcedures[I])));
  }
  TUndoHistory::ShareUnchanged(State, Previous);
  return State;
}

void TMainForm::ResetHistory() {
  FDocument.History().Reset(CaptureState(nullptr));
  UpdateHistoryButtons();
  // After a start or a load the keyboard starts at the command panel.
  if (FAreas)
    FAreas->Reset();
}

int32_t TMainForm::BeginStep() {
  UpdateHistoryViews();
  return FCurrent ? FCurrent->Index() : -1;
}

void TMainForm::RecordStep(int32_t ShownBefore, uint64_t Action) {
  if (FDestroyed)
    return;
  TProgramState State = CaptureState(nullptr);
  if (State.SameProgram(FDocument.History().Current()))
    return;
  FDocument.History().Record(std::move(State), ShownBefore, Action);
  UpdateHistoryButtons();
  ProgramChanged();
}

void TMainForm::LoadActivityStep(const std::string& Name, int32_t ShownBefore, bool Afresh) {
  TUndoHistory Kept = FDocument.History();
  LoadActivity(Name, Afresh);
  // A file that is gone leads to free creation, which starts its own history.
  if (FMode == mdFree)
    return;
  TProgramState State = CaptureState(nullptr);
  TUndoHistory& H = FDocument.History();
  H = std::move(Kept);
  if (!State.SameProgram(H.Current()))
    H.Record(std::move(State), ShownBefore);
  H.MarkClean();
  UpdateHistoryButtons();
}

bool TMainForm::MayChangeProgram() const {
  // A drag or a popup holds blocks of the program that is about to change.
  return !FDestroyed && !(DragDriver && DragDriver->Dragging()) &&
         !(MouseDriver && MouseDriver->PopupCount() > 0) && !SubroutinePopupMenu.IsOpen();
}

bool TMainForm::Undo() {
  TUndoHistory& H = FDocument.History();
  if (FMode == mdDirect || !H.CanUndo() || !MayChangeProgram())
    return false;
  const TProgramState From = H.Current();
  int32_t Shown = -1;
  const TProgramState* To = H.Undo(Shown);
  try {
    RestoreState(From, *To, Shown);
  } catch (...) {
    H.Redo(Shown);
    throw;
  }
  HistoryMoved();
  return true;
}

bool TMainForm::Redo() {
  TUndoHistory& H = FDocument.History();
  if (FMode == mdDirect || !H.CanRedo() || !MayChangeProgram())
    return false;
  const TProgramState From = H.Current();
  int32_t Shown = -1;
  const TProgramState* To = H.Redo(Shown);
  try {
    RestoreState(From, *To, Shown);
  } catch (...) {
    H.Undo(Shown);
    throw;
  }
  HistoryMoved();
  return true;
}

// Only the procedures whose text differs are read again, each into the
// procedure object that is there, so calls, buttons and thumbnails of the
// others stay. A different number of procedures rebuilds the program.
void TMainForm::RestoreState(const TProgramState& From, const TProgramState& To, int32_t Shown) {
  if (From.Activity != To.Activity && FMode != mdFree) {
    // A step that moved to another activity: that activity comes back with
    // the program it had. The history stays as it is.
    // To lives in the history, which loading the activity starts anew.
    const TProgramState Target = To;
    TUndoHistory Kept = FDocument.History();
    FSession.SetCurrent(Target.Activity);
    LoadActivity(FSession.Name(), true);
    UpdateActivityControls();
    // Its file is gone: free creation has begun with a history of its own.
    if (FMode == mdFree)
      return;
    FDocument.History() = std::move(Kept);
    RebuildProgram(Target, Shown);
    return;
  }
  if (From.Procedures.size() != FProcedures.size() || To.Procedures.size() != FProcedures.size()) {
    RebuildProgram(To, Shown);
    return;
  }
  // Everything is read before anything is replaced.
  std::vector<std::pair<size_t, std::unique_ptr<TSubroutine>>> Read;
  for (size_t I = 0; I < To.Procedures.size(); ++I)
    if (From.Procedures[I] != To.Procedures[I] && *From.Procedures[I] != *To.Procedures[I])
      Read.emplace_back(I, TUndoHistory::ReadProcedureText(*To.Procedures[I], FProcedures,
                                                           static_cast<int32_t>(I), FPalette));
  bool CurrentReplaced = false;
  for (auto& [I, New] : Read) {
    TSubroutine& Live = *FProcedures[I];
    TBody& Body = *Live.Body();
    TBody& Source = *New->Body();
    Body.Clear();
    std::vector<TSyntaxPtr> Items;
    Items.reserve(static_cast<size_t>(Source.Count()));
    while (Source.Count() > 0)
      Items.push_back(Source.Delete(Source.Count() - 1));
    for (auto It = Items.rbegin(); It != Items.rend(); ++It)
      Body.Add(std::move(*It));
    Live.UpdateCode(FPalette);
    Live.SetView(New->ViewX(), New->ViewY(), New->ViewScale(), New->ViewScale());
    CurrentReplaced = CurrentReplaced || &Live == FCurrent;
  }
  TSubroutine* Target =
      Shown >= 0 && Shown < ProcedureCount() ? FProcedures[static_cast<size_t>(Shown)].get() : FCurrent;
  // The editor lets go of the old blocks and the shown procedure runs anew.
  if (CurrentReplaced) {
    FView.SetView(FCurrent->ViewX(), FCurrent->ViewY(), FCurrent->ViewScale());
    FEditor->ContentReplaced();
  }
  // Another changed procedure is shown for a moment: its run renders its
  // thumbnail when the next one is shown.
  for (auto& [I, New] : Read)
    if (FProcedures[I].get() != Target && FProcedures[I].get() != FCurrent)
      SelectProcedure(FProcedures[I].get());
  SelectProcedure(Target);
}

void TMainForm::RebuildProgram(const TProgramState& To, int32_t Shown) {
  // Read before anything goes, so a failure keeps the program.
  TSubroutines Read;
  for (const TProcedureText& Text : To.Procedures)
    Read.push_back(TUndoHistory::ReadProcedureText(*Text, Read, static_cast<int32_t>(Read.size()), FPalette));
  ClearProcedures();
  FRunner.DisplayList().Clear();
  // Each procedure is shown as it is added, which renders its thumbnail.
  for (auto& P : Read)
    AddProcedure(std::move(P));
  if (Shown >= 0 && Shown < ProcedureCount())
    SelectProcedure(FProcedures[static_cast<size_t>(Shown)].get());
  if (FProcedures.empty())
    PaintDrawing(false);
}

void TMainForm::HistoryMoved() {
  UpdateHistoryButtons();
  ProgramChanged();
}

void TMainForm::UpdateHistoryButtons() {
  if (!FUndoButton)
    return;
  FUndoButton->SetEnabled(FDocument.History().CanUndo());
  FRedoButton->SetEnabled(FDocument.History().CanRedo());
}

// The first unsaved change arms the timer and later ones leave it running, so
// no change waits longer than the delay, however busy the child is.
void TMainForm::ProgramChanged() {
  NoteActivityWork();
  if (FMode == mdFree && !FDestroyed && !FAutoSaveTimer.Enabled())
    FAutoSaveTimer.SetEnabled(true);
}

void TMainForm::AutoSaveTimerTick() {
  FAutoSaveTimer.SetEnabled(false);
  if (FDestroyed || FMode != mdFree)
    return;
  try {
    // Frequent and superseded by the next: nothing is forced to the disk
    // on the user-interface thread; the save at exit is durable.
    SaveAutoProgram(false);
  } catch (const std::exception& E) {
    // A folder that cannot be written is told of by the saves the user asks for.
    TellTeacher(E.what());
  }
}

} // namespace kreslio
