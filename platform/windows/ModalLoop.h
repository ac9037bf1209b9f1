#pragma once

// A nested message loop for modal states (a modal form, a popup, a menu, a
// scroll bar being dragged). It runs until its owner says it is done or the
// application quits, refuses to run twice at once, and reports an exception
// from a handler through the application instead of ending the program.

#include <functional>

#include "platform/windows/Messages.h"

namespace kreslio {

class TModalLoop {
public:
  // Answers true when the loop should end; asked before every message.
  using TDoneQuery = std::function<bool()>;
  // Sees every message before dispatch; true means it consumed the message.
  using TFilter = std::function<bool(TMsg& Msg)>;

  TModalLoop() = default;
  TModalLoop(const TModalLoop&) = delete;
  TModalLoop& operator=(const TModalLoop&) = delete;

  // Runs until Done answers true or WM_QUIT arrives; the quit message is
  // posted again for the loops outside. Answers false when the loop was
  // already running (nothing happens then) or ended by WM_QUIT.
  bool Run(const TDoneQuery& Done, const TFilter& Filter = nullptr);
  bool Running() const { return FRunning; }

private:
  bool FRunning = false;
};

} // namespace kreslio
