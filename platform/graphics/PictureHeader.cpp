#include "platform/graphics/PictureHeader.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include "util/Errors.h"
#include "util/FileHandle.h"
#include "util/Translate.h"

namespace kreslio {

namespace {

// A JPEG's frame header follows its tables and application segments; these
// rarely pass 64 KiB, and a file whose frame header lies further is decoded
// without a size known in advance (the decoder has its own limits).
constexpr size_t HeaderBytes = 256 * 1024;

uint32_t Be16(const uint8_t* P) { return static_cast<uint32_t>(P[0] << 8 | P[1]); }
uint32_t Be32(const uint8_t* P) { return Be16(P) << 16 | Be16(P + 2); }
uint32_t Le16(const uint8_t* P) { return static_cast<uint32_t>(P[1] << 8 | P[0]); }
uint32_t Le32(const uint8_t* P) { return Le16(P + 2) << 16 | Le16(P); }

TPictureHeader JpegHeader(const uint8_t* Data, size_t Size) {
  TPictureHeader H;
  H.Kind = pkJpeg;
  size_t At = 2;
  while (At + 4 <= Size) {
    if (Data[At] != 0xFF)
      return H;
    const uint8_t Marker = Data[At + 1];
    if (Marker == 0xFF) { // fill bytes
      ++At;
      continue;
    }
    if (Marker == 0x01 || (Marker >= 0xD0 && Marker <= 0xD7)) {
      At += 2;
      continue;
    }
    if (Marker == 0xD9 || Marker == 0xDA) // end of picture, start of scan
      return H;
    const size_t Length = Be16(Data + At + 2);
    const bool Frame = Marker >= 0xC0 && Marker <= 0xCF && Marker != 0xC4 && Marker != 0xC8 && Marker != 0xCC;
    if (Frame) {
      if (At + 9 > Size)
        return H;
      H.Height = Be16(Data + At + 5);
      H.Width = Be16(Data + At + 7);
      return H;
    }
    if (Length < 2)
      return H;
    At += 2 + Length;
  }
  return H;
}

} // namespace

TPictureHeader ReadPictureHeaderMemory(const uint8_t* Data, size_t Size) {
  TPictureHeader H;
  static constexpr uint8_t PngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  if (Size >= 8 && std::memcmp(Data, PngSignature, 8) == 0) {
    H.Kind = pkPng;
    if (Size >= 24 && std::memcmp(Data + 12, "IHDR", 4) == 0) {
      H.Width = Be32(Data + 16);
      H.Height = Be32(Data + 20);
    }
    return H;
  }
  if (Size >= 3 && Data[0] == 0xFF && Data[1] == 0xD8 && Data[2] == 0xFF)
    return JpegHeader(Data, Size);
  if (Size >= 2 && Data[0] == 'B' && Data[1] == 'M') {
    H.Kind = pkBmp;
    if (Size >= 26 && Le32(Data + 14) == 12) { // the old core header: 16-bit sides
      H.Width = Le16(Data + 18);
      H.Height = Le16(Data + 20);
    } else if (Size >= 26) {
      H.Width = static_cast<int32_t>(Le32(Data + 18));
      const int64_t Height = static_cast<int32_t>(Le32(Data + 22));
      H.Height = Height < 0 ? -Height : Height; // negative: rows top down
    }
  }
  return H;
}

namespace {

// Callers copy errno first: reading the catalog may change it.
[[noreturn]] void Fail(const std::string& Pattern, const std::string& FileName, int Error) {
  throw EInOutError(Fill(Pattern, {FileName, std::strerror(Error)}), Error);
}

} // namespace

TPictureHeader ReadPictureHeader(const std::string& FileName) {
  TFileHandle File(std::fopen(FileName.c_str(), "rb"));
  if (!File) {
    const int Error = errno;
    Fail(Tr("Cannot open \"%1\": %2"), FileName, Error);
  }
  std::vector<uint8_t> Bytes(HeaderBytes);
  const size_t N = std::fread(Bytes.data(), 1, Bytes.size(), File.get());
  if (N < Bytes.size() && std::ferror(File.get())) {
    const int Error = errno;
    Fail(Tr("Cannot read \"%1\": %2"), FileName, Error);
  }
  return ReadPictureHeaderMemory(Bytes.data(), N);
}

} // namespace kreslio
