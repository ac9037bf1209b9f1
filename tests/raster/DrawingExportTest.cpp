#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <unistd.h>

#include "platform/graphics/Metafile.h"
#include "platform/graphics/PngCodec.h"
#include "raster/DrawingExport.h"
#include "util/Errors.h"

using namespace kreslio;

namespace {

// Unique per process: ctest runs tests in parallel processes.
std::string TempName(const char* Name) {
  return (std::filesystem::temp_directory_path() / (std::to_string(::getpid()) + "-" + Name)).string();
}

int32_t NonWhite(const TBitmap& B) {
  int32_t N = 0;
  for (int32_t Y = 0; Y < B.Height(); ++Y)
    for (int32_t X = 0; X < B.Width(); ++X)
      N += B.Pixel(X, Y) != clWhite;
  return N;
}

} // namespace

TEST(Thumbnail, EmptyDrawingIsPlainWhite) {
  TDisplayList L;
  auto T = CreateThumbnail(L);
  ASSERT_EQ(T->Width(), 32);
  ASSERT_EQ(T->Height(), 32);
  EXPECT_EQ(NonWhite(*T), 0);
}

TEST(Thumbnail, SmallDrawingIsCentredAndAveraged) {
  // A black dot of size 1 at scale 16: radius 8, a 17-pixel disc centred in
  // the 128-pixel work picture, so about 4 x 4 thumbnail pixels.
  TDisplayList L;
  L.AddDot(0, 0, clBlack, 1);
  auto T = CreateThumbnail(L);
  EXPECT_EQ(T->Pixel(16, 16), clBlack); // the centre block is all black
  EXPECT_EQ(T->Pixel(0, 0), clWhite);
  int32_t Greys = 0; // blocks the disc's edge crosses average to grey
  for (int32_t Y = 0; Y < 32; ++Y)
    for (int32_t X = 0; X < 32; ++X) {
      const TColor C = T->Pixel(X, Y);
      if (C != clWhite && C != clBlack && (C & 0xFF) == ((C >> 16) & 0xFF))
        ++Greys;
    }
  EXPECT_GE(Greys, 4);
}

TEST(Thumbnail, ASmallThinLineIsFittedAndKeepsItsColour) {
  // One grid step of the thinnest red line: about 24 thumbnail pixels long,
  // with pixels of the line's own colour, not a faint grey stub.
  TDisplayList L;
  L.LineTo(1, 0, 0x0000FF, 0); // red
  auto T = CreateThumbnail(L);
  int32_t Red = 0, Left = 32, Right = -1;
  for (int32_t Y = 0; Y < 32; ++Y)
    for (int32_t X = 0; X < 32; ++X)
      if (T->Pixel(X, Y) == 0x0000FF) {
        ++Red;
        Left = std::min(Left, X);
        Right = std::max(Right, X);
      }
  EXPECT_GE(Right - Left + 1, 20);
  EXPECT_GE(Red, 20);
  EXPECT_EQ(T->Pixel(0, 0), clWhite);
}

TEST(Thumbnail, ASmallDrawingFarFromTheOriginIsShown) {
  TDisplayList L;
  // Fitted at scale 96, the shift to the picture still fits 32 bits.
  L.MoveTo(20000000, 0);
  L.LineTo(20000001, 1, clBlack, 3);
  auto T = CreateThumbnail(L);
  EXPECT_GT(NonWhite(*T), 20);
}

TEST(Thumbnail, LargeDrawingsAreScaledDown) {
  TDisplayList L;
  L.LineTo(1000, 0, 255, 1); // 16,000 pixels wide at scale 16: drawn at scale 1
  auto T = CreateThumbnail(L);
  EXPECT_GT(NonWhite(*T), 10);
}

TEST(Thumbnail, DrawingsFarFromTheOriginAreShown) {
  // At scale 16 these lie beyond 2^31 pixels; at scale 1 they fit.
  for (const int32_t X : {200000000, -200000000, 2000000000}) {
    TDisplayList L;
    L.MoveTo(X, 0);
    L.LineTo(X + 500, 300, 0, 5);
    auto T = CreateThumbnail(L);
    EXPECT_GT(NonWhite(*T), 5) << X;
  }
}

TEST(PictureExport, EmptyDrawingIsOneWhitePixel) {
  TDisplayList L;
  const std::string Name = TempName("kreslio-empty.png");
  ExportPng(L, 32, Name);
  const TDecodedImage Image = ReadPng(Name);
  EXPECT_EQ(Image.Width, 1);
  EXPECT_EQ(Image.Height, 1);
  std::remove(Name.c_str());
}

