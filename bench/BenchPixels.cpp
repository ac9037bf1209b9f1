// Pixel operations on the paths the application takes at start-up and when
// the turtle's picture changes: the eight turned turtle sprites, a large
// picture shrunk, and the six icon variants of every command icon.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <random>
#include <vector>

#include "raster/DrawQuad.h"
#include "raster/PixelOps.h"
#include "util/SystemColors.h"

namespace kreslio {
namespace {

// A picture drawn here: a soft disc of changing colours on transparency.
std::unique_ptr<TPixels> MakePicture(int32_t W, int32_t H, uint32_t Seed) {
  auto Picture = std::make_unique<TPixels>(W, H);
  TPixels& P = *Picture;
  std::mt19937 Rng(Seed);
  const double R = std::min(W, H) / 2.0;
  for (int32_t Y = 0; Y < H; ++Y)
    for (int32_t X = 0; X < W; ++X) {
      const double D = std::hypot(X + 0.5 - W / 2.0, Y + 0.5 - H / 2.0);
      const double A = std::clamp(R - D, 0.0, 1.0);
      uint8_t* Q = P.Row(Y) + 4 * X;
      Q[0] = uint8_t(X * 255 / W);
      Q[1] = uint8_t(Y * 255 / H);
      Q[2] = uint8_t(Rng() & 255);
      Q[3] = uint8_t(std::lround(A * 255));
    }
  return Picture;
}

void BM_EightTurtleSprites(benchmark::State& State) {
  const auto Turtle = MakePicture(64, 64, 1);
  std::vector<std::unique_ptr<TPixels>> Sprites;
  for (int I = 0; I < 8; ++I)
    Sprites.push_back(std::make_unique<TPixels>());
  for (auto _ : State) {
    for (int Dir = 0; Dir < 8; ++Dir) {
      const double A = Dir * std::numbers::pi / 4;
      const TPointF Local[4] = {{-32, -32}, {32, -32}, {32, 32}, {-32, 32}};
      TQuadCorners Q;
      for (int I = 0; I < 4; ++I)
        Q[size_t(I)] = {Local[I].X * std::cos(A) - Local[I].Y * std::sin(A),
                        Local[I].X * std::sin(A) + Local[I].Y * std::cos(A)};
      const TRect B = QuadBounds(Q);
      for (TPointF& C : Q)
        C = {C.X - B.Left, C.Y - B.Top};
      TPixels& S = *Sprites[size_t(Dir)];
      S.SetSize(B.Width(), B.Height());
      Clear(S);
      DrawQuad(S, *Turtle, Q);
      Premultiply(S);
    }
    benchmark::DoNotOptimize(Sprites[7]->Bits());
  }
}
BENCHMARK(BM_EightTurtleSprites)->Unit(benchmark::kMillisecond);

void BM_StretchFrom1024To256(benchmark::State& State) {
  const auto Big = MakePicture(1024, 1024, 2);
  TPixels Small(256, 256);
  for (auto _ : State) {
    StretchFrom(Small, Small.Bounds(), *Big);
    benchmark::DoNotOptimize(Small.Bits());
  }
}
BENCHMARK(BM_StretchFrom1024To256)->Unit(benchmark::kMillisecond);

// The six variants of one icon: the picture copied, then the operations of
// its look, then premultiplied.
void MakeVariants(const TPixels& Picture, std::vector<std::unique_ptr<TPixels>>& Out) {
  const TRGBA Face = ColorAlpha(clBtnFace, 255), Window = ColorAlpha(clWindow, 255);
  for (int V = 0; V < 6; ++V) {
    auto P = std::make_unique<TPixels>(Picture.Width(), Picture.Height());
    CopyFrom(*P, 0, 0, Picture);
    const TRect All = P->Bounds();
    if (V < 4) {
      Lighten(*P, All, 128);
      Tint(*P, All, V % 2 ? Window : Face);
      if (V < 2)
        ScaleAlpha(*P, All, 64);
    } else if (V == 4) {
      Lighten(*P, All, 32);
    }
    Premultiply(*P);
    Out.push_back(std::move(P));
  }
}

void BM_IconVariants22(benchmark::State& State) {
  std::vector<std::unique_ptr<TPixels>> Icons;
  for (uint32_t I = 0; I < 22; ++I)
    Icons.push_back(MakePicture(32, 32, 10 + I));
  std::vector<std::unique_ptr<TPixels>> Variants;
  for (auto _ : State) {
    Variants.clear();
    for (const auto& Icon : Icons)
      MakeVariants(*Icon, Variants);
    benchmark::DoNotOptimize(Variants.back()->Bits());
  }
}
BENCHMARK(BM_IconVariants22)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace kreslio
