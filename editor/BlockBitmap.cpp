#include "editor/BlockBitmap.h"

#include <algorithm>

#include "editor/ScaledCanvas.h"
#include "model/Syntax.h"
#include "raster/Texts.h"
#include "widgets/Appearance.h"

namespace kreslio {

std::unique_ptr<TBitmap> CreateBitmap(const TSyntax& Node, const TPalette& Palette, int32_t MaxSide,
                                      int32_t Percent) {
  // The node's device rectangle, rounded down as the editor rounds it
  // (content coordinates are never negative).
  auto Device = [Percent](int32_t V) {
    return static_cast<int32_t>(static_cast<int64_t>(V) * Percent / 100);
  };
  const TRect R{Device(Node.Left()), Device(Node.Top()), Device(Node.Left() + Node.Width()),
                Device(Node.Top() + Node.Height())};
  auto Bitmap = std::make_unique<TBitmap>(std::min(R.Width(), MaxSide), std::min(R.Height(), MaxSide));
  TCanvas& Canvas = Bitmap->Canvas();
  TCanvasSaver Saver(Canvas);
  if (!WidgetFont.Name.empty())
    Canvas.Font = TextAttrToFont(WidgetFont);
  // The node paints in content coordinates; its corner lands on (0, 0).
  Canvas.SetOrigin({Canvas.Origin().X - R.Left, Canvas.Origin().Y - R.Top});
  if (Percent == 100) {
    Node.Paint(Canvas, nullptr, Palette);
  } else {
    TScaledCanvas Scaled(Canvas, Percent);
    Node.Paint(Scaled, nullptr, Palette);
  }
  return Bitmap;
}

} // namespace kreslio
