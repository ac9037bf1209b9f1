#include <gtest/gtest.h>

#include "util/Utf8.h"

using namespace kreslio;

TEST(Utf8, EncodesEachLengthAndReplacesWhatIsNoCharacter) {
  struct TCase {
    char32_t Code;
    const char* Bytes;
  };
  const TCase Cases[] = {
      {U'A', "A"},
      {0x7F, "\x7F"},
      {0x80, "\xC2\x80"},
      {0x17E, "\xC5\xBE"}, // ž
      {0x7FF, "\xDF\xBF"},
      {0x800, "\xE0\xA0\x80"},
      {0xFFFD, "\xEF\xBF\xBD"},
      {0xFFFF, "\xEF\xBF\xBF"},
      {0x10000, "\xF0\x90\x80\x80"},
      {0x10FFFF, "\xF4\x8F\xBF\xBF"},
      // Surrogates and values past the last code point cannot be encoded.
      {0xD800, "\xEF\xBF\xBD"},
      {0xDFFF, "\xEF\xBF\xBD"},
      {0x110000, "\xEF\xBF\xBD"},
      {0xFFFFFFFF, "\xEF\xBF\xBD"},
  };
  for (const TCase& C : Cases) {
    EXPECT_EQ(EncodeUtf8(C.Code), C.Bytes) << std::hex << uint32_t(C.Code);
    EXPECT_EQ(EncodeUtf8(std::u32string{U'x', C.Code}), std::string("x") + C.Bytes)
        << std::hex << uint32_t(C.Code);
    if (std::string(C.Bytes) != "\xEF\xBF\xBD" || C.Code == 0xFFFD) {
      EXPECT_EQ(DecodeUtf8(C.Bytes), std::u32string(1, C.Code)) << std::hex << uint32_t(C.Code);
    }
  }
}

TEST(Utf8, DecodingReplacesBadSequencesAndGoesOn) {
  struct TCase {
    const char* Bytes;
    std::u32string Codes;
  };
  const TCase Cases[] = {
      {"a\x80"
       "b",
       U"a\uFFFDb"},                   // a stray continuation byte
      {"\xC5", U"\uFFFD"},             // truncated at the end
      {"\xC5z", U"\uFFFDz"},           // truncated before an ASCII byte
      {"\xC0\xAF", U"\uFFFD"},         // overlong '/'
      {"\xE0\x80\xAF", U"\uFFFD"},     // overlong, three bytes
      {"\xED\xA0\x80", U"\uFFFD"},     // an encoded surrogate
      {"\xF4\x90\x80\x80", U"\uFFFD"}, // past U+10FFFF
      {"\xFF\xFE", U"\uFFFD\uFFFD"},   // bytes that never start a sequence
      {"ľ\xE2\x82", U"ľ\uFFFD"},       // a cut three-byte sequence
  };
  for (const TCase& C : Cases)
    EXPECT_EQ(DecodeUtf8(C.Bytes), C.Codes) << C.Bytes;
  // Whatever comes in, the result encodes back to valid UTF-8 of itself.
  const std::string Mixed = "\x80\xC5\xBE\xF0\x9F\x98\x80\xED\xBF\xBF z";
  const std::u32string Codes = DecodeUtf8(Mixed);
  EXPECT_EQ(DecodeUtf8(EncodeUtf8(Codes)), Codes);
}
