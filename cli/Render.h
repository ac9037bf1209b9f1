#pragma once

#include <string>

#include "engine/DisplayList.h"

namespace kreslio {

// Exports the drawing by the output's extension: .png, .wmf or .svg.
void RenderDrawing(const TDisplayList& List, const std::string& FileName, int32_t Scale);

} // namespace kreslio
