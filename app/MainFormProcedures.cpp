#include "app/MainForm.h"

#include <cerrno>
#include <cstring>

#include "formats/IO.h"
#include "formats/ProgramText.h"
#include "model/Commands.h"
#include "util/Errors.h"
#include "util/ReplacingFile.h"
#include "util/Translate.h"

namespace kreslio {

void TMainForm::AddProcedure(std::unique_ptr<TSubroutine> P) {
  // Only the shown procedure's button is selected; usually it is the last.
  if (!FCallButtons.empty() && FCallButtons.back()->Selected())
    FCallButtons.back()->SetSelected(false);
  else
    for (auto& B : FCallButtons)
      B->SetSelected(false);
  TSubroutine* Added = P.get();
  Added->SetIndex(ProcedureCount());
  FProcedures.push_back(std::move(P));
  if (FAddButton)
    CreateCallButton(*Added);
  LayoutCommandPanel();
  SelectProcedure(Added);
}

// The editor reports the new content through EditorChange.
void TMainForm::SetEditorRoot(TBody* Root) {
  FEditorRoot = Root;
  if (FEditor && FEditor->Root() != Root)
    FEditor->SetRoot(Root);
  else
    EditorChange();
}

void TMainForm::SelectProcedure(TSubroutine* P) {
  if (P == FCurrent)
    return;
  if (FCurrent) {
    if (FThumbnailPending) {
      if (FRunner.Running())
        RunToEnd();
      UpdateThumbnail();
    }
    // None is shown before the editor lets go of the body, so the change the
    // editor reports runs nothing that may be about to go.
    if (TSyntaxButton* B = CallButtonOf(*FCurrent))
      B->SetSelected(false);
    FCurrent = nullptr;
    SetEditorRoot(nullptr);
  }
  FCurrent = P;
  if (!P)
    return;
  if (TSyntaxButton* B = CallButtonOf(*P))
    B->SetSelected(true);
  FView.SetView(P->ViewX(), P->ViewY(), P->ViewScale());
  SetEditorRoot(P->Body());
}

void TMainForm::ClearProcedures() {
  // No run may step over code that is about to be freed.
  FRunner.Halt();
  CancelInteraction();
  FPendingRemoval = nullptr;
  SelectProcedure(nullptr);
  // Later procedures call earlier ones: free from the end, each call button
  // (whose prototype names the procedure) first.
  while (!FProcedures.empty()) {
    if (FCallButtons.size() == FProcedures.size()) {
      FCallButtons.back()->SetIcons(nullptr);
      FCallButtons.pop_back();
    }
    FProcedures.pop_back();
  }
  if (!FDestroyed)
    LayoutCommandPanel();
}

void TMainForm::RemoveCalls(TSyntax& Node, const TSubroutine* P) {
  for (int32_t I = Node.Count() - 1; I >= 0; --I) {
    TSyntax* Child = Node.Item(I);
    RemoveCalls(*Child, P);
    if (auto* Call = dynamic_cast<TCall*>(Child); Call && Call->Subroutine() == P)
      Node.Delete(I);
  }
}

void TMainForm::RemoveProcedure(TSubroutine* P) {
  if (!P)
    return;
  const int32_t Index = P->Index();
  if (Index < 0 || Index >= ProcedureCount() || FProcedures[static_cast<size_t>(Index)].get() != P)
    return;
  if (FPendingRemoval == P)
    FPendingRemoval = nullptr;
  const int32_t ShownBefore = BeginStep();
  FRunner.Halt();
  // No drag or popup may still hold a block that is about to go.
  CancelInteraction();
  SelectProcedure(nullptr);
  for (auto& Q : FProcedures)
    RemoveCalls(*Q, P);
  if (static_cast<size_t>(Index) < FCallButtons.size()) {
    FCallButtons[static_cast<size_t>(Index)]->SetIcons(nullptr);
    FCallButtons.erase(FCallButtons.begin() + Index);
  }
  FProcedures.erase(FProcedures.begin() + Index);
  for (int32_t I = Index; I < ProcedureCount(); ++I)
    FProcedures[static_cast<size_t>(I)]->SetIndex(I);
  for (auto& Q : FProcedures)
    Q->UpdateCode(FPalette);
  LayoutCommandPanel();
  // The procedures after it lost their calls of it, or call ones that did.
  UpdateThumbnailsFrom(Index);
  if (!FProcedures.empty())
    SelectProcedure(FProcedures[static_cast<size_t>(Index > 0 ? Index - 1 : 0)].get());
  else if (FMode == mdFree)
    // Free creation always has a procedure, as after "Nový".
    AddProcedure(std::make_unique<TSubroutine>(0, 0, 0, NewProcedureScale));
  RecordStep(ShownBefore);
}

// The whole file is read before the program is replaced, so a read error
// keeps the program as it was.
void TMainForm::LoadProgram(const std::string& FileName) {
  const TFileIdentity File = ReadFileIdentity(FileName);
  if (!File.Exists)
    throw EInOutError(Fill(Tr("Cannot open \"%1\": %2"), {FileName, std::strerror(ENOENT)}));
  LoadProgramText(File.Content);
}

void TMainForm::SaveProgram(const std::string& FileName) const {
  TReplacingFile File(FileName);
  TOutput Output(File.Stream());
  WriteProcedures(Output, FProcedures);
  Output.Close();
  File.Commit();
}

} // namespace kreslio
