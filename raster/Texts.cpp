/*
 * Converts font descriptions between TTextAttr, TLogFont and TFont, and lays text out with the
 * font's metrics. TextAttrToFont goes through the log font and back, so the face name it yields is
 * truncated exactly as the log font stores it. LayoutText decodes UTF-8, gives every character a
 * position from its A, B and C widths, starts a new line after each carriage return, and gathers
 * the inked bounding box, the widest line and the total height.
 */
#include "raster/Texts.h"

#include <algorithm>
#include <cstring>

#include "platform/graphics/FontMetrics.h"
#include "util/Utf8.h"
#include "util/Utils.h"

namespace kreslio {

TTextAttr LogFontToTextAttr(const TLogFont& LogFont) {
  TTextAttr Attr;
  // strnlen takes a face name that fills all LF_FACESIZE bytes without a terminator whole.
  Attr.Name.assign(LogFont.lfFaceName, strnlen(LogFont.lfFaceName, LF_FACESIZE));
  Attr.Height = LogFont.lfHeight;
  Attr.Bold = LogFont.lfWeight >= FW_BOLD;
  Attr.Italic = LogFont.lfItalic != 0;
  Attr.Underline = LogFont.lfUnderline != 0;
  return Attr;
}

TLogFont TextAttrToLogFont(const TTextAttr& Attr) {
  TLogFont LogFont;
  LogFont.lfHeight = Attr.Height;
  LogFont.lfWeight = Attr.Bold ? FW_BOLD : FW_NORMAL;
  LogFont.lfItalic = Attr.Italic ? 1 : 0;
  LogFont.lfUnderline = Attr.Underline ? 1 : 0;
  LogFont.lfCharSet = DEFAULT_CHARSET;
  // At most 31 bytes, not splitting a UTF-8 sequence, so a zero byte always ends it.
  size_t Length = std::min<size_t>(Attr.Name.size(), LF_FACESIZE - 1);
  // Backs up over UTF-8 continuation bytes (10xxxxxx): with 30 ASCII bytes followed by a two-byte
  // character, byte 31 is a continuation, so Length drops to 30 and the character is dropped
  // whole.
  while (Length > 0 && Length < Attr.Name.size() && (static_cast<uint8_t>(Attr.Name[Length]) & 0xC0) == 0x80)
    --Length;
  std::memcpy(LogFont.lfFaceName, Attr.Name.data(), Length);
  return LogFont;
}

TFont TextAttrToFont(const TTextAttr& Attr) {
  const TLogFont LogFont = TextAttrToLogFont(Attr);
  const TTextAttr Cut = LogFontToTextAttr(LogFont);
  TFont Font;
  Font.Name = Cut.Name;
  Font.Height = Cut.Height;
  Font.Style = static_cast<uint8_t>((Cut.Bold ? fsBold : 0) | (Cut.Italic ? fsItalic : 0) |
                                    (Cut.Underline ? fsUnderline : 0));
  return Font;
}

namespace {

// The measuring context's overhang: only synthesized raster fonts have one.
constexpr int32_t Overhang = 0;

TCharWidths WidthsOf(const TFontMetrics& Metrics, char32_t Ch, int32_t X) {
  // The new X is RoundUpTo(X + 1, 8 × AveCharWidth); the + 1 makes a tab that already sits at such
  // a value still move.
  if (Ch == U'\t')
    return {0, RoundUpTo(X + 1, 8 * Metrics.AveCharWidth()) - X, 0};
  if (Ch == U'\n' || Ch == U'\r')
    return {};
  TCharWidths W;
  if (Metrics.TrueType()) {
    // A TrueType font that gives no widths for the character falls back to the average width.
    if (!Metrics.CharWidths(Ch, W))
      W = {0, Metrics.AveCharWidth() + Overhang, -Overhang};
    return W;
  }
  return {0, Metrics.Advance(Ch), -Overhang};
}

} // namespace

TTextInfo LayoutText(const std::string& Text, const TTextAttr& Attr) {
  TTextInfo Info;
  if (Text.empty())
    return Info;
  const TFontMetrics Metrics(TextAttrToFont(Attr));
  Info.TrueType = Metrics.TrueType();
  Info.Ascent = Metrics.Ascent();
  Info.Descent = Metrics.Descent();
  Info.LineHeight = Metrics.Height() + Metrics.ExternalLeading();

  const std::u32string Chars = DecodeUtf8(Text);
  Info.Count = static_cast<int32_t>(Chars.size());
  Info.Positions.reserve(Chars.size());
  int32_t X = 0;
  int32_t Y = 0;
  Info.LineCount = 1;
  // Starts inverted so the first character sets all four sides.
  TRect Box{INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN}; // Right and Bottom inclusive here
  for (size_t I = 0; I < Chars.size(); ++I) {
    const TCharWidths W = WidthsOf(Metrics, Chars[I], X);
    Info.Positions.push_back({X, Y});
    // A negative A width reaches left of the pen, and a positive C width reaches past the advance;
    // the other signs never shrink the box.
    Box.Left = std::min(Box.Left, X + std::min(W.A, 0));
    Box.Top = std::min(Box.Top, Y);
    Box.Right = std::max(Box.Right, X + W.A + W.B + std::max(W.C, 0));
    Box.Bottom = std::max(Box.Bottom, Y + Metrics.Height() - 1);
    X += W.A + W.B + W.C;
    // Only a carriage return breaks a line, and a line feed has zero width, so "\r\n" counts as
    // one break; LineCount grows only when more characters follow.
    if (Chars[I] == U'\r') {
      Info.MaxLineWidth = std::max(Info.MaxLineWidth, X);
      if (I + 1 < Chars.size())
        ++Info.LineCount;
      X = 0;
      Y += Info.LineHeight;
    }
  }
  // After a final carriage return X is 0 and that line's width has already been counted.
  if (Chars.back() != U'\r')
    Info.MaxLineWidth = std::max(Info.MaxLineWidth, X);
  Info.TotalHeight = Info.LineHeight + Y;
  // Converts the inclusive Right and Bottom to the exclusive form of TRect.
  Info.Rect = {Box.Left, Box.Top, Box.Right + 1, Box.Bottom + 1};
  return Info;
}

// Empty text gives the default rectangle of an empty TTextInfo.
TRect TextExtent(const std::string& Text, const TTextAttr& Attr) { return LayoutText(Text, Attr).Rect; }

} // namespace kreslio
