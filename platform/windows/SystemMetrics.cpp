/*
 * Answers system metric queries. The screen width and height come from the running window system's
 * desktop rectangle. Scroll bars, borders, edges, drag and double-click areas and cursors get
 * fixed values, and any other index gives 0.
 */
#include "platform/windows/SystemMetrics.h"

#include "platform/windows/WindowSystem.h"

namespace kreslio {

int32_t GetSystemMetrics(int32_t Index) {
  switch (Index) {
  case SM_CXSCREEN:
    // Right and Bottom serve as width and height, which holds while the desktop rectangle starts
    // at 0, 0.
    return WindowSystemRunning() ? WindowSystem().DesktopRect().Right : 0;
  case SM_CYSCREEN:
    return WindowSystemRunning() ? WindowSystem().DesktopRect().Bottom : 0;
  case SM_CXVSCROLL:
  case SM_CYHSCROLL:
  case SM_CYVSCROLL:
  case SM_CXHSCROLL:
  case SM_CYVTHUMB:
  case SM_CXHTHUMB:
    return 17;
  case SM_CXBORDER:
  case SM_CYBORDER:
    return 1;
  case SM_CXEDGE:
  case SM_CYEDGE:
    return 2;
  case SM_CXDRAG:
  case SM_CYDRAG:
  case SM_CXDOUBLECLK:
  case SM_CYDOUBLECLK:
    return 4;
  case SM_CXCURSOR:
  case SM_CYCURSOR:
    return 32;
  case SM_MOUSEWHEELPRESENT:
    return 1;
  default:
    return 0;
  }
}

} // namespace kreslio
