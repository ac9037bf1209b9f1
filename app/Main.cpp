// Program entry: the one real window is the main form; the splash shows over
// it for about a second unless switched off.

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/FailureReporter.h"
#include "app/MainForm.h"
#include "app/SplashForm.h"
#include "editor/Dragging.h"
#include "editor/Icons.h"
#include "platform/windows/Application.h"
#include "platform/windows/ScreenScale.h"
#include "platform/windows/SdlBackend.h"
#include "platform/windows/WindowSystem.h"
#include "util/Translate.h"
#include "util/UserPaths.h"
#include "widgets/Widgets.h"

using namespace kreslio;

namespace {

// The message loop; an unexpected error is shown and the program goes on.
int32_t RunLoop() {
  for (;;) {
    try {
      if (!Application().HandleMessage())
        return 0;
    } catch (const std::exception& E) {
      ReportFailure(fkUnexpected, E.what());
    }
  }
}

} // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> Arguments(argv + 1, argv + argc);
  // Decided once: the files stay where they are for the whole session.
  const TFileLocations Locations = FileLocations();
  StartLanguage(Arguments, Locations.SettingsFile);
  if (IsHelpWanted(Arguments)) {
    std::fputs(UsageText(Locations).c_str(), stdout);
    return 0;
  }
  // The X window class of the real window.
  setenv("SDL_VIDEO_X11_WMCLASS", "kreslio", 0);
  // The framebuffer is uploaded as it is: an OpenGL path would only load a
  // software renderer (about 80 MB more memory) to copy the same pixels.
  setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 0);
  // Large screens: KRESLIO_SCALE, else the display's DPI (0).
  std::string ScaleWarning;
  const int32_t Scale = ScaleFromVariable(std::getenv("KRESLIO_SCALE"), ScaleWarning);
  if (!ScaleWarning.empty())
    std::fprintf(stderr, "kreslio: %s\n", ScaleWarning.c_str());
  try {
    StartWindowSystem(
        std::make_unique<TSdlBackend>(ProductName(), TSize{MainFormWidth, MainFormHeight}, true, Scale));
  } catch (const std::exception& E) {
    std::fprintf(stderr, "kreslio: %s\n", E.what());
    return 1;
  }
  // A hang-up (the terminal or the session going away) closes the window as
  // SIGTERM does through SDL, so the child's work is saved.
  std::signal(SIGHUP, [](int) { std::raise(SIGTERM); });
  InitWidgets();
  LoadIconSets();
  InitDragging();
  int32_t Code = 0;
  {
    TMainForm Form(Locations);
    // A lost display: the child's work is written and the process ends.
    TSdlBackend::SetDisplayLostAction([&Form] { Form.SaveForLostDisplay(); });
    Application().SetMainForm(&Form);
    Form.Show();
    std::unique_ptr<TSplashForm> Splash;
    if (IsSplashWanted(Arguments) && TSplashForm::PictureAvailable()) {
      Splash = std::make_unique<TSplashForm>(Form.BoundsRect());
      Splash->Show();
    }
    Code = RunLoop();
    Form.FormDestroy();
    TSdlBackend::SetDisplayLostAction(nullptr);
  }
  DoneDragging();
  FreeIconSets();
  DoneWidgets();
  DoneApplication();
  StopWindowSystem();
  return Code;
}
