// Which block every instruction comes from, and where a running machine
// stands in terms of those blocks: the call chain read off its stack.

#include <gtest/gtest.h>

#include <vector>

#include "engine/CallChain.h"
#include "engine/Runner.h"
#include "model/Commands.h"
#include "model/Subroutine.h"

using namespace kreslio;

namespace {

// A fixed parameter. In the cases below, a command using one compiles to two instructions: a load
// and one more.
TParameterPtr Fixed(int32_t V) { return std::make_unique<TConstParameter>(V); }
// A parameter chosen at run time. Per the cases, it costs one instruction more than a fixed value,
// e.g. random forward takes 3 instead of 2.
TParameterPtr Random() { return std::make_unique<TAnyParameter>(); }

// Builds a node of type T, hands its ownership to Body and returns a raw pointer. The test
// compares that pointer with the sources recorded in the code, and it stays valid while Body holds
// the node.
template <typename T, typename... A> T* AddTo(TBody* Body, A&&... Args) {
  auto Node = std::make_unique<T>(std::forward<A>(Args)...);
  T* Raw = Node.get();
  Body->Add(std::move(Node));
  return Raw;
}

// Lists the source recorded for each instruction index from 0 to Count() - 1, so a whole code can
// be compared in one expectation.
std::vector<const void*> Sources(const TMachineCode& C) {
  std::vector<const void*> R;
  for (int32_t I = 0; I < C.Count(); ++I)
    R.push_back(C.SourceAt(I));
  return R;
}

} // namespace

TEST(SourceMap, EveryCommandKindOwnsAllOfItsInstructions) {
  // Each procedure holds the one block; all but the final return are its own.
  struct TCase {
    const char* Name;
    TSyntaxPtr Node;
    int32_t Instructions;
  };
  // The callee is only a call target here, and its own code is not checked.
  auto Callee = std::make_unique<TSubroutine>(0, 0, 0, 32);
  std::vector<TCase> Cases;
  Cases.push_back({"forward", std::make_unique<TFDCommand>(Fixed(2), 0), 2});
  Cases.push_back({"forward, pen up", std::make_unique<TFDCommand>(Fixed(2), 1), 2});
  Cases.push_back({"random forward", std::make_unique<TFDCommand>(Random(), 0), 3});
  Cases.push_back({"left", std::make_unique<TLTCommand>(Fixed(1)), 2});
  Cases.push_back({"right", std::make_unique<TRTCommand>(Random()), 3});
  Cases.push_back({"dot", std::make_unique<TDotCommand>(Fixed(4)), 2});
  Cases.push_back({"fill", std::make_unique<TFillCommand>(Fixed(3)), 2});
  Cases.push_back({"pen colour", std::make_unique<TSetPenColorCommand>(Random()), 3});
  Cases.push_back({"pen width", std::make_unique<TSetPenWidthCommand>(Fixed(2)), 2});
  Cases.push_back({"jump", std::make_unique<TJumpCommand>(Fixed(5)), 2});
  Cases.push_back({"wait", std::make_unique<TWaitCommand>(Fixed(100)), 2});
  Cases.push_back({"pen up", std::make_unique<TPenUpCommand>(), 1});
  Cases.push_back({"pen down", std::make_unique<TPenDownCommand>(), 1});
  Cases.push_back({"erase", std::make_unique<TEraseCommand>(), 1});
  Cases.push_back({"call", std::make_unique<TCall>(Callee.get()), 1});
  // An empty repeat still gives 5 instructions: load, skip if not positive, push, loop and pop, as
  // the nested table below lays them out.
  Cases.push_back({"empty repeat", std::make_unique<TRepeatCommand>(Fixed(3)), 5});
  Cases.push_back({"random empty repeat", std::make_unique<TRepeatCommand>(Random()), 6});
  for (auto& C : Cases) {
    SCOPED_TRACE(C.Name);
    // A fresh procedure for each case, so its code holds only that command and the closing return.
    TSubroutine P(1, 0, 0, 32);
    const TSyntax* Node = C.Node.get();
    P.Body()->Add(std::move(C.Node));
    P.UpdateCode(DefaultPalette);
    // The node's pointer once per instruction, then nullptr for the return. For example, forward 2
    // gives {node, node, nullptr}.
    std::vector<const void*> Expected(static_cast<size_t>(C.Instructions), Node);
    Expected.push_back(nullptr); // the procedure's return
    EXPECT_EQ(Sources(P.Code()), Expected);
  }
}

