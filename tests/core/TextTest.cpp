/*
 * Checks that SameText ignores only ASCII case and that UpperExtension upper-cases the extension
 * of the final path part, dot included.
 */
#include <gtest/gtest.h>

#include "util/Text.h"

using namespace kreslio;

TEST(Text, CaseAndExtensions) {
  EXPECT_TRUE(SameText("Forward", "FORWARD"));
  EXPECT_FALSE(SameText("\xe8", "\xc8")); // bytes above 127 keep their case
  EXPECT_EQ(UpperExtension("kresba.png"), ".PNG");
  EXPECT_EQ(UpperExtension("a.b/kresba"), "");
  EXPECT_EQ(UpperExtension("kresba"), "");
  EXPECT_EQ(UpperExtension("dir/x.Wmf"), ".WMF");
}
