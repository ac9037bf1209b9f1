#pragma once

// The machine's instruction set, one line each with its effect. The names,
// the enumeration and the disassembler all come from this one list.
//
//   X(name,                value)  effect ("next" is FPC := FPC + 1)
#define KRESLIO_OPCODES(X)                                                                                   \
  X(opNop, 0)               /* next                                                                */        \
  X(opLoad, 1)              /* FAcc := operand; next                                               */        \
  X(opPush, 2)              /* push FAcc (the stack grows as needed); next                         */        \
  X(opPop, 3)               /* FAcc := pop; next                                                   */        \
  X(opJump, 4)              /* FPC := operand                                                      */        \
  X(opJumpIfNotPositive, 5) /* FAcc > 0: next; else FPC := operand                                 */        \
  X(opLoop, 6)              /* top := top - 1; top > 0: FPC := operand; else next (counter stays)  */        \
  X(opCall, 7)              /* push code index and FPC + 1; run code `operand` from 0              */        \
  X(opReturn, 8)            /* empty stack: halt; else pop FPC and code index                      */        \
  X(opExternal, 9)          /* call FExternals[operand] with the machine; next                     */        \
  X(opPause, 10)            /* running: become paused; next                                        */

#include <cstdint>

namespace kreslio {

enum TOpcode : uint8_t {
#define KRESLIO_OPCODE_ENUM(Name, Value) Name = Value,
  KRESLIO_OPCODES(KRESLIO_OPCODE_ENUM)
#undef KRESLIO_OPCODE_ENUM
};

#define KRESLIO_OPCODE_ONE(Name, Value) +1
constexpr int OpcodeCount = 0 KRESLIO_OPCODES(KRESLIO_OPCODE_ONE);
#undef KRESLIO_OPCODE_ONE

// The opcode's name, or nullptr for a byte that is not an opcode.
constexpr const char* OpcodeName(uint8_t Opcode) {
  switch (Opcode) {
#define KRESLIO_OPCODE_NAME(Name, Value)                                                                     \
  case Value:                                                                                                \
    return #Name;
    KRESLIO_OPCODES(KRESLIO_OPCODE_NAME)
#undef KRESLIO_OPCODE_NAME
  }
  return nullptr;
}

// Opcodes are the bytes 0 .. OpcodeCount - 1, as the machine's dispatch assumes.
constexpr bool OpcodesAreDense() {
  for (int I = 0; I < 256; ++I)
    if ((OpcodeName(static_cast<uint8_t>(I)) != nullptr) != (I < OpcodeCount))
      return false;
  return true;
}
static_assert(OpcodesAreDense());

} // namespace kreslio
