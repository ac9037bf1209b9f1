#pragma once

// The one palette of every picture: each colour keeps one meaning across
// the set, so a child learns it once.

#include <cstdint>

namespace kreslio::pictures {

struct TColour {
  double R = 0, G = 0, B = 0;
};

constexpr TColour Hex(uint32_t Rgb) {
  return {((Rgb >> 16) & 0xFF) / 255.0, ((Rgb >> 8) & 0xFF) / 255.0, (Rgb & 0xFF) / 255.0};
}

namespace colours {
constexpr TColour Ink = Hex(0x232A3B);     // every outline
constexpr TColour Paper = Hex(0xFFFFFF);   // sheets, labels, highlights
constexpr TColour Shade = Hex(0xCFD8DC);   // metal, folds, quiet parts
constexpr TColour Motion = Hex(0x2F80ED);  // the turtle moving and turning
constexpr TColour Pen = Hex(0xE53935);     // what the pen puts on the paper
constexpr TColour Pencil = Hex(0xFFC83D);  // the pencil itself, folders, sand
constexpr TColour Wood = Hex(0xF6D7A7);    // sharpened wood, palette board
constexpr TColour Control = Hex(0xFB8C00); // tool bar actions: back, forth, undo, step
constexpr TColour Create = Hex(0x43A047);  // adding something new
constexpr TColour Flow = Hex(0x8E5CD6);    // repeating and calling
constexpr TColour Rubber = Hex(0xF48FB1);  // erasing
constexpr TColour Store = Hex(0x1E9E95);   // keeping work on the disk
constexpr TColour Board = Hex(0xB7804E);   // the activity board
constexpr TColour Glass = Hex(0xE3F2FD);   // the hourglass
constexpr TColour Shell = Hex(0x4CAF50);   // turtle shell
constexpr TColour ShellDark = Hex(0x2E7D32);
constexpr TColour ShellLight = Hex(0x9BD67E);
constexpr TColour Skin = Hex(0xC6E07A);   // turtle and snail skin
constexpr TColour Yellow = Hex(0xFFD600); // paint blobs
constexpr TColour Blue = Hex(0x1E88E5);
constexpr TColour Cream = Hex(0xFFF8E8); // splash and application icon ground
} // namespace colours

// One outline weight for the whole icon set, in pixels at 32 x 32.
constexpr double OutlineWidth = 2.0;

} // namespace kreslio::pictures
