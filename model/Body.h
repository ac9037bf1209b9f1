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
  void Compile(TMachineCode& Code) const override;
  // White background, the children, then the insertion mark on top.
  void Paint(TCanvas& Canvas, const TSyntax* Hot) const override;
  void PaintSelf(TCanvas& Canvas, const TSyntax* Hot) const override;

  uint8_t MarkKind() const { return FMarkKind; }
  int32_t MarkIndex() const { return FMarkIndex; }

protected:
  uint8_t FMarkKind = 0;  // 0 none, 2 insertion bar
  int32_t FMarkIndex = 0; // the child the mark stands before
};

} // namespace kreslio
