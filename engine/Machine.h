#pragma once

#include <cstdint>
#include <vector>

#include "engine/MachineCode.h"

namespace kreslio {

class TMachine;

// An external operation: a function bound to a receiver, called with the
// machine; it may read and write FAcc and may call Halt.
struct TMachineExternal {
  void (*Code)(void* Self, TMachine& Machine) = nullptr;
  void* Self = nullptr;
};

using TMachineExternals = std::vector<TMachineExternal>;
using TMachineStack = std::vector<int32_t>;

enum TMachineState : uint8_t { msRunning = 0, msPaused = 1, msHalted = 2 };

// The accumulator-and-stack machine. Every array access is bounds-checked; a
// failed check raises ERangeError out of Step or Run.
class TMachine {
public:
  explicit TMachine(TMachineExternals Externals);

  // Keeps its own reference to every code in Codes until the next Start or its
  // destruction, so the caller may recompile or free procedures at any time.
  void Start(const TMachineCodes& Codes, int32_t Index);
  // Executes the instruction at FPC, whatever the state.
  void Step();
  // Steps while running, at most MaxSteps times; returns the steps taken.
  int64_t Run(int64_t MaxSteps);
  // Steps up to MaxSteps, resuming at once after every pause (waits take no time).
  int64_t RunToEnd(int64_t MaxSteps);
  void Resume();
  void Halt() { FState = msHalted; }

  TMachineState State() const { return static_cast<TMachineState>(FState); }
  int32_t Acc() const { return FAcc; }
  void SetAcc(int32_t Value) { FAcc = Value; }
  int32_t PC() const { return FPC; }
  int32_t SP() const { return FSP; }
  int32_t CodeIndex() const { return FCodeIndex; }
  int32_t StackCapacity() const { return FStackCapacity; }
  int32_t StackAt(int32_t Index) const;
  // The code table of the current run (read-only; for mapping positions to sources).
  const TMachineCodes& Codes() const { return FCodes; }

private:
  template <bool Single> int64_t Execute(int64_t MaxSteps);
  void SelectCode(int32_t Index);
  void GrowStack();

  TMachineCodes FCodes;
  int32_t FCodeIndex = 0;
  // Into *FCodes[FCodeIndex]: valid while FCodes holds that immutable code.
  const TInstruction* FInstructions = nullptr;
  int32_t FInstructionCount = 0;
  TMachineExternals FExternals;
  int32_t FPC = 0;
  TMachineStack FStack;
  int32_t FSP = 0;
  int32_t FStackCapacity = 0;
  int32_t FAcc = 0;
  uint8_t FState = msHalted;
};

} // namespace kreslio
