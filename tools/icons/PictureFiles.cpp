/*
 * Writes or checks every picture under a source root. WriteAllPictures draws each catalog icon at
 * 32 and at 64 pixels, the turtle picture, the splash, and the application icon as SVG and at
 * three PNG sizes. Each goes through WritePng or WriteSvg, which wrap a TSketch around a new cairo
 * context and turn any cairo error into an exception. CheckAllPictures rebuilds the same PNG list
 * with expected sizes and counts faults rather than stopping at the first; the SVG is only checked
 * for presence. A picture added to one list but not the other goes unchecked or is reported as a
 * fault.
 */
#include "tools/icons/PictureFiles.h"

#include <cairo-svg.h>

#include <cstdio>
#include <filesystem>
#include <stdexcept>

#include "platform/graphics/CairoPtr.h"
#include "tools/icons/IconCatalog.h"
#include "tools/icons/Scenes.h"

namespace kreslio::pictures {

namespace {

// Each size is drawn from the same design, scaled by Size / AppIconDesign.
const int AppIconSizes[] = {48, 128, 256};

std::string IconPath(const std::string& Root, const char* Name) {
  return Root + "/data/Icons/" + Name + ".png";
}

// The same icon drawn at twice the size, for bigger blocks.
std::string DoubleIconPath(const std::string& Root, const char* Name) {
  return Root + "/data/Icons/2x/" + Name + ".png";
}

std::string AppIconPath(const std::string& Root, int Size) {
  return Root + "/data/AppIcon/kreslio-" + std::to_string(Size) + ".png";
}

// cairo reports errors by status, so any non-success becomes an exception naming the path and
// cairo's message.
void Ensure(cairo_status_t Status, const std::string& What) {
  if (Status != CAIRO_STATUS_SUCCESS)
    throw std::runtime_error(What + ": " + cairo_status_to_string(Status));
}

struct TExpected {
  std::string Path;
  int Width, Height;
  // The default is true, so entries built with three fields must have alpha and some clear pixels;
  // only the splash passes false.
  bool Transparent = true; // has an alpha channel and see-through parts
};

// One fault line per problem: unreadable, wrong size, no alpha channel,
// nearly empty, or opaque where it should have a transparent background.
int CheckPicture(const TExpected& E) {
  // cairo's PNG loader returns an error surface rather than null, so the status is checked before
  // anything is read.
  TCairoSurface Surface(cairo_image_surface_create_from_png(E.Path.c_str()));
  cairo_surface_t* P = Surface.get();
  if (cairo_surface_status(P) != CAIRO_STATUS_SUCCESS) {
    std::fprintf(stderr, "%s: not a readable PNG\n", E.Path.c_str());
    return 1;
  }
  const int W = cairo_image_surface_get_width(P), H = cairo_image_surface_get_height(P);
  if (W != E.Width || H != E.Height) {
    std::fprintf(stderr, "%s: %d x %d, expected %d x %d\n", E.Path.c_str(), W, H, E.Width, E.Height);
    return 1;
  }
  // A PNG without an alpha channel loads in another format, so ARGB32 stands for one with alpha.
  if (E.Transparent && cairo_image_surface_get_format(P) != CAIRO_FORMAT_ARGB32) {
    std::fprintf(stderr, "%s: no alpha channel\n", E.Path.c_str());
    return 1;
  }
  cairo_surface_flush(P);
  const unsigned char* Data = cairo_image_surface_get_data(P);
  const int Stride = cairo_image_surface_get_stride(P);
  const bool Opaque = cairo_image_surface_get_format(P) != CAIRO_FORMAT_ARGB32;
  long Solid = 0, Clear = 0;
  for (int Y = 0; Y < H; ++Y)
    for (int X = 0; X < W; ++X) {
      const uint32_t Pixel = *reinterpret_cast<const uint32_t*>(Data + Y * Stride + X * 4);
      // Without an alpha channel every pixel counts as fully opaque.
      const uint32_t Alpha = Opaque ? 255 : Pixel >> 24;
      // Solid counts pixels at least half opaque; Clear counts fully transparent ones.
      Solid += Alpha >= 128;
      Clear += Alpha == 0;
    }
  const long Area = static_cast<long>(W) * H;
  // Fewer than one pixel in eight solid counts as nearly empty; a 32 by 32 icon needs at least
  // 128.
  if (Solid * 8 < Area) {
    std::fprintf(stderr, "%s: nearly empty (%ld of %ld pixels drawn)\n", E.Path.c_str(), Solid, Area);
    return 1;
  }
  // This catches a picture whose ground was painted over the whole canvas.
  if (E.Transparent && Clear == 0) {
    std::fprintf(stderr, "%s: no transparent pixel\n", E.Path.c_str());
    return 1;
  }
  return 0;
}

} // namespace

void WritePng(const std::string& Path, int Width, int Height, const TDrawing& Draw, double Scale) {
  TCairoSurface Surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, Width, Height));
  Ensure(cairo_surface_status(Surface.get()), Path);
  {
    TCairo Cr(cairo_create(Surface.get()));
    // The same drawing, in design units, fills a 64-pixel canvas at Scale 2 and the app icon sizes
    // at Size / AppIconDesign.
    cairo_scale(Cr.get(), Scale, Scale);
    TSketch S(Cr.get());
    Draw(S);
    // The status is read inside the scope, while the context still exists.
    Ensure(cairo_status(Cr.get()), Path);
  }
  Ensure(cairo_surface_write_to_png(Surface.get(), Path.c_str()), Path);
}

