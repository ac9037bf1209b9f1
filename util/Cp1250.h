#pragma once

// Windows-1250, the 8-bit code page of Central European texts: metafiles and
// files prepared on older systems.

#include <string>
#include <string_view>

namespace kreslio {

// UTF-8 to Windows-1250; characters it cannot hold become '?'.
std::string Utf8ToCp1250(const std::string& Text);
std::string Cp1250ToUtf8(std::string_view Bytes);

} // namespace kreslio
