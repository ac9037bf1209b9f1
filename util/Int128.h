#pragma once

// 128-bit integers for exact products of 64-bit coordinates. The
// extension keyword keeps -Wpedantic quiet about the GCC/Clang type.

#include <cstdint>

namespace kreslio {

__extension__ typedef __int128 TInt128;

// Floor and ceiling of N / D for D > 0 (the built-in division truncates).
inline TInt128 FloorDiv(TInt128 N, TInt128 D) {
  TInt128 Q = N / D;
  if (N % D != 0 && N < 0)
    --Q;
  return Q;
}
inline TInt128 CeilDiv(TInt128 N, TInt128 D) {
  TInt128 Q = N / D;
  if (N % D != 0 && N > 0)
    ++Q;
  return Q;
}

} // namespace kreslio
