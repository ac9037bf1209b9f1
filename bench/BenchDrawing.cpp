// Painting a full display list onto the drawing area, and its thumbnail.

#include <benchmark/benchmark.h>

#include "BusyDrawing.h"
#include "platform/graphics/Bitmap.h"
#include "raster/DrawingExport.h"

using namespace kreslio;
using namespace kreslio::bench;

static void BM_PaintTenThousandItems(benchmark::State& State) {
  // The list is built once, outside the timed loop.
  const TDisplayList L = BusyDrawing(7);
  TBitmap Area(926, 683);
  for (auto _ : State) {
    Area.Canvas().Brush.Color = clWhite;
    // Clearing to white first makes each pass paint onto the same background.
    Area.Canvas().FillRect({0, 0, 926, 683});
    // The origin is the middle of the 926 x 683 area.
    L.Paint(Area.Canvas(), 463, 341, 32);
  }
  State.counters["items"] = L.Count();
}
BENCHMARK(BM_PaintTenThousandItems)->Unit(benchmark::kMillisecond);

static void BM_ThumbnailOfTenThousandItems(benchmark::State& State) {
  const TDisplayList L = BusyDrawing(7);
  // A new thumbnail is made on every pass.
  for (auto _ : State)
    benchmark::DoNotOptimize(CreateThumbnail(L));
}
BENCHMARK(BM_ThumbnailOfTenThousandItems)->Unit(benchmark::kMillisecond);
