/*
 * Decides when the next print is allowed and hands a file to lp. TPrintGate keeps whether and when
 * the last print went out, and the delay in milliseconds; Wait measures the rest of that delay
 * against the caller's clock, and NextPrintText turns it into a message. SendToPrinter starts lp
 * without a shell, sends its standard output to /dev/null, and polls it until it exits or the
 * timeout runs out.
 */
#include "app/Printing.h"
#include "util/Translate.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <vector>

extern char** environ;

namespace kreslio {

namespace {

// Milliseconds, the unit Wait and Printed take.
constexpr uint64_t Second = 1000;
constexpr uint64_t Minute = 60 * Second;
constexpr uint64_t SecondsUpTo = 2 * Minute;
constexpr std::chrono::milliseconds PollInterval{5};

// Frees the file actions however the spawn ends.
class TSpawnActions {
public:
  // FReady records whether init succeeded, so Get gives null and the destructor skips destroy when
  // it failed.
  TSpawnActions() { FReady = posix_spawn_file_actions_init(&FActions) == 0; }
  ~TSpawnActions() {
    if (FReady)
      posix_spawn_file_actions_destroy(&FActions);
  }
  TSpawnActions(const TSpawnActions&) = delete;
  TSpawnActions& operator=(const TSpawnActions&) = delete;
  posix_spawn_file_actions_t* Get() { return FReady ? &FActions : nullptr; }

private:
  posix_spawn_file_actions_t FActions{};
  bool FReady = false;
};

} // namespace

void TPrintGate::Configure(bool Enabled, int32_t DelaySeconds) {
  FEnabled = Enabled;
  // A zero or negative delay becomes 0, which Wait reads as no limit; 30 seconds gives 30000.
  FDelay = DelaySeconds > 0 ? static_cast<uint64_t>(DelaySeconds) * Second : 0;
}

uint64_t TPrintGate::Wait(uint64_t Now) const {
  // Before the first print there is nothing to wait for.
  if (!FPrinted || FDelay == 0 || Now >= FLastPrint + FDelay)
    return 0;
  return FLastPrint + FDelay - Now;
}

void TPrintGate::Printed(uint64_t Now) {
  FPrinted = true;
  FLastPrint = Now;
}

std::string NextPrintText(uint64_t WaitMs) {
  if (WaitMs <= SecondsUpTo) {
    // Rounded up: 45001 ms gives 46 seconds, and 120000 ms, still counted here, gives 120.
    const uint64_t N = (WaitMs + Second - 1) / Second;
    return Fill(
        TrN("You can print the next sheet in %1 second.", "You can print the next sheet in %1 seconds.", N),
        {std::to_string(N)});
  }
  // Past two minutes whole minutes, rounded up: 150000 ms gives 3.
  const uint64_t N = (WaitMs + Minute - 1) / Minute;
  return Fill(
      TrN("You can print the next sheet in %1 minute.", "You can print the next sheet in %1 minutes.", N),
      {std::to_string(N)});
}

TLpResult SendToPrinter(const std::string& File, const std::string& Title, uint32_t TimeoutMs) {
  TSpawnActions Actions;
  if (!Actions.Get() || posix_spawn_file_actions_addopen(Actions.Get(), 1, "/dev/null", O_WRONLY, 0) != 0)
    return lpFailed;
  std::string Program = "lp", TitleOption = "-t";
  // Copies give the writable char* the argument array needs.
  std::string TitleCopy = Title, FileCopy = File;
  std::vector<char*> Arguments = {Program.data(), TitleOption.data(), TitleCopy.data(), FileCopy.data(),
                                  nullptr};
  pid_t Child = 0;
  const int Error = posix_spawnp(&Child, "lp", Actions.Get(), nullptr, Arguments.data(), environ);
  // Errors meaning lp was not found or cannot be run count as lpMissing.
  if (Error == ENOENT || Error == ENOTDIR || Error == EACCES)
    return lpMissing;
  if (Error != 0)
    return lpFailed;
  int Status = 0;
  const auto Deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(TimeoutMs);
  for (;;) {
    // WNOHANG lets the loop check the deadline every 5 ms instead of blocking.
    const pid_t Done = waitpid(Child, &Status, WNOHANG);
    if (Done == Child)
      break;
    if (Done < 0 && errno != EINTR)
      return lpFailed;
    if (std::chrono::steady_clock::now() >= Deadline) {
      // Stopped and reaped, so no zombie is left behind.
      kill(Child, SIGKILL);
      while (waitpid(Child, &Status, 0) < 0 && errno == EINTR) {
      }
      return lpFailed;
    }
    std::this_thread::sleep_for(PollInterval);
  }
  // Only a normal exit with status 0 counts as printed.
  return WIFEXITED(Status) && WEXITSTATUS(Status) == 0 ? lpPrinted : lpFailed;
}

} // namespace kreslio
