/*
 * Keeps a deque of program states: FCurrent indexes the state in effect, and FClean indexes the
 * one matching the saved file. Record drops the redo branch and then either replaces the last
 * entry (a continued action) or appends one, trimming the oldest beyond the limit. Undo and Redo
 * only move FCurrent and clear the last action. The static helpers write a procedure to text
 * through an in-memory stream, read it back, swap its view line, and share equal texts between
 * states.
 */
#include "app/UndoHistory.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <string_view>

#include "formats/IO.h"
#include "formats/ProgramText.h"
#include "util/Utils.h"

namespace kreslio {

namespace {

// A stream that writes into memory; the text is taken after it is closed.
class TMemoryStream {
public:
  // open_memstream updates FBuffer and FSize only on flush or close, which is why Take closes the
  // stream first.
  TMemoryStream() : FStream(open_memstream(&FBuffer, &FSize)) {
    if (!FStream)
      throw std::bad_alloc();
  }
  ~TMemoryStream() {
    if (FStream)
      std::fclose(FStream);
    // Take copies the bytes, so the buffer is always freed here.
    std::free(FBuffer);
  }
  TMemoryStream(const TMemoryStream&) = delete;
  TMemoryStream& operator=(const TMemoryStream&) = delete;

  std::FILE* Stream() const { return FStream; }
  std::string Take() {
    std::fclose(FStream);
    FStream = nullptr;
    return FBuffer ? std::string(FBuffer, FSize) : std::string();
  }

private:
  char* FBuffer = nullptr;
  size_t FSize = 0;
  std::FILE* FStream;
};

} // namespace

// Equal pointers skip the text comparison. Shown is not compared.
bool TProgramState::SameProgram(const TProgramState& Other) const {
  if (Procedures.size() != Other.Procedures.size() || Activity != Other.Activity)
    return false;
  for (size_t I = 0; I < Procedures.size(); ++I)
    if (Procedures[I] != Other.Procedures[I] && *Procedures[I] != *Other.Procedures[I])
      return false;
  return true;
}

void TUndoHistory::Reset(TProgramState State) {
  FEntries.clear();
  // The first entry is never left by an undo, so its ShownBefore is -1.
  FEntries.push_back({std::move(State), -1});
  FCurrent = 0;
  FClean = 0;
  FLastAction = 0;
}

void TUndoHistory::Record(TProgramState State, int32_t ShownBefore, uint64_t Action) {
  // Continuing needs a non-zero action equal to the last one, at least one step, and no redo
  // states after the current one.
  const bool Continues =
      Action != 0 && Action == FLastAction && FCurrent > 0 && FCurrent + 1 == FEntries.size();
  FEntries.erase(FEntries.begin() + static_cast<std::ptrdiff_t>(FCurrent) + 1, FEntries.end());
  // If the clean entry was among the dropped redo states, no entry matches the file.
  if (FClean > static_cast<int64_t>(FCurrent))
    FClean = -1;
  FLastAction = Action;
  if (Continues) {
    // Replacing the current state means it no longer matches the file.
    if (FClean == static_cast<int64_t>(FCurrent))
      FClean = -1;
    FEntries.back().State = std::move(State);
    return;
  }
  FEntries.push_back({std::move(State), ShownBefore});
  ++FCurrent;
  // Example: with limit 2 and four entries, the oldest is dropped and FCurrent goes from 3 to 2.
  // FClean shifts down by one, and it becomes -1 if its entry was dropped.
  while (FEntries.size() > FLimit + 1) {
    FEntries.pop_front();
    --FCurrent;
    FClean = FClean > 0 ? FClean - 1 : -1;
  }
}

const TProgramState* TUndoHistory::Undo(int32_t& Shown) {
  if (!CanUndo())
    return nullptr;
  // Clearing the action keeps the next Record from continuing a step across an undo.
  FLastAction = 0;
  // Shown is the procedure that was shown before the undone step.
  Shown = FEntries[FCurrent].ShownBefore;
  --FCurrent;
  return &FEntries[FCurrent].State;
}

const TProgramState* TUndoHistory::Redo(int32_t& Shown) {
  if (!CanRedo())
    return nullptr;
  FLastAction = 0;
  ++FCurrent;
  Shown = FEntries[FCurrent].State.Shown;
  return &FEntries[FCurrent].State;
}

std::string TUndoHistory::ProcedureText(const TSubroutine& Procedure) {
  TMemoryStream Memory;
  TOutput Output(Memory.Stream());
  WriteProcedure(Output, Procedure);
  Output.Close();
  return Memory.Take();
}

std::unique_ptr<TSubroutine> TUndoHistory::ReadProcedureText(const std::string& Text,
                                                             const TSubroutines& Procedures, int32_t Index,
                                                             const TPalette& Palette) {
  std::unique_ptr<TInput> Input = TInput::FromText(Text);
  std::unique_ptr<TSubroutine> P = ReadProcedure(*Input, Procedures, Index, 0, 0, 1, Palette);
  if (!P)
    RaiseError("Internal error: %.", "ReadProcedureText");
  return P;
}

// Writes an empty procedure with the same index and view, and takes the text from its last
// "#display" as the view line. The shared text is returned unchanged if it has no view line or
// already ends with that view.
TProcedureText TUndoHistory::WithViewOf(const TProcedureText& Text, const TSubroutine& Procedure) {
  // The view is the last line; the writer gives it for an empty procedure.
  const TSubroutine Empty(Procedure.Index(), Procedure.ViewX(), Procedure.ViewY(), Procedure.ViewScale());
  const std::string Written = ProcedureText(Empty);
  const std::string_view View = std::string_view(Written).substr(Written.rfind("#display"));
  const size_t At = Text->rfind("#display");
  if (At == std::string::npos || std::string_view(*Text).substr(At) == View)
    return Text;
  std::string Changed = Text->substr(0, At);
  Changed += View;
  return std::make_shared<const std::string>(std::move(Changed));
}

void TUndoHistory::UpdateCurrent(size_t Index, TProcedureText Text) {
  FEntries[FCurrent].State.Procedures.at(Index) = std::move(Text);
}

void TUndoHistory::ShareUnchanged(TProgramState& State, const TProgramState& Previous) {
  const size_t N = std::min(State.Procedures.size(), Previous.Procedures.size());
  // Texts are compared position by position up to the shorter list. An equal text is replaced by
  // Previous's pointer, which saves memory and lets SameProgram skip the comparison.
  for (size_t I = 0; I < N; ++I)
    if (State.Procedures[I] != Previous.Procedures[I] && *State.Procedures[I] == *Previous.Procedures[I])
      State.Procedures[I] = Previous.Procedures[I];
}

} // namespace kreslio
