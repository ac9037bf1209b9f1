/*
 * Composes the top-level windows into a 0x00RRGGBB screen buffer and presents only the damaged
 * part. DamageScreen grows one pending rectangle. PresentDamage takes that rectangle, clears it,
 * composes that area and hands it to the backend. Compose walks FTopLevels in list order and
 * writes or blends each window over what earlier entries left, so later entries end up on top.
 * Layered windows blend premultiplied BGRA pixels, and other windows copy or blend 24-bit surface
 * rows.
 */
#include "platform/windows/Compositor.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/windows/Geometry.h"
#include "platform/windows/WindowRecord.h"

namespace kreslio {

// Floating-point counterpart of BlendPremultiplied. Each source byte is scaled by A/255 and
// rounded, the destination by (255 - SA)/255, and the sum is capped at 255. Example with A = 128,
// source channel 200 and alpha 255, destination 100: SA = round(128.0) = 128, S = round(100.4) =
// 100, D = round(100 * 127 / 255) = round(49.8) = 50, giving 150.
uint32_t BlendPremultipliedSlow(const uint8_t* Src, uint32_t Dst, uint32_t A) {
  double Alpha = A / 255.0;
  double SA = std::round(Src[3] * Alpha);
  uint32_t Out = 0;
  for (int C = 0; C < 3; ++C) {
    double S = std::round(Src[C] * Alpha);
    double D = std::round(((Dst >> (8 * C)) & 0xFF) * (255 - SA) / 255.0);
    // The cap covers source colours larger than their alpha, whose sum could pass 255.
    Out |= static_cast<uint32_t>(std::min(255.0, S + D)) << (8 * C);
  }
  return Out;
}

void TWindowSystem::DamageScreen(const TRect& R) {
  // Clipping to the desktop first keeps the pending damage inside the screen buffer that Compose
  // indexes.
  FScreenDamage = UnionRect(FScreenDamage, IntersectRect(R, DesktopRect()));
}

void TWindowSystem::PresentDamage() {
  if (IsRectEmpty(FScreenDamage))
    return;
  TRect D = FScreenDamage;
  // Cleared before composing, so the next frame starts from empty damage.
  FScreenDamage = {};
  Compose(D);
  // The row stride is passed in pixels, equal to the screen width.
  FBackend->Present(FScreen.data(), FScreenSize.CX, FScreenSize, D);
}

uint32_t TWindowSystem::ScreenPixel(int32_t X, int32_t Y) const {
  // Points off the desktop read as 0, which is black.
  if (!PtInRect(DesktopRect(), {X, Y}))
    return 0;
  return FScreen[static_cast<size_t>(Y) * FScreenSize.CX + X];
}

// Only the first visible top-level with nonzero alpha decides. It must be fully opaque, not
// layered and have a surface, and its drawn part (its rect cut to the surface size) must contain
// D. Every other case answers false.
bool TWindowSystem::CoveredByLowestWindow(const TRect& D) const {
  for (HWND H : FTopLevels) {
    const TRecord* R = Find(H);
    if (!R || !R->Visible() || R->Alpha == 0)
      continue;
    if (R->Alpha != 255 || R->Layer || !R->Surface)
      return false;
    const TRect S =
        IntersectRect(R->Rect, Bounds(R->Rect.Left, R->Rect.Top, R->Surface->Width(), R->Surface->Height()));
    return IntersectRect(S, D) == D;
  }
  return false;
}

void TWindowSystem::Compose(const TRect& Damage) {
  // Damage is cut to the desktop, so every row and column written below lies inside FScreen.
  TRect D = IntersectRect(Damage, DesktopRect());
  if (IsRectEmpty(D))
    return;
  const int32_t Stride = FScreenSize.CX;
  // The desktop's black shows only where the lowest window leaves it: under
  // an opaque main window that covers the damage it is not filled in first.
  if (!CoveredByLowestWindow(D))
    for (int32_t Y = D.Top; Y < D.Bottom; ++Y)
      std::fill_n(&FScreen[static_cast<size_t>(Y) * Stride + D.Left], D.Width(), 0u);
  // List order is painting order: each window is drawn over the result of the ones before it.
  for (HWND H : FTopLevels) {
    TRecord* R = Find(H);
    if (!R || !R->Visible() || R->Alpha == 0)
      continue;
    TRect S = IntersectRect(R->Rect, D);
    if (IsRectEmpty(S))
      continue;
    const uint32_t A = R->Alpha;
    if (R->Layer) {
      const TLayerImage& L = *R->Layer;
      // The layer image can be smaller than the window rect; clipping to it keeps reads inside
      // Pixels.
      S = IntersectRect(S, Bounds(R->Rect.Left, R->Rect.Top, L.Width, L.Height));
      for (int32_t Y = S.Top; Y < S.Bottom; ++Y) {
        const uint8_t* Src =
            &L.Pixels[(static_cast<size_t>(Y - R->Rect.Top) * L.Width + (S.Left - R->Rect.Left)) * 4];
        uint32_t* Dst = &FScreen[static_cast<size_t>(Y) * Stride + S.Left];
        for (int32_t X = 0; X < S.Width(); ++X, Src += 4)
          Dst[X] = BlendPremultiplied(Src, Dst[X], A);
      }
      continue;
    }
    const TBitmap& B = *R->Surface;
    S = IntersectRect(S, Bounds(R->Rect.Left, R->Rect.Top, B.Width(), B.Height()));
    for (int32_t Y = S.Top; Y < S.Bottom; ++Y) {
      // Surface rows hold 3 bytes per pixel in B, G, R order.
      const uint8_t* Src = B.ScanLine(Y - R->Rect.Top) + (S.Left - R->Rect.Left) * 3;
      uint32_t* Dst = &FScreen[static_cast<size_t>(Y) * Stride + S.Left];
      // Full alpha packs the bytes directly: B, G, R = 0x10, 0x20, 0x30 becomes 0x302010.
      if (A == 255) {
        for (int32_t X = 0; X < S.Width(); ++X, Src += 3)
          Dst[X] = Src[0] | (Src[1] << 8) | (static_cast<uint32_t>(Src[2]) << 16);
      } else {
        for (int32_t X = 0; X < S.Width(); ++X, Src += 3)
          Dst[X] = BlendOpaque(Src, Dst[X], A);
      }
    }
  }
}

} // namespace kreslio
