#pragma once

// A context menu: items with captions and OnClick, shown at a screen point
// by Popup, which returns when the menu has closed (item chosen, Esc, or a
// click elsewhere). The chosen item's OnClick runs after the menu is gone.

#include <memory>
#include <string>
#include <vector>

#include "platform/windows/Events.h"
#include "platform/windows/MenuItem.h"
#include "platform/windows/ModalLoop.h"

namespace kreslio {

class TControl;

// A caption without its access-key marks: "&" marks the next character as
// the key (its byte index goes to KeyIndex, -1 when none), "&&" is an "&".
std::string StripAccessKey(const std::string& Caption, int32_t& KeyIndex);

class TPopupMenu : public TObject {
public:
  TPopupMenu();
  ~TPopupMenu() override;

  TMenuItem* Add(const std::string& Caption, TNotifyEvent OnClick = nullptr);
  int32_t Count() const { return static_cast<int32_t>(FItems.size()); }
  TMenuItem* Item(int32_t I) const { return FItems[static_cast<size_t>(I)].get(); }
  void Clear() { FItems.clear(); }

  void Popup(int32_t X, int32_t Y);
  bool IsOpen() const { return FOpen; }
  void Close() { FCloseRequested = true; }
  TControl* PopupComponent() const { return FPopupComponent; }
  void SetPopupComponent(TControl* C) { FPopupComponent = C; }

  TNotifyEvent OnPopup;

private:
  std::vector<std::unique_ptr<TMenuItem>> FItems;
  TControl* FPopupComponent = nullptr;
  bool FOpen = false;
  bool FCloseRequested = false;
  TModalLoop FLoop;
};

} // namespace kreslio
