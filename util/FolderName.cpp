#include "util/FolderName.h"

#include "util/Composition.h"
#include "util/Text.h"
#include "util/Utf8.h"

namespace kreslio {

namespace {

// The letter without its diacritics for U+00C0 to U+017F, lower case; '.'
// where there is no plain letter (the character is only folded).
constexpr std::string_view BaseLetters = "aaaaaa.ceeeeiiii.nooooo..uuuuy..aaaaaa.ceeeeiiii.nooooo..uuuuy.y"
                                         "aaaaaaccccccccdd..eeeeeeeeeegggggggghh..iiiiiiiii...jjkk.llllll."
                                         "...nnnnnn...oooooo..rrrrrrsssssssstttt..uuuuuuuuuuuuwwyyyzzzzzz.";

// Lower case for ASCII, Latin-1, Latin Extended-A and Cyrillic letters.
char32_t FoldCase(char32_t C) {
  if (C >= 'A' && C <= 'Z')
    return C + 32;
  if (C >= 0x410 && C <= 0x42F)
    return C + 0x20;
  if (C >= 0x400 && C <= 0x40F)
    return C + 0x50;
  if (C == 0x490)
    return 0x491;
  if (C >= 0xC0 && C <= 0xDE && C != 0xD7)
    return C + 0x20;
  if (C == 0x178)
    return 0xFF;
  // Latin Extended-A pairs an upper case letter with the next code, even
  // first except in the two runs where odd comes first.
  const bool OddFirst = (C >= 0x139 && C <= 0x148) || (C >= 0x179 && C <= 0x17E);
  if (C >= 0x100 && C <= 0x17F && C != 0x130 && C != 0x131 && C != 0x138 && C != 0x149 && C != 0x17F &&
      (C % 2 == (OddFirst ? 1u : 0u)))
    return C + 1;
  return C;
}

bool IsBlank(char32_t C) { return C == ' ' || C == 0xA0 || C == '\t'; }
bool IsControl(char32_t C) { return C < 0x20 || C == 0x7F || (C >= 0x80 && C < 0xA0); }
bool IsRefused(char32_t C) {
  return std::u32string_view(U"/\\:*?\"<>|").find(C) != std::u32string_view::npos;
}

// CON, PRN, AUX, NUL, COM1 to COM9, LPT1 to LPT9, alone or before a dot.
bool IsDeviceName(const std::string& Name) {
  const std::string Stem = UpperCase(Name.substr(0, Name.find('.')));
  for (const char* D : {"CON", "PRN", "AUX", "NUL"})
    if (Stem == D)
      return true;
  return Stem.size() == 4 && (Stem.compare(0, 3, "COM") == 0 || Stem.compare(0, 3, "LPT") == 0) &&
         Stem[3] >= '1' && Stem[3] <= '9';
}

} // namespace

std::string SafeFolderName(std::string_view Name) {
  std::u32string Out;
  bool PendingBlank = false;
  for (char32_t C : DecodeUtf8(std::string(Name))) {
    if (IsBlank(C)) {
      PendingBlank = !Out.empty();
      continue;
    }
    if (IsControl(C) || C == 0xFEFF || C == 0xFFFD)
      continue;
    if (Out.empty() && C == '.')
      continue;
    if (PendingBlank)
      Out += ' ';
    PendingBlank = false;
    Out += IsRefused(C) ? U'-' : C;
  }
  // A share's system drops trailing dots and blanks, which would join names.
  while (!Out.empty() && (Out.back() == '.' || Out.back() == ' '))
    Out.pop_back();
  std::string Folder = EncodeUtf8(Out);
  if (!Folder.empty() && IsDeviceName(Folder))
    Folder += '_';
  return Folder;
}

std::string FolderKey(std::string_view FolderName) {
  std::u32string Key = ComposeLetters(DecodeUtf8(std::string(FolderName)));
  for (char32_t& C : Key)
    C = FoldCase(C);
  return EncodeUtf8(Key);
}

std::string SortKey(std::string_view Name) {
  std::u32string Key = ComposeLetters(DecodeUtf8(std::string(Name)));
  for (char32_t& C : Key) {
    C = FoldCase(C);
    if (C >= 0xC0 && C <= 0x17F && BaseLetters[C - 0xC0] != '.')
      C = static_cast<char32_t>(BaseLetters[C - 0xC0]);
  }
  return EncodeUtf8(Key);
}

} // namespace kreslio
