/*
 * Decodes raw file bytes to UTF-8, trims blanks and suggests a likely intended word. The
 * suggestion uses a case-insensitive edit distance in which a swap of neighbours counts as one
 * edit.
 */
#include "formats/ActivityText.h"

#include <algorithm>
#include <vector>

#include "util/Cp1250.h"
#include "util/Utf8.h"

namespace kreslio {

namespace {

bool IsBlank(char C) { return C == ' ' || C == '\t'; }

} // namespace

std::string DecodeFileText(std::string_view Bytes) {
  return IsValidUtf8(Bytes) ? std::string(Bytes) : Cp1250ToUtf8(Bytes);
}

// Validity is judged on the whole Line, not on Piece alone.
std::string DecodeLinePiece(std::string_view Line, std::string_view Piece) {
  return IsValidUtf8(Line) ? std::string(Piece) : Cp1250ToUtf8(Piece);
}

namespace {

// Only ASCII letters are folded; other bytes compare as they are.
char Upper(char C) { return C >= 'a' && C <= 'z' ? static_cast<char>(C - 'a' + 'A') : C; }

// Optimal string alignment distance: insertions, deletions, substitutions
// and swaps of neighbours.
size_t Distance(std::string_view A, std::string_view B) {
  const size_t N = A.size();
  const size_t M = B.size();
  // A full (N+1)x(M+1) table; NearMiss caps Word at 40 bytes, which bounds its size.
  std::vector<std::vector<size_t>> D(N + 1, std::vector<size_t>(M + 1));
  for (size_t I = 0; I <= N; ++I)
    D[I][0] = I;
  for (size_t J = 0; J <= M; ++J)
    D[0][J] = J;
  for (size_t I = 1; I <= N; ++I) {
    for (size_t J = 1; J <= M; ++J) {
      const size_t Cost = Upper(A[I - 1]) == Upper(B[J - 1]) ? 0 : 1;
      D[I][J] = std::min({D[I - 1][J] + 1, D[I][J - 1] + 1, D[I - 1][J - 1] + Cost});
      // A swapped neighbour pair costs one edit, e.g. "FROWARD" against "FORWARD" gives 1 instead
      // of 2.
      if (I > 1 && J > 1 && Upper(A[I - 1]) == Upper(B[J - 2]) && Upper(A[I - 2]) == Upper(B[J - 1]))
        D[I][J] = std::min(D[I][J], D[I - 2][J - 2] + 1);
    }
  }
  return D[N][M];
}

} // namespace

std::string NearMiss(std::string_view Word, const std::vector<std::string_view>& Candidates) {
  // Long words are not typing slips of short keys; this also bounds the work.
  if (Word.empty() || Word.size() > 40)
    return {};
  // E.g. "rigt" (four letters) allows 1 edit, "forwad" allows 2.
  const size_t Allowed = Word.size() <= 4 ? 1 : 2;
  std::string Best;
  // Starting one above Allowed accepts only distances up to Allowed; the strict comparison keeps
  // the earliest candidate on ties.
  size_t BestDistance = Allowed + 1;
  for (const std::string_view C : Candidates) {
    const size_t D = Distance(Word, C);
    // A candidate equal to Word apart from case (distance 0) is never suggested.
    if (D > 0 && D < BestDistance) {
      BestDistance = D;
      Best = std::string(C);
    }
  }
  return Best;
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
