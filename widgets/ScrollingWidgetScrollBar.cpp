/*
 * One axis of scroll state: position, range and page. The position is kept between 0 and range
 * minus page, and changes are mirrored to the owner window's bar whenever a handle exists. Bar
 * codes and ScrollBy move the position, then call the owner's ScrollContent with the change
 * actually made. SetPosition on its own updates the state without telling the owner.
 */
#include "widgets/ScrollingWidgetScrollBar.h"

#include <algorithm>

#include "platform/windows/SystemMetrics.h"
#include "widgets/ScrollingWidget.h"

namespace kreslio {

// A page that covers the whole range pins the position at 0.
int32_t TScrollingWidgetScrollBar::Clamped(int32_t Value) const {
  if (FPage >= FRange)
    return 0;
  return std::clamp(Value, 0, FRange - FPage);
}

void TScrollingWidgetScrollBar::SetParams(int32_t Position, int32_t Range, int32_t Page) {
  Range = std::max(0, Range);
  Page = std::max(0, Page);
  // Negative inputs become 0. Example: range 500, page 200 and position 400 give a position of
  // 300.
  int32_t NewPos = Page < Range ? std::clamp(Position, 0, Range - Page) : 0;
  if (NewPos == FPosition && Range == FRange && Page == FPage)
    return;
  FPosition = NewPos;
  FRange = Range;
  FPage = Page;
  // The bar is marked visible only when there is something to scroll.
  FVisible = Page < Range;
  if (FOwner->HandleAllocated())
    ApplyScrollInfo();
}

void TScrollingWidgetScrollBar::SetPosition(int32_t Value, int32_t& Delta) {
  int32_t New = Clamped(Value);
  Delta = New - FPosition;
  if (Delta == 0)
    return;
  FPosition = New;
  if (!FOwner->HandleAllocated())
    return;
  TScrollInfo S;
  S.Mask = SIF_POS;
  S.Pos = FPosition;
  WindowSystem().SetScrollInfo(FOwner->Handle(), FKind == 0 ? SB_HORZ : SB_VERT, S, true);
}

void TScrollingWidgetScrollBar::Notify(int32_t Delta) {
  if (Delta == 0)
    return;
  if (FKind == 0)
    FOwner->ScrollContent(Delta, 0);
  else
    FOwner->ScrollContent(0, Delta);
}

void TScrollingWidgetScrollBar::ScrollBy(int32_t Delta) {
  int32_t Actual = 0;
  SetPosition(FPosition + Delta, Actual);
  Notify(Actual);
}

int32_t TScrollingWidgetScrollBar::Thickness() const {
  return GetSystemMetrics(FKind == 0 ? SM_CYHSCROLL : SM_CXVSCROLL);
}

void TScrollingWidgetScrollBar::ApplyScrollInfo() {
  TScrollInfo S;
  S.Mask = SIF_RANGE | SIF_PAGE | SIF_POS;
  if (FRange > 0) {
    S.Min = 0;
    // The window's range is inclusive, so range 1000 is sent as 0 to 999.
    S.Max = FRange - 1;
    S.Page = static_cast<uint32_t>(FPage);
    S.Pos = FPosition;
  }
  WindowSystem().SetScrollInfo(FOwner->Handle(), FKind == 0 ? SB_HORZ : SB_VERT, S, true);
}

void TScrollingWidgetScrollBar::HandleScrollCode(int32_t Code) {
  int32_t New;
  switch (Code) {
  case SB_LINEUP:
    // A line step is a fixed 32 units.
    New = FPosition - 32;
    break;
  case SB_LINEDOWN:
    New = FPosition + 32;
    break;
  case SB_PAGEUP:
    // A page step is nine tenths of the page, at least 1; page 200 steps 180.
    New = FPosition - std::max(1, FPage * 9 / 10);
    break;
  case SB_PAGEDOWN:
    New = FPosition + std::max(1, FPage * 9 / 10);
    break;
  case SB_THUMBPOSITION:
  case SB_THUMBTRACK: {
    TScrollInfo S;
    S.Mask = SIF_TRACKPOS;
    // Thumb codes read the track position from the window; without a handle, or if that read
    // fails, nothing changes.
    if (!FOwner->HandleAllocated() ||
        !WindowSystem().GetScrollInfo(FOwner->Handle(), FKind == 0 ? SB_HORZ : SB_VERT, S))
      return;
    New = S.TrackPos;
    break;
  }
  case SB_TOP:
    New = 0;
    break;
  case SB_BOTTOM:
    // This is negative when the page exceeds the range; SetPosition's clamping brings it to 0.
    New = FRange - FPage;
    break;
  default:
    return;
  }
  int32_t Delta = 0;
  SetPosition(New, Delta);
  Notify(Delta);
}

} // namespace kreslio
