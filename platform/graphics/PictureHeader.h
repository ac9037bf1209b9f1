#pragma once

// The kind and size of a picture file, read from its first bytes only, so
// that a picture too large to use is refused before it is decoded.

#include <cstddef>
#include <cstdint>
#include <string>

namespace kreslio {

enum TPictureKind : uint8_t { pkUnknown, pkBmp, pkJpeg, pkPng };

struct TPictureHeader {
  TPictureKind Kind = pkUnknown;
  // The size the header states; 0 when the header does not say (a JPEG
  // without a frame header in its first segments).
  int64_t Width = 0;
  int64_t Height = 0;
};

// Looks at the bytes of a file: a BMP by "BM", a PNG by its signature, a
// JPEG by its start marker. EInOutError when the file cannot be read.
TPictureHeader ReadPictureHeader(const std::string& FileName);
TPictureHeader ReadPictureHeaderMemory(const uint8_t* Data, size_t Size);

} // namespace kreslio
