/*
 * Checks that presenting only the damaged area never leaves stale pixels. A form holds a panel and
 * a scrolling widget, and a second top-level form sits over it. Each change in a fixed list is
 * applied in turn, and the presented screen is compared with the screen produced after an expose
 * event. Shown reads the backend's presented pixels, and StalePixels counts how many differ
 * between the two snapshots. The changes share state and run in order, so each one starts from the
 * screen the previous one left.
 */
#include <functional>
#include <memory>
#include <vector>

#include "WidgetFixture.h"
#include "platform/windows/Panel.h"
#include "widgets/ScrollingWidget.h"

namespace kreslio {

// The backend receives only the damaged area of each present; after every
// change what it shows must equal a full recomposition of the screen.
class ScreenUpdateTest : public WidgetTest {
protected:
  // Reads row by row over 400x300, the size of the headless backend that UiTest::SetUp creates, so
  // every presented pixel is compared.
  std::vector<uint32_t> Shown() {
    std::vector<uint32_t> Pixels;
    for (int32_t Y = 0; Y < 300; ++Y)
      for (int32_t X = 0; X < 400; ++X)
        Pixels.push_back(Backend->PresentedPixel(X, Y));
    return Pixels;
  }
  // Pixels that differ from a full recomposition.
  int32_t StalePixels() {
    // Handles the pending change first so it is drawn and presented before the snapshot; without
    // this, Before would show the old screen and the change itself would count as stale.
    Pump();
    std::vector<uint32_t> Before = Shown();
    // The expose event is the reference: the screen after it is what a full redraw gives.
    TBackendEvent E;
    E.Kind = beExpose;
    Backend->Push(E);
    Pump();
    std::vector<uint32_t> After = Shown();
    int32_t N = 0;
    for (size_t I = 0; I < Before.size(); ++I)
      N += Before[I] != After[I];
    return N;
  }
};

TEST_F(ScreenUpdateTest, EveryChangeReachesTheScreen) {
  auto* Child = Add<TPanel>(Bounds(10, 10, 80, 60));
  Child->SetColor(0x0000FF);
  auto* Scrolled = Add<TScrollingWidget>(Bounds(200, 150, 150, 100));
  Scrolled->VertBar().SetParams(0, 400, 100);
  auto Other = std::make_unique<TForm>();
  Other->SetBounds(100, 80, 120, 90);
  Other->SetColor(0x00FF00);
  Other->Show();
  // The starting screen must already be clean, or a fault in the initial show would be blamed on
  // the first change.
  ASSERT_EQ(StalePixels(), 0);
  // Order matters: "top-level shown" undoes the preceding hide, and after "top-level destroyed"
  // resets Other no later entry may touch it.
  struct {
    const char* Change;
    std::function<void()> Make;
  } Changes[] = {
      {"top-level moved", [&] { Other->SetBounds(150, 100, 120, 90); }},
      {"top-level resized", [&] { Other->SetBounds(150, 100, 60, 40); }},
      {"child moved", [&] { Child->SetBounds(30, 20, 80, 60); }},
      {"child shrunk", [&] { Child->SetBounds(30, 20, 40, 30); }},
      {"child recoloured", [&] { Child->SetColor(0xFF00FF); }},
      {"child hidden", [&] { Child->SetVisible(false); }},
      {"content scrolled", [&] { Scrolled->VertBar().ScrollBy(40); }},
      {"main window raised",
       [&] { WS().SetWindowPos(Form->Handle(), HWND_TOP, {}, SWP_NOMOVE | SWP_NOSIZE); }},
      {"top-level raised",
       [&] { WS().SetWindowPos(Other->Handle(), HWND_TOP, {}, SWP_NOMOVE | SWP_NOSIZE); }},
      {"top-level hidden", [&] { Other->Hide(); }},
      {"top-level shown", [&] { Other->Show(); }},
      {"top-level destroyed", [&] { Other.reset(); }},
      {"main window resized", [&] { Form->SetBounds(0, 0, 300, 200); }},
  };
  for (auto& C : Changes) {
    C.Make();
    // EXPECT rather than ASSERT lets every change run; the change's name labels the failure.
    EXPECT_EQ(StalePixels(), 0) << C.Change;
  }
}

} // namespace kreslio
