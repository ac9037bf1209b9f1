#pragma once

// The real backend: one SDL2 window whose surface shows the framebuffer.

#include <memory>
#include <string>

#include "platform/windows/Backend.h"

struct SDL_Window;
struct SDL_Cursor;

namespace kreslio {

class TSdlBackend : public TBackend {
public:
  // Opens the window; raises Exception when SDL cannot make one.
  TSdlBackend(const std::string& Title, TSize Size, bool Resizable = true);
  ~TSdlBackend() override;
  TSdlBackend(const TSdlBackend&) = delete;
  TSdlBackend& operator=(const TSdlBackend&) = delete;

  TSize ScreenSize() const override { return FSize; }
  uint64_t Now() const override;
  bool PollEvent(TBackendEvent& Event) override;
  bool WaitEvent(TBackendEvent& Event, int64_t TimeoutMs) override;
  void Present(const uint32_t* Pixels, int32_t Stride, TSize Size, const TRect& Damage) override;
  void SetCursor(const TCursorHandle& Cursor) override;
  void SetTitle(const std::string& Title) override;
  void Wake() override;
  void Minimize() override;
  void Maximize() override;
  void Restore() override;

private:
  bool Translate(const void* SdlEvent, TBackendEvent& Event);

  struct TCursorCache;
  SDL_Window* FWindow = nullptr;
  TSize FSize;
  TPoint FPointer;
  uint32_t FWakeEvent = 0;
  bool FPresentFailed = false;
  std::unique_ptr<TCursorCache> FCursors;
};

} // namespace kreslio
