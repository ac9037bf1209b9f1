#include "tools/icons/Turtle.h"

#include <cmath>
#include <numbers>

namespace kreslio::pictures {

namespace {

// Runs Path under the pose's transform, then paints in outer units so the
// outline keeps its weight whatever the scale.
template <typename F> void Part(TSketch& S, const TTurtlePose& P, F Path) {
  cairo_t* Cr = S.Cr();
  cairo_save(Cr);
  cairo_translate(Cr, P.X, P.Y);
  cairo_rotate(Cr, P.Heading * std::numbers::pi / 180);
  cairo_scale(Cr, P.Scale, P.Scale);
  Path();
  cairo_restore(Cr);
}

void Leg(TSketch& S, const TTurtlePose& P, double X, double Y, double Tilt) {
  Part(S, P, [&] {
    cairo_t* Cr = S.Cr();
    cairo_save(Cr);
    cairo_translate(Cr, X, Y);
    cairo_rotate(Cr, Tilt * std::numbers::pi / 180);
    S.Ellipse(0, 0, 4.2, 5.6);
    cairo_restore(Cr);
  });
  S.FillOutlined(colours::Skin, P.Outline);
}

// The central plate and the seams from its corners to the rim.
void ShellPattern(TSketch& S, const TTurtlePose& P) {
  const double R = 5.5;
  TPoint Hex[6];
  for (int I = 0; I < 6; ++I) {
    const double A = (I * 60.0 + 30.0) * std::numbers::pi / 180;
    Hex[I] = {R * std::cos(A), R * 1.08 * std::sin(A)};
  }
  const double Seam = P.Outline * 0.75;
  for (int I = 0; I < 6; ++I) {
    const double A = (I * 60.0 + 30.0) * std::numbers::pi / 180;
    Part(S, P, [&] { S.Line(Hex[I].X, Hex[I].Y, 11.5 * std::cos(A), 13.5 * std::sin(A)); });
    S.Stroke(colours::ShellDark, Seam);
  }
  Part(S, P, [&] { S.Polygon({Hex[0], Hex[1], Hex[2], Hex[3], Hex[4], Hex[5]}); });
  cairo_t* Cr = S.Cr();
  cairo_set_source_rgb(Cr, colours::ShellLight.R, colours::ShellLight.G, colours::ShellLight.B);
  cairo_fill_preserve(Cr);
  S.Stroke(colours::ShellDark, Seam);
}

} // namespace

void DrawTurtle(TSketch& S, const TTurtlePose& P) {
  // Legs and tail first: the shell covers their inner ends.
  Leg(S, P, -12, -9, -35);
  Leg(S, P, 12, -9, 35);
  Leg(S, P, -12, 10, 35);
  Leg(S, P, 12, 10, -35);
  Part(S, P, [&] { S.Polygon({{-3.5, 12}, {3.5, 12}, {0, 21}}); });
  S.FillOutlined(colours::Skin, P.Outline);
  // The head, large and with eyes, makes the front unmistakable.
  Part(S, P, [&] { S.Ellipse(0, -16.5, 6, 6.8); });
  S.FillOutlined(colours::Skin, P.Outline);
  if (P.Detailed)
    for (double Side : {-1.0, 1.0}) {
      Part(S, P, [&] { S.Circle(Side * 2.8, -19, 1.6); });
      S.Fill(colours::Ink);
    }
  Part(S, P, [&] { S.Ellipse(0, 0, 12.5, 14.5); });
  S.FillOutlined(colours::Shell, P.Outline);
  if (!P.Detailed)
    return;
  ShellPattern(S, P);
  // The pen: where lines start.
  Part(S, P, [&] { S.Circle(0, 0, 2.2); });
  S.Fill(colours::Ink);
}

} // namespace kreslio::pictures
