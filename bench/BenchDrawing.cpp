// Painting a full display list onto the drawing area, and its thumbnail.

#include <benchmark/benchmark.h>

#include "engine/DisplayList.h"
#include "engine/Turtle.h"
#include "platform/graphics/Bitmap.h"
#include "raster/DrawingExport.h"

using namespace kreslio;

namespace {

// 10,000 items on a 29 x 21 grid around the origin: a walk with pens 1 and 3
// and a filled square now and then.
TDisplayList BusyDrawing() {
  TDisplayList L;
  TTurtle T(L);
  uint32_t Seed = 7;
  auto Next = [&Seed](uint32_t N) {
    Seed = Seed * 1664525u + 1013904223u;
    return static_cast<int32_t>((static_cast<uint64_t>(Seed) * N) >> 32);
  };
  while (L.Count() < 10000) {
    T.SetState({T.X(), T.Y(), T.Direction(), Next(0xFFFFFF), Next(2) == 0 ? 1 : 3, 1});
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

} // namespace

static void BM_PaintTenThousandItems(benchmark::State& State) {
  const TDisplayList L = BusyDrawing();
  TBitmap Area(926, 683);
  for (auto _ : State) {
    Area.Canvas().Brush.Color = clWhite;
    Area.Canvas().FillRect({0, 0, 926, 683});
    L.Paint(Area.Canvas(), 463, 341, 32);
  }
  State.counters["items"] = L.Count();
}
BENCHMARK(BM_PaintTenThousandItems)->Unit(benchmark::kMillisecond);

static void BM_ThumbnailOfTenThousandItems(benchmark::State& State) {
  const TDisplayList L = BusyDrawing();
  for (auto _ : State)
    benchmark::DoNotOptimize(CreateThumbnail(L));
}
BENCHMARK(BM_ThumbnailOfTenThousandItems)->Unit(benchmark::kMillisecond);
