#pragma once

// Windows-1250, the 8-bit code page of Central European texts in metafiles.

#include <string>

namespace kreslio {

// UTF-8 to Windows-1250; characters it cannot hold become '?'.
std::string Utf8ToCp1250(const std::string& Text);
std::string Cp1250ToUtf8(const std::string& Bytes);

} // namespace kreslio
