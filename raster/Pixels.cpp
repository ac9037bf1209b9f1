#include "raster/Pixels.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>
#include <vector>

#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Metafile.h"

namespace kreslio {

TPixels::TPixels() { FHeader.biSizeImage = 0; }

TPixels::TPixels(int32_t Width, int32_t Height) : TPixels() { SetSize(Width, Height); }

TPixels::~TPixels() {
  // Virtual dispatch does not reach a derived class here; each class frees its own.
  if (FBits)
    TPixels::FreeBits();
}

void TPixels::SetSize(int32_t Width, int32_t Height) {
  Width = std::clamp(Width, 0, MaxSide);
  Height = std::clamp(Height, 0, MaxSide);
  if (Width == FWidth && Height == FHeight)
    return;
  AllocBits(Width, Height);
  FWidth = Width;
  FHeight = Height;
  UpdateRows();
}

void TPixels::UpdateRows() {
  FRowStride = -4 * FWidth;
  FTopRow = FBits ? FBits + FBitsSize - 4 * FWidth : nullptr;
  FBounds = {0, 0, FWidth, FHeight};
}

void TPixels::AllocBits(int32_t Width, int32_t Height) {
  const int32_t Bytes = 4 * Width * Height; // at most 4 * 16384 * 16384 = 2^30
  if (Bytes != FBitsSize) {
    uint8_t* Bits = nullptr;
    if (Bytes > 0) {
      Bits = static_cast<uint8_t*>(std::malloc(static_cast<size_t>(Bytes)));
      if (!Bits)
        throw std::bad_alloc();
    }
    FreeBits();
    FBits = Bits;
    FBitsSize = Bytes;
  }
  FHeader.biWidth = Width;
  FHeader.biHeight = Height;
  FHeader.biSizeImage = static_cast<uint32_t>(Bytes);
}

void TPixels::FreeBits() {
  std::free(FBits);
  FBits = nullptr;
  FBitsSize = 0;
}

uint32_t TPixels::Pixel(int32_t X, int32_t Y) const {
  uint32_t Value;
  std::memcpy(&Value, Row(Y) + 4 * X, 4);
  return Value;
}

void TPixels::SetPixel(int32_t X, int32_t Y, uint32_t Value) { std::memcpy(Row(Y) + 4 * X, &Value, 4); }

TImageView TPixels::View() const { return {FTopRow, FWidth, FHeight, FRowStride, ifBGRA32}; }

void TPixels::InvertAlpha() {
  for (int32_t I = 3; I < FBitsSize; I += 4)
    FBits[I] = static_cast<uint8_t>(255 - FBits[I]);
}

TAlphaKind TPixels::AlphaKind() const {
  bool Zero = false;
  bool Full = false;
  for (int32_t I = 3; I < FBitsSize; I += 4) {
    const uint8_t A = FBits[I];
    if (A == 0)
      Zero = true;
    else if (A == 255)
      Full = true;
    else
      return akTranslucent;
  }
  if (Zero && Full)
    return akMasked;
  return Full ? akOpaque : akTransparent;
}

} // namespace kreslio

namespace kreslio {

void TPixels::DrawOn(TCanvas& Canvas, const TRect& Dest) const {
  if (Empty())
    return;
  DrawToDC(Canvas, Dest);
}

// Painted opaque: the alpha byte is dropped on the way.
void TPixels::DrawToDC(TCanvas& Canvas, const TRect& Dest) const {
  if (Empty())
    return;
  const int32_t Stride = (3 * FWidth + 3) & ~3;
  std::vector<uint8_t> Rows(static_cast<size_t>(Stride) * FHeight);
  for (int32_t Y = 0; Y < FHeight; ++Y) {
    const uint8_t* S = Row(Y);
    uint8_t* D = Rows.data() + static_cast<size_t>(Stride) * Y;
    for (int32_t X = 0; X < FWidth; ++X, S += 4, D += 3) {
      D[0] = S[0];
      D[1] = S[1];
      D[2] = S[2];
    }
  }
  Canvas.DrawImage(Dest, {Rows.data(), FWidth, FHeight, Stride, ifBGR24});
}

} // namespace kreslio

