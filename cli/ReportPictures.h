#pragma once

// The report's pictures: a child's drawing, small, and its procedures drawn
// as blocks, as PNG bytes.

#include <cstdint>
#include <string>
#include <vector>

#include "cli/Report.h"
#include "engine/Turtle.h"
#include "model/Colors.h"

namespace kreslio {

class TDisplayList;
class TProgram;

// Side of the drawing's picture in pixels.
constexpr int32_t ReportDrawingWidth = 120;
constexpr int32_t ReportDrawingHeight = 90;
// Block pictures are cut at this height in pixels.
constexpr int32_t ReportBlocksMaxHeight = 3000;

// The drawing fitted into the small picture, on white with a light grid.
std::string DrawingPng(const TDisplayList& List);

// Every procedure of Program as blocks, the main one (the last) first; each
// procedure gets its thumbnail from a run (the last from MainStart) for its
// call blocks. Command icons come from the icon folder while a TSheetIcons lives.
std::vector<TReportProcedure> BlockPictures(const TProgram& Program, const TTurtleState& MainStart,
                                            const TPalette& Palette);

} // namespace kreslio
