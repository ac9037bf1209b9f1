#pragma once

// The window's modes and the ten command buttons an activity may offer.

#include <array>
#include <cstdint>

namespace kreslio {

enum TMode : uint8_t { mdFree = 0, mdDirect = 1, mdSimple = 2, mdProcedural = 3 };

// The command buttons in the order the panel shows them.
enum TCommandButton : uint8_t {
  cbForward = 0,
  cbRight,
  cbLeft,
  cbDot,
  cbFill,
  cbRepeat,
  cbErase,
  cbWait,
  cbPenColour,
  cbPenWidth
};
constexpr int32_t CommandButtonCount = 10;
using TCommandOffer = std::array<bool, CommandButtonCount>;

// Lower-case names as the command line prints them.
extern const std::array<const char*, CommandButtonCount> CommandButtonNames;

// The standard offer of each activity mode: direct mode forward, right and
// left; simple and procedural modes all ten.
TCommandOffer StandardOffer(TMode Mode);

} // namespace kreslio
