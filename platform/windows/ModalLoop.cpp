/*
 * Runs a nested message loop that asks Done before each message, lets the filter consume the
 * message or dispatches it, and hands any handler exception to the application.
 */
#include "platform/windows/ModalLoop.h"

#include "platform/windows/Application.h"
#include "platform/windows/WindowSystem.h"

namespace kreslio {

bool TModalLoop::Run(const TDoneQuery& Done, const TFilter& Filter) {
  if (FRunning)
    return false;
  struct TRunning {
    bool& Flag;
    explicit TRunning(bool& F) : Flag(F) { Flag = true; }
    ~TRunning() { Flag = false; }
    TRunning(const TRunning&) = delete;
    TRunning& operator=(const TRunning&) = delete;
  } Guard(FRunning);
  TWindowSystem& WS = WindowSystem();
  TMsg M;
  while (!Done()) {
    if (!WS.GetMessage(M)) {
      // Returning WM_QUIT cleared the queue's quit flag, so it is posted again for the loop
      // outside this one.
      WS.PostQuitMessage(static_cast<int32_t>(M.WParam));
      return false;
    }
    try {
      if (!Filter || !Filter(M))
        WS.DispatchMessage(M);
    } catch (...) {
      Application().HandleException(nullptr);
    }
  }
  return true;
}

} // namespace kreslio
