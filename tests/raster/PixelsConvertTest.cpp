/*
 * Tests how TPixels takes in other graphics, how it is drawn onto a bitmap canvas, how
 * TSystemPixels resizes, and how pixels pass through the decoded-image and PNG codec paths. Packed
 * pixel words are 0xAARRGGBB as PackPixel builds them, while TColor values such as bitmap pixels
 * are 0x00BBGGRR, so 0x0000FF is red. TBarGraphic gives a known share of coverage. This lets
 * Assign, which draws other graphics on white, be contrasted with RenderGraphic and metafile
 * import, which keep coverage as alpha.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/graphics/Bitmap.h"
#include "platform/graphics/DecodedImage.h"
#include "platform/graphics/Metafile.h"
#include "platform/graphics/MetafileCanvas.h"
#include "platform/graphics/PngCodec.h"
#include "raster/Pixels.h"
#include "raster/SystemPixels.h"
#include "util/Errors.h"

namespace kreslio {
namespace {

uint32_t Opaque(uint8_t R, uint8_t G, uint8_t B) { return PackPixel(R, G, B, 255); }

// A vector picture: fills the fraction Share of its target's width (from the
// left) with Color.
class TBarGraphic : public TGraphic {
public:
  TBarGraphic(int32_t W, int32_t H, double Share, TColor Color)
      : FW(W), FH(H), FShare(Share), FColor(Color) {}
  int32_t Width() const override { return FW; }
  int32_t Height() const override { return FH; }
  // The bar's right edge truncates Dest.Width() * Share toward zero, e.g. 4 * 0.5 = 2, so a share
  // of 0 fills an empty rectangle.
  void DrawOn(TCanvas& Canvas, const TRect& Dest) const override {
    Canvas.Brush.Color = FColor;
    Canvas.Brush.Style = bsSolid;
    const int32_t Right = Dest.Left + static_cast<int32_t>(Dest.Width() * FShare);
    Canvas.FillRect({Dest.Left, Dest.Top, Right, Dest.Bottom});
  }

private:
  int32_t FW, FH;
  double FShare;
  TColor FColor;
};

// Assigning an image to itself must keep its pixels. A TSystemPixels copy keeps straight colour,
// including white at alpha 0. Assigning null empties the image and releases its buffer.
TEST(PixelsAssign, SelfNullAndPixelImages) {
  TPixels P(2, 1);
  P.SetPixel(0, 0, 0x80112233);
  P.SetPixel(1, 0, 0x00FFFFFF);
  P.Assign(P);
  EXPECT_EQ(P.Pixel(0, 0), 0x80112233u);

  TSystemPixels S;
  S.Assign(P);
  ASSERT_EQ(S.Width(), 2);
  EXPECT_EQ(S.Pixel(0, 0), 0x80112233u);
  EXPECT_EQ(S.Pixel(1, 0), 0x00FFFFFFu);

  P.Assign(nullptr);
  EXPECT_TRUE(P.Empty());
  EXPECT_EQ(P.Bits(), nullptr);
}

// A fresh bitmap reads as white where nothing was set, and every pixel arrives with alpha 255.
TEST(PixelsAssign, BitmapArrivesOpaque) {
  TBitmap B(2, 2);
  B.SetPixel(0, 0, 0x0000FF); // red
  B.SetPixel(1, 1, 0xFF0000); // blue
  TPixels P;
  P.Assign(B);
  ASSERT_EQ(P.Width(), 2);
  EXPECT_EQ(P.Pixel(0, 0), Opaque(255, 0, 0));
  EXPECT_EQ(P.Pixel(1, 0), Opaque(255, 255, 255));
  EXPECT_EQ(P.Pixel(1, 1), Opaque(0, 0, 255));
  EXPECT_EQ(P.AlphaKind(), akOpaque);
}

// Half of the four pixels are green; the rest are opaque white rather than transparent.
TEST(PixelsAssign, OtherGraphicsAreDrawnOnWhite) {
  TPixels P;
  P.Assign(TBarGraphic(4, 1, 0.5, 0x00FF00));
  ASSERT_EQ(P.Width(), 4);
  EXPECT_EQ(P.Pixel(0, 0), Opaque(0, 255, 0));
  EXPECT_EQ(P.Pixel(1, 0), Opaque(0, 255, 0));
  EXPECT_EQ(P.Pixel(2, 0), Opaque(255, 255, 255));
}

TEST(PixelsRender, RecoversCoverageAndStraightColour) {
  // 8 samples across 2 pixels: 6 of them covered, so pixel 1 is half covered.
  TPixels P(2, 1);
  P.RenderGraphic(TBarGraphic(2, 1, 0.75, 0x0000FF));
  EXPECT_EQ(P.Pixel(0, 0), Opaque(255, 0, 0));
  // T = 2040: alpha 2040 shr 4 = 127; red 2040 * 255 div 2040 = 255.
  EXPECT_EQ(P.Pixel(1, 0), PackPixel(255, 0, 0, 127));

  // Nothing drawn: four zero bytes, even though the sheets were white and black.
  TPixels Q(3, 2);
  // Every byte is set to 0x77 so that any byte the render leaves unwritten fails the check below.
  std::memset(Q.Bits(), 0x77, static_cast<size_t>(Q.BitsSize()));
  Q.RenderGraphic(TBarGraphic(3, 2, 0, 0x0000FF));
  for (int32_t I = 0; I < Q.BitsSize(); ++I)
    ASSERT_EQ(Q.Bits()[I], 0) << I;
}

TEST(PixelsRender, MetafileImportKeepsCoverage) {
  TMetafile M(4, 3);
  {
    TMetafileCanvas Canvas(M);
    Canvas.Brush.Color = 0x0000FF;
    Canvas.FillRect({0, 0, 2, 3});
    Canvas.Pen.Color = 0xFF0000;
    // A one-pixel blue line from (2, 1) to (3, 1), next to the red fill over columns 0 and 1.
    Canvas.MoveTo(2, 1);
    Canvas.LineTo(3, 1);
  }
  TPixels P;
  P.Assign(M);
  ASSERT_EQ(P.Width(), 4);
  ASSERT_EQ(P.Height(), 3);
  EXPECT_EQ(P.Pixel(0, 0), Opaque(255, 0, 0));
  EXPECT_EQ(P.Pixel(1, 2), Opaque(255, 0, 0));
  // Pixels nothing touched are all zero, not white.
  EXPECT_EQ(P.Pixel(3, 0), 0u);
  EXPECT_EQ(P.Pixel(2, 2), 0u);
  // The thin line covers part of its pixel: translucent, but pure blue.
  const uint32_t Line = P.Pixel(2, 1);
  EXPECT_GT(Line >> 24, 0u);
  EXPECT_LT(Line >> 24, 255u);
  EXPECT_EQ(Line & 0xFFFFFF, 0x0000FFu);
}

TEST(PixelsRender, LargeImagesRenderInTilesWithoutSeams) {
  // Wider than one tile, and more than 16384 samples across.
  TPixels P(4200, 2);
  P.RenderGraphic(TBarGraphic(4200, 2, 0.5, 0x102030));
  // Half of 4200 is 2100, so column 2099 is the last filled and 2100 the first empty.
  for (int32_t X : {0, 255, 256, 257, 2099})
    EXPECT_EQ(P.Pixel(X, 1), Opaque(0x30, 0x20, 0x10)) << X;
  for (int32_t X : {2100, 2304, 4199})
    EXPECT_EQ(P.Pixel(X, 0), 0u) << X;
}

// The target starts white. A TPixels image is painted without its alpha, so the fully transparent
// red still covers columns 1 and 2 of the stretch.
TEST(PixelsDraw, PixelImagePaintsOpaqueAndEmptyPaintsNothing) {
  TBitmap Target(4, 1);
  TPixels P(1, 1);
  P.SetPixel(0, 0, PackPixel(255, 0, 0, 0)); // transparent, yet painted
  Target.Canvas().StretchDraw({1, 0, 3, 1}, P);
  EXPECT_EQ(Target.Pixel(0, 0), 0xFFFFFF);
  EXPECT_EQ(Target.Pixel(1, 0), 0x0000FF);
  EXPECT_EQ(Target.Pixel(2, 0), 0x0000FF);
  EXPECT_EQ(Target.Pixel(3, 0), 0xFFFFFF);

  TPixels Empty;
  EXPECT_NO_THROW(Target.Canvas().Draw(0, 0, Empty));
  TSystemPixels EmptySystem;
  EXPECT_NO_THROW(Target.Canvas().Draw(0, 0, EmptySystem));
  EXPECT_EQ(Target.Pixel(0, 0), 0xFFFFFF);
}

// Red at alpha 128 over white comes out near 127 in green and blue. A fully transparent pixel
// leaves white, and an opaque one replaces it; TColor 0xFF0000 is blue.
TEST(PixelsDraw, SystemPixelsBlendPremultiplied) {
  TBitmap Target(3, 1);
  TSystemPixels S(3, 1);
  // Premultiplied: red at alpha 128 is (128, 0, 0, 128).
  S.SetPixel(0, 0, PackPixel(128, 0, 0, 128));
  S.SetPixel(1, 0, PackPixel(0, 0, 0, 0));
  S.SetPixel(2, 0, PackPixel(0, 0, 255, 255));
  Target.Canvas().Draw(0, 0, S);
  const TColor Half = Target.Pixel(0, 0);
  EXPECT_EQ(Half & 0xFF, 255);
  EXPECT_NEAR((Half >> 8) & 0xFF, 127, 1);
  EXPECT_NEAR((Half >> 16) & 0xFF, 127, 1);
  EXPECT_EQ(Target.Pixel(1, 0), 0xFFFFFF);
  EXPECT_EQ(Target.Pixel(2, 0), 0xFF0000);
}

// 10 x 20 and 20 x 10 both take 10 * 20 * 4 = 800 bytes. Rows run bottom up, so row 9, the last of
// 10, starts the buffer.
TEST(PixelsSystem, ResizeAlwaysTakesANewSection) {
  TSystemPixels S(10, 20);
  EXPECT_EQ(S.BitsSize(), 800);
  S.SetPixel(0, 0, 1);
  S.SetSize(20, 10);
  EXPECT_EQ(S.BitsSize(), 800);
  EXPECT_EQ(S.Width(), 20);
  EXPECT_EQ(S.Header().biWidth, 20);
  EXPECT_EQ(S.Header().biSizeImage, 800u);
  EXPECT_EQ(S.Row(9), S.Bits());
  // A zero side empties the image whatever the other side is.
  S.SetSize(0, 5);
  EXPECT_EQ(S.Bits(), nullptr);
  EXPECT_TRUE(S.Empty());
}

// AssignTo writes bytes B, G, R, A in straight colour and zeroes the colour of alpha-0 pixels. The
// PNG round trip keeps that zero and the other alphas exactly.
TEST(PixelsCodec, ExportZeroesTransparentPixelsAndImportKeepsAlpha) {
  TPixels P(3, 1);
  P.SetPixel(0, 0, 0x00ABCDEF); // transparent with a colour
  P.SetPixel(1, 0, 0x80102030);
  P.SetPixel(2, 0, 0xFF405060);
  TDecodedImage Image;
  P.AssignTo(Image);
  EXPECT_TRUE(Image.HasAlpha);
  const std::vector<uint8_t> Expected = {0, 0, 0, 0, 0x30, 0x20, 0x10, 0x80, 0x60, 0x50, 0x40, 0xFF};
  EXPECT_EQ(Image.Pixels, Expected);

  const std::string Name = testing::TempDir() + "kreslio_pixels.png";
  P.SaveToPng(Name);
  TPixels Q;
  Q.LoadFromPng(Name);
  std::remove(Name.c_str());
  ASSERT_EQ(Q.Width(), 3);
  EXPECT_EQ(Q.Pixel(0, 0), 0u);
  EXPECT_EQ(Q.Pixel(1, 0), 0x80102030u);
  EXPECT_EQ(Q.Pixel(2, 0), 0xFF405060u);
}

// Without alpha, the fourth byte of each pixel (0 and 9 here) is ignored, and every pixel is
// opaque.
TEST(PixelsCodec, PicturesWithoutAlphaArriveOpaque) {
  TDecodedImage Image;
  Image.Width = 2;
  Image.Height = 1;
  Image.HasAlpha = false;
  Image.Pixels = {1, 2, 3, 0, 4, 5, 6, 9};
  TPixels P;
  P.Assign(Image);
  EXPECT_EQ(P.Pixel(0, 0), Opaque(3, 2, 1));
  EXPECT_EQ(P.Pixel(1, 0), Opaque(6, 5, 4));

  // A 24-bit PNG through the codec.
  TBitmap B(1, 1);
  B.SetPixel(0, 0, 0x336699);
  const std::vector<uint8_t> Png = WritePngMemory(B);
  // TColor 0x336699 is red 0x99, green 0x66 and blue 0x33.
  P.Assign(ReadPngMemory(Png.data(), Png.size()));
  EXPECT_EQ(P.Pixel(0, 0), Opaque(0x99, 0x66, 0x33));

  // A picture that does not hold its pixels is refused before anything changes.
  Image.Pixels.resize(4);
  // Four bytes cannot hold a 2 x 1 image at four bytes a pixel, and the image keeps the 1 x 1 size
  // from the PNG above.
  EXPECT_THROW(P.Assign(Image), Exception);
  EXPECT_EQ(P.Width(), 1);
}

} // namespace
} // namespace kreslio
