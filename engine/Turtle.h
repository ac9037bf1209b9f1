#pragma once

#include <cstdint>

#include "engine/Machine.h"

namespace kreslio {

class TDisplayList;
struct TTurtleExternals;

struct TTurtleState {
  int32_t X = 0;
  int32_t Y = 0;
  int32_t Direction = 0;
  int32_t PenColor = 0;
  int32_t PenWidth = 1;
  uint8_t PenDown = 1;
  friend bool operator==(const TTurtleState&, const TTurtleState&) = default;
};

constexpr TTurtleState DefaultTurtleState{0, 0, 0, 0, 1, 1};

// Indexes of the turtle's externals table.
enum TTurtleExternal : int32_t {
  extRandom = 0,
  extForward = 1,
  extLeft = 2,
  extRight = 3,
  extDot = 4,
  extFill = 5,
  extPenUp = 6,
  extPenDown = 7,
  extPenColor = 8,
  extPenWidth = 9,
  extJump = 10,
  extErase = 11,
  TurtleExternalCount = 12
};

// A run stops once the drawing holds more items than this.
constexpr int32_t MaxDisplayItems = 10000;

// The shared random generator: seed := seed * 134775813 + 1, result := n * seed div 2^32.
// The seed is 0 at process start and never reseeded by the system itself.
int32_t Random(int32_t N);
uint32_t RandSeed();
void SetRandSeed(uint32_t Seed);

// A random value for the parameter kind Kind (0 for kinds outside 1..6,
// without advancing the generator).
int32_t RandomForKind(int32_t Kind);

// The turtle on the integer grid. It records what it draws into a display list
// that it does not own.
class TTurtle {
public:
  explicit TTurtle(TDisplayList& DisplayList);

  void SetState(const TTurtleState& State);
  TTurtleState State() const;
  void GetExternals(TMachineExternals& Table);

  // Direct steering, without the machine and without the size limit.
  void Forward(int32_t N);
  void TurnLeft(int32_t N);
  void TurnRight(int32_t N);
  void Erase();

  int32_t X() const { return FX; }
  int32_t Y() const { return FY; }
  int32_t Direction() const { return FDirection; }
  int32_t PenColor() const { return FPenColor; }
  int32_t PenWidth() const { return FPenWidth; }
  bool PenDown() const { return FPenDown != 0; }

private:
  friend struct TTurtleExternals;
  void Move(int32_t N, bool Draw);

  int32_t FX = 0;
  int32_t FY = 0;
  int32_t FDirection = 0;
  int32_t FPenColor = 0;
  int32_t FPenWidth = 1;
  uint8_t FPenDown = 1;
  TDisplayList* FDisplayList;
};

} // namespace kreslio
