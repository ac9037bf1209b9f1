/*
 * Plays one of the sounds on a worker thread. Play stores only the latest request in the shared
 * state under its mutex and starts the worker at the first call. The worker first checks whether
 * audio can exist at all. It then opens SDL audio and one device and loads every WAV converted to
 * that device's format. It publishes the device state and loops, taking each request and replacing
 * whatever is queued on the device. The player and the worker both hold the shared state. The
 * destructor sets Stop and joins.
 */
#include "app/Sounds.h"

#include <SDL.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <utility>
#include <vector>

#include "util/Translate.h"

namespace kreslio {

namespace {

// Indexed by TSound, so the order must match the enum; SoundFileName and the worker's Sounds array
// both rely on it.
constexpr std::array<const char*, snSoundCount> FileNames = {"Placed.wav", "Removed.wav", "Solved.wav",
                                                             "Refused.wav"};

// The device's format; SDL converts each file to it once.
constexpr int DeviceRate = 22050;
constexpr uint16_t DeviceSamples = 512;

// The audio subsystem, taken once by the worker and given back on its way out.
class TAudioSubsystem {
public:
  // FUp records whether the subsystem came up, so the destructor quits only what this object
  // started.
  TAudioSubsystem() : FUp(SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {}
  ~TAudioSubsystem() {
    if (FUp)
      SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  TAudioSubsystem(const TAudioSubsystem&) = delete;
  TAudioSubsystem& operator=(const TAudioSubsystem&) = delete;
  bool Up() const { return FUp; }

private:
  bool FUp;
};

// SDL keeps per-thread data (its error text) for a thread it did not start
// until the thread frees it itself; the worker does so on its way out.
class TThreadDataCleanup {
public:
  TThreadDataCleanup() = default;
  // Cleanup is the worker's first local, so this runs last, after the device is closed and the
  // subsystem quit.
  ~TThreadDataCleanup() { SDL_TLSCleanup(); }
  TThreadDataCleanup(const TThreadDataCleanup&) = delete;
  TThreadDataCleanup& operator=(const TThreadDataCleanup&) = delete;
};

class TAudioDevice {
public:
  explicit TAudioDevice(SDL_AudioSpec& Have) {
    SDL_AudioSpec Want{};
    Want.freq = DeviceRate;
    Want.format = AUDIO_S16SYS;
    Want.channels = 1;
    Want.samples = DeviceSamples;
    // With no allowed changes, SDL converts internally and Have matches Want; an Id of 0 means the
    // device could not be opened.
    FId = SDL_OpenAudioDevice(nullptr, 0, &Want, &Have, 0);
  }
  ~TAudioDevice() {
    if (FId != 0)
      SDL_CloseAudioDevice(FId);
  }
  TAudioDevice(const TAudioDevice&) = delete;
  TAudioDevice& operator=(const TAudioDevice&) = delete;
  SDL_AudioDeviceID Id() const { return FId; }

private:
  SDL_AudioDeviceID FId = 0;
};

// Whether asking SDL for a device is worth it: ALSA, asked on a machine
// without a sound card, fills standard error with its complaints. A driver
// named by SDL_AUDIODRIVER is always asked.
bool MayHaveAudio() {
  namespace fs = std::filesystem;
  std::error_code Error;
  // The error_code overloads make a failing check answer false instead of throwing.
  if (std::getenv("SDL_AUDIODRIVER") || std::getenv("PULSE_SERVER") || fs::exists("/dev/snd", Error))
    return true;
  const char* Runtime = std::getenv("XDG_RUNTIME_DIR");
  return Runtime && (fs::exists(fs::path(Runtime) / "pulse/native", Error) ||
                     fs::exists(fs::path(Runtime) / "pipewire-0", Error));
}

// A WAV file converted to the device's format; empty when it cannot be read.
std::vector<uint8_t> LoadSound(const std::string& FileName, const SDL_AudioSpec& Device) {
  SDL_AudioSpec Wav{};
  Uint8* Buffer = nullptr;
  Uint32 Length = 0;
  if (!SDL_LoadWAV(FileName.c_str(), &Wav, &Buffer, &Length)) {
    const std::string Reason = SDL_GetError();
    std::fprintf(stderr, "kreslio: %s\n",
                 Fill(Tr("cannot read the sound %1: %2"), {FileName, Reason}).c_str());
    return {};
  }
  // Frees the WAV buffer on every return path below.
  std::unique_ptr<Uint8, void (*)(Uint8*)> Owned(Buffer, &SDL_FreeWAV);
  SDL_AudioCVT Cvt;
  if (SDL_BuildAudioCVT(&Cvt, Wav.format, Wav.channels, Wav.freq, Device.format, Device.channels,
                        Device.freq) < 0)
    return {};
  // SDL_ConvertAudio works in place and may grow the data, so the buffer is sized len_mult times
  // the original length.
  std::vector<uint8_t> Data(static_cast<size_t>(Length) * static_cast<size_t>(Cvt.len_mult));
  std::copy(Buffer, Buffer + Length, Data.begin());
  Cvt.buf = Data.data();
  Cvt.len = static_cast<int>(Length);
  if (Cvt.needed && SDL_ConvertAudio(&Cvt) < 0)
    return {};
  // The converted length when there was a conversion, otherwise the original one.
  Data.resize(static_cast<size_t>(Cvt.needed ? Cvt.len_cvt : Cvt.len));
  return Data;
}

} // namespace

// Out-of-range values answer "".
const char* SoundFileName(TSound Sound) { return Sound < snSoundCount ? FileNames[Sound] : ""; }

struct TSoundPlayer::TShared {
  std::string Folder;
  std::mutex Mutex;
  std::condition_variable Changed;
  std::optional<TSound> Pending; // only the latest counts
  bool Busy = false;
  bool Stop = false;
  // sdClosed until the worker has tried the device; sdNone afterwards makes Play drop every
  // request.
  TSoundDevice Device = sdClosed;
  int32_t Played = 0;
};

TSoundPlayer::TSoundPlayer(std::string Folder) : FShared(std::make_shared<TShared>()) {
  FShared->Folder = std::move(Folder);
}

TSoundPlayer::~TSoundPlayer() {
  // No worker means Play never started one, so there is nothing to stop.
  if (!FWorker.joinable())
    return;
  {
    std::lock_guard Lock(FShared->Mutex);
    // Stop is set under the lock so the worker's wait predicate cannot miss it.
    FShared->Stop = true;
  }
  FShared->Changed.notify_all();
  FWorker.join();
}

void TSoundPlayer::Play(TSound Sound) {
  if (!FEnabled || Sound >= snSoundCount)
    return;
  {
    std::lock_guard Lock(FShared->Mutex);
    if (FShared->Device == sdNone)
      return;
    FShared->Pending = Sound;
  }
  FShared->Changed.notify_all();
  // The worker starts lazily at the first played sound and keeps its own copy of the shared
  // pointer.
  if (!FWorker.joinable())
    FWorker = std::thread([S = FShared] { Work(S); });
}

TSoundDevice TSoundPlayer::Device() const {
  std::lock_guard Lock(FShared->Mutex);
  return FShared->Device;
}

int32_t TSoundPlayer::Played() const {
  std::lock_guard Lock(FShared->Mutex);
  return FShared->Played;
}

bool TSoundPlayer::WaitIdle(int32_t TimeoutMs) {
  std::unique_lock Lock(FShared->Mutex);
  // Also requires Device != sdClosed, so a call right after the first Play waits for the device
  // attempt as well.
  return FShared->Changed.wait_for(Lock, std::chrono::milliseconds(TimeoutMs), [this] {
    return !FShared->Pending && !FShared->Busy && FShared->Device != sdClosed;
  });
}

void TSoundPlayer::Work(const std::shared_ptr<TShared>& S) {
  // Without any sign of audio, SDL is never touched: the device is marked sdNone, the request is
  // dropped and the thread ends.
  if (!MayHaveAudio()) {
    std::lock_guard Lock(S->Mutex);
    S->Device = sdNone;
    S->Pending.reset();
    S->Changed.notify_all();
    return;
  }
  const TThreadDataCleanup Cleanup;
  TAudioSubsystem Audio;
  SDL_AudioSpec Have{};
  std::optional<TAudioDevice> Device;
  std::array<std::vector<uint8_t>, snSoundCount> Sounds;
  if (Audio.Up()) {
    Device.emplace(Have);
    // Sounds are loaded only for an open device, in the format Have reports.
    if (Device->Id() != 0)
      for (size_t I = 0; I < Sounds.size(); ++I)
        Sounds[I] = LoadSound(S->Folder + FileNames[I], Have);
  }
  // When no device opened, the loop is skipped and the pending request is dropped below.
  const bool Open = Device && Device->Id() != 0;
  std::unique_lock Lock(S->Mutex);
  S->Device = Open ? sdOpen : sdNone;
  S->Changed.notify_all();
  while (Open) {
    S->Changed.wait(Lock, [&] { return S->Stop || S->Pending; });
    if (S->Stop)
      break;
    const TSound Sound = *S->Pending;
    S->Pending.reset();
    S->Busy = true;
    // SDL is called unlocked, so Play never waits on the device.
    Lock.unlock();
    const std::vector<uint8_t>& Data = Sounds[Sound];
    if (!Data.empty()) {
      // Clearing the queue makes the new sound cut one still playing; unpausing is needed because
      // SDL opens a device paused.
      SDL_ClearQueuedAudio(Device->Id());
      SDL_QueueAudio(Device->Id(), Data.data(), static_cast<Uint32>(Data.size()));
      SDL_PauseAudioDevice(Device->Id(), 0);
    }
    Lock.lock();
    S->Busy = false;
    // Played counts only sounds that had data to queue.
    if (!Data.empty())
      ++S->Played;
    S->Changed.notify_all();
  }
  S->Pending.reset();
}

} // namespace kreslio
