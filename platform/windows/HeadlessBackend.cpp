/*
 * Implements the test backend. Injected input waits in a queue and is converted to logical
 * coordinates only as the window system polls it. Presented frames are enlarged into a physical
 * framebuffer that tests read back pixel by pixel. Key, Press and the other injectors only queue
 * events, and nothing reaches the window system until it calls PollEvent or WaitEvent. The virtual
 * clock moves only through WaitEvent's timeout or AdvanceClock.
 */
#include "platform/windows/HeadlessBackend.h"

#include <cstring>

#include "util/Errors.h"
#include "util/Rects.h"

namespace kreslio {

namespace {

// Fills only kind, position and button; the other fields keep their defaults.
TBackendEvent PointerEvent(TBackendEventKind Kind, TPoint P, TMouseButton Button = mbLeft) {
  TBackendEvent E;
  E.Kind = Kind;
  E.Pos = P;
  E.Button = Button;
  return E;
}

} // namespace

THeadlessBackend::THeadlessBackend(TSize Screen, int32_t Scale) : FScale(Scale), FScreen(Screen) {}

bool THeadlessBackend::PollEvent(TBackendEvent& Event) {
  if (FEvents.empty())
    return false;
  Event = std::move(FEvents.front());
  FEvents.pop_front();
  // Tests inject physical positions and sizes; conversion happens on the way out, so the queue
  // holds exactly what the test pushed.
  FScale.ToLogical(Event);
  return true;
}

bool THeadlessBackend::WaitEvent(TBackendEvent& Event, int64_t TimeoutMs) {
  if (PollEvent(Event))
    return true;
  // When OnIdle reports work but queued nothing, the second poll returns false without moving the
  // clock, so the caller rechecks its own queues.
  if (OnIdle && OnIdle())
    return PollEvent(Event);
  if (TimeoutMs < 0)
    throw Exception("Headless backend: waiting for input that no test will send");
  // A bounded wait with nothing to do counts as having slept the full time; for example, a 250 ms
  // wait moves Now from 1000 to 1250.
  FNow += static_cast<uint64_t>(TimeoutMs);
  return false;
}

// Only the damaged area is copied, as a real window's surface is updated, so
// that a region the window system forgot to repaint shows as stale.
void THeadlessBackend::Present(const uint32_t* Pixels, int32_t Stride, TSize Size, const TRect& Damage) {
  const TSize Physical = FScale.ToPhysical(Size);
  size_t Needed = static_cast<size_t>(Physical.CX) * Physical.CY;
  // The frame is reallocated zeroed whenever the physical size changes, so after a resize any area
  // not yet damaged reads as 0.
  if (FFrame.size() != Needed || FFrameSize != Physical) {
    FFrame = TZeroedPixels(Needed);
    FFrameSize = Physical;
  }
  // Damage is clipped to the logical size first; damage wholly outside gives an empty D and copies
  // nothing, but the present is still counted.
  TRect D = IntersectRect(Damage, {0, 0, Size.CX, Size.CY});
  if (!IsRectEmpty(D)) {
    const TRect P = FScale.ToPhysical(D);
    FScale.Enlarge(Pixels, Stride, D, &FFrame[static_cast<size_t>(P.Top) * Physical.CX + P.Left],
                   Physical.CX);
  }
  ++FPresents;
}

uint32_t THeadlessBackend::PresentedPixel(int32_t X, int32_t Y) const {
  if (X < 0 || Y < 0 || X >= FFrameSize.CX || Y >= FFrameSize.CY)
    return 0;
  // The top byte is masked off so that tests compare colours only.
  return FFrame[static_cast<size_t>(Y) * FFrameSize.CX + X] & 0xFFFFFF;
}

void THeadlessBackend::MoveMouse(TPoint P) { Push(PointerEvent(bePointerMove, P)); }

void THeadlessBackend::Press(TPoint P, TMouseButton Button) { Push(PointerEvent(bePointerDown, P, Button)); }

void THeadlessBackend::Release(TPoint P, TMouseButton Button) { Push(PointerEvent(bePointerUp, P, Button)); }

void THeadlessBackend::Wheel(TPoint P, int32_t Delta) {
  TBackendEvent E = PointerEvent(beWheel, P);
  E.Delta = Delta;
  Push(E);
}

// Queues a press and an immediate release with the same key and modifiers.
void THeadlessBackend::Key(uint16_t VK, uint8_t Modifiers) {
  TBackendEvent E;
  E.Kind = beKeyDown;
  E.Key = VK;
  E.Modifiers = Modifiers;
  Push(E);
  E.Kind = beKeyUp;
  Push(E);
}

void THeadlessBackend::Type(const std::string& Utf8) {
  TBackendEvent E;
  E.Kind = beText;
  E.Text = Utf8;
  Push(E);
}

void THeadlessBackend::SetScreenSize(TSize S) {
  // The screen size is stored logically at once, while the event keeps the physical size for
  // PollEvent to convert.
  FScreen = FScale.ToLogical(S);
  TBackendEvent E;
  E.Kind = beResize;
  E.Size = S;
  Push(E);
}

} // namespace kreslio
