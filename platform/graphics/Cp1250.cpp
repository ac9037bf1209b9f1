/*
 * Converts between UTF-8 and Windows-1250 through a table of the upper 128 bytes, built once from
 * iconv. The reverse map is derived from that same table, so both directions agree, and bytes
 * below 0x80 pass through unchanged.
 */
#include "platform/graphics/Cp1250.h"

#include <array>
#include <iconv.h>
#include <unordered_map>

#include "platform/graphics/FontMetrics.h"

namespace kreslio {

namespace {

// (iconv_t)-1 is what a failed iconv_open returns, so only a handle that was really opened is
// closed.
struct TIconvCloser {
  iconv_t Handle;
  ~TIconvCloser() {
    if (Handle != reinterpret_cast<iconv_t>(-1))
      iconv_close(Handle);
  }
};

// The upper half of the code page, asked of the C library once; bytes it
// leaves undefined map to U+FFFD.
const std::array<char32_t, 128>& UpperHalf() {
  static const std::array<char32_t, 128> Table = [] {
    std::array<char32_t, 128> T{};
    // If the converter cannot be opened, every table entry stays U+FFFD.
    TIconvCloser Cd{iconv_open("UTF-32LE", "CP1250")};
    for (int I = 0; I < 128; ++I) {
      T[I] = U'\uFFFD';
      if (Cd.Handle == reinterpret_cast<iconv_t>(-1))
        continue;
      char In = static_cast<char>(0x80 + I);
      unsigned char Out[4] = {};
      char* InP = &In;
      char* OutP = reinterpret_cast<char*>(Out);
      size_t InLeft = 1, OutLeft = 4;
      // The conversion state is reset before each single-byte conversion.
      iconv(Cd.Handle, nullptr, nullptr, nullptr, nullptr);
      // A byte counts only when it produced exactly four output bytes, which are read back as one
      // little-endian code point.
      if (iconv(Cd.Handle, &InP, &InLeft, &OutP, &OutLeft) != static_cast<size_t>(-1) && OutLeft == 0)
        T[I] = Out[0] | (Out[1] << 8) | (Out[2] << 16) | (char32_t(Out[3]) << 24);
    }
    return T;
  }();
  return Table;
}

} // namespace

std::string Utf8ToCp1250(const std::string& Text) {
  static const std::unordered_map<char32_t, char> Reverse = [] {
    std::unordered_map<char32_t, char> R;
    for (int I = 0; I < 128; ++I)
      if (UpperHalf()[I] != U'\uFFFD')
        R.emplace(UpperHalf()[I], static_cast<char>(0x80 + I));
    return R;
  }();
  std::string Out;
  for (char32_t C : DecodeUtf8(Text)) {
    if (C < 0x80) {
      Out += static_cast<char>(C);
      continue;
    }
    const auto It = Reverse.find(C);
    Out += It != Reverse.end() ? It->second : '?';
  }
  return Out;
}

std::string Cp1250ToUtf8(const std::string& Bytes) {
  std::u32string Chars;
  for (unsigned char B : Bytes)
    Chars += B < 0x80 ? char32_t(B) : UpperHalf()[B - 0x80];
  return EncodeUtf8(Chars);
}

} // namespace kreslio
