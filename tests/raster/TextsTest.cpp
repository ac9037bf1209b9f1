/*
 * Tests the conversion of font attributes and the layout of text. TTextAttr goes through
 * TextAttrToFont into TFontMetrics, which supplies the expected widths and heights. LayoutText
 * returns one pen position per code point, with line counts and heights. TextExtent gives only the
 * covered rectangle. LogFontToTextAttr and TextAttrToLogFont convert to and from a fixed face-name
 * buffer.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "platform/graphics/FontMetrics.h"
#include "raster/Texts.h"

namespace kreslio {
namespace {

// Attributes for a single named face; tests vary only Height and Italic.
TTextAttr Dejavu(int32_t Height = -16, bool Italic = false) {
  TTextAttr Attr;
  Attr.Name = "DejaVu Sans";
  Attr.Height = Height;
  Attr.Italic = Italic;
  return Attr;
}

// A, B and C widths from the metrics. As the tests use them, A + B + C is the advance and a
// negative A reaches left of the pen. EXPECT_TRUE flags a character the font cannot measure.
TCharWidths WidthsOf(const TTextAttr& Attr, char32_t Ch) {
  const TFontMetrics Metrics(TextAttrToFont(Attr));
  TCharWidths W;
  EXPECT_TRUE(Metrics.CharWidths(Ch, W));
  return W;
}

TEST(TextLogFont, ConvertsBothWays) {
  TLogFont LF;
  LF.lfHeight = -13;
  LF.lfWeight = 700;
  LF.lfItalic = 1;
  LF.lfUnderline = 0;
  // The conversion must stop at the buffer's 32 bytes instead of looking for a zero.
  std::memset(LF.lfFaceName, 'x', sizeof LF.lfFaceName); // no terminating zero
  const TTextAttr Attr = LogFontToTextAttr(LF);
  EXPECT_EQ(Attr.Name, std::string(32, 'x'));
  EXPECT_EQ(Attr.Height, -13);
  // The bold threshold is weight 700; 699 is not bold.
  EXPECT_TRUE(Attr.Bold);
  EXPECT_TRUE(Attr.Italic);
  EXPECT_FALSE(Attr.Underline);
  EXPECT_EQ(Attr.Alignment, 0);
  LF.lfWeight = 699;
  EXPECT_FALSE(LogFontToTextAttr(LF).Bold);

  const TLogFont Back = TextAttrToLogFont(Attr);
  EXPECT_EQ(Back.lfHeight, -13);
  EXPECT_EQ(Back.lfWeight, 700);
  EXPECT_EQ(Back.lfItalic, 1);
  // Converting back always writes charset 1 and cuts the name to 31 bytes, leaving room for the
  // terminating zero.
  EXPECT_EQ(Back.lfCharSet, 1);
  EXPECT_EQ(std::string(Back.lfFaceName), std::string(31, 'x'));
  EXPECT_EQ(TextAttrToLogFont(Dejavu()).lfWeight, 400);

  // A cut never splits a character: 30 letters and a two-byte one keep 30.
  TTextAttr Long;
  // "č" takes two bytes in UTF-8, so 30 + 2 = 32 bytes exceeds the 31 available.
  Long.Name = std::string(30, 'a') + "č";
  EXPECT_EQ(std::string(TextAttrToLogFont(Long).lfFaceName), std::string(30, 'a'));
}

TEST(TextLayout, EmptyTextIsEmpty) {
  // With nothing laid out, every field is zero and TrueType stays false.
  const TTextInfo Info = LayoutText("", Dejavu());
  EXPECT_EQ(Info.Rect, (TRect{0, 0, 0, 0}));
  EXPECT_EQ(Info.Count, 0);
  EXPECT_EQ(Info.LineCount, 0);
  EXPECT_EQ(Info.LineHeight, 0);
  EXPECT_FALSE(Info.TrueType);
  EXPECT_EQ(TextExtent("", Dejavu()), (TRect{0, 0, 0, 0}));
}

TEST(TextLayout, SingleCharacterCoversItsWidthsAndTheFontHeight) {
  const TTextAttr Attr = Dejavu();
  const TFontMetrics Metrics(TextAttrToFont(Attr));
  for (char32_t Ch : {U'A', U'j', U'W', U'.'}) {
    const TCharWidths W = WidthsOf(Attr, Ch);
    // The test characters are ASCII, so each is one UTF-8 byte.
    const std::string Text(1, static_cast<char>(Ch));
    const TTextInfo Info = LayoutText(Text, Attr);
    EXPECT_TRUE(Info.TrueType);
    EXPECT_EQ(Info.Count, 1);
    EXPECT_EQ(Info.LineCount, 1);
    // Left is A only when A is negative, and right adds C only when C is positive, plus one pixel.
    // For example, A = 1, B = 8, C = 1 gives right 11. The height is the font height without
    // leading.
    EXPECT_EQ(Info.Rect, (TRect{std::min(W.A, 0), 0, W.A + W.B + std::max(W.C, 0) + 1, Metrics.Height()}))
        << Text;
    // MaxLineWidth is the advance, whereas Rect tracks the ink.
    EXPECT_EQ(Info.MaxLineWidth, W.A + W.B + W.C);
    EXPECT_EQ(Info.LineHeight, Metrics.Height() + Metrics.ExternalLeading());
    EXPECT_EQ(Info.TotalHeight, Info.LineHeight);
    EXPECT_EQ(Info.Ascent, Metrics.Ascent());
    EXPECT_EQ(Info.Descent, Metrics.Descent());
  }
}

TEST(TextLayout, CarriageReturnStartsALine) {
  const TTextAttr Attr = Dejavu();
  const TFontMetrics Metrics(TextAttrToFont(Attr));
  // The carriage return counts as a position too, so there are four. The last A starts at x 0, one
  // LineHeight down.
  const TTextInfo Two = LayoutText("AW\rA", Attr);
  ASSERT_EQ(Two.Count, 4);
  EXPECT_EQ(Two.LineCount, 2);
  EXPECT_EQ(Two.Positions[3], (TPoint{0, Two.LineHeight}));
  // The second line's top plus the font height, without external leading.
  EXPECT_EQ(Two.Rect.Bottom, Two.LineHeight + Metrics.Height());
  EXPECT_EQ(Two.TotalHeight, 2 * Two.LineHeight);
  // The sum of plain advances, so no pair adjustment is made between A and W.
  EXPECT_EQ(Two.MaxLineWidth, Metrics.Advance(U'A') + Metrics.Advance(U'W'));

  // A final carriage return ends the line and starts none, but moves down.
  const TTextInfo Final = LayoutText("A\r", Attr);
  EXPECT_EQ(Final.LineCount, 1);
  // TotalHeight counts the line the return moves to, even though LineCount stays 1.
  EXPECT_EQ(Final.TotalHeight, 2 * Final.LineHeight);
  EXPECT_EQ(Final.MaxLineWidth, Metrics.Advance(U'A'));

  // A line feed takes no room.
  const TTextInfo Feed = LayoutText("A\nA", Attr);
  EXPECT_EQ(Feed.LineCount, 1);
  // The line feed has zero advance, so the second A follows the first directly.
  EXPECT_EQ(Feed.Positions[2], (TPoint{Metrics.Advance(U'A'), 0}));
}

TEST(TextLayout, TabsStopAtEightAverageWidths) {
  const TTextAttr Attr = Dejavu();
  const TFontMetrics Metrics(TextAttrToFont(Attr));
  // The guard keeps a zero average width from making the tab checks trivially pass.
  const int32_t Stop = 8 * Metrics.AveCharWidth();
  ASSERT_GT(Stop, 8);
  const TTextInfo Info = LayoutText("\t\tA", Attr);
  EXPECT_EQ(Info.Positions[1].X, Stop);
  EXPECT_EQ(Info.Positions[2].X, 2 * Stop);
  // A tab after A jumps to the next stop, not to A's advance plus Stop.
  const TTextInfo Mid = LayoutText("A\tA", Attr);
  EXPECT_EQ(Mid.Positions[2].X, Stop);
}

TEST(TextLayout, CountsCodePointsAndGrowsWithText) {
  const TTextAttr Attr = Dejavu();
  // Š and č take two bytes each, but Count and Positions go by the 9 code points. Positions rise
  // strictly, the space included.
  const TTextInfo Info = LayoutText("Štvorec č", Attr);
  EXPECT_EQ(Info.Count, 9);
  EXPECT_EQ(Info.Positions.size(), 9u);
  for (size_t I = 1; I < Info.Positions.size(); ++I)
    EXPECT_GT(Info.Positions[I].X, Info.Positions[I - 1].X);
  EXPECT_GT(TextExtent("WWWW", Attr).Right, TextExtent("WW", Attr).Right);
  EXPECT_GT(TextExtent("A", Dejavu(-32)).Bottom, TextExtent("A", Dejavu(-16)).Bottom);
}

TEST(TextLayout, NegativeLeftBearingExtendsToTheLeft) {
  // Italic letters lean left under their pen position.
  const TTextAttr Attr = Dejavu(-32, true);
  bool Found = false;
  // Only letters with a negative A are checked, and Found makes sure the italic font has at least
  // one.
  for (char Ch : std::string("jfgyJ")) {
    const TCharWidths W = WidthsOf(Attr, static_cast<char32_t>(Ch));
    if (W.A >= 0)
      continue;
    Found = true;
    EXPECT_EQ(TextExtent(std::string(1, Ch), Attr).Left, W.A) << Ch;
  }
  EXPECT_TRUE(Found);
}

} // namespace
} // namespace kreslio
