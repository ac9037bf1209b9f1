/*
 * Builds an SVG document as text from canvas calls. Each drawing method adds Origin() to reach
 * device coordinates, turns pen and brush into attributes and hands the markup to Element, which
 * appends it to FBody. Clip rectangles become clipPath definitions gathered once in FDefs and
 * referenced by their index in FClips. LineTo does not write at once: connected segments with the
 * same colour, pixel width and clip collect in FPolyline and become one polyline when any other
 * element is added or Text is called. Text then assembles header, definitions, a white background
 * and the body.
 */
#include "platform/graphics/SvgCanvas.h"

#include <algorithm>
#include <cstdio>

#include "platform/graphics/DecodedImage.h"
#include "platform/graphics/FileBytes.h"
#include "platform/graphics/FontMetrics.h"
#include "platform/graphics/PngCodec.h"
#include "platform/graphics/Rasterizer.h"
#include "util/MarkupText.h"
#include "util/Utf8.h"

namespace kreslio {

namespace {

// Coordinates are whole or half pixels; print them without exponents.
std::string Num(double V) {
  char Buffer[64];
  // The round trip through int64 decides whether V is whole: 3.0 prints as 3, 2.5 as 2.50.
  if (V == static_cast<double>(static_cast<int64_t>(V)))
    std::snprintf(Buffer, sizeof Buffer, "%lld", static_cast<long long>(V));
  else
    std::snprintf(Buffer, sizeof Buffer, "%.2f", V);
  return Buffer;
}

std::string Colour(TColor C) {
  const TColor RGB = ColorToRGB(C);
  char Buffer[8];
  // The lowest byte of the RGB value is printed first, right after '#'; the buffer fits '#', six
  // digits and the terminator.
  std::snprintf(Buffer, sizeof Buffer, "#%02x%02x%02x", RGB & 0xFF, (RGB >> 8) & 0xFF, (RGB >> 16) & 0xFF);
  return Buffer;
}

// XML text: markup characters escaped, invalid UTF-8 replaced.
std::string Escape(const std::string& Raw) { return EscapeMarkup(EncodeUtf8(DecodeUtf8(Raw))); }

std::string Base64(const std::vector<uint8_t>& Bytes) {
  static const char Alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string Out;
  size_t I = 0;
  for (; I + 2 < Bytes.size(); I += 3) {
    const uint32_t V = (Bytes[I] << 16) | (Bytes[I + 1] << 8) | Bytes[I + 2];
    for (int S = 18; S >= 0; S -= 6)
      Out += Alphabet[(V >> S) & 63];
  }
  // A tail of one byte yields two characters and "==", a tail of two bytes three characters and
  // "="; four bytes therefore give one full group of four characters, then two characters and
  // "==".
  if (I < Bytes.size()) {
    const uint32_t V = (Bytes[I] << 16) | (I + 1 < Bytes.size() ? Bytes[I + 1] << 8 : 0);
    Out += Alphabet[(V >> 18) & 63];
    Out += Alphabet[(V >> 12) & 63];
    Out += I + 1 < Bytes.size() ? Alphabet[(V >> 6) & 63] : '=';
    Out += '=';
  }
  return Out;
}

// The full pen width in pixels, as the bitmap canvas draws it.
int64_t PenPixels(const TPen& Pen) { return 2 * PenRadius(Pen.Width) + 1; }

} // namespace

// Negative sizes are stored as 0.
TSvgCanvas::TSvgCanvas(int32_t Width, int32_t Height)
    : FWidth(std::max(Width, 0)), FHeight(std::max(Height, 0)) {}

std::string TSvgCanvas::ClipAttribute() {
  if (!HasClip())
    return "";
  const TRect C = ClipRect();
  // A rectangle's index in FClips names its clipPath, so an equal clip reuses the definition; for
  // a new one Index equals the old size, which is exactly the slot push_back fills.
  auto It = std::find(FClips.begin(), FClips.end(), C);
  size_t Index = static_cast<size_t>(It - FClips.begin());
  if (It == FClips.end()) {
    FClips.push_back(C);
    FDefs += "<clipPath id=\"c" + std::to_string(Index) + "\"><rect x=\"" + Num(C.Left) + "\" y=\"" +
             Num(C.Top) + "\" width=\"" + Num(C.Width()) + "\" height=\"" + Num(C.Height()) +
             "\"/></clipPath>\n";
  }
  return " clip-path=\"url(#c" + std::to_string(Index) + ")\"";
}

void TSvgCanvas::Element(const std::string& Markup) {
  // A pending polyline is written first so the document keeps the drawing order.
  FlushPolyline();
  FBody += Markup;
  FBody += '\n';
}

void TSvgCanvas::FlushPolyline() {
  if (FPolyline.empty())
    return;
  std::string Points;
  for (const auto& [X, Y] : FPolyline)
    Points += (Points.empty() ? "" : " ") + Num(X + 0.5) + "," + Num(Y + 0.5);
  FBody += "<polyline points=\"" + Points + "\" fill=\"none\" stroke=\"" + Colour(FPolylinePen.Color) +
           "\" stroke-width=\"" + Num(double(PenPixels(FPolylinePen))) +
           "\" stroke-linecap=\"round\" stroke-linejoin=\"round\"" + FPolylineClip + "/>\n";
  FPolyline.clear();
}

void TSvgCanvas::LineTo(int32_t X, int32_t Y) {
  const TPoint From = PenPos();
  // The pen position moves even when a clear pen draws nothing.
  SetPenPos({X, Y});
  if (Pen.Style == psClear)
    return;
  const std::pair<int64_t, int64_t> A{int64_t(From.X) + Origin().X, int64_t(From.Y) + Origin().Y};
  const std::pair<int64_t, int64_t> B{int64_t(X) + Origin().X, int64_t(Y) + Origin().Y};
  const std::string Clip = ClipAttribute();
  // A segment continues the run only if it starts where the last one ended; widths compare as
  // pixels, so pen widths 2 and 3 join one polyline.
  const bool Continues = !FPolyline.empty() && FPolyline.back() == A && FPolylinePen.Color == Pen.Color &&
                         PenPixels(FPolylinePen) == PenPixels(Pen) && FPolylineClip == Clip;
  if (!Continues) {
    FlushPolyline();
    FPolyline.push_back(A);
    FPolylinePen = Pen;
    FPolylineClip = Clip;
  }
  FPolyline.push_back(B);
}

void TSvgCanvas::Rectangle(const TRect& R) {
  // Reversed corners are put in order with min and abs.
  const double L = std::min(R.Left, R.Right) + Origin().X, T = std::min(R.Top, R.Bottom) + Origin().Y;
  const double W = std::abs(double(R.Width())), H = std::abs(double(R.Height()));
  const std::string Fill = Brush.Style == bsClear ? "none" : Colour(Brush.Color);
  if (Pen.Style == psClear) {
    Element("<rect x=\"" + Num(L) + "\" y=\"" + Num(T) + "\" width=\"" + Num(W) + "\" height=\"" + Num(H) +
            "\" fill=\"" + Fill + "\"" + ClipAttribute() + "/>");
    return;
  }
  // The frame lies inside the rectangle: the stroke's centre line is half a
  // pen width in.
  const double P = double(PenPixels(Pen)), Half = P / 2;
  // For L = 10, W = 20 and a 3-pixel pen: x = 11.5 and width 17, so the stroke covers 10 to 30.
  Element("<rect x=\"" + Num(L + Half) + "\" y=\"" + Num(T + Half) + "\" width=\"" +
          Num(std::max(0.0, W - P)) + "\" height=\"" + Num(std::max(0.0, H - P)) + "\" fill=\"" + Fill +
          "\" stroke=\"" + Colour(Pen.Color) + "\" stroke-width=\"" + Num(P) + "\"" + ClipAttribute() + "/>");
}

void TSvgCanvas::FillRect(const TRect& R) {
  // FillRect does not reorder corners: a reversed rectangle draws nothing.
  if (Brush.Style == bsClear || R.Width() <= 0 || R.Height() <= 0)
    return;
  Element("<rect x=\"" + Num(double(R.Left) + Origin().X) + "\" y=\"" + Num(double(R.Top) + Origin().Y) +
          "\" width=\"" + Num(R.Width()) + "\" height=\"" + Num(R.Height()) + "\" fill=\"" +
          Colour(Brush.Color) + "\"" + ClipAttribute() + "/>");
}

void TSvgCanvas::Ellipse(const TRect& R) {
  const double L = std::min(R.Left, R.Right) + Origin().X, T = std::min(R.Top, R.Bottom) + Origin().Y;
  const double RX = std::abs(double(R.Width())) / 2, RY = std::abs(double(R.Height())) / 2;
  if (RX <= 0 || RY <= 0)
    return;
  const std::string Centre = "<ellipse cx=\"" + Num(L + RX) + "\" cy=\"" + Num(T + RY) + "\" ";
  const std::string Fill = Brush.Style == bsClear ? "none" : Colour(Brush.Color);
  // When pen and brush would show one colour, a plain ellipse without stroke is written; with both
  // pen and brush clear its fill is "none".
  const bool OneColour =
      Pen.Style == psClear || (Brush.Style != bsClear && ColorToRGB(Pen.Color) == ColorToRGB(Brush.Color));
  if (OneColour) {
    Element(Centre + "rx=\"" + Num(RX) + "\" ry=\"" + Num(RY) + "\" fill=\"" + Fill + "\"" + ClipAttribute() +
            "/>");
    return;
  }
  const double P = double(PenPixels(Pen)), Half = P / 2;
  // Both radii shrink by half the pen so the stroke stays inside the box, never below zero.
  Element(Centre + "rx=\"" + Num(std::max(0.0, RX - Half)) + "\" ry=\"" + Num(std::max(0.0, RY - Half)) +
          "\" fill=\"" + Fill + "\" stroke=\"" + Colour(Pen.Color) + "\" stroke-width=\"" + Num(P) + "\"" +
          ClipAttribute() + "/>");
}

void TSvgCanvas::Polygon(const TPoint* Points, int32_t Count) {
  if (!Points || Count < 2)
    return;
  std::string Fill, Stroke;
  for (int32_t I = 0; I < Count; ++I) {
    const double X = double(Points[I].X) + Origin().X, Y = double(Points[I].Y) + Origin().Y;
    // Fill vertices sit on the integer points, where RasterPolygon samples pixels; outline
    // vertices go to pixel centres, as lines do.
    Fill += (I ? " " : "") + Num(X) + "," + Num(Y);
    Stroke += (I ? " " : "") + Num(X + 0.5) + "," + Num(Y + 0.5);
  }
  const std::string Clip = ClipAttribute();
  if (Brush.Style != bsClear)
    Element("<polygon points=\"" + Fill + "\" fill=\"" + Colour(Brush.Color) + "\" fill-rule=\"evenodd\"" +
            Clip + "/>");
  if (Pen.Style != psClear)
    Element("<polygon points=\"" + Stroke + "\" fill=\"none\" stroke=\"" + Colour(Pen.Color) +
            "\" stroke-width=\"" + Num(double(PenPixels(Pen))) + "\" stroke-linejoin=\"round\"" + Clip +
            "/>");
}

void TSvgCanvas::TextOut(int32_t X, int32_t Y, const std::string& Text) {
  const auto M = GetFontMetrics(Font);
  const double L = double(X) + Origin().X, T = double(Y) + Origin().Y;
  const std::string Clip = ClipAttribute();
  // The background box spans the text's extent by the font height.
  if (Brush.Style != bsClear)
    Element("<rect x=\"" + Num(L) + "\" y=\"" + Num(T) + "\" width=\"" + Num(M->TextExtent(Text).CX) +
            "\" height=\"" + Num(M->Height()) + "\" fill=\"" + Colour(Brush.Color) + "\"" + Clip + "/>");
  std::string Style;
  if (Font.Style & fsBold)
    Style += " font-weight=\"bold\"";
  if (Font.Style & fsItalic)
    Style += " font-style=\"italic\"";
  if (Font.Style & fsUnderline)
    Style += " text-decoration=\"underline\"";
  // SVG places text by its baseline, hence the top plus the ascent.
  Element("<text x=\"" + Num(L) + "\" y=\"" + Num(T + M->Ascent()) + "\" font-family=\"" + Escape(Font.Name) +
          "\" font-size=\"" + Num(M->EmSize()) + "\" fill=\"" + Colour(Font.Color) + "\"" + Style + Clip +
          " xml:space=\"preserve\">" + Escape(Text) + "</text>");
}

TSize TSvgCanvas::TextExtent(const std::string& Text) { return GetFontMetrics(Font)->TextExtent(Text); }

void TSvgCanvas::DrawImage(const TRect& Dest, const TImageView& Image) {
  if (!Image.Bits || Image.Width <= 0 || Image.Height <= 0 || Dest.Width() <= 0 || Dest.Height() <= 0)
    return;
  TDecodedImage D;
  D.Width = Image.Width;
  D.Height = Image.Height;
  D.Pixels.resize(size_t(Image.Width) * size_t(Image.Height) * 4);
  for (int32_t Y = 0; Y < Image.Height; ++Y) {
    const uint8_t* S = Image.Row(Y);
    uint8_t* P = D.Row(Y);
    for (int32_t X = 0; X < Image.Width; ++X, P += 4) {
      const int Bpp = Image.Format == ifBGR24 ? 3 : 4;
      const uint8_t* Q = S + X * Bpp;
      const unsigned A = Bpp == 4 ? Q[3] : 255;
      for (int K = 0; K < 3; ++K)
        P[K] = Image.Format == ifBGRA32Premul && A != 0
                   ? static_cast<uint8_t>(std::min(255u, (Q[K] * 255u + A / 2) / A))
                   : Q[K];
      P[3] = static_cast<uint8_t>(A);
    }
  }
  // The pixels travel as a PNG data URI; preserveAspectRatio none stretches them to Dest, and the
  // style keeps them square-edged when scaled.
  Element(
      "<image x=\"" + Num(double(Dest.Left) + Origin().X) + "\" y=\"" + Num(double(Dest.Top) + Origin().Y) +
      "\" width=\"" + Num(Dest.Width()) + "\" height=\"" + Num(Dest.Height()) +
      "\" preserveAspectRatio=\"none\" style=\"image-rendering:pixelated\" href=\"data:image/png;base64," +
      Base64(WritePngMemory(D)) + "\"" + ClipAttribute() + "/>");
}

std::string TSvgCanvas::Text() {
  // Flushing makes the pending polyline part of the document; the body is kept, so a later call
  // returns it again plus anything drawn since.
  FlushPolyline();
  std::string Doc = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  Doc += "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"" + Num(FWidth) + "\" height=\"" +
         Num(FHeight) + "\" viewBox=\"0 0 " + Num(FWidth) + " " + Num(FHeight) + "\">\n";
  if (!FDefs.empty())
    Doc += "<defs>\n" + FDefs + "</defs>\n";
  // A white rectangle under the body gives the page its background.
  Doc += "<rect width=\"100%\" height=\"100%\" fill=\"#ffffff\"/>\n";
  Doc += FBody;
  Doc += "</svg>\n";
  return Doc;
}

void TSvgCanvas::SaveToFile(const std::string& FileName) {
  const std::string Doc = Text();
  WriteFileBytes(FileName, Doc.data(), Doc.size());
}

} // namespace kreslio
