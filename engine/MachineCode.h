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
class TMachineCode {
public:
  void Clear() {
    FInstructions.clear();
    FCount = 0;
  }
  void Emit(uint8_t Opcode, int32_t Operand);
  void Patch(int32_t Index, int32_t Operand);
  void Trim();

  int32_t Count() const { return FCount; }
  int32_t Capacity() const { return FCapacity; }
  const TInstruction* Instructions() const { return FInstructions.data(); }
  const TInstruction& operator[](int32_t Index) const;

private:
  TInstructions FInstructions;
  int32_t FCount = 0;
  int32_t FCapacity = 0;
};

// The code table of a run, indexed by procedure number. A run shares
// ownership of the codes it started with, and shared code is never changed:
// recompiling a procedure makes a new code object, so a paused run goes on
// with the instructions it has and never reads freed or moved storage.
using TMachineCodes = std::vector<std::shared_ptr<const TMachineCode>>;

} // namespace kreslio
