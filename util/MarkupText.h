#pragma once

// Text placed into HTML or XML, as element content or a quoted attribute.

#include <string>
#include <string_view>

namespace kreslio {

// &, <, >, " and ' become entities (&#39; for ', which HTML 4 lacks as a
// name); control characters that XML 1.0 forbids (all below 0x20 but tab, LF
// and CR) become spaces; every other byte, UTF-8 among them, is kept.
std::string EscapeMarkup(std::string_view Text);

} // namespace kreslio
