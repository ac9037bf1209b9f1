#include "app/RunController.h"

#include <algorithm>

#include "engine/CallChain.h"

namespace kreslio {

TRunController::TRunController() {
  FTimer.SetEnabled(false);
  FTimer.SetInterval(IdleTimerInterval);
  FTimer.OnTimer = [this](TObject*) { Tick(); };
}

void TRunController::Halt() {
  FTimer.SetEnabled(false);
  FTimer.SetInterval(IdleTimerInterval);
  FRunner.Machine().Halt();
  FWaiting = false;
  FStepping = false;
  UpdateLit();
  SlowChanged();
}

void TRunController::Clear() {
  Halt();
  FRunner.DisplayList().Clear();
}

void TRunController::Start(const TMachineCodes& Codes, int32_t Index, const TTurtleState& State) {
  Halt();
  FRunner.Start(Codes, Index, State);
  FSteps = 0;
  if (!FSlow) {
    RunSlice();
    return;
  }
  if (Running())
    ArmSlow(SlowStepInterval);
  UpdateLit();
  SlowChanged();
  if (OnSliceEnd)
    OnSliceEnd();
}

void TRunController::Tick() {
  if (!FSlow) {
    RunSlice();
    return;
  }
  if (FWaiting) {
    // The wait is over: its block goes dark and the next one is lit.
    FWaiting = false;
    FRunner.Machine().Resume();
    ArmSlow(SlowStepInterval);
    UpdateLit();
    SlowChanged();
    return;
  }
  Advance();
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
  UpdateLit();
  SlowChanged();
  if (OnSliceEnd)
    OnSliceEnd();
}

void TRunController::Advance() {
  TMachine& M = FRunner.Machine();
  M.Resume();
  if (M.State() == msRunning) {
    const void* From = NextSource(M);
    for (;;) {
      M.Step();
      ++FSteps;
      if (M.State() != msRunning || FSteps >= MaxSliceSteps)
        break;
      // Instructions of no block (a procedure's return) go with the block before.
      const void* Next = NextSource(M);
      if (Next != nullptr && Next != From)
        break;
    }
  }
  if (M.State() == msPaused) {
    FSteps = 0;
    if (FStepping) {
      M.Resume();
    } else {
      FWaiting = true;
      ArmSlow(static_cast<uint32_t>(std::max(M.Acc(), MinWait)));
    }
  } else if (M.State() == msRunning && FSteps < MaxSliceSteps) {
    if (!FStepping)
      ArmSlow(SlowStepInterval);
  } else {
    // The end, or the step limit as in a normal run.
    M.Halt();
    FTimer.SetEnabled(false);
    FTimer.SetInterval(IdleTimerInterval);
  }
  // During a wait its block stays lit.
  if (!FWaiting)
    UpdateLit();
  SlowChanged();
  if (OnSliceEnd)
    OnSliceEnd();
}

void TRunController::ArmSlow(uint32_t Interval) {
  FTimer.SetEnabled(false);
  FTimer.SetInterval(Interval);
  FTimer.SetEnabled(true);
}

void TRunController::RunToEnd() {
  FRunner.RunToEnd();
  Halt();
}

void TRunController::SetSlow(bool On) {
  if (On == FSlow)
    return;
  FSlow = On;
  FStepping = false;
  TMachine& M = FRunner.Machine();
  if (On) {
    // A run waiting at normal speed goes on slowly from where it is.
    if (Running()) {
      FSteps = 0;
      ArmSlow(SlowStepInterval);
    }
    UpdateLit();
    SlowChanged();
    return;
  }
  if (FWaiting) {
    // The wait in progress ends on the timer as at normal speed.
    FWaiting = false;
    M.Resume();
    UpdateLit();
    SlowChanged();
    return;
  }
  if (Running()) {
    FTimer.SetEnabled(false);
    RunSlice();
    return;
  }
  UpdateLit();
  SlowChanged();
}

void TRunController::Step() {
  if (!CanStep())
    return;
  FStepping = true;
  FTimer.SetEnabled(false);
  if (FWaiting) {
    FWaiting = false;
    FRunner.Machine().Resume();
    UpdateLit();
    SlowChanged();
    return;
  }
  Advance();
}

void TRunController::UpdateLit() {
  FLitSource = nullptr;
  FLitCode = nullptr;
  if (!FSlow)
    return;
  const TMachineFrames Frames = CallChain(FRunner.Machine());
  if (Frames.empty())
    return;
  FLitCode = Frames.front().Code;
  FLitSource = FLitCode->SourceAt(Frames.front().PC);
}

void TRunController::SlowChanged() {
  if (OnSlowChange)
    OnSlowChange();
}

} // namespace kreslio
