#pragma once

// A 32-bit picture with straight alpha in one block: pixels are B, G, R, A
// bytes (the word 0xAARRGGBB), rows stored bottom-up like a DIB. Row y (0 is
// the top) starts at FTopRow + y * FRowStride; FRowStride is negative.

#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <string>

#include "raster/BitmapInfoHeader.h"
#include "util/Canvas.h"
#include "util/Types.h"

namespace kreslio {

class TBitmap;
struct TDecodedImage;

enum TAlphaKind : uint8_t { akTransparent = 0, akOpaque = 1, akMasked = 2, akTranslucent = 3 };

// The pixel word (A << 24) | (R << 16) | (G << 8) | B.
constexpr uint32_t PackPixel(uint8_t R, uint8_t G, uint8_t B, uint8_t A) {
  return (static_cast<uint32_t>(R) << 16) | (static_cast<uint32_t>(G) << 8) | B |
         (static_cast<uint32_t>(A) << 24);
}

// Exchanges bits 0-7 with bits 16-23: a pixel word to an RGBA colour and back.
constexpr uint32_t SwapRB(uint32_t Value) {
  return (Value & 0xFF00FF00u) | ((Value & 0xFFu) << 16) | ((Value >> 16) & 0xFFu);
}

class TPixels : public TGraphic {
public:
  static constexpr int32_t MaxSide = 16384;

  TPixels();
  TPixels(int32_t Width, int32_t Height); // empty, then SetSize
  ~TPixels() override;
  TPixels(const TPixels&) = delete;
  TPixels& operator=(const TPixels&) = delete;

  // Clamps each side to 0..MaxSide. The contents after a change are undefined.
  void SetSize(int32_t Width, int32_t Height);
  void SetWidth(int32_t Value) { SetSize(Value, FHeight); }
  void SetHeight(int32_t Value) { SetSize(FWidth, Value); }

  int32_t Width() const override { return FWidth; }
  int32_t Height() const override { return FHeight; }
  bool Empty() const { return FWidth == 0 || FHeight == 0; }
  bool Transparent() const { return AlphaKind() != akOpaque; }

  // Raw access for the pixel operations.
  uint8_t* Bits() { return FBits; }
  const uint8_t* Bits() const { return FBits; }
  int32_t BitsSize() const { return FBitsSize; }
  uint8_t* TopRow() { return FTopRow; }
  const uint8_t* TopRow() const { return FTopRow; }
  int32_t RowStride() const { return FRowStride; }
  const TRect& Bounds() const { return FBounds; }
  const TBitmapInfoHeader& Header() const { return FHeader; }
  uint8_t* Row(int32_t Y) { return FTopRow + static_cast<std::ptrdiff_t>(Y) * FRowStride; }
  const uint8_t* Row(int32_t Y) const { return FTopRow + static_cast<std::ptrdiff_t>(Y) * FRowStride; }
  // The pixel word of (X, Y); no bounds check.
  uint32_t Pixel(int32_t X, int32_t Y) const;
  void SetPixel(int32_t X, int32_t Y, uint32_t Value);
  // The rows as straight-alpha BGRA, top row first.
  TImageView View() const;

  // alpha := 255 - alpha everywhere.
  void InvertAlpha();
  TAlphaKind AlphaKind() const;

  // Imports: nullptr empties the image; a pixel image is copied; a 24-bit
  // bitmap arrives opaque; anything else is drawn onto white first.
  void Assign(const TGraphic* Source);
  void Assign(const TGraphic& Source) { Assign(&Source); }
  // A picture from the PNG or JPEG codec; without an alpha channel it
  // arrives opaque.
  void Assign(const TDecodedImage& Source);
  // Coverage-recovering import of a vector picture, already sized W x H.
  void RenderGraphic(const TGraphic& Graphic);
  // Export for the PNG codec (colour type 6); fully transparent pixels
  // become four zero bytes.
  void AssignTo(TDecodedImage& Dest) const;

  // PNG and JPEG files through the codecs; SaveToPng writes colour type 6.
  void LoadFromPng(const std::string& FileName);
  void LoadFromJpeg(const std::string& FileName);
  void SaveToPng(const std::string& FileName) const;

  // Draws the image stretched into Dest.
  void DrawOn(TCanvas& Canvas, const TRect& Dest) const override;

  // BMP file: a 14-byte file header, then the DIB of ReadData / WriteData.
  void LoadFromStream(std::istream& Stream);
  void SaveToStream(std::ostream& Stream);
  void LoadFromFile(const std::string& FileName);
  void SaveToFile(const std::string& FileName);
  // A DIB: info header, then the pixel bytes bottom row first, the fourth
  // byte of each pixel holding 255 - alpha.
  void ReadData(std::istream& Stream);
  void WriteData(std::ostream& Stream);

protected:
  // Provides a buffer for the new size and updates FHeader; the old buffer
  // stays when the new one cannot be had.
  virtual void AllocBits(int32_t Width, int32_t Height);
  // Releases the buffer; FBits nil and FBitsSize 0.
  virtual void FreeBits();
  // Paints the whole image stretched into Dest.
  virtual void DrawToDC(TCanvas& Canvas, const TRect& Dest) const;

  uint8_t* FBits = nullptr;
  int32_t FBitsSize = 0;
  int32_t FWidth = 0;
  int32_t FHeight = 0;
  uint8_t* FTopRow = nullptr;
  int32_t FRowStride = 0;
  TBitmapInfoHeader FHeader;
  TRect FBounds;

private:
  void UpdateRows();
  void AssignPixels(const TPixels& Source);
  void AssignBitmap24(const TBitmap& Source);
  void AssignByDrawing(const TGraphic& Source);
};

} // namespace kreslio
