/*
 * Writes a display list to a PNG, WMF or SVG file chosen by the output name's extension, and tells
 * when a PNG export would be cut to PngSideLimit on a side.
 */
#include "cli/Render.h"

#include <algorithm>

#include "raster/DrawingExport.h"
#include "util/Errors.h"
#include "util/Text.h"
#include "util/Translate.h"

namespace kreslio {

void RenderDrawing(const TDisplayList& List, const std::string& FileName, int32_t Scale) {
  const std::string Extension = UpperExtension(FileName);
  // Any other extension, including none, raises an Exception.
  if (Extension == ".PNG")
    ExportPng(List, Scale, FileName);
  else if (Extension == ".WMF")
    ExportMetafile(List, Scale, FileName);
  else if (Extension == ".SVG")
    ExportSvg(List, Scale, FileName);
  else
    throw Exception(Tr("the output must end in .png, .wmf or .svg"));
}

std::string PngCutNote(const TDisplayList& List, const std::string& FileName, int32_t Scale) {
  if (UpperExtension(FileName) != ".PNG")
    return {};
  const TRect B = ExportBounds(List, Scale);
  // Sides are taken in 64 bits so that Right minus Left cannot overflow; bounds 5000 wide and 3000
  // high give the note "5000 x 3000; cut to 4096 x 3000".
  const int64_t Width = static_cast<int64_t>(B.Right) - B.Left;
  const int64_t Height = static_cast<int64_t>(B.Bottom) - B.Top;
  if (Width <= PngSideLimit && Height <= PngSideLimit)
    return {};
  return Fill(Tr("the drawing is %1 x %2 pixels; cut to %3 x %4"),
              {std::to_string(Width), std::to_string(Height),
               std::to_string(std::min<int64_t>(Width, PngSideLimit)),
               std::to_string(std::min<int64_t>(Height, PngSideLimit))});
}

} // namespace kreslio
