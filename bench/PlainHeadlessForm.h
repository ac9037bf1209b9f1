#pragma once

// A plain form of the main window's size as the main form on the headless
// window system with the widgets started, for the toolkit's benchmarks that
// need no application; not shown, so that children can be added first.

#include <memory>

#include "platform/windows/Application.h"
#include "platform/windows/Form.h"
#include "platform/windows/HeadlessBackend.h"
#include "platform/windows/WindowSystem.h"
#include "widgets/Widgets.h"

namespace kreslio::bench {

struct TPlainHeadlessForm {
  THeadlessBackend* Backend = nullptr;
  std::unique_ptr<TForm> Form;
  TPlainHeadlessForm() {
    auto B = std::make_unique<THeadlessBackend>(TSize{926, 683});
    Backend = B.get();
    StartWindowSystem(std::move(B));
    InitWidgets();
    Form = std::make_unique<TForm>();
    Form->SetBounds(0, 0, 926, 683);
    Application().SetMainForm(Form.get());
  }
  // The form goes before the widgets and the window system stop.
  ~TPlainHeadlessForm() {
    Application().SetMainForm(nullptr);
    Form.reset();
    DoneWidgets();
    DoneApplication();
    StopWindowSystem();
  }
  TPlainHeadlessForm(const TPlainHeadlessForm&) = delete;
  TPlainHeadlessForm& operator=(const TPlainHeadlessForm&) = delete;
};

} // namespace kreslio::bench
