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

// A bench folder whose "program.txt" is one procedure of Blocks blocks
// (forward 1 and alternating turns).
struct TProgramFolder : TBenchFolder {
  TProgramFolder(const std::string& Name, int32_t Blocks) : TBenchFolder(Name) {
    std::ofstream Program(Dir / "program.txt");
    Program << "procedure 0\n";
    for (int32_t I = 0; I < Blocks / 2; ++I)
      Program << "  forward 1\n  right " << (I % 2 ? 45 : 90) << "\n";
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

inline void Pump() {
  TMsg M;
  while (WindowSystem().PeekMessage(M))
    WindowSystem().DispatchMessage(M);
}

} // namespace kreslio::bench
