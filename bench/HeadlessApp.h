#pragma once

// What the application benchmarks share: a program folder of their own with
// the turtle picture and the icons, and the headless window system started
// and stopped around a main window.

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>

#include "app/MainForm.h"
#include "editor/Dragging.h"
#include "editor/Icons.h"
#include "platform/windows/Application.h"
#include "platform/windows/HeadlessBackend.h"
#include "platform/windows/WindowSystem.h"
#include "util/Paths.h"
#include "widgets/Widgets.h"

namespace kreslio::bench {

// A temporary program folder named after Name, made the program's folder
// for the benchmark's life.
struct TBenchFolder {
  std::filesystem::path Dir;
  explicit TBenchFolder(const std::string& Name)
      : Dir(std::filesystem::temp_directory_path() / (Name + "-" + std::to_string(::getpid()))) {
    namespace fs = std::filesystem;
    fs::create_directories(Dir);
    std::error_code Error;
    fs::copy_file(AppDir() + "obrazok.png", Dir / "obrazok.png", fs::copy_options::overwrite_existing, Error);
    fs::copy(AppDir() + "Icons", Dir / "Icons", fs::copy_options::overwrite_existing, Error);
    SetAppDir(Dir.string());
  }
  ~TBenchFolder() {
    SetAppDir("");
    std::error_code Error;
    std::filesystem::remove_all(Dir, Error);
  }
  TBenchFolder(const TBenchFolder&) = delete;
  TBenchFolder& operator=(const TBenchFolder&) = delete;
};

// Writes File as one procedure of Blocks blocks (forward 1 and alternating
// turns).
inline void WriteProgram(const std::filesystem::path& File, int32_t Blocks) {
  std::ofstream Program(File);
  Program << "procedure 0\n";
  for (int32_t I = 0; I < Blocks / 2; ++I)
    Program << "  forward 1\n  right " << (I % 2 ? 45 : 90) << "\n";
}

// A bench folder whose "program.txt" is such a procedure.
struct TProgramFolder : TBenchFolder {
  TProgramFolder(const std::string& Name, int32_t Blocks) : TBenchFolder(Name) {
    WriteProgram(Dir / "program.txt", Blocks);
  }
};

inline THeadlessBackend* StartHeadless() {
  auto B = std::make_unique<THeadlessBackend>(TSize{MainFormWidth, MainFormHeight});
  THeadlessBackend* Backend = B.get();
  StartWindowSystem(std::move(B));
  InitWidgets();
  LoadIconSets();
  InitDragging();
  return Backend;
}

inline void StopHeadless() {
  DoneDragging();
  FreeIconSets();
  DoneWidgets();
  DoneApplication();
  StopWindowSystem();
}

// The headless window system started with a main form shown and its first
// frame presented; the form goes before the window system stops.
struct THeadlessForm {
  THeadlessBackend* Backend;
  std::unique_ptr<TMainForm> Form;
  THeadlessForm() : Backend(StartHeadless()), Form(std::make_unique<TMainForm>()) {
    Application().SetMainForm(Form.get());
    Form->Show();
    WindowSystem().Flush();
  }
  ~THeadlessForm() {
    Form.reset();
    StopHeadless();
  }
  THeadlessForm(const THeadlessForm&) = delete;
  THeadlessForm& operator=(const THeadlessForm&) = delete;
};

inline void Pump() {
  TMsg M;
  while (WindowSystem().PeekMessage(M))
    WindowSystem().DispatchMessage(M);
}

} // namespace kreslio::bench