void WriteSvg(const std::string& Path, int Size, const TDrawing& Draw) {
  // cairo writes to the path as it goes; the file is complete only after cairo_surface_finish.
  TCairoSurface Surface(cairo_svg_surface_create(Path.c_str(), Size, Size));
  Ensure(cairo_surface_status(Surface.get()), Path);
  // Width and height are written to the SVG in pixels.
  cairo_svg_surface_set_document_unit(Surface.get(), CAIRO_SVG_UNIT_PX);
  {
    TCairo Cr(cairo_create(Surface.get()));
    TSketch S(Cr.get());
    Draw(S);
    Ensure(cairo_status(Cr.get()), Path);
  }
  // Finishing writes out the rest, and errors from it show in the surface status, checked next.
  cairo_surface_finish(Surface.get());
  Ensure(cairo_surface_status(Surface.get()), Path);
}

void WriteAllPictures(const std::string& Root) {
  // create_directories accepts folders that already exist and throws filesystem_error on failure.
  for (const char* Dir : {"/data/Icons", "/data/Icons/2x", "/data/AppIcon", "/resources"})
    std::filesystem::create_directories(Root + Dir);
  for (const TIconEntry& Icon : AllIcons())
    WritePng(IconPath(Root, Icon.Name), IconSize, IconSize, Icon.Draw);
  for (const TIconEntry& Icon : AllIcons())
    WritePng(DoubleIconPath(Root, Icon.Name), 2 * IconSize, 2 * IconSize, Icon.Draw, 2);
  WritePng(Root + "/data/obrazok.png", TurtleWidth, TurtleHeight, DrawTurtlePicture);
  WritePng(Root + "/resources/Splash.png", SplashWidth, SplashHeight, DrawSplash);
  WriteSvg(Root + "/resources/AppIcon.svg", AppIconDesign, DrawAppIcon);
  for (int Size : AppIconSizes)
    WritePng(AppIconPath(Root, Size), Size, Size, DrawAppIcon, double(Size) / AppIconDesign);
}

int CheckAllPictures(const std::string& Root) {
  std::vector<TExpected> Expected;
  for (const TIconEntry& Icon : AllIcons())
    Expected.push_back({IconPath(Root, Icon.Name), IconSize, IconSize});
  for (const TIconEntry& Icon : AllIcons())
    Expected.push_back({DoubleIconPath(Root, Icon.Name), 2 * IconSize, 2 * IconSize});
  Expected.push_back({Root + "/data/obrazok.png", TurtleWidth, TurtleHeight});
  // The splash is expected opaque, so only its size and solid coverage are tested.
  Expected.push_back({Root + "/resources/Splash.png", SplashWidth, SplashHeight, false});
  for (int Size : AppIconSizes)
    Expected.push_back({AppIconPath(Root, Size), Size, Size});
  int Faults = 0;
  for (const TExpected& E : Expected)
    Faults += CheckPicture(E);
  // The SVG is not parsed; only its presence as a regular file is tested.
  if (!std::filesystem::is_regular_file(Root + "/resources/AppIcon.svg")) {
    std::fprintf(stderr, "%s/resources/AppIcon.svg: missing\n", Root.c_str());
    ++Faults;
  }
  // The extra one counts the SVG.
  std::printf("%zu pictures checked, %d faults\n", Expected.size() + 1, Faults);
  return Faults;
}

} // namespace kreslio::pictures
