#pragma once

#include "model/Syntax.h"

namespace kreslio {

// An ordered list of command blocks: a procedure's body or a repeat's.
class TBody : public TSyntax {
public:
  void Add(TSyntax* Command) { Insert(FCount, Command); }
  void Add(TSyntaxPtr Command) { Insert(FCount, std::move(Command)); }

  void Measure(int32_t& Width, int32_t& Height) override;
  void Arrange() override;
  void FindDropTarget(int32_t X, int32_t Y, const void* Drag, TDropTarget& Target) override;
  bool UpdateDropMark(const TDropTarget& Target) override;
  void Compile(TMachineCode& Code, const TPalette& Palette) const override;
  // White background, the children, then the insertion mark on top.
  void Paint(TCanvas& Canvas, const TSyntax* Hot, const TPalette& Palette) const override;
  void PaintSelf(TCanvas& Canvas, const TSyntax* Hot, const TPalette& Palette) const override;

  uint8_t MarkKind() const { return static_cast<uint8_t>(FMark & 3); }
  int32_t MarkIndex() const { return FMark >> 2; }

protected:
  // The mark in one field, so a body is no larger than a node: the kind (0
  // none, 2 insertion bar) in the low 2 bits, the child the mark stands
  // before above them.
  void SetMark(uint8_t Kind, int32_t Index) {
    FMark = static_cast<int32_t>(static_cast<uint32_t>(Index) << 2 | (Kind & 3u));
  }
  int32_t FMark = 0;
};

} // namespace kreslio
