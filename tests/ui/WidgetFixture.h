#pragma once

// A main form on the headless window system with the toolkit started.

#include "UiFixture.h"
#include "platform/windows/Form.h"
#include "util/Rects.h"
#include "widgets/MouseDriver.h"
#include "widgets/Widgets.h"

namespace kreslio {

class WidgetTest : public UiTest {
protected:
  void SetUp() override {
    UiTest::SetUp();
    InitWidgets();
    Form = std::make_unique<TForm>();
    Form->SetBounds(0, 0, 400, 300);
    Application().SetMainForm(Form.get());
    Form->Show();
    Pump();
  }
  void TearDown() override {
    Controls.clear();
    Form.reset();
    DoneWidgets();
    UiTest::TearDown();
  }

  // A control owned by the test, placed on Parent (the form by default).
  template <class T> T* Add(TRect R, TWinControl* Parent = nullptr) {
    auto C = std::make_unique<T>();
    T* Raw = C.get();
    Raw->SetBounds(R.Left, R.Top, R.Width(), R.Height());
    Raw->SetParent(Parent ? Parent : Form.get());
    Raw->SetVisible(true);
    Controls.push_back(std::move(C));
    return Raw;
  }

  // Queues a click; the next message loop handles it.
  void QueueClick(TPoint P, TMouseButton B = mbLeft) {
    Backend->MoveMouse(P);
    Backend->Press(P, B);
    Backend->Release(P, B);
  }
  void Click(TPoint P, TMouseButton B = mbLeft) {
    QueueClick(P, B);
    Pump();
  }

  std::unique_ptr<TForm> Form;
  std::vector<std::unique_ptr<TControl>> Controls;
};

} // namespace kreslio
