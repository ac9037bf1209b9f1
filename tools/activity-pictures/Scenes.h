#pragma once

// The pictures of the sample activities. Each background is drawn so that
// its grid lines up with the activity's GRID, X0 and Y0.

#include <string>
#include <vector>

#include "tools/activity-pictures/PictureWriters.h"

namespace kreslio::activitypictures {

struct TScene {
  std::string FileName; // in data/Aktivity; the extension picks the format
  int Width;
  int Height;
  bool Transparent;
  void (*Draw)(cairo_t* Cr);
};

const std::vector<TScene>& Scenes();

} // namespace kreslio::activitypictures
