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
    const double A = -Pi / 2 + I * Pi / 5;
    const double Rr = I % 2 == 0 ? R : R * 0.45;
    cairo_line_to(Cr, X + Rr * std::cos(A), Y + Rr * std::sin(A));
  }
  cairo_close_path(Cr);
}

void Grid(TSketch& S, double X0, double Y0, double X1, double Y1, double Step) {
  cairo_t* Cr = S.Cr();
  cairo_new_path(Cr);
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
  S.RoundRect(0, 0, W, H, 14);
  S.Fill(colours::Motion);
  S.RoundRect(8, 8, W - 16, H - 16, 8);
  S.Fill(colours::Cream);
  cairo_save(S.Cr());
  S.RoundRect(8, 8, W - 16, H - 16, 8);
  cairo_clip(S.Cr());
  Grid(S, 8, 8, W - 8, H - 8, 24);
  cairo_restore(S.Cr());

  Title(S, "Kreslío", 34, 86, 62);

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
  S.Line(190, 230, 290, 230);
  cairo_line_to(S.Cr(), 330, 190);
  S.Stroke(colours::Create, 5, true);
  DrawTurtle(S, {.X = 330, .Y = 190, .Heading = 45, .Scale = 2.1, .Outline = 3});
}

void DrawAppIcon(TSketch& S) {
  S.RoundRect(8, 8, 240, 240, 44);
  S.FillOutlined(colours::Cream, 8);
  cairo_save(S.Cr());
  S.RoundRect(12, 12, 232, 232, 40);
  cairo_clip(S.Cr());
  Grid(S, 12, 12, 244, 244, 32);
  cairo_restore(S.Cr());
  S.Line(48, 208, 96, 208);
  cairo_line_to(S.Cr(), 142, 162);
  S.Band(colours::Pen, 18, true);
  DrawTurtle(S, {.X = 150, .Y = 112, .Heading = 45, .Scale = 3.6, .Outline = 8});
}

} // namespace kreslio::pictures
