#pragma once

// The turtle seen from above, head up when Heading is 0. Its shell centre,
// where the pen touches the paper, is at (X, Y).

#include "tools/icons/Sketch.h"

namespace kreslio::pictures {

struct TTurtlePose {
  double X = 0, Y = 0;
  double Heading = 0; // degrees, clockwise from up
  double Scale = 1;   // 1: about 36 x 46 units
  double Outline = OutlineWidth;
  bool Detailed = true; // shell pattern and pen dot; off for tiny turtles
};

void DrawTurtle(TSketch& S, const TTurtlePose& Pose);

} // namespace kreslio::pictures
