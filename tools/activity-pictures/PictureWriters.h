#pragma once

// Writing a drawn cairo surface as PNG, JPEG (libjpeg) or 24-bit BMP.

#include <cairo.h>

#include <memory>
#include <string>

namespace kreslio::activitypictures {

struct TSurfaceDeleter {
  void operator()(cairo_surface_t* S) const { cairo_surface_destroy(S); }
};
struct TContextDeleter {
  void operator()(cairo_t* C) const { cairo_destroy(C); }
};
using TSurface = std::unique_ptr<cairo_surface_t, TSurfaceDeleter>;
using TContext = std::unique_ptr<cairo_t, TContextDeleter>;

// Chooses the format by the extension (".png", ".jpg", ".bmp"); JPEG and BMP
// are written without alpha. Throws std::runtime_error on failure.
void WritePicture(cairo_surface_t* Surface, const std::string& Path);

} // namespace kreslio::activitypictures
