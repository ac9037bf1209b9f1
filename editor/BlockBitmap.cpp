#include "editor/BlockBitmap.h"

#include <algorithm>

#include "model/Syntax.h"
#include "raster/Texts.h"
#include "widgets/Appearance.h"

namespace kreslio {

std::unique_ptr<TBitmap> CreateBitmap(const TSyntax& Node, const TPalette& Palette, int32_t MaxSide) {
  auto Bitmap = std::make_unique<TBitmap>(std::min(Node.Width(), MaxSide), std::min(Node.Height(), MaxSide));
  TCanvas& Canvas = Bitmap->Canvas();
  TCanvasSaver Saver(Canvas);
  if (!WidgetFont.Name.empty())
    Canvas.Font = TextAttrToFont(WidgetFont);
  // The node paints in content coordinates; its corner lands on (0, 0).
  Canvas.SetOrigin({Canvas.Origin().X - Node.Left(), Canvas.Origin().Y - Node.Top()});
  Node.Paint(Canvas, nullptr, Palette);
  return Bitmap;
}

} // namespace kreslio
