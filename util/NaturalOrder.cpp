/*
 * Compares names in natural order and sorts lists of item pointers. TTokenScanner walks a name
 * once and yields text and number pieces as views into it. SplitTokens copies these pieces out,
 * while CompareNatural advances two scanners in step without allocating. Pieces compare by kind,
 * then by number value, then by case-folded text. Only names that tie on every piece reach
 * CompareExact, which decides by the exact bytes. SortList is a partition quicksort driven by the
 * caller's comparison function.
 */
#include "util/NaturalOrder.h"

#include <algorithm>
#include <utility>

#include "util/Utils.h"

namespace kreslio {

namespace {

enum TSplitState { ssStart, ssText, ssTextSign, ssAfterNumber, ssNumber };

bool IsSign(char C) { return C == '+' || C == '-'; }
bool IsDigit(char C) { return C >= '0' && C <= '9'; }
bool IsBlank(char C) { return C == ' ' || C == '\t'; }

// Folds ASCII letters only; every other byte, UTF-8 bytes among them, is returned unchanged.
unsigned char Fold(char C) {
  const auto U = static_cast<unsigned char>(C);
  return U >= 'A' && U <= 'Z' ? static_cast<unsigned char>(U + ('a' - 'A')) : U;
}

int32_t Sign(int64_t V) { return V < 0 ? -1 : V > 0 ? 1 : 0; }

// Names equal but for letter case: the lower-case letter first at the first
// difference, other bytes by value.
int32_t CompareExact(std::string_view A, std::string_view B) {
  const size_t N = std::min(A.size(), B.size());
  for (size_t I = 0; I < N; ++I) {
    if (A[I] == B[I])
      continue;
    const auto CA = static_cast<unsigned char>(A[I]);
    const auto CB = static_cast<unsigned char>(B[I]);
    if (Fold(A[I]) == Fold(B[I]))
      return CA >= 'a' ? -1 : 1;
    return Sign(static_cast<int64_t>(CA) - CB);
  }
  // When one name is a prefix of the other, the shorter name comes first.
  return Sign(static_cast<int64_t>(A.size()) - static_cast<int64_t>(B.size()));
}

} // namespace

namespace {

// The state machine of SplitTokens, resumable, so that comparing two names
// needs no allocation.
class TTokenScanner {
public:
  explicit TTokenScanner(std::string_view Name) : FName(Name) {}

  bool Next(uint8_t& Kind, std::string_view& Text) {
    while (FI < FName.size()) {
      const size_t I = FI++;
      const char C = FName[I];
      const bool Sgn = IsSign(C);
      const bool Dig = IsDigit(C);
      // A sign may begin a number only at the start or right after a blank;
      // elsewhere (after a letter, a digit or another sign) it is text.
      const bool SignStartsNumber = Sgn && I > 0 && IsBlank(FName[I - 1]);
      switch (FState) {
      case ssStart:
        // A leading sign goes to ssAfterNumber, where a following digit starts a number, so "-5"
        // is a single number piece. "-a" stays text.
        FState = Sgn ? ssAfterNumber : Dig ? ssNumber : ssText;
        break;
      case ssText:
        if (SignStartsNumber) {
          FState = ssTextSign;
        } else if (Dig) {
          FState = ssNumber;
          return Emit(stText, I, I, Kind, Text);
        }
        break;
      case ssTextSign:
        if (Dig) {
          FState = ssNumber;
          // The text piece ends before the sign. For "a -5", the pieces are the text "a " and the
          // number "-5".
          return Emit(stText, I - 1, I - 1, Kind, Text);
        }
        FState = ssText;
        break;
      case ssAfterNumber:
        FState = SignStartsNumber ? ssTextSign : Dig ? ssNumber : ssText;
        break;
      case ssNumber:
        if (Sgn) {
          FState = ssText; // "5-3": the sign is text, not the next number's
          return Emit(stNumber, I, I, Kind, Text);
        }
        if (!Dig) {
          // Unlike ssText, the state after a number lets a sign that follows a blank start the
          // next number.
          FState = ssAfterNumber;
          return Emit(stNumber, I, I, Kind, Text);
        }
        break;
      }
    }
    // FDone stops the final piece from being emitted twice; an empty name yields no pieces at all.
    if (FDone || FState == ssStart)
      return false;
    FDone = true;
    // Whatever lies between FFrom and the end is the last piece. A trailing ssTextSign counts as
    // text.
    return Emit(FState == ssNumber ? stNumber : stText, FName.size(), FName.size(), Kind, Text);
  }

private:
  // The piece from FFrom up to End (exclusive); the next begins at NewFrom.
  bool Emit(uint8_t PieceKind, size_t End, size_t NewFrom, uint8_t& Kind, std::string_view& Text) {
    Kind = PieceKind;
    Text = FName.substr(FFrom, End - FFrom);
    FFrom = NewFrom;
    return true;
  }

