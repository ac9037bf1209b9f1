// libFuzzer target for the BMP reader: any input either loads or raises one
// of our exceptions; it must never crash, hang or leak.

#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "raster/Pixels.h"
#include "util/Errors.h"

namespace {

// Pictures of up to 16384 x 16384 are valid and a few bytes of RLE can ask for
// one; they only slow the search down, so the fuzzer leaves them out.
bool Huge(const uint8_t* Data, size_t Size) {
  const auto U16 = [&](size_t At) { return At + 2 <= Size ? int64_t(Data[At] | (Data[At + 1] << 8)) : 0; };
  const auto I32 = [&](size_t At) {
    return At + 4 <= Size ? int64_t(int32_t(uint32_t(U16(At)) | (uint32_t(U16(At + 2)) << 16))) : 0;
  };
  const int64_t HeaderSize = I32(14);
  const int64_t Width = HeaderSize == 12 ? U16(18) : I32(18);
  const int64_t Height = HeaderSize == 12 ? U16(20) : I32(22);
  return Width * (Height < 0 ? -Height : Height) > (int64_t(1) << 22);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  if (Huge(Data, Size))
    return 0;
  std::istringstream Stream(std::string(reinterpret_cast<const char*>(Data), Size));
  kreslio::TPixels Pixels;
  try {
    Pixels.LoadFromStream(Stream);
  } catch (const kreslio::Exception&) {
    return 0;
  }
  // A loaded image survives a write and a read back unchanged.
  std::stringstream Copy;
  Pixels.SaveToStream(Copy);
  kreslio::TPixels Again;
  Again.LoadFromStream(Copy);
  if (Again.Width() != Pixels.Width() || Again.Height() != Pixels.Height())
    __builtin_trap();
  for (int32_t I = 0; I < Pixels.BitsSize(); ++I)
    if (Pixels.Bits()[I] != Again.Bits()[I])
      __builtin_trap();
  return 0;
}
