/*
 * Owning handles for cairo objects built as std::unique_ptr aliases that share one deleter. Its
 * overloads pick the destroy function matching the pointer type, and unique_ptr skips the deleter
 * for null.
 */
#pragma once

// Owning handles for cairo objects: each one is destroyed on every path.

#include <memory>

#include <cairo.h>

namespace kreslio {

// Adding a new cairo type needs both an overload here and an alias below.
struct TCairoDeleter {
  void operator()(cairo_t* P) const { cairo_destroy(P); }
  void operator()(cairo_surface_t* P) const { cairo_surface_destroy(P); }
  void operator()(cairo_scaled_font_t* P) const { cairo_scaled_font_destroy(P); }
  void operator()(cairo_font_face_t* P) const { cairo_font_face_destroy(P); }
  void operator()(cairo_font_options_t* P) const { cairo_font_options_destroy(P); }
};

using TCairo = std::unique_ptr<cairo_t, TCairoDeleter>;
using TCairoSurface = std::unique_ptr<cairo_surface_t, TCairoDeleter>;
using TCairoScaledFont = std::unique_ptr<cairo_scaled_font_t, TCairoDeleter>;
using TCairoFontFace = std::unique_ptr<cairo_font_face_t, TCairoDeleter>;
using TCairoFontOptions = std::unique_ptr<cairo_font_options_t, TCairoDeleter>;

} // namespace kreslio
