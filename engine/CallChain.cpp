#include "engine/CallChain.h"

#include <algorithm>

namespace kreslio {

namespace {

const TMachineCode* CodeOf(const TMachine& M, int32_t Index) {
  const TMachineCodes& Codes = M.Codes();
  if (Index < 0 || static_cast<size_t>(Index) >= Codes.size())
    return nullptr;
  return Codes[static_cast<size_t>(Index)].get();
}

} // namespace

TMachineFrames CallChain(const TMachine& M) {
  TMachineFrames Frames;
  if (M.State() == msHalted)
    return Frames;
  const TMachineCode* Code = CodeOf(M, M.CodeIndex());
  if (Code == nullptr)
    return Frames;
  int32_t PC = M.PC();
  int32_t SP = M.SP();
  Frames.push_back({Code, PC});
  // From the top of the stack down: this frame's loop counters, then the
  // caller's code index and return address, and so on to the started procedure.
  for (;;) {
    SP -= Code->LoopDepthAt(PC);
    if (SP == -1)
      break;
    if (SP < 1 || SP >= M.StackCapacity())
      return {};
    const int32_t Return = M.StackAt(SP);
    Code = CodeOf(M, M.StackAt(SP - 1));
    SP -= 2;
    if (Code == nullptr || Return < 1 || Return > Code->Count() || (*Code)[Return - 1].Opcode != opCall)
      return {};
    PC = Return - 1;
    Frames.push_back({Code, PC});
  }
  std::reverse(Frames.begin(), Frames.end());
  return Frames;
}

TItemSource ExternalSource(const TMachine& M) {
  TItemSource Source;
  const TMachineCode* Code = CodeOf(M, M.CodeIndex());
  if (Code == nullptr)
    return Source;
  // The external has run: the program counter stands after it.
  int32_t PC = M.PC() - 1;
  Source.Block = Code->SourceAt(PC);
  Source.Procedure = M.CodeIndex();
  Source.Top = Source.Block;
  // Down the stack as CallChain does, keeping only the last frame found.
  int32_t SP = M.SP();
  for (;;) {
    SP -= Code->LoopDepthAt(PC);
    if (SP == -1)
      break;
    if (SP < 1 || SP >= M.StackCapacity())
      return {Source.Block, nullptr, Source.Procedure};
    const int32_t Return = M.StackAt(SP);
    Code = CodeOf(M, M.StackAt(SP - 1));
    SP -= 2;
    if (Code == nullptr || Return < 1 || Return > Code->Count() || (*Code)[Return - 1].Opcode != opCall)
      return {Source.Block, nullptr, Source.Procedure};
    PC = Return - 1;
    Source.Top = Code->SourceAt(PC);
  }
  return Source;
}

const void* NextSource(const TMachine& M) {
  const TMachineCode* Code = CodeOf(M, M.CodeIndex());
  return Code != nullptr ? Code->SourceAt(M.PC()) : nullptr;
}

} // namespace kreslio
