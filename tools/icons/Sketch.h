#pragma once

// A thin drawing helper over a cairo context: paths on the pixel grid,
// flat fills and the common ink outline.

#include <initializer_list>

#include <cairo.h>

#include "tools/icons/Colours.h"

namespace kreslio::pictures {

struct TPoint {
  double X = 0, Y = 0;
};

class TSketch {
public:
  explicit TSketch(cairo_t* Cr) : FCr(Cr) {}

  cairo_t* Cr() const { return FCr; }

  // Paths (each starts a new path).
  void Polygon(std::initializer_list<TPoint> Points);
  void Rect(double X, double Y, double W, double H);
  void RoundRect(double X, double Y, double W, double H, double R);
  void Circle(double X, double Y, double R);
  void Ellipse(double X, double Y, double Rx, double Ry);
  void Line(double X0, double Y0, double X1, double Y1);

  // Painting the current path.
  void Fill(TColour C, double Alpha = 1.0);
  void Stroke(TColour C, double Width, bool Round = false);
  // Fills with C, then draws the ink outline centred on the path's edge.
  void FillOutlined(TColour C, double Width = OutlineWidth);
  // A stroke of Width in colour C with an ink rim of OutlineWidth around it.
  void Band(TColour C, double Width, bool Round = true);

  // Mirrors everything drawn afterwards left to right inside a square.
  void MirrorX(double Size);

private:
  void Source(TColour C, double Alpha = 1.0);

  cairo_t* FCr;
};

} // namespace kreslio::pictures
