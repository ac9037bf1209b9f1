#include "util/NaturalOrder.h"

#include <algorithm>
#include <utility>

#include "util/Utils.h"

namespace kreslio {

namespace {

enum TSplitState { ssStart, ssText, ssTextSign, ssAfterNumber, ssNumber };

bool IsSign(char C) { return C == '+' || C == '-'; }
bool IsDigit(char C) { return C >= '0' && C <= '9'; }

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
  return Sign(static_cast<int64_t>(A.size()) - static_cast<int64_t>(B.size()));
}

} // namespace

TStringTokens SplitTokens(std::string_view Name) {
  TStringTokens Tokens;
  const int64_t Length = static_cast<int64_t>(Name.size());
  int64_t From = 0; // 0-based start of the current piece
  TSplitState State = ssStart;
  auto Emit = [&](uint8_t Kind, int64_t To) { // To is exclusive
    if (To > From)
      Tokens.push_back(
          {Kind, std::string(Name.substr(static_cast<size_t>(From), static_cast<size_t>(To - From)))});
    else
      Tokens.push_back({Kind, std::string()});
  };
  for (int64_t I = 0; I < Length; ++I) {
    const char C = Name[static_cast<size_t>(I)];
    const bool Sgn = IsSign(C);
    const bool Dig = IsDigit(C);
    switch (State) {
    case ssStart:
      State = Sgn ? ssAfterNumber : Dig ? ssNumber : ssText;
      break;
    case ssText:
      if (Sgn) {
        State = ssTextSign;
      } else if (Dig) {
        Emit(stText, I);
        From = I;
        State = ssNumber;
      }
      break;
    case ssTextSign:
      if (Dig) {
        Emit(stText, I - 1);
        From = I - 1;
        State = ssNumber;
      } else if (!Sgn) {
        State = ssText;
      }
      break;
    case ssAfterNumber:
      State = Sgn ? ssTextSign : Dig ? ssNumber : ssText;
      break;
    case ssNumber:
      if (!Dig) {
        Emit(stNumber, I);
        From = I;
        State = ssAfterNumber;
      }
      break;
    }
  }
  if (State == ssNumber)
    Emit(stNumber, Length);
  else if (State != ssStart)
    Emit(stText, Length);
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
  const TStringTokens TA = SplitTokens(A);
  const TStringTokens TB = SplitTokens(B);
  const size_t N = std::min(TA.size(), TB.size());
  for (size_t I = 0; I < N; ++I) {
    if (TA[I].Kind == stNumber && TB[I].Kind == stNumber) {
      const int32_t VA = StrToIntRange(TA[I].Text, INT32_MIN, INT32_MAX, 0);
      const int32_t VB = StrToIntRange(TB[I].Text, INT32_MIN, INT32_MAX, 0);
      if (VA != VB)
        return VA < VB ? -1 : 1;
    }
    const int32_t R = CompareTextIgnoreCase(TA[I].Text, TB[I].Text);
    if (R != 0)
      return R;
  }
  if (TA.size() != TB.size())
    return TA.size() < TB.size() ? -1 : 1;
  return CompareExact(A, B);
}

void SortList(TSortList& List, int32_t First, int32_t Last, TSortCompare Compare, void* Data) {
  int32_t Lo = First;
  int32_t Hi = Last;
  while (Lo < Hi) {
    const void* Pivot = List[static_cast<size_t>((Lo + Hi) >> 1)].Item;
    int32_t I = Lo;
    int32_t J = Hi;
    do {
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
