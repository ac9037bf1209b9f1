#pragma once

// The growth rule for array capacities: round sizes that step by factors of
// 1.5 and 4/3 alternately.

#include <cstdint>

namespace kreslio {

// 0 for N <= 0; the smallest of 1, 2, 3, 4, 6, 8, 12, ..., 384, 512 not below
// N up to 512; above that the same steps scaled by 2^8, 2^16 and 2^24; and
// 2147483647 above 1610612736.
int32_t CapacityFor(int32_t N);

// The next capacity above a count: CapacityFor(N + 1).
int32_t CapacityAbove(int32_t N);

} // namespace kreslio
