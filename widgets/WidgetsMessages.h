#pragma once

// The toolkit's own message: WM_CLOSEPOPUP ($7404) closes the receiving popup
// widget (wParam and lParam 0). It lives with the other message numbers.

#include "platform/windows/Messages.h"
