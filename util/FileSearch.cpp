/*
 * Lists the files of one folder whose names match a case-insensitive wildcard, and sorts them in
 * natural order. FindFiles splits the pattern into a folder and a mask, reads the folder entry by
 * entry, and filters the names with MatchesPattern. It uses fstatat to settle entries whose type
 * readdir leaves open, and drops hidden entries and folders. The remaining items are sorted
 * through SortList, using pairs that point into a local vector, and then moved into List in the
 * sorted order.
 */
#include "util/FileSearch.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <memory>

#include "util/Capacity.h"
#include "util/NaturalOrder.h"

namespace kreslio {

namespace {

struct TDirCloser {
  void operator()(DIR* D) const { closedir(D); }
};
using TDirHandle = std::unique_ptr<DIR, TDirCloser>;

char FoldChar(char C) { return C >= 'A' && C <= 'Z' ? static_cast<char>(C + ('a' - 'A')) : C; }

int32_t CompareItems(const void* A, const void* B, void*) {
  return CompareFileItems(*static_cast<const TFileSearchItem*>(A), *static_cast<const TFileSearchItem*>(B));
}

} // namespace

int32_t CompareFileItems(const TFileSearchItem& A, const TFileSearchItem& B) {
  if (A.Kind != B.Kind)
    return A.Kind < B.Kind ? -1 : 1;
  return CompareNatural(A.Name, B.Name);
}

bool MatchesPattern(std::string_view Name, std::string_view Pattern) {
  // Iterative matching with one backtrack point: linear in practice, never
  // exponential on patterns with many stars.
  size_t N = 0, P = 0, StarP = std::string_view::npos, StarN = 0;
  // On a mismatch after a star, P returns to just after the star and the star takes one more
  // character. For example, "a*b" against "axxb" retries at each x until the b lines up.
  while (N < Name.size()) {
    if (P < Pattern.size() && Pattern[P] == '*') {
      StarP = P++;
      StarN = N;
    } else if (P < Pattern.size() && (Pattern[P] == '?' || FoldChar(Pattern[P]) == FoldChar(Name[N]))) {
      ++P;
      ++N;
    } else if (StarP != std::string_view::npos) {
      P = StarP + 1;
      N = ++StarN;
    } else {
      return false;
    }
  }
  // Trailing stars match an empty remainder, so "abc*" matches "abc".
  while (P < Pattern.size() && Pattern[P] == '*')
    ++P;
  return P == Pattern.size();
}

void FindFiles(const std::string& Pattern, TFileSearchList& List) {
  List.clear();
  const size_t Slash = Pattern.find_last_of("/\\");
  const std::string Folder = Slash == std::string::npos ? std::string(".") : Pattern.substr(0, Slash + 1);
  const std::string Mask = Slash == std::string::npos ? Pattern : Pattern.substr(Slash + 1);
  TDirHandle Dir(opendir(Folder.c_str()));
  if (!Dir)
    return;
  // The descriptor lets fstatat and faccessat resolve each name relative to the open folder rather
  // than the working directory.
  const int Fd = dirfd(Dir.get());
  std::vector<TFileSearchItem> Found;
  Found.reserve(16);
  while (const dirent* Entry = readdir(Dir.get())) {
    const std::string Name = Entry->d_name;
    if (Name == "." || Name == "..")
      continue;
    if (!MatchesPattern(Name, Mask))
      continue;
    bool IsDirectory = Entry->d_type == DT_DIR;
    if (Entry->d_type != DT_DIR && Entry->d_type != DT_REG) {
      // Links count as what they point to, as the application opens them.
      struct stat Info {};
      if (fstatat(Fd, Name.c_str(), &Info, 0) != 0)
        continue;
      IsDirectory = S_ISDIR(Info.st_mode);
    }
    TFileSearchItem Item;
    Item.Name = Name;
    Item.Kind = IsDirectory ? fkDirectory : fkFile;
    Item.Hidden = Name[0] == '.';
    // Read-only here means this process may not write the entry.
    Item.ReadOnly = faccessat(Fd, Name.c_str(), W_OK, 0) != 0;
    if (Item.Hidden || Item.Kind == fkDirectory)
      continue;
    // Grows in the steps of CapacityAbove rather than by the vector's own rule.
    if (Found.size() == Found.capacity())
      Found.reserve(static_cast<size_t>(CapacityAbove(static_cast<int32_t>(Found.size()))));
    Found.push_back(std::move(Item));
  }
  if (Found.empty())
    return;
  TSortList Pairs(Found.size());
  for (size_t I = 0; I < Found.size(); ++I)
    Pairs[I] = {static_cast<int32_t>(I), &Found[I]};
  // Found is no longer resized, so the Item pointers stay valid during the sort. Only the pairs
  // move, and Index then says which item to move into List.
  SortList(Pairs, 0, static_cast<int32_t>(Pairs.size()) - 1, CompareItems, nullptr);
  List.reserve(Pairs.size());
  for (const TSortPair& Pair : Pairs)
    List.push_back(std::move(Found[static_cast<size_t>(Pair.Index)]));
}

} // namespace kreslio
