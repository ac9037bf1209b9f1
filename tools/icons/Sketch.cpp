/*
 * Wraps one cairo context in path and paint helpers that share its current path. Each path method
 * clears the path with cairo_new_path and builds a new one without painting. Each paint method
 * sets the source and consumes the path, so a shape is a path call followed by a paint call.
 * Width, cap and join stay set on the context between calls.
 */
#include "tools/icons/Sketch.h"

#include <numbers>

namespace kreslio::pictures {

void TSketch::Polygon(std::initializer_list<TPoint> Points) {
  cairo_new_path(FCr);
  for (const TPoint& P : Points)
    cairo_line_to(FCr, P.X, P.Y);
  cairo_close_path(FCr);
}

void TSketch::Rect(double X, double Y, double W, double H) {
  cairo_new_path(FCr);
  cairo_rectangle(FCr, X, Y, W, H);
}

void TSketch::RoundRect(double X, double Y, double W, double H, double R) {
  const double Pi = std::numbers::pi;
  cairo_new_path(FCr);
  cairo_arc(FCr, X + W - R, Y + R, R, -Pi / 2, 0);
  cairo_arc(FCr, X + W - R, Y + H - R, R, 0, Pi / 2);
  cairo_arc(FCr, X + R, Y + H - R, R, Pi / 2, Pi);
  cairo_arc(FCr, X + R, Y + R, R, Pi, 3 * Pi / 2);
  cairo_close_path(FCr);
}

void TSketch::Circle(double X, double Y, double R) {
  cairo_new_path(FCr);
  cairo_arc(FCr, X, Y, R, 0, 2 * std::numbers::pi);
  cairo_close_path(FCr);
}

void TSketch::Ellipse(double X, double Y, double Rx, double Ry) {
  cairo_new_path(FCr);
  // The scale only bends the unit circle into an ellipse. Cairo keeps the path in device space, so
  // after the restore the shape stays and later strokes keep their normal width.
  cairo_save(FCr);
  cairo_translate(FCr, X, Y);
  cairo_scale(FCr, Rx, Ry);
  cairo_arc(FCr, 0, 0, 1, 0, 2 * std::numbers::pi);
  cairo_close_path(FCr);
  cairo_restore(FCr);
}

void TSketch::Line(double X0, double Y0, double X1, double Y1) {
  cairo_new_path(FCr);
  cairo_move_to(FCr, X0, Y0);
  cairo_line_to(FCr, X1, Y1);
}

void TSketch::Source(TColour C, double Alpha) { cairo_set_source_rgba(FCr, C.R, C.G, C.B, Alpha); }

void TSketch::Fill(TColour C, double Alpha) {
  Source(C, Alpha);
  cairo_fill(FCr);
}

void TSketch::Stroke(TColour C, double Width, bool Round) {
  Source(C);
  cairo_set_line_width(FCr, Width);
  cairo_set_line_cap(FCr, Round ? CAIRO_LINE_CAP_ROUND : CAIRO_LINE_CAP_BUTT);
  cairo_set_line_join(FCr, Round ? CAIRO_LINE_JOIN_ROUND : CAIRO_LINE_JOIN_MITER);
  cairo_stroke(FCr);
}

void TSketch::FillOutlined(TColour C, double Width) {
  Source(C);
  // Keeps the path so the ink outline can be stroked on the same edge.
  cairo_fill_preserve(FCr);
  Source(colours::Ink);
  cairo_set_line_width(FCr, Width);
  cairo_set_line_join(FCr, CAIRO_LINE_JOIN_MITER);
  cairo_set_miter_limit(FCr, 3.0);
  cairo_stroke(FCr);
}

void TSketch::Band(TColour C, double Width, bool Round) {
  cairo_set_line_cap(FCr, Round ? CAIRO_LINE_CAP_ROUND : CAIRO_LINE_CAP_BUTT);
  cairo_set_line_join(FCr, Round ? CAIRO_LINE_JOIN_ROUND : CAIRO_LINE_JOIN_MITER);
  Source(colours::Ink);
  // The wide ink stroke is kept, and then the colour stroke, Width wide, covers its middle. This
  // leaves OutlineWidth of ink on each side.
  cairo_set_line_width(FCr, Width + 2 * OutlineWidth);
  cairo_stroke_preserve(FCr);
  Source(C);
  cairo_set_line_width(FCr, Width);
  cairo_stroke(FCr);
}

void TSketch::MirrorX(double Size) {
  // Maps x to Size - x. This method does not restore the transform, so it lasts for the rest of
  // the drawing on this context.
  cairo_translate(FCr, Size, 0);
  cairo_scale(FCr, -1, 1);
}

} // namespace kreslio::pictures
