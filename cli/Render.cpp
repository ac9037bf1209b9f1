#include "cli/Render.h"

#include <algorithm>

#include "raster/DrawingExport.h"
#include "util/Errors.h"
#include "util/Text.h"

namespace kreslio {

void RenderDrawing(const TDisplayList& List, const std::string& FileName, int32_t Scale) {
  const size_t Dot = FileName.rfind('.');
  const std::string Extension = Dot == std::string::npos ? "" : UpperCase(FileName.substr(Dot));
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
