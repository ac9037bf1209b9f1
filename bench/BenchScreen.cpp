// Large screens: one full 926 x 683 frame presented through the SDL window at
// scale 1 and 2 (target at 2: well under a 16 ms display refresh), and the
// enlargement alone. Without DISPLAY SDL's dummy driver stands in, which
// measures the copy but not the upload to an X server.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "platform/windows/ScreenScale.h"
#include "platform/windows/SdlBackend.h"

using namespace kreslio;

namespace {

constexpr TSize Window{926, 683};

std::vector<uint32_t> TestFrame() {
  std::vector<uint32_t> Frame(static_cast<size_t>(Window.CX) * Window.CY);
  for (size_t I = 0; I < Frame.size(); ++I)
    Frame[I] = static_cast<uint32_t>(I * 2654435761u) & 0xFFFFFF;
  return Frame;
}

void BM_PresentFullWindow(benchmark::State& State) {
  if (!std::getenv("DISPLAY"))
    setenv("SDL_VIDEODRIVER", "dummy", 0);
  // As the program runs: the window's own framebuffer, no renderer.
  setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 0);
  const std::vector<uint32_t> Frame = TestFrame();
  std::unique_ptr<TSdlBackend> Backend;
  try {
    Backend = std::make_unique<TSdlBackend>("bench", Window, false, static_cast<int32_t>(State.range(0)));
  } catch (const std::exception& E) {
    State.SkipWithError(E.what());
    return;
  }
  const TSize S = Backend->ScreenSize();
  for (auto _ : State)
    Backend->Present(Frame.data(), Window.CX, S, {0, 0, S.CX, S.CY});
  State.counters["physical_width"] = S.CX * Backend->ScreenScale().Factor();
}
BENCHMARK(BM_PresentFullWindow)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

void BM_EnlargeFullWindow(benchmark::State& State) {
  const std::vector<uint32_t> Frame = TestFrame();
  const TScreenScale Scale(static_cast<int32_t>(State.range(0)));
  const TSize P = Scale.ToPhysical(Window);
  std::vector<uint32_t> Dest(static_cast<size_t>(P.CX) * P.CY);
  for (auto _ : State) {
    Scale.Enlarge(Frame.data(), Window.CX, {0, 0, Window.CX, Window.CY}, Dest.data(), P.CX);
    benchmark::DoNotOptimize(Dest.data());
  }
}
BENCHMARK(BM_EnlargeFullWindow)->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond);

} // namespace
