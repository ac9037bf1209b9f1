#pragma once

// The larger pictures: the default turtle, the splash and the application
// icon. Each draws into a surface of the size given beside it.

#include "tools/icons/Sketch.h"

namespace kreslio::pictures {

constexpr int TurtleWidth = 40, TurtleHeight = 48;
constexpr int SplashWidth = 400, SplashHeight = 260;
// The application icon is designed on this square and scaled.
constexpr int AppIconDesign = 256;

void DrawTurtlePicture(TSketch& S);
void DrawSplash(TSketch& S);
void DrawAppIcon(TSketch& S);

} // namespace kreslio::pictures
