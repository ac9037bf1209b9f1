#include <gtest/gtest.h>

#include <string>

#include "util/MarkupText.h"

using namespace kreslio;

TEST(MarkupText, EscapesMarkupAndKeepsTheRest) {
  struct TCase {
    std::string Text;
    std::string Escaped;
  } Cases[] = {
      {"", ""},
      {"plain text", "plain text"},
      {"a & b", "a &amp; b"},
      {"<b>", "&lt;b&gt;"},
      {"\"quoted\"", "&quot;quoted&quot;"},
      {"it's", "it&#39;s"},
      {"&amp;", "&amp;amp;"},
      // UTF-8 passes byte for byte (Slovak, Ukrainian, an emoji).
      {"\xC5\xA1tvorec \xD1\x87\xD0\xB5 \xF0\x9F\x90\xA2",
       "\xC5\xA1tvorec \xD1\x87\xD0\xB5 \xF0\x9F\x90\xA2"},
      // Tab, LF and CR stay; other control characters are not allowed in XML.
      {"a\tb\nc\rd", "a\tb\nc\rd"},
      {std::string("a\0b\x01\x1F", 5) + "\x7F", "a b  \x7F"},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Text);
    EXPECT_EQ(EscapeMarkup(C.Text), C.Escaped);
  }
}
