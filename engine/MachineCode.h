#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/Opcodes.h"

namespace kreslio {

struct TInstruction {
  uint8_t Opcode = opNop;
  int32_t Operand = 0;
  friend bool operator==(const TInstruction&, const TInstruction&) = default;
};

using TInstructions = std::vector<TInstruction>;

// The compiled code of one procedure. FInstructions holds the FCount
// instructions; FCapacity is the length by the doubling rule, kept reserved.
// Beside each instruction it keeps the source it was emitted for: an opaque
// address (the compiler gives the block), only ever compared, never followed.
class TMachineCode {
public:
  // Sets the source of the instructions emitted in its lifetime and puts the
  // previous one back at its end, so nested blocks restore their parent's.
  class TSourceScope {
  public:
    TSourceScope(TMachineCode& Code, const void* Source) : FCode(Code), FPrevious(Code.FSource) {
      Code.FSource = Source;
    }
    ~TSourceScope() { FCode.FSource = FPrevious; }
    TSourceScope(const TSourceScope&) = delete;
    TSourceScope& operator=(const TSourceScope&) = delete;

  private:
    TMachineCode& FCode;
    const void* FPrevious;
  };

  void Clear() {
    FInstructions.clear();
    FSources.clear();
    FCount = 0;
  }
  void Emit(uint8_t Opcode, int32_t Operand);
  void Patch(int32_t Index, int32_t Operand);
  void Trim();

  int32_t Count() const { return FCount; }
  int32_t Capacity() const { return FCapacity; }
  const TInstruction* Instructions() const { return FInstructions.data(); }
  const TInstruction& operator[](int32_t Index) const;
  // The source of instruction Index; nullptr outside the code or when none was set.
  const void* SourceAt(int32_t Index) const {
    return Index >= 0 && Index < FCount ? FSources[static_cast<size_t>(Index)] : nullptr;
  }
  // Loop counters on the stack before instruction Index runs: the loops
  // pushed and not yet popped above it. Compiled loops are laid out whole
  // (push, body, loop, pop), so the textual count is the run-time count.
  int32_t LoopDepthAt(int32_t Index) const;

private:
  TInstructions FInstructions;
  std::vector<const void*> FSources; // parallel to FInstructions
  const void* FSource = nullptr;     // given to the next instruction emitted
  int32_t FCount = 0;
  int32_t FCapacity = 0;
};

// The code table of a run, indexed by procedure number. A run shares
// ownership of the codes it started with, and shared code is never changed:
// recompiling a procedure makes a new code object, so a paused run goes on
// with the instructions it has and never reads freed or moved storage.
using TMachineCodes = std::vector<std::shared_ptr<const TMachineCode>>;

} // namespace kreslio
