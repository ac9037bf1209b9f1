#pragma once

// Texts taken raw from activity and settings files, decoded for display.

#include <string>
#include <string_view>

namespace kreslio {

// UTF-8 when the bytes are valid UTF-8, otherwise Windows-1250.
std::string DecodeFileText(std::string_view Bytes);

// Leading and trailing blanks (spaces and tabs) removed.
std::string_view TrimLeft(std::string_view S);
std::string_view TrimRight(std::string_view S);

} // namespace kreslio
