/*
 * Lists a folder's "*.txt" file names and finds where a saved activity name falls among them, both
 * in natural order.
 */
#include "formats/ActivityList.h"

#include "util/FileSearch.h"
#include "util/NaturalOrder.h"
#include "util/Paths.h"

namespace kreslio {

std::vector<std::string> ScanActivityFiles(const std::string& Folder) {
  TFileSearchList List;
  FindFiles(IncludeTrailingBackslash(Folder) + "*.txt", List);
  std::vector<std::string> Names;
  Names.reserve(List.size());
  for (TFileSearchItem& Item : List)
    Names.push_back(std::move(Item.Name));
  return Names;
}

// Moves forward while the next entry sorts at or before Name, so Activities must already be in
// natural order; e.g. {a1, a3, a5} with "a4" stops at index 1.
int32_t FindActivityIndex(const std::vector<std::string>& Activities, std::string_view Name) {
  int32_t Index = 0;
  while (static_cast<size_t>(Index) + 1 < Activities.size() &&
         CompareNatural(Activities[static_cast<size_t>(Index) + 1], Name) <= 0)
    ++Index;
  return Index;
}

} // namespace kreslio
