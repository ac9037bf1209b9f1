// The visual editor's speed: building the program's icon sets at start
// (22 pictures decoded, six variants each; target 5 ms) and a parameter
// popup from opening to its painted screen (target 5 ms).

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "editor/Icons.h"
#include "editor/ParameterPopup.h"
#include "model/Commands.h"
#include "platform/windows/Application.h"
#include "platform/windows/Form.h"
#include "platform/windows/HeadlessBackend.h"
#include "platform/windows/WindowSystem.h"
#include "raster/Pixels.h"
#include "util/Paths.h"
#include "widgets/Appearance.h"
#include "widgets/Widgets.h"

using namespace kreslio;

namespace {

// A folder of 32 x 32 pictures with alpha, one per icon file.
class TIconFolder {
public:
  TIconFolder()
      : FDir(std::filesystem::temp_directory_path() / ("kreslio-bench-icons-" + std::to_string(::getpid()))) {
    std::filesystem::create_directories(FDir / "Icons");
    TPixels P(32, 32);
    for (size_t I = 0; I < IconFileNames.size(); ++I) {
      for (int32_t Y = 0; Y < 32; ++Y)
        for (int32_t X = 0; X < 32; ++X) {
          const bool Inside = (X - 16) * (X - 16) + (Y - 16) * (Y - 16) < 196;
          P.SetPixel(X, Y,
                     Inside ? PackPixel(uint8_t(I * 11), uint8_t(X * 8), uint8_t(Y * 8), uint8_t(200 + X))
                            : 0);
        }
      P.SaveToPng((FDir / "Icons" / IconFileNames[I]).string());
    }
    SetAppDir(FDir.string());
  }
  ~TIconFolder() {
    SetAppDir("");
    std::error_code Ignored;
    std::filesystem::remove_all(FDir, Ignored);
  }

private:
  std::filesystem::path FDir;
};

void BM_LoadIconSets(benchmark::State& State) {
  TIconFolder Folder;
  for (auto _ : State) {
    LoadIconSets();
    if (Icons(iiAdd).Empty())
      State.SkipWithError("an icon did not load");
    FreeIconSets();
  }
}
BENCHMARK(BM_LoadIconSets)->Unit(benchmark::kMillisecond);

// The colour popup is the widest: 18 swatches and the random button.
void BM_ParameterPopupToPaintedScreen(benchmark::State& State) {
  auto B = std::make_unique<THeadlessBackend>(TSize{926, 683});
  THeadlessBackend* Backend = B.get();
  StartWindowSystem(std::move(B));
  InitWidgets();
  {
    TForm Form;
    Form.SetBounds(0, 0, 926, 683);
    Application().SetMainForm(&Form);
    Form.Show();
    WindowSystem().Flush();
    TSetPenColorCommand Command(std::make_unique<TConstParameter>(4));
    TParameterPopupWidget* Open = nullptr;
    Backend->OnIdle = [&] {
      if (!Open)
        return false;
      WindowSystem().Flush();
      Open->ClosePopup();
      Open = nullptr;
      return true;
    };
    for (auto _ : State) {
      TParameterPopupWidget Popup;
      Open = &Popup;
      Popup.EditParameter(&Command, 100, 300, &Form, {100, 270, 148, 300});
      if (Open)
        State.SkipWithError("the popup never showed");
    }
    Backend->OnIdle = nullptr;
    Application().SetMainForm(nullptr);
  }
  DoneWidgets();
  DoneApplication();
  StopWindowSystem();
}
BENCHMARK(BM_ParameterPopupToPaintedScreen)->Unit(benchmark::kMillisecond);

} // namespace
