/*
 * Draws the default turtle, the splash and the application icon as a sequence of paths, each built
 * through TSketch or raw cairo and then painted. The splash and the icon both paint a rounded
 * panel and clip a grid to it between cairo_save and cairo_restore. They draw the turtle last so
 * it lies on top.
 */
#include "tools/icons/Scenes.h"

#include <cmath>
#include <numbers>

#include "tools/icons/Turtle.h"

namespace kreslio::pictures {

namespace {

constexpr double Pi = std::numbers::pi;

// A five-pointed star outline through its ten corners.
void Star(TSketch& S, double X, double Y, double R) {
  cairo_t* Cr = S.Cr();
  cairo_new_path(Cr);
  for (int I = 0; I < 10; ++I) {
    // Corners lie 36 degrees apart, starting straight up. Even corners sit on R and odd ones on
    // 0.45 R, so R = 24 gives an inner radius of 10.8.
    const double A = -Pi / 2 + I * Pi / 5;
    const double Rr = I % 2 == 0 ? R : R * 0.45;
    cairo_line_to(Cr, X + Rr * std::cos(A), Y + Rr * std::sin(A));
  }
  cairo_close_path(Cr);
}

void Grid(TSketch& S, double X0, double Y0, double X1, double Y1, double Step) {
  cairo_t* Cr = S.Cr();
  cairo_new_path(Cr);
  // Lines start one Step in and stop before the far edge, so none falls on the border. The
  // half-unit offset centres each 1-wide line on a pixel column; with X0 = 8 and Step = 24 the
  // first vertical line is at 32.5.
  for (double X = X0 + Step; X < X1; X += Step) {
    cairo_move_to(Cr, X + 0.5, Y0);
    cairo_line_to(Cr, X + 0.5, Y1);
  }
  for (double Y = Y0 + Step; Y < Y1; Y += Step) {
    cairo_move_to(Cr, X0, Y + 0.5);
    cairo_line_to(Cr, X1, Y + 0.5);
  }
  S.Stroke(Hex(0xE6EEF6), 1);
}

void Title(TSketch& S, const char* Text, double X, double Y, double Size) {
  cairo_t* Cr = S.Cr();
  cairo_select_font_face(Cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
  cairo_set_font_size(Cr, Size);
  cairo_new_path(Cr);
  cairo_move_to(Cr, X, Y);
  cairo_text_path(Cr, Text);
  S.FillOutlined(colours::Motion, 3);
}

} // namespace

void DrawTurtlePicture(TSketch& S) { DrawTurtle(S, {.X = TurtleWidth / 2.0, .Y = TurtleHeight / 2.0 + 0.5}); }

void DrawSplash(TSketch& S) {
  const double W = SplashWidth, H = SplashHeight;
  // Opaque to the corners: the splash window has no transparency.
  S.Rect(0, 0, W, H);
  S.Fill(colours::Motion);
  S.RoundRect(8, 8, W - 16, H - 16, 8);
  S.Fill(colours::Cream);
  cairo_save(S.Cr());
  // Fill consumed the panel path, so it is built again to serve as the clip.
  S.RoundRect(8, 8, W - 16, H - 16, 8);
  cairo_clip(S.Cr());
  Grid(S, 8, 8, W - 8, H - 8, 24);
  cairo_restore(S.Cr());

  Title(S, "Kreslío", 34, 84, 62);
  cairo_select_font_face(S.Cr(), "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
  cairo_set_font_size(S.Cr(), 19);
  cairo_move_to(S.Cr(), 38, 112);
  cairo_text_path(S.Cr(), "kresli a programuj");
  S.Fill(colours::Ink);

  // The drawing the turtle has made: a house under a star.
  S.Polygon({{40, 226}, {40, 166}, {100, 166}, {100, 226}});
  S.Stroke(colours::Motion, 5, true);
  S.Polygon({{34, 170}, {70, 128}, {106, 170}});
  S.Stroke(colours::Pen, 5, true);
  S.Rect(60, 196, 20, 30);
  S.Stroke(colours::Pencil, 5, true);
  Star(S, 160, 150, 24);
  S.Stroke(colours::Flow, 5, true);
  // Its last line leads to where it stands now.
  S.Line(196, 226, 256, 226);
  // Continues the path Line started, so the two segments join round at (256, 226) and end at the
  // turtle's position (318, 164).
  cairo_line_to(S.Cr(), 318, 164);
  S.Stroke(colours::Create, 5, true);
  DrawTurtle(S, {.X = 318, .Y = 164, .Heading = 45, .Scale = 2.1, .Outline = 3});
}

void DrawAppIcon(TSketch& S) {
  S.RoundRect(10, 10, 236, 236, 44);
  S.FillOutlined(colours::Cream, 10);
  cairo_save(S.Cr());
  // The clip sits 5 units inside the panel, on the inner edge of its 10-wide outline, so the grid
  // stays off the rim.
  S.RoundRect(15, 15, 226, 226, 40);
  cairo_clip(S.Cr());
  Grid(S, 15, 15, 241, 241, 32);
  cairo_restore(S.Cr());
  S.Line(44, 212, 92, 212);
  cairo_line_to(S.Cr(), 140, 164);
  S.Band(colours::Pen, 20, true);
  DrawTurtle(S, {.X = 148, .Y = 110, .Heading = 45, .Scale = 4.1, .Outline = 9});
}

} // namespace kreslio::pictures
