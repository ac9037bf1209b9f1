/*
 * Runs one SDL window behind the backend interface. SDL events are translated into backend events,
 * with coordinates turned logical through the screen scale. Frames are copied or enlarged onto the
 * window surface, and cursors are built once and then cached. The constructor starts SDL, picks
 * the scale, opens the window and reads back its real size before it records the logical size.
 * PollEvent and WaitEvent both go through Translate, which keeps FSize and the last pointer
 * position current for resize and wheel events. Wake pushes a private event type that WaitEvent
 * answers with an empty return.
 */
#include "platform/windows/SdlBackend.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <map>
#include <utility>

#include "platform/windows/Geometry.h"
#include "platform/windows/Messages.h"
#include "util/Errors.h"

namespace kreslio {

// Cursors are made once per system shape and once per image. A failed creation is stored as null
// too, so it is not retried on every call.
struct TSdlBackend::TCursorCache {
  std::map<TSystemCursor, SDL_Cursor*> System;
  // These keys are raw pointers. Keep holds the images, so a freed image's address cannot be
  // reused by a new image and hit its old cursor.
  std::map<const TCursorImage*, SDL_Cursor*> Images;
  std::map<const TCursorImage*, std::shared_ptr<const TCursorImage>> Keep; // keeps keys alive
  ~TCursorCache() {
    for (auto& [K, C] : System)
      if (C)
        SDL_FreeCursor(C);
    for (auto& [K, C] : Images)
      if (C)
        SDL_FreeCursor(C);
  }
};

namespace {

// Maps SDL key codes to Windows-style virtual key numbers. Letters and digits map to their
// upper-case ASCII codes. Any key not listed gives 0, which makes Translate drop the event.
uint16_t VirtualKey(SDL_Keycode K) {
  if (K >= SDLK_a && K <= SDLK_z)
    return static_cast<uint16_t>('A' + (K - SDLK_a));
  if (K >= SDLK_0 && K <= SDLK_9)
    return static_cast<uint16_t>('0' + (K - SDLK_0));
  // The numeric pad's digits as VK_NUMPAD0 (0x60) to VK_NUMPAD9.
  if (K >= SDLK_KP_1 && K <= SDLK_KP_9)
    return static_cast<uint16_t>(0x61 + (K - SDLK_KP_1));
  if (K == SDLK_KP_0)
    return 0x60;
  if (K >= SDLK_F1 && K <= SDLK_F12)
    return static_cast<uint16_t>(VK_F1 + (K - SDLK_F1));
  switch (K) {
  case SDLK_BACKSPACE:
    return VK_BACK;
  case SDLK_TAB:
    return VK_TAB;
  case SDLK_RETURN:
  case SDLK_KP_ENTER:
    return VK_RETURN;
  case SDLK_ESCAPE:
    return VK_ESCAPE;
  case SDLK_SPACE:
    return VK_SPACE;
  case SDLK_PAGEUP:
    return VK_PRIOR;
  case SDLK_PAGEDOWN:
    return VK_NEXT;
  case SDLK_END:
    return VK_END;
  case SDLK_HOME:
    return VK_HOME;
  case SDLK_LEFT:
    return VK_LEFT;
  case SDLK_UP:
    return VK_UP;
  case SDLK_RIGHT:
    return VK_RIGHT;
  case SDLK_DOWN:
    return VK_DOWN;
  case SDLK_INSERT:
    return VK_INSERT;
  case SDLK_DELETE:
    return VK_DELETE;
  case SDLK_LSHIFT:
  case SDLK_RSHIFT:
    return VK_SHIFT;
  case SDLK_LCTRL:
  case SDLK_RCTRL:
    return VK_CONTROL;
  case SDLK_LALT:
  case SDLK_RALT:
    return VK_MENU;
  case SDLK_PAUSE:
    return VK_PAUSE;
  case SDLK_KP_PLUS:
    return VK_ADD;
  case SDLK_KP_MINUS:
    return VK_SUBTRACT;
  case SDLK_PLUS:
  case SDLK_EQUALS:
    return VK_OEM_PLUS;
  case SDLK_MINUS:
    return VK_OEM_MINUS;
  default:
    return 0;
  }
}

// The left and right variants of each modifier both count, because SDL's KMOD_SHIFT, KMOD_CTRL and
// KMOD_ALT cover both sides.
uint8_t ModifiersOf(uint16_t Mod) {
  uint8_t M = 0;
  if (Mod & KMOD_SHIFT)
    M |= kmShift;
  if (Mod & KMOD_CTRL)
    M |= kmCtrl;
  if (Mod & KMOD_ALT)
    M |= kmAlt;
  return M;
}

// Shapes without a case here, the arrow included, fall back to SDL's arrow cursor.
SDL_SystemCursor SdlShape(TSystemCursor S) {
  switch (S) {
  case scIBeam:
    return SDL_SYSTEM_CURSOR_IBEAM;
  case scWait:
    return SDL_SYSTEM_CURSOR_WAIT;
  case scCross:
    return SDL_SYSTEM_CURSOR_CROSSHAIR;
  case scSizeAll:
    return SDL_SYSTEM_CURSOR_SIZEALL;
  case scHand:
    return SDL_SYSTEM_CURSOR_HAND;
  case scNo:
    return SDL_SYSTEM_CURSOR_NO;
  case scSizeNS:
    return SDL_SYSTEM_CURSOR_SIZENS;
  case scSizeWE:
    return SDL_SYSTEM_CURSOR_SIZEWE;
  default:
    return SDL_SYSTEM_CURSOR_ARROW;
  }
}

// What to do before the process ends when the X server has gone away.
std::function<void()>& DisplayLostAction() {
  static std::function<void()> Action;
  return Action;
}

// Xlib calls this when the connection to the server breaks; it must not
// return (Xlib would end the process through exit(), whose handlers tear
// windows down on a dead connection and spin). The action saves with plain
// file writes; then the process ends at once, without static destructors.
int DisplayLost(void* /*Display*/) {
  // The atomic flag lets the save action run at most once, even if Xlib calls the handler again or
  // from another thread. Every call still ends the process.
  static std::atomic<bool> Once{false};
  if (!Once.exchange(true)) {
    std::fputs("kreslio: the connection to the display is lost; saving and ending\n", stderr);
    if (DisplayLostAction()) {
      try {
        DisplayLostAction()();
      } catch (...) {
        // Ending is all that is left.
      }
    }
  }
  std::_Exit(1);
}

// Xlib is loaded by SDL at run time, so its handler is set through the
// library SDL loaded, when SDL uses X at all.
void CatchLostDisplay() {
  const char* Driver = SDL_GetCurrentVideoDriver();
  if (!Driver || std::strcmp(Driver, "x11") != 0)
    return;
  // RTLD_NOLOAD gives a handle only when libX11 is already loaded. The handler is therefore set in
  // the copy SDL uses, and no second copy is loaded.
  void* X = ::dlopen("libX11.so.6", RTLD_NOW | RTLD_NOLOAD);
  if (!X)
    return;
  using THandler = int (*)(void*);
  using TSetHandler = THandler (*)(THandler);
  if (auto Set = reinterpret_cast<TSetHandler>(::dlsym(X, "XSetIOErrorHandler")))
    Set(&DisplayLost);
  ::dlclose(X); // SDL's own reference keeps it loaded
}

} // namespace

void TSdlBackend::SetDisplayLostAction(std::function<void()> Action) {
  DisplayLostAction() = std::move(Action);
}

TSdlBackend::TSdlBackend(const std::string& Title, TSize Size, bool Resizable, int32_t Scale)
    : FSize(Size), FCursors(std::make_unique<TCursorCache>()) {
  // The timer subsystem is started with video so SDL_GetTicks64 and the timed waits work.
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_TIMER) != 0)
    throw Exception(std::string("Cannot start SDL: ") + SDL_GetError());
  // Scale 0 or less asks the display. If either query fails, Scale stays at or below 0, and
  // TScreenScale turns it into 1.
  if (Scale <= 0) {
    float Diagonal = 0, Horizontal = 0, Vertical = 0;
    SDL_Rect Usable{};
    // The horizontal DPI is the value compared against DoubleScaleDpi.
    if (SDL_GetDisplayDPI(0, &Diagonal, &Horizontal, &Vertical) == 0 &&
        SDL_GetDisplayUsableBounds(0, &Usable) == 0)
      Scale = ScaleForDisplay(Horizontal, {Usable.w, Usable.h}, Size);
  }
  FScale = TScreenScale(Scale);
  const TSize Physical = FScale.ToPhysical(Size);
  uint32_t Flags = Resizable ? SDL_WINDOW_RESIZABLE : 0;
  FWindow = SDL_CreateWindow(Title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, Physical.CX,
                             Physical.CY, Flags);
  if (!FWindow) {
    std::string Error = SDL_GetError();
    SDL_Quit();
    throw Exception("Cannot open the window: " + Error);
  }
  // The window manager may not grant the requested size, so the logical size comes from the real
  // one. Example: factor 2 and a 1601 x 1201 window give 800 x 600.
  int W = 0, H = 0;
  SDL_GetWindowSize(FWindow, &W, &H);
  if (W > 0 && H > 0)
    FSize = FScale.ToLogical(TSize{W, H});
  FWakeEvent = SDL_RegisterEvents(1);
  // Without a type of its own the wake-up uses the generic user event: any
  // event ends the wait, and Translate ignores that one.
  if (FWakeEvent == static_cast<uint32_t>(-1))
    FWakeEvent = SDL_USEREVENT;
  // Text input has to be on for SDL to send SDL_TEXTINPUT events, which become beText.
  SDL_StartTextInput();
  // Called after SDL_Init, so the current video driver is known and Xlib is already loaded when X
  // is used.
  CatchLostDisplay();
}

