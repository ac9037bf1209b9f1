// The bitmap canvas's hot paths: many short segments (the turtle's drawing),
// discs, fills and text on a window-sized bitmap.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Rasterizer.h"
#include "platform/graphics/ReferenceRasterizer.h"

using namespace kreslio;

namespace {

// The centre of this size, 463, 341, is where the star polygon below is drawn.
constexpr int32_t Width = 926, Height = 683;

// 10,000 short segments of a random walk that stays on the bitmap.
std::vector<TPoint> Walk(bool Long) {
  // The fixed seed gives every benchmark and run the same 10,001 points. With Long set, each point
  // jumps anywhere on the bitmap instead of stepping.
  std::mt19937 Random(42);
  std::vector<TPoint> Points{{Width / 2, Height / 2}};
  for (int I = 0; I < 10000; ++I) {
    const TPoint P = Points.back();
    if (Long) {
      Points.push_back({int32_t(Random() % Width), int32_t(Random() % Height)});
      continue;
    }
    // Each axis moves by -30..30 and is clamped to the edge, so from X = 5 a step of -30 lands on
    // 0.
    std::uniform_int_distribution<int32_t> Step(-30, 30);
    Points.push_back(
        {std::clamp(P.X + Step(Random), 0, Width - 1), std::clamp(P.Y + Step(Random), 0, Height - 1)});
  }
  return Points;
}

// The pen width comes from the benchmark's argument. One pass moves to the first point and then
// draws 10,000 joined segments.
void Lines(benchmark::State& State, bool Long) {
  TBitmap B(Width, Height);
  TCanvas& C = B.Canvas();
  C.Pen.Width = static_cast<int32_t>(State.range(0));
  const std::vector<TPoint> Points = Walk(Long);
  for (auto _ : State) {
    C.MoveTo(Points[0].X, Points[0].Y);
    for (size_t I = 1; I < Points.size(); ++I)
      C.LineTo(Points[I].X, Points[I].Y);
    // Passing the first row to DoNotOptimize keeps the drawing from being discarded as unused.
    benchmark::DoNotOptimize(B.ScanLine(0));
  }
  State.SetItemsProcessed(State.iterations() * 10000);
}

void BM_ShortSegments(benchmark::State& State) { Lines(State, false); }
BENCHMARK(BM_ShortSegments)->Arg(1)->Arg(3)->Arg(13)->Unit(benchmark::kMillisecond);

void BM_LongSegments(benchmark::State& State) { Lines(State, true); }
BENCHMARK(BM_LongSegments)->Arg(1)->Arg(3)->Unit(benchmark::kMillisecond);

// The slow twin, for scale.
void BM_ShortSegmentsReference(benchmark::State& State) {
  TBitmap B(Width, Height);
  // The reference draws straight into the bitmap's rows, clipped to the whole bitmap, without the
  // canvas.
  const TRasterTarget T{B.ScanLine(0), B.Stride(), {0, 0, Width, Height}};
  const std::vector<TPoint> Points = Walk(false);
  for (auto _ : State) {
    for (size_t I = 1; I < Points.size(); ++I)
      ReferenceLine(T, {Points[I - 1].X, Points[I - 1].Y}, {Points[I].X, Points[I].Y}, State.range(0) / 2, 0);
    benchmark::DoNotOptimize(B.ScanLine(0));
  }
}
BENCHMARK(BM_ShortSegmentsReference)->Arg(1)->Arg(3)->Unit(benchmark::kMillisecond);

void BM_Discs(benchmark::State& State) {
  TBitmap B(Width, Height);
  TCanvas& C = B.Canvas();
  // Only the first 1000 points of the long walk are used, as disc centres spread over the bitmap.
  const std::vector<TPoint> Points = Walk(true);
  const int32_t R = static_cast<int32_t>(State.range(0));
  for (auto _ : State) {
    for (size_t I = 0; I < 1000; ++I)
      C.Ellipse({Points[I].X - R, Points[I].Y - R, Points[I].X + R + 1, Points[I].Y + R + 1});
    benchmark::DoNotOptimize(B.ScanLine(0));
  }
  State.SetItemsProcessed(State.iterations() * 1000);
}
BENCHMARK(BM_Discs)->Arg(1)->Arg(16)->Unit(benchmark::kMillisecond);

void BM_PolygonFill(benchmark::State& State) {
  TBitmap B(Width, Height);
  TCanvas& C = B.Canvas();
  // With a clear pen, only the fill is timed and no outline is drawn.
  C.Pen.Style = psClear;
  std::vector<TPoint> Star;
  // The 200 points alternate between radius 330 and 100 around the centre, in steps of 0.0314159
  // radians, which add up to about one full turn. The outer points reach y = 11..671, inside the
  // 683-pixel height.
  for (int I = 0; I < 200; ++I)
    Star.push_back({int32_t(463 + ((I % 2) ? 100 : 330) * std::cos(I * 0.0314159)),
                    int32_t(341 + ((I % 2) ? 100 : 330) * std::sin(I * 0.0314159))});
  for (auto _ : State) {
    C.Polygon(Star);
    benchmark::DoNotOptimize(B.ScanLine(0));
  }
}
BENCHMARK(BM_PolygonFill)->Unit(benchmark::kMillisecond);

void BM_Captions(benchmark::State& State) {
  TBitmap B(Width, Height);
  TCanvas& C = B.Canvas();
  C.Font.Height = -12;
  for (auto _ : State) {
    for (int I = 0; I < 100; ++I)
      C.TextOut(10 + (I % 10) * 90, 10 + (I / 10) * 60, "Opakuj 4-krát");
    benchmark::DoNotOptimize(B.ScanLine(0));
  }
  State.SetItemsProcessed(State.iterations() * 100);
}
BENCHMARK(BM_Captions)->Unit(benchmark::kMillisecond);

} // namespace

namespace {

// A window-sized translucent picture blended over the bitmap, unscaled.
void BM_DrawImagePremul(benchmark::State& State) {
  TBitmap B(Width, Height);
  std::vector<uint8_t> Pixels(size_t(Width) * Height * 4);
  for (size_t I = 0; I < Pixels.size(); I += 4)
    Pixels[I] = Pixels[I + 1] = Pixels[I + 2] = Pixels[I + 3] = static_cast<uint8_t>(I / 4 % 256);
  for (auto _ : State) {
    // The destination matches the source's size, so no scaling happens, and rows are Width * 4
    // bytes apart.
    B.Canvas().DrawImage({0, 0, Width, Height}, {Pixels.data(), Width, Height, Width * 4, ifBGRA32Premul});
    benchmark::DoNotOptimize(B.ScanLine(0));
  }
}
BENCHMARK(BM_DrawImagePremul)->Unit(benchmark::kMillisecond);

} // namespace
