#include "util/Utf8.h"

#include <cstddef>
#include <cstdint>

namespace kreslio {

void AppendUtf8(std::string& Out, char32_t C) {
  if (C > 0x10FFFF || (C >= 0xD800 && C <= 0xDFFF))
    C = 0xFFFD;
  if (C < 0x80) {
    Out += static_cast<char>(C);
  } else if (C < 0x800) {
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
    if ((B & 0xE0) == 0xC0) {
      Extra = 1, C = B & 0x1F, Min = 0x80;
    } else if ((B & 0xF0) == 0xE0) {
      Extra = 2, C = B & 0x0F, Min = 0x800;
    } else if ((B & 0xF8) == 0xF0) {
      Extra = 3, C = B & 0x07, Min = 0x10000;
    } else {
      Out += U'\uFFFD';
      ++I;
      continue;
    }
    int K = 1;
    for (; K <= Extra && I + K < N && (P[I + K] & 0xC0) == 0x80; ++K)
      C = (C << 6) | (P[I + K] & 0x3F);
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

bool IsValidUtf8(std::string_view Bytes) {
  size_t I = 0;
  while (I < Bytes.size()) {
    const auto C = static_cast<unsigned char>(Bytes[I]);
    if (C < 0x80) {
      ++I;
      continue;
    }
    size_t Length;
    uint32_t Min;
    uint32_t Code;
    if (C >= 0xC2 && C <= 0xDF) {
      Length = 2, Min = 0x80, Code = C & 0x1F;
    } else if (C >= 0xE0 && C <= 0xEF) {
      Length = 3, Min = 0x800, Code = C & 0x0F;
    } else if (C >= 0xF0 && C <= 0xF4) {
      Length = 4, Min = 0x10000, Code = C & 0x07;
    } else {
      return false;
    }
    if (I + Length > Bytes.size())
      return false;
    for (size_t K = 1; K < Length; ++K) {
      const auto T = static_cast<unsigned char>(Bytes[I + K]);
      if ((T & 0xC0) != 0x80)
        return false;
      Code = (Code << 6) | (T & 0x3F);
    }
    // Overlong forms, surrogates and values past U+10FFFF are not UTF-8.
    if (Code < Min || Code > 0x10FFFF || (Code >= 0xD800 && Code <= 0xDFFF))
      return false;
    I += Length;
  }
  return true;
}

} // namespace kreslio
