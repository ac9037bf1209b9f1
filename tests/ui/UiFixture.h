#pragma once

// A headless window system for one test: virtual clock, injected input.

#include <gtest/gtest.h>

#include "platform/windows/Application.h"
#include "platform/windows/HeadlessBackend.h"
#include "platform/windows/WindowSystem.h"

namespace kreslio {

class UiTest : public ::testing::Test {
protected:
  void SetUp() override {
    auto B = std::make_unique<THeadlessBackend>(TSize{400, 300});
    Backend = B.get();
    StartWindowSystem(std::move(B));
  }
  void TearDown() override {
    DoneApplication();
    StopWindowSystem();
  }

  TWindowSystem& WS() { return WindowSystem(); }

  // Handles everything pending without moving the clock.
  void Pump() {
    TMsg M;
    while (WS().PeekMessage(M)) {
      if (M.Message == WM_QUIT) {
        Quit = true;
        continue;
      }
      WS().DispatchMessage(M);
    }
  }

  // Lets Ms of virtual time pass, firing timers on time.
  void RunFor(uint64_t Ms) {
    uint64_t End = Backend->Now() + Ms;
    for (;;) {
      Pump();
      int64_t D = WS().NextTimerDelay();
      if (D < 0 || Backend->Now() + static_cast<uint64_t>(D) > End)
        break;
      Backend->AdvanceClock(static_cast<uint64_t>(D));
    }
    if (Backend->Now() < End)
      Backend->AdvanceClock(End - Backend->Now());
    Pump();
  }

  THeadlessBackend* Backend = nullptr;
  bool Quit = false;
};

} // namespace kreslio
