// The message queue of the window system: sent and posted messages, the
// round that picks the next message, and timers.

#include <algorithm>
#include <cstdlib>

#include "platform/windows/Geometry.h"
#include "platform/windows/SystemMetrics.h"
#include "platform/windows/WindowRecord.h"

namespace kreslio {

// ---------------------------------------------------------------- messages

LRESULT TWindowSystem::CallProc(HWND H, UINT Msg, WPARAM W, LPARAM L) {
  // An unknown handle answers 0 without calling anything, and a window with no procedure gets the
  // default handling.
  TRecord* R = Find(H);
  if (!R)
    return 0;
  if (!R->Proc)
    return DefWindowProc(H, Msg, W, L);
  TWndProc Proc = R->Proc; // the window may go away while it runs
  return Proc(H, Msg, W, L);
}

// The procedure is called at once, bypassing the queue, so the answer is whatever the procedure
// returns.
LRESULT TWindowSystem::SendMessage(HWND H, UINT Msg, WPARAM W, LPARAM L) { return CallProc(H, Msg, W, L); }

bool TWindowSystem::PostMessage(HWND H, UINT Msg, WPARAM W, LPARAM L) {
  // Handle 0 is accepted without a lookup, so a message for no window can be queued; any other
  // handle must name a live window when it is posted.
  if (H != 0 && !Find(H))
    return false;
  TMsg M;
  M.Hwnd = H;
  M.Message = Msg;
  M.WParam = W;
  M.LParam = L;
  M.Time = static_cast<uint32_t>(Now());
  M.Pt = FCursorPos;
  FPosted.push_back(M);
  return true;
}

void TWindowSystem::PostQuitMessage(int32_t ExitCode) {
  // No WM_QUIT is queued here; only the flag and code are kept, and FetchMessage makes the message
  // once the posted messages are drained. Calling this twice keeps the last code.
  FQuitPosted = true;
  FQuitCode = ExitCode;
}

bool TWindowSystem::GetMessage(TMsg& Msg) {
  // Waiting means a message always arrives; false only marks WM_QUIT.
  FetchMessage(Msg, true);
  return Msg.Message != WM_QUIT;
}

bool TWindowSystem::PeekMessage(TMsg& Msg) { return FetchMessage(Msg, false); }

// One round of the queue, in priority order: posted messages, quit, input,
// painting, composition, timers; then sleep until input or the next timer.
bool TWindowSystem::FetchMessage(TMsg& Msg, bool Wait) {
  for (;;) {
    TBackendEvent E;
    // Every pending backend event is moved to FInput first, so input keeps its order even though
    // posted messages go ahead of it.
    while (FBackend->PollEvent(E))
      FInput.push_back(std::move(E));
    if (!FPosted.empty()) {
      Msg = FPosted.front();
      FPosted.pop_front();
      FMessageTime = Msg.Time;
      // A WM_QUIT that came through PostMessage clears the flag and supplies the code, so no
      // second quit follows it.
      if (Msg.Message == WM_QUIT) {
        FQuitPosted = false;
        FQuitCode = static_cast<int32_t>(Msg.WParam);
      }
      return true;
    }
    if (FQuitPosted) {
      FQuitPosted = false;
      Msg = TMsg{};
      Msg.Message = WM_QUIT;
      Msg.WParam = static_cast<WPARAM>(FQuitCode);
      return true;
    }
    if (!FInput.empty()) {
      TBackendEvent In = std::move(FInput.front());
      FInput.pop_front();
      if (TranslateInput(In, Msg))
        return true;
      // Input that translates to no message is dropped and the round starts over.
      continue;
    }
    bool Painted = false;
    // The list is copied because paint handlers may create or destroy top-level windows.
    for (HWND T : std::vector<HWND>(FTopLevels))
      if (TRecord* R = Find(T); R && !IsRectEmpty(R->Dirty)) {
        Painted = true;
        try {
          PaintTopLevel(T);
        } catch (...) {
          // Without an OnPaintException handler the exception leaves the queue; with one, the
          // handler is told and the remaining windows still paint.
          if (!OnPaintException)
            throw;
          OnPaintException();
        }
      }
    // After any painting the round restarts, so messages and input raised by paint handlers come
    // before timers.
    if (Painted)
      continue;
    PresentDamage();
    if (DueTimer(Msg))
      return true;
    if (!Wait)
      return false;
    // The delay is -1 when no timer exists and 0 when one is already due.
    int64_t Delay = NextTimerDelay();
    if (FBackend->WaitEvent(E, Delay))
      FInput.push_back(std::move(E));
  }
}

LRESULT TWindowSystem::DispatchMessage(const TMsg& Msg) {
  FMessageTime = Msg.Time;
  // A non-zero lParam is set by DueTimer for timers with a callback; the first matching timer's
  // callback runs instead of a window procedure, and 0 is answered even if the timer was killed
  // meanwhile.
  if (Msg.Message == WM_TIMER && Msg.LParam != 0) {
    for (const TTimer& T : FTimers)
      if (T.Window == Msg.Hwnd && T.Id == Msg.WParam && T.Proc) {
        TTimerProc Proc = T.Proc;
        Proc(Msg.Hwnd, Msg.WParam);
        return 0;
      }
    return 0;
  }
  // Messages for a window destroyed since they were queued are dropped.
  if (!Find(Msg.Hwnd))
    return 0;
  LRESULT Result = CallProc(Msg.Hwnd, Msg.Message, Msg.WParam, Msg.LParam);
  // OnMouseDispatched hears client and non-client mouse messages only after the window procedure
  // has run.
  if (OnMouseDispatched && ((Msg.Message >= WM_MOUSEFIRST && Msg.Message <= WM_MOUSELAST) ||
                            (Msg.Message >= WM_NCMOUSEMOVE && Msg.Message <= WM_NCXBUTTONDBLCLK)))
    OnMouseDispatched(Msg);
  return Result;
}

// ---------------------------------------------------------------- timers

uintptr_t TWindowSystem::SetTimer(HWND H, uintptr_t Id, uint32_t ElapseMs, TTimerProc Proc) {
  // A zero interval becomes 1 ms; a timer with the same window and Id is restarted with the new
  // interval and callback rather than added twice.
  ElapseMs = std::max<uint32_t>(ElapseMs, 1);
  for (TTimer& T : FTimers)
    if (T.Window == H && T.Id == Id) {
      T.Interval = ElapseMs;
      T.Due = Now() + ElapseMs;
      T.Proc = std::move(Proc);
      return Id;
    }
  FTimers.push_back({H, Id, ElapseMs, Now() + ElapseMs, std::move(Proc)});
  return Id;
}

bool TWindowSystem::KillTimer(HWND H, uintptr_t Id) {
  // True only when a timer was actually removed.
  return std::erase_if(FTimers, [&](const TTimer& T) { return T.Window == H && T.Id == Id; }) > 0;
}

int64_t TWindowSystem::NextTimerDelay() const {
  if (FTimers.empty())
    return -1;
  uint64_t Due = FTimers.front().Due;
  for (const TTimer& T : FTimers)
    Due = std::min(Due, T.Due);
  uint64_t N = Now();
  // Example: the earliest due at 1500 and now 1200 answers 300; an overdue timer answers 0.
  return Due <= N ? 0 : static_cast<int64_t>(Due - N);
}

// The earliest due timer becomes one WM_TIMER; it is due again one interval
// later (missed ticks do not pile up).
bool TWindowSystem::DueTimer(TMsg& Msg) {
  uint64_t N = Now();
  TTimer* Best = nullptr;
  for (TTimer& T : FTimers)
    if (T.Due <= N && (!Best || T.Due < Best->Due))
      Best = &T;
  if (!Best)
    return false;
  // The next due time counts from now, not from the old due time: with interval 100, due 1000 and
  // handled at 1350, it is next due at 1450, so one tick is sent, not four. On equal due times the
  // first timer in the list wins.
  Best->Due = N + Best->Interval;
  Msg = TMsg{};
  Msg.Hwnd = Best->Window;
  Msg.Message = WM_TIMER;
  Msg.WParam = Best->Id;
  Msg.LParam = Best->Proc ? 1 : 0;
  Msg.Time = static_cast<uint32_t>(N);
  Msg.Pt = FCursorPos;
  return true;
}

} // namespace kreslio
