#pragma once

// One item of a context menu.

#include <string>

#include "platform/windows/Events.h"

namespace kreslio {

class TMenuItem : public TObject {
public:
  std::string Caption; // "-" is a separator
  bool Enabled = true;
  bool Visible = true;
  bool Checked = false;
  int32_t Tag = 0;
  TNotifyEvent OnClick;
  bool IsLine() const { return Caption == "-"; }
};

} // namespace kreslio
