/*
 * Defines the parameter nodes of command blocks. A parameter takes its kind from the parametric
 * command that holds it, so the same node clamps, wraps and compiles differently depending on
 * where it sits. Without such a parent its kind is pkNone.
 */
#include "model/Parameters.h"

#include <algorithm>

#include "engine/MachineCode.h"
#include "engine/Turtle.h"
#include "model/Colors.h"
#include "model/Commands.h"

namespace kreslio {

uint8_t TParameter::Kind() const {
  const auto* Command = dynamic_cast<const TParametricCommand*>(FParent);
  return Command != nullptr ? Command->Kind() : static_cast<uint8_t>(pkNone);
}

void TParameter::Measure(int32_t& Width, int32_t& Height) {
  Width = 48;
  Height = 30;
}

void TConstParameter::SetValue(int32_t V) {
  switch (Kind()) {
  case pkDistance:
    FValue = std::clamp(V, -100, 100);
    break;
  case pkAngle:
    // Angles wrap into 0..7 by masking: 8 gives 0 and -1 gives 7.
    FValue = V & 7;
    break;
  case pkColor:
    FValue = V % PaletteSize;
    // C++ % keeps the sign, so -1 % 18 is -1, which this turns into 17.
    if (FValue < 0)
      FValue += PaletteSize;
    break;
  case pkDotSize:
    FValue = std::clamp(V, 0, 50);
    break;
  case pkPenWidth:
    FValue = std::clamp(V, 0, 10);
    break;
  case pkRepeatCount:
    FValue = std::clamp(V, 1, 100);
    break;
  case pkDelay:
    FValue = std::clamp(V, 10, 10000);
    break;
  default:
    FValue = V;
    break;
  }
}

TSyntaxPtr TConstParameter::Copy() const { return std::make_unique<TConstParameter>(FValue); }

void TConstParameter::Compile(TMachineCode& Code, const TPalette& Palette) const {
  // A colour stores a palette index but loads the palette's colour value, so a changed palette
  // takes effect when the code is recompiled.
  Code.Emit(opLoad, Kind() == pkColor ? PaletteColor(Palette, FValue) : FValue);
}

void TAnyParameter::Measure(int32_t& Width, int32_t& Height) {
  Width = 64;
  Height = 30;
}

TSyntaxPtr TAnyParameter::Copy() const { return std::make_unique<TAnyParameter>(); }

void TAnyParameter::Compile(TMachineCode& Code, const TPalette&) const {
  const uint8_t K = Kind();
  // Loads the kind when it lies between pkDistance and pkRepeatCount in enum order, otherwise 0,
  // as the operand for the random call that follows.
  Code.Emit(opLoad, K >= pkDistance && K <= pkRepeatCount ? K : 0);
  Code.Emit(opExternal, extRandom);
}

void TParameterUpDown::Measure(int32_t& Width, int32_t& Height) {
  Width = 16;
  Height = 16;
}

} // namespace kreslio
