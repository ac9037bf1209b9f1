// libFuzzer target for the JPEG reader: any input either decodes or raises
// our Exception; it must never crash, hang or leak.

#include <cstddef>
#include <cstdint>

#include "platform/graphics/JpegCodec.h"
#include "util/Errors.h"

namespace {

// Pictures up to the decoder's limits are valid, and a few bytes can claim
// one; they only slow the search down, so the fuzzer leaves them out. Looks
// for any frame header (SOF0 to SOF15 but DHT, JPG and DAC).
bool Huge(const uint8_t* Data, size_t Size) {
  for (size_t I = 0; I + 8 < Size; ++I) {
    if (Data[I] != 0xFF || Data[I + 1] < 0xC0 || Data[I + 1] > 0xCF || Data[I + 1] == 0xC4 ||
        Data[I + 1] == 0xC8 || Data[I + 1] == 0xCC)
      continue;
    const uint64_t H = (Data[I + 5] << 8) | Data[I + 6], W = (Data[I + 7] << 8) | Data[I + 8];
    if (W * H > (uint64_t(1) << 22))
      return true;
  }
  return false;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  if (Huge(Data, Size))
    return 0;
  try {
    const kreslio::TDecodedImage Image = kreslio::ReadJpegMemory(Data, Size);
    if (!Image.Pixels.empty() && Image.Pixels.back() == 0x5A)
      return 0;
  } catch (const kreslio::Exception&) {
  }
  return 0;
}
