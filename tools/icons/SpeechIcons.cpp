// The icons of speech and sounds: the speaker that reads the task, the
// speech switch and the sounds switch. Voice indigo means "heard" across them.

#include <numbers>

#include "tools/icons/IconCatalog.h"

namespace kreslio::pictures {

namespace {

constexpr double Pi = std::numbers::pi;
constexpr TColour Voice = Hex(0x5C6BC0);

// Arcs of sound spreading to the right of (X, Y).
void Waves(TSketch& S, double X, double Y, std::initializer_list<double> Radii) {
  cairo_t* Cr = S.Cr();
  for (double R : Radii) {
    cairo_new_path(Cr);
    cairo_arc(Cr, X, Y, R, -Pi / 4, Pi / 4);
    S.Stroke(Voice, 2.5, true);
  }
}

// A loudspeaker: read aloud.
void Speak(TSketch& S) {
  S.Polygon({{3, 11}, {9, 11}, {17, 4}, {17, 28}, {9, 21}, {3, 21}});
  S.FillOutlined(colours::Shade);
  S.Line(9, 12, 9, 20);
  S.Stroke(colours::Ink, 1.5);
  Waves(S, 15, 16, {7.5, 12.5});
}

// A speech bubble with the lines of what is said: speech on or off.
void Speech(TSketch& S) {
  cairo_t* Cr = S.Cr();
  cairo_new_path(Cr);
  cairo_move_to(Cr, 7, 4);
  cairo_line_to(Cr, 25, 4);
  cairo_curve_to(Cr, 28.5, 4, 30, 5.5, 30, 9);
  cairo_line_to(Cr, 30, 17);
  cairo_curve_to(Cr, 30, 20.5, 28.5, 22, 25, 22);
  cairo_line_to(Cr, 14, 22);
  cairo_line_to(Cr, 7, 29);
  cairo_line_to(Cr, 8, 22);
  cairo_line_to(Cr, 7, 22);
  cairo_curve_to(Cr, 3.5, 22, 2, 20.5, 2, 17);
  cairo_line_to(Cr, 2, 9);
  cairo_curve_to(Cr, 2, 5.5, 3.5, 4, 7, 4);
  cairo_close_path(Cr);
  S.FillOutlined(colours::Paper);
  for (double Y : {9.0, 13.0, 17.0}) {
    S.Line(8, Y, Y == 17.0 ? 18 : 24, Y);
    S.Stroke(Voice, 2.5, true);
  }
}

// Two beamed notes: sounds on or off.
void Sounds(TSketch& S) {
  S.Polygon({{11, 8}, {27, 4}, {27, 9}, {11, 13}});
  S.FillOutlined(Voice);
  S.Rect(11, 8, 2.5, 17);
  S.FillOutlined(Voice, 1.5);
  S.Rect(24.5, 4, 2.5, 17);
  S.FillOutlined(Voice, 1.5);
  S.Ellipse(8.5, 25, 5, 3.8);
  S.FillOutlined(Voice);
  S.Ellipse(22, 21, 5, 3.8);
  S.FillOutlined(Voice);
}

} // namespace

void AppendSpeechIcons(std::vector<TIconEntry>& Icons) {
  Icons.insert(Icons.end(), {{"Speak", Speak}, {"Speech", Speech}, {"Sounds", Sounds}});
}

} // namespace kreslio::pictures
