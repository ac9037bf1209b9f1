#pragma once

// Events of the control layer: callbacks bound to an object, named as the
// controls name them (OnClick, OnChange ...).

#include <cstdint>
#include <functional>

#include "platform/windows/Backend.h"

namespace kreslio {

// The root of the objects that raise events (Sender).
class TObject {
public:
  virtual ~TObject() = default;
};

// Shift state bits of mouse and key events.
using TShiftState = uint16_t;
enum : TShiftState {
  ssShift = 1,
  ssAlt = 2,
  ssCtrl = 4,
  ssLeft = 8,
  ssRight = 16,
  ssMiddle = 32,
  ssDouble = 64
};

using TNotifyEvent = std::function<void(TObject* Sender)>;
using TMouseEvent =
    std::function<void(TObject* Sender, TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y)>;
using TMouseMoveEvent = std::function<void(TObject* Sender, TShiftState Shift, int32_t X, int32_t Y)>;
using TKeyEvent = std::function<void(TObject* Sender, uint16_t& Key, TShiftState Shift)>;
using TKeyPressEvent = std::function<void(TObject* Sender, char32_t& Key)>;

// Binds a method to its object, the way an event handler is assigned:
// Button.OnClick = Bind(this, &TMainForm::RunButtonClick).
template <class C, class R, class... A> std::function<R(A...)> Bind(C* Object, R (C::*Method)(A...)) {
  return [Object, Method](A... Args) -> R { return (Object->*Method)(std::forward<A>(Args)...); };
}

} // namespace kreslio
