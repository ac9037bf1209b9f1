// A click on the drawing finds the piece painted on top under it.

#include <gtest/gtest.h>

#include <tuple>
#include <vector>

#include "engine/DrawingHit.h"

namespace kreslio {
namespace {

// A filled square 0..4 x -4..0 with a wide line across it and a dot on top,
// then a thin line far away; painted at scale 10 with the origin at (100, 100).
TDisplayList Scene() {
  TDisplayList L;
  L.LineTo(0, -4, 0, 1);
  L.LineTo(4, -4, 0, 1);
  L.LineTo(4, 0, 0, 1);
  L.LineTo(0, 0, 0, 1);
  L.Fill(255); // item 1
  L.MoveTo(-1, -2);
  L.LineTo(5, -2, 0, 10); // 21 pixels wide
  L.AddDot(2, -3, 0, 1);
  L.MoveTo(20, 0);
  L.LineTo(30, 0, 0, 0);
  return L;
}

TEST(DrawingHit, TheTopmostPieceUnderThePixel) {
  const TDisplayList L = Scene();
  auto KindAt = [&](int32_t X, int32_t Y) {
    const int32_t I = ItemAt(L, X, Y, 100, 100, 10);
    return I < 0 ? -1 : static_cast<int>(L[I].Kind);
  };
  const std::vector<std::tuple<const char*, int32_t, int32_t, int>> Cases = {
      {"inside the fill only", 115, 95, dkFill},
      {"on the square's outline", 100, 95, dkLine},
      {"on the wide line over the fill", 120, 88, dkLine},
      {"within the wide line's width", 92, 80, dkLine},
      {"the dot on top of the wide line", 120, 70, dkDot},
      {"near a thin line, within the tolerance", 350, 103, dkLine},
      {"beyond the tolerance", 350, 104, -1},
      {"empty paper", 160, 40, -1},
  };
  for (const auto& [Name, X, Y, Kind] : Cases)
    EXPECT_EQ(KindAt(X, Y), Kind) << Name;
  EXPECT_EQ(ItemAt(TDisplayList(), 100, 100, 100, 100, 10), -1);
}

} // namespace
} // namespace kreslio
