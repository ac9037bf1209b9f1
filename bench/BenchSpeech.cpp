// Speech never holds the interface: a focus move with speech on, from the key
// event to the presented frame, in an editor of 200 blocks and in the command
// panel (target: 5 ms). The utterance goes to the speech log and to the
// worker that talks to speech-dispatcher (the real library where installed;
// the first utterance starts its connection off the interface's thread).

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "FormWork.h"

using namespace kreslio;
using namespace kreslio::bench;

namespace {

void SpokenFocusToFrame(benchmark::State& State, TFocusArea Area, uint16_t Forth, uint16_t Back) {
  TProgramFolder Folder("kreslio-bench-speech", 200);
  const std::string Log = (Folder.Dir / "speech.log").string();
  ::setenv("KRESLIO_SPEECH_LOG", Log.c_str(), 1);
  {
    THeadlessForm App;
    TMainForm& Form = *App.Form;
    Form.Speech().SetSpeech(true);
    State.counters["library"] = Form.Speech().Speaker().Available() ? 1 : 0;
    Form.Areas().SetArea(Area);
    if (Area == faEditor)
      for (int32_t I = 0; I < 100; ++I)
        PressToFrame(App.Backend, VK_DOWN);
    AlternateKeysToFrame(State, App.Backend, Forth, Back);
    std::ifstream In(Log);
    int64_t Lines = 0;
    for (std::string L; std::getline(In, L);)
      ++Lines;
    if (Lines < static_cast<int64_t>(State.iterations()))
      State.SkipWithError("a focus move was not spoken");
  }
  ::unsetenv("KRESLIO_SPEECH_LOG");
}

void BM_SpokenCursorKeyToFrame200Blocks(benchmark::State& State) {
  SpokenFocusToFrame(State, faEditor, VK_DOWN, VK_UP);
}
BENCHMARK(BM_SpokenCursorKeyToFrame200Blocks)->Unit(benchmark::kMillisecond);

void BM_SpokenCommandKeyToFrame(benchmark::State& State) {
  SpokenFocusToFrame(State, faCommands, VK_DOWN, VK_UP);
}
BENCHMARK(BM_SpokenCommandKeyToFrame)->Unit(benchmark::kMillisecond);

} // namespace
