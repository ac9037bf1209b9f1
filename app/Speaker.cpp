/*
 * Turns each utterance into one line, logs it, and hands it to a worker thread through the shared
 * state. At the first utterance the worker connects to speech-dispatcher through the loaded
 * library. For each latest pending text it then cancels current speech and says the new one. Send
 * moves the state from Idle to Connecting, the worker moves it to Ready or NoServer, and the
 * constructor sets NoLibrary. The destructor stops the worker but waits only briefly, detaching it
 * when the server hangs; this is why both sides share TShared.
 */
#include "app/Speaker.h"

#include <chrono>
#include <cstdlib>
#include <optional>
#include <utility>

#include "app/SpeechLibrary.h"
#include "util/Translate.h"

namespace kreslio {

// What the interface and the worker share; the worker keeps it alive when
// it outlives the speaker (a connection that hangs past the window's end).
struct TSpeaker::TShared {
  explicit TShared(const std::string& LibraryName) : Library(LibraryName) {}
  TSpeechLibrary Library;
  std::string Language;
  std::mutex Mutex;
  std::condition_variable Changed;
  std::optional<std::string> Pending; // only the latest counts
  bool Busy = false;                  // the worker holds an utterance
  bool Stop = false;
  // Set only as the worker's last act, after its connection is closed.
  bool Finished = false;
  TSpeechState State = ssIdle;
  std::string Problem;
};

namespace {

// Speech lasts long after the window if the server hangs; the window waits
// this long for the worker before leaving it behind.
constexpr auto StopWait = std::chrono::milliseconds(500);

// One line: line breaks and tabs become spaces, runs of blanks one.
std::string OneLine(const std::string& Text) {
  std::string Line;
  for (char C : Text) {
    const bool Blank = C == '\n' || C == '\r' || C == '\t' || C == ' ';
    // For "  a\n\tb " the leading blanks are skipped, "\n" becomes one space, "\t" is skipped
    // after it, and the trailing space goes below, giving "a b".
    if (Blank && (Line.empty() || Line.back() == ' '))
      continue;
    Line += Blank ? ' ' : C;
  }
  while (!Line.empty() && Line.back() == ' ')
    Line.pop_back();
  return Line;
}

struct TConnectionCloser {
  TSpeechLibrary::TClose Close;
  void operator()(TSpeechLibrary::TConnection* C) const { Close(C); }
};
using TConnectionPtr = std::unique_ptr<TSpeechLibrary::TConnection, TConnectionCloser>;

TConnectionPtr Connect(TSpeechLibrary& Library, const std::string& Language, std::string& Problem) {
  char* Error = nullptr;
  TConnectionPtr C(Library.Open2("kreslio", "main", nullptr, TSpeechLibrary::ModeSingle, nullptr, 1, &Error),
                   TConnectionCloser{Library.Close});
  // Error holds the library's message on failure; without one, a generic reason is given.
  if (!C)
    Problem = std::string("speech-dispatcher: ") + (Error ? Error : "no connection");
  // Freed in both cases; std::free on null does nothing.
  std::free(Error); // the library's own malloc
  if (C)
    Library.SetLanguage(C.get(), Language.c_str());
  return C;
}

} // namespace

std::string SpeechLanguage() { return CurrentLanguage(); }

TSpeaker::TSpeaker(const std::string& LibraryName, std::string Language, const std::string& LogFile)
    : FShared(std::make_shared<TShared>(LibraryName)) {
  FShared->Language = std::move(Language);
  FAvailable = FShared->Library.Loaded();
  if (!FAvailable) {
    FShared->State = ssNoLibrary;
    FShared->Problem = FShared->Library.Error();
  }
  if (!LogFile.empty()) {
    // Appends, so earlier logs are kept, and in binary mode, so the UTF-8 lines are written
    // unchanged.
    FLog.reset(std::fopen(LogFile.c_str(), "ab"));
    if (!FLog)
      std::fprintf(stderr, "kreslio: %s\n", Fill(Tr("cannot write the speech log %1"), {LogFile}).c_str());
  }
}

namespace {
std::string EnvLog() {
  const char* Name = std::getenv("KRESLIO_SPEECH_LOG");
  return Name ? Name : "";
}
} // namespace

TSpeaker::TSpeaker() : TSpeaker(TSpeechLibrary::DefaultName(), SpeechLanguage(), EnvLog()) {}

TSpeaker::~TSpeaker() {
  if (!FWorker.joinable())
    return;
  std::unique_lock Lock(FShared->Mutex);
  FShared->Stop = true;
  // The pending utterance is dropped so the worker says nothing more once it wakes.
  FShared->Pending.reset();
  FShared->Changed.notify_all();
  // Waits up to StopWait for the worker to set Finished.
  const bool Done = FShared->Changed.wait_for(Lock, StopWait, [this] { return FShared->Finished; });
  Lock.unlock();
  if (Done)
    FWorker.join();
  else
    FWorker.detach(); // it holds the shared part and ends when the server answers
}

void TSpeaker::Say(const std::string& Text) {
  if (FEnabled)
    SayAlways(Text);
}

void TSpeaker::SayAlways(const std::string& Text) {
  const std::string Line = OneLine(Text);
  if (Line.empty())
    return;
  Log(Line);
  if (FAvailable)
    Send(Line);
}

void TSpeaker::Log(const std::string& Line) {
  if (!FLog)
    return;
  std::fputs(Line.c_str(), FLog.get());
  std::fputc('\n', FLog.get());
  std::fflush(FLog.get());
}

void TSpeaker::Send(const std::string& Text) {
  {
    std::lock_guard Lock(FShared->Mutex);
    // NoServer is final: later utterances are dropped and no reconnection is tried.
    if (FShared->State == ssNoServer)
      return;
    FShared->Pending = Text;
    // Only the first Send moves Idle to Connecting; Ready stays Ready.
    if (FShared->State == ssIdle)
      FShared->State = ssConnecting;
  }
  FShared->Changed.notify_all();
  if (!FWorker.joinable())
    FWorker = std::thread([S = FShared] { Work(S); });
}

TSpeechState TSpeaker::State() const {
  std::lock_guard Lock(FShared->Mutex);
  return FShared->State;
}

std::string TSpeaker::Problem() const {
  std::lock_guard Lock(FShared->Mutex);
  return FShared->Problem;
}

bool TSpeaker::WaitIdle(int32_t TimeoutMs) {
  std::unique_lock Lock(FShared->Mutex);
  return FShared->Changed.wait_for(Lock, std::chrono::milliseconds(TimeoutMs), [this] {
    // A finished worker counts as idle, so a test does not wait on a stopped thread.
    return FShared->Finished || (!FShared->Pending && !FShared->Busy && FShared->State != ssConnecting);
  });
}

void TSpeaker::Work(const std::shared_ptr<TShared>& S) {
  // The connection is closed through the library's Close whenever it is reset.
  TConnectionPtr Connection(nullptr, TConnectionCloser{S->Library.Close});
  std::unique_lock Lock(S->Mutex);
  for (;;) {
    S->Changed.wait(Lock, [&] { return S->Stop || S->Pending; });
    if (S->Stop)
      break;
    S->Busy = true;
    std::string Problem;
    if (!Connection) {
      // What was asked for while connecting is taken after: the latest only.
      Lock.unlock();
      // Connecting unlocked lets Send go on storing newer text while a connection hangs.
      Connection = Connect(S->Library, S->Language, Problem);
      Lock.lock();
      if (S->Stop)
        break;
    }
    // Pending may have been replaced while connecting; only the latest is taken.
    std::string Text = S->Pending ? std::move(*S->Pending) : std::string();
    S->Pending.reset();
    Lock.unlock();
    if (Connection && !Text.empty()) {
      // Cancelling first makes the new utterance cut the one still being spoken.
      S->Library.Cancel(Connection.get());
      S->Library.Say(Connection.get(), TSpeechLibrary::PriorityText, Text.c_str());
    }
    Lock.lock();
    S->Busy = false;
    // A failed connection records the problem and drops what is pending; Send then stores nothing
    // more.
    if (!Connection) {
      S->State = ssNoServer;
      S->Problem = Problem;
      S->Pending.reset();
    } else {
      S->State = ssReady;
    }
    S->Changed.notify_all();
  }
  Lock.unlock();
  // The connection is closed unlocked, since closing may wait on the server too.
  Connection.reset();
  Lock.lock();
  S->Finished = true;
  S->Changed.notify_all();
}

} // namespace kreslio
