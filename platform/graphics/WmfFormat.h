#pragma once

// The placeable Windows metafile (old format), written and read by our own
// code: a 22-byte placeable header, the standard header, then records.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace kreslio {

class TMetafile;

// Record functions we write, and read back.
enum TWmfFunction : uint16_t {
  META_EOF = 0x0000,
  META_SAVEDC = 0x001E,
  META_SETBKMODE = 0x0102,
  META_SETPOLYFILLMODE = 0x0106,
  META_RESTOREDC = 0x0127,
  META_SELECTOBJECT = 0x012D,
  META_DELETEOBJECT = 0x01F0,
  META_SETBKCOLOR = 0x0201,
  META_SETTEXTCOLOR = 0x0209,
  META_SETWINDOWORG = 0x020B,
  META_SETWINDOWEXT = 0x020C,
  META_LINETO = 0x0213,
  META_MOVETO = 0x0214,
  META_CREATEPENINDIRECT = 0x02FA,
  META_CREATEFONTINDIRECT = 0x02FB,
  META_CREATEBRUSHINDIRECT = 0x02FC,
  META_POLYGON = 0x0324,
  META_INTERSECTCLIPRECT = 0x0416,
  META_ELLIPSE = 0x0418,
  META_RECTANGLE = 0x041B,
  META_TEXTOUT = 0x0521,
  META_STRETCHDIB = 0x0F43,
};

constexpr uint32_t WmfPlaceableKey = 0x9AC6CDD7;

// Raises Exception when a coordinate does not fit in 16 bits.
std::vector<uint8_t> WriteWmf(const TMetafile& Metafile);

// Replaces Metafile's frame and records; raises Exception for a malformed
// file and never reads outside [Data, Data + Size).
void ReadWmf(const uint8_t* Data, size_t Size, TMetafile& Metafile);

} // namespace kreslio
