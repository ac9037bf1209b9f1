#pragma once

// Writing the pictures and checking the ones in a source tree.

#include <functional>
#include <string>

#include "tools/icons/Sketch.h"

namespace kreslio::pictures {

using TDrawing = std::function<void(TSketch&)>;

// Draws on a transparent Width x Height surface, the design scaled by
// Scale, and writes it as an RGBA PNG. Throws std::runtime_error on failure.
void WritePng(const std::string& Path, int Width, int Height, const TDrawing& Draw, double Scale = 1);
void WriteSvg(const std::string& Path, int Size, const TDrawing& Draw);

// Writes every picture under Root (data/ and resources/).
void WriteAllPictures(const std::string& Root);

// Reads back every picture under Root; prints one line per fault and
// returns their number.
int CheckAllPictures(const std::string& Root);

} // namespace kreslio::pictures
