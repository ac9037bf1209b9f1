// kreslio-pictures: draws every picture that ships with Kreslío.
//
//   kreslio-pictures ROOT          write the pictures into the tree at ROOT
//   kreslio-pictures --check ROOT  check the pictures in the tree at ROOT

#include <cairo.h>
#include <fontconfig/fontconfig.h>

#include <cstdio>
#include <cstring>
#include <exception>

#include "tools/icons/PictureFiles.h"

int main(int Argc, char** Argv) {
  using namespace kreslio::pictures;
  try {
    if (Argc == 3 && std::strcmp(Argv[1], "--check") == 0)
      return CheckAllPictures(Argv[2]) == 0 ? 0 : 1;
    if (Argc == 2 && Argv[1][0] != '-') {
      WriteAllPictures(Argv[1]);
      // Frees the font caches, so leak checkers see a clean exit.
      cairo_debug_reset_static_data();
      FcFini();
      return 0;
    }
    std::fprintf(stderr, "usage: kreslio-pictures ROOT | --check ROOT\n");
    return 2;
  } catch (const std::exception& E) {
    std::fprintf(stderr, "kreslio-pictures: %s\n", E.what());
    return 1;
  }
}
