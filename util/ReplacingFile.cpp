#include "util/ReplacingFile.h"

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

#include "util/Errors.h"
#include "util/Translate.h"

namespace kreslio {

namespace {

// Symbolic links followed before giving up, as the system's own limit.
constexpr int MaxLinks = 40;

// Error is taken before the catalog is read, which may change errno.
[[noreturn]] void CannotCreate(const std::string& Target, int Error) {
  const std::string Reason = std::strerror(Error);
  throw EInOutError(Fill(Tr("Cannot create \"%1\": %2"), {Target, Reason}), Error);
}

std::string FolderOf(const std::string& Path) {
  const size_t Slash = Path.find_last_of('/');
  if (Slash == std::string::npos)
    return ".";
  return Slash == 0 ? "/" : Path.substr(0, Slash);
}

// The file a path names after following symbolic links, so that saving
// through a link replaces the file it points to and keeps the link.
std::string FollowLinks(const std::string& Target) {
  std::string Path = Target;
  for (int Depth = 0; Depth < MaxLinks; ++Depth) {
    struct stat Info;
    if (::lstat(Path.c_str(), &Info) != 0 || !S_ISLNK(Info.st_mode))
      return Path;
    std::string Link(static_cast<size_t>(Info.st_size > 0 ? Info.st_size : 256) + 1, '\0');
    const ssize_t Length = ::readlink(Path.c_str(), Link.data(), Link.size());
    if (Length < 0 || static_cast<size_t>(Length) >= Link.size())
      throw EInOutError(
          Fill(Tr("Cannot create \"%1\": cannot read the symbolic link \"%2\""), {Target, Path}));
    Link.resize(static_cast<size_t>(Length));
    Path = !Link.empty() && Link[0] == '/' ? Link : FolderOf(Path) + "/" + Link;
  }
  CannotCreate(Target, ELOOP);
}

// A name beside Path that no other writer in this or another process picks.
std::string TemporaryName(const std::string& Path, int Attempt) {
  static std::atomic<uint64_t> Counter{0};
  const uint64_t Tick = static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
  return Path + ".tmp" + std::to_string(::getpid()) + "-" + std::to_string(Counter++) + "-" +
         std::to_string((Tick ^ (uint64_t(Attempt) << 32)) % 1000000);
}

void TellNotSynced(const std::string& Target, int Error) {
  const std::string Reason = std::strerror(Error);
  std::fprintf(
      stderr, "kreslio: %s\n",
      Fill(Tr("\"%1\" was written, but its folder could not be synced: %2"), {Target, Reason}).c_str());
}

} // namespace

TReplacingFile::TReplacingFile(const std::string& Target, bool Durable)
    : FTarget(Target), FPath(FollowLinks(Target)), FDurable(Durable) {
  // A new file is created like any other (0666 less the umask, applied by the
  // system); an existing file keeps its permission bits.
  struct stat Existing;
  const bool Exists = ::stat(FPath.c_str(), &Existing) == 0 && S_ISREG(Existing.st_mode);
  int Fd = -1;
  for (int Attempt = 0; Fd < 0 && Attempt < 100; ++Attempt) {
    FName = TemporaryName(FPath, Attempt);
    Fd = ::open(FName.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (Fd < 0 && errno != EEXIST)
      break;
  }
  if (Fd < 0)
    CannotCreate(Target, errno);
  if (Exists && ::fchmod(Fd, Existing.st_mode & 07777) != 0) {
    const int Error = errno;
    ::close(Fd);
    ::unlink(FName.c_str());
    CannotCreate(Target, Error);
  }
  FStream = ::fdopen(Fd, "wb");
  if (FStream == nullptr) {
    const int Error = errno;
    ::close(Fd);
    ::unlink(FName.c_str());
    CannotCreate(Target, Error);
  }
}

TReplacingFile::~TReplacingFile() {
  if (FStream != nullptr)
    std::fclose(FStream);
  if (!FCommitted)
    ::unlink(FName.c_str());
}

void TReplacingFile::Fail(int Error) {
  const std::string Reason = std::strerror(Error);
  throw EInOutError(Fill(Tr("Cannot write \"%1\": %2"), {FTarget, Reason}), Error);
}

void TReplacingFile::Write(const void* Data, std::size_t Size) {
  if (FStream == nullptr || (Size > 0 && std::fwrite(Data, 1, Size, FStream) != Size))
    Fail(errno);
}

void TReplacingFile::Commit() {
  if (FStream == nullptr)
    Fail(EBADF);
  const bool Synced = std::fflush(FStream) == 0 && (!FDurable || ::fsync(::fileno(FStream)) == 0);
  const int SyncError = errno;
  const bool Closed = std::fclose(FStream) == 0;
  const int CloseError = errno;
  FStream = nullptr;
  if (!Synced)
    Fail(SyncError);
  if (!Closed)
    Fail(CloseError);
  if (std::rename(FName.c_str(), FPath.c_str()) != 0)
    Fail(errno);
  FCommitted = true;
  if (!FDurable)
    return;
  // The rename itself lasts only once the folder's entry is on the disk. The
  // file is already replaced: a failure here is told, not raised, so a save
  // that happened is never reported as failed.
  const int Folder = ::open(FolderOf(FPath).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (Folder < 0) {
    TellNotSynced(FTarget, errno);
    return;
  }
  if (::fsync(Folder) != 0 && errno != EINVAL) // EINVAL: cannot be synced
    TellNotSynced(FTarget, errno);
  ::close(Folder);
}

} // namespace kreslio
