#pragma once

// The scroll state of one direction of a scrolling widget: position, range
// and page in pixels, shown through the window's drawn bar.

#include <cstdint>

namespace kreslio {

class TScrollingWidget;

class TScrollingWidgetScrollBar {
public:
  TScrollingWidgetScrollBar(TScrollingWidget* Owner, uint8_t Kind) : FOwner(Owner), FKind(Kind) {}
  virtual ~TScrollingWidgetScrollBar() = default;

  virtual void SetParams(int32_t Position, int32_t Range, int32_t Page);
  void SetPosition(int32_t Value, int32_t& Delta);
  void ScrollBy(int32_t Delta);
  int32_t Thickness() const;
  void ApplyScrollInfo();
  void HandleScrollCode(int32_t Code);

  int32_t Position() const { return FPosition; }
  int32_t Range() const { return FRange; }
  int32_t Page() const { return FPage; }
  bool Visible() const { return FVisible; }
  uint8_t Kind() const { return FKind; }

private:
  int32_t Clamped(int32_t Value) const;
  void Notify(int32_t Delta);

  TScrollingWidget* FOwner;
  uint8_t FKind; // 0 horizontal, 1 vertical
  int32_t FPosition = 0;
  int32_t FRange = 0;
  int32_t FPage = 0;
  bool FVisible = false;
};

} // namespace kreslio
