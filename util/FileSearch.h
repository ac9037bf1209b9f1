#pragma once

// Searching a folder for the entries that match a name pattern, sorted in the
// natural order, folders first.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kreslio {

enum TFileItemKind : uint8_t { fkDirectory = 0, fkFile = 1 };

struct TFileSearchItem {
  std::string Name; // without its folder
  uint8_t Kind = fkFile;
  bool Hidden = false; // the name begins with "."
  bool ReadOnly = false;
  bool System = false; // no such attribute here; always false
};
using TFileSearchList = std::vector<TFileSearchItem>;

int32_t CompareFileItems(const TFileSearchItem& A, const TFileSearchItem& B);

// "*" and "?" wildcards; letters match in either case, so "*.txt" finds
// "X.TXT" from folders copied off case-insensitive systems.
bool MatchesPattern(std::string_view Name, std::string_view Pattern);

// Fills List with the files of the folder part of Pattern (up to its last
// "/" or "\") whose names match the rest; folders and hidden entries are left
// out. A missing folder gives an empty list; nothing is raised.
void FindFiles(const std::string& Pattern, TFileSearchList& List);

} // namespace kreslio
