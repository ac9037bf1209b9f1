#pragma once

// Printing the sheet from the window: whether a print is allowed now (a
// teacher's "print=off" and "print delay"), and handing the PDF to CUPS's
// lp for the default printer.

#include <cstdint>
#include <string>

namespace kreslio {

class TPrintGate {
public:
  // Enabled false switches printing off; DelaySeconds > 0 allows one print
  // per so many seconds.
  void Configure(bool Enabled, int32_t DelaySeconds);
  bool Enabled() const { return FEnabled; }
  // Milliseconds from Now until the next print is allowed; 0 when it is now.
  uint64_t Wait(uint64_t Now) const;
  // A print went out at Now (milliseconds of the window system's clock).
  void Printed(uint64_t Now);

private:
  bool FEnabled = true;
  uint64_t FDelay = 0; // ms
  bool FPrinted = false;
  uint64_t FLastPrint = 0;
};

// "Ďalší list môžeš vytlačiť o 45 sekúnd.": when a refused print is possible,
// in seconds up to two minutes, then in whole minutes, rounded up.
std::string NextPrintText(uint64_t WaitMs);

enum TLpResult : uint8_t {
  lpPrinted, // lp took the file (exit status 0)
  lpMissing, // no lp on PATH
  lpFailed   // lp ended with an error (no printer), by a signal, or too late
};

// How long lp may take before it is stopped and the print counts as failed
// (lp can wait a long time for a print server that does not answer).
constexpr uint32_t LpTimeout = 20000; // ms

// Runs "lp -t Title File" (posix_spawnp, no shell) and waits for it, at most
// TimeoutMs; lp's messages go to the standard error, its request id nowhere.
TLpResult SendToPrinter(const std::string& File, const std::string& Title, uint32_t TimeoutMs = LpTimeout);

} // namespace kreslio
