#pragma once

// UTF-8, the encoding of every text inside the system.

#include <string>

namespace kreslio {

// Appends one code point; surrogates and values past U+10FFFF become U+FFFD.
void AppendUtf8(std::string& Out, char32_t C);
std::string EncodeUtf8(char32_t C);
std::string EncodeUtf8(const std::u32string& Text);
// Decodes into code points; invalid, overlong or truncated sequences become
// U+FFFD, one for the lead byte and the continuation bytes it took.
std::u32string DecodeUtf8(const std::string& Text);

} // namespace kreslio
