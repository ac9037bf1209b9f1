#include "app/ProgramDocument.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <new>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

#include "formats/IO.h"
#include "formats/ProgramText.h"
#include "util/Errors.h"
#include "util/ReplacingFile.h"
#include "util/Translate.h"

namespace kreslio {

namespace {

// Closes a file descriptor on every path.
class TFd {
public:
  explicit TFd(int Fd) : FFd(Fd) {}
  ~TFd() {
    if (FFd >= 0)
      ::close(FFd);
  }
  TFd(const TFd&) = delete;
  TFd& operator=(const TFd&) = delete;
  int Get() const { return FFd; }

private:
  int FFd;
};

std::string Cannot(const std::string& FileName, const std::string& Why) {
  return Fill(Tr("Cannot read \"%1\": %2"), {FileName, Why});
}

// Error is errno, taken by the caller before the catalog is read.
[[noreturn]] void RaiseCannot(const std::string& FileName, int Error) {
  const std::string Why = std::strerror(Error);
  throw EInOutError(Cannot(FileName, Why), Error);
}

// "20261215-234501": sorts by time, no characters a file system refuses.
std::string TimeTag() {
  const std::time_t Now = std::time(nullptr);
  std::tm Local{};
  ::localtime_r(&Now, &Local);
  char Text[32];
  std::strftime(Text, sizeof Text, "%Y%m%d-%H%M%S", &Local);
  return Text;
}

bool ProcessAlive(long Pid) {
  if (Pid <= 0 || Pid == static_cast<long>(::getpid()))
    return false;
  return ::kill(static_cast<pid_t>(Pid), 0) == 0 || errno == EPERM;
}

// This machine's name, as the presence file names the copy's machine.
std::string HostName() {
  char Name[256] = {};
  if (::gethostname(Name, sizeof Name - 1) != 0 || Name[0] == '\0')
    return "?";
  for (char* C = Name; *C; ++C)
    if (*C == ' ' || *C == '\n')
      *C = '_';
  return Name;
}

// The presence file names a process and its machine ("PID HOST"; older
// copies wrote the PID alone, meaning this machine).
struct TPresence {
  long Pid = 0;
  std::string Host;
};

TPresence ReadPresence(const std::string& Name) {
  TPresence P;
  if (std::FILE* F = std::fopen(Name.c_str(), "rb")) {
    char Host[256] = {};
    const int Read = std::fscanf(F, "%ld %255s", &P.Pid, Host);
    if (Read < 1)
      P.Pid = 0;
    P.Host = Read == 2 ? Host : HostName();
    std::fclose(F);
  }
  return P;
}

} // namespace

TFileIdentity ReadFileIdentity(const std::string& FileName) {
  TFileIdentity Identity;
  const TFd File(::open(FileName.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
  if (File.Get() < 0) {
    if (errno == ENOENT || errno == ENOTDIR) // nothing there, or no folder for it
      return Identity;
    RaiseCannot(FileName, errno);
  }
  struct stat Info {};
  if (::fstat(File.Get(), &Info) != 0)
    RaiseCannot(FileName, errno);
  if (!S_ISREG(Info.st_mode))
    throw EInOutError(Cannot(FileName, Tr("it is not a file")));
  Identity.Exists = true;
  Identity.Size = static_cast<uintmax_t>(Info.st_size);
  Identity.Time = static_cast<int64_t>(Info.st_mtim.tv_sec) * 1000000000 + Info.st_mtim.tv_nsec;
  Identity.Content.resize(static_cast<size_t>(Info.st_size));
  size_t Done = 0;
  for (;;) {
    if (Done == Identity.Content.size())
      Identity.Content.resize(Done + 4096); // it grew while being read
    const ssize_t Got = ::read(File.Get(), Identity.Content.data() + Done, Identity.Content.size() - Done);
    if (Got < 0) {
      if (errno == EINTR)
        continue;
      RaiseCannot(FileName, errno);
    }
    if (Got == 0)
      break;
    Done += static_cast<size_t>(Got);
  }
  Identity.Content.resize(Done);
  return Identity;
}

std::string TProgramDocument::Text() const {
  char* Buffer = nullptr;
  size_t Size = 0;
  std::FILE* Stream = open_memstream(&Buffer, &Size);
  if (!Stream)
    throw std::bad_alloc();
  std::string Result;
  try {
    TOutput Output(Stream);
    WriteProcedures(Output, FProcedures);
    Output.Close();
    std::fclose(Stream);
    Stream = nullptr;
    Result.assign(Buffer ? Buffer : "", Size);
  } catch (...) {
    if (Stream)
      std::fclose(Stream);
    std::free(Buffer);
    throw;
  }
  std::free(Buffer);
  return Result;
}

TProgramDocument::TProgramDocument(std::string ProgramFile, std::string BackupFile)
    : FProgramFile(std::move(ProgramFile)), FBackupFile(std::move(BackupFile)), FTarget(FProgramFile) {}

std::string TProgramDocument::NameBeside(const std::string& Tag,
                                         const std::function<int(const std::string&)>& Take,
                                         int& Failure) const {
  std::string Base = FProgramFile;
  const size_t Slash = Base.find_last_of('/');
  const size_t Dot = Base.rfind('.');
  if (Dot != std::string::npos && (Slash == std::string::npos || Dot > Slash))
    Base.erase(Dot);
  const std::string Stem = Base + "-" + Tag + "-" + TimeTag();
  // The name is claimed in one step: another copy (another machine on a
  // class folder's share) choosing a name in the same second gets the next.
  std::string Name = Stem + ".txt";
  for (int N = 2; N < 1000; ++N) {
    Failure = Take(Name);
    if (Failure == 0)
      return Name;
    if (Failure != EEXIST)
      return {};
    Name = Stem + "-" + std::to_string(N) + ".txt";
  }
  return {};
}

std::string TProgramDocument::NameBeside(const std::string& Tag) const {
  int Failure = 0;
  const std::string Name = NameBeside(
      Tag,
      [](const std::string& N) {
        const int Fd = ::open(N.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (Fd < 0)
          return errno;
        ::close(Fd);
        return 0;
      },
      Failure);
  // Not claimed: the caller's write tells why.
  return Name.empty() ? NameBeside(
                            Tag, [](const std::string&) { return 0; }, Failure)
                      : Name;
}

TProgramDocument::TStart TProgramDocument::ReadAutoProgram() {
  TStart Start;
  try {
    // After a save went beside, the child's program is there.
    FKnown = ReadFileIdentity(FTarget);
  } catch (const EInOutError& E) {
    Start.Exists = true;
    Start.Problem = E.what();
    Start.MovedTo = SetAsideUnusable();
    return Start;
  }
  Start.Exists = FKnown.Exists;
  Start.Text = FKnown.Content;
  return Start;
}

std::string TProgramDocument::SetAsideUnusable() {
  // Moved only to a name nothing has (a file or a folder alike).
  int Failure = 0;
  const std::string Aside = NameBeside(
      "necitatelny",
      [this](const std::string& N) {
        if (::renameat2(AT_FDCWD, FTarget.c_str(), AT_FDCWD, N.c_str(), RENAME_NOREPLACE) == 0)
          return 0;
        if (errno != EINVAL)
          return errno;
        // A file system without the flag (some network shares): look first.
        struct stat Info {};
        if (::lstat(N.c_str(), &Info) == 0)
          return EEXIST;
        return ::rename(FTarget.c_str(), N.c_str()) == 0 ? 0 : errno;
      },
      Failure);
  FKnown = {};
  if (!Aside.empty())
    return Aside;
  // It stays as it is; this copy's program goes to a file of its own.
  const std::string Reason = std::strerror(Failure);
  std::fprintf(stderr, "kreslio: %s\n", Fill(Tr("cannot move \"%1\" aside: %2"), {FTarget, Reason}).c_str());
  FTarget = NameBeside("novy");
  // The name is taken by an empty file: this copy's own.
  try {
    FKnown = ReadFileIdentity(FTarget);
  } catch (const EInOutError&) {
    FKnown = {};
  }
  return {};
}

void TProgramDocument::WriteFile(const std::string& Name, const std::string& Text, bool Durable) {
  TReplacingFile File(Name, Durable);
  File.Write(Text.data(), Text.size());
  File.Commit();
}

TProgramDocument::TSaveOutcome TProgramDocument::SaveIfChanged(const std::string& Text, bool Durable) {
  TSaveOutcome Outcome;
  if (Text == FBaseline || (FKnown.Exists && FKnown.Content == Text))
    return Outcome;
  TFileIdentity Now;
  bool Readable = true;
  try {
    Now = ReadFileIdentity(FTarget);
  } catch (const EInOutError& E) {
    std::fprintf(stderr, "kreslio: %s\n", E.what());
    Readable = false;
  }
  if (Readable && Now.Exists && Now.Content == Text) {
    FKnown = std::move(Now);
    return Outcome;
  }
  // A file that is gone loses nothing when written anew.
  if (!Readable || (Now.Exists && (!FKnown.Exists || Now.Content != FKnown.Content))) {
    // Another copy wrote the file (or it became unreadable): both stay.
    const std::string Beside = NameBeside("kopia");
    WriteFile(Beside, Text, Durable);
    std::fprintf(
        stderr, "kreslio: %s\n",
        Fill(Tr("\"%1\" was changed by another copy; this program went to \"%2\""), {FTarget, Beside})
            .c_str());
    FTarget = Beside;
    FKnown = ReadFileIdentity(FTarget);
    FBaseline = Text;
    Outcome.Written = true;
    Outcome.Beside = Beside;
    return Outcome;
  }
  // The previous version is kept once a session, before the first change.
  if (!FBackupRotated && Now.Exists && FTarget == FProgramFile) {
    try {
      WriteFile(FBackupFile, Now.Content, Durable);
    } catch (const EInOutError& E) {
      std::fprintf(stderr, "kreslio: %s\n", E.what());
    }
  }
  WriteFile(FTarget, Text, Durable);
  FBaseline = Text;
  FBackupRotated = true;
  FKnown.Exists = true;
  FKnown.Content = Text;
  struct stat Info {};
  if (::stat(FTarget.c_str(), &Info) == 0) {
    FKnown.Size = static_cast<uintmax_t>(Info.st_size);
    FKnown.Time = static_cast<int64_t>(Info.st_mtim.tv_sec) * 1000000000 + Info.st_mtim.tv_nsec;
  }
  Outcome.Written = true;
  return Outcome;
}

bool TProgramDocument::ClaimPresence() {
  const std::string Name = PresenceFile();
  const TPresence Other = ReadPresence(Name);
  // A copy on another machine (a class folder on a share) cannot be asked
  // whether it still runs: its file may be left from a machine switched off,
  // so it never warns the child; saves keep both programs in any case.
  const bool Here = Other.Host == HostName();
  if (!Here && Other.Pid > 0)
    std::fprintf(
        stderr, "kreslio: %s\n",
        Fill(Tr("\"%1\" names a copy on the machine \"%2\"; it may still run there"), {Name, Other.Host})
            .c_str());
  const bool Alive = Here && ProcessAlive(Other.Pid);
  // Ours from now on: the copy started last tells the next one.
  try {
    WriteFile(Name, std::to_string(::getpid()) + " " + HostName() + "\n", false);
    FPresenceClaimed = true;
  } catch (const EInOutError&) {
    // Best effort: a folder not made yet, or one that cannot be written.
  }
  return Alive;
}

void TProgramDocument::ReleasePresence() {
  if (!FPresenceClaimed)
    return;
  FPresenceClaimed = false;
  const std::string Name = PresenceFile();
  const TPresence Now = ReadPresence(Name);
  if (Now.Pid == static_cast<long>(::getpid()) && Now.Host == HostName())
    ::unlink(Name.c_str());
}

} // namespace kreslio
