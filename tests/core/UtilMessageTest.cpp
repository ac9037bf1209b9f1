#include <gtest/gtest.h>

#include "util/Utils.h"

namespace kreslio {
namespace {

TEST(UtilMessage, FormatMessageDetail) {
  const struct {
    const char* Template;
    const char* Detail;
    const char* Expected;
  } Cases[] = {
      {"No mark here", "", "No mark here"},
      {"No mark here", "x", "No mark here"},
      {"Internal error: %.", "TSyntax.Insert", "Internal error: TSyntax.Insert."},
      {"Memory error: %.", "", "Memory error."},
      {"Zlá bitmapa: %.", "", "Zlá bitmapa."},
      {"ab%cd", "", "abcd"},                        // only the mark goes
      {"File '%' not found", "", "File not found"}, // joined with one blank
      {"File \"%\" is bad: %", "a.txt", "File \"a.txt\" is bad: %"},
      {"a + % b", "", "a +b"}, // kept "+" before: joined directly
      {"x: %, y", "", "x, y"}, // "," after: joined directly
      {"x: %; y", "", "x; y"},
      {"end: %", "", "end"},     // nothing after
      {"% start", "", "start"},  // nothing before
      {"a - % - b", "", "a- b"}, // "-" is skipped on the left only
      {"%", "", ""},
  };
  for (const auto& C : Cases)
    EXPECT_EQ(FormatMessageDetail(C.Template, C.Detail), C.Expected) << C.Template;
}

TEST(UtilMessage, RaiseErrorThrowsTheFormattedMessage) {
  try {
    RaiseError("Memory error: %.", "");
    FAIL();
  } catch (const Exception& E) {
    EXPECT_STREQ(E.what(), "Memory error.");
  }
}

} // namespace
} // namespace kreslio
