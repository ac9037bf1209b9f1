#pragma once

// Small pictures and icon folders written by the tests themselves.

#include <unistd.h>

#include <filesystem>
#include <string>

#include "raster/Pixels.h"
#include "util/Paths.h"

namespace kreslio {

// A W x H picture filled with one straight-alpha pixel word.
inline void FillPicture(TPixels& P, int32_t W, int32_t H, uint32_t Pixel) {
  P.SetSize(W, H);
  for (int32_t Y = 0; Y < H; ++Y)
    for (int32_t X = 0; X < W; ++X)
      P.SetPixel(X, Y, Pixel);
}

// A folder standing for the program's: AppDir points at it while the object
// lives, and its "Icons" subfolder takes the pictures.
class TIconFolder {
public:
  explicit TIconFolder(const std::string& Tag)
      : FDir(std::filesystem::temp_directory_path() /
             ("kreslio-icons-" + Tag + "-" + std::to_string(::getpid()))) {
    std::filesystem::remove_all(FDir);
    std::filesystem::create_directories(FDir / "Icons");
    SetAppDir(FDir.string());
  }
  ~TIconFolder() {
    SetAppDir("");
    std::error_code Ignored;
    std::filesystem::remove_all(FDir, Ignored);
  }
  std::string IconPath(const std::string& Name) const { return (FDir / "Icons" / Name).string(); }
  void WritePicture(const std::string& Name, const TPixels& P) const { P.SaveToPng(IconPath(Name)); }

private:
  std::filesystem::path FDir;
};

} // namespace kreslio
