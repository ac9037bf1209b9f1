#include "platform/windows/Timer.h"

#include <utility>

#include "platform/windows/WindowSystem.h"

namespace kreslio {

namespace {
uintptr_t NextTimerId = 0x10000;
} // namespace

TTimer::TTimer() : FId(NextTimerId++) {}

TTimer::~TTimer() {
  if (FRunning && WindowSystemRunning())
    WindowSystem().KillTimer(0, FId);
}

void TTimer::SetEnabled(bool V) {
  if (V == FEnabled)
    return;
  FEnabled = V;
  Update();
}

TTimer::THandler& TTimer::THandler::operator=(TNotifyEvent Event) {
  FEvent = std::move(Event);
  FOwner.Update();
  return *this;
}

void TTimer::SetInterval(uint32_t Ms) {
  if (Ms == FInterval)
    return;
  FInterval = Ms;
  Update();
}

// A timer runs only with a handler, an interval and Enabled, as the
// framework's timer does; changing anything restarts the count.
void TTimer::Update() {
  if (!WindowSystemRunning())
    return;
  if (FRunning) {
    WindowSystem().KillTimer(0, FId);
    FRunning = false;
  }
  if (!FEnabled || FInterval == 0 || !OnTimer)
    return;
  WindowSystem().SetTimer(0, FId, FInterval, [this](HWND, uintptr_t) {
    // Copied: the handler may replace itself.
    if (TNotifyEvent Event = OnTimer.Event())
      Event(this);
  });
  FRunning = true;
}

} // namespace kreslio
