#include "engine/MachineCode.h"

#include "util/Errors.h"

namespace kreslio {

void TMachineCode::Emit(uint8_t Opcode, int32_t Operand) {
  if (FCount >= FCapacity) {
    FCapacity = FCapacity == 0 ? 1 : 2 * FCapacity;
    // Reserved, not filled: the spare half of long code is never touched.
    FInstructions.reserve(static_cast<size_t>(FCapacity));
  }
  FInstructions.push_back({Opcode, Operand});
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
  FCapacity = FCount;
}

const TInstruction& TMachineCode::operator[](int32_t Index) const {
  if (Index < 0 || Index >= FCount)
    RaiseRangeError("TMachineCode");
  return FInstructions[static_cast<size_t>(Index)];
}

} // namespace kreslio
