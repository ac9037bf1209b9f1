/*
 * Checks the stack machine TMachine and its code buffer TMachineCode. Code builds a buffer from a
 * list of instructions, and Shared passes buffers to Start together with the index of the one to
 * run. Step executes one instruction, Run and RunToEnd take a step limit, and both report how many
 * steps ran. State shows whether the machine is halted, running or paused. Externals are pairs of
 * a function and a context pointer, called by opExternal through their index.
 */
#include <gtest/gtest.h>

#include "engine/Machine.h"
#include "tests/core/SharedCodes.h"
#include "util/Errors.h"

using namespace kreslio;
using kreslio::testing::Shared;

namespace {

struct TRecorder {
  std::vector<int32_t> Seen;
  bool HaltOnCall = false;
  // Self is the context pointer paired with Call in the machine's external table. The call records
  // the accumulator and multiplies it by ten, so tests can see both the call and its effect.
  static void Call(void* Self, TMachine& M) {
    auto& R = *static_cast<TRecorder*>(Self);
    R.Seen.push_back(M.Acc());
    M.SetAcc(M.Acc() * 10);
    if (R.HaltOnCall)
      M.Halt();
  }
};

TMachineCode Code(std::initializer_list<TInstruction> Instructions) {
  TMachineCode C;
  for (const TInstruction& I : Instructions)
    C.Emit(I.Opcode, I.Operand);
  return C;
}

// The step limit ends a program that loops forever instead of hanging the test.
int64_t RunAll(TMachine& M) { return M.Run(1000000); }

} // namespace

TEST(MachineCode, EmitDoublesCapacityAndTrimDropsSpare) {
  TMachineCode C;
  std::vector<int32_t> Capacities;
  for (int I = 0; I < 5; ++I) {
    C.Emit(opLoad, I);
    Capacities.push_back(C.Capacity());
  }
  // Capacity doubles from 1 whenever the buffer is full, so the fifth emit moves it from 4 to 8.
  EXPECT_EQ(Capacities, (std::vector<int32_t>{1, 2, 4, 4, 8}));
  C.Patch(2, 42);
  EXPECT_EQ(C[2].Operand, 42);
  C.Trim();
  EXPECT_EQ(C.Capacity(), 5);
  C.Clear();
  EXPECT_EQ(C.Count(), 0);
  // Trim shrinks the capacity to the count, while Clear empties the code and keeps the capacity.
  EXPECT_EQ(C.Capacity(), 5);
  EXPECT_THROW(C.Patch(0, 1), ERangeError);
}

TEST(Machine, ConstructedHaltedAndEmptyCodeStaysHalted) {
  TMachine M({});
  EXPECT_EQ(M.State(), msHalted);
  TMachineCode Empty;
  M.Start(Shared({&Empty}), 0);
  EXPECT_EQ(M.State(), msHalted);
  // Empty code halts at Start, so Run takes no step.
  EXPECT_EQ(M.Run(10), 0);
}

TEST(Machine, ReturnAtTopLevelHaltsWithoutMovingPC) {
  TMachineCode C = Code({{opReturn, 0}});
  TMachine M({});
  M.Start(Shared({&C}), 0);
  EXPECT_EQ(M.State(), msRunning);
  M.Step();
  EXPECT_EQ(M.State(), msHalted);
  // Returning with nothing on the stack halts, and the PC stays on the return instruction.
  EXPECT_EQ(M.PC(), 0);
}

TEST(Machine, CallPushesTwoWordsAndReturnResumesCaller) {
  TRecorder R;
  TMachineCode Callee = Code({{opLoad, 7}, {opExternal, 0}, {opReturn, 0}});
  TMachineCode Main = Code({{opCall, 1}, {opLoad, 3}, {opExternal, 0}, {opReturn, 0}});
  TMachine M({{&TRecorder::Call, &R}});
  M.Start(Shared({&Main, &Callee}), 0);
  M.Step(); // opCall
  // SP is the index of the top word, so -1 means an empty stack; the call pushed the caller's code
  // index and the address just after the call.
  EXPECT_EQ(M.SP(), 1);
  EXPECT_EQ(M.StackCapacity(), 2); // one growth step covers both words
  EXPECT_EQ(M.StackAt(0), 0);      // caller's code index
  EXPECT_EQ(M.StackAt(1), 1);      // return address
  EXPECT_EQ(M.CodeIndex(), 1);
  RunAll(M);
  EXPECT_EQ(M.State(), msHalted);
  // The callee records 7 and leaves 70; after the return Main loads 3, and the external records it
  // and leaves 30.
  EXPECT_EQ(R.Seen, (std::vector<int32_t>{7, 3}));
  EXPECT_EQ(M.Acc(), 30); // the external changed the accumulator
}