TEST(SourceMap, NestedRepeatsAndCallsTable) {
  TSubroutine Callee(0, 0, 0, 32);
  TSubroutine P(1, 0, 0, 32);
  // forward 1; repeat 2 [left 1; repeat 3 [dot 2]; paint 0]; erase
  auto* F = AddTo<TFDCommand>(P.Body(), Fixed(1), uint8_t{0});
  auto* Outer = AddTo<TRepeatCommand>(P.Body(), Fixed(2));
  auto* L = AddTo<TLTCommand>(Outer->Body(), Fixed(1));
  auto* Inner = AddTo<TRepeatCommand>(Outer->Body(), Fixed(3));
  auto* D = AddTo<TDotCommand>(Inner->Body(), Fixed(2));
  auto* C = AddTo<TCall>(Outer->Body(), &Callee);
  auto* E = AddTo<TEraseCommand>(P.Body());
  P.UpdateCode(DefaultPalette);
  // The table shows the repeat layout: load the count, skip when it is not positive, push the
  // counter, the body, loop back, then pop. Each of these carries the repeat as its source, while
  // body instructions carry their own node. The call is a single instruction and the return has no
  // source.
  const std::vector<std::pair<uint8_t, const void*>> Expected = {{opLoad, F},
                                                                 {opExternal, F},
                                                                 {opLoad, Outer},
                                                                 {opJumpIfNotPositive, Outer},
                                                                 {opPush, Outer},
                                                                 {opLoad, L},
                                                                 {opExternal, L},
                                                                 {opLoad, Inner},
                                                                 {opJumpIfNotPositive, Inner},
                                                                 {opPush, Inner},
                                                                 {opLoad, D},
                                                                 {opExternal, D},
                                                                 {opLoop, Inner},
                                                                 {opPop, Inner},
                                                                 {opCall, C},
                                                                 {opLoop, Outer},
                                                                 {opPop, Outer},
                                                                 {opExternal, E},
                                                                 {opReturn, nullptr}};
  ASSERT_EQ(P.Code().Count(), static_cast<int32_t>(Expected.size()));
  for (int32_t I = 0; I < P.Code().Count(); ++I) {
    SCOPED_TRACE(I);
    EXPECT_EQ(P.Code()[I].Opcode, Expected[static_cast<size_t>(I)].first);
    EXPECT_EQ(P.Code().SourceAt(I), Expected[static_cast<size_t>(I)].second);
  }
  // Indices outside the code give no source instead of failing.
  EXPECT_EQ(P.Code().SourceAt(-1), nullptr);
  EXPECT_EQ(P.Code().SourceAt(P.Code().Count()), nullptr);
  // Index 11 is the dot inside both repeats, 14 is the call after the inner pop, and 17 is the
  // erase after both pops.
  EXPECT_EQ(P.Code().LoopDepthAt(11), 2) << "inside both loops";
  EXPECT_EQ(P.Code().LoopDepthAt(14), 1) << "the call: the inner counter is gone";
  EXPECT_EQ(P.Code().LoopDepthAt(17), 0);
}

namespace {

// Procedure 0: repeat 2 [forward 1]. Procedure 1 (started): left 1;
// repeat 2 [paint 0; right 1]; wait 50.
struct TCallProgram {
  // Both procedures are compiled here, so Codes() hands out their current code and the runner can
  // enter the callee.
  TCallProgram() : Callee(0, 0, 0, 32), Main(1, 0, 0, 32) {
    CalleeRepeat = AddTo<TRepeatCommand>(Callee.Body(), Fixed(2));
    CalleeForward = AddTo<TFDCommand>(CalleeRepeat->Body(), Fixed(1), uint8_t{0});
    Left = AddTo<TLTCommand>(Main.Body(), Fixed(1));
    Repeat = AddTo<TRepeatCommand>(Main.Body(), Fixed(2));
    Call = AddTo<TCall>(Repeat->Body(), &Callee);
    Right = AddTo<TRTCommand>(Repeat->Body(), Fixed(1));
    Wait = AddTo<TWaitCommand>(Main.Body(), Fixed(50));
    Callee.UpdateCode(DefaultPalette);
    Main.UpdateCode(DefaultPalette);
  }
  // The callee is at index 0 and the main procedure at 1, the index the test passes to Start.
  TMachineCodes Codes() const { return {Callee.SharedCode(), Main.SharedCode()}; }

