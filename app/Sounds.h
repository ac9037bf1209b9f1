#pragma once

// The short sounds of a block placed, a block removed, an activity solved and
// a refused action: WAV files of the Sounds folder, played through SDL's
// audio by a worker thread, so that opening the device (once, at the first
// sound) and queueing never delay the interface. No device means silence.

#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace kreslio {

enum TSound : uint8_t { snPlaced, snRemoved, snSolved, snRefused, snSoundCount };

// The file names in the Sounds folder, in the order of TSound.
const char* SoundFileName(TSound Sound);

enum TSoundDevice : uint8_t { sdClosed, sdOpen, sdNone };

class TSoundPlayer {
public:
  // Folder: where the WAV files are, with its "/".
  explicit TSoundPlayer(std::string Folder);
  ~TSoundPlayer();
  TSoundPlayer(const TSoundPlayer&) = delete;
  TSoundPlayer& operator=(const TSoundPlayer&) = delete;

  void SetEnabled(bool On) { FEnabled = On; }
  bool Enabled() const { return FEnabled; }
  // Starts Sound, cutting one still playing; nothing when sounds are off.
  void Play(TSound Sound);

  TSoundDevice Device() const;
  // The sounds handed to the device so far (tests).
  int32_t Played() const;
  // Waits until the worker has handled every request; false on timeout.
  bool WaitIdle(int32_t TimeoutMs);

private:
  struct TShared;
  static void Work(const std::shared_ptr<TShared>& S);

  std::shared_ptr<TShared> FShared;
  std::thread FWorker;
  bool FEnabled = true;
};

} // namespace kreslio
