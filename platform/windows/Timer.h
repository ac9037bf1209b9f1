#pragma once

// A timer component: OnTimer every Interval milliseconds while Enabled.

#include "platform/windows/Events.h"

namespace kreslio {

class TTimer : public TObject {
public:
  TTimer();
  ~TTimer() override;
  TTimer(const TTimer&) = delete;
  TTimer& operator=(const TTimer&) = delete;

  bool Enabled() const { return FEnabled; }
  void SetEnabled(bool V);
  uint32_t Interval() const { return FInterval; }
  void SetInterval(uint32_t Ms);

  TNotifyEvent OnTimer;

private:
  void Update();
  uintptr_t FId;
  bool FEnabled = true;
  bool FRunning = false;
  uint32_t FInterval = 1000;
};

} // namespace kreslio
