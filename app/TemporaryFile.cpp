/*
 * Creates a uniquely named empty file in the system temporary directory, falling back to /tmp, and
 * keeps only its name. The destructor removes the file. Creation failure raises EInOutError with
 * the system's reason.
 */
#include "app/TemporaryFile.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <unistd.h>
#include <vector>

#include "util/Errors.h"
#include "util/Translate.h"

namespace kreslio {

TTemporaryFile::TTemporaryFile(const std::string& Suffix) {
  std::error_code Error;
  std::filesystem::path Dir = std::filesystem::temp_directory_path(Error);
  if (Error)
    Dir = "/tmp";
  std::string Pattern = (Dir / "kreslio-XXXXXX").string() + Suffix;
  std::vector<char> Buffer(Pattern.begin(), Pattern.end());
  Buffer.push_back('\0');
  // mkstemps replaces the XXXXXX in place and leaves the suffix's length untouched, hence the
  // writable copy.
  const int Fd = ::mkstemps(Buffer.data(), static_cast<int>(Suffix.size()));
  if (Fd < 0) {
    const int Code = errno; // before the catalog is read
    throw EInOutError(
        Fill(Tr("Cannot create a temporary file in \"%1\": %2"), {Dir.string(), std::strerror(Code)}), Code);
  }
  ::close(Fd);
  FName = Buffer.data();
}

TTemporaryFile::~TTemporaryFile() {
  std::error_code Error;
  // The error_code overload keeps the destructor from throwing, for example when the file is
  // already gone.
  std::filesystem::remove(FName, Error);
}

} // namespace kreslio
