#pragma once

// Where a machine stands, told in terms of the code: the chain of procedures
// it is in, and the sources the compiler recorded for those instructions.
// Read-only: the machine is never changed.

#include <cstdint>
#include <vector>

#include "engine/DisplayList.h"
#include "engine/Machine.h"

namespace kreslio {

struct TMachineFrame {
  const TMachineCode* Code = nullptr;
  // The instruction this frame is at: the call in progress in every frame but
  // the last, the next instruction to run in the last.
  int32_t PC = 0;
};

using TMachineFrames = std::vector<TMachineFrame>;

// The frames of a running or paused machine, the started procedure first.
// Empty for a halted machine, or when the stack does not match the code
// (the loop counters and call words are told apart by the code's layout).
TMachineFrames CallChain(const TMachine& Machine);

// The source of the next instruction in the running procedure, or nullptr.
const void* NextSource(const TMachine& Machine);

// Inside an external called by a running machine: the block of that external
// instruction, its procedure, and the block of the started procedure the run
// is in (its call in progress, or the same block). Nulls where the stack does
// not match the code.
TItemSource ExternalSource(const TMachine& Machine);

} // namespace kreslio
