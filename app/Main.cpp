// Program entry: the one real window is the main form; the splash shows over
// it for about a second unless switched off.

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/ClassFolder.h"
#include "app/ClassPage.h"
#include "app/CommandLine.h"
#include "app/FailureReporter.h"
#include "app/MainForm.h"
#include "app/Speaker.h"
#include "app/SplashForm.h"
#include "editor/Dragging.h"
#include "editor/Icons.h"
#include "formats/Settings.h"
#include "platform/windows/Application.h"
#include "platform/windows/MessageBox.h"
#include "platform/windows/ScreenScale.h"
#include "platform/windows/SdlBackend.h"
#include "platform/windows/WindowSystem.h"
#include "util/Translate.h"
#include "util/UserPaths.h"
#include "widgets/Widgets.h"

using namespace kreslio;

namespace {

// The message loop until the window closes (false) or Done is set (true);
// an unexpected error is shown and the program goes on.
bool RunLoop(const bool& Done) {
  for (;;) {
    try {
      if (!Application().HandleMessage())
        return false;
    } catch (const std::exception& E) {
      ReportFailure(fkUnexpected, E);
    }
    if (Done)
      return true;
  }
}

// The page "Kto si?": the child picked, none when the window closed. It
// speaks when the machine's own settings say "speech=on" or the child turns
// speech on; Speech is set when the child turned it on or off.
std::optional<TClassChild> ChooseChild(const TClassList& List, const TFileLocations& Machine,
                                       std::optional<bool>& Speech) {
  std::vector<std::string> Names;
  for (const TClassChild& C : List.Children)
    Names.push_back(C.Name);
  const std::string Note = List.Problems.empty() ? "" : Tr("Some names in the list cannot be used.");
  TClassPage Page(Names, Note);
  TSpeaker Speaker;
  Speaker.SetEnabled(LoadSettings(Machine.SettingsFile).Speech);
  Page.UseSpeaker(Speaker);
  int32_t Picked = -1;
  bool Done = false;
  Page.OnPick = [&](int32_t Index) {
    Picked = Index;
    Done = true;
  };
  Application().SetMainForm(&Page);
  Page.Show();
  const bool Chosen = RunLoop(Done);
  Application().SetMainForm(nullptr);
  if (!Chosen)
    return std::nullopt;
  if (Page.SpeechChanged())
    Speech = Speaker.Enabled();
  return List.Children.at(static_cast<size_t>(Picked));
}

// What the main window works on this time.
struct TWork {
  TFileLocations Files;
  std::string Child;   // the class folder's child, "" without one
  std::string Warning; // told to the child when the window shows
  // Speech as the child turned it on the class page, kept in the window.
  std::optional<bool> Speech;
};

// The main window until it closes (false) or the child goes back to the
// class page (true); everything is saved either way.
bool RunMainForm(const TWork& Work, bool Splash) {
  bool Back = false;
  TMainForm Form(Work.Files);
  if (Work.Speech)
    Form.Speech().SetSpeech(*Work.Speech);
  // A lost display: the child's work is written and the process ends.
  TSdlBackend::SetDisplayLostAction([&Form] { Form.SaveForLostDisplay(); });
  Application().SetMainForm(&Form);
  if (!Work.Child.empty())
    Form.ShowChild(Work.Child, [&Back] { Back = true; });
  Form.Show();
  std::unique_ptr<TSplashForm> SplashForm;
  if (Splash && TSplashForm::PictureAvailable()) {
    SplashForm = std::make_unique<TSplashForm>(Form.BoundsRect());
    SplashForm->Show();
  }
  if (!Work.Warning.empty())
    MessageBox(Work.Warning, ProductName(), MB_OK | MB_ICONINFORMATION);
  const bool WentBack = RunLoop(Back);
  Form.FormDestroy();
  TSdlBackend::SetDisplayLostAction(nullptr);
  // Both point at the form.
  Application().OnMessage = nullptr;
  Application().OnException = nullptr;
  return WentBack;
}

// The work of the next session in the window: a child of the class folder
// (after the page), or the machine's own files when there is no class
// folder or it cannot be used (said to the child; the details on stderr).
// None when the window closed on the page.
std::optional<TWork> NextWork(const TFileLocations& Machine, const std::string& ClassDir) {
  TWork Work{Machine, {}, {}, {}};
  if (ClassDir.empty())
    return Work;
  const TClassState State = OpenClass(ClassDir);
  for (const std::string& P : State.List.Problems)
    std::fprintf(stderr, "kreslio: %s\n", P.c_str());
  if (!State.Trouble.empty()) {
    TellTeacher(Fill(Tr("%1; working in the machine's own folder"), {State.Trouble}));
    Work.Warning = FailureText(fkClassFolder, {State.Trouble, State.Code});
    return Work;
  }
  const std::optional<TClassChild> Child = ChooseChild(State.List, Machine, Work.Speech);
  if (!Child)
    return std::nullopt;
  try {
    PrepareChildFolder(ClassDir, *Child);
  } catch (const std::exception& E) {
    TellTeacher(Fill(Tr("%1; working in the machine's own folder"), {E.what()}));
    Work.Warning = FailureText(fkClassFolder, FailureOf(E));
    return Work;
  }
  try {
    PrepareProgramsFolder(Machine);
  } catch (const std::exception& E) {
    std::fprintf(stderr, "kreslio: %s\n", E.what());
  }
  Work.Files = ChildFileLocations(Machine, ClassDir, *Child);
  Work.Child = Child->Name;
  return Work;
}

} // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> Arguments(argv + 1, argv + argc);
  StartLanguage(Arguments, FileLocations().SettingsFile);
  // Decided once: the files stay where they are for the whole session. Looked
  // up after the language is chosen, so that a problem is told in it.
  const TFileLocations Locations = FileLocations();
  if (IsHelpWanted(Arguments)) {
    std::fputs(UsageText(Locations).c_str(), stdout);
    return 0;
  }
  const TClassOption Class = ClassOption(Arguments);
  if (!Class.Error.empty()) {
    std::fprintf(stderr, "kreslio: %s\n", Class.Error.c_str());
    return 2;
  }
  const std::string ClassDir = Class.Given ? Class.Dir : ClassFolderFromSettings(Locations.SettingsFile);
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
  // With a class folder the page greets instead of the splash; a child who
  // goes back returns to the page.
  bool Splash = IsSplashWanted(Arguments) && ClassDir.empty();
  for (;;) {
    const std::optional<TWork> Work = NextWork(Locations, ClassDir);
    if (!Work || !RunMainForm(*Work, Splash))
      break;
    Splash = false;
  }
  DoneDragging();
  FreeIconSets();
  DoneWidgets();
  DoneApplication();
  StopWindowSystem();
  return 0;
}
