/*
 * Reads a class's list of children from raw bytes. It strips a UTF-8 mark, decodes the text,
 * splits it into lines, trims each line and turns each name into a folder name with
 * SafeFolderName. Names are then grouped by the FolderKey of their folder. A group holding one
 * distinct name offers its first entry, and a group with two distinct names offers none. The
 * children are sorted at the end. Each skipped or refused line adds a "FILE:LINE: " problem.
 * LoadClassList reads one byte past the limit to detect an oversize file.
 */
#include "formats/ClassList.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <map>

#include "formats/ActivityText.h"
#include "util/Errors.h"
#include "util/FolderName.h"
#include "util/NaturalOrder.h"
#include "util/Paths.h"
#include "util/Translate.h"

namespace kreslio {

namespace {

std::string Where(const std::string& FileName, int32_t Line) {
  return FileName + ":" + std::to_string(Line) + ": ";
}

// The lines of Text at "\r\n", "\n" or "\r".
std::vector<std::string_view> SplitLines(std::string_view Text) {
  std::vector<std::string_view> Lines;
  size_t Start = 0;
  for (size_t I = 0; I < Text.size(); ++I) {
    if (Text[I] != '\n' && Text[I] != '\r')
      continue;
    // A line end at the very end of Text adds no empty last line; "a\r\nb\n" gives "a" and "b".
    Lines.push_back(Text.substr(Start, I - Start));
    // CRLF counts as a single line end, so "a\r\n\r\nb" gives "a", "" and "b".
    if (Text[I] == '\r' && I + 1 < Text.size() && Text[I + 1] == '\n')
      ++I;
    Start = I + 1;
  }
  // Text after the last line end is kept as a final line.
  if (Start < Text.size())
    Lines.push_back(Text.substr(Start));
  return Lines;
}

std::string_view Trimmed(std::string_view S) {
  // The 0x1A byte, form feed and vertical tab count as blanks along with spaces and tabs.
  const size_t First = S.find_first_not_of(" \t\f\v\x1A");
  if (First == std::string_view::npos)
    return {};
  return S.substr(First, S.find_last_not_of(" \t\f\v\x1A") - First + 1);
}

bool Before(const TClassChild& A, const TClassChild& B) {
  // Compared by SortKey first, with the full name as the tie-break, so distinct names with equal
  // keys still get a fixed order.
  const int32_t ByKey = CompareNatural(SortKey(A.Name), SortKey(B.Name));
  return ByKey != 0 ? ByKey < 0 : CompareNatural(A.Name, B.Name) < 0;
}

// The file's name and the system's reason, taken before anything else may set errno.
EInOutError CannotRead(const std::string& FileName) {
  // errno is copied first because building the message may change it.
  const int Code = errno;
  return EInOutError(Fill(Tr("Cannot read \"%1\": %2"), {FileName, std::strerror(Code)}), Code);
}

} // namespace

TClassList ReadClassList(std::string_view Bytes, const std::string& FileName) {
  TClassList List;
  // The mark is removed before decoding so it does not become part of the first name.
  if (Bytes.size() >= 3 && Bytes.substr(0, 3) == "\xEF\xBB\xBF")
    Bytes.remove_prefix(3);
  const std::string Text = DecodeFileText(Bytes);
  std::vector<TClassChild> Read;
  int32_t LineNo = 0;
  for (std::string_view Line : SplitLines(Text)) {
    ++LineNo;
    const std::string_view Name = Trimmed(Line);
    // The comment test runs after trimming, so an indented "#" line is skipped too.
    if (Name.empty() || Name.front() == '#')
      continue;
    // The length is measured in bytes of the decoded UTF-8, where accented letters take more than
    // one byte.
    if (Name.size() > MaxChildNameBytes) {
      List.Problems.push_back(Where(FileName, LineNo) +
                              Fill(TrN("the name is longer than %1 byte; skipped",
                                       "the name is longer than %1 bytes; skipped", MaxChildNameBytes),
                                   {std::to_string(MaxChildNameBytes)}));
      continue;
    }
    // The line number is kept for the later repeat and clash messages.
    TClassChild Child{std::string(Name), SafeFolderName(Name), LineNo};
    if (Child.Folder.empty()) {
      List.Problems.push_back(Where(FileName, LineNo) +
                              Fill(Tr("\"%1\" has nothing usable as a folder name; skipped"), {Child.Name}));
      continue;
    }
    Read.push_back(std::move(Child));
  }
  // Folder key -> the names read with it; a key of two different names is
  // refused for both, so neither child ever sees the other's work.
  std::map<std::string, std::vector<size_t>> ByKey;
  // Indexes are pushed in file order, so each group's first entry is the earliest line.
  for (size_t I = 0; I < Read.size(); ++I)
    ByKey[FolderKey(Read[I].Folder)].push_back(I);
  for (const auto& [Key, Indexes] : ByKey) {
    const TClassChild& First = Read[Indexes.front()];
    bool Clash = false;
    for (size_t I : Indexes) {
      const TClassChild& Other = Read[I];
      if (I == Indexes.front())
        continue;
      // The same name written again is reported but does not count as a clash.
      if (Other.Name == First.Name) {
        List.Problems.push_back(Where(FileName, Other.Line) +
                                Fill(Tr("\"%1\" is listed again (line %2); offered once"),
                                     {Other.Name, std::to_string(First.Line)}));
        continue;
      }
      Clash = true;
      List.Problems.push_back(Where(FileName, Other.Line) +
                              Fill(Tr("\"%1\" (line %2) and \"%3\" (line %4) would share the folder \"%5\"; "
                                      "neither is offered: write them differently"),
                                   {First.Name, std::to_string(First.Line), Other.Name,
                                    std::to_string(Other.Line), First.Folder}));
    }
    // A group that holds only repeats of one name still offers that name once.
    if (!Clash)
      List.Children.push_back(First);
  }
  // The map's key order is not the order shown; children are sorted by Before.
  std::sort(List.Children.begin(), List.Children.end(), Before);
  return List;
}

TClassList LoadClassList(const std::string& ClassDir) {
  const std::string FileName = IncludeTrailingBackslash(ClassDir) + ClassListFileName;
  std::ifstream In(FileName, std::ios::binary);
  if (!In)
    throw CannotRead(FileName);
  std::string Bytes;
  // Asking for one byte more than the limit lets exactly 1048576 bytes pass while 1048577 are
  // refused.
  Bytes.resize(MaxClassListBytes + 1);
  In.read(Bytes.data(), static_cast<std::streamsize>(Bytes.size()));
  // Only bad() is checked: a file shorter than the request sets eof and fail, which is expected
  // here.
  if (In.bad())
    throw CannotRead(FileName);
  // gcount gives the bytes actually read.
  Bytes.resize(static_cast<size_t>(In.gcount()));
  if (Bytes.size() > MaxClassListBytes)
    throw EInOutError(Fill(Tr("\"%1\" is larger than 1 MB: not a list of names"), {FileName}));
  return ReadClassList(Bytes, FileName);
}

} // namespace kreslio
