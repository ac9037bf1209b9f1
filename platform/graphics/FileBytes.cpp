#include "platform/graphics/FileBytes.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

#include <unistd.h>

#include "util/Errors.h"

namespace kreslio {

namespace {

struct TFileCloser {
  void operator()(std::FILE* F) const { std::fclose(F); }
};
using TFile = std::unique_ptr<std::FILE, TFileCloser>;

[[noreturn]] void Fail(const char* What, const std::string& FileName, int Error) {
  throw EInOutError(std::string(What) + " \"" + FileName + "\": " + std::strerror(Error));
}

} // namespace

std::vector<uint8_t> ReadFileBytes(const std::string& FileName, size_t MaxBytes) {
  TFile F(std::fopen(FileName.c_str(), "rb"));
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
  const std::string Temp = FileName + ".tmp";
  {
    TFile F(std::fopen(Temp.c_str(), "wb"));
    if (!F)
      Fail("Cannot create file", Temp, errno);
    const bool Written = std::fwrite(Data, 1, Size, F.get()) == Size && std::fflush(F.get()) == 0 &&
                         fsync(fileno(F.get())) == 0;
    const int Error = errno;
    if (!Written) {
      F.reset();
      std::remove(Temp.c_str());
      Fail("Cannot write file", FileName, Error);
    }
    if (std::fclose(F.release()) != 0) {
      const int CloseError = errno;
      std::remove(Temp.c_str());
      Fail("Cannot write file", FileName, CloseError);
    }
  }
  if (std::rename(Temp.c_str(), FileName.c_str()) != 0) {
    const int Error = errno;
    std::remove(Temp.c_str());
    Fail("Cannot write file", FileName, Error);
  }
}

} // namespace kreslio
