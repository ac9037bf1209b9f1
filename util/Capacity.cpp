#include "util/Capacity.h"

#include <array>

namespace kreslio {

namespace {

// The base steps and, for every N in 0..512, the smallest step not below it.
constexpr int32_t Steps[] = {1, 2, 3, 4, 6, 8, 12, 16, 24, 32, 48, 64, 96, 128, 192, 256, 384, 512};

constexpr std::array<int16_t, 513> MakeStepTable() {
  std::array<int16_t, 513> Table{};
  int S = 0;
  for (int N = 1; N <= 512; ++N) {
    while (Steps[S] < N)
      ++S;
    Table[N] = static_cast<int16_t>(Steps[S]);
  }
  return Table;
}

constexpr std::array<int16_t, 513> StepTable = MakeStepTable();

} // namespace

int32_t CapacityFor(int32_t N) {
  if (N <= 0)
    return 0;
  if (N <= 512)
    return StepTable[N];
  if (N <= 131072)
    return StepTable[((N - 1) >> 8) + 1] << 8;
  if (N <= 33554432)
    return StepTable[((N - 1) >> 16) + 1] << 16;
  if (N <= 1610612736)
    return StepTable[((N - 1) >> 24) + 1] << 24;
  return 2147483647;
}

int32_t CapacityAbove(int32_t N) {
  // N + 1 would overflow at the top; every N there needs the largest capacity.
  if (N >= 2147483647 - 1)
    return 2147483647;
  return CapacityFor(N + 1);
}

} // namespace kreslio
