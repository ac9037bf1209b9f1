#pragma once

// The drawing the benchmarks paint and compare: a busy walk of the turtle.

#include <cstdint>

#include "engine/DisplayList.h"
#include "engine/Turtle.h"

namespace kreslio::bench {

// 10,000 items on a 29 x 21 grid around the origin: a walk with pens 1 and 3
// and a filled square now and then. Another Seed gives another walk; Changed
// gives the same walk with every hundredth line in another colour.
inline TDisplayList BusyDrawing(uint32_t Seed, bool Changed = false) {
  TDisplayList L;
  TTurtle T(L);
  auto Next = [&Seed](uint32_t N) {
    Seed = Seed * 1664525u + 1013904223u;
    return static_cast<int32_t>((static_cast<uint64_t>(Seed) * N) >> 32);
  };
  int32_t Lines = 0;
  while (L.Count() < 10000) {
    const int32_t Color = Next(0xFFFFFF);
    T.SetState({T.X(), T.Y(), T.Direction(), Changed && ++Lines % 100 == 0 ? Color ^ 1 : Color,
                Next(2) == 0 ? 1 : 3, 1});
    if (L.Count() % 500 < 2) {
      for (int I = 0; I < 4; ++I) {
        T.Forward(2);
        T.TurnRight(2);
      }
      L.Fill(Next(0xFFFFFF));
    }
    T.TurnRight(Next(8));
    T.Forward(1 + Next(3));
    if (T.X() < -14 || T.X() > 14 || T.Y() < -10 || T.Y() > 10)
      T.SetState({0, 0, T.Direction(), T.PenColor(), T.PenWidth(), 1}), L.MoveTo(0, 0);
  }
  return L;
}

} // namespace kreslio::bench
