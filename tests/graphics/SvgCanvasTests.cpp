/*
 * Builds one small drawing on TSvgCanvas and checks the SVG text two ways. The first is a
 * tag-balancing checker, WellFormed, together with searches for specific attributes and escaped
 * text. The second, when it is installed, is xmllint run on a temporary file. Drawing is shared,
 * so both checkers see the same output.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unistd.h>
#include <vector>

#include "platform/graphics/SvgCanvas.h"

using namespace kreslio;

namespace {

// Start and end tags balance, attributes are quoted, no stray '<' or '&'.
bool WellFormed(const std::string& Doc, std::string& Why) {
  // Names of start tags not yet closed; a closing tag must match the last one pushed.
  std::vector<std::string> Open;
  size_t I = 0;
  while (I < Doc.size()) {
    if (Doc[I] == '&') {
      const size_t End = Doc.find(';', I);
      // An entity must end with ';' within six characters, so "&amp;" passes but a lone '&' is
      // reported.
      if (End == std::string::npos || End - I > 6) {
        Why = "bare & at " + std::to_string(I);
        return false;
      }
      I = End + 1;
      continue;
    }
    if (Doc[I] != '<') {
      ++I;
      continue;
    }
    size_t J = I + 1;
    char Quote = 0;
    // Quotes are tracked so that a '>' inside an attribute value does not end the tag.
    for (; J < Doc.size() && (Quote || Doc[J] != '>'); ++J) {
      if (Quote && Doc[J] == Quote)
        Quote = 0;
      else if (!Quote && (Doc[J] == '"' || Doc[J] == '\''))
        Quote = Doc[J];
      else if (!Quote && Doc[J] == '<') {
        Why = "'<' inside a tag at " + std::to_string(J);
        return false;
      }
    }
    if (J >= Doc.size()) {
      Why = "unterminated tag";
      return false;
    }
    const std::string Tag = Doc.substr(I + 1, J - I - 1);
    I = J + 1;
    // Declarations, comments and self-closing tags neither open nor close anything.
    if (Tag[0] == '?' || Tag[0] == '!' || Tag.back() == '/')
      continue;
    // With no whitespace in the tag, find_first_of gives npos and substr takes the rest of it.
    const std::string Name =
        Tag.substr(Tag[0] == '/' ? 1 : 0, Tag.find_first_of(" \t\n", 0) - (Tag[0] == '/' ? 1 : 0));
    if (Tag[0] != '/') {
      Open.push_back(Name);
      continue;
    }
    if (Open.empty() || Open.back() != Name) {
      Why = "</" + Name + "> does not close <" + (Open.empty() ? "" : Open.back()) + ">";
      return false;
    }
    Open.pop_back();
  }
  if (!Open.empty())
    Why = "<" + Open.back() + "> is never closed";
  return Open.empty();
}

std::string Drawing() {
  TSvgCanvas C(60, 40);
  C.Pen.Color = 0x0000FF;
  C.Pen.Width = 3;
  C.MoveTo(2, 2);
  C.LineTo(20, 2);
  C.LineTo(20, 10); // continues the polyline
  C.Pen.Color = 0x00FF00;
  C.Brush.Color = 0x00FF00;
  C.Pen.Width = 0;
  C.Ellipse({30, 10, 51, 31});
  C.Pen.Style = psClear;
  C.Brush.Color = 0xFF0000;
  C.Polygon({{2, 20}, {22, 20}, {22, 38}, {2, 38}, {2, 20}, {7, 25}, {7, 33}, {17, 33}, {17, 25}, {7, 25}});
  C.IntersectClip({0, 0, 10, 10});
  C.Brush.Color = 0x000000;
  // The '<', '&' and quotes check escaping; the clip set above must reach this text as clip-path
  // "c0".
  C.TextOut(1, 1, "a < b & \"č\"");
  return C.Text();
}

} // namespace

TEST(SvgCanvas, WritesWellFormedSvg) {
  const std::string Doc = Drawing();
  std::string Why;
  EXPECT_TRUE(WellFormed(Doc, Why)) << Why << "\n" << Doc;
  EXPECT_NE(Doc.find("fill-rule=\"evenodd\""), std::string::npos);
  EXPECT_NE(Doc.find("stroke-linecap=\"round\""), std::string::npos);
  EXPECT_NE(Doc.find("points=\"2.50,2.50 20.50,2.50 20.50,10.50\""), std::string::npos);
  EXPECT_NE(Doc.find("<ellipse cx=\"40.50\" cy=\"20.50\" rx=\"10.50\" ry=\"10.50\""), std::string::npos);
  EXPECT_NE(Doc.find("a &lt; b &amp; &quot;č&quot;"), std::string::npos);
  EXPECT_NE(Doc.find("clip-path=\"url(#c0)\""), std::string::npos);
  // A broken document is caught.
  EXPECT_FALSE(WellFormed("<svg><g></svg>", Why));
}

TEST(SvgCanvas, PassesXmllint) {
  if (std::system("command -v xmllint > /dev/null 2>&1") != 0)
    GTEST_SKIP() << "xmllint is not installed";
  // The process id keeps parallel test runs from sharing the file.
  const std::string Svg =
      (std::filesystem::temp_directory_path() / (std::to_string(::getpid()) + "-kreslio_svg_test.svg"))
          .string();
  TSvgCanvas C(10, 10);
  C.TextOut(0, 0, "x");
  C.SaveToFile(Svg);
  EXPECT_EQ(std::system(("xmllint --noout '" + Svg + "'").c_str()), 0);
  {
    std::ofstream Out(Svg);
    Out << Drawing();
  }
  EXPECT_EQ(std::system(("xmllint --noout '" + Svg + "'").c_str()), 0);
  std::filesystem::remove(Svg);
}
