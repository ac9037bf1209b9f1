#pragma once

// The machine's instruction set, one line each with its effect. The names,
// the enumeration and the disassembler all come from this one list.
//
//   X(name,                value)  effect ("next" is FPC := FPC + 1)
#define KRESLIO_OPCODES(X)                                                                               \
  X(opNop, 0)               /* next                                                                */    \
  X(opLoad, 1)              /* FAcc := operand; next                                               */    \
  X(opPush, 2)              /* push FAcc (the stack grows as needed); next                         */    \
  X(opPop, 3)               /* FAcc := pop; next                                                   */    \
  X(opJump, 4)              /* FPC := operand                                                      */    \
  X(opJumpIfNotPositive, 5) /* FAcc > 0: next; else FPC := operand                                 */    \
  X(opLoop, 6)              /* top := top - 1; top > 0: FPC := operand; else next (counter stays)  */    \
  X(opCall, 7)              /* push code index and FPC + 1; run code `operand` from 0              */    \
  X(opReturn, 8)            /* empty stack: halt; else pop FPC and code index                      */    \
  X(opExternal, 9)          /* call FExternals[operand] with the machine; next                     */    \
  X(opPause, 10)            /* running: become paused; next                                        */

#include <cstdint>

namespace kreslio {

enum TOpcode : uint8_t {
#define KRESLIO_OPCODE_ENUM(Name, Value) Name = Value,
  KRESLIO_OPCODES(KRESLIO_OPCODE_ENUM)
#undef KRESLIO_OPCODE_ENUM
};

constexpr int OpcodeCount = 11;

// The opcode's name, or nullptr for a byte that is not an opcode.
const char* OpcodeName(uint8_t Opcode);

} // namespace kreslio
