#pragma once

// A message box: a modal form with a text, an optional information or error
// or question sign and one to three buttons, owned by the main window.

#include <cstdint>
#include <functional>
#include <string>

namespace kreslio {

enum : uint32_t {
  MB_OK = 0,
  MB_OKCANCEL = 1,
  MB_YESNOCANCEL = 3,
  MB_YESNO = 4,
  MB_ICONERROR = 0x10,
  MB_ICONQUESTION = 0x20,
  MB_ICONINFORMATION = 0x40
};
enum : int32_t { IDOK = 1, IDCANCEL = 2, IDYES = 6, IDNO = 7 };

// Shows Text ("\n" breaks lines) under Caption and answers the button
// pressed; Esc and closing answer IDCANCEL (IDNO for MB_YESNO).
int32_t MessageBox(const std::string& Text, const std::string& Caption, uint32_t Flags = MB_OK);

// Told the text and the focused button's caption of every message box as it
// opens, then each button the focus moves to (with an empty text), for
// speech; nullptr removes it.
using TMessageBoxListener = std::function<void(const std::string& Text, const std::string& Button)>;
void SetMessageBoxListener(TMessageBoxListener Listener);

} // namespace kreslio
