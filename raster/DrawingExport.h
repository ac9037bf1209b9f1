#pragma once

// Pictures of a display list: the procedure's thumbnail and the exported
// drawing as a metafile, a PNG picture or an SVG file.

#include <memory>
#include <string>

#include "engine/DisplayList.h"
#include "platform/graphics/Bitmap.h"

namespace kreslio {

// The 32 x 32 thumbnail: rendered into a 128 x 128 work picture, then each
// pixel averaged from its 4 x 4 block.
std::unique_ptr<TBitmap> CreateThumbnail(const TDisplayList& List);

// The size of an exported picture: GetBounds at Scale, 1 x 1 when empty.
// Raises Exception when the drawing reaches beyond 32-bit pixel coordinates
// at Scale, since no exported format could hold it faithfully.
TRect ExportBounds(const TDisplayList& List, int32_t Scale);

// Placeable Windows metafile of the drawing on white.
void ExportMetafile(const TDisplayList& List, int32_t Scale, const std::string& FileName);
// 24-bit PNG of the drawing on white, each side clamped to 1..4096 pixels.
void ExportPng(const TDisplayList& List, int32_t Scale, const std::string& FileName);
// SVG of the drawing on white.
void ExportSvg(const TDisplayList& List, int32_t Scale, const std::string& FileName);

} // namespace kreslio
