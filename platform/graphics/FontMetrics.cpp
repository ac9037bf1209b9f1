#include "platform/graphics/FontMetrics.h"

#include <cmath>
#include <unordered_map>
#include <vector>

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H

#include "platform/graphics/CairoPtr.h"
#include "util/Errors.h"
#include "util/Utf8.h"

namespace kreslio {

namespace {

// The family used when a font's own cannot be opened.
constexpr const char* FallbackFamily = "sans-serif";

// The em size of a font whose Height is 0 (the platform's default size).
constexpr double DefaultEmSize = 12;

// Design-unit metrics of the face, in the classic convention: the cell is
// the Windows ascent and descent of the OS/2 table when it has them.
struct TDesignMetrics {
  double UnitsPerEm = 2048;
  double Ascent = 0, Descent = 0, LineGap = 0, AveCharWidth = 0;
  bool TrueType = false;
};

TDesignMetrics ReadDesignMetrics(cairo_scaled_font_t* Scaled) {
  TDesignMetrics D;
  FT_Face Face = cairo_ft_scaled_font_lock_face(Scaled);
  if (!Face)
    return D;
  D.UnitsPerEm = Face->units_per_EM > 0 ? Face->units_per_EM : 2048;
  D.Ascent = Face->ascender;
  D.Descent = -Face->descender;
  D.TrueType = FT_IS_SFNT(Face);
  const auto* OS2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(Face, FT_SFNT_OS2));
  const auto* HHea = static_cast<const TT_HoriHeader*>(FT_Get_Sfnt_Table(Face, FT_SFNT_HHEA));
  if (OS2 && OS2->version != 0xFFFF && OS2->usWinAscent + OS2->usWinDescent > 0) {
    D.Ascent = OS2->usWinAscent;
    D.Descent = OS2->usWinDescent;
    D.AveCharWidth = OS2->xAvgCharWidth;
  }
  if (HHea) {
    // Extra line gap beyond what the Windows cell already includes.
    const double Gap = HHea->Line_Gap - ((D.Ascent + D.Descent) - (HHea->Ascender - HHea->Descender));
    D.LineGap = Gap > 0 ? Gap : 0;
  }
  cairo_ft_scaled_font_unlock_face(Scaled);
  if (D.Ascent + D.Descent <= 0) {
    D.Ascent = D.UnitsPerEm * 0.8;
    D.Descent = D.UnitsPerEm * 0.2;
  }
  return D;
}

TCairoScaledFont CreateScaledFace(const std::string& Family, const TFont& Font, double EmSize) {
  TCairoFontFace Face(cairo_toy_font_face_create(
      Family.c_str(), (Font.Style & fsItalic) ? CAIRO_FONT_SLANT_ITALIC : CAIRO_FONT_SLANT_NORMAL,
      (Font.Style & fsBold) ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL));
  cairo_matrix_t FontMatrix, Identity;
  cairo_matrix_init_scale(&FontMatrix, EmSize, EmSize);
  cairo_matrix_init_identity(&Identity);
  TCairoFontOptions Options(cairo_font_options_create());
  cairo_font_options_set_antialias(Options.get(), CAIRO_ANTIALIAS_GRAY);
  cairo_font_options_set_hint_metrics(Options.get(), CAIRO_HINT_METRICS_ON);
  cairo_font_options_set_hint_style(Options.get(), CAIRO_HINT_STYLE_SLIGHT);
  return TCairoScaledFont(cairo_scaled_font_create(Face.get(), &FontMatrix, &Identity, Options.get()));
}

bool IsFreeType(const TCairoScaledFont& Scaled) {
  return cairo_scaled_font_status(Scaled.get()) == CAIRO_STATUS_SUCCESS &&
         cairo_scaled_font_get_type(Scaled.get()) == CAIRO_FONT_TYPE_FT;
}

// A name from a file may select one of cairo's built-in faces ("@cairo:..."),
// which have no FreeType face to measure: such a font falls back to the
// default family, as an unknown name does through fontconfig.
TCairoScaledFont CreateScaledFont(const TFont& Font, double EmSize) {
  TCairoScaledFont Scaled = CreateScaledFace(Font.Name, Font, EmSize);
  if (IsFreeType(Scaled))
    return Scaled;
  Scaled = CreateScaledFace(FallbackFamily, Font, EmSize);
  if (!IsFreeType(Scaled))
    throw Exception("Cannot open the font \"" + Font.Name + "\"");
  return Scaled;
}

int32_t RoundToInt(double V) { return static_cast<int32_t>(std::lround(V)); }

} // namespace

