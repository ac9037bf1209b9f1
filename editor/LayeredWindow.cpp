/*
 * Makes top-level windows translucent through the window system. SetWindowAlpha gives a whole
 * window one constant opacity, and SetWindowBitmapAlpha shows a per-pixel picture scaled by a
 * constant. Whenever neither applies, both fall back to RemoveLayer. Both do nothing while the
 * window system is not running or when the handle is not a window. LayerFrom copies 32-bit rows
 * into a new tightly packed premultiplied buffer.
 */
#include "editor/LayeredWindow.h"

#include <memory>

#include "platform/windows/WindowSystem.h"

namespace kreslio {

namespace {

// Clears style, picture and alpha together, so a window made layered by either setter becomes
// opaque with no leftover picture.
void RemoveLayer(HWND Window) {
  TWindowSystem& WS = WindowSystem();
  WS.SetExStyle(Window, WS.GetExStyle(Window) & ~WS_EX_LAYERED);
  WS.SetLayeredImage(Window, nullptr);
  WS.SetLayeredAlpha(Window, 255);
}

// Straight or premultiplied 32-bit rows as the premultiplied picture the
// compositor takes; null for any other layout.
std::shared_ptr<TLayerImage> LayerFrom(const TImageView& V) {
  if (V.Format != ifBGRA32 && V.Format != ifBGRA32Premul)
    return nullptr;
  auto L = std::make_shared<TLayerImage>();
  L->Width = V.Width;
  L->Height = V.Height;
  // Widened to size_t before multiplying; the rows are packed at Width * 4 bytes whatever the
  // source's row stride.
  L->Pixels.resize(static_cast<size_t>(V.Width) * V.Height * 4);
  uint8_t* Dst = L->Pixels.data();
  for (int32_t Y = 0; Y < V.Height; ++Y) {
    const uint8_t* Src = V.Row(Y);
    for (int32_t X = 0; X < V.Width; ++X, Src += 4, Dst += 4) {
      uint32_t A = Src[3];
      // Premultiplied input is clamped so no colour exceeds its alpha; straight input is
      // multiplied by alpha with rounding, e.g. colour 200 at alpha 128 gives (25600 + 127) / 255
      // = 100.
      for (int C = 0; C < 3; ++C)
        Dst[C] = V.Format == ifBGRA32Premul ? static_cast<uint8_t>(Src[C] > A ? A : Src[C])
                                            : static_cast<uint8_t>((Src[C] * A + 127) / 255);
      Dst[3] = static_cast<uint8_t>(A);
    }
  }
  return L;
}

} // namespace

bool LayeredWindowsAvailable() { return WindowSystemRunning(); }

void SetWindowAlpha(HWND Window, uint8_t Alpha) {
  if (!LayeredWindowsAvailable() || !WindowSystem().IsWindow(Window))
    return;
  // Alpha 0 removes the layer instead of making the window invisible.
  if (Alpha == 0) {
    RemoveLayer(Window);
    return;
  }
  TWindowSystem& WS = WindowSystem();
  WS.SetExStyle(Window, WS.GetExStyle(Window) | WS_EX_LAYERED);
  // Drops any picture an earlier SetWindowBitmapAlpha left, so only the constant alpha applies.
  WS.SetLayeredImage(Window, nullptr);
  WS.SetLayeredAlpha(Window, Alpha);
}

void SetWindowBitmapAlpha(HWND Window, const TImageView* Bitmap, uint8_t Alpha) {
  if (!LayeredWindowsAvailable() || !WindowSystem().IsWindow(Window))
    return;
  // A null Bitmap and a layout LayerFrom rejects both end in RemoveLayer.
  std::shared_ptr<TLayerImage> Layer = Bitmap ? LayerFrom(*Bitmap) : nullptr;
  if (!Layer) {
    RemoveLayer(Window);
    return;
  }
  TWindowSystem& WS = WindowSystem();
  WS.SetExStyle(Window, WS.GetExStyle(Window) | WS_EX_LAYERED);
  WS.SetLayeredImage(Window, std::move(Layer));
  WS.SetLayeredAlpha(Window, Alpha);
}

} // namespace kreslio