TSdlBackend::~TSdlBackend() {
  // Cursors are freed first, while SDL's video subsystem is still running, and SDL_Quit comes
  // last.
  FCursors.reset();
  if (FWindow)
    SDL_DestroyWindow(FWindow);
  SDL_Quit();
}

uint64_t TSdlBackend::Now() const { return SDL_GetTicks64(); }

// Fills E from one SDL event and returns false for events with no backend counterpart. The caller
// then reads the next event. E is reset first, so fields an event kind does not set stay at their
// defaults.
bool TSdlBackend::Translate(const void* Raw, TBackendEvent& E) {
  const SDL_Event& S = *static_cast<const SDL_Event*>(Raw);
  E = TBackendEvent{};
  switch (S.type) {
  case SDL_MOUSEMOTION:
    E.Kind = bePointerMove;
    E.Pos = FScale.ToLogical(TPoint{S.motion.x, S.motion.y});
    FPointer = E.Pos;
    return true;
  case SDL_MOUSEBUTTONDOWN:
  case SDL_MOUSEBUTTONUP:
    // Only the left, right and middle buttons are reported; other buttons such as the side buttons
    // are dropped.
    if (S.button.button != SDL_BUTTON_LEFT && S.button.button != SDL_BUTTON_RIGHT &&
        S.button.button != SDL_BUTTON_MIDDLE)
      return false;
    E.Kind = S.type == SDL_MOUSEBUTTONDOWN ? bePointerDown : bePointerUp;
    E.Pos = FScale.ToLogical(TPoint{S.button.x, S.button.y});
    FPointer = E.Pos;
    E.Button = S.button.button == SDL_BUTTON_LEFT    ? mbLeft
               : S.button.button == SDL_BUTTON_RIGHT ? mbRight
                                                     : mbMiddle;
    return true;
  case SDL_MOUSEWHEEL: {
    // Flipped wheels report reversed values, so the sign is turned back and a positive Dy always
    // means the same physical direction.
    int Dy = S.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -S.wheel.y : S.wheel.y;
    if (Dy == 0)
      return false;
    E.Kind = beWheel;
    // One notch counts as 120, the WHEEL_DELTA step. A Dy of -2 gives a Delta of -240.
    E.Delta = Dy * 120;
    E.Pos = FPointer; // pushed events do not move SDL's own pointer state
    return true;
  }
  case SDL_KEYDOWN:
  case SDL_KEYUP:
    E.Kind = S.type == SDL_KEYDOWN ? beKeyDown : beKeyUp;
    E.Key = VirtualKey(S.key.keysym.sym);
    E.Repeat = S.key.repeat != 0;
    E.Modifiers = ModifiersOf(S.key.keysym.mod);
    return E.Key != 0;
  case SDL_TEXTINPUT:
    E.Kind = beText;
    E.Text = S.text.text;
    // Text events carry no modifiers, so the current keyboard state is read instead.
    E.Modifiers = ModifiersOf(static_cast<uint16_t>(SDL_GetModState()));
    return true;
  case SDL_QUIT:
    E.Kind = beQuit;
    return true;
  case SDL_WINDOWEVENT:
    switch (S.window.event) {
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      E.Kind = beFocusGained;
      return true;
    case SDL_WINDOWEVENT_FOCUS_LOST:
      E.Kind = beFocusLost;
      return true;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      E.Kind = beResize;
      // FSize is updated here, so ScreenSize follows the window. As in the constructor, a leftover
      // physical row or column is dropped.
      FSize = FScale.ToLogical(TSize{S.window.data1, S.window.data2});
      E.Size = FSize;
      return true;
    case SDL_WINDOWEVENT_EXPOSED:
      E.Kind = beExpose;
      return true;
    case SDL_WINDOWEVENT_CLOSE:
      // Closing the window is reported as a quit, the same as SDL_QUIT.
      E.Kind = beQuit;
      return true;
    default:
      return false;
    }
  default:
    return false;
  }
}

