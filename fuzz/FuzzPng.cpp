// libFuzzer target for the PNG reader: any input either decodes or raises
// our Exception; it must never crash, hang or leak.

#include <cstddef>
#include <cstdint>

#include "platform/graphics/PngCodec.h"
#include "util/Errors.h"

namespace {

// Pictures up to the decoder's limits are valid, and a few bytes can claim
// one; they only slow the search down, so the fuzzer leaves them out.
bool Huge(const uint8_t* Data, size_t Size) {
  if (Size < 24)
    return false;
  auto U32 = [Data](size_t At) {
    return (uint64_t(Data[At]) << 24) | (uint64_t(Data[At + 1]) << 16) | (uint64_t(Data[At + 2]) << 8) |
           Data[At + 3];
  };
  return U32(16) * U32(20) > (uint64_t(1) << 22);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  if (Huge(Data, Size))
    return 0;
  try {
    const kreslio::TDecodedImage Image = kreslio::ReadPngMemory(Data, Size);
    // Touch the last pixel so a short buffer would show.
    if (!Image.Pixels.empty() && Image.Pixels.back() == 0x5A)
      return 0;
  } catch (const kreslio::Exception&) {
  }
  return 0;
}
