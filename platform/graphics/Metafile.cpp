/*
 * Replays recorded drawing records onto any canvas, scaled from the frame (0, 0, FWidth, FHeight)
 * into a destination rectangle, and saves or loads them through the WMF writer and reader. DrawOn
 * builds one TFrameMap per call and walks the records in order, setting pen, brush and an optional
 * clip before drawing each by its kind. A record whose point count or pixel buffer does not fit
 * its kind is skipped. Loading decodes into a fresh metafile, and file loading adds the file name
 * to format errors.
 */
#include "platform/graphics/Metafile.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/graphics/FileBytes.h"
#include "platform/graphics/WmfFormat.h"
#include "util/Errors.h"

namespace kreslio {

namespace {

// Maps metafile coordinates from the frame (0, 0, W, H) into Dest.
struct TFrameMap {
  TRect Dest;
  int64_t W, H;
  // Rounds toward negative infinity rather than toward zero, so points left of or above the frame
  // map consistently: N = -7, D = 2 gives -3 - 1 = -4.
  int64_t FloorDiv(int64_t N, int64_t D) const { return N / D - ((N % D != 0) && ((N < 0) != (D < 0))); }
  // The 64-bit product cannot overflow before the division; for example, W = 100 and Dest starting
  // at 10 with width 200 map V = 25 to 10 + 5000 / 100 = 60.
  int32_t X(int32_t V) const { return Saturate32(Dest.Left + FloorDiv(int64_t(V) * Dest.Width(), W)); }
  int32_t Y(int32_t V) const { return Saturate32(Dest.Top + FloorDiv(int64_t(V) * Dest.Height(), H)); }
  TPoint Point(TPoint P) const { return {X(P.X), Y(P.Y)}; }
  TRect Rect(TPoint A, TPoint B) const { return {X(A.X), Y(A.Y), X(B.X), Y(B.Y)}; }
  // Lengths scale by the mean of both factors; thin pens stay thin.
  int32_t Length(int32_t V) const {
    // Widths 0 and 1 are kept exactly as recorded.
    if (V <= 1)
      return V;
    // For a 100 x 100 frame drawn into 200 x 100, F = (2 + 1) / 2 = 1.5, so width 3 becomes
    // lround(4.5) = 5; the result is never below 1.
    const double F = (double(Dest.Width()) / double(W) + double(Dest.Height()) / double(H)) / 2;
    return std::max<int32_t>(1, static_cast<int32_t>(std::lround(V * F)));
  }
};

} // namespace

void TMetafile::SetSize(int32_t W, int32_t H) {
  if (W < 0 || H < 0)
    throw Exception("Metafile size " + std::to_string(W) + " x " + std::to_string(H) + " is negative");
  FWidth = W;
  FHeight = H;
}

void TMetafile::DrawOn(TCanvas& Canvas, const TRect& Dest) const {
  // An empty frame or destination draws nothing, which also keeps W and H in TFrameMap from being
  // zero divisors.
  if (FWidth <= 0 || FHeight <= 0 || Dest.Width() <= 0 || Dest.Height() <= 0)
    return;
  const TFrameMap M{Dest, FWidth, FHeight};
  TCanvasSaver Saver(Canvas);
  for (const TMetaRecord& R : FRecords) {
    Canvas.Pen = R.Pen;
    Canvas.Pen.Width = M.Length(R.Pen.Width);
    Canvas.Brush = R.Brush;
    if (R.HasClip) {
      // The save is made before the clip is narrowed, so the Restore after the switch removes only
      // this record's clip.
      Canvas.Save();
      Canvas.IntersectClip(M.Rect({R.Clip.Left, R.Clip.Top}, {R.Clip.Right, R.Clip.Bottom}));
    }
    const std::vector<TPoint>& P = R.Points;
    switch (R.Kind) {
    case mkLine:
      if (P.size() == 2) {
        Canvas.MoveTo(M.X(P[0].X), M.Y(P[0].Y));
        Canvas.LineTo(M.X(P[1].X), M.Y(P[1].Y));
      }
      break;
    case mkRectangle:
    case mkFillRect:
    case mkEllipse:
      if (P.size() == 2) {
        const TRect Box = M.Rect(P[0], P[1]);
        if (R.Kind == mkRectangle)
          Canvas.Rectangle(Box);
        else if (R.Kind == mkFillRect)
          Canvas.FillRect(Box);
        else
          Canvas.Ellipse(Box);
      }
      break;
    case mkPolygon: {
      std::vector<TPoint> Mapped;
      for (const TPoint& V : P)
        Mapped.push_back(M.Point(V));
      Canvas.Polygon(Mapped);
      break;
    }
    case mkText:
      if (P.size() == 1) {
        Canvas.Font = R.Font;
        // The font follows the vertical factor only: height -12 in a 100-high frame drawn 50 high
        // becomes -6. A height that rounds to 0 keeps its sign at magnitude 1, and a zero height
        // is left as it is.
        if (FHeight != Dest.Height() && R.Font.Height != 0) {
          const int32_t H =
              static_cast<int32_t>(std::lround(double(R.Font.Height) * Dest.Height() / FHeight));
          Canvas.Font.Height = H != 0 ? H : (R.Font.Height < 0 ? -1 : 1);
        }
        Canvas.TextOut(M.X(P[0].X), M.Y(P[0].Y), R.Text);
      }
      break;
    case mkImage:
      // The pixels are drawn only when the buffer holds exactly 4 bytes per pixel; the row stride
      // is then ImageWidth * 4.
      if (P.size() == 2 && R.Pixels.size() == size_t(R.ImageWidth) * size_t(R.ImageHeight) * 4)
        Canvas.DrawImage(M.Rect(P[0], P[1]),
                         {R.Pixels.data(), R.ImageWidth, R.ImageHeight, R.ImageWidth * 4, ifBGRA32});
      break;
    }
    if (R.HasClip)
      Canvas.Restore();
  }
}

std::vector<uint8_t> TMetafile::SaveToBytes() const { return WriteWmf(*this); }

void TMetafile::SaveToFile(const std::string& FileName) const { WriteFileBytes(FileName, SaveToBytes()); }

void TMetafile::LoadFromBytes(const uint8_t* Data, size_t Size) {
  TMetafile Loaded;
  ReadWmf(Data, Size, Loaded); // raises before this metafile changes
  *this = std::move(Loaded);
}

void TMetafile::LoadFromFile(const std::string& FileName) {
  const std::vector<uint8_t> Bytes = ReadFileBytes(FileName);
  try {
    LoadFromBytes(Bytes.data(), Bytes.size());
  } catch (const EInOutError&) {
    throw;
  } catch (const Exception& E) {
    throw Exception(std::string(E.what()) + " (\"" + FileName + "\")");
  }
}

} // namespace kreslio
