#pragma once

// What the window system needs from the outside world: one screen to show a
// composed framebuffer on, input events, a millisecond clock, cursors and a
// way to sleep until something happens. SDL2 supplies the real one; the
// headless backend serves tests with a virtual clock.

#include <cstdint>
#include <string>

#include "platform/windows/Cursor.h"
#include "util/Types.h"

namespace kreslio {

enum TBackendEventKind : uint8_t {
  bePointerMove, // Pos
  bePointerDown, // Pos, Button
  bePointerUp,   // Pos, Button
  beWheel,       // Pos, Delta (multiples of 120, positive away from the user)
  beKeyDown,     // Key (virtual key code), Repeat
  beKeyUp,       // Key
  beText,        // Text (UTF-8)
  beFocusGained, // the real window got the keyboard focus
  beFocusLost,   // the real window lost it
  beResize,      // Size: the new screen size
  beQuit,        // the user asked to close the real window
  beExpose,      // the real window needs its pixels again
};

enum TMouseButton : uint8_t { mbLeft, mbRight, mbMiddle };

// Modifier bits of an event.
enum : uint8_t { kmShift = 1, kmAlt = 2, kmCtrl = 4 };

struct TBackendEvent {
  TBackendEventKind Kind = bePointerMove;
  TPoint Pos;
  TMouseButton Button = mbLeft;
  int32_t Delta = 0;
  uint16_t Key = 0;
  bool Repeat = false;
  uint8_t Modifiers = 0;
  std::string Text;
  TSize Size;
};

class TBackend {
public:
  virtual ~TBackend() = default;

  // The screen (the real window's client area) in pixels; never empty.
  virtual TSize ScreenSize() const = 0;

  // Milliseconds from an arbitrary start; never goes back.
  virtual uint64_t Now() const = 0;

  // Takes the next pending event without waiting; false when there is none.
  virtual bool PollEvent(TBackendEvent& Event) = 0;

  // Waits until an event arrives or TimeoutMs passes (TimeoutMs < 0: no
  // limit) and takes it; false on timeout. Must not spin: while waiting the
  // process uses no CPU (the headless backend advances its clock instead).
  virtual bool WaitEvent(TBackendEvent& Event, int64_t TimeoutMs) = 0;

  // Shows the framebuffer: Pixels has Size.CX * Size.CY values 0x00RRGGBB,
  // Stride pixels a row; only Damage (screen coordinates) changed since the
  // last call. Size equals ScreenSize() at the time of the call.
  virtual void Present(const uint32_t* Pixels, int32_t Stride, TSize Size, const TRect& Damage) = 0;

  // Shows the cursor; a colour image the backend cannot make falls back to
  // the arrow (under SDL's dummy driver there is no cursor at all).
  virtual void SetCursor(const TCursorHandle& Cursor) = 0;

  // The caption of the real window.
  virtual void SetTitle(const std::string& Title) = 0;

  // The real window's state as the window manager shows it; the screen size
  // follows through a beResize event. Backends without a window manager
  // ignore these.
  virtual void Minimize() {}
  virtual void Maximize() {}
  virtual void Restore() {}

  // Wakes a WaitEvent in progress (used when a message is posted from inside
  // a callback of the backend itself). May do nothing when waits are virtual.
  virtual void Wake() {}
};

} // namespace kreslio
