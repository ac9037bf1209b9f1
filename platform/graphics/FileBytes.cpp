#include "platform/graphics/FileBytes.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

#include "util/Errors.h"
#include "util/FileHandle.h"
#include "util/ReplacingFile.h"

namespace kreslio {

namespace {

[[noreturn]] void Fail(const char* What, const std::string& FileName, int Error) {
  throw EInOutError(std::string(What) + " \"" + FileName + "\": " + std::strerror(Error));
}

} // namespace

std::vector<uint8_t> ReadFileBytes(const std::string& FileName, size_t MaxBytes) {
  TFileHandle F(std::fopen(FileName.c_str(), "rb"));
  if (!F)
    Fail("Cannot open file", FileName, errno);
  std::vector<uint8_t> Bytes;
  uint8_t Buffer[65536];
  for (;;) {
    const size_t N = std::fread(Buffer, 1, sizeof Buffer, F.get());
    if (N > 0) {
      if (Bytes.size() + N > MaxBytes)
        throw EInOutError("File \"" + FileName + "\" is too large");
      Bytes.insert(Bytes.end(), Buffer, Buffer + N);
    }
    if (N < sizeof Buffer) {
      if (std::ferror(F.get()))
        Fail("Cannot read file", FileName, errno);
      break;
    }
  }
  return Bytes;
}

void WriteFileBytes(const std::string& FileName, const void* Data, size_t Size) {
  TReplacingFile File(FileName);
  File.Write(Data, Size);
  File.Commit();
}

} // namespace kreslio
