// The icons of the tool bar and of the panel's add button.

#include <cmath>
#include <numbers>

#include "tools/icons/IconCatalog.h"

namespace kreslio::pictures {

namespace {

constexpr double Pi = std::numbers::pi;

// A four-pointed sparkle.
void Sparkle(TSketch& S, double X, double Y, double R) {
  // K places the four inner corners on the diagonals. For R = 7 they sit 2.1 off the centre,
  // giving a thin four-pointed shape.
  const double K = R * 0.3;
  S.Polygon({{X, Y - R},
             {X + K, Y - K},
             {X + R, Y},
             {X + K, Y + K},
             {X, Y + R},
             {X - K, Y + K},
             {X - R, Y},
             {X - K, Y - K}});
  S.FillOutlined(colours::Pencil, 1.5);
}

// A fresh sheet with a folded corner.
void New(TSketch& S) {
  S.Polygon({{6, 2}, {19, 2}, {26, 9}, {26, 30}, {6, 30}});
  S.FillOutlined(colours::Paper);
  // The fold is drawn over the sheet's cut corner, from (19, 2) down to (26, 9).
  S.Polygon({{19, 2}, {19, 9}, {26, 9}});
  S.FillOutlined(colours::Shade);
  Sparkle(S, 16, 19, 7);
}

// An open folder.
void Load(TSketch& S) {
  S.Polygon({{3, 5}, {12, 5}, {15, 8}, {26, 8}, {26, 28}, {3, 28}});
  S.FillOutlined(colours::Board);
  S.Rect(6, 11, 17, 12);
  S.FillOutlined(colours::Paper);
  // The front flap is shifted right at the top and drawn last, so it covers the lower part of the
  // sheet.
  S.Polygon({{7, 15}, {30, 15}, {26, 28}, {3, 28}});
  S.FillOutlined(colours::Pencil);
}

// A disk: shutter at the top, label below.
void Save(TSketch& S) {
  S.Polygon({{3, 3}, {25, 3}, {29, 7}, {29, 29}, {3, 29}});
  S.FillOutlined(colours::Store);
  S.Rect(9, 3, 13, 9);
  S.FillOutlined(colours::Shade);
  S.Rect(17, 5, 3, 5);
  // The shutter's slot gets no outline.
  S.Fill(colours::Ink);
  S.Rect(7, 17, 18, 12);
  S.FillOutlined(colours::Paper);
  S.Line(10, 21, 22, 21);
  S.Stroke(colours::Shade, 2);
  S.Line(10, 25, 22, 25);
  S.Stroke(colours::Shade, 2);
}

void Next(TSketch& S) {
  S.Polygon({{3, 12}, {15, 12}, {15, 4}, {28, 16}, {15, 28}, {15, 20}, {3, 20}});
  S.FillOutlined(colours::Control);
}

void Prev(TSketch& S) {
  // The mirror stays on the context while Next draws, turning its right-pointing arrow to face
  // left.
  S.MirrorX(IconSize);
  Next(S);
}

// A board with a task list, the first two ticked.
void ModeActivity(TSketch& S) {
  S.RoundRect(4, 4, 24, 27, 2);
  S.FillOutlined(colours::Board);
  S.Rect(8, 8, 16, 20);
  S.FillOutlined(colours::Paper);
  S.RoundRect(11, 2, 10, 5, 1);
  S.FillOutlined(colours::Shade);
  cairo_t* Cr = S.Cr();
  for (int Row = 0; Row < 3; ++Row) {
    // Rows sit at y = 13, 18 and 23. The first two get a tick and the last an empty box.
    const double Y = 13 + Row * 5;
    if (Row < 2) {
      cairo_new_path(Cr);
      cairo_move_to(Cr, 10, Y);
      cairo_line_to(Cr, 12, Y + 2);
      cairo_line_to(Cr, 15, Y - 2);
      S.Stroke(colours::Create, 2, true);
    } else {
      S.Rect(10, Y - 2, 4, 4);
      S.Stroke(colours::Ink, 1);
    }
    S.Line(17, Y, 22, Y);
    S.Stroke(colours::Ink, 2);
  }
}

// A painter's palette: free creation.
void ModeAll(TSketch& S) {
  cairo_t* Cr = S.Cr();
  cairo_new_path(Cr);
  cairo_move_to(Cr, 16, 4);
  cairo_curve_to(Cr, 26, 4, 31, 11, 30, 18);
  cairo_curve_to(Cr, 29, 24, 24, 22, 22, 24);
  cairo_curve_to(Cr, 20, 26, 23, 29, 17, 29);
  cairo_curve_to(Cr, 8, 29, 2, 23, 2, 16);
  cairo_curve_to(Cr, 2, 9, 8, 4, 16, 4);
  cairo_close_path(Cr);
  // The thumb hole is a separate sub-path traced the opposite way, so cairo's default winding fill
  // leaves it empty.
  cairo_new_sub_path(Cr);
  cairo_arc_negative(Cr, 11, 21, 3, 0, -2 * Pi);
  cairo_close_path(Cr);
  S.FillOutlined(colours::Wood);
  const TColour Blobs[] = {colours::Pen, colours::Pencil, colours::Blue, colours::Create};
  const TPoint At[] = {{8, 13}, {14, 9}, {21, 9}, {25, 15}};
  // Blobs and At pair up by index, one dab of paint per entry.
  for (int I = 0; I < 4; ++I) {
    S.Circle(At[I].X, At[I].Y, 2.8);
    S.FillOutlined(Blobs[I], 1.5);
  }
}

// A hook arrow bending back to the left.
void Undo(TSketch& S) {
  cairo_t* Cr = S.Cr();
  cairo_new_path(Cr);
  cairo_move_to(Cr, 12, 6);
  cairo_line_to(Cr, 18, 6);
  // The outer edge runs clockwise on radius 11 from the top (18, 6) round to the bottom (18, 28).
  // The inner edge comes back on radius 5, so the band is 6 thick.
  cairo_arc(Cr, 18, 17, 11, -Pi / 2, Pi / 2);
  cairo_line_to(Cr, 7, 28);
  cairo_line_to(Cr, 7, 22);
  cairo_line_to(Cr, 18, 22);
  cairo_arc_negative(Cr, 18, 17, 5, Pi / 2, -Pi / 2);
  cairo_line_to(Cr, 12, 12);
  // The arrowhead runs down to (12, 17), out to its tip at (2, 9) and up to (12, 1). Closing the
  // path then returns to the band's start at (12, 6).
  cairo_line_to(Cr, 12, 17);
  cairo_line_to(Cr, 2, 9);
  cairo_line_to(Cr, 12, 1);
  cairo_close_path(Cr);
  S.FillOutlined(colours::Control);
}

void Redo(TSketch& S) {
  S.MirrorX(IconSize);
  Undo(S);
}

// A snail: slow motion.
void Slow(TSketch& S) {
  cairo_t* Cr = S.Cr();
  cairo_new_path(Cr);
  cairo_move_to(Cr, 2, 28);
  cairo_line_to(Cr, 24, 28);
  cairo_curve_to(Cr, 28, 28, 29, 24, 29, 20);
  cairo_line_to(Cr, 29, 15);
  cairo_curve_to(Cr, 29, 11, 23, 11, 23, 15);
  cairo_line_to(Cr, 23, 22);
  cairo_line_to(Cr, 6, 23);
  cairo_curve_to(Cr, 3, 23, 2, 25, 2, 28);
  cairo_close_path(Cr);
  S.FillOutlined(colours::Skin);
  for (double X : {24.0, 28.0}) {
    // For X = 24 the stalk leans left to (23, 6), and for X = 28 it leans right to (30, 6). The
    // dot marks each tip.
    S.Line(X + 1, 12, X + (X < 26 ? -1 : 2), 6);
    S.Stroke(colours::Ink, 1.5, true);
    S.Circle(X + (X < 26 ? -1 : 2), 6, 1.6);
    S.Fill(colours::Ink);
  }
  S.Circle(13, 14, 9.5);
  S.FillOutlined(colours::Pencil);
  cairo_new_path(Cr);
  // The radius grows 0.55 per radian from 0.6. Two turns end at about 7.5, inside the shell's 9.5.
  for (double T = 0; T <= 4 * Pi; T += 0.1) {
    const double R = 0.6 + 0.55 * T;
    cairo_line_to(Cr, 13 + R * std::cos(T), 14 + R * std::sin(T));
  }
  S.Stroke(colours::Ink, 1.5, true);
}

// Play one step, then stop at the bar.
void Step(TSketch& S) {
  S.Polygon({{5, 5}, {19, 16}, {5, 27}});
  S.FillOutlined(colours::Control);
  S.Rect(21, 5, 6, 22);
  S.FillOutlined(colours::Control);
}

// A lit bulb: what is still missing. Its rays stop short of the top edge,
// which the toolbar would otherwise seem to cut.
void Hint(TSketch& S) {
  cairo_t* Cr = S.Cr();
  // Each ray runs from radius 11 to 13 around (16, 15). The one at -90 degrees, straight up, ends
  // at y = 2.
  for (double A : {-150.0, -90.0, -30.0, 180.0, 0.0}) {
    const double R = A * Pi / 180;
    S.Line(16 + 11 * std::cos(R), 15 + 11 * std::sin(R), 16 + 13 * std::cos(R), 15 + 13 * std::sin(R));
    S.Stroke(colours::Ink, 2, true);
  }
  cairo_new_path(Cr);
  // The arc runs from 135 degrees through the top to 405 degrees. This leaves a gap at the bottom,
  // which the lines to y = 24 close into the bulb's neck.
  cairo_arc(Cr, 16, 15, 8, 0.75 * Pi, 2.25 * Pi);
  cairo_line_to(Cr, 20, 24);
  cairo_line_to(Cr, 12, 24);
  cairo_close_path(Cr);
  S.FillOutlined(colours::Yellow);
  S.Rect(12, 24, 8, 6);
  S.FillOutlined(colours::Shade);
  S.Line(12, 27, 20, 27);
  S.Stroke(colours::Ink, 1);
}

// A printer: a sheet goes in at the back, and the printed sheet, with a red
// line drawn on it, comes out at the front.
void Print(TSketch& S) {
  S.Rect(9, 2, 14, 10);
  S.FillOutlined(colours::Paper);
  S.RoundRect(2, 10, 28, 12, 2);
  S.FillOutlined(colours::Shade);
  S.Circle(25, 14, 1.5);
  // The light on the printer body is a plain dot without an outline.
  S.Fill(colours::Create);
  S.Rect(7, 18, 18, 12);
  S.FillOutlined(colours::Paper);
  cairo_t* Cr = S.Cr();
  cairo_new_path(Cr);
  cairo_move_to(Cr, 10, 27);
  cairo_line_to(Cr, 14, 22);
  cairo_line_to(Cr, 18, 26);
  cairo_line_to(Cr, 22, 21);
  S.Stroke(colours::Pen, 2, true);
}

void Add(TSketch& S) {
  // The arms are 8 wide and reach from 4 to 28 on both axes.
  S.Polygon({{12, 4},
             {20, 4},
             {20, 12},
             {28, 12},
             {28, 20},
             {20, 20},
             {20, 28},
             {12, 28},
             {12, 20},
             {4, 20},
             {4, 12},
             {12, 12}});
  S.FillOutlined(colours::Create);
}

} // namespace

void AppendToolbarIcons(std::vector<TIconEntry>& Icons) {
  // The order of insertion is the order of the entries in Icons. Each name is paired with the
  // function that draws it.
  Icons.insert(Icons.end(), {{"New", New},
                             {"Load", Load},
                             {"Save", Save},
                             {"Prev", Prev},
                             {"Next", Next},
                             {"ModeActivity", ModeActivity},
                             {"ModeAll", ModeAll},
                             {"Undo", Undo},
                             {"Redo", Redo},
                             {"Slow", Slow},
                             {"Step", Step},
                             {"Hint", Hint},
                             {"Print", Print},
                             {"Add", Add}});
}

} // namespace kreslio::pictures
