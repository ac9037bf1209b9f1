#pragma once

#include <string>

#include "model/Syntax.h"

namespace kreslio {

// A command's parameter. The kind comes from the command that holds it.
class TParameter : public TSyntax {
public:
  void Measure(int32_t& Width, int32_t& Height) override;
  // The kind of the command this parameter belongs to; pkNone without one.
  uint8_t Kind() const;
  // The box, tinted when the parameter or its command is hot.
  void PaintSelf(TCanvas& Canvas, const TSyntax* Hot, const TPalette& Palette) const override;

protected:
  // True when this node or its parent is Hot.
  bool HotWithCommand(const TSyntax* Hot) const;
  // Text centred in the box, on the box's fill.
  void PaintText(TCanvas& Canvas, const std::string& Text) const;
};

// A fixed value, with the increase and decrease arrows beside it.
class TConstParameter : public TParameter {
public:
  explicit TConstParameter(int32_t Value) : FValue(Value) {}
  // Stores V after the rule of the command's kind (clamp or wrap).
  void SetValue(int32_t V);
  int32_t Value() const { return FValue; }

  TSyntaxPtr Copy() const override;
  void Compile(TMachineCode& Code, const TPalette& Palette) const override;
  void PaintSelf(TCanvas& Canvas, const TSyntax* Hot, const TPalette& Palette) const override;

protected:
  int32_t FValue;
};

// A value drawn at random when the command runs.
class TAnyParameter : public TParameter {
public:
  void Measure(int32_t& Width, int32_t& Height) override;
  TSyntaxPtr Copy() const override;
  void Compile(TMachineCode& Code, const TPalette& Palette) const override;
  void PaintSelf(TCanvas& Canvas, const TSyntax* Hot, const TPalette& Palette) const override;
};

// One of the two arrows beside a fixed parameter.
class TParameterUpDown : public TSyntax {
public:
  explicit TParameterUpDown(uint8_t Direction) : FDirection(Direction) {}
  void Measure(int32_t& Width, int32_t& Height) override;
  uint8_t Direction() const { return FDirection; }
  void PaintSelf(TCanvas& Canvas, const TSyntax* Hot, const TPalette& Palette) const override;

protected:
  uint8_t FDirection; // 0 increase, 1 decrease
};

using TParameterPtr = std::unique_ptr<TParameter>;

} // namespace kreslio
