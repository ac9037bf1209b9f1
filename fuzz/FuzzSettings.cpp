// Reads arbitrary bytes as a settings file; every activity name read must
// come back whole when written and read again.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "formats/Settings.h"

using namespace kreslio;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  auto Input = TInput::FromText(std::string_view(reinterpret_cast<const char*>(Data), Size));
  TSettings Read;
  ReadSettings(*Input, Read);
  // The writer's line, read back.
  auto Again = TInput::FromText("activity mode\r\ncurrent activity=" + Read.ActivityName + "\r\n");
  TSettings Back;
  ReadSettings(*Again, Back);
  if (Back.ActivityName != Read.ActivityName || Back.FreeMode)
    __builtin_trap();
  return 0;
}
