/*
 * Draws the pictures of the sample activities with cairo. Small helpers set a 0 to 255 colour and
 * fill rectangles, discs and gradients, and build figures such as a sun, cloud, tree, house,
 * flower and grid path. Each scene function paints a whole picture from them in painter's order,
 * so later shapes cover earlier ones. Scenes() pairs each function with its file name, pixel size
 * and transparency flag in one static list. Shapes that follow the activity grid are placed from
 * an origin plus whole steps.
 */
#include "tools/activity-pictures/Scenes.h"

#include <cmath>

namespace kreslio::activitypictures {

namespace {

constexpr double Pi = 3.14159265358979323846;

// cairo takes components from 0 to 1, so 150 becomes about 0.588.
void Rgb(cairo_t* Cr, int R, int G, int B) { cairo_set_source_rgb(Cr, R / 255.0, G / 255.0, B / 255.0); }

void Rect(cairo_t* Cr, double X, double Y, double W, double H, int R, int G, int B) {
  Rgb(Cr, R, G, B);
  cairo_rectangle(Cr, X, Y, W, H);
  cairo_fill(Cr);
}

void Disc(cairo_t* Cr, double X, double Y, double Radius, int R, int G, int B) {
  Rgb(Cr, R, G, B);
  // Each helper fills and so clears the path, leaving no current point; cairo_arc therefore adds
  // no joining line from an earlier shape.
  cairo_arc(Cr, X, Y, Radius, 0, 2 * Pi);
  cairo_fill(Cr);
}

void SkyAndGrass(cairo_t* Cr, int W, int H, double Horizon) {
  // The gradient runs vertically from y = 0 to the horizon, from deeper blue at the top to pale
  // blue.
  cairo_pattern_t* Sky = cairo_pattern_create_linear(0, 0, 0, Horizon);
  cairo_pattern_add_color_stop_rgb(Sky, 0, 0.55, 0.80, 0.98);
  cairo_pattern_add_color_stop_rgb(Sky, 1, 0.86, 0.94, 1.0);
  cairo_set_source(Cr, Sky);
  cairo_rectangle(Cr, 0, 0, W, Horizon);
  cairo_fill(Cr);
  // The context holds its own reference to the pattern after set_source, so this only drops the
  // local one.
  cairo_pattern_destroy(Sky);
  Rect(Cr, 0, Horizon, W, H - Horizon, 150, 210, 110);
}

void Sun(cairo_t* Cr, double X, double Y) {
  Rgb(Cr, 255, 200, 40);
  cairo_set_line_width(Cr, 4);
  // Twelve rays π/6 (30°) apart, each from radius 34 to 48, stroked together in one call.
  for (int I = 0; I < 12; ++I) {
    const double A = I * Pi / 6;
    cairo_move_to(Cr, X + std::cos(A) * 34, Y + std::sin(A) * 34);
    cairo_line_to(Cr, X + std::cos(A) * 48, Y + std::sin(A) * 48);
  }
  cairo_stroke(Cr);
  // The disc of radius 26 leaves an 8-pixel gap before the rays, which start at 34.
  Disc(Cr, X, Y, 26, 255, 214, 60);
}

void Cloud(cairo_t* Cr, double X, double Y) {
  Disc(Cr, X, Y, 18, 255, 255, 255);
  Disc(Cr, X + 22, Y - 8, 22, 255, 255, 255);
  Disc(Cr, X + 46, Y, 18, 255, 255, 255);
  // The rectangle fills under the three discs, giving the cloud a flat bottom from X to X + 46.
  Rect(Cr, X, Y, 46, 18, 255, 255, 255);
}

void Tree(cairo_t* Cr, double X, double Ground, double Size) {
  // The trunk stands on Ground, 0.24 * Size wide and 0.9 * Size tall; Size 90 gives 21.6 by 81.
  Rect(Cr, X - Size * 0.12, Ground - Size * 0.9, Size * 0.24, Size * 0.9, 120, 72, 30);
  Disc(Cr, X, Ground - Size * 1.1, Size * 0.5, 40, 140, 50);
  Disc(Cr, X - Size * 0.3, Ground - Size * 0.85, Size * 0.35, 50, 155, 60);
  Disc(Cr, X + Size * 0.3, Ground - Size * 0.85, Size * 0.35, 45, 150, 55);
}

void House(cairo_t* Cr, double X, double Y, double W, double H) {
  Rect(Cr, X, Y, W, H, 245, 225, 180);
  Rgb(Cr, 200, 60, 40);
  // The roof overhangs each wall by 10 pixels, and its apex sits 0.7 * H above the wall top.
  cairo_move_to(Cr, X - 10, Y);
  cairo_line_to(Cr, X + W / 2, Y - H * 0.7);
  cairo_line_to(Cr, X + W + 10, Y);
  cairo_close_path(Cr);
  cairo_fill(Cr);
  // The door ends on the wall bottom, since 0.45 * H + 0.55 * H = H.
  Rect(Cr, X + W * 0.38, Y + H * 0.45, W * 0.24, H * 0.55, 130, 80, 40); // door
  Rect(Cr, X + W * 0.1, Y + H * 0.2, W * 0.2, H * 0.2, 150, 210, 250);
  Rect(Cr, X + W * 0.7, Y + H * 0.2, W * 0.2, H * 0.2, 150, 210, 250);
}

void Flower(cairo_t* Cr, double X, double Y, int R, int G, int B) {
  for (int I = 0; I < 5; ++I) {
    // Five petals 72° apart, each 5 pixels from the centre, with the yellow centre drawn over
    // them.
    const double A = I * 2 * Pi / 5;
    Disc(Cr, X + std::cos(A) * 5, Y + std::sin(A) * 5, 4, R, G, B);
  }
  Disc(Cr, X, Y, 3, 255, 220, 0);
}

// A path of grid-aligned segments through the given grid points.
void GridPath(cairo_t* Cr, double X0, double Y0, double Step, const int (*Points)[2], int Count, double Width,
              int R, int G, int B) {
  Rgb(Cr, R, G, B);
  cairo_set_line_width(Cr, Width);
  cairo_set_line_cap(Cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(Cr, CAIRO_LINE_JOIN_ROUND);
  // Points are in grid units, and negative y goes up; in Forest {4, -3} with origin (96, 432) and
  // step 48 lands at (288, 288).
  for (int I = 0; I < Count; ++I) {
    const double X = X0 + Points[I][0] * Step;
    const double Y = Y0 + Points[I][1] * Step;
    if (I == 0)
      cairo_move_to(Cr, X, Y);
    else
      cairo_line_to(Cr, X, Y);
  }
  cairo_stroke(Cr);
}

// 640 x 448, grid 64, the turtle's origin at (128, 384); the door three steps
// right and four steps up.
void FirstSteps(cairo_t* Cr) {
  SkyAndGrass(Cr, 640, 448, 150);
  Sun(Cr, 560, 70);
  Cloud(Cr, 90, 60);
  Cloud(Cr, 300, 90);
  House(Cr, 272, 96, 96, 96);
  Tree(Cr, 500, 300, 90);
  for (int I = 0; I < 9; ++I)
    Flower(Cr, 40 + I * 67 % 560, 230 + (I * 53) % 190, I % 2 ? 230 : 250, I % 2 ? 80 : 140,
           I % 2 ? 120 : 200);
  // The white disc marks the turtle's start at the grid origin.
  Disc(Cr, 128, 384, 10, 255, 255, 255); // the start
}

// 672 x 480, grid 48, origin at (96, 432): a forest path to a pond.
void Forest(cairo_t* Cr) {
  Rect(Cr, 0, 0, 672, 480, 110, 170, 90);
  // From the origin up 3, right 4, up 2, right 3, up 2, ending at grid point (7, -7).
  const int Path[][2] = {{0, 0}, {0, -3}, {4, -3}, {4, -5}, {7, -5}, {7, -7}};
  GridPath(Cr, 96, 432, 48, Path, 6, 30, 200, 170, 120);
  Rgb(Cr, 80, 150, 220);
  cairo_save(Cr);
  // The pond is centred half a step above the path's end: (96 + 336, 432 - 336 - 24) = (432, 72).
  cairo_translate(Cr, 96 + 7 * 48, 432 - 7 * 48 - 24);
  // The scale is applied before the arc, so the radius-40 circle becomes a 128 by 80 ellipse. The
  // path keeps its shape after restore, and the colour set before save survives it.
  cairo_scale(Cr, 1.6, 1);
  cairo_arc(Cr, 0, 0, 40, 0, 2 * Pi);
  cairo_restore(Cr);
  cairo_fill(Cr);
  const double Trees[][2] = {{40, 200},  {200, 430}, {260, 380}, {330, 300}, {60, 90},   {160, 60},
                             {420, 420}, {520, 330}, {600, 450}, {620, 180}, {250, 150}, {390, 120}};
  for (const auto& T : Trees)
    Tree(Cr, T[0], T[1], 50);
}

// 240 x 240, grid 48, origin at (48, 192): a dotted square of side 3 to trace.
void SquareGuide(cairo_t* Cr) {
  Rect(Cr, 0, 0, 240, 240, 255, 252, 235);
  Rgb(Cr, 90, 120, 220);
  cairo_set_line_width(Cr, 6);
  // Dashes 2 on and 14 off, with round caps 6 wide, give dots every 16 pixels.
  const double Dash[] = {2, 14};
  cairo_set_dash(Cr, Dash, 2, 0);
  cairo_set_line_cap(Cr, CAIRO_LINE_CAP_ROUND);
  // The square's side is 144 = 3 * 48, and its bottom-left corner is the origin (48, 192), marked
  // by the red disc.
  cairo_rectangle(Cr, 48, 48, 144, 144);
  cairo_stroke(Cr);
  // Clearing the dash keeps any later stroke solid.
  cairo_set_dash(Cr, nullptr, 0, 0);
  Disc(Cr, 48, 192, 9, 230, 70, 60);
}

// 640 x 480, grid 48, origin at (224, 384): a garden for a house.
void Garden(cairo_t* Cr) {
  SkyAndGrass(Cr, 640, 480, 300);
  Sun(Cr, 80, 70);
  Cloud(Cr, 380, 70);
  Cloud(Cr, 520, 120);
  Tree(Cr, 560, 420, 80);
  // A stone path to where the door will stand.
  for (int I = 0; I < 4; ++I)
    Disc(Cr, 296 + (I % 2) * 10, 400 + I * 20, 9, 190, 190, 180);
  for (int I = 0; I < 7; ++I)
    Flower(Cr, 30 + I * 70, 440 - (I % 3) * 20, 240, 90 + I * 20, 150);
}

// 720 x 480, grid 40, origin at (120, 400): an orchard meadow with a fence.
void Orchard(cairo_t* Cr) {
  SkyAndGrass(Cr, 720, 480, 120);
  Cloud(Cr, 500, 50);
  Rgb(Cr, 170, 120, 70);
  cairo_set_line_width(Cr, 6);
  // Posts every 40 pixels from x = 10, spanning 110 to 160, with rails at 125 and 148, all stroked
  // in one call.
  for (int X = 10; X < 720; X += 40) {
    cairo_move_to(Cr, X, 110);
    cairo_line_to(Cr, X, 160);
  }
  cairo_move_to(Cr, 0, 125);
  cairo_line_to(Cr, 720, 125);
  cairo_move_to(Cr, 0, 148);
  cairo_line_to(Cr, 720, 148);
  cairo_stroke(Cr);
  // Three planting holes, three steps apart.
  for (int I = 0; I < 3; ++I) {
    Rgb(Cr, 120, 80, 40);
    cairo_save(Cr);
    // The holes sit at x = 120, 240 and 360, i.e. the origin plus 0, 3 and 6 steps of 40, on the
    // origin's row; scale 2 makes 40 by 20 ellipses.
    cairo_translate(Cr, 120 + I * 120, 400);
    cairo_scale(Cr, 2, 1);
    cairo_arc(Cr, 0, 0, 10, 0, 2 * Pi);
    cairo_restore(Cr);
    cairo_fill(Cr);
  }
}

// 64 x 64 with transparency: a ladybird facing up, for the turtle.
void Ladybird(cairo_t* Cr) {
  // Drawn back to front: the dark head and outer disc first, then the red disc 2 pixels smaller,
  // which leaves a dark rim.
  Disc(Cr, 32, 14, 9, 30, 30, 30);   // head
  Disc(Cr, 32, 36, 22, 30, 30, 30);  // body outline
  Disc(Cr, 32, 36, 20, 225, 40, 35); // wing cases
  Rgb(Cr, 30, 30, 30);
  cairo_set_line_width(Cr, 2);
  // The dark line runs from the head to the tail and splits the wing cases.
  cairo_move_to(Cr, 32, 16);
  cairo_line_to(Cr, 32, 56);
  cairo_stroke(Cr);
  const double Spots[][2] = {{22, 28}, {42, 28}, {20, 42}, {44, 42}, {27, 51}, {37, 51}};
  for (const auto& S : Spots)
    Disc(Cr, S[0], S[1], 4, 30, 30, 30);
  Disc(Cr, 28, 11, 2, 255, 255, 255); // eyes
  Disc(Cr, 36, 11, 2, 255, 255, 255);
}

} // namespace

const std::vector<TScene>& Scenes() {
  // Built once on first call. Only the ladybird is transparent, so main skips its white ground;
  // the extension picks the encoder, and only .png keeps alpha.
  static const std::vector<TScene> List = {
      {"01 Prve kroky.png", 640, 448, false, FirstSteps},
      {"les.jpg", 672, 480, false, Forest},
      {"stvorec.bmp", 240, 240, false, SquareGuide},
      {"zahrada.png", 640, 480, false, Garden},
      {"sad.jpg", 720, 480, false, Orchard},
      {"lienka.png", 64, 64, true, Ladybird},
  };
  return List;
}

} // namespace kreslio::activitypictures
