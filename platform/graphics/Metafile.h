#pragma once

// A recorded picture: the canvas calls made on a TMetafileCanvas, kept with
// the pen, brush, font and clip of each call. It replays onto any canvas
// (scaled into the target rectangle) and is saved as a placeable Windows
// metafile in the old format (WmfFormat.h), which it can also load back.

#include <cstdint>
#include <string>
#include <vector>

#include "util/Canvas.h"

namespace kreslio {

enum TMetaKind : uint8_t { mkLine, mkRectangle, mkFillRect, mkEllipse, mkPolygon, mkText, mkImage };

struct TMetaRecord {
  TMetaKind Kind = mkLine;
  TPen Pen;
  TBrush Brush;
  TFont Font;
  // mkLine: from, to. Rectangles and ellipses: top-left, bottom-right.
  // mkPolygon: the vertices. mkText: the cell's top-left. mkImage: the
  // destination's top-left and bottom-right.
  std::vector<TPoint> Points;
  std::string Text; // mkText, UTF-8
  // mkImage: BGRA with straight alpha, top row first, 4 * ImageWidth a row.
  int32_t ImageWidth = 0;
  int32_t ImageHeight = 0;
  std::vector<uint8_t> Pixels;
  // The clip in metafile coordinates when the call was made.
  bool HasClip = false;
  TRect Clip;
};

class TMetafile : public TGraphic {
public:
  // Logical units per inch written into the placeable header.
  static constexpr uint16_t Inch = 96;

  TMetafile() = default;
  TMetafile(int32_t W, int32_t H) { SetSize(W, H); }

  // The picture's frame is (0, 0, W, H); recorded calls are kept.
  void SetSize(int32_t W, int32_t H);
  int32_t Width() const override { return FWidth; }
  int32_t Height() const override { return FHeight; }

  void Clear() { FRecords.clear(); }
  void Add(TMetaRecord Record) { FRecords.push_back(std::move(Record)); }
  const std::vector<TMetaRecord>& Records() const { return FRecords; }

  // Replays the records scaled from the frame into Dest.
  void DrawOn(TCanvas& Canvas, const TRect& Dest) const override;

  // Placeable Windows metafile. Save raises Exception when a coordinate does
  // not fit the format's 16 bits, EInOutError when the file cannot be
  // written; Load raises Exception for a malformed file.
  std::vector<uint8_t> SaveToBytes() const;
  void SaveToFile(const std::string& FileName) const;
  void LoadFromBytes(const uint8_t* Data, size_t Size);
  void LoadFromFile(const std::string& FileName);

private:
  int32_t FWidth = 0;
  int32_t FHeight = 0;
  std::vector<TMetaRecord> FRecords;
};

} // namespace kreslio
