#pragma once

// The backend for tests: no real window. Time is virtual and moves only when
// the window system would sleep (to the next due timer) or when a test calls
// Advance; input is injected; the composed framebuffer can be read back.
// At a scale above 1 it stands for a large screen: the injected positions
// and window sizes and the presented frame are physical, as a real window's.

#include <deque>
#include <functional>
#include <vector>

#include "platform/windows/Backend.h"
#include "platform/windows/ScreenScale.h"
#include "platform/windows/ZeroedPixels.h"

namespace kreslio {

class THeadlessBackend : public TBackend {
public:
  // Screen in logical pixels.
  explicit THeadlessBackend(TSize Screen = {926, 683}, int32_t Scale = 1);

  TSize ScreenSize() const override { return FScreen; }
  uint64_t Now() const override { return FNow; }
  bool PollEvent(TBackendEvent& Event) override;
  // Without a queued event: runs OnIdle once (a test's script step) and takes
  // what it queued, or returns at once so that the window system looks at its
  // queues again; otherwise jumps the clock by TimeoutMs. Waiting without a
  // limit and without anything to do raises Exception instead of hanging.
  bool WaitEvent(TBackendEvent& Event, int64_t TimeoutMs) override;
  void Present(const uint32_t* Pixels, int32_t Stride, TSize Size, const TRect& Damage) override;
  void SetCursor(const TCursorHandle& Cursor) override { FCursor = Cursor; }
  void SetTitle(const std::string& Title) override { FTitle = Title; }

  void Push(const TBackendEvent& Event) { FEvents.push_back(Event); }
  void MoveMouse(TPoint P);
  void Press(TPoint P, TMouseButton Button = mbLeft);
  void Release(TPoint P, TMouseButton Button = mbLeft);
  void Wheel(TPoint P, int32_t Delta);
  void Key(uint16_t VK, uint8_t Modifiers = 0);
  void Type(const std::string& Utf8);
  // The window manager's new size, in physical pixels.
  void SetScreenSize(TSize S);
  void AdvanceClock(uint64_t Ms) { FNow += Ms; }

  // Called when the window system would wait with no event queued; answers
  // whether it did anything (queued input or posted a message).
  std::function<bool()> OnIdle;

  const TZeroedPixels& Framebuffer() const { return FFrame; }
  // Physical, like the frame.
  TSize FramebufferSize() const { return FFrameSize; }
  // The presented physical pixel as 0x00RRGGBB; 0 outside.
  uint32_t PresentedPixel(int32_t X, int32_t Y) const;
  int32_t PresentCount() const { return FPresents; }
  const TCursorHandle& Cursor() const { return FCursor; }
  const std::string& Title() const { return FTitle; }

private:
  TScreenScale FScale;
  TSize FScreen;
  uint64_t FNow = 1000;
  std::deque<TBackendEvent> FEvents;
  TZeroedPixels FFrame;
  TSize FFrameSize;
  int32_t FPresents = 0;
  TCursorHandle FCursor;
  std::string FTitle;
};

} // namespace kreslio
