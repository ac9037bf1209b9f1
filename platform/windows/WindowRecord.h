#pragma once

// The window record and the other inner structures of the window system,
// shared by its source files only.

#include "platform/graphics/Bitmap.h"
#include "platform/windows/WindowSystem.h"

namespace kreslio {

struct TWindowSystem::TRecord {
  HWND Handle = 0;
  HWND Parent = 0; // child windows
  HWND Owner = 0;  // top-level windows
  TRect Rect;      // parent client coordinates (screen for a top-level)
  TRect Client;    // relative to Rect's top-left
  uint32_t Style = 0;
  uint32_t ExStyle = 0;
  uint32_t ClassStyle = 0;
  std::vector<HWND> Children; // bottom to top
  TWndProc Proc;
  std::string Text;
  std::string ClassName;
  HCURSOR Cursor = nullptr;
  void* UserData = nullptr;
  bool Destroying = false;
  uint8_t Alpha = 255;
  std::shared_ptr<const TLayerImage> Layer;
  std::unique_ptr<TBitmap> Surface; // top-level windows only
  TRect Dirty;                      // surface coordinates
  TScrollInfo Scroll[2];
  bool IsTopLevel() const { return (Style & WS_CHILD) == 0; }
  bool Visible() const { return (Style & WS_VISIBLE) != 0; }
};

struct TWindowSystem::TTimer {
  HWND Window = 0;
  uintptr_t Id = 0;
  uint32_t Interval = 0;
  uint64_t Due = 0;
  TTimerProc Proc;
};

struct TWindowSystem::THook {
  int32_t Id = 0;
  int32_t Kind = 0;
  THookProc Proc;
};

} // namespace kreslio
