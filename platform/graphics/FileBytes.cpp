/*
 * Reads a whole file in 64 KiB chunks, refusing files past a size cap, and writes whole files
 * through TReplacingFile. Both report failures as EInOutError, with the system error text filled
 * into a translated message.
 */
#include "platform/graphics/FileBytes.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

#include "util/Errors.h"
#include "util/FileHandle.h"
#include "util/ReplacingFile.h"
#include "util/Translate.h"

namespace kreslio {

namespace {

// Callers copy errno first: reading the catalog may change it.
[[noreturn]] void Fail(const std::string& Pattern, const std::string& FileName, int Error) {
  throw EInOutError(Fill(Pattern, {FileName, std::strerror(Error)}), Error);
}

} // namespace

std::vector<uint8_t> ReadFileBytes(const std::string& FileName, size_t MaxBytes) {
  TFileHandle F(std::fopen(FileName.c_str(), "rb"));
  if (!F) {
    const int Error = errno;
    Fail(Tr("Cannot open file \"%1\": %2"), FileName, Error);
  }
  std::vector<uint8_t> Bytes;
  uint8_t Buffer[65536];
  for (;;) {
    const size_t N = std::fread(Buffer, 1, sizeof Buffer, F.get());
    if (N > 0) {
      // The cap is checked before appending, so the vector never grows past MaxBytes.
      if (Bytes.size() + N > MaxBytes)
        throw EInOutError(Fill(Tr("File \"%1\" is too large"), {FileName}));
      Bytes.insert(Bytes.end(), Buffer, Buffer + N);
    }
    // A short read means end of file or an error, and ferror tells which; a full read loops again.
    if (N < sizeof Buffer) {
      if (std::ferror(F.get())) {
        const int Error = errno;
        Fail(Tr("Cannot read file \"%1\": %2"), FileName, Error);
      }
      break;
    }
  }
  return Bytes;
}

void WriteFileBytes(const std::string& FileName, const void* Data, size_t Size) {
  TReplacingFile File(FileName);
  File.Write(Data, Size);
  // Write and then Commit, in this order, make up the replacement that FileBytes.h describes.
  File.Commit();
}

} // namespace kreslio
