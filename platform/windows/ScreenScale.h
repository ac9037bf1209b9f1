#pragma once

// Large screens: the window shows each logical pixel as a Factor x Factor
// block of physical ones. Everything above the backends works in logical
// pixels; the backends map input and window sizes back through this.

#include <cstdint>
#include <string>

#include "platform/windows/Backend.h"

namespace kreslio {

constexpr int32_t MaxScreenScale = 4;
// Displays of at least this many dots per inch get a factor of 2 (twice 96,
// less a margin for displays that report a little under).
constexpr float DoubleScaleDpi = 168.0f;

class TScreenScale {
public:
  // Factors outside 1 .. MaxScreenScale are taken as 1.
  explicit TScreenScale(int32_t Factor = 1);
  int32_t Factor() const { return FFactor; }

  // Rounded toward minus infinity, so a captured pointer left of or above the
  // window stays outside it.
  TPoint ToLogical(TPoint Physical) const;
  // At least 1 x 1; a leftover physical row or column is not used.
  TSize ToLogical(TSize Physical) const;
  TSize ToPhysical(TSize Logical) const { return {Logical.CX * FFactor, Logical.CY * FFactor}; }
  TRect ToPhysical(const TRect& R) const {
    return {R.Left * FFactor, R.Top * FFactor, R.Right * FFactor, R.Bottom * FFactor};
  }
  // Positions and sizes of a backend event from physical to logical.
  void ToLogical(TBackendEvent& Event) const;

  // Writes Area of the logical frame (Pixels, Stride values a row) enlarged
  // without filtering to Dest, the physical pixel of Area's top-left corner,
  // DestStride values a row.
  void Enlarge(const uint32_t* Pixels, int32_t Stride, const TRect& Area, uint32_t* Dest,
               int32_t DestStride) const;

private:
  int32_t FFactor;
};

// The factor KRESLIO_SCALE asks for: Value null or empty gives 0 (let the
// display decide); a whole number 1 .. MaxScreenScale gives itself; anything
// else gives 0 and a line for the user in Warning.
int32_t ScaleFromVariable(const char* Value, std::string& Warning);

// The factor a display suggests: 2 at DoubleScaleDpi or more when the window
// at twice its size fits the display's usable area, else 1. Dpi <= 0 means
// unknown.
int32_t ScaleForDisplay(float Dpi, TSize Usable, TSize Window);

} // namespace kreslio
