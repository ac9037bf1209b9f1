#include "formats/ActivityText.h"

#include "util/Cp1250.h"
#include "util/Utf8.h"

namespace kreslio {

namespace {

bool IsBlank(char C) { return C == ' ' || C == '\t'; }

} // namespace

std::string DecodeFileText(std::string_view Bytes) {
  return IsValidUtf8(Bytes) ? std::string(Bytes) : Cp1250ToUtf8(Bytes);
}

std::string_view TrimLeft(std::string_view S) {
  while (!S.empty() && IsBlank(S.front()))
    S.remove_prefix(1);
  return S;
}

std::string_view TrimRight(std::string_view S) {
  while (!S.empty() && IsBlank(S.back()))
    S.remove_suffix(1);
  return S;
}

} // namespace kreslio
