// libFuzzer target for the metafile reader: any input either loads or raises
// our Exception. What loads is replayed onto a small bitmap and written back.

#include <cstddef>
#include <cstdint>

#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Metafile.h"
#include "util/Errors.h"

using namespace kreslio;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  TMetafile Metafile;
  try {
    Metafile.LoadFromBytes(Data, Size);
  } catch (const Exception&) {
    return 0;
  }
  TBitmap Picture(48, 32);
  try {
    Picture.Canvas().Draw(0, 0, Metafile);
    Picture.Canvas().StretchDraw({-7, 5, 40, 90}, Metafile);
  } catch (const Exception&) {
    // A font that cannot be opened is an error of the paint, not a crash.
  }
  try {
    const std::vector<uint8_t> Bytes = Metafile.SaveToBytes();
    TMetafile Again;
    Again.LoadFromBytes(Bytes.data(), Bytes.size());
  } catch (const Exception&) {
    // A loaded picture may hold coordinates the writer refuses.
  }
  return 0;
}
