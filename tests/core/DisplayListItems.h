/*
 * Helpers for display list tests: one copies a list's items into a vector, and the others build
 * expected items, so whole lists compare in one assertion. Line colour and width default to 0 and
 * 1, and a dot's colour and size to 0 and 1.
 */
#pragma once

// Building and reading display list items in tests.

#include <vector>

#include "engine/DisplayList.h"

namespace kreslio::testing {

inline std::vector<TDisplayListItem> Items(const TDisplayList& L) {
  std::vector<TDisplayListItem> R;
  for (int32_t I = 0; I < L.Count(); ++I)
    R.push_back(L[I]);
  return R;
}

inline TDisplayListItem Move(int32_t X, int32_t Y) { return {dkMove, X, Y, 0, 0}; }
inline TDisplayListItem Line(int32_t X, int32_t Y, int32_t C = 0, int32_t W = 1) {
  return {dkLine, X, Y, C, W};
}
inline TDisplayListItem Dot(int32_t X, int32_t Y, int32_t C = 0, int32_t S = 1) {
  return {dkDot, X, Y, C, S};
}
inline TDisplayListItem Fill(int32_t X, int32_t Y, int32_t C, int32_t End) { return {dkFill, X, Y, C, End}; }
inline TDisplayListItem FillEnd(int32_t X, int32_t Y) { return {dkFillEnd, X, Y, 0, 0}; }

} // namespace kreslio::testing
