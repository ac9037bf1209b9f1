#pragma once

// Blocks made in a line of a test, and a body written back as short text,
// shared by the editor's mouse and keyboard tests.

#include <memory>
#include <string>

#include "model/Commands.h"

namespace kreslio::test_blocks {

inline TSyntaxPtr Left(int32_t V) {
  return std::make_unique<TLTCommand>(std::make_unique<TConstParameter>(V));
}
inline TSyntaxPtr Forward(int32_t V, uint8_t PenUp = 0) {
  return std::make_unique<TFDCommand>(std::make_unique<TConstParameter>(V), PenUp);
}
inline TSyntaxPtr Wait(int32_t V) {
  return std::make_unique<TWaitCommand>(std::make_unique<TConstParameter>(V));
}
inline std::unique_ptr<TRepeatCommand> Repeat(int32_t V) {
  return std::make_unique<TRepeatCommand>(std::make_unique<TConstParameter>(V));
}

inline int32_t ValueOf(const TSyntax* Command) {
  auto* C = dynamic_cast<const TParametricCommand*>(Command);
  auto* P = C ? dynamic_cast<const TConstParameter*>(C->Parameter()) : nullptr;
  return P ? P->Value() : -1;
}

// A body as text: left turns by their value, forwards as F(value), repeats as
// R(value)[...].
inline std::string Describe(const TSyntax* Body) {
  std::string S;
  for (int32_t I = 0; I < Body->Count(); ++I) {
    const TSyntax* C = Body->Item(I);
    if (!S.empty())
      S += ' ';
    if (auto* R = dynamic_cast<const TRepeatCommand*>(C))
      S += "R" + std::to_string(ValueOf(R)) + "[" + Describe(R->Body()) + "]";
    else if (dynamic_cast<const TFDCommand*>(C))
      S += "F" + std::to_string(ValueOf(C));
    else
      S += std::to_string(ValueOf(C));
  }
  return S;
}

} // namespace kreslio::test_blocks
