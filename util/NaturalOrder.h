#pragma once

// The natural order of names: runs of digits compare by their numeric value,
// so "2.txt" comes before "10.txt".

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kreslio {

enum TStringTokenKind : uint8_t { stText = 0, stNumber = 1 };

struct TStringToken {
  uint8_t Kind = stText;
  std::string Text;
};
using TStringTokens = std::vector<TStringToken>;

// Splits a name into text and number pieces. A sign directly before digits
// belongs to the number only at the start of the name or after a blank.
TStringTokens SplitTokens(std::string_view Name);

// Negative, 0 or positive; a total order, equal only for identical names.
// Where a number piece meets a text piece, the number orders first.
int32_t CompareNatural(std::string_view A, std::string_view B);

// Letters compared without regard to ASCII case, other bytes by value.
int32_t CompareTextIgnoreCase(std::string_view A, std::string_view B);

using TSortCompare = int32_t (*)(const void* A, const void* B, void* Data);

struct TSortPair {
  int32_t Index = 0;
  const void* Item = nullptr;
};
using TSortList = std::vector<TSortPair>;

// Quicksort of List[First..Last] in place; recursion only into the smaller
// part, so the depth stays logarithmic. Equal items keep no particular order.
void SortList(TSortList& List, int32_t First, int32_t Last, TSortCompare Compare, void* Data);

} // namespace kreslio
