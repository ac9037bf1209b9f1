#include <stdexcept>
#include <string>
#include <vector>

#include "WidgetFixture.h"
#include "platform/windows/CustomControl.h"
#include "platform/windows/MessageBox.h"
#include "platform/windows/PopupMenu.h"
#include "platform/windows/Timer.h"
#include "widgets/PopupWidget.h"
#include "widgets/ScrollingWidget.h"

namespace kreslio {

namespace {

// Fills itself in its colour; throws from Paint while Fail is set.
class TPaintFailer : public TCustomControl {
public:
  bool Fail = false;

protected:
  void Paint() override {
    Canvas()->FillRect(ClientRect());
    if (Fail) {
      Fail = false;
      throw std::runtime_error("Obrázok sa nedá nakresliť");
    }
  }
};

} // namespace

class HandlerExceptionTest : public WidgetTest {
protected:
  void SetUp() override {
    WidgetTest::SetUp();
    Application().OnException = [this](TObject*, const std::exception& E) { Reports.push_back(E.what()); };
  }
  // A timer whose first tick throws.
  void ThrowOnFirstTick(TTimer& T) {
    T.SetInterval(100);
    T.OnTimer = [&T](TObject*) {
      T.SetEnabled(false);
      throw std::runtime_error("Súbor sa nedá otvoriť");
    };
  }
  // Once a report has arrived, Close runs when the loop next waits.
  void CloseAfterReport(std::function<void()> Close) {
    Backend->OnIdle = [this, Close, Done = false]() mutable {
      if (Reports.empty() || Done)
        return false;
      Done = true;
      Close();
      return true;
    };
  }
  // The modal forms now shown.
  int ModalForms() {
    int N = 0;
    for (HWND H : WS().TopLevelWindows())
      if (auto* F = dynamic_cast<TForm*>(TWinControl::FindControl(H)); F && F->Modal())
        ++N;
    return N;
  }

  std::vector<std::string> Reports;
};

// Every message loop reports the exception and keeps running until its own
// end; the main loop comes last, as it leaves the application terminated.
TEST_F(HandlerExceptionTest, EveryLoopReportsAnExceptionAndGoesOn) {
  TPopupWidget Popup;
  Popup.SetBounds(0, 0, 80, 40);
  TPopupMenu Menu;
  Menu.Add("Späť");
  auto* Scrolled = Add<TScrollingWidget>(Bounds(0, 0, 200, 100));
  Scrolled->SetBorder(true);
  Scrolled->VertBar().SetParams(0, 400, 96);
  struct {
    const char* Loop;
    std::function<void()> Run;
    std::function<void()> Close;
  } Cases[] = {
      {"modal form", [] { EXPECT_EQ(MessageBox("Text", "Kreslío"), IDOK); },
       [this] { Backend->Key(VK_ESCAPE); }},
      {"popup widget", [&] { Popup.Popup(10, 10, nullptr, {}); }, [this] { Backend->Key(VK_ESCAPE); }},
      {"popup menu", [&] { Menu.Popup(10, 10); }, [this] { Backend->Key(VK_ESCAPE); }},
      {"scroll bar tracking",
       [&] {
         Backend->MoveMouse({190, 90});
         Backend->Press({190, 90});
         Pump();
       },
       [this] {
         Backend->Release({190, 90});
       }},
      {"main loop", [] { EXPECT_EQ(Application().Run(), 0); }, [this] { WS().PostQuitMessage(0); }},
  };
  for (auto& C : Cases) {
    Pump(); // the closing key's release
    Reports.clear();
    TTimer T;
    ThrowOnFirstTick(T);
    CloseAfterReport(C.Close);
    C.Run();
    EXPECT_EQ(Reports, std::vector<std::string>{"Súbor sa nedá otvoriť"}) << C.Loop;
    EXPECT_FALSE(Popup.Visible() || Popup.Popping() || Menu.IsOpen()) << C.Loop;
    EXPECT_EQ(WS().GetCapture(), 0u) << C.Loop;
  }
  EXPECT_EQ(Scrolled->VertBar().Position(), 32) << "the arrow scrolled once before the failure";
}

// Without a hook the failure shows in an error box; failures under the box
// are dropped instead of stacking boxes.
TEST_F(HandlerExceptionTest, DefaultReportIsOneErrorBoxWhateverFailsUnderIt) {
  Application().OnException = nullptr;
  TTimer T;
  int Ticks = 0;
  T.SetInterval(100);
  T.OnTimer = [&](TObject*) {
    ++Ticks;
    throw std::runtime_error("Súbor sa nedá otvoriť");
  };
  std::string Caption;
  int MostBoxes = 0, Idles = 0;
  Backend->OnIdle = [&] {
    MostBoxes = std::max(MostBoxes, ModalForms());
    Caption = WS().GetWindowText(WS().GetActiveWindow());
    if (++Idles < 5)
      return false;
    T.SetEnabled(false);
    Backend->Key(VK_RETURN);
    return true;
  };
  EXPECT_TRUE(Application().HandleMessage());
  EXPECT_EQ(Caption, "Kreslío");
  EXPECT_EQ(MostBoxes, 1);
  EXPECT_GE(Ticks, 4) << "the timer kept failing under the box";
  EXPECT_EQ(ModalForms(), 0);
  EXPECT_TRUE(WS().IsWindowEnabled(Form->Handle()));
}

// A paint handler that throws leaves the window system's paint state as it
// was: the windows painted after it still paint, and it paints next time.
TEST_F(HandlerExceptionTest, PaintStateSurvivesAThrowingPaintHandler) {
  auto* Failing = Add<TPaintFailer>(Bounds(0, 0, 50, 50));
  Failing->SetColor(0x0000FF);
  auto* After = Add<TPaintFailer>(Bounds(100, 0, 50, 50));
  After->SetColor(0xFF0000);
  Pump();
  ASSERT_EQ(WS().ScreenPixel(125, 25), 0xFFu);
  Failing->SetColor(0x00FF00);
  After->SetColor(0x00FFFF);
  Failing->Fail = true;
  Application().ProcessMessages();
  ASSERT_EQ(Reports, std::vector<std::string>{"Obrázok sa nedá nakresliť"});
  EXPECT_EQ(WS().ScreenPixel(125, 25), 0xFFFF00u) << "the later sibling painted in full";
  Failing->Invalidate();
  Application().ProcessMessages();
  EXPECT_EQ(WS().ScreenPixel(25, 25), 0x00FF00u);
  EXPECT_EQ(Reports.size(), 1u);
}

} // namespace kreslio
