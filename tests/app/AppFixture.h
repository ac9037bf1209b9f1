#pragma once

// The main window on the headless backend with a virtual clock, its program
// folder a fresh temporary directory.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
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

namespace kreslio {

class AppTest : public ::testing::Test {
protected:
  void SetUp() override {
    // A folder of its own even where an earlier run, killed, left one behind
    // under a process number that is ours now.
    std::string Pattern = (std::filesystem::temp_directory_path() /
                           ("kreslio-app-test-" + std::to_string(::getpid()) + "-XXXXXX"))
                              .string();
    if (::mkdtemp(Pattern.data()) == nullptr)
      throw std::runtime_error("cannot make a test folder in " + Pattern);
    Dir = Pattern;
    // The program's icons; no turtle picture, so that it hides no pixel.
    std::filesystem::copy(std::filesystem::path(KRESLIO_DATA_DIR) / "Icons", Dir / "Icons");
    SetAppDir(Dir.string());
    auto B = std::make_unique<THeadlessBackend>(TSize{MainFormWidth, MainFormHeight});
    Backend = B.get();
    StartWindowSystem(std::move(B));
    InitWidgets();
    LoadIconSets();
    InitDragging();
  }
  void TearDown() override {
    Form.reset();
    DoneDragging();
    FreeIconSets();
    DoneWidgets();
    DoneApplication();
    StopWindowSystem();
    SetAppDir("");
    std::filesystem::remove_all(Dir);
  }

  // Starts the main window as the program does.
  TMainForm& Start() {
    Form = std::make_unique<TMainForm>();
    Application().SetMainForm(Form.get());
    Form->Show();
    Pump();
    return *Form;
  }
  // Closes and frees the window as the program does at exit.
  void Stop() {
    Form->FormDestroy();
    Form.reset();
  }

  void Write(const std::string& Name, const std::string& Text) {
    std::ofstream(Dir / Name, std::ios::binary) << Text;
  }
  std::string Read(const std::string& Name) const {
    std::ifstream In(Dir / Name, std::ios::binary);
    return {std::istreambuf_iterator<char>(In), std::istreambuf_iterator<char>()};
  }
  // Writes a program and loads it into the started window.
  void Load(const std::string& Text) {
    Write("test.txt", Text);
    Form->LoadProgram((Dir / "test.txt").string());
  }

  TWindowSystem& WS() { return WindowSystem(); }
  void Pump() {
    TMsg M;
    while (WS().PeekMessage(M)) {
      if (M.Message == WM_QUIT) {
        Quit = true;
        continue;
      }
      bool Handled = false;
      if (Application().OnMessage)
        Application().OnMessage(M, Handled);
      if (!Handled)
        WS().DispatchMessage(M);
    }
  }
  // Lets Ms of virtual time pass, firing timers on time.
  void RunFor(uint64_t Ms) {
    const uint64_t End = Backend->Now() + Ms;
    for (;;) {
      Pump();
      const int64_t D = WS().NextTimerDelay();
      if (D < 0 || Backend->Now() + static_cast<uint64_t>(D) > End)
        break;
      Backend->AdvanceClock(static_cast<uint64_t>(D));
    }
    if (Backend->Now() < End)
      Backend->AdvanceClock(End - Backend->Now());
    Pump();
  }
  int32_t Items() { return Form->Runner().DisplayList().Count(); }
  // A point inside the drawing area, in screen coordinates.
  TPoint InDrawing() { return Form->Image.ClientToScreen({50, 50}); }

  std::filesystem::path Dir;
  THeadlessBackend* Backend = nullptr;
  std::unique_ptr<TMainForm> Form;
  bool Quit = false;
};

} // namespace kreslio
