/*
 * TBitmapCanvas draws onto a TBitmap through its drawing calls. Each one maps logical coordinates
 * to device pixels with Device, builds a TRasterTarget from Target (the bitmap rows plus a clip
 * narrowed to the bitmap) and hands shapes to the rasterizer functions. Text is measured with the
 * TFontMetrics that Metrics keeps and placed on whole-pixel advances, so it lands where TextExtent
 * says. Only the glyphs' ink box is copied into a cairo surface, drawn antialiased there and
 * copied back. DrawImage scales pictures nearest-neighbour and blends each row by pixel format,
 * and line drawing reuses FScratch from call to call.
 */
#include "platform/graphics/BitmapCanvas.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "platform/graphics/Bitmap.h"
#include "platform/graphics/CairoPtr.h"
#include "platform/graphics/FontMetrics.h"
#include "util/Utf8.h"

namespace kreslio {

namespace {

// (V + 127) / 255 for V in 0 .. 255 * 255: the rounded quotient.
inline uint32_t Div255(uint32_t V) { return (V + 127) / 255; }

// The glyphs of a text, placed on whole-pixel advances so that the drawn
// text matches TextExtent.
struct TGlyphRun {
  // cairo_glyph_free matches the array that cairo_scaled_font_text_to_glyphs allocates; an empty
  // run holds null with Count 0.
  std::unique_ptr<cairo_glyph_t, void (*)(cairo_glyph_t*)> Glyphs{nullptr, cairo_glyph_free};
  int Count = 0;
};

// PenX[i] is the offset of Chars[i] from BaseX, summed from M.Advance by TextOut.
TGlyphRun PlaceGlyphs(const TFontMetrics& M, const std::u32string& Chars, const std::vector<int64_t>& PenX,
                      double BaseX, double BaseY) {
  // cairo refuses invalid UTF-8 outright; re-encoded, bad bytes show as
  // U+FFFD and the rest of the text is drawn.
  const std::string Valid = EncodeUtf8(Chars);
  TGlyphRun Run;
  cairo_glyph_t* Raw = nullptr;
  // On failure the run is empty (Count 0), which TextOut treats as nothing to draw.
  if (cairo_scaled_font_text_to_glyphs(M.ScaledFont(), BaseX, BaseY, Valid.data(),
                                       static_cast<int>(Valid.size()), &Raw, &Run.Count, nullptr, nullptr,
                                       nullptr) != CAIRO_STATUS_SUCCESS)
    return {};
  Run.Glyphs.reset(Raw);
  // cairo's positions are replaced only when it made exactly one glyph per code point, because
  // only then does PenX line up glyph for glyph; since PenX has Chars.size() entries, indexing
  // below Count stays in range.
  if (static_cast<size_t>(Run.Count) == Chars.size())
    for (int I = 0; I < Run.Count; ++I)
      Raw[I].x = BaseX + static_cast<double>(PenX[static_cast<size_t>(I)]);
  return Run;
}

// A box in device coordinates, fractional as cairo reports ink.
struct TInkBox {
  double Left, Top, Right, Bottom;
  TInkBox Union(const TInkBox& B) const {
    return {std::min(Left, B.Left), std::min(Top, B.Top), std::max(Right, B.Right),
            std::max(Bottom, B.Bottom)};
  }
  // Whole pixels, a pixel wider on every side for antialiasing, clipped.
  TRect64 Pixels(const TRect& Clip) const {
    // Example: Left 3.4 and Right 9.2 in a clip of 0..100 give floor 3 minus 1 = 2 and ceil 10
    // plus 1 = 11.
    return {std::max<int64_t>(static_cast<int64_t>(std::floor(Left)) - 1, Clip.Left),
            std::max<int64_t>(static_cast<int64_t>(std::floor(Top)) - 1, Clip.Top),
            std::min<int64_t>(static_cast<int64_t>(std::ceil(Right)) + 1, Clip.Right),
            std::min<int64_t>(static_cast<int64_t>(std::ceil(Bottom)) + 1, Clip.Bottom)};
  }
};

// The ink of placed glyphs, which may overhang their cells.
TInkBox GlyphInk(const TFontMetrics& M, const TGlyphRun& Run) {
  cairo_text_extents_t Ink;
  cairo_scaled_font_glyph_extents(M.ScaledFont(), Run.Glyphs.get(), Run.Count, &Ink);
  // cairo reports the run's extents relative to the first glyph's origin, so that origin is added
  // back; the run must hold at least one glyph, which TextOut checks before calling.
  const double L = Run.Glyphs.get()[0].x + Ink.x_bearing, T = Run.Glyphs.get()[0].y + Ink.y_bearing;
  return {L, T, L + Ink.width, T + Ink.height};
}

// Copies Box of the 24-bit target into a cairo surface, lets Paint draw on it
// in device coordinates, and copies the result back: only the box is
// converted, however large the bitmap.
template <class TPaint> void DrawWithCairo(const TRasterTarget& T, const TRect64& Box, TPaint Paint) {
  // A box that was clipped to nothing draws nothing, and so does a surface that cannot be created;
  // the target is left untouched in both cases.
  if (Box.Left >= Box.Right || Box.Top >= Box.Bottom)
    return;
  const int W = static_cast<int>(Box.Width()), H = static_cast<int>(Box.Height());
  // RGB24 keeps one 32-bit word per pixel with the top byte unused, which is why the copy loops
  // pack and unpack whole words.
  TCairoSurface Surface(cairo_image_surface_create(CAIRO_FORMAT_RGB24, W, H));
  if (cairo_surface_status(Surface.get()) != CAIRO_STATUS_SUCCESS)
    return;
  uint8_t* Data = cairo_image_surface_get_data(Surface.get());
  const int Stride = cairo_image_surface_get_stride(Surface.get());
  // 24-bit B, G, R into cairo's native 0x00RRGGBB words, and back below.
  for (int Row = 0; Row < H; ++Row) {
    // Box lies inside the target's clip, because TextOut passes Ink.Pixels(T.Clip), and each
    // target pixel is 3 bytes.
    const uint8_t* Src = T.Bits + (Box.Top + Row) * T.Stride + Box.Left * 3;
    auto* Dst = reinterpret_cast<uint32_t*>(Data + static_cast<ptrdiff_t>(Row) * Stride);
    for (int Col = 0; Col < W; ++Col, Src += 3)
      Dst[Col] = (uint32_t(Src[2]) << 16) | (uint32_t(Src[1]) << 8) | Src[0];
  }
  // cairo must be told about pixels written behind its back before it draws; the flush below makes
  // its drawing visible in Data before it is read back.
  cairo_surface_mark_dirty(Surface.get());
  {
    // The context sits in its own scope so that it is destroyed before the flush and the copy
    // back.
    TCairo Cr(cairo_create(Surface.get()));
    // After this shift Paint can draw in device coordinates: device pixel (Box.Left, Box.Top) is
    // the surface's origin.
    cairo_translate(Cr.get(), static_cast<double>(-Box.Left), static_cast<double>(-Box.Top));
    Paint(Cr.get());
  }
  cairo_surface_flush(Surface.get());
  for (int Row = 0; Row < H; ++Row) {
    uint8_t* Dst = T.Bits + (Box.Top + Row) * T.Stride + Box.Left * 3;
    const auto* Src = reinterpret_cast<const uint32_t*>(Data + static_cast<ptrdiff_t>(Row) * Stride);
    for (int Col = 0; Col < W; ++Col, Dst += 3) {
      Dst[0] = static_cast<uint8_t>(Src[Col]);
      Dst[1] = static_cast<uint8_t>(Src[Col] >> 8);
      Dst[2] = static_cast<uint8_t>(Src[Col] >> 16);
    }
  }
}

} // namespace

TBitmapCanvas::TBitmapCanvas(TBitmap& Bitmap) : FBitmap(Bitmap) {}

TBitmapCanvas::~TBitmapCanvas() = default;

// For a zero-sized bitmap the clip becomes empty and Bits stays unset, so callers test T.Empty()
// before using the rows.
TRasterTarget TBitmapCanvas::Target() const {
  TRasterTarget T;
  T.Clip = {0, 0, FBitmap.Width(), FBitmap.Height()};
  if (FBitmap.Width() == 0 || FBitmap.Height() == 0) {
    T.Clip = {};
    return T;
  }
  T.Bits = FBitmap.ScanLine(0);
  T.Stride = FBitmap.Stride();
  // The canvas clip is intersected with the bitmap. Example: a 100 x 50 bitmap with clip (-10, 20,
  // 60, 80) gives (0, 20, 60, 50).
  if (HasClip()) {
    const TRect C = ClipRect();
    T.Clip = {std::max(T.Clip.Left, C.Left), std::max(T.Clip.Top, C.Top), std::min(T.Clip.Right, C.Right),
              std::min(T.Clip.Bottom, C.Bottom)};
  }
  return T;
}

TPoint64 TBitmapCanvas::Device(int32_t X, int32_t Y) const {
  // The sum is 64-bit, so adding the origin to a 32-bit coordinate cannot overflow.
  return {int64_t(X) + Origin().X, int64_t(Y) + Origin().Y};
}

const TFontMetrics& TBitmapCanvas::Metrics() {
  const TFont& F = FMetrics ? FMetrics->Font() : Font;
  // The cached metrics are kept while name, height and style match; colour is not compared because
  // it does not change metrics.
  if (!FMetrics || F.Name != Font.Name || F.Height != Font.Height || F.Style != Font.Style)
    FMetrics = GetFontMetrics(Font);
  return *FMetrics;
}

void TBitmapCanvas::LineTo(int32_t X, int32_t Y) {
  const TPoint From = PenPos();
  // The pen moves even when it is clear, so the next LineTo starts from here.
  SetPenPos({X, Y});
  if (Pen.Style == psClear)
    return;
  RasterLine(Target(), Device(From.X, From.Y), Device(X, Y), PenRadius(Pen.Width), ColorToRGB(Pen.Color),
             FScratch);
}

void TBitmapCanvas::Rectangle(const TRect& R) {
  // The corners are sorted, so a rectangle given with swapped corners draws the same.
  const TPoint64 A = Device(std::min(R.Left, R.Right), std::min(R.Top, R.Bottom));
  const TPoint64 B = Device(std::max(R.Left, R.Right), std::max(R.Top, R.Bottom));
  const TRasterTarget T = Target();
  if (Pen.Style == psClear) {
    if (Brush.Style == bsSolid)
      FillRectangle(T, A.X, A.Y, B.X, B.Y, ColorToRGB(Brush.Color));
    return;
  }
  // The frame lies inside the rectangle, one pen width thick.
  const int64_t W = PenPixels();
  const TColor P = ColorToRGB(Pen.Color);
  if (Brush.Style == bsSolid)
    FillRectangle(T, A.X + W, A.Y + W, B.X - W, B.Y - W, ColorToRGB(Brush.Color));
  // These clamps keep the bars from overlapping when the rectangle is thinner than two pen widths.
  // Example: A.Y 0, B.Y 4 and W 3 give InTop 3 and InBottom 3, so the top bar covers 0..3 and the
  // bottom bar 3..4.
  const int64_t InTop = std::min(A.Y + W, B.Y), InBottom = std::max(B.Y - W, InTop);
  FillRectangle(T, A.X, A.Y, B.X, InTop, P);
  FillRectangle(T, A.X, InBottom, B.X, B.Y, P);
  FillRectangle(T, A.X, InTop, std::min(A.X + W, B.X), InBottom, P);
  // Starting at no less than A.X + W keeps the right bar from painting over the left bar on narrow
  // rectangles.
  FillRectangle(T, std::max(B.X - W, A.X + W), InTop, B.X, InBottom, P);
}

void TBitmapCanvas::FillRect(const TRect& R) {
  if (Brush.Style == bsClear)
    return;
  // Unlike Rectangle, the corners are used as given, without sorting, and no frame is drawn.
  const TPoint64 A = Device(R.Left, R.Top), B = Device(R.Right, R.Bottom);
  FillRectangle(Target(), A.X, A.Y, B.X, B.Y, ColorToRGB(Brush.Color));
}

void TBitmapCanvas::Ellipse(const TRect& R) {
  const TPoint64 A = Device(std::min(R.Left, R.Right), std::min(R.Top, R.Bottom));
  const TPoint64 B = Device(std::max(R.Left, R.Right), std::max(R.Top, R.Bottom));
  // RasterEllipse gets -1 for the pen colour when the pen is clear, and -1 for the fill when the
  // brush is clear.
  const TColor P = Pen.Style == psClear ? -1 : ColorToRGB(Pen.Color);
  const TColor F = Brush.Style == bsClear ? -1 : ColorToRGB(Brush.Color);
  RasterEllipse(Target(), A.X, A.Y, B.X, B.Y, PenPixels(), P, F);
}

void TBitmapCanvas::Polygon(const TPoint* Points, int32_t Count) {
  if (!Points || Count < 2)
    return;
  std::vector<TPoint64> Device64;
  Device64.reserve(static_cast<size_t>(Count));
  for (int32_t I = 0; I < Count; ++I)
    Device64.push_back(Device(Points[I].X, Points[I].Y));
  const TRasterTarget T = Target();
  // The fill goes first, so the outline is drawn over it.
  if (Brush.Style == bsSolid)
    RasterPolygon(T, Device64, ColorToRGB(Brush.Color));
  if (Pen.Style == psClear)
    return;
  const int64_t R = PenRadius(Pen.Width);
  const TColor C = ColorToRGB(Pen.Color);
  // The index wraps to close the polygon from the last point back to the first; with two points
  // the same segment is drawn twice.
  for (size_t I = 0; I < Device64.size(); ++I)
    RasterLine(T, Device64[I], Device64[(I + 1) % Device64.size()], R, C, FScratch);
}

// Both this and TextOut sum M.Advance per code point, so the extent matches the drawn width.
TSize TBitmapCanvas::TextExtent(const std::string& Text) { return Metrics().TextExtent(Text); }

void TBitmapCanvas::TextOut(int32_t X, int32_t Y, const std::string& Text) {
  const TFontMetrics& M = Metrics();
  const std::u32string Chars = DecodeUtf8(Text);
  std::vector<int64_t> PenX;
  PenX.reserve(Chars.size());
  int64_t Width = 0;
  for (char32_t C : Chars) {
    PenX.push_back(Width);
    Width += M.Advance(C);
  }
  const TPoint64 P = Device(X, Y);
  const TRasterTarget T = Target();
  // The extent is computed before this check, but nothing is touched once the target is empty.
  if (T.Empty())
    return;
  // The background covers the whole cell (total advance by cell height), even for empty text.
  if (Brush.Style == bsSolid)
    FillRectangle(T, P.X, P.Y, P.X + Width, P.Y + M.Height(), ColorToRGB(Brush.Color));
  if (Chars.empty())
    return;
  // (X, Y) is the top-left of the cell, so the baseline lies one ascent lower.
  const double BaseX = static_cast<double>(P.X), BaseY = static_cast<double>(P.Y + M.Ascent());
  const TGlyphRun Run = PlaceGlyphs(M, Chars, PenX, BaseX, BaseY);
  if (Run.Count <= 0)
    return;
  TInkBox Ink = GlyphInk(M, Run);
  // Example: an em of 28 gives thickness round(2) = 2, and a descent of 4 puts the underline 2
  // pixels below the baseline.
  const double UnderThick = std::max(1.0, std::round(M.EmSize() / 14));
  const double UnderY = BaseY + std::max(1.0, std::round(M.Descent() / 2.0));
  const bool Underline = (Font.Style & fsUnderline) != 0;
  if (Underline)
    Ink = Ink.Union({BaseX, UnderY, BaseX + static_cast<double>(Width), UnderY + UnderThick});
  const TColor C = ColorToRGB(Font.Color);
  DrawWithCairo(T, Ink.Pixels(T.Clip), [&](cairo_t* Cr) {
    cairo_set_scaled_font(Cr, M.ScaledFont());
    // After ColorToRGB the low byte is red, then green, then blue.
    cairo_set_source_rgb(Cr, (C & 0xFF) / 255.0, ((C >> 8) & 0xFF) / 255.0, ((C >> 16) & 0xFF) / 255.0);
    cairo_show_glyphs(Cr, Run.Glyphs.get(), Run.Count);
    if (Underline) {
      cairo_rectangle(Cr, BaseX, UnderY, static_cast<double>(Width), UnderThick);
      cairo_fill(Cr);
    }
  });
}

namespace {

// One target row from source pixels picked by SrcX (byte offsets into Row).
template <TImageFormat Format>
void BlendRow(uint8_t* D, const uint8_t* Row, const std::vector<int64_t>& SrcX) {
  // SrcX holds one byte offset per target column, and D advances 3 bytes per target pixel.
  for (int64_t Offset : SrcX) {
    const uint8_t* S = Row + Offset;
    if constexpr (Format == ifBGR24) {
      D[0] = S[0], D[1] = S[1], D[2] = S[2];
    } else {
      // Straight alpha blends as (S*a + D*(255 - a)) / 255, rounded. Example: S 200, D 100, a 128
      // give 38427 / 255 = 150.
      const uint32_t Alpha = S[3];
      if (Alpha == 255) {
        D[0] = S[0], D[1] = S[1], D[2] = S[2];
      } else if (Alpha != 0 || Format == ifBGRA32Premul) {
        for (int K = 0; K < 3; ++K) {
          if constexpr (Format == ifBGRA32)
            D[K] = static_cast<uint8_t>(Div255(S[K] * Alpha + D[K] * (255 - Alpha)));
          else
            D[K] = static_cast<uint8_t>(std::min<uint32_t>(255, S[K] + Div255(D[K] * (255 - Alpha))));
        }
      }
    }
    D += 3;
  }
}

} // namespace

void TBitmapCanvas::DrawImage(const TRect& Dest, const TImageView& Image) {
  // A null or empty image draws nothing.
  if (!Image.Bits || Image.Width <= 0 || Image.Height <= 0)
    return;
  const TPoint64 A = Device(Dest.Left, Dest.Top), B = Device(Dest.Right, Dest.Bottom);
  const int64_t DW = B.X - A.X, DH = B.Y - A.Y;
  const TRasterTarget T = Target();
  if (DW <= 0 || DH <= 0 || T.Empty())
    return;
  // The destination is clipped to the target; the source positions are still measured from the
  // unclipped corner A.
  const int64_t X0 = std::max<int64_t>(A.X, T.Clip.Left), X1 = std::min<int64_t>(B.X, T.Clip.Right);
  const int64_t Y0 = std::max<int64_t>(A.Y, T.Clip.Top), Y1 = std::min<int64_t>(B.Y, T.Clip.Bottom);
  if (X0 >= X1 || Y0 >= Y1)
    return;
  const int64_t Bpp = Image.Format == ifBGR24 ? 3 : 4;
  // Nearest neighbour: the source pixel under each target pixel's centre,
  // (2 * dx + 1) * SourceWidth / (2 * DestWidth), kept as a byte offset.
  std::vector<int64_t> SrcX(static_cast<size_t>(X1 - X0));
  for (int64_t X = X0; X < X1; ++X)
    SrcX[static_cast<size_t>(X - X0)] = (2 * (X - A.X) + 1) * Image.Width / (2 * DW) * Bpp;
  for (int64_t Y = Y0; Y < Y1; ++Y) {
    const int64_t SY = (2 * (Y - A.Y) + 1) * Image.Height / (2 * DH);
    const uint8_t* Row = Image.Row(static_cast<int32_t>(SY));
    uint8_t* D = T.Bits + Y * T.Stride + X0 * 3;
    // With equal widths the mapping (2dx + 1) * W / (2W) reduces to dx itself, so a row copy gives
    // the same result; rows are still picked through SY, so height scaling still applies.
    if (Image.Format == ifBGR24 && Image.Width == DW)
      std::memcpy(D, Row + (X0 - A.X) * 3, static_cast<size_t>(X1 - X0) * 3); // unscaled: a plain copy
    else if (Image.Format == ifBGR24)
      BlendRow<ifBGR24>(D, Row, SrcX);
    else if (Image.Format == ifBGRA32)
      BlendRow<ifBGRA32>(D, Row, SrcX);
    else
      BlendRow<ifBGRA32Premul>(D, Row, SrcX);
  }
}

} // namespace kreslio