TEST(Machine, LoopRunsBodyCountTimesAndLeavesStackAsItWas) {
  // load n; jnp end; push; [load 1; ext 0]; loop 3; pop; return
  for (int32_t N : {-1, 0, 1, 3}) {
    TRecorder R;
    // Jump 7 goes to the return, so a count of 0 or less skips the loop. Loop 3 goes back to the
    // load while the counter pushed at index 2 lasts, and the pop then removes that counter.
    TMachineCode C = Code({{opLoad, N},
                           {opJumpIfNotPositive, 7},
                           {opPush, 0},
                           {opLoad, 1},
                           {opExternal, 0},
                           {opLoop, 3},
                           {opPop, 0},
                           {opReturn, 0}});
    TMachine M({{&TRecorder::Call, &R}});
    M.Start(Shared({&C}), 0);
    RunAll(M);
    EXPECT_EQ(M.State(), msHalted) << N;
    EXPECT_EQ(static_cast<int32_t>(R.Seen.size()), std::max(0, N)) << N;
    EXPECT_EQ(M.SP(), -1) << N;
  }
}

TEST(Machine, PauseAndResume) {
  TMachineCode C = Code({{opLoad, 250}, {opPause, 0}, {opReturn, 0}});
  TMachine M({});
  M.Start(Shared({&C}), 0);
  // Two steps run, the load and the pause, and then Run stops with the accumulator unchanged.
  EXPECT_EQ(M.Run(100), 2);
  EXPECT_EQ(M.State(), msPaused);
  EXPECT_EQ(M.Acc(), 250);
  EXPECT_EQ(M.Run(100), 0); // a paused machine does not step
  M.Resume();
  EXPECT_EQ(M.State(), msRunning);
  RunAll(M);
  EXPECT_EQ(M.State(), msHalted);
  M.Resume(); // nothing on a halted machine
  EXPECT_EQ(M.State(), msHalted);
}

TEST(Machine, PauseWhenNotRunningStillAdvances) {
  TMachineCode C = Code({{opPause, 0}, {opPause, 0}});
  TMachine M({});
  M.Start(Shared({&C}), 0);
  M.Step();
  EXPECT_EQ(M.State(), msPaused);
  M.Step(); // Step does not look at the state
  EXPECT_EQ(M.State(), msPaused);
  // Each pause moves the PC on by one, even on a machine that is already paused.
  EXPECT_EQ(M.PC(), 2);
}

TEST(Machine, UnknownOpcodeHaltsWithoutAdvancing) {
  // 11 stands for an opcode the machine does not know.
  TMachineCode C = Code({{opNop, 0}, {11, 0}});
  TMachine M({});
  M.Start(Shared({&C}), 0);
  RunAll(M);
  EXPECT_EQ(M.State(), msHalted);
  // The machine halts on the unknown instruction without running it, so the PC stays at 1.
  EXPECT_EQ(M.PC(), 1);
}

TEST(Machine, ExternalThatHaltsStopsTheRunAfterAdvancing) {
  TRecorder R;
  R.HaltOnCall = true;
  TMachineCode C = Code({{opExternal, 0}, {opExternal, 0}});
  TMachine M({{&TRecorder::Call, &R}});
  M.Start(Shared({&C}), 0);
  // The PC has already moved past the halting external, and the second external never runs.
  EXPECT_EQ(RunAll(M), 1);
  EXPECT_EQ(M.PC(), 1);
  EXPECT_EQ(R.Seen.size(), 1u);
}

TEST(Machine, BoundsChecksRaiseRangeErrors) {
  struct TCase {
    const char* Name;
    TMachineCode Code;
  };
  std::vector<TCase> Cases;
  // Each case goes out of range: falling off the end of the code, a jump target, an empty stack
  // for pop or loop, an external index and a code index.
  Cases.push_back({"pc past end", Code({{opNop, 0}})});
  Cases.push_back({"jump outside", Code({{opJump, 5}})});
  Cases.push_back({"pop empty", Code({{opPop, 0}})});
  Cases.push_back({"loop empty", Code({{opLoop, 0}})});
  Cases.push_back({"missing external", Code({{opExternal, 3}})});
  Cases.push_back({"missing code", Code({{opCall, 9}})});
  for (TCase& C : Cases) {
    TMachine M({});
    M.Start(Shared({&C.Code}), 0);
    EXPECT_THROW(RunAll(M), ERangeError) << C.Name;
  }
  TMachine M({});
  TMachineCode C = Code({{opReturn, 0}});
  // Start checks the code index against the buffers passed in, and only index 0 exists here.
  EXPECT_THROW(M.Start(Shared({&C}), 1), ERangeError);
}

TEST(Machine, RunToEndResumesThroughPausesAndStopsAtTheLimit) {
  TMachineCode C = Code({{opLoad, 100}, {opPause, 0}, {opJump, 0}});
  TMachine M({});
  M.Start(Shared({&C}), 0);
  // The program pauses and jumps back forever; RunToEnd resumes after each pause and stops after
  // exactly the limit.
  EXPECT_EQ(M.RunToEnd(1001), 1001);
  EXPECT_NE(M.State(), msHalted);
}
