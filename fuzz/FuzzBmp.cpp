// libFuzzer target for the BMP reader: any input either loads or raises one
// of our exceptions; it must never crash, hang or leak.

#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "raster/Pixels.h"
#include "util/Errors.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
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
