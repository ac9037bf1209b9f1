#include "platform/windows/HeadlessBackend.h"

#include <cstring>

#include "util/Errors.h"

namespace kreslio {

THeadlessBackend::THeadlessBackend(TSize Screen) : FScreen(Screen) {}

bool THeadlessBackend::PollEvent(TBackendEvent& Event) {
  if (FEvents.empty())
    return false;
  Event = std::move(FEvents.front());
  FEvents.pop_front();
  return true;
}

bool THeadlessBackend::WaitEvent(TBackendEvent& Event, int64_t TimeoutMs) {
  if (PollEvent(Event))
    return true;
  if (OnIdle && OnIdle())
    return PollEvent(Event);
  if (TimeoutMs < 0)
    throw Exception("Headless backend: waiting for input that no test will send");
  FNow += static_cast<uint64_t>(TimeoutMs);
  return false;
}

void THeadlessBackend::Present(const uint32_t* Pixels, int32_t Stride, TSize Size, const TRect&) {
  FFrame.resize(static_cast<size_t>(Size.CX) * Size.CY);
  for (int32_t Y = 0; Y < Size.CY; ++Y)
    std::memcpy(&FFrame[static_cast<size_t>(Y) * Size.CX], Pixels + static_cast<ptrdiff_t>(Y) * Stride,
                static_cast<size_t>(Size.CX) * 4);
  ++FPresents;
}

uint32_t THeadlessBackend::PresentedPixel(int32_t X, int32_t Y) const {
  if (X < 0 || Y < 0 || X >= FScreen.CX || Y >= FScreen.CY ||
      FFrame.size() != static_cast<size_t>(FScreen.CX) * FScreen.CY)
    return 0;
  return FFrame[static_cast<size_t>(Y) * FScreen.CX + X] & 0xFFFFFF;
}

void THeadlessBackend::MoveMouse(TPoint P) {
  TBackendEvent E;
  E.Kind = bePointerMove;
  E.Pos = P;
  Push(E);
}

void THeadlessBackend::Press(TPoint P, TMouseButton Button) {
  TBackendEvent E;
  E.Kind = bePointerDown;
  E.Pos = P;
  E.Button = Button;
  Push(E);
}

void THeadlessBackend::Release(TPoint P, TMouseButton Button) {
  TBackendEvent E;
  E.Kind = bePointerUp;
  E.Pos = P;
  E.Button = Button;
  Push(E);
}

void THeadlessBackend::Wheel(TPoint P, int32_t Delta) {
  TBackendEvent E;
  E.Kind = beWheel;
  E.Pos = P;
  E.Delta = Delta;
  Push(E);
}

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
  FScreen = S;
  TBackendEvent E;
  E.Kind = beResize;
  E.Size = S;
  Push(E);
}

} // namespace kreslio