// Reads through the queue until an event translates. It returns false once the queue is empty,
// after discarding any events that were ignored.
bool TSdlBackend::PollEvent(TBackendEvent& Event) {
  SDL_Event S;
  while (SDL_PollEvent(&S))
    if (Translate(&S, Event))
      return true;
  return false;
}

bool TSdlBackend::WaitEvent(TBackendEvent& Event, int64_t TimeoutMs) {
  // The deadline is fixed once. An ignored event therefore does not extend the wait: with 100 ms
  // and an ignored event at 40 ms, the next wait is 60 ms.
  uint64_t Deadline = TimeoutMs < 0 ? 0 : Now() + static_cast<uint64_t>(TimeoutMs);
  for (;;) {
    SDL_Event S;
    int Got;
    if (TimeoutMs < 0) {
      Got = SDL_WaitEvent(&S);
    } else {
      uint64_t N = Now();
      if (N >= Deadline)
        return false;
      Got = SDL_WaitEventTimeout(&S, static_cast<int>(Deadline - N));
    }
    if (!Got) {
      if (TimeoutMs >= 0)
        return false;
      // Waiting without a limit fails only when the display is gone: quit
      // rather than spin.
      Event = TBackendEvent{};
      Event.Kind = beQuit;
      return true;
    }
    // A wake-up ends the wait just like a timeout, so the caller goes back to its own work.
    if (S.type == FWakeEvent)
      return false;
    if (Translate(&S, Event))
      return true;
  }
}

