/*
 * Holds the lazily made application object and the screen cursor, runs the message loops, and
 * turns mouse traffic into enter and leave notices and delayed hints. Run, HandleMessage and
 * ProcessMessages all pass each message through Dispatch, which offers it to OnMessage first and
 * sends any exception to HandleException. The window system calls MouseDispatched after a mouse
 * message; it updates FMouseControl and arms the one hint timer, which shows the hint on its first
 * expiry and hides it on the second. ControlDestroying clears the mouse and hint pointers when
 * they name the given control.
 */
#include "platform/windows/Application.h"

#include <stdexcept>

#include "platform/windows/Form.h"
#include "platform/windows/HintWindow.h"
#include "platform/windows/MessageBox.h"

namespace kreslio {

namespace {

// A function-local static, so DoneApplication can reset it and a later Application call makes a
// new object.
std::unique_ptr<TApplication>& AppInstance() {
  static std::unique_ptr<TApplication> App;
  return App;
}

// One timer id on the application window serves both hint phases, so a single KillTimer stops
// either.
constexpr uintptr_t HintTimerId = 0xFFE0;

// The control under a screen point: the window's windowless child there
// (disabled ones included), else the windowed control itself.
TControl* ControlUnder(TPoint P) {
  HWND H = WindowSystem().WindowFromPoint(P);
  TWinControl* W = TWinControl::FindControl(H);
  if (!W)
    return nullptr;
  if (TControl* C = W->ControlAtPos(W->ScreenToClient(P), true))
    return C;
  return W;
}

} // namespace

TApplication& Application() {
  if (!AppInstance())
    AppInstance() = std::make_unique<TApplication>();
  return *AppInstance();
}

TApplication* ExistingApplication() { return AppInstance().get(); }

void DoneApplication() { AppInstance().reset(); }

TScreen& Screen() {
  static TScreen S;
  return S;
}

// An unchanged value returns at once; without a running window system only the field changes. For
// crDefault no cursor is set here: the window under the mouse is sent WM_SETCURSOR with HTCLIENT
// so it picks its own cursor again.
void TScreen::SetCursor(TCursor C) {
  if (C == Cursor)
    return;
  Cursor = C;
  if (!WindowSystemRunning())
    return;
  TWindowSystem& WS = WindowSystem();
  if (C != crDefault) {
    WS.SetCursor(CursorForNumber(C));
    return;
  }
  HWND H = WS.WindowFromPoint(WS.GetCursorPos());
  if (H)
    WS.SendMessage(H, WM_SETCURSOR, H, MakeLParam(HTCLIENT, WM_MOUSEMOVE));
}

// The hidden popup window hosts the hint timer; both callbacks capture this, so the destructor
// must clear them.
TApplication::TApplication() {
  TCreateParams P;
  P.Style = WS_POPUP;
  P.ClassName = "TApplication";
  P.Caption = FTitle;
  FHandle = WindowSystem().CreateWindow(P);
  WindowSystem().OnMouseDispatched = [this](const TMsg& M) { MouseDispatched(M); };
  WindowSystem().OnPaintException = [this] { HandleException(this); };
}

// Clears the callbacks and kills the hint timer, whose lambda also captures this, before the
// window goes; after shutdown there is nothing left to undo.
TApplication::~TApplication() {
  if (!WindowSystemRunning())
    return;
  WindowSystem().OnMouseDispatched = nullptr;
  WindowSystem().OnPaintException = nullptr;
  WindowSystem().KillTimer(FHandle, HintTimerId);
  FHintWindow.reset();
  WindowSystem().DestroyWindow(FHandle);
}

void TApplication::SetMainForm(TForm* Form) {
  FMainForm = Form;
  if (!WindowSystemRunning())
    return;
  // A null form sets the main window to 0 and leaves the backend title as it was.
  WindowSystem().MainWindow = Form ? Form->Handle() : 0;
  if (Form)
    WindowSystem().Backend().SetTitle(Form->Caption());
}

void TApplication::Dispatch(TMsg& Msg) {
  try {
    bool Handled = false;
    if (OnMessage)
      OnMessage(Msg, Handled);
    if (!Handled)
      WindowSystem().DispatchMessage(Msg);
  } catch (...) {
    HandleException(this);
  }
}

void TApplication::HandleException(TObject* Sender) {
  // Outside a catch block there is no current exception and nothing is reported; TReporting clears
  // FReporting on every exit, including when OnException throws.
  std::exception_ptr Current = std::current_exception();
  if (!Current || FReporting)
    return;
  FReporting = true;
  struct TReporting {
    bool& Flag;
    ~TReporting() { Flag = false; }
  } Reporting{FReporting};
  // The report must not throw into the loop that called it.
  try {
    try {
      // Rethrowing sorts std::exception from anything else, which is reported as a runtime_error
      // with a fixed text.
      std::rethrow_exception(Current);
    } catch (const std::exception& E) {
      if (OnException)
        OnException(Sender, E);
      else
        ShowException(E);
    } catch (...) {
      std::runtime_error E("Unknown error.");
      if (OnException)
        OnException(Sender, E);
      else
        ShowException(E);
    }
  } catch (...) {
  }
}

void TApplication::ShowException(const std::exception& E) {
  std::string Text = E.what();
  // "Disk full" becomes "Disk full."; an empty text stays empty.
  if (!Text.empty() && Text.back() != '.')
    Text += '.';
  MessageBox(Text, FTitle, MB_OK | MB_ICONERROR);
}

int32_t TApplication::Run() {
  TMsg M;
  while (WindowSystem().GetMessage(M))
    Dispatch(M);
  FTerminated = true;
  // GetMessage fails on WM_QUIT, whose WParam holds the code given to PostQuitMessage; after
  // Terminate, Run returns 0.
  return static_cast<int32_t>(M.WParam);
}

void TApplication::ProcessMessages() {
  TMsg M;
  while (WindowSystem().PeekMessage(M)) {
    if (M.Message == WM_QUIT) {
      FTerminated = true;
      // The quit is posted again so an outer Run or HandleMessage still sees it and ends.
      WindowSystem().PostQuitMessage(static_cast<int32_t>(M.WParam));
      return;
    }
    Dispatch(M);
  }
}

bool TApplication::HandleMessage() {
  TMsg M;
  if (!WindowSystem().GetMessage(M)) {
    FTerminated = true;
    return false;
  }
  Dispatch(M);
  return true;
}

void TApplication::Terminate() {
  FTerminated = true;
  WindowSystem().PostQuitMessage(0);
}

void TApplication::ControlDestroying(TControl* Control) {
  if (FMouseControl == Control)
    FMouseControl = nullptr;
  if (FHintControl == Control)
    CancelHint();
}

// Enter and leave notices follow every mouse message; a button press hides
// the hint.
void TApplication::MouseDispatched(const TMsg& Msg) {
  if (IsMouseButtonDown(Msg.Message) ||
      (Msg.Message >= WM_NCLBUTTONDOWN && Msg.Message <= WM_NCMBUTTONDBLCLK))
    CancelHint();
  // Taken from the current cursor position, not from the message's coordinates.
  TControl* Now = ControlUnder(WindowSystem().GetCursorPos());
  if (Now == FMouseControl)
    return;
  TControl* Old = FMouseControl;
  FMouseControl = Now;
  if (Old)
    Old->Perform(CM_MOUSELEAVE);
  // The leave handler may have changed FMouseControl; then Now gets no enter notice.
  if (FMouseControl == Now && Now)
    Now->Perform(CM_MOUSEENTER);
  CancelHint();
  // A hint is armed only when the application and the control allow hints and the control has hint
  // text.
  if (Now && ShowHint && Now->ShowHint() && !Now->Hint().empty()) {
    FHintControl = Now;
    WindowSystem().SetTimer(FHandle, HintTimerId, HintPause, [this](HWND, uintptr_t) { HintTimerExpired(); });
  }
}

void TApplication::HintTimerExpired() {
  WindowSystem().KillTimer(FHandle, HintTimerId);
  // Second expiry: the hint is already up, so it is hidden. On the first, nothing shows if the
  // mouse has moved to another control.
  if (FHintShown) {
    CancelHint();
    return;
  }
  if (!FHintControl || FHintControl != FMouseControl)
    return;
  ShowHintFor(FHintControl);
  WindowSystem().SetTimer(FHandle, HintTimerId, HintHidePause,
                          [this](HWND, uintptr_t) { HintTimerExpired(); });
}

void TApplication::ShowHintFor(TControl* Control) {
  if (!FHintWindow)
    FHintWindow = std::make_unique<THintWindow>();
  TPoint P = WindowSystem().GetCursorPos();
  // The hint appears 20 pixels below the cursor.
  FHintWindow->ActivateHint({P.X, P.Y + 20}, Control->Hint());
  FHintShown = true;
}

void TApplication::CancelHint() {
  // Clearing the control first means a late expiry finds nothing to show.
  FHintControl = nullptr;
  if (WindowSystemRunning())
    WindowSystem().KillTimer(FHandle, HintTimerId);
  if (FHintShown && FHintWindow)
    FHintWindow->SetVisible(false);
  FHintShown = false;
}

} // namespace kreslio
