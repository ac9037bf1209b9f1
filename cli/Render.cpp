#include "cli/Render.h"

#include "raster/DrawingExport.h"
#include "util/Errors.h"
#include "util/Text.h"

namespace kreslio {

void RenderDrawing(const TDisplayList& List, const std::string& FileName, int32_t Scale) {
  const std::string Extension = UpperExtension(FileName);
  if (Extension == ".PNG")
    ExportPng(List, Scale, FileName);
  else if (Extension == ".WMF")
    ExportMetafile(List, Scale, FileName);
  else if (Extension == ".SVG")
    ExportSvg(List, Scale, FileName);
  else
    throw Exception("the output must end in .png, .wmf or .svg: \"" + FileName + "\"");
}

} // namespace kreslio