// Pushes the private event type, which makes a WaitEvent in progress return false.
void TSdlBackend::Wake() {
  SDL_Event S{};
  S.type = FWakeEvent;
  SDL_PushEvent(&S);
}

void TSdlBackend::Present(const uint32_t* Pixels, int32_t Stride, TSize Size, const TRect& Damage) {
  SDL_Surface* Surface = SDL_GetWindowSurface(FWindow);
  if (!Surface)
    return;
  const int32_t F = FScale.Factor();
  // Damage is clipped to the frame and to the surface, measured in logical pixels. Example: factor
  // 2 and a surface 1601 wide allow at most 800 columns.
  TRect D =
      IntersectRect(Damage, {0, 0, std::min(Size.CX, Surface->w / F), std::min(Size.CY, Surface->h / F)});
  if (IsRectEmpty(D))
    return;
  TRect P = FScale.ToPhysical(D);
  bool Copied = false;
  // There are three paths. A matching 32-bit layout at factor 1 copies rows directly. A matching
  // layout at a larger factor enlarges straight into the surface. Any other format is converted by
  // SDL_ConvertPixels, after enlarging into FEnlarged when needed.
  if (SDL_LockSurface(Surface) == 0) {
    uint8_t* Target = static_cast<uint8_t*>(Surface->pixels) +
                      static_cast<ptrdiff_t>(P.Top) * Surface->pitch +
                      P.Left * Surface->format->BytesPerPixel;
    const bool SameLayout = Surface->format->format == SDL_PIXELFORMAT_RGB888 ||
                            Surface->format->format == SDL_PIXELFORMAT_ARGB8888;
    if (SameLayout && F == 1) {
      for (int32_t Y = D.Top; Y < D.Bottom; ++Y)
        std::memcpy(Target + static_cast<ptrdiff_t>(Y - D.Top) * Surface->pitch,
                    Pixels + static_cast<ptrdiff_t>(Y) * Stride + D.Left, static_cast<size_t>(D.Width()) * 4);
      Copied = true;
    } else if (SameLayout && Surface->pitch % 4 == 0) {
      const int32_t Pitch = Surface->pitch / 4;
      uint32_t* Pixels32 = static_cast<uint32_t*>(Surface->pixels);
      FScale.Enlarge(Pixels, Stride, D, reinterpret_cast<uint32_t*>(Target), Pitch);
      // A window size that is no multiple of the factor leaves a strip at the
      // right or bottom: the edge pixels are widened over it.
      if (P.Right == Size.CX * F && Surface->w > P.Right) {
        for (int32_t Y = P.Top; Y < P.Bottom; ++Y) {
          uint32_t* Row = Pixels32 + static_cast<ptrdiff_t>(Y) * Pitch;
          std::fill(Row + P.Right, Row + Surface->w, Row[P.Right - 1]);
        }
        // The update rectangle grows over the filled strip so that the strip is shown as well.
        P.Right = Surface->w;
      }
      if (P.Bottom == Size.CY * F && Surface->h > P.Bottom) {
        for (int32_t Y = P.Bottom; Y < Surface->h; ++Y)
          std::memcpy(Pixels32 + static_cast<ptrdiff_t>(Y) * Pitch + P.Left,
                      Pixels32 + static_cast<ptrdiff_t>(P.Bottom - 1) * Pitch + P.Left,
                      static_cast<size_t>(P.Width()) * 4);
        P.Bottom = Surface->h;
      }
      Copied = true;
    } else {
      const uint32_t* Source = Pixels + static_cast<ptrdiff_t>(D.Top) * Stride + D.Left;
      int32_t SourceStride = Stride;
      if (F > 1) {
        FEnlarged.resize(static_cast<size_t>(P.Width()) * P.Height());
        FScale.Enlarge(Pixels, Stride, D, FEnlarged.data(), P.Width());
        Source = FEnlarged.data();
        SourceStride = P.Width();
      }
      // Here the frame is treated as SDL_PIXELFORMAT_RGB888 and converted into whatever format the
      // surface has.
      Copied = SDL_ConvertPixels(P.Width(), P.Height(), SDL_PIXELFORMAT_RGB888, Source, SourceStride * 4,
                                 Surface->format->format, Target, Surface->pitch) == 0;
    }
    SDL_UnlockSurface(Surface);
  }
  SDL_Rect R{P.Left, P.Top, P.Width(), P.Height()};
  bool Shown = Copied && SDL_UpdateWindowSurfaceRects(FWindow, &R, 1) == 0;
  // A lost update asks for the whole screen once; a second failure in a row
  // waits for the next change instead of spinning.
  if (!Shown && !FPresentFailed) {
    SDL_Event E{};
    E.type = SDL_WINDOWEVENT;
    E.window.event = SDL_WINDOWEVENT_EXPOSED;
    E.window.windowID = SDL_GetWindowID(FWindow);
    SDL_PushEvent(&E);
  }
  FPresentFailed = !Shown;
}