  TSubroutine Callee, Main;
  TRepeatCommand* CalleeRepeat;
  TFDCommand* CalleeForward;
  TLTCommand* Left;
  TRepeatCommand* Repeat;
  TCall* Call;
  TRTCommand* Right;
  TWaitCommand* Wait;
};

} // namespace

TEST(CallChain, FramesFollowTheStackThroughLoopsAndCalls) {
  TCallProgram P;
  TRunner R;
  R.Start(P.Codes(), 1);
  TMachine& M = R.Machine();
  // Before every step: the started procedure's frame names a block of its
  // own (the call while the callee runs), the last frame the next instruction.
  std::vector<const void*> Outer, Inner;
  int32_t DeepestChain = 0;
  // Steps while the machine runs; the wait pauses it before the main procedure's final return.
  while (M.State() == msRunning) {
    const TMachineFrames Frames = CallChain(M);
    ASSERT_FALSE(Frames.empty()) << "at " << M.CodeIndex() << ":" << M.PC();
    EXPECT_EQ(Frames.front().Code, &P.Main.Code());
    // The innermost frame's position must name the same block as NextSource, the source of the
    // instruction about to run.
    EXPECT_EQ(Frames.back().Code->SourceAt(Frames.back().PC), NextSource(M));
    DeepestChain = std::max(DeepestChain, static_cast<int32_t>(Frames.size()));
    const void* O = Frames.front().Code->SourceAt(Frames.front().PC);
    // Only changes are recorded, so a block that spans several instructions appears once per visit
    // and not once per step.
    if (Outer.empty() || Outer.back() != O)
      Outer.push_back(O);
    const void* I = NextSource(M);
    if (Inner.empty() || Inner.back() != I)
      Inner.push_back(I);
    M.Step();
  }
  EXPECT_EQ(M.State(), msPaused) << "the wait";
  // The chain never goes deeper than the main procedure plus the callee, because the callee makes
  // no calls.
  EXPECT_EQ(DeepestChain, 2);
  // The main frame stays on the call while the callee runs, so each of the two rounds reads
  // Repeat, Call, Right. The closing Repeat is the final loop and pop, followed by Wait.
  const std::vector<const void*> ExpectedOuter = {P.Left, P.Repeat, P.Call,   P.Right, P.Repeat,
                                                  P.Call, P.Right,  P.Repeat, P.Wait};
  EXPECT_EQ(Outer, ExpectedOuter);
  const void* CR = P.CalleeRepeat;
  const void* CF = P.CalleeForward;
  // The callee's repeat and forward alternate twice in each call, and nullptr marks the callee's
  // own return before control comes back to Right.
  const std::vector<const void*> ExpectedInner = {P.Left,  P.Repeat, P.Call,   CR,       CF,    CR, CF, CR,
                                                  nullptr, P.Right,  P.Repeat, P.Call,   CR,    CF, CR, CF,
                                                  CR,      nullptr,  P.Right,  P.Repeat, P.Wait};
  EXPECT_EQ(Inner, ExpectedInner);
  // Paused after the wait: the next instruction is the final return.
  const TMachineFrames Frames = CallChain(M);
  ASSERT_EQ(Frames.size(), 1u);
  EXPECT_EQ(Frames[0].Code->SourceAt(Frames[0].PC), nullptr);
  // Resume clears the pause, and one step runs the final return, which halts the machine and
  // leaves no frames.
  M.Resume();
  M.Step();
  EXPECT_EQ(M.State(), msHalted);
  EXPECT_TRUE(CallChain(M).empty());
}

TEST(CallChain, AStackTheCodeDoesNotExplainGivesNoFrames) {
  // A counter pushed and then jumped over its pop: the layout says no
  // counter, the stack holds one. Not a compiled shape; told, not trusted.
  auto Code = std::make_shared<TMachineCode>();
  for (TInstruction I : std::vector<TInstruction>{
           {opLoad, 3}, {opPush, 0}, {opJump, 4}, {opPop, 0}, {opNop, 0}, {opReturn, 0}})
    Code->Emit(I.Opcode, I.Operand);
  // A machine built directly, without a runner, so the hand-made code can be started as it stands.
  TMachine M({});
  M.Start({Code}, 0);
  // Three steps run the load, the push and the jump, which stops on the nop at index 4, past the
  // pop.
  for (int I = 0; I < 3; ++I)
    M.Step();
  ASSERT_EQ(M.PC(), 4);
  // The stack holds a counter that the layout at this point does not account for, so no chain is
  // given at all.
  EXPECT_TRUE(CallChain(M).empty());
}
