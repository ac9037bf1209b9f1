// Window system speed: composing the screen with a popup and a translucent
// drag window over the main window (target: 3 ms), and an injected mouse move
// turned into a repainted hover look on the screen (target: 2 ms).

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "PlainHeadlessForm.h"
#include "platform/windows/Application.h"
#include "platform/windows/Form.h"
#include "platform/windows/HeadlessBackend.h"
#include "platform/windows/WindowSystem.h"
#include "widgets/FlatGadget.h"
#include "widgets/Widgets.h"

using namespace kreslio;

namespace {

// Messages other than WM_PAINT go to the default procedure; a paint fills the rectangle BeginPaint
// reports with C, and EndPaint is called even when no canvas came back.
LRESULT PaintFill(HWND H, UINT M, WPARAM W, LPARAM L, TColor C) {
  if (M != WM_PAINT)
    return WindowSystem().DefWindowProc(H, M, W, L);
  TPaintStruct PS;
  if (TCanvas* Cv = WindowSystem().BeginPaint(H, PS)) {
    Cv->Brush.Color = C;
    Cv->FillRect(PS.Paint);
  }
  WindowSystem().EndPaint(H, PS);
  return 0;
}

// The lambda captures C by value, so each window created here paints in its own colour.
HWND Top(TRect R, TColor C, uint32_t ExStyle = 0) {
  TCreateParams P;
  P.Style = WS_POPUP | WS_VISIBLE;
  P.ExStyle = ExStyle;
  P.Bounds = R;
  P.Proc = [C](HWND H, UINT M, WPARAM W, LPARAM L) { return PaintFill(H, M, W, L, C); };
  return WindowSystem().CreateWindow(P);
}

void BM_ComposeScreenWithPopupAndDragWindow(benchmark::State& State) {
  StartWindowSystem(std::make_unique<THeadlessBackend>(TSize{926, 683}));
  Top({0, 0, 926, 683}, clBtnFace);
  Top({300, 200, 500, 350}, clWindow, WS_EX_TOPMOST);
  // The drag window is topmost, transparent and layered, so composing must blend its image over
  // both windows beneath.
  HWND Drag = Top({350, 300, 550, 340}, 0x3366CC, WS_EX_TOPMOST | WS_EX_TRANSPARENT | WS_EX_LAYERED);
  auto Image = std::make_shared<TLayerImage>();
  Image->Width = 200;
  Image->Height = 40;
  Image->Pixels.resize(200 * 40 * 4);
  // I / 4 % 200 is the pixel's column, so alpha runs 55 at column 0 up to 254 at column 199, with
  // each colour channel half of it: column 0 gives 27, 55.
  for (size_t I = 0; I < Image->Pixels.size(); I += 4) {
    uint8_t A = static_cast<uint8_t>((I / 4) % 200 + 55);
    Image->Pixels[I] = Image->Pixels[I + 1] = Image->Pixels[I + 2] = static_cast<uint8_t>(A / 2);
    Image->Pixels[I + 3] = A;
  }
  WindowSystem().SetLayeredImage(Drag, Image);
  WindowSystem().SetLayeredAlpha(Drag, 192);
  // Flushed before timing, so each iteration measures a full recomposition rather than the first
  // paints.
  WindowSystem().Flush();
  for (auto _ : State) {
    WindowSystem().Compose(WindowSystem().DesktopRect());
    benchmark::DoNotOptimize(WindowSystem().Screen().data());
  }
  StopWindowSystem();
}
BENCHMARK(BM_ComposeScreenWithPopupAndDragWindow)->Unit(benchmark::kMillisecond);

void BM_MouseMoveToRepaintedHover(benchmark::State& State) {
  bench::TPlainHeadlessForm Plain;
  std::vector<std::unique_ptr<TFlatGadget>> Gadgets;
  for (int I = 0; I < 20; ++I) {
    auto G = std::make_unique<TFlatGadget>();
    // Gadgets sit 40 pixels apart from x = 10, each 32 wide, so x = 26 and 66 are the centres of
    // the first two.
    G->SetBounds(10 + I * 40, 10, 32, 32);
    G->SetParent(Plain.Form.get());
    Gadgets.push_back(std::move(G));
  }
  Plain.Form->Show();
  WindowSystem().Flush();
  int32_t X = 0;
  for (auto _ : State) {
    // X toggles 0, 1, 0, so every move crosses into the other gadget and changes which one is
    // hovered.
    X = X == 0 ? 1 : 0;
    Plain.Backend->MoveMouse({26 + X * 40, 26});
    TMsg M;
    // The queue is drained before Flush so the hover change is painted into the frame that gets
    // presented.
    while (WindowSystem().PeekMessage(M))
      WindowSystem().DispatchMessage(M);
    WindowSystem().Flush();
    if (!Gadgets[static_cast<size_t>(X)]->Hovered())
      State.SkipWithError("hover did not follow the mouse");
  }
}
BENCHMARK(BM_MouseMoveToRepaintedHover)->Unit(benchmark::kMillisecond);

} // namespace
