#pragma once

// Small helpers for pixel tests: a bitmap as rows of characters and back.

#include <string>
#include <vector>

#include "platform/graphics/Bitmap.h"

namespace kreslio::test {

// '.' for white, '#' for black, 'r' red, 'g' green, 'b' blue, '?' anything else.
inline std::vector<std::string> Picture(const TBitmap& B) {
  std::vector<std::string> Rows;
  for (int32_t Y = 0; Y < B.Height(); ++Y) {
    std::string Row;
    for (int32_t X = 0; X < B.Width(); ++X) {
      switch (B.Pixel(X, Y)) {
      case 0xFFFFFF:
        Row += '.';
        break;
      case 0x000000:
        Row += '#';
        break;
      case 0x0000FF:
        Row += 'r';
        break;
      case 0x00FF00:
        Row += 'g';
        break;
      case 0xFF0000:
        Row += 'b';
        break;
      default:
        Row += '?';
        break;
      }
    }
    Rows.push_back(Row);
  }
  return Rows;
}

inline bool SamePixels(const TBitmap& A, const TBitmap& B) {
  if (A.Width() != B.Width() || A.Height() != B.Height())
    return false;
  for (int32_t Y = 0; Y < A.Height(); ++Y)
    for (int32_t X = 0; X < A.Width(); ++X)
      if (A.Pixel(X, Y) != B.Pixel(X, Y))
        return false;
  return true;
}

} // namespace kreslio::test
