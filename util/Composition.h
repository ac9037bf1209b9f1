#pragma once

// Canonical composition of letters with combining marks, so that a name
// typed with a precomposed letter and the same name written as a letter and
// a combining mark (as some systems save file names) compare equal.

#include <string>

namespace kreslio {

// The precomposed letter for Base followed by the combining mark Mark
// (U+0300 to U+036F), 0 when there is none in Latin, Greek or Cyrillic.
char32_t ComposePair(char32_t Base, char32_t Mark);

// Text in Unicode's composed form (NFC) for Latin, Greek and Cyrillic
// letters with the marks U+0300 to U+036F: decomposed, marks put in their
// canonical order, composed again. Other characters pass unchanged.
std::u32string ComposeLetters(const std::u32string& Text);

} // namespace kreslio
