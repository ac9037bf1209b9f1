/*
 * Draws canvas calls into a PDF through cairo, streaming the output through TDocument::Write into
 * a replacing file that Finish commits only on success. Consecutive LineTo segments share one open
 * path while each starts where the previous one ended and the pen colour, width and clip stay the
 * same; FlushLines strokes that path. Every other drawing call, a placement change, NewPage and
 * Finish flush it first, so drawing order is kept. Shapes are drawn between BeginShape and
 * EndShape, which save the cairo state and apply the canvas clip. Pictures are cached by a content
 * hash.
 */
#include "platform/graphics/PdfCanvas.h"

#include <cairo-pdf.h>

#include <algorithm>
#include <unordered_map>
#include <vector>

#include "platform/graphics/CairoPtr.h"
#include "platform/graphics/FontMetrics.h"
#include "util/Errors.h"
#include "util/ReplacingFile.h"
#include "util/Translate.h"
#include "util/Utf8.h"

namespace kreslio {

struct TPdfCanvas::TDocument {
  explicit TDocument(const std::string& FileName) : File(FileName) {}
  TReplacingFile File; // first: it outlives the surface's last writes
  // Once set this stays set, so every later write also fails and Finish refuses to commit a
  // partial file.
  bool WriteFailed = false;
  TCairoSurface Surface;
  TCairo Cr;
  // Pictures by their content: a picture drawn again (the icon of every
  // forward block) is the same surface, which the PDF holds once.
  std::unordered_map<uint64_t, TCairoSurface> Pictures;

