#pragma once

// System metrics and parameters: one table, the classic defaults.

#include <cstdint>

namespace kreslio {

enum TSystemMetric : int32_t {
  SM_CXSCREEN = 0,
  SM_CYSCREEN = 1,
  SM_CXVSCROLL = 2,
  SM_CYHSCROLL = 3,
  SM_CXBORDER = 5,
  SM_CYBORDER = 6,
  SM_CYVTHUMB = 9,
  SM_CXHTHUMB = 10,
  SM_CXCURSOR = 13,
  SM_CYCURSOR = 14,
  SM_CYVSCROLL = 20,
  SM_CXHSCROLL = 21,
  SM_CXDOUBLECLK = 36,
  SM_CYDOUBLECLK = 37,
  SM_CXEDGE = 45,
  SM_CYEDGE = 46,
  SM_CXDRAG = 68,
  SM_CYDRAG = 69,
  SM_MOUSEWHEELPRESENT = 75,
};

constexpr int32_t WHEEL_DELTA = 120;
constexpr uint32_t DoubleClickTimeMs = 500;

// The metric's value; SM_CXSCREEN and SM_CYSCREEN give the screen size of
// the running window system (0 when none runs); unknown metrics give 0.
int32_t GetSystemMetrics(int32_t Index);

inline uint32_t GetDoubleClickTime() { return DoubleClickTimeMs; }

} // namespace kreslio
