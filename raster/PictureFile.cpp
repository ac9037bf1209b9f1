/*
 * Reads the picture header first and rejects unknown content or a size over the budget before any
 * decoding. It then decodes by the detected kind. The decoded dimensions are checked against the
 * same budget, since the header's size may not match what the decoder produces.
 */
#include "raster/PictureFile.h"

#include "platform/graphics/PictureHeader.h"
#include "util/Errors.h"
#include "util/Translate.h"

namespace kreslio {

std::unique_ptr<TPixels> LoadPictureFile(const std::string& FileName, const TPictureBudget& Budget) {
  const TPictureHeader Header = ReadPictureHeader(FileName);
  if (Header.Kind == pkUnknown)
    throw Exception(Tr("not a BMP, JPEG or PNG picture"));
  if (Header.Width > Budget.MaxSide || Header.Height > Budget.MaxSide ||
      Header.Width * Header.Height > Budget.MaxPixels)
    throw Exception(Fill(Tr("the picture is %1 x %2 pixels; at most %3 pixels and %4 per side are read"),
                         {std::to_string(Header.Width), std::to_string(Header.Height),
                          std::to_string(Budget.MaxPixels), std::to_string(Budget.MaxSide)}));
  auto Pixels = std::make_unique<TPixels>();
  switch (Header.Kind) {
  case pkBmp:
    Pixels->LoadFromFile(FileName);
    break;
  case pkJpeg:
    Pixels->LoadFromJpeg(FileName);
    break;
  // Any kind not caught above is decoded as PNG; pkUnknown was already rejected.
  default:
    Pixels->LoadFromPng(FileName);
    break;
  }
  // The header may have lied (or not said): the decoded size is checked too.
  if (int64_t{Pixels->Width()} * Pixels->Height() > Budget.MaxPixels || Pixels->Width() > Budget.MaxSide ||
      Pixels->Height() > Budget.MaxSide)
    throw Exception(Tr("the picture is larger than allowed"));
  return Pixels;
}

} // namespace kreslio
