#pragma once

// The real backend: one SDL2 window whose surface shows the framebuffer,
// each pixel as a block of ScreenScale().Factor() squared on large screens.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/windows/Backend.h"
#include "platform/windows/ScreenScale.h"

struct SDL_Window;
struct SDL_Cursor;

namespace kreslio {

class TSdlBackend : public TBackend {
public:
  // Opens the window of Size logical pixels; raises Exception when SDL cannot
  // make one. Scale 0 lets the display decide (ScaleForDisplay).
  TSdlBackend(const std::string& Title, TSize Size, bool Resizable = true, int32_t Scale = 1);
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
  const TScreenScale& ScreenScale() const { return FScale; }
  // Run when the display's server goes away (logout, a crash): it may only
  // write files, never touch the window system. The process then ends at
  // once with status 1. Null for none.
  static void SetDisplayLostAction(std::function<void()> Action);

private:
  bool Translate(const void* SdlEvent, TBackendEvent& Event);

  struct TCursorCache;
  SDL_Window* FWindow = nullptr;
  TScreenScale FScale;
  TSize FSize;                     // logical
  std::vector<uint32_t> FEnlarged; // for a window surface of another pixel format
  TPoint FPointer;
  uint32_t FWakeEvent = 0;
  bool FPresentFailed = false;
  std::unique_ptr<TCursorCache> FCursors;
};

} // namespace kreslio
