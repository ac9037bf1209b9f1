/*
 * Tests the headless window system below the widget toolkit. It covers posted-message order,
 * nested loops and quit, timers on virtual time, hit testing, mouse capture, application
 * activation, mouse and keyboard hooks, double clicks, alpha composition, blend arithmetic, scroll
 * bars, min/max sizing and cleanup on destroy. Windows are made directly with CreateWindow, using
 * procedures from TLog. A TLog procedure records each window and message pair, then defers to
 * DefWindowProc unless an extra handler returns a real result.
 */
#include <random>

#include "UiFixture.h"
#include "platform/windows/Compositor.h"

namespace kreslio {

namespace {

struct TLog {
  std::vector<std::pair<HWND, UINT>> Msgs;
  TWndProc Proc(std::function<LRESULT(HWND, UINT, WPARAM, LPARAM)> Extra = nullptr) {
    // The closure captures this, so every window made from one log appends to the same Msgs.
    return [this, Extra](HWND H, UINT M, WPARAM W, LPARAM L) -> LRESULT {
      Msgs.push_back({H, M});
      if (Extra) {
        LRESULT R = Extra(H, M, W, L);
        // -12345 means the extra handler did not handle the message; any other value is returned
        // as the result.
        if (R != -12345)
          return R;
      }
      return WindowSystem().DefWindowProc(H, M, W, L);
    };
  }
  // H of 0 counts the message for any window.
  int Count(UINT M, HWND H = 0) const {
    int N = 0;
    for (auto& [Wnd, Msg] : Msgs)
      if (Msg == M && (H == 0 || Wnd == H))
        ++N;
    return N;
  }
};

HWND MakeTop(TLog& Log, TRect R, uint32_t ExStyle = 0) {
  TCreateParams P;
  // WS_VISIBLE makes the window visible at creation, so hit tests and input reach it without a
  // separate show.
  P.Style = WS_POPUP | WS_VISIBLE;
  P.ExStyle = ExStyle;
  P.Bounds = R;
  P.Proc = Log.Proc();
  return WindowSystem().CreateWindow(P);
}

HWND MakeChild(TLog& Log, HWND Parent, TRect R, uint32_t Style = 0) {
  TCreateParams P;
  P.Style = WS_CHILD | WS_VISIBLE | Style;
  P.Parent = Parent;
  P.Bounds = R;
  P.Proc = Log.Proc();
  return WindowSystem().CreateWindow(P);
}

} // namespace

using WindowSystemTest = UiTest;

TEST_F(WindowSystemTest, PostedMessagesKeepOrderAndSkipDestroyedWindows) {
  TLog Log;
  HWND A = MakeTop(Log, {0, 0, 10, 10});
  HWND B = MakeTop(Log, {0, 0, 10, 10});
  WS().PostMessage(A, WM_USER + 1);
  WS().PostMessage(B, WM_USER + 2);
  WS().PostMessage(A, WM_USER + 3);
  WS().DestroyWindow(B);
  // Clearing after the destroy leaves only what Pump delivers.
  Log.Msgs.clear();
  Pump();
  std::vector<UINT> Got;
  // Only the posted user messages are kept, dropping whatever else the windows received.
  for (auto& [H, M] : Log.Msgs)
    if (M > WM_USER)
      Got.push_back(M);
  // A's two messages arrive in posting order, and B's message is dropped because B was destroyed.
  EXPECT_EQ(Got, (std::vector<UINT>{WM_USER + 1, WM_USER + 3}));
  // Posting to a destroyed window fails.
  EXPECT_FALSE(WS().PostMessage(B, WM_USER));
}

TEST_F(WindowSystemTest, NestedLoopEndsOnQuitAndPostsItAgain) {
  TLog Log;
  HWND A = MakeTop(Log, {0, 0, 10, 10});
  int Nested = 0;
  WS().PostMessage(A, WM_USER);
  WS().PostQuitMessage(7);
  TMsg M;
  // The nested loop, as popups run it.
  while (WS().GetMessage(M)) {
    ++Nested;
    WS().DispatchMessage(M);
  }
  // Re-posting the quit lets the outer loop end too, with the same code 7.
  WS().PostQuitMessage(static_cast<int32_t>(M.WParam));
  EXPECT_EQ(Nested, 1);
  ASSERT_FALSE(WS().GetMessage(M));
  EXPECT_EQ(M.WParam, 7u);
}

TEST_F(WindowSystemTest, TimersFireOnVirtualTimeWithoutPilingUp) {
  int Ticks = 0;
  WS().SetTimer(0, 1, 100, [&](HWND, uintptr_t) { ++Ticks; });
  // A 100 ms timer has not fired at 99 ms; the next 1 ms brings the first tick.
  RunFor(99);
  EXPECT_EQ(Ticks, 0);
  RunFor(1);
  EXPECT_EQ(Ticks, 1);
  RunFor(1000);
  // From 100 to 1100 ms it fires at 200, 300 and so on up to 1100: ten more ticks, eleven in all.
  EXPECT_EQ(Ticks, 11);
  // A late loop gets one tick, not the missed ones.
  Backend->AdvanceClock(1000);
  Pump();
  EXPECT_EQ(Ticks, 12);
  WS().KillTimer(0, 1);
  RunFor(1000);
  EXPECT_EQ(Ticks, 12);
  // With no timers left, -1 means nothing is due.
  EXPECT_EQ(WS().NextTimerDelay(), -1);
}

TEST_F(WindowSystemTest, WindowFromPointFollowsZOrderTopmostAndTransparency) {
  TLog Log;
  HWND Low = MakeTop(Log, {0, 0, 100, 100});
  HWND Top = MakeTop(Log, {0, 0, 100, 100}, WS_EX_TOPMOST);
  HWND High = MakeTop(Log, {50, 50, 150, 150});
  // Top was created before High but is topmost, so it wins at (60,60); (120,120) lies only in
  // High.
  EXPECT_EQ(WS().WindowFromPoint({60, 60}), Top) << "topmost stays above a window shown later";
  EXPECT_EQ(WS().WindowFromPoint({120, 120}), High);
  HWND Glass = MakeTop(Log, {0, 0, 200, 200}, WS_EX_TOPMOST | WS_EX_TRANSPARENT);
  EXPECT_EQ(WS().WindowFromPoint({120, 120}), High) << "transparent windows are skipped";
  WS().DestroyWindow(Glass);
  WS().ShowWindow(Top, false);
  // With Glass destroyed and Top hidden, only Low covers (10,10).
  EXPECT_EQ(WS().WindowFromPoint({10, 10}), Low);
  HWND Child = MakeChild(Log, Low, {5, 5, 20, 20});
  EXPECT_EQ(WS().WindowFromPoint({10, 10}), Child);
  WS().EnableWindow(Child, false);
  // Disabling the child makes the point go to its parent.
  EXPECT_EQ(WS().WindowFromPoint({10, 10}), Low) << "a disabled child gives its parent";
  // HTTRANSPARENT from the hit test lets the point through.
  TCreateParams P;
  P.Style = WS_POPUP | WS_VISIBLE;
  P.ExStyle = WS_EX_TOPMOST;
  P.Bounds = {0, 0, 30, 30};
  P.Proc = [](HWND H, UINT M, WPARAM W, LPARAM L) -> LRESULT {
    if (M == WM_NCHITTEST)
      return HTTRANSPARENT;
    return WindowSystem().DefWindowProc(H, M, W, L);
  };
  WS().CreateWindow(P);
  // The new topmost window answers HTTRANSPARENT, and the disabled child also passes the point on,
  // so it lands on Low.
  EXPECT_EQ(WS().WindowFromPoint({10, 10}), Low);
}

TEST_F(WindowSystemTest, CaptureRoutesMouseAndReportsItsLoss) {
  TLog Log;
  HWND A = MakeTop(Log, {0, 0, 100, 100});
  HWND B = MakeTop(Log, {200, 0, 300, 100});
  LPARAM ChangedTo = -1;
  TCreateParams P;
  WS().SetCapture(A);
  Log.Msgs.clear();
  Backend->MoveMouse({250, 50});
  Pump();
  // The move over B goes to A because A holds the capture.
  EXPECT_EQ(Log.Count(WM_MOUSEMOVE, A), 1);
  EXPECT_EQ(Log.Count(WM_MOUSEMOVE, B), 0);
  (void)ChangedTo;
  WS().SetCapture(B);
  // Taking the capture away tells the previous holder.
  EXPECT_EQ(Log.Count(WM_CAPTURECHANGED, A), 1);
  WS().ReleaseCapture();
  EXPECT_EQ(Log.Count(WM_CAPTURECHANGED, B), 1);
  EXPECT_EQ(WS().GetCapture(), 0u);
  // Cancel mode releases a capture by default.
  WS().SetCapture(A);
  // DefWindowProc handles WM_CANCELMODE by releasing the capture.
  WS().SendMessage(A, WM_CANCELMODE);
  EXPECT_EQ(WS().GetCapture(), 0u);
}

TEST_F(WindowSystemTest, ApplicationDeactivationTellsEveryTopLevel) {
  TLog Log;
  HWND A = MakeTop(Log, {0, 0, 100, 100});
  HWND B = MakeTop(Log, {0, 0, 50, 50});
  WS().SetActiveWindow(A);
  EXPECT_EQ(WS().GetFocus(), A) << "activation focuses the window";
  Log.Msgs.clear();
  TBackendEvent E;
  E.Kind = beFocusLost;
  Backend->Push(E);
  Pump();
  // Losing application focus sends WM_ACTIVATEAPP to each top-level window, but WM_ACTIVATE and
  // WM_KILLFOCUS go only to the active A.
  EXPECT_EQ(Log.Count(WM_ACTIVATEAPP, A), 1);
  EXPECT_EQ(Log.Count(WM_ACTIVATEAPP, B), 1);
  EXPECT_EQ(Log.Count(WM_ACTIVATE, A), 1);
  EXPECT_EQ(Log.Count(WM_KILLFOCUS, A), 1);
  EXPECT_FALSE(WS().IsAppActive());
  E.Kind = beFocusGained;
  Backend->Push(E);
  Pump();
  // Regaining focus restores both the active window and the keyboard focus to A.
  EXPECT_EQ(WS().GetActiveWindow(), A);
  EXPECT_EQ(WS().GetFocus(), A);
}

TEST_F(WindowSystemTest, MouseHookSeesPressesAndCanDiscardThem) {
  TLog Log;
  HWND A = MakeTop(Log, {0, 0, 100, 100});
  std::vector<UINT> Seen;
  bool Eat = false;
  // The hook receives the message id in W and a TMouseHookStruct naming the target window in L.
  int32_t Hook = WS().SetWindowsHookEx(WH_MOUSE, [&](int32_t, WPARAM W, LPARAM L) -> LRESULT {
    Seen.push_back(static_cast<UINT>(W));
    EXPECT_EQ(reinterpret_cast<TMouseHookStruct*>(L)->Hwnd, A);
    // A non-zero return discards the message.
    return Eat ? 1 : 0;
  });
  Backend->Press({10, 10});
  Backend->Release({10, 10});
  Pump();
  EXPECT_EQ(Seen, (std::vector<UINT>{WM_LBUTTONDOWN, WM_LBUTTONUP}));
  Log.Msgs.clear();
  Eat = true;
  Backend->Press({10, 10});
  Pump();
  // With Eat set, the press never reaches the window procedure.
  EXPECT_EQ(Log.Count(WM_LBUTTONDOWN), 0);
  EXPECT_TRUE(WS().UnhookWindowsHookEx(Hook));
  EXPECT_EQ(WS().HookCount(WH_MOUSE), 0);
}

TEST_F(WindowSystemTest, KeyboardHookSeesKeysAndCanEatThem) {
  TLog Log;
  HWND A = MakeTop(Log, {0, 0, 100, 100});
  WS().SetActiveWindow(A);
  std::vector<std::pair<WPARAM, bool>> Seen;
  WS().SetWindowsHookEx(WH_KEYBOARD, [&](int32_t, WPARAM W, LPARAM L) -> LRESULT {
    // Each Key call gives a down and an up; bit 31 of L is set on the up.
    Seen.push_back({W, (L & 0x80000000) != 0});
    // Returning 1 for Escape eats both its down and its up, so only 'A' arrives.
    return W == VK_ESCAPE ? 1 : 0;
  });
  Log.Msgs.clear();
  Backend->Key(VK_ESCAPE);
  Backend->Key('A');
  Pump();
  EXPECT_EQ(Seen, (std::vector<std::pair<WPARAM, bool>>{
                      {VK_ESCAPE, false}, {VK_ESCAPE, true}, {'A', false}, {'A', true}}))
      << "key-up carries the transition bit";
  EXPECT_EQ(Log.Count(WM_KEYDOWN, A), 1) << "the eaten Esc never arrives";
}

TEST_F(WindowSystemTest, DoubleClickOnlyForClassesThatAskWithinTimeAndDistance) {
  TLog Log;
  TCreateParams P;
  P.Style = WS_POPUP | WS_VISIBLE;
  // Only a class with CS_DBLCLKS gets WM_LBUTTONDBLCLK at all.
  P.ClassStyle = CS_DBLCLKS;
  P.Bounds = {0, 0, 100, 100};
  P.Proc = Log.Proc();
  WS().CreateWindow(P);
  Backend->Press({10, 10});
  Backend->Release({10, 10});
  Backend->Press({11, 10});
  Backend->Release({11, 10});
  Pump();
  // The second press, one pixel away and at the same virtual time, is a double click.
  EXPECT_EQ(Log.Count(WM_LBUTTONDBLCLK), 1);
  Backend->Press({11, 10});
  Pump();
  Backend->AdvanceClock(600);
  Backend->Press({11, 10});
  Pump();
  // The count is still 1, so neither the press at once after the pair nor the one 600 ms later
  // made another.
  EXPECT_EQ(Log.Count(WM_LBUTTONDBLCLK), 1) << "too slow for a double click";
}

TEST_F(WindowSystemTest, ComposesWindowsInZOrderWithConstantAlpha) {
  TLog Log;
  // Each window paints its whole update area in one colour; other messages fall through by
  // returning -12345.
  auto Fill = [](TColor C) {
    return [C](HWND H, UINT M, WPARAM, LPARAM) -> LRESULT {
      if (M != WM_PAINT)
        return -12345;
      TPaintStruct PS;
      if (TCanvas* Cv = WindowSystem().BeginPaint(H, PS)) {
        Cv->Brush.Color = C;
        Cv->FillRect(PS.Paint);
      }
      WindowSystem().EndPaint(H, PS);
      return 0;
    };
  };
  TCreateParams P;
  P.Style = WS_POPUP | WS_VISIBLE;
  P.Bounds = {0, 0, 100, 100};
  // TColor keeps red in the low byte, while presented pixels are 0x00RRGGBB.
  P.Proc = Log.Proc(Fill(0x0000FF)); // red
  WS().CreateWindow(P);
  P.Bounds = {50, 50, 150, 150};
  P.Proc = Log.Proc(Fill(0xFF0000)); // blue
  HWND Over = WS().CreateWindow(P);
  WS().SetLayeredAlpha(Over, 128);
  WS().Flush();
  EXPECT_EQ(Backend->PresentedPixel(10, 10), 0xFF0000u) << "0x00RRGGBB red";
  EXPECT_EQ(Backend->PresentedPixel(120, 120), 0x000080u) << "half blue over black";
  // Half of red's 255 is 0x7F and half of blue is 0x80.
  EXPECT_EQ(Backend->PresentedPixel(60, 60), 0x7F0080u) << "half blue over red";
  int32_t Presents = Backend->PresentCount();
  WS().Flush();
  // A Flush with nothing damaged uploads nothing.
  EXPECT_EQ(Backend->PresentCount(), Presents) << "nothing changed, nothing uploaded";
}

TEST_F(WindowSystemTest, PremultipliedBlendMatchesItsSlowTwin) {
  // A fixed seed makes the 20000 random cases the same on every run.
  std::mt19937 Rng(1234);
  for (int I = 0; I < 20000; ++I) {
    uint8_t Src[4];
    Src[3] = static_cast<uint8_t>(Rng());
    for (int C = 0; C < 3; ++C)
      Src[C] = static_cast<uint8_t>(Rng() % (Src[3] + 1u));
    uint32_t Dst = Rng() & 0xFFFFFF;
    uint32_t A = Rng() % 256;
    uint32_t Fast = BlendPremultiplied(Src, Dst, A);
    uint32_t Slow = BlendPremultipliedSlow(Src, Dst, A);
    for (int C = 0; C < 3; ++C)
      ASSERT_NEAR(int((Fast >> (8 * C)) & 0xFF), int((Slow >> (8 * C)) & 0xFF), 1) << I;
  }
  // All products of two bytes are checked: Div255 must round, so 128 gives 1 and 127 gives 0.
  for (uint32_t X = 0; X <= 255 * 255; ++X)
    ASSERT_EQ(Div255(X), (X + 127) / 255) << X;
}

TEST_F(WindowSystemTest, ScrollBarShowsOnlyWhilePageIsSmallerThanRange) {
  TLog Log;
  HWND A = MakeTop(Log, {0, 0, 100, 100});
  TScrollInfo S;
  S.Mask = SIF_RANGE | SIF_PAGE | SIF_POS;
  S.Min = 0;
  S.Max = 199;
  S.Page = 100;
  S.Pos = 500;
  // Max 199 makes the range 200 values, so the highest position is 199 - 100 + 1 = 100.
  EXPECT_EQ(WS().SetScrollInfo(A, SB_VERT, S, true), 100) << "the position is clamped to max - page + 1";
  EXPECT_TRUE(WS().ScrollBarVisible(A, SB_VERT));
  // The 17 pixel bar takes space from the client area.
  EXPECT_EQ(WS().GetClientRect(A).Right, 100 - 17);
  // x 95 falls within the bar, which covers x 83 to 99.
  EXPECT_EQ(WS().SendMessage(A, WM_NCHITTEST, 0, MakeLParam(95, 50)), HTVSCROLL);
  S.Page = 200;
  WS().SetScrollInfo(A, SB_VERT, S, true);
  // Page 200 covers the whole range, so the bar hides and the client area gets the width back.
  EXPECT_FALSE(WS().ScrollBarVisible(A, SB_VERT));
  EXPECT_EQ(WS().GetClientRect(A).Right, 100);
}

TEST_F(WindowSystemTest, TopLevelSizeFollowsItsMinMaxAnswer) {
  TLog Log;
  TCreateParams P;
  P.Style = WS_POPUP | WS_VISIBLE;
  P.Bounds = {0, 0, 100, 100};
  P.Proc = Log.Proc([](HWND, UINT M, WPARAM, LPARAM L) -> LRESULT {
    if (M != WM_GETMINMAXINFO)
      return -12345;
    auto* MI = reinterpret_cast<TMinMaxInfo*>(L);
    MI->MinTrackSize = {50, 40};
    MI->MaxTrackSize = {300, 200};
    return 0;
  });
  HWND A = WS().CreateWindow(P);
  WS().SetWindowPos(A, 0, {0, 0, 10, 500}, SWP_NOZORDER);
  // The 10 pixel width is raised to the minimum of 50, and the 500 pixel height is cut to the
  // maximum of 200.
  EXPECT_EQ(WS().GetWindowRect(A), (TRect{0, 0, 50, 200}));
}

TEST_F(WindowSystemTest, DestroyingTheFocusedCapturingWindowCleansUp) {
  TLog Log;
  HWND A = MakeTop(Log, {0, 0, 100, 100});
  HWND C = MakeChild(Log, A, {0, 0, 10, 10});
  WS().SetFocus(C);
  WS().SetCapture(C);
  WS().SetTimer(C, 5, 10);
  // Destroying the parent also destroys C, which holds the focus, the capture and timer 5.
  WS().DestroyWindow(A);
  EXPECT_EQ(WS().GetFocus(), 0u);
  EXPECT_EQ(WS().GetCapture(), 0u);
  EXPECT_FALSE(WS().IsWindow(C));
  EXPECT_EQ(WS().NextTimerDelay(), -1);
  // One WM_NCDESTROY for A and one for C.
  EXPECT_EQ(Log.Count(WM_NCDESTROY), 2);
}

} // namespace kreslio
