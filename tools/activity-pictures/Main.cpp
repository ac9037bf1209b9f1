// kreslio-activity-pictures ROOT: draws the pictures of the sample activities
// into ROOT/data/Aktivity.

#include <cstdio>
#include <exception>
#include <stdexcept>
#include <string>

#include "tools/activity-pictures/Scenes.h"

using namespace kreslio::activitypictures;

int main(int Argc, char** Argv) {
  if (Argc != 2) {
    std::fprintf(stderr, "usage: kreslio-activity-pictures SOURCE_ROOT\n");
    return 2;
  }
  try {
    // The folder ends in a slash so each scene's file name can be appended directly.
    const std::string Folder = std::string(Argv[1]) + "/data/Aktivity/";
    for (const TScene& Scene : Scenes()) {
      TSurface Surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, Scene.Width, Scene.Height));
      TContext Cr(cairo_create(Surface.get()));
      // A new ARGB32 surface starts fully transparent, so opaque scenes get a white ground first;
      // the JPEG and BMP writers drop alpha.
      if (!Scene.Transparent) {
        cairo_set_source_rgb(Cr.get(), 1, 1, 1);
        cairo_paint(Cr.get());
      }
      Scene.Draw(Cr.get());
      // cairo errors stick in the context status, so a single check after Draw catches any failed
      // call in the scene.
      if (cairo_status(Cr.get()) != CAIRO_STATUS_SUCCESS)
        throw std::runtime_error("cannot draw " + Scene.FileName);
      WritePicture(Surface.get(), Folder + Scene.FileName);
      std::printf("%s\n", Scene.FileName.c_str());
    }
  } catch (const std::exception& E) {
    std::fprintf(stderr, "kreslio-activity-pictures: %s\n", E.what());
    // A failure exits with 1, keeping 2 for wrong usage.
    return 1;
  }
  return 0;
}
