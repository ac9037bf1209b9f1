/*
 * Converts between code points and UTF-8 bytes. AppendUtf8 is the one encoder, and both EncodeUtf8
 * overloads use it. DecodeUtf8 walks the bytes, accepts only shortest-form sequences of scalar
 * values, and emits U+FFFD for anything else.
 */
#include "util/Utf8.h"

namespace kreslio {

void AppendUtf8(std::string& Out, char32_t C) {
  // Replacing first means every later branch sees a value no higher than U+10FFFF, so four bytes
  // always suffice.
  if (C > 0x10FFFF || (C >= 0xD800 && C <= 0xDFFF))
    C = 0xFFFD;
  if (C < 0x80) {
    Out += static_cast<char>(C);
  } else if (C < 0x800) {
    // For example, U+00E9 gives 0xC0 | 0x03 = 0xC3, then 0x80 | 0x29 = 0xA9.
    Out += static_cast<char>(0xC0 | (C >> 6));
    Out += static_cast<char>(0x80 | (C & 0x3F));
  } else if (C < 0x10000) {
    Out += static_cast<char>(0xE0 | (C >> 12));
    Out += static_cast<char>(0x80 | ((C >> 6) & 0x3F));
    Out += static_cast<char>(0x80 | (C & 0x3F));
  } else {
    Out += static_cast<char>(0xF0 | (C >> 18));
    Out += static_cast<char>(0x80 | ((C >> 12) & 0x3F));
    Out += static_cast<char>(0x80 | ((C >> 6) & 0x3F));
    Out += static_cast<char>(0x80 | (C & 0x3F));
  }
}

std::string EncodeUtf8(char32_t C) {
  std::string S;
  AppendUtf8(S, C);
  return S;
}

std::string EncodeUtf8(const std::u32string& Text) {
  std::string S;
  // Reserves one byte per code point, the minimum; longer encodings make the string grow.
  S.reserve(Text.size());
  for (const char32_t C : Text)
    AppendUtf8(S, C);
  return S;
}

std::u32string DecodeUtf8(const std::string& Text) {
  std::u32string Out;
  Out.reserve(Text.size());
  const auto* P = reinterpret_cast<const unsigned char*>(Text.data());
  const size_t N = Text.size();
  size_t I = 0;
  while (I < N) {
    const unsigned char B = P[I];
    int Extra = 0;
    char32_t C = 0, Min = 0;
    if (B < 0x80) {
      Out += B;
      ++I;
      continue;
    }
    // The lead-byte patterns 110xxxxx, 1110xxxx and 11110xxx set how many continuation bytes
    // follow and the smallest value that length may carry, which is how overlong forms are caught.
    if ((B & 0xE0) == 0xC0) {
      Extra = 1, C = B & 0x1F, Min = 0x80;
    } else if ((B & 0xF0) == 0xE0) {
      Extra = 2, C = B & 0x0F, Min = 0x800;
    } else if ((B & 0xF8) == 0xF0) {
      Extra = 3, C = B & 0x07, Min = 0x10000;
    } else {
      // A stray continuation byte, or a lead byte from 0xF8 to 0xFF, is replaced on its own.
      Out += U'\uFFFD';
      ++I;
      continue;
    }
    int K = 1;
    // Stops at the first byte that is not 10xxxxxx or at the end, so a truncated sequence leaves K
    // no higher than Extra.
    for (; K <= Extra && I + K < N && (P[I + K] & 0xC0) == 0x80; ++K)
      C = (C << 6) | (P[I + K] & 0x3F);
    // For example, C0 80 decodes to 0, below Min 0x80, so it is overlong; ED A0 80 decodes to
    // 0xD800, a surrogate.
    if (K <= Extra || C < Min || C > 0x10FFFF || (C >= 0xD800 && C <= 0xDFFF)) {
      Out += U'\uFFFD';
      I += K; // skip the lead byte and the continuation bytes it took
      continue;
    }
    Out += C;
    I += K;
  }
  return Out;
}

} // namespace kreslio
