#include "formats/ActivityText.h"

#include <array>
#include <cstdint>

namespace kreslio {

namespace {

// Windows-1250 bytes 0x80..0xFF; the five unassigned bytes show as U+FFFD.
constexpr std::array<uint16_t, 128> Cp1250High = {
    0x20AC, 0xFFFD, 0x201A, 0xFFFD, 0x201E, 0x2026, 0x2020, 0x2021, 0xFFFD, 0x2030, 0x0160, 0x2039, 0x015A,
    0x0164, 0x017D, 0x0179, 0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0xFFFD, 0x2122,
    0x0161, 0x203A, 0x015B, 0x0165, 0x017E, 0x017A, 0x00A0, 0x02C7, 0x02D8, 0x0141, 0x00A4, 0x0104, 0x00A6,
    0x00A7, 0x00A8, 0x00A9, 0x015E, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x017B, 0x00B0, 0x00B1, 0x02DB, 0x0142,
    0x00B4, 0x00B5, 0x00B6, 0x00B7, 0x00B8, 0x0105, 0x015F, 0x00BB, 0x013D, 0x02DD, 0x013E, 0x017C, 0x0154,
    0x00C1, 0x00C2, 0x0102, 0x00C4, 0x0139, 0x0106, 0x00C7, 0x010C, 0x00C9, 0x0118, 0x00CB, 0x011A, 0x00CD,
    0x00CE, 0x010E, 0x0110, 0x0143, 0x0147, 0x00D3, 0x00D4, 0x0150, 0x00D6, 0x00D7, 0x0158, 0x016E, 0x00DA,
    0x0170, 0x00DC, 0x00DD, 0x0162, 0x00DF, 0x0155, 0x00E1, 0x00E2, 0x0103, 0x00E4, 0x013A, 0x0107, 0x00E7,
    0x010D, 0x00E9, 0x0119, 0x00EB, 0x011B, 0x00ED, 0x00EE, 0x010F, 0x0111, 0x0144, 0x0148, 0x00F3, 0x00F4,
    0x0151, 0x00F6, 0x00F7, 0x0159, 0x016F, 0x00FA, 0x0171, 0x00FC, 0x00FD, 0x0163, 0x02D9,
};

void AppendUtf8(std::string& Out, uint32_t C) {
  if (C < 0x80) {
    Out.push_back(static_cast<char>(C));
  } else if (C < 0x800) {
    Out.push_back(static_cast<char>(0xC0 | (C >> 6)));
    Out.push_back(static_cast<char>(0x80 | (C & 0x3F)));
  } else {
    Out.push_back(static_cast<char>(0xE0 | (C >> 12)));
    Out.push_back(static_cast<char>(0x80 | ((C >> 6) & 0x3F)));
    Out.push_back(static_cast<char>(0x80 | (C & 0x3F)));
  }
}

bool IsBlank(char C) { return C == ' ' || C == '\t'; }

} // namespace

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

std::string Cp1250BytesToUtf8(std::string_view Bytes) {
  std::string Out;
  Out.reserve(Bytes.size() * 2);
  for (const char B : Bytes) {
    const auto C = static_cast<unsigned char>(B);
    AppendUtf8(Out, C < 0x80 ? C : Cp1250High[C - 0x80]);
  }
  return Out;
}

std::string DecodeFileText(std::string_view Bytes) {
  return IsValidUtf8(Bytes) ? std::string(Bytes) : Cp1250BytesToUtf8(Bytes);
}

std::string_view TrimLeft(std::string_view S) {
  while (!S.empty() && IsBlank(S.front()))
    S.remove_prefix(1);
  return S;
}

std::string_view TrimRight(std::string_view S) {
  while (!S.empty() && IsBlank(S.back()))
    S.remove_suffix(1);
  return S;
}

} // namespace kreslio
