#pragma once

// Small helpers for pixel tests: build tiny images and read pixels back as
// (B, G, R, A) quadruples.

#include <array>
#include <cstdint>
#include <random>

#include "raster/Pixels.h"

namespace kreslio::test {

using TBGRA = std::array<int, 4>;

inline TBGRA At(const TPixels& P, int32_t X, int32_t Y) {
  const uint8_t* Q = P.Row(Y) + 4 * X;
  return {Q[0], Q[1], Q[2], Q[3]};
}

inline void Put(TPixels& P, int32_t X, int32_t Y, TBGRA V) {
  uint8_t* Q = P.Row(Y) + 4 * X;
  for (int C = 0; C < 4; ++C)
    Q[C] = static_cast<uint8_t>(V[size_t(C)]);
}

inline void FillAll(TPixels& P, TBGRA V) {
  for (int32_t Y = 0; Y < P.Height(); ++Y)
    for (int32_t X = 0; X < P.Width(); ++X)
      Put(P, X, Y, V);
}

// Random bytes; about a third of the pixels fully transparent or opaque,
// since those are the cases the formulas treat specially.
inline void FillRandom(TPixels& P, std::mt19937& Rng) {
  std::uniform_int_distribution<int> Byte(0, 255), Kind(0, 5);
  for (int32_t Y = 0; Y < P.Height(); ++Y)
    for (int32_t X = 0; X < P.Width(); ++X) {
      const int K = Kind(Rng);
      const int A = K == 0 ? 0 : K == 1 ? 255 : Byte(Rng);
      Put(P, X, Y, {Byte(Rng), Byte(Rng), Byte(Rng), A});
    }
}

inline bool SamePixels(const TPixels& A, const TPixels& B) {
  if (A.Width() != B.Width() || A.Height() != B.Height())
    return false;
  for (int32_t Y = 0; Y < A.Height(); ++Y)
    for (int32_t X = 0; X < A.Width(); ++X)
      if (At(A, X, Y) != At(B, X, Y))
        return false;
  return true;
}

} // namespace kreslio::test
