#pragma once

// The steps a user made to the program, for undo and redo. Each state is the
// program as text, one shared string per procedure: a step that changes one
// procedure of a large program stores only that procedure's text anew.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "model/Subroutine.h"

namespace kreslio {

using TProcedureText = std::shared_ptr<const std::string>;

// The whole program at one moment: every procedure's written text in number
// order, and the number of the procedure shown (-1 for none).
struct TProgramState {
  std::vector<TProcedureText> Procedures;
  int32_t Shown = -1;
  // The activity the program belongs to; empty in free creation.
  std::string Activity;

  // The same activity, procedures and texts, whatever is shown.
  bool SameProgram(const TProgramState& Other) const;
};

class TUndoHistory {
public:
  static constexpr size_t DefaultLimit = 500;

  explicit TUndoHistory(size_t Limit = DefaultLimit) : FLimit(Limit < 1 ? 1 : Limit) {}

  // Forgets every step; State is the program as it is now, and unchanged.
  void Reset(TProgramState State);
  // Adds State as the step after the current one and drops the steps that
  // could have been redone. A non-zero Action equal to that of the step just
  // recorded continues that step: State replaces it. ShownBefore is the
  // procedure shown before the step, shown again when it is undone.
  void Record(TProgramState State, int32_t ShownBefore, uint64_t Action = 0);

  bool CanUndo() const { return FCurrent > 0; }
  bool CanRedo() const { return FCurrent + 1 < FEntries.size(); }
  // Steps back or forward; the state to restore, with Shown the procedure to
  // show, or null when there is no step.
  const TProgramState* Undo(int32_t& Shown);
  const TProgramState* Redo(int32_t& Shown);

  // The state the program is in now.
  const TProgramState& Current() const { return FEntries[FCurrent].State; }
  // The number of steps that can be undone and redone together.
  size_t StepCount() const { return FEntries.size() - 1; }
  size_t Limit() const { return FLimit; }

  // The current state is the one in the program's file.
  void MarkClean() { FClean = static_cast<int64_t>(FCurrent); }
  // No state matches the file any longer.
  void MarkDirty() { FClean = -1; }
  bool Clean() const { return FClean == static_cast<int64_t>(FCurrent); }

  // The written text of one procedure.
  static std::string ProcedureText(const TSubroutine& Procedure);
  // Reads a text written by ProcedureText as procedure Index, its calls
  // naming Procedures[0 .. Index-1], compiled with Palette; raises when the
  // text holds none.
  static std::unique_ptr<TSubroutine> ReadProcedureText(const std::string& Text,
                                                        const TSubroutines& Procedures, int32_t Index,
                                                        const TPalette& Palette);
  // Text, written by ProcedureText, with the view Procedure has now; Text
  // itself when it has that view.
  static TProcedureText WithViewOf(const TProcedureText& Text, const TSubroutine& Procedure);
  // Replaces the text of procedure Index of the current state: its view
  // moved after the state was recorded.
  void UpdateCurrent(size_t Index, TProcedureText Text);
  // Replaces the texts of State that equal those of Previous at the same
  // place by Previous's, so that equal texts are stored once.
  static void ShareUnchanged(TProgramState& State, const TProgramState& Previous);

private:
  struct TEntry {
    TProgramState State;
    int32_t ShownBefore = -1;
  };

  std::deque<TEntry> FEntries{TEntry{}};
  size_t FCurrent = 0;
  size_t FLimit;
  // The entry that matches the file; -1 when none does any longer.
  int64_t FClean = 0;
  // The action of the step just recorded; 0 after an undo, a redo or a reset.
  uint64_t FLastAction = 0;
};

} // namespace kreslio