void TSdlBackend::SetCursor(const TCursorHandle& Cursor) {
  SDL_Cursor* C = nullptr;
  if (Cursor.Image) {
    // The cursor is looked up by the image's address, so an image is converted only the first time
    // it is used.
    const TCursorImage* Key = Cursor.Image.get();
    auto It = FCursors->Images.find(Key);
    if (It != FCursors->Images.end()) {
      C = It->second;
    } else {
      // SDL wants straight alpha; the image is premultiplied.
      const TCursorImage& I = *Cursor.Image;
      std::vector<uint8_t> Straight(I.Pixels.size());
      for (size_t K = 0; K + 3 < I.Pixels.size(); K += 4) {
        uint8_t A = I.Pixels[K + 3];
        for (int Ch = 0; Ch < 3; ++Ch)
          Straight[K + Ch] = A ? static_cast<uint8_t>(std::min(255, I.Pixels[K + Ch] * 255 / A)) : 0;
        Straight[K + 3] = A;
      }
      // The cursor grows with the window.
      const int32_t F = FScale.Factor();
      const size_t Count = static_cast<size_t>(std::max(0, I.Width)) * std::max(0, I.Height);
      std::vector<uint32_t> Source(Count), Enlarged(Count * F * F);
      if (Count > 0 && Straight.size() >= Count * 4) {
        std::memcpy(Source.data(), Straight.data(), Count * 4);
        FScale.Enlarge(Source.data(), I.Width, {0, 0, I.Width, I.Height}, Enlarged.data(), I.Width * F);
      }
      SDL_Surface* S = SDL_CreateRGBSurfaceWithFormatFrom(Enlarged.data(), I.Width * F, I.Height * F, 32,
                                                          I.Width * F * 4, SDL_PIXELFORMAT_ARGB8888);
      if (S) {
        // NULL under the dummy driver.
        C = SDL_CreateColorCursor(S, I.HotSpot.X * F + F / 2, I.HotSpot.Y * F + F / 2);
        SDL_FreeSurface(S);
      }
      FCursors->Images[Key] = C;
      FCursors->Keep[Key] = Cursor.Image;
    }
  }
  if (!C) {
    // When an image cursor could not be made, including a cached failure, the arrow is used
    // instead of Cursor.Shape.
    TSystemCursor Shape = Cursor.Image ? scArrow : Cursor.Shape;
    auto It = FCursors->System.find(Shape);
    if (It == FCursors->System.end())
      It = FCursors->System.emplace(Shape, SDL_CreateSystemCursor(SdlShape(Shape))).first;
    C = It->second;
  }
  if (C)
    SDL_SetCursor(C);
}

void TSdlBackend::Minimize() { SDL_MinimizeWindow(FWindow); }
void TSdlBackend::Maximize() { SDL_MaximizeWindow(FWindow); }
void TSdlBackend::Restore() { SDL_RestoreWindow(FWindow); }

void TSdlBackend::SetTitle(const std::string& Title) { SDL_SetWindowTitle(FWindow, Title.c_str()); }

} // namespace kreslio
