/*
 * Draws a pencil in four filled parts: body, metal end, wood cone and lead. Each part is drawn in
 * a frame where Tip is the origin and the pencil runs along +x. Along rotates by Angle + 180, so
 * the point faces Angle, and it restores the transform before each fill.
 */
#include "tools/icons/Pencil.h"

#include <numbers>

namespace kreslio::pictures {

namespace {

// Local frame: the point at the origin, the body along +x.
template <typename F> void Along(TSketch& S, TPoint Tip, double Angle, F Path) {
  cairo_t* Cr = S.Cr();
  cairo_save(Cr);
  cairo_translate(Cr, Tip.X, Tip.Y);
  cairo_rotate(Cr, (Angle + 180) * std::numbers::pi / 180);
  Path();
  cairo_restore(Cr);
}

} // namespace

void DrawPencil(TSketch& S, TPoint Tip, double Angle, double Length, TColour Body, TColour Lead) {
  // Half is half the body's width (9 pixels in all), Cone is the length of the wood, and End is
  // the length of the metal cap, all in icon units.
  const double Half = 4.5, Cone = 8, End = 4;
  Along(S, Tip, Angle, [&] {
    S.Polygon({{Cone, -Half}, {Length - End, -Half}, {Length - End, Half}, {Cone, Half}});
  });
  S.FillOutlined(Body);
  Along(S, Tip, Angle, [&] { S.Rect(Length - End, -Half, End, 2 * Half); });
  S.FillOutlined(colours::Shade);
  Along(S, Tip, Angle, [&] { S.Polygon({{0, 0}, {Cone, -Half}, {Cone, Half}}); });
  S.FillOutlined(colours::Wood);
  // The lead covers the cone's first 40 percent, so it sits at the very point.
  Along(S, Tip, Angle, [&] { S.Polygon({{0, 0}, {Cone * 0.4, -Half * 0.4}, {Cone * 0.4, Half * 0.4}}); });
  S.Fill(Lead);
}

} // namespace kreslio::pictures