struct TFontMetrics::TCache {
  std::unordered_map<char32_t, TCharWidths> Widths;
};

TFontMetrics::TFontMetrics(const TFont& Font) : FFont(Font), FCache(std::make_unique<TCache>()) {
  // Open at a nominal size first to read the design metrics, then at the
  // size the height convention asks for.
  TCairoScaledFont Probe = CreateScaledFont(Font, 64);
  const TDesignMetrics D = ReadDesignMetrics(Probe.get());
  const double Cell = D.Ascent + D.Descent;
  if (Font.Height < 0)
    FEmSize = -static_cast<double>(Font.Height);
  else if (Font.Height > 0)
    FEmSize = Font.Height * D.UnitsPerEm / Cell;
  else
    FEmSize = DefaultEmSize;
  const double Scale = FEmSize / D.UnitsPerEm;
  FAscent = RoundToInt(D.Ascent * Scale);
  FDescent = Font.Height > 0 ? Font.Height - FAscent : RoundToInt(D.Descent * Scale);
  FInternalLeading = FAscent + FDescent - RoundToInt(FEmSize);
  FExternalLeading = RoundToInt(D.LineGap * Scale);
  FTrueType = D.TrueType;
  TCairoScaledFont Scaled = CreateScaledFont(Font, FEmSize);
  FScaled = Scaled.release();
  FAveCharWidth = D.AveCharWidth > 0 ? RoundToInt(D.AveCharWidth * Scale) : Advance(U'x');
}

TFontMetrics::~TFontMetrics() { cairo_scaled_font_destroy(FScaled); }

bool TFontMetrics::CharWidths(char32_t Ch, TCharWidths& W) const {
  const auto It = FCache->Widths.find(Ch);
  if (It != FCache->Widths.end()) {
    W = It->second;
    return true;
  }
  // A code point UTF-8 cannot hold has no glyph; cairo would only refuse it.
  if (Ch == 0 || Ch > 0x10FFFF || (Ch >= 0xD800 && Ch <= 0xDFFF))
    return false;
  const std::string Utf8 = EncodeUtf8(std::u32string(1, Ch));
  cairo_glyph_t* Glyphs = nullptr;
  int NumGlyphs = 0;
  if (cairo_scaled_font_text_to_glyphs(FScaled, 0, 0, Utf8.c_str(), static_cast<int>(Utf8.size()), &Glyphs,
                                       &NumGlyphs, nullptr, nullptr, nullptr) != CAIRO_STATUS_SUCCESS)
    return false;
  cairo_text_extents_t E;
  cairo_scaled_font_glyph_extents(FScaled, Glyphs, NumGlyphs, &E);
  cairo_glyph_free(Glyphs);
  if (cairo_scaled_font_status(FScaled) != CAIRO_STATUS_SUCCESS || NumGlyphs < 1)
    return false;
  TCharWidths R;
  const int32_t Adv = RoundToInt(E.x_advance);
  if (E.width <= 0) {
    R = {0, Adv, 0};
  } else {
    R.A = static_cast<int32_t>(std::floor(E.x_bearing));
    R.B = static_cast<int32_t>(std::ceil(E.x_bearing + E.width)) - R.A;
    R.C = Adv - R.A - R.B;
  }
  FCache->Widths.emplace(Ch, R);
  W = R;
  return true;
}

int32_t TFontMetrics::Advance(char32_t Ch) const {
  TCharWidths W;
  if (!CharWidths(Ch, W))
    return FAveCharWidth;
  return W.A + W.B + W.C;
}

TSize TFontMetrics::TextExtent(const std::string& Text) const {
  int32_t CX = 0;
  for (char32_t C : DecodeUtf8(Text))
    CX += Advance(C);
  return {CX, Height()};
}

std::shared_ptr<const TFontMetrics> GetFontMetrics(const TFont& Font) {
  static std::vector<std::shared_ptr<const TFontMetrics>> Cache;
  constexpr size_t MaxCached = 32;
  for (const auto& M : Cache)
    if (M->Font().Name == Font.Name && M->Font().Height == Font.Height && M->Font().Style == Font.Style)
      return M;
  if (Cache.size() >= MaxCached)
    Cache.erase(Cache.begin());
  Cache.push_back(std::make_shared<const TFontMetrics>(Font));
  return Cache.back();
}

} // namespace kreslio
