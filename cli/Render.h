#pragma once

#include <cstdint>
#include <string>

#include "engine/DisplayList.h"

namespace kreslio {

// The largest scale render accepts.
constexpr int32_t MaxRenderScale = 1024;
// The side a PNG export keeps at most; the rest of the drawing is cut.
constexpr int32_t PngSideLimit = 4096;

// Exports the drawing by the output's extension: .png, .wmf or .svg.
void RenderDrawing(const TDisplayList& List, const std::string& FileName, int32_t Scale);

// For a PNG output whose drawing is larger than a PNG export may be: a note
// with the size it would have had and the size written. Empty otherwise.
std::string PngCutNote(const TDisplayList& List, const std::string& FileName, int32_t Scale);

} // namespace kreslio
