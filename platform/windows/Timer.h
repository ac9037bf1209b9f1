#pragma once

// A timer component: OnTimer every Interval milliseconds while Enabled.

#include <cstddef>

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

  // The handler; assigning it starts or stops the timer as Enabled and
  // Interval allow, so the order of the three settings does not matter.
  class THandler {
  public:
    explicit THandler(TTimer& Owner) : FOwner(Owner) {}
    THandler(const THandler&) = delete;
    THandler& operator=(const THandler&) = delete;
    THandler& operator=(TNotifyEvent Event);
    THandler& operator=(std::nullptr_t) { return *this = TNotifyEvent(); }
    explicit operator bool() const { return static_cast<bool>(FEvent); }
    void operator()(TObject* Sender) const { FEvent(Sender); }
    const TNotifyEvent& Event() const { return FEvent; }

  private:
    TTimer& FOwner;
    TNotifyEvent FEvent;
  };
  THandler OnTimer{*this};

private:
  void Update();
  uintptr_t FId;
  bool FEnabled = true;
  bool FRunning = false;
  uint32_t FInterval = 1000;
};

} // namespace kreslio
