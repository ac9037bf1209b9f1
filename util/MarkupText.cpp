/*
 * Escapes text byte by byte into a new string, reserved to the input's size because most bytes are
 * copied unchanged.
 */
#include "util/MarkupText.h"

namespace kreslio {

std::string EscapeMarkup(std::string_view Text) {
  std::string Out;
  Out.reserve(Text.size());
  for (const char C : Text) {
    switch (C) {
    case '&':
      Out += "&amp;";
      break;
    case '<':
      Out += "&lt;";
      break;
    case '>':
      Out += "&gt;";
      break;
    case '"':
      Out += "&quot;";
      break;
    case '\'':
      Out += "&#39;";
      break;
    case '\t':
    case '\n':
    case '\r':
      Out += C;
      break;
    default:
      // Bytes from 0x80 up compare as unsigned here, so UTF-8 sequences pass through intact.
      Out += static_cast<unsigned char>(C) < 0x20 ? ' ' : C;
    }
  }
  return Out;
}

} // namespace kreslio