TEST(PictureExport, PngIsSizedFromTheBoundsAndClamped) {
  TDisplayList L;
  L.LineTo(2, 0, 0, 0); // at scale 10: (-1, -1) to (22, 2)
  const std::string Name = TempName("kreslio-line.png");
  ExportPng(L, 10, Name);
  TDecodedImage Image = ReadPng(Name);
  EXPECT_EQ(Image.Width, 23);
  EXPECT_EQ(Image.Height, 3);
  TDisplayList Huge;
  Huge.LineTo(200, 300, 0, 0);
  ExportPng(Huge, 32, Name);
  Image = ReadPng(Name);
  EXPECT_EQ(Image.Width, 4096);
  EXPECT_EQ(Image.Height, 4096);
  std::remove(Name.c_str());
}

TEST(PictureExport, MetafileHoldsTheDrawingAtItsSize) {
  TDisplayList L;
  L.LineTo(0, -3, 255, 3);
  L.LineTo(3, -3, 255, 3);
  L.LineTo(0, 0, 255, 3);
  L.Fill(0x00FF00);
  const std::string Name = TempName("kreslio-export.wmf");
  ExportMetafile(L, 32, Name);
  TMetafile M;
  M.LoadFromFile(Name);
  const TRect B = L.GetBounds(32);
  EXPECT_EQ(M.Width(), B.Width());
  EXPECT_EQ(M.Height(), B.Height());
  // Replayed onto a bitmap it shows the green fill inside the triangle.
  TBitmap Picture(M.Width(), M.Height());
  Picture.Canvas().Draw(0, 0, M);
  EXPECT_EQ(Picture.Pixel(-B.Left + 20, -B.Top - 60), 0x00FF00);
  EXPECT_EQ(Picture.Pixel(0, M.Height() - 1), clWhite);
  std::remove(Name.c_str());
}

TEST(DisplayListPaint, DotsAreFilledWhateverStylesTheCanvasHas) {
  struct TCase {
    TPenStyle Pen;
    TBrushStyle Brush;
  };
  for (const TCase C : {TCase{psSolid, bsClear}, TCase{psClear, bsClear}, TCase{psClear, bsSolid}}) {
    TDisplayList L;
    L.AddDot(2, 2, 0x0000FF, 2); // radius 10 at scale 10
    TBitmap Picture(40, 40);
    Picture.Canvas().Pen.Style = C.Pen;
    Picture.Canvas().Brush.Style = C.Brush;
    L.Paint(Picture.Canvas(), 0, 0, 10);
    EXPECT_EQ(Picture.Pixel(20, 20), 0x0000FF) << "centre, pen " << int(C.Pen) << " brush " << int(C.Brush);
    EXPECT_EQ(Picture.Pixel(14, 20), 0x0000FF) << "inside, pen " << int(C.Pen) << " brush " << int(C.Brush);
  }
}

TEST(PictureExport, BoundsBeyond32BitsAreRefused) {
  // forward 100 a million times from the origin: one line up to y = -1e8.
  TDisplayList Far;
  Far.LineTo(0, -100000000, 0, 1);
  // At scale 21 the picture is 2.1e9 pixels tall and still fits.
  const TRect B = ExportBounds(Far, 21);
  EXPECT_EQ(int64_t(B.Height()), 2100000000LL + 2 * 5 + 1);
  EXPECT_GT(B.Height(), 0);
  EXPECT_THROW(ExportBounds(Far, 22), Exception); // 2.2e9 pixels tall
  EXPECT_THROW(ExportBounds(Far, 1024), Exception);
  // A drawing far from the origin but small keeps its place.
  TDisplayList Away;
  Away.MoveTo(2000000, 0);
  Away.LineTo(2000001, 0, 0, 0);
  EXPECT_EQ(ExportBounds(Away, 1000), (TRect{1999999999, -1, 2000001002, 2}));
  EXPECT_THROW(ExportBounds(Away, 1100), Exception); // its right side passes 2^31

  const std::string Name = TempName("kreslio-far");
  using TExport = void (*)(const TDisplayList&, int32_t, const std::string&);
  for (const TExport Export : {TExport{ExportPng}, TExport{ExportSvg}, TExport{ExportMetafile}}) {
    EXPECT_THROW(Export(Far, 32, Name), Exception);
    EXPECT_FALSE(std::filesystem::exists(Name));
  }
}
