#pragma once

// Kreslío speaks for itself: screen readers cannot see inside the window.
// Utterances go to speech-dispatcher from a worker thread, so that the
// interface never waits for the server (connecting may hang); a new
// utterance cancels the one still speaking. KRESLIO_SPEECH_LOG=FILE appends
// every utterance to FILE as one UTF-8 line, with or without a server.
//
//   state        what happens to an utterance
//   off          Say drops it; SayAlways (the speaker button) speaks it
//   no library   logged only; the speaker button is disabled with the reason
//   connecting   the worker connects at the first utterance, then speaks the latest
//   no server    logged only
//   ready        cancel what is being said, say the new one

#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace kreslio {

class TSpeechLibrary;

// The language of the voice: the interface's.
std::string SpeechLanguage();

enum TSpeechState : uint8_t { ssIdle, ssConnecting, ssReady, ssNoLibrary, ssNoServer };

class TSpeaker {
public:
  // LibraryName as TSpeechLibrary; LogFile "" logs nothing.
  TSpeaker(const std::string& LibraryName, std::string Language, const std::string& LogFile);
  // The library, the language and the log of the environment.
  TSpeaker();
  ~TSpeaker();
  TSpeaker(const TSpeaker&) = delete;
  TSpeaker& operator=(const TSpeaker&) = delete;

  // Speech on or off (off at start).
  void SetEnabled(bool On) { FEnabled = On; }
  bool Enabled() const { return FEnabled; }
  // Says Text when speech is on.
  void Say(const std::string& Text);
  // Says Text whether speech is on or not (the speaker button).
  void SayAlways(const std::string& Text);

  TSpeechState State() const;
  // The library could be loaded: speaking is possible at all.
  bool Available() const { return FAvailable; }
  // Why speaking is not possible (technical, for the teacher), or "".
  std::string Problem() const;
  // Waits until the worker has handed every utterance to the server or
  // given up (tests); false when that took longer than TimeoutMs.
  bool WaitIdle(int32_t TimeoutMs);

private:
  struct TShared;
  void Log(const std::string& Line);
  void Send(const std::string& Text);
  // The worker: connects at the first utterance, then speaks the latest one,
  // each cancelling what is still being said.
  static void Work(const std::shared_ptr<TShared>& S);

  std::shared_ptr<TShared> FShared;
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> FLog{nullptr, &std::fclose};
  std::thread FWorker;
  bool FAvailable = false;
  bool FEnabled = false;
};

} // namespace kreslio
