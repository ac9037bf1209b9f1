/*
 * Tests the integer helpers: shifts and clamps, and multiply-divide with a 64-bit intermediate
 * that throws ERangeError when a result leaves 32 bits or a divisor is zero. Also covered are
 * rounding up to multiples, a checked Floor, the capacity steps containers grow by, and an exact
 * point-on-segment test over the whole 32-bit plane.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "util/Capacity.h"
#include "util/Utils.h"

namespace kreslio {
namespace {

TEST(UtilInteger, MinMaxSarClamp) {
  EXPECT_EQ(Max(-3, 2), 2);
  EXPECT_EQ(Min(-3, 2), -3);
  EXPECT_EQ(Sar(-8, 1), -4);
  // An arithmetic shift keeps the sign, so -1 stays -1.
  EXPECT_EQ(Sar(-1, 31), -1);
  EXPECT_EQ(Sar(256, 32 + 8), 1); // the count is taken and 31
  EXPECT_EQ(Clamp(5, 10, 0), 0);  // Hi wins when Lo > Hi
  EXPECT_EQ(Clamp(-5, 0, 10), 0);
  EXPECT_EQ(Clamp(15, 0, 10), 10);
  EXPECT_EQ(ClampByte(-1), 0);
  EXPECT_EQ(ClampByte(300), 255);
  EXPECT_EQ(ClampByte(77), 77);
}

TEST(UtilInteger, MulDivFamily) {
  EXPECT_EQ(MulDiv(100000, 100000, 1000000), 10000); // product beyond 32 bits
  // -21 / 2 = -10.5 becomes -10.
  EXPECT_EQ(MulDiv(-7, 3, 2), -10);                  // truncates toward zero
  EXPECT_EQ(MulDivUnsigned(4000000000u, 3u, 4u), 3000000000u);
  EXPECT_EQ(MulAddDiv(7, 3, 2, 4), 5);
  // (-21 - 2) / 4 = -5.75, again truncated toward zero.
  EXPECT_EQ(MulAddDiv(-7, 3, -2, 4), -5);
  EXPECT_THROW(MulDiv(1, 1, 0), ERangeError);
  EXPECT_THROW(MulDiv(INT32_MAX, 4, 1), ERangeError);
  EXPECT_THROW(MulDivUnsigned(UINT32_MAX, 2, 1), ERangeError);
  EXPECT_THROW(MulAddDiv(1, 1, 1, 0), ERangeError);
}

TEST(UtilInteger, MulDivRoundRoundsAtHalfTheDivisor) {
  EXPECT_EQ(MulDivRound(255, 765, 1728), 113u); // 112.89
  EXPECT_EQ(MulDivRound(1, 5, 10), 1u);         // exactly half goes up
  EXPECT_EQ(MulDivRound(1, 4, 10), 0u);
  EXPECT_EQ(MulDivRound(255, 0, 1728), 0u);
  EXPECT_THROW(MulDivRound(1, 1, 0), ERangeError);
}

TEST(UtilInteger, IndexesWrap) {
  EXPECT_EQ(NextIndex(4, 5), 0);
  EXPECT_EQ(NextIndex(2, 5), 3);
  EXPECT_EQ(PrevIndex(0, 5), 4);
  EXPECT_EQ(PrevIndex(3, 5), 2);
}

TEST(UtilInteger, RoundUpTo) {
  // Rounding goes toward plus infinity, so -5 rounds to -4 for a multiple of 4.
  EXPECT_EQ(RoundUpTo(-5, 4), -4);
  EXPECT_EQ(RoundUpTo(-4, 4), -4);
  EXPECT_EQ(RoundUpTo(5, 4), 8);
  EXPECT_EQ(RoundUpTo(8, 4), 8);
  EXPECT_EQ(RoundUpTo(7, 1), 7);
  // A multiple of 1 or less returns the value unchanged.
  EXPECT_EQ(RoundUpTo(7, -3), 7);
  EXPECT_THROW(RoundUpTo(INT32_MAX, 4), ERangeError);
}

TEST(UtilInteger, Floor) {
  EXPECT_EQ(Floor(2.7), 2);
  EXPECT_EQ(Floor(-2.2), -3);
  EXPECT_EQ(Floor(-2147483648.0), INT32_MIN);
  EXPECT_EQ(Floor(2147483647.9), INT32_MAX);
  EXPECT_THROW(Floor(2147483648.0), ERangeError);
  // -2147483648.5 floors to -2147483649, one below INT32_MIN.
  EXPECT_THROW(Floor(-2147483648.5), ERangeError);
  EXPECT_THROW(Floor(std::numeric_limits<double>::quiet_NaN()), ERangeError);
  EXPECT_THROW(Floor(INFINITY), ERangeError);
}

TEST(UtilCapacity, Steps) {
  // Capacities are powers of two and 1.5 times powers of two: the smallest one not below N, capped
  // at INT32_MAX. So 100 skips 96 and takes 128, and counts of zero or less need none.
  const struct {
    int32_t N, Capacity;
  } Cases[] = {{-1, 0},
               {0, 0},
               {1, 1},
               {5, 6},
               {7, 8},
               {100, 128},
               {512, 512},
               {513, 768},
               {1000, 1024},
               {5000, 6144},
               {131072, 131072},
               {131073, 196608},
               {33554432, 33554432},
               {33554433, 50331648},
               {1610612736, 1610612736},
               {1610612737, 2147483647},
               {INT32_MAX, 2147483647}};
  for (const auto& C : Cases)
    EXPECT_EQ(CapacityFor(C.N), C.Capacity) << C.N;
}

TEST(UtilCapacity, AboveIsTheNextCapacity) {
  EXPECT_EQ(CapacityAbove(0), 1);
  EXPECT_EQ(CapacityAbove(4), 6);
  EXPECT_EQ(CapacityAbove(512), 768);
  // Nothing is larger than INT32_MAX, so the cap itself is returned.
  EXPECT_EQ(CapacityAbove(INT32_MAX), 2147483647);
  // Capacities never shrink and always hold their count.
  for (int32_t N = 1; N < 300000; N += 7) {
    EXPECT_GE(CapacityFor(N), N);
    EXPECT_GT(CapacityAbove(N), N);
  }
}

TEST(UtilInteger, PointOnSegmentIsExactAcrossTheWholeRange) {
  constexpr int32_t Lo = INT32_MIN, Hi = INT32_MAX;
  struct TCase {
    TPoint P, A, B;
    bool On;
  };
  // Differences between corners reach 2^32 - 1, so the product of two of them exceeds the signed
  // 64-bit range; these cases check that no such product loses precision.
  const TCase Cases[] = {
      {{1, 1}, {0, 0}, {2, 2}, true},
      {{3, 3}, {0, 0}, {2, 2}, false}, // on the line, past the end
      {{1, 2}, {0, 0}, {2, 2}, false},
      {{5, 5}, {5, 5}, {5, 5}, true}, // a segment of one point
      // Corner to corner of the 32-bit plane: differences of 2^32 - 1.
      {{0, 0}, {Lo + 1, Lo + 1}, {Hi, Hi}, true},
      {{-1, 0}, {Lo + 1, Lo + 1}, {Hi, Hi}, false},
      {{Hi, Lo}, {Lo, Hi}, {Hi, Lo}, true},
      {{Hi - 1, Lo + 1}, {Lo, Hi}, {Hi, Lo}, true},
      {{Hi - 1, Lo + 2}, {Lo, Hi}, {Hi, Lo}, false},
      {{Hi, Hi}, {Lo, Lo}, {Hi - 1, Hi - 1}, false},
  };
  // (Hi - 1) + (Lo + 1) = -1 = Hi + Lo keeps that point on the line from (Lo, Hi) to (Hi, Lo),
  // while Lo + 2 moves it one off.
  for (const TCase& C : Cases)
    EXPECT_EQ(PointOnSegment(C.P, C.A, C.B), C.On)
        << C.P.X << "," << C.P.Y << " on " << C.A.X << "," << C.A.Y << " - " << C.B.X << "," << C.B.Y;
}

} // namespace
} // namespace kreslio
