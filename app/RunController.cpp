#include "app/RunController.h"

#include <algorithm>

namespace kreslio {

TRunController::TRunController() {
  FTimer.SetEnabled(false);
  FTimer.SetInterval(IdleTimerInterval);
  FTimer.OnTimer = [this](TObject*) { RunSlice(); };
}

void TRunController::Halt() {
  FTimer.SetEnabled(false);
  FTimer.SetInterval(IdleTimerInterval);
  FRunner.Machine().Halt();
}

void TRunController::Clear() {
  Halt();
  FRunner.DisplayList().Clear();
}

void TRunController::Start(const TMachineCodes& Codes, int32_t Index, const TTurtleState& State) {
  Halt();
  FRunner.Start(Codes, Index, State);
  RunSlice();
}

void TRunController::RunSlice() {
  TMachine& M = FRunner.Machine();
  M.Run(MaxSliceSteps);
  if (M.State() == msPaused) {
    FTimer.SetEnabled(false);
    FTimer.SetInterval(static_cast<uint32_t>(std::max(M.Acc(), MinWait)));
    M.Resume();
    FTimer.SetEnabled(true);
  } else {
    // Ended, or the step limit passed without a wait: what was drawn stays.
    M.Halt();
    FTimer.SetEnabled(false);
  }
  if (OnSliceEnd)
    OnSliceEnd();
}

void TRunController::RunToEnd() {
  FRunner.RunToEnd();
  Halt();
}

} // namespace kreslio
