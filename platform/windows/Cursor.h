#pragma once

// Cursors: a few system shapes, plus colour cursors made from 32-bit pixels
// with alpha and a hot spot.

#include <cstdint>
#include <memory>
#include <vector>

#include "util/Types.h"

namespace kreslio {

enum TSystemCursor : uint8_t {
  scArrow,
  scIBeam,
  scWait,
  scCross,
  scSizeAll,
  scHand,
  scNo,
  scSizeNS,
  scSizeWE
};

// A colour cursor: Pixels holds Width * Height premultiplied B, G, R, A
// quadruples, top row first.
struct TCursorImage {
  int32_t Width = 0;
  int32_t Height = 0;
  TPoint HotSpot;
  std::vector<uint8_t> Pixels;
};

// A cursor handle: either a system shape or a colour image.
struct TCursorHandle {
  TSystemCursor Shape = scArrow;
  std::shared_ptr<const TCursorImage> Image; // set for a colour cursor
};
using HCURSOR = const TCursorHandle*;

// Cursor numbers of controls (TCursor); negative numbers are built in,
// positive ones are the program's own slots.
using TCursor = int16_t;
enum : TCursor {
  crDefault = 0,
  crArrow = -2,
  crCross = -3,
  crIBeam = -4,
  crSizeAll = -22,
  crSizeNS = -7,
  crSizeWE = -9,
  crDrag = -12,
  crNoDrop = -13,
  crHourGlass = -11,
  crNo = -18,
  crHandPoint = -21,
};

// The handle for a cursor number; unknown numbers give the arrow. Slots are
// filled by SetCursorSlot and live until exit.
HCURSOR CursorForNumber(TCursor Number);
void SetCursorSlot(TCursor Number, std::shared_ptr<const TCursorImage> Image);

} // namespace kreslio
