// libFuzzer target for the JPEG reader: any input either decodes or raises
// our Exception; it must never crash, hang or leak.

#include <cstddef>
#include <cstdint>

#include "platform/graphics/JpegCodec.h"
#include "util/Errors.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  try {
    const kreslio::TDecodedImage Image = kreslio::ReadJpegMemory(Data, Size);
    if (!Image.Pixels.empty() && Image.Pixels.back() == 0x5A)
      return 0;
  } catch (const kreslio::Exception&) {
  }
  return 0;
}
