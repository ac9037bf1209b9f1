// Imports of other pictures into TPixels.

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Metafile.h"
#include "raster/Pixels.h"

namespace kreslio {

void TPixels::Assign(const TGraphic* Source) {
  if (!Source) {
    SetSize(0, 0);
    return;
  }
  // A TPixels source copies its buffer; assigning an image to itself changes nothing.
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
  // Both images then have the same size and bottom-up layout, so one memcpy of FBitsSize bytes
  // copies every row.
  SetSize(Source.Width(), Source.Height());
  if (FBitsSize > 0)
    std::memcpy(FBits, Source.Bits(), static_cast<size_t>(FBitsSize));
}

// Reads three bytes per pixel from each scan line, so the bitmap must hold 24-bit rows; alpha is
// set to 255.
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
  // Clamped as SetSize would be, so the bitmap has the size the image will get.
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
  // The whole graphic is drawn four times larger and shifted so the tile's top-left pixel lands at
  // the sheet's origin.
  const int32_t Left = -Supersample * TileX;
  const int32_t Top = -Supersample * TileY;
  Canvas.StretchDraw({Left, Top, Left + Supersample * W, Top + Supersample * H}, Graphic);
}

int32_t SampleSum(const TBitmap& Sheet, int32_t SX, int32_t SY, int32_t Channel) {
  // Sum of one channel over a 4 x 4 block of samples, 0..4080.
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
      // Edge tiles shrink to what is left of the image.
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
          // Over black a sample is colour times coverage; over white it gains 255 times the
          // uncovered part, so V is the lack of coverage on the 4080 scale, averaged over the
          // channels.
          int32_t V = 0;
          for (int32_t C = 0; C < 3; ++C) {
            K[C] = SampleSum(Black, Supersample * X, Supersample * Y, C);
            V += std::abs(SampleSum(White, Supersample * X, Supersample * Y, C) - K[C]);
          }
          V /= 3;
          // Nothing drawn in this pixel: all four bytes are 0.
          if (V >= Full) {
            std::memset(D, 0, 4);
            continue;
          }
          // T is coverage on the 4080 scale. Example: red 200 at half coverage gives K = 1600 and
          // a white excess of 2040, so T = 2040, red = 1600 * 255 / 2040 = 200 and alpha = 2040 >>
          // 4 = 127.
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
