#include "util/ReplacingFile.h"

#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

#include "util/Errors.h"

namespace kreslio {

TReplacingFile::TReplacingFile(const std::string& Target) : FTarget(Target), FName(Target + ".XXXXXX") {
  const int Fd = ::mkstemp(FName.data());
  if (Fd < 0)
    throw EInOutError("Cannot create \"" + Target + "\": " + std::strerror(errno));
  // mkstemp creates the file private; give it the permissions a new file gets.
  const mode_t Mask = ::umask(0);
  ::umask(Mask);
  ::fchmod(Fd, 0666 & ~Mask);
  FStream = ::fdopen(Fd, "wb");
  if (FStream == nullptr) {
    const int Error = errno;
    ::close(Fd);
    std::remove(FName.c_str());
    throw EInOutError("Cannot create \"" + Target + "\": " + std::strerror(Error));
  }
}

TReplacingFile::~TReplacingFile() {
  if (FStream != nullptr)
    std::fclose(FStream);
  if (!FCommitted)
    std::remove(FName.c_str());
}

void TReplacingFile::Fail(int Error) { throw EInOutError("Cannot write \"" + FTarget + "\": " + std::strerror(Error)); }

void TReplacingFile::Write(const void* Data, std::size_t Size) {
  if (FStream == nullptr || (Size > 0 && std::fwrite(Data, 1, Size, FStream) != Size))
    Fail(errno);
}

void TReplacingFile::Commit() {
  if (FStream == nullptr)
    Fail(EBADF);
  const bool Synced = std::fflush(FStream) == 0 && ::fsync(::fileno(FStream)) == 0;
  const int SyncError = errno;
  const bool Closed = std::fclose(FStream) == 0;
  const int CloseError = errno;
  FStream = nullptr;
  if (!Synced)
    Fail(SyncError);
  if (!Closed)
    Fail(CloseError);
  if (std::rename(FName.c_str(), FTarget.c_str()) != 0)
    Fail(errno);
  FCommitted = true;
}

} // namespace kreslio