namespace kreslio {

void TPixels::Assign(const TGraphic* Source) {
  if (!Source) {
    SetSize(0, 0);
    return;
  }
  if (const auto* Pixels = dynamic_cast<const TPixels*>(Source)) {
    if (Pixels != this)
      AssignPixels(*Pixels);
    return;
  }
  if (const auto* Bitmap = dynamic_cast<const TBitmap*>(Source)) {
    AssignBitmap24(*Bitmap);
    return;
  }
  if (dynamic_cast<const TMetafile*>(Source)) {
    SetSize(Source->Width(), Source->Height());
    RenderGraphic(*Source);
    return;
  }
  AssignByDrawing(*Source);
}

void TPixels::AssignPixels(const TPixels& Source) {
  SetSize(Source.Width(), Source.Height());
  if (FBitsSize > 0)
    std::memcpy(FBits, Source.Bits(), static_cast<size_t>(FBitsSize));
}

void TPixels::AssignBitmap24(const TBitmap& Source) {
  SetSize(Source.Width(), Source.Height());
  for (int32_t Y = 0; Y < FHeight; ++Y) {
    const uint8_t* S = Source.ScanLine(Y);
    uint8_t* D = Row(Y);
    for (int32_t X = 0; X < FWidth; ++X, S += 3, D += 4) {
      D[0] = S[0];
      D[1] = S[1];
      D[2] = S[2];
      D[3] = 255;
    }
  }
}

// Any other picture is drawn onto white, so its transparent parts become white.
void TPixels::AssignByDrawing(const TGraphic& Source) {
  const int32_t W = std::clamp(Source.Width(), 0, MaxSide);
  const int32_t H = std::clamp(Source.Height(), 0, MaxSide);
  TBitmap Bitmap(W, H); // starts white
  if (W > 0 && H > 0)
    Bitmap.Canvas().Draw(0, 0, Source);
  AssignBitmap24(Bitmap);
}

namespace {

// Samples per output pixel along each axis, and output pixels per tile side.
constexpr int32_t Supersample = 4;
constexpr int32_t RenderTile = 256;

void RenderTileOver(const TGraphic& Graphic, TBitmap& Sheet, TColor Background, int32_t W, int32_t H,
                    int32_t TileX, int32_t TileY) {
  TCanvas& Canvas = Sheet.Canvas();
  Canvas.Brush.Color = Background;
  Canvas.Brush.Style = bsSolid;
  Canvas.FillRect({0, 0, Sheet.Width(), Sheet.Height()});
  const int32_t Left = -Supersample * TileX;
  const int32_t Top = -Supersample * TileY;
  Canvas.StretchDraw({Left, Top, Left + Supersample * W, Top + Supersample * H}, Graphic);
}

int32_t SampleSum(const TBitmap& Sheet, int32_t SX, int32_t SY, int32_t Channel) {
  int32_t Sum = 0;
  for (int32_t J = 0; J < Supersample; ++J) {
    const uint8_t* P = Sheet.ScanLine(SY + J) + 3 * SX + Channel;
    for (int32_t I = 0; I < Supersample; ++I, P += 3)
      Sum += *P;
  }
  return Sum;
}

} // namespace

// Renders over black (colour x coverage) and over white; their difference is
// the lack of coverage. Done in tiles so large images need no huge sheets.
void TPixels::RenderGraphic(const TGraphic& Graphic) {
  constexpr int32_t Full = 255 * Supersample * Supersample; // 4080
  for (int32_t TileY = 0; TileY < FHeight; TileY += RenderTile)
    for (int32_t TileX = 0; TileX < FWidth; TileX += RenderTile) {
      const int32_t TW = std::min(RenderTile, FWidth - TileX);
      const int32_t TH = std::min(RenderTile, FHeight - TileY);
      TBitmap Black(Supersample * TW, Supersample * TH);
      TBitmap White(Supersample * TW, Supersample * TH);
      RenderTileOver(Graphic, Black, clBlack, FWidth, FHeight, TileX, TileY);
      RenderTileOver(Graphic, White, clWhite, FWidth, FHeight, TileX, TileY);
      for (int32_t Y = 0; Y < TH; ++Y) {
        uint8_t* D = Row(TileY + Y) + 4 * TileX;
        for (int32_t X = 0; X < TW; ++X, D += 4) {
          int32_t K[3];
          int32_t V = 0;
          for (int32_t C = 0; C < 3; ++C) {
            K[C] = SampleSum(Black, Supersample * X, Supersample * Y, C);
            V += std::abs(SampleSum(White, Supersample * X, Supersample * Y, C) - K[C]);
          }
          V /= 3;
          if (V >= Full) {
            std::memset(D, 0, 4);
            continue;
          }
          const int32_t T = Full - V;
          // Channels above 255 come only from renderings that disagree; clamp them.
          for (int32_t C = 0; C < 3; ++C)
            D[C] = static_cast<uint8_t>(std::min(K[C] * 255 / T, 255));
          D[3] = static_cast<uint8_t>(T >> 4);
        }
      }
    }
}

} // namespace kreslio