  std::string_view FName;
  size_t FI = 0;
  size_t FFrom = 0;
  TSplitState FState = ssStart;
  bool FDone = false;
};

} // namespace

TStringTokens SplitTokens(std::string_view Name) {
  TStringTokens Tokens;
  TTokenScanner Scanner(Name);
  uint8_t Kind;
  std::string_view Text;
  while (Scanner.Next(Kind, Text))
    Tokens.push_back({Kind, std::string(Text)});
  return Tokens;
}

int32_t CompareTextIgnoreCase(std::string_view A, std::string_view B) {
  const size_t N = std::min(A.size(), B.size());
  for (size_t I = 0; I < N; ++I) {
    const unsigned char CA = Fold(A[I]);
    const unsigned char CB = Fold(B[I]);
    if (CA != CB)
      return CA < CB ? -1 : 1;
  }
  return Sign(static_cast<int64_t>(A.size()) - static_cast<int64_t>(B.size()));
}

int32_t CompareNatural(std::string_view A, std::string_view B) {
  TTokenScanner SA(A);
  TTokenScanner SB(B);
  for (;;) {
    uint8_t KA, KB;
    std::string_view TA, TB;
    const bool HasA = SA.Next(KA, TA);
    const bool HasB = SB.Next(KB, TB);
    if (!HasA || !HasB) {
      if (HasA != HasB)
        return HasA ? 1 : -1; // fewer pieces first
      break;
    }
    if (KA != KB)
      return KA == stNumber ? -1 : 1; // a number before text keeps the order total
    if (KA == stNumber) {
      // Number pieces are parsed with StrToIntRange over the full int32 range. When the values
      // tie, the digits are then compared as text below.
      const int32_t VA = StrToIntRange(TA, INT32_MIN, INT32_MAX, 0);
      const int32_t VB = StrToIntRange(TB, INT32_MIN, INT32_MAX, 0);
      if (VA != VB)
        return VA < VB ? -1 : 1;
    }
    // Text pieces, and number pieces of equal value, compare without regard to ASCII case.
    const int32_t R = CompareTextIgnoreCase(TA, TB);
    if (R != 0)
      return R;
  }
  // Every piece tied, so the exact bytes decide: "a.txt" sorts before "A.txt".
  return CompareExact(A, B);
}

void SortList(TSortList& List, int32_t First, int32_t Last, TSortCompare Compare, void* Data) {
  int32_t Lo = First;
  int32_t Hi = Last;
  while (Lo < Hi) {
    // The pivot is held as the item pointer rather than a slot, so swaps that move its pair do not
    // change what the partition compares against.
    const void* Pivot = List[static_cast<size_t>((Lo + Hi) >> 1)].Item;
    int32_t I = Lo;
    int32_t J = Hi;
    do {
      // The scans stop at the pivot item, or at an item already swapped, at the latest, so with a
      // consistent Compare they stay in range without a bounds check.
      while (Compare(List[static_cast<size_t>(I)].Item, Pivot, Data) < 0)
        ++I;
      while (Compare(List[static_cast<size_t>(J)].Item, Pivot, Data) > 0)
        --J;
      if (I <= J) {
        if (I < J)
          std::swap(List[static_cast<size_t>(I)], List[static_cast<size_t>(J)]);
        ++I;
        --J;
      }
    } while (I <= J);
    // For example, with Lo 0, Hi 9, J 3 and I 5, the call recurses on 0..3 and the loop continues
    // with 5..9.
    if (J - Lo < Hi - I) {
      SortList(List, Lo, J, Compare, Data);
      Lo = I;
    } else {
      SortList(List, I, Hi, Compare, Data);
      Hi = J;
    }
  }
}

} // namespace kreslio
