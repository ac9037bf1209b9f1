// A small program that shows the widget toolkit in a real window: a form with
// flat gadgets, a scrolling list with a frame and a drawn bar, and a popup.
// It prints what happens, one line an event, for the end-to-end test.

#include <cstdio>
#include <memory>
#include <string>

#include "platform/windows/Application.h"
#include "platform/windows/Form.h"
#include "platform/windows/SdlBackend.h"
#include "util/Errors.h"
#include "widgets/FlatGadget.h"
#include "widgets/PopupWidget.h"
#include "widgets/ScrollingWidget.h"
#include "widgets/Widgets.h"

using namespace kreslio;

namespace {

// Flushed per line, so the test sees each event at once.
void Say(const std::string& Line) {
  std::fputs((Line + "\n").c_str(), stdout);
  std::fflush(stdout);
}

class TDemoGadget : public TFlatGadget {
public:
  // The base runs first so the gadget keeps its own hover behaviour, and only then is the caption
  // reported.
  void MouseEnter() override {
    TFlatGadget::MouseEnter();
    Say("hover " + Caption());
  }
};

// Forty rows of 20 pixels under a sunken frame.
class TDemoList : public TScrollingWidget {
public:
  TDemoList() {
    SetColor(clWindow);
    SetBorder(true);
  }
  // The range is the full content height, 40 * 20 = 800 pixels, with a page of ClientHeight. That
  // needs the list's final size, so main calls this after Show.
  void Setup() { VertBar().SetParams(0, RowCount * RowHeight, ClientHeight()); }
  // Reports the bar's position after every scroll, whatever caused it.
  void ScrollContent(int32_t DX, int32_t DY) override {
    TScrollingWidget::ScrollContent(DX, DY);
    Say("scroll " + std::to_string(VertBar().Position()));
  }

protected:
  static constexpr int32_t RowCount = 40;
  static constexpr int32_t RowHeight = 20;

  // Delta is divided by 120 before scaling, so one notch of 120 moves two rows (40 pixels), upward
  // for a positive Delta. A delta under 120 in size moves nothing. Returning true marks the wheel
  // as handled.
  bool DoMouseWheel(TShiftState, int32_t Delta, TPoint) override {
    VertBar().ScrollBy(-Delta / 120 * RowHeight * 2);
    return true;
  }

  void Paint() override {
    TCanvas& C = *Canvas();
    // Rows are shifted up by the scroll position, and only rows wholly outside the client area are
    // skipped. At position 50, row 2 starts at y = -10 and is still drawn, while row 1 ends at -10
    // and is skipped.
    int32_t Top = VertBar().Position();
    for (int32_t Row = 0; Row < RowCount; ++Row) {
      int32_t Y = Row * RowHeight - Top;
      if (Y + RowHeight < 0 || Y > ClientHeight())
        continue;
      // Odd rows are tinted and even rows white. The brush is cleared before the text so the
      // caption paints no background over the row.
      C.Brush.Color = Row % 2 ? 0xF4E8D8 : clWhite;
      C.Brush.Style = bsSolid;
      C.FillRect({0, Y, ClientWidth(), Y + RowHeight});
      C.Brush.Style = bsClear;
      C.TextOut(6, Y + 2, "Riadok " + std::to_string(Row + 1));
    }
  }
};

class TDemoPopup : public TPopupWidget {
public:
  // Two 32-pixel gadgets 38 pixels apart fit the 84-pixel width: the second spans 42 to 74.
  TDemoPopup() {
    SetBounds(0, 0, 84, 44);
    for (int I = 0; I < 2; ++I) {
      auto G = std::make_unique<TDemoGadget>();
      G->SetCaption(std::to_string(I + 1));
      G->SetBounds(4 + I * 38, 4, 32, 32);
      G->SetParent(this);
      G->OnClick = [this, I](TObject*) {
        Say("popup item " + std::to_string(I + 1));
        ClosePopup();
      };
      FItems.push_back(std::move(G));
    }
  }

private:
  std::vector<std::unique_ptr<TDemoGadget>> FItems;
};

class TDemoForm : public TForm {
public:
  TDemoForm() {
    SetCaption("Kreslío demo");
    // Key preview lets the form see Escape before the focused gadget does.
    SetKeyPreview(true);
    OnKeyDown = [](TObject*, uint16_t& Key, TShiftState) {
      if (Key == VK_ESCAPE)
        Say("escape");
    };
    const char* Names[] = {"A", "B", "C"};
    for (int I = 0; I < 3; ++I) {
      auto G = std::make_unique<TDemoGadget>();
      G->SetCaption(Names[I]);
      G->SetBounds(10 + I * 40, 10, 32, 32);
      G->SetParent(this);
      // Each gadget's name is captured by value as a string, so the lambda does not refer to the
      // local array.
      G->OnExecute = [Name = std::string(Names[I])](TObject*) { Say("execute " + Name); };
      Gadgets.push_back(std::move(G));
    }
    // Only the third gadget also opens the popup on click, while all three report execute.
    Gadgets[2]->OnClick = [this](TObject*) { OpenPopup(); };
    List = std::make_unique<TDemoList>();
    List->SetBounds(10, 60, 300, 204);
    List->SetParent(this);
    List->SetVisible(true);
  }

  void OpenPopup() {
    TGadget* Anchor = Gadgets[2].get();
    // The popup opens at the anchor's bottom left corner, in screen coordinates.
    TPoint P = Anchor->ClientToScreen({0, Anchor->Height()});
    Say("popup open");
    Popup.Popup(P.X, P.Y, Anchor, Anchor->ClientRect());
    Say("popup closed");
  }

  std::vector<std::unique_ptr<TDemoGadget>> Gadgets;
  std::unique_ptr<TDemoList> List;
  TDemoPopup Popup;
};

} // namespace

int main() {
  try {
    StartWindowSystem(std::make_unique<TSdlBackend>("Kreslío demo", TSize{640, 480}));
    InitWidgets();
    int32_t Code = 0;
    {
      TDemoForm Form;
      Application().SetMainForm(&Form);
      Form.SetWindowState(wsMaximized);
      Form.Show();
      // Runs after Show, once the list's client height is known.
      Form.List->Setup();
      WindowSystem().Flush();
      Say("ready");
      Code = Application().Run();
      Say("bye");
    }
    DoneWidgets();
    DoneApplication();
    StopWindowSystem();
    return Code;
  } catch (const std::exception& E) {
    std::fprintf(stderr, "kreslio_toolkit_demo: %s\n", E.what());
    return 1;
  }
}