  // This is cairo's stream callback; Self is the TDocument pointer handed to the surface in the
  // constructor.
  static cairo_status_t Write(void* Self, const unsigned char* Data, unsigned int Length) {
    auto* D = static_cast<TDocument*>(Self);
    if (D->WriteFailed || std::fwrite(Data, 1, Length, D->File.Stream()) != Length) {
      D->WriteFailed = true;
      return CAIRO_STATUS_WRITE_ERROR;
    }
    return CAIRO_STATUS_SUCCESS;
  }
};

TPdfCanvas::TPdfCanvas(const std::string& FileName, double Width, double Height)
    : FDocument(std::make_unique<TDocument>(FileName)) {
  FDocument->Surface.reset(
      cairo_pdf_surface_create_for_stream(&TDocument::Write, FDocument.get(), Width, Height));
  FDocument->Cr.reset(cairo_create(FDocument->Surface.get()));
  // A surface that failed to be made leaves the context in an error status, so this one check
  // covers both.
  if (cairo_status(FDocument->Cr.get()) != CAIRO_STATUS_SUCCESS)
    throw EInOutError(Fill(Tr("cannot make a PDF document: %1"),
                           {cairo_status_to_string(cairo_status(FDocument->Cr.get()))}));
  cairo_set_line_cap(FDocument->Cr.get(), CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(FDocument->Cr.get(), CAIRO_LINE_JOIN_ROUND);
  // Identity placement: one pixel is one point, starting at the page corner.
  SetPlacement(0, 0, 1);
}

TPdfCanvas::~TPdfCanvas() = default;

void TPdfCanvas::SetPlacement(double X, double Y, double Scale) {
  // The pending lines are stroked first, under the placement they were drawn with.
  FlushLines();
  cairo_matrix_t M;
  cairo_matrix_init(&M, Scale, 0, 0, Scale, X, Y);
  cairo_set_matrix(FDocument->Cr.get(), &M);
}

void TPdfCanvas::NewPage() {
  FlushLines();
  cairo_show_page(FDocument->Cr.get());
  // The count starts at 1 for the page in progress, so this counts the page just begun.
  ++FPageCount;
}

// The call runs at most once. The context status is read before the context is released, and the
// surface is then finished so cairo writes its last bytes. A write failure is reported ahead of
// cairo's status, and only a clean run commits the file.
void TPdfCanvas::Finish() {
  if (FFinished)
    return;
  FlushLines();
  FFinished = true;
  cairo_t* Cr = FDocument->Cr.get();
  const cairo_status_t Status = cairo_status(Cr);
  FDocument->Cr.reset();
  cairo_surface_finish(FDocument->Surface.get());
  const cairo_status_t SurfaceStatus = cairo_surface_status(FDocument->Surface.get());
  FDocument->Surface.reset();
  if (FDocument->WriteFailed)
    throw EInOutError(Tr("cannot write the PDF document"));
  if (Status != CAIRO_STATUS_SUCCESS || SurfaceStatus != CAIRO_STATUS_SUCCESS)
    throw EInOutError(
        Fill(Tr("cannot make the PDF document: %1"),
             {cairo_status_to_string(Status != CAIRO_STATUS_SUCCESS ? Status : SurfaceStatus)}));
  FDocument->File.Commit();
}

void TPdfCanvas::SetColor(TColor Color) {
  const TColor C = ColorToRGB(Color);
  // The shifts read red from the low byte and blue from bits 16 to 23, so 0x0000FF gives pure red.
  cairo_set_source_rgb(FDocument->Cr.get(), (C & 0xFF) / 255.0, ((C >> 8) & 0xFF) / 255.0,
                       ((C >> 16) & 0xFF) / 255.0);
}

void TPdfCanvas::BeginShape() {
  FlushLines();
  cairo_t* Cr = FDocument->Cr.get();
  // This save is paired with the cairo_restore in EndShape, which also drops the clip.
  cairo_save(Cr);
  if (HasClip()) {
    const TRect C = ClipRect();
    cairo_rectangle(Cr, C.Left, C.Top, C.Width(), C.Height());
    cairo_clip(Cr);
  }
}

void TPdfCanvas::EndShape() { cairo_restore(FDocument->Cr.get()); }

void TPdfCanvas::FlushLines() {
  if (!FLinesOpen)
    return;
  FLinesOpen = false;
  cairo_t* Cr = FDocument->Cr.get();
  cairo_save(Cr);
  // cairo_clip consumes the current path, so without the copy the gathered lines would become the
  // clip region and never be stroked.
  if (FLinesClipped) {
    // The path is kept aside while the clip is set.
    cairo_path_t* Path = cairo_copy_path(Cr);
    cairo_new_path(Cr);
    cairo_rectangle(Cr, FLinesClip.Left, FLinesClip.Top, FLinesClip.Width(), FLinesClip.Height());
    cairo_clip(Cr);
    cairo_append_path(Cr, Path);
    cairo_path_destroy(Path);
  }
  SetColor(FLinesPen.Color);
  // Pen widths below 1, including 0, are stroked 1 wide.
  cairo_set_line_width(Cr, std::max(1, FLinesPen.Width));
  cairo_stroke(Cr);
  cairo_restore(Cr);
}

void TPdfCanvas::LineTo(int32_t X, int32_t Y) {
  const TPoint From = PenPos();
  const TPoint O = Origin();
  SetPenPos({X, Y});
  if (Pen.Style == psClear)
    return;
  const TPoint A{From.X + O.X, From.Y + O.Y}, B{X + O.X, Y + O.Y};
  // The clips count as the same when both are absent, or when both are present with equal
  // rectangles.
  const bool SameClip = HasClip() == FLinesClipped && (!HasClip() || ClipRect() == FLinesClip);
  // A new segment extends the open path only when it starts at its end and keeps its colour, width
  // and clip; any other segment has the old path stroked first.
  if (FLinesOpen &&
      !(FLinesEnd == A && Pen.Color == FLinesPen.Color && Pen.Width == FLinesPen.Width && SameClip))
    FlushLines();
  cairo_t* Cr = FDocument->Cr.get();
  // Through pixel centres, as the bitmap canvas draws them.
  if (!FLinesOpen) {
    FLinesOpen = true;
    FLinesPen = Pen;
    FLinesClipped = HasClip();
    FLinesClip = ClipRect();
    cairo_new_path(Cr);
    cairo_move_to(Cr, A.X + 0.5, A.Y + 0.5);
  }
  cairo_line_to(Cr, B.X + 0.5, B.Y + 0.5);
  FLinesEnd = B;
}

void TPdfCanvas::Rectangle(const TRect& R) {
  if (R.Width() <= 0 || R.Height() <= 0)
    return;
  BeginShape();
  cairo_t* Cr = FDocument->Cr.get();
  const double L = R.Left + Origin().X, T = R.Top + Origin().Y;
  if (Brush.Style == bsSolid) {
    SetColor(Brush.Color);
    cairo_rectangle(Cr, L, T, R.Width(), R.Height());
    cairo_fill(Cr);
  }
  if (Pen.Style != psClear) {
    // The frame runs along the inside of the rectangle, one pixel wide.
    SetColor(Pen.Color);
    cairo_set_line_width(Cr, 1);
    // The miter join gives square corners; it lasts only until the EndShape restore.
    cairo_set_line_join(Cr, CAIRO_LINE_JOIN_MITER);
    // Insetting by half a pixel and shrinking by one keeps the 1-wide frame on the outer pixel
    // rows: for Left 0 and width 10, the stroke runs from 0.5 to 9.5 and covers pixels 0 to 9.
    cairo_rectangle(Cr, L + 0.5, T + 0.5, R.Width() - 1, R.Height() - 1);
    cairo_stroke(Cr);
  }
  EndShape();
}

void TPdfCanvas::FillRect(const TRect& R) {
  if (R.Width() <= 0 || R.Height() <= 0 || Brush.Style == bsClear)
    return;
  BeginShape();
  SetColor(Brush.Color);
  cairo_rectangle(FDocument->Cr.get(), R.Left + Origin().X, R.Top + Origin().Y, R.Width(), R.Height());
  cairo_fill(FDocument->Cr.get());
  EndShape();
}

void TPdfCanvas::Ellipse(const TRect& R) {
  if (R.Width() <= 0 || R.Height() <= 0)
    return;
  BeginShape();
  cairo_t* Cr = FDocument->Cr.get();
  // The path is a unit circle scaled to the half-axes less the inset. The scale is undone before
  // stroking, so the line width is not stretched, and the 0.01 floor keeps the matrix invertible.
  auto Path = [&](double Inset) {
    cairo_save(Cr);
    cairo_translate(Cr, R.Left + Origin().X + R.Width() / 2.0, R.Top + Origin().Y + R.Height() / 2.0);
    cairo_scale(Cr, std::max(0.01, R.Width() / 2.0 - Inset), std::max(0.01, R.Height() / 2.0 - Inset));
    cairo_new_path(Cr);
    cairo_arc(Cr, 0, 0, 1, 0, 2 * 3.14159265358979323846);
    cairo_restore(Cr);
  };
  if (Brush.Style == bsSolid) {
    SetColor(Brush.Color);
    Path(0);
    cairo_fill(Cr);
  }
  // A frame in another colour than the inside (dots use one colour for both).
  if (Pen.Style != psClear && (Brush.Style != bsSolid || ColorToRGB(Pen.Color) != ColorToRGB(Brush.Color))) {
    SetColor(Pen.Color);
    cairo_set_line_width(Cr, std::max(1, Pen.Width));
    // Half a pixel of inset keeps the frame inside the box.
    Path(0.5);
    cairo_stroke(Cr);
  }
  EndShape();
}

void TPdfCanvas::Polygon(const TPoint* Points, int32_t Count) {
  if (Count < 2)
    return;
  BeginShape();
  cairo_t* Cr = FDocument->Cr.get();
  cairo_new_path(Cr);
  for (int32_t I = 0; I < Count; ++I)
    cairo_line_to(Cr, Points[I].X + Origin().X + 0.5, Points[I].Y + Origin().Y + 0.5);
  cairo_close_path(Cr);
  // The preserve calls keep one path for both the fill and the stroke, and cairo_new_path
  // afterwards discards it.
  cairo_set_fill_rule(Cr, CAIRO_FILL_RULE_EVEN_ODD);
  if (Brush.Style == bsSolid) {
    SetColor(Brush.Color);
    cairo_fill_preserve(Cr);
  }
  if (Pen.Style != psClear) {
    SetColor(Pen.Color);
    cairo_set_line_width(Cr, std::max(1, Pen.Width));
    cairo_stroke_preserve(Cr);
  }
  cairo_new_path(Cr);
  EndShape();
}

void TPdfCanvas::TextOut(int32_t X, int32_t Y, const std::string& Text) {
  const auto M = GetFontMetrics(Font);
  BeginShape();
  cairo_t* Cr = FDocument->Cr.get();
  const double L = X + Origin().X, T = Y + Origin().Y;
  if (Brush.Style == bsSolid) {
    SetColor(Brush.Color);
    // The background box is the text's width by the font's full height.
    cairo_rectangle(Cr, L, T, M->TextExtent(Text).CX, M->Height());
    cairo_fill(Cr);
  }
  // The face the metrics chose (a missing one has fallen back already), at
  // the same em size; cairo embeds it, so the text is text in the PDF.
  cairo_set_font_face(Cr, cairo_scaled_font_get_font_face(M->ScaledFont()));
  cairo_set_font_size(Cr, M->EmSize());
  SetColor(Font.Color);
  const std::string Valid = EncodeUtf8(DecodeUtf8(Text)); // cairo refuses invalid UTF-8
  // Y is the top of the text cell, so the baseline sits one ascent below it.
  cairo_move_to(Cr, L, T + M->Ascent());
  cairo_show_text(Cr, Valid.c_str());
  if ((Font.Style & fsUnderline) != 0) {
    // The underline is em/14 thick and lies half the descent below the baseline, each at least 1.
    cairo_set_line_width(Cr, std::max(1.0, M->EmSize() / 14));
    cairo_move_to(Cr, L, T + M->Ascent() + std::max(1.0, M->Descent() / 2.0));
    cairo_line_to(Cr, L + M->TextExtent(Text).CX, T + M->Ascent() + std::max(1.0, M->Descent() / 2.0));
    cairo_stroke(Cr);
  }
  EndShape();
}

TSize TPdfCanvas::TextExtent(const std::string& Text) { return GetFontMetrics(Font)->TextExtent(Text); }

void TPdfCanvas::DrawImage(const TRect& Dest, const TImageView& Image) {
  if (Image.Bits == nullptr || Image.Width <= 0 || Image.Height <= 0 || Dest.Width() <= 0 ||
      Dest.Height() <= 0)
    return;
  // cairo's ARGB32 is premultiplied, blue first in memory on this machine's order.
  std::vector<uint32_t> Pixels(static_cast<size_t>(Image.Width) * static_cast<size_t>(Image.Height));
  for (int32_t Y = 0; Y < Image.Height; ++Y) {
    const uint8_t* S = Image.Row(Y);
    uint32_t* D = Pixels.data() + static_cast<size_t>(Y) * static_cast<size_t>(Image.Width);
    for (int32_t X = 0; X < Image.Width; ++X) {
      const uint8_t* Q = S + X * (Image.Format == ifBGR24 ? 3 : 4);
      // BGR24 is opaque and BGRA32 is premultiplied with rounding: 200 at A = 128 gives 25727 /
      // 255 = 100. Other four-byte formats are copied unchanged.
      const uint32_t A = Image.Format == ifBGR24 ? 255 : Q[3];
      uint32_t C[3] = {Q[0], Q[1], Q[2]};
      if (Image.Format == ifBGRA32)
        for (uint32_t& V : C)
          V = (V * A + 127) / 255;
      D[X] = (A << 24) | (C[2] << 16) | (C[1] << 8) | C[0];
    }
  }
  // FNV-1a over the size and the pixels.
  uint64_t Key = 14695981039346656037ull;
  // Each value is fed in four bytes, low byte first; the width and height are hashed too, so the
  // same pixels in another shape give another key.
  auto Mix = [&Key](uint32_t V) {
    for (int I = 0; I < 4; ++I, V >>= 8)
      Key = (Key ^ (V & 0xFF)) * 1099511628211ull;
  };
  Mix(static_cast<uint32_t>(Image.Width));
  Mix(static_cast<uint32_t>(Image.Height));
  for (const uint32_t P : Pixels)
    Mix(P);
  // operator[] inserts an empty entry, which is erased when surface creation fails, so the picture
  // is skipped now and a later call tries again.
  TCairoSurface& Picture = FDocument->Pictures[Key];
  if (!Picture) {
    Picture.reset(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, Image.Width, Image.Height));
    if (cairo_surface_status(Picture.get()) != CAIRO_STATUS_SUCCESS) {
      FDocument->Pictures.erase(Key);
      return;
    }
    // Writing straight into the surface's memory needs a flush before and mark_dirty after. Rows
    // are copied one by one because the stride can exceed Width * 4.
    cairo_surface_flush(Picture.get());
    uint8_t* Bits = cairo_image_surface_get_data(Picture.get());
    const int Stride = cairo_image_surface_get_stride(Picture.get());
    for (int32_t Y = 0; Y < Image.Height; ++Y)
      std::copy_n(Pixels.data() + static_cast<size_t>(Y) * static_cast<size_t>(Image.Width), Image.Width,
                  reinterpret_cast<uint32_t*>(Bits + static_cast<std::ptrdiff_t>(Y) * Stride));
    cairo_surface_mark_dirty(Picture.get());
  }
  BeginShape();
  cairo_t* Cr = FDocument->Cr.get();
  // The translate and scale map the image's pixel grid onto Dest: a 16 x 16 picture in a 32 x 24
  // box scales by 2 and 1.5.
  cairo_translate(Cr, Dest.Left + Origin().X, Dest.Top + Origin().Y);
  cairo_scale(Cr, static_cast<double>(Dest.Width()) / Image.Width,
              static_cast<double>(Dest.Height()) / Image.Height);
  cairo_set_source_surface(Cr, Picture.get(), 0, 0);
  cairo_paint(Cr);
  EndShape();
}

} // namespace kreslio
