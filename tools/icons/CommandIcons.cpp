// The icons of the command blocks. Straight edges lie on whole pixels, so
// the 2-pixel ink outline stays crisp at 32 x 32.

#include <cmath>
#include <numbers>

#include "tools/icons/IconCatalog.h"
#include "tools/icons/Pencil.h"
#include "tools/icons/Turtle.h"

namespace kreslio::pictures {

namespace {

constexpr double Pi = std::numbers::pi;

void Forward(TSketch& S) {
  S.Polygon({{16, 3}, {28, 15}, {21, 15}, {21, 29}, {11, 29}, {11, 15}, {4, 15}});
  S.FillOutlined(colours::Motion);
}

// The same arrow, its tail broken: the turtle jumps and draws nothing.
void ForwardPenUp(TSketch& S) {
  S.Polygon({{16, 3}, {28, 14}, {4, 14}});
  S.FillOutlined(colours::Motion);
  S.Rect(11, 18, 10, 3);
  S.FillOutlined(colours::Paper);
  S.Rect(11, 25, 10, 3);
  S.FillOutlined(colours::Paper);
}

// Up, then round to the left, as the turtle turns.
void TurnLeft(TSketch& S) {
  cairo_t* Cr = S.Cr();
  cairo_new_path(Cr);
  cairo_move_to(Cr, 18, 30);
  cairo_line_to(Cr, 26, 30);
  cairo_line_to(Cr, 26, 18);
  cairo_arc_negative(Cr, 12, 18, 14, 0, -Pi / 2);
  cairo_line_to(Cr, 12, 1);
  cairo_line_to(Cr, 2, 8);
  cairo_line_to(Cr, 12, 15);
  cairo_line_to(Cr, 12, 12);
  cairo_arc(Cr, 12, 18, 6, -Pi / 2, 0);
  cairo_close_path(Cr);
  S.FillOutlined(colours::Motion);
}

void TurnRight(TSketch& S) {
  S.MirrorX(IconSize);
  TurnLeft(S);
}

void Dot(TSketch& S) {
  S.Circle(16, 16, 10);
  S.FillOutlined(colours::Pen);
  S.Circle(12.5, 12.5, 2.5);
  S.Fill(colours::Paper, 0.85);
}

// A tipped bucket pouring the pen's colour.
void Fill(TSketch& S) {
  cairo_t* Cr = S.Cr();
  // The paint runs out of the rim down into a puddle.
  cairo_new_path(Cr);
  cairo_move_to(Cr, 20, 8);
  cairo_curve_to(Cr, 29, 9, 30, 15, 29, 24);
  cairo_curve_to(Cr, 29, 27, 25, 27, 25, 24);
  cairo_curve_to(Cr, 25, 19, 24, 16, 20, 15);
  cairo_close_path(Cr);
  S.FillOutlined(colours::Pen);
  // The handle arches behind the open top.
  cairo_save(Cr);
  cairo_translate(Cr, 13, 17);
  cairo_rotate(Cr, Pi / 5);
  cairo_new_path(Cr);
  cairo_arc(Cr, 0, -4, 11, Pi * 1.05, Pi * 1.95);
  cairo_restore(Cr);
  S.Stroke(colours::Ink, 2, true);
  cairo_save(Cr);
  cairo_translate(Cr, 13, 17);
  cairo_rotate(Cr, Pi / 5);
  S.Polygon({{-9, -8}, {9, -8}, {7, 10}, {-7, 10}});
  cairo_restore(Cr);
  S.FillOutlined(colours::Shade);
  cairo_save(Cr);
  cairo_translate(Cr, 13, 17);
  cairo_rotate(Cr, Pi / 5);
  S.Ellipse(0, -8, 9, 3);
  cairo_restore(Cr);
  S.FillOutlined(colours::Pen);
}

void SetPenColor(TSketch& S) {
  cairo_t* Cr = S.Cr();
  cairo_new_path(Cr);
  cairo_move_to(Cr, 5, 27);
  cairo_curve_to(Cr, 11, 32, 14, 22, 20, 26);
  cairo_curve_to(Cr, 24, 29, 26, 27, 29, 25);
  S.Stroke(colours::Pen, 3, true);
  DrawPencil(S, {5, 26}, 135, 30, colours::Pen, colours::Pen);
}

void SetPenWidth(TSketch& S) {
  S.Line(5, 6, 27, 6);
  S.Stroke(colours::Ink, 2, true);
  S.Line(5, 13, 27, 13);
  S.Stroke(colours::Ink, 4, true);
  S.Line(6, 24, 26, 24);
  S.Stroke(colours::Ink, 8, true);
}

void PenUp(TSketch& S) {
  for (double X : {3.0, 11.0, 19.0}) {
    S.Line(X, 28, X + 4, 28);
    S.Stroke(colours::Ink, 2);
  }
  DrawPencil(S, {16, 21}, 90, 21, colours::Pencil, colours::Ink);
}

void PenDown(TSketch& S) {
  S.Line(3, 28, 16, 28);
  S.Stroke(colours::Ink, 4, true);
  DrawPencil(S, {16, 28}, 90, 27, colours::Pencil, colours::Ink);
}

// A round arrow going clockwise, with a gap at the top right.
void Repeat(TSketch& S) {
  cairo_t* Cr = S.Cr();
  const double A0 = -20 * Pi / 180, A1 = 215 * Pi / 180;
  const double Cx = 16, Cy = 17, Mid = 9.5, Tip = 10;
  auto At = [&](double A, double R) { return TPoint{Cx + R * std::cos(A), Cy + R * std::sin(A)}; };
  const TPoint Out = At(A1, 17), In = At(A1, 2), Base = At(A1, Mid);
  const TPoint Head{Base.X - Tip * std::sin(A1), Base.Y + Tip * std::cos(A1)};
  cairo_new_path(Cr);
  cairo_arc(Cr, Cx, Cy, 13, A0, A1);
  cairo_line_to(Cr, Out.X, Out.Y);
  cairo_line_to(Cr, Head.X, Head.Y);
  cairo_line_to(Cr, In.X, In.Y);
  cairo_arc_negative(Cr, Cx, Cy, 6, A1, A0);
  cairo_close_path(Cr);
  S.FillOutlined(colours::Flow);
}

// An eraser rubbing out a line.
void Erase(TSketch& S) {
  cairo_t* Cr = S.Cr();
  for (TPoint P : {TPoint{5, 27}, TPoint{10, 29}, TPoint{4, 21}}) {
    S.Circle(P.X, P.Y, 1.6);
    S.Fill(colours::Ink);
  }
  cairo_save(Cr);
  cairo_translate(Cr, 18, 15);
  cairo_rotate(Cr, -Pi / 4);
  S.RoundRect(-12, -6.5, 24, 13, 2);
  cairo_restore(Cr);
  S.FillOutlined(colours::Rubber);
  cairo_save(Cr);
  cairo_translate(Cr, 18, 15);
  cairo_rotate(Cr, -Pi / 4);
  S.Rect(1, -6.5, 11, 13);
  cairo_restore(Cr);
  S.FillOutlined(colours::Shade);
}

void Wait(TSketch& S) {
  cairo_t* Cr = S.Cr();
  // The glass: two bulbs meeting at a narrow waist.
  cairo_new_path(Cr);
  cairo_move_to(Cr, 9, 7);
  cairo_line_to(Cr, 23, 7);
  cairo_curve_to(Cr, 23, 12, 18, 14, 18, 16);
  cairo_curve_to(Cr, 18, 18, 23, 20, 23, 25);
  cairo_line_to(Cr, 9, 25);
  cairo_curve_to(Cr, 9, 20, 14, 18, 14, 16);
  cairo_curve_to(Cr, 14, 14, 9, 12, 9, 7);
  cairo_close_path(Cr);
  S.FillOutlined(colours::Glass);
  // Sand: a little left above, a heap below, a thin stream between.
  S.Polygon({{12, 10}, {20, 10}, {16, 14}});
  S.Fill(colours::Pencil);
  S.Line(16, 14, 16, 21);
  S.Stroke(colours::Pencil, 1.5);
  cairo_new_path(Cr);
  cairo_move_to(Cr, 10, 24);
  cairo_curve_to(Cr, 11, 20, 21, 20, 22, 24);
  cairo_close_path(Cr);
  S.Fill(colours::Pencil);
  S.RoundRect(6, 3, 20, 4, 1);
  S.FillOutlined(colours::Board);
  S.RoundRect(6, 25, 20, 4, 1);
  S.FillOutlined(colours::Board);
}

// A small picture with the turtle that draws it.
void Call(TSketch& S) {
  S.Rect(2, 2, 16, 15);
  S.FillOutlined(colours::Paper);
  S.Polygon({{5.5, 9}, {10, 5}, {14.5, 9}});
  S.Stroke(colours::Pen, 2);
  S.Rect(7, 9, 6, 5);
  S.Stroke(colours::Motion, 2);
  DrawTurtle(S, {.X = 23.5, .Y = 20.5, .Heading = 0, .Scale = 0.5, .Outline = 1.5, .Detailed = false});
}

} // namespace

void AppendCommandIcons(std::vector<TIconEntry>& Icons) {
  Icons.insert(Icons.end(), {{"FD", Forward},
                             {"FDPenUp", ForwardPenUp},
                             {"LT", TurnLeft},
                             {"RT", TurnRight},
                             {"Dot", Dot},
                             {"Fill", Fill},
                             {"SetPenColor", SetPenColor},
                             {"SetPenWidth", SetPenWidth},
                             {"PenUp", PenUp},
                             {"PenDown", PenDown},
                             {"Repeat", Repeat},
                             {"Erase", Erase},
                             {"Wait", Wait},
                             {"Call", Call}});
}

} // namespace kreslio::pictures
