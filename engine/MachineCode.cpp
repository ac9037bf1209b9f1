/*
 * Builds one procedure's code by appending instructions, each recorded with the source set at that
 * moment. Patch later fills in operands such as jump targets, and Trim drops the spare room once
 * emitting ends.
 */
#include "engine/MachineCode.h"

#include "util/Errors.h"

namespace kreslio {

void TMachineCode::Emit(uint8_t Opcode, int32_t Operand) {
  if (FCount >= FCapacity) {
    // The capacity goes 1, 2, 4, 8, so the fifth Emit reserves 8.
    FCapacity = FCapacity == 0 ? 1 : 2 * FCapacity;
    // Reserved, not filled: the spare half of long code is never touched.
    FInstructions.reserve(static_cast<size_t>(FCapacity));
    FSources.reserve(static_cast<size_t>(FCapacity));
  }
  FInstructions.push_back({Opcode, Operand});
  FSources.push_back(FSource);
  ++FCount;
}

void TMachineCode::Patch(int32_t Index, int32_t Operand) {
  if (Index < 0 || Index >= FCount)
    RaiseRangeError("TMachineCode.Patch");
  FInstructions[static_cast<size_t>(Index)].Operand = Operand;
}

void TMachineCode::Trim() {
  if (FCapacity == FCount)
    return;
  FInstructions.shrink_to_fit();
  FSources.shrink_to_fit();
  FCapacity = FCount;
}

int32_t TMachineCode::LoopDepthAt(int32_t Index) const {
  int32_t Depth = 0;
  // An Index past the end counts every instruction, and a negative one gives 0.
  const int32_t End = Index < FCount ? Index : FCount;
  for (int32_t I = 0; I < End; ++I) {
    const uint8_t Op = FInstructions[static_cast<size_t>(I)].Opcode;
    // For example, push, load, push gives a depth of 2 before instruction 3.
    Depth += Op == opPush ? 1 : Op == opPop ? -1 : 0;
  }
  return Depth;
}

const TInstruction& TMachineCode::operator[](int32_t Index) const {
  if (Index < 0 || Index >= FCount)
    RaiseRangeError("TMachineCode");
  return FInstructions[static_cast<size_t>(Index)];
}

} // namespace kreslio
