/*
 * Runs compiled procedures on an accumulator-and-stack machine. Start takes the code table,
 * selects a procedure and resets the registers; Step, Run and RunToEnd all go through Execute,
 * which works on local copies of PC, Acc and SP and writes them back before it returns or raises.
 * The stack holds loop counters and, for each call, a pair of code index and return address, and
 * grows by doubling. Externals run with the machine and may change FAcc or the state.
 */
#include "engine/Machine.h"

#include "util/Errors.h"

namespace kreslio {

TMachine::TMachine(TMachineExternals Externals) : FExternals(std::move(Externals)) {}

void TMachine::SelectCode(int32_t Index) {
  // Raises before any field changes, so a bad index leaves the current code selected.
  if (Index < 0 || static_cast<size_t>(Index) >= FCodes.size() ||
      FCodes[static_cast<size_t>(Index)] == nullptr)
    RaiseRangeError("TMachine code index");
  const TMachineCode& Code = *FCodes[static_cast<size_t>(Index)];
  FCodeIndex = Index;
  FInstructions = Code.Instructions();
  FInstructionCount = Code.Count();
}

void TMachine::Start(const TMachineCodes& Codes, int32_t Index) {
  FCodes = Codes;
  SelectCode(Index);
  FPC = 0;
  FSP = -1;
  FAcc = 0;
  // A procedure with no instructions starts halted.
  FState = FInstructionCount > 0 ? msRunning : msHalted;
}

void TMachine::Resume() {
  if (FState == msPaused)
    FState = msRunning;
}

void TMachine::GrowStack() {
  // Repeats the doubling because opCall adds two slots at once; for example, from capacity 0 with
  // FSP now 1, the capacity goes 1 and then 2.
  int32_t Capacity = FStackCapacity == 0 ? 1 : 2 * FStackCapacity;
  while (FSP >= Capacity)
    Capacity *= 2;
  FStack.resize(static_cast<size_t>(Capacity));
  FStackCapacity = Capacity;
}

int32_t TMachine::StackAt(int32_t Index) const {
  // Checks against the capacity, not SP, so slots above the top can be read too.
  if (Index < 0 || Index >= FStackCapacity)
    RaiseRangeError("TMachine stack index");
  return FStack[static_cast<size_t>(Index)];
}

// Ignores the state, so it executes even when paused or halted.
void TMachine::Step() { Execute<true>(1); }

int64_t TMachine::Run(int64_t MaxSteps) {
  if (MaxSteps <= 0 || FState != msRunning)
    return 0;
  return Execute<false>(MaxSteps);
}

int64_t TMachine::RunToEnd(int64_t MaxSteps) {
  int64_t Steps = 0;
  while (Steps < MaxSteps) {
    // A pause ends Execute, so this loop resumes and re-enters until the machine halts or the step
    // budget is spent.
    if (FState == msPaused)
      FState = msRunning;
    if (FState != msRunning)
      break;
    Steps += Execute<false>(MaxSteps - Steps);
  }
  return Steps;
}

// The interpreter loop: program counter, accumulator and stack pointer live in
// locals and go back to the fields before anything outside the loop can look
// (an external, an error, the end of the slice).
template <bool Single> int64_t TMachine::Execute(int64_t MaxSteps) {
  int32_t PC = FPC;
  int32_t Acc = FAcc;
  int32_t SP = FSP;
  int64_t Steps = 0;

  auto Save = [&] {
    FPC = PC;
    FAcc = Acc;
    FSP = SP;
  };
  // Saves first, so after an error the fields show where it happened.
  auto Fail = [&](const char* What) {
    Save();
    RaiseRangeError(What);
  };

  for (;;) {
    if (PC < 0 || PC >= FInstructionCount)
      Fail("TMachine program counter");
    const TInstruction I = FInstructions[PC];
    ++Steps;
    switch (I.Opcode) {
    case opNop:
      ++PC;
      break;
    case opLoad:
      Acc = I.Operand;
      ++PC;
      break;
    case opPush:
      ++SP;
      if (SP >= FStackCapacity) {
        // GrowStack sizes the stack from FSP, so FSP must hold the new top first.
        FSP = SP;
        GrowStack();
      }
      FStack[static_cast<size_t>(SP)] = Acc;
      ++PC;
      break;
    case opPop:
      if (SP < 0 || SP >= FStackCapacity)
        Fail("TMachine stack index");
      Acc = FStack[static_cast<size_t>(SP)];
      --SP;
      ++PC;
      break;
    case opJump:
      PC = I.Operand;
      break;
    case opJumpIfNotPositive:
      PC = Acc > 0 ? PC + 1 : I.Operand;
      break;
    case opLoop: {
      if (SP < 0 || SP >= FStackCapacity)
        Fail("TMachine stack index");
      // Wrapping decrement: a counter at the lowest value must not overflow.
      int32_t& Counter = FStack[static_cast<size_t>(SP)];
      // For example, a counter of 3 becomes 2 and jumps back; a counter of 1 becomes 0 and falls
      // through, leaving the 0 for the following pop.
      Counter = static_cast<int32_t>(static_cast<uint32_t>(Counter) - 1u);
      PC = Counter > 0 ? I.Operand : PC + 1;
      break;
    }
    case opCall:
      if (SP > INT32_MAX - 2)
        Fail("TMachine stack index");
      SP += 2;
      if (SP >= FStackCapacity) {
        FSP = SP;
        GrowStack();
      }
      // The frame keeps the caller's code index below its return address, and opReturn reads them
      // in that order.
      FStack[static_cast<size_t>(SP - 1)] = FCodeIndex;
      FStack[static_cast<size_t>(SP)] = PC + 1;
      // Written back before SelectCode, which may raise; FSP then already includes the new frame.
      Save();
      SelectCode(I.Operand);
      PC = 0;
      break;
    case opReturn:
      if (SP < 0) {
        FState = msHalted;
        break;
      }
      if (SP < 1 || SP >= FStackCapacity)
        Fail("TMachine stack index");
      Save();
      SelectCode(FStack[static_cast<size_t>(SP - 1)]);
      PC = FStack[static_cast<size_t>(SP)];
      SP -= 2;
      break;
    case opExternal: {
      if (I.Operand < 0 || static_cast<size_t>(I.Operand) >= FExternals.size())
        Fail("TMachine external index");
      const TMachineExternal& E = FExternals[static_cast<size_t>(I.Operand)];
      // Advanced before the call, so a pause or halt inside the external continues after it.
      ++PC;
      Save();
      E.Code(E.Self, *this);
      // The external may have changed FAcc with SetAcc.
      Acc = FAcc;
      break;
    }
    case opPause:
      if (FState == msRunning)
        FState = msPaused;
      ++PC;
      break;
    default:
      FState = msHalted;
      break;
    }
    // Single mode stops after one instruction; otherwise the loop stops on a pause, a halt or the
    // step budget.
    if (Single || FState != msRunning || Steps >= MaxSteps)
      break;
  }
  Save();
  return Steps;
}

template int64_t TMachine::Execute<true>(int64_t);
template int64_t TMachine::Execute<false>(int64_t);

} // namespace kreslio
