#pragma once

#include <string>
#include <string_view>

namespace kreslio {

// ASCII-only case handling: file keywords and names are ASCII, and bytes above
// 127 must never change.
char UpCase(char C);
std::string UpperCase(std::string_view S);
bool SameText(std::string_view A, std::string_view B);
// The file name's extension with its dot, in upper case ("" when it has none).
std::string UpperExtension(std::string_view FileName);

} // namespace kreslio
