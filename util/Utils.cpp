/*
 * Implements the checked integer helpers, the exact point-on-segment test, message template
 * filling and the lenient integer parser. Each arithmetic helper widens to 64 or 128 bits, checks
 * the divisor and the result range, and reports failure through RaiseRangeError. Callers therefore
 * get ERangeError instead of overflow or a division trap. FormatMessageDetail builds the text that
 * RaiseError throws.
 */
#include "util/Utils.h"
#include "util/Int128.h"

#include <algorithm>
#include <cmath>

namespace kreslio {

void RaiseRangeError(const char* What) { throw ERangeError(std::string("Range check error: ") + What + "."); }

int32_t MulDiv(int32_t A, int32_t B, int32_t C) {
  if (C == 0)
    RaiseRangeError("MulDiv");
  // Truncates toward zero, so MulDiv(-7, 3, 2) is -21 / 2 = -10, not -11. INT32_MIN * -1 / 1 fits
  // in 64 bits and is then caught by the range check.
  const int64_t Q = static_cast<int64_t>(A) * B / C;
  if (Q < INT32_MIN || Q > INT32_MAX)
    RaiseRangeError("MulDiv");
  return static_cast<int32_t>(Q);
}

uint32_t MulDivUnsigned(uint32_t A, uint32_t B, uint32_t C) {
  if (C == 0)
    RaiseRangeError("MulDivUnsigned");
  const uint64_t Q = static_cast<uint64_t>(A) * B / C;
  if (Q > UINT32_MAX)
    RaiseRangeError("MulDivUnsigned");
  return static_cast<uint32_t>(Q);
}

int32_t MulAddDiv(int32_t A, int32_t B, int32_t C, int32_t D) {
  if (D == 0)
    RaiseRangeError("MulAddDiv");
  // |A * B| <= 2^62 and |C| < 2^31, so the sum fits 64 bits.
  const int64_t Q = (static_cast<int64_t>(A) * B + C) / D;
  if (Q < INT32_MIN || Q > INT32_MAX)
    RaiseRangeError("MulAddDiv");
  return static_cast<int32_t>(Q);
}

uint32_t MulDivRound(uint32_t A, uint32_t B, uint32_t C) {
  if (C == 0)
    RaiseRangeError("MulDivRound");
  const uint64_t P = static_cast<uint64_t>(A) * B;
  uint64_t Q = P / C;
  // Rounds halves up: C = 4 and P = 10 give 2 with remainder 2 >= 2, so the result is 3.
  if (P % C >= (C >> 1))
    ++Q;
  if (Q > UINT32_MAX)
    RaiseRangeError("MulDivRound");
  return static_cast<uint32_t>(Q);
}

int32_t RoundUpTo(int32_t V, int32_t M) {
  // A step of zero, one or below leaves V unchanged.
  if (M <= 1)
    return V;
  int64_t R = static_cast<int64_t>(V) % M; // truncated remainder, sign of V
  // Makes R the distance above the multiple below V: -5 % 4 = -1 becomes 3, so the result is -5 +
  // (4 - 3) = -4.
  if (R < 0)
    R += M;
  const int64_t Result = R == 0 ? V : static_cast<int64_t>(V) + (M - R);
  // Only the upward side can overflow; for example, INT32_MAX with M = 2 gives INT32_MAX + 1.
  if (Result > INT32_MAX)
    RaiseRangeError("RoundUpTo");
  return static_cast<int32_t>(Result);
}

int32_t Floor(double X) {
  const double F = std::floor(X);
  // Written so that NaN fails the test too.
  if (!(F >= -2147483648.0 && F <= 2147483647.0))
    RaiseRangeError("Floor");
  return static_cast<int32_t>(F);
}

bool PointOnSegment(TPoint P, TPoint A, TPoint B) {
  // A zero-length segment becomes a point test, because the cross-product check below would accept
  // every P.
  if (A == B)
    return P == A;
  // Differences of 32-bit points reach 2^32; their products need 128 bits.
  const TInt128 DX = static_cast<int64_t>(B.X) - A.X;
  const TInt128 DY = static_cast<int64_t>(B.Y) - A.Y;
  const TInt128 PX = static_cast<int64_t>(P.X) - A.X;
  const TInt128 PY = static_cast<int64_t>(P.Y) - A.Y;
  // A non-zero cross product means P is off the line through A and B.
  if (DX * PY - DY * PX != 0)
    return false;
  // d.A <= d.P <= d.B, shifted by d.A: 0 <= d.(P - A) <= d.(B - A).
  const TInt128 Along = DX * PX + DY * PY;
  // For example, A (0,0), B (4,0) and P (5,0) give Along 20 against a squared length of 16, so P
  // is outside.
  return Along >= 0 && Along <= DX * DX + DY * DY;
}

namespace {

bool IsQuote(char C) { return C == '"' || C == '\''; }

} // namespace

std::string FormatMessageDetail(std::string_view Template, std::string_view Detail) {
  // Only the first % is a mark; any later % passes through unchanged.
  const size_t Mark = Template.find('%');
  if (Mark == std::string_view::npos)
    return std::string(Template);
  // With a Detail this is plain substitution: "Bad value '%'" with "x" gives "Bad value 'x'".
  if (!Detail.empty()) {
    std::string Result(Template.substr(0, Mark));
    Result += Detail;
    Result += Template.substr(Mark + 1);
    return Result;
  }
  // Left over blanks, quotes, dashes and colons; right over blanks and quotes.
  size_t Before = Mark; // characters kept before: [0, Before)
  while (Before > 0) {
    const char C = Template[Before - 1];
    if (C == ' ' || IsQuote(C) || C == '-' || C == ':')
      --Before;
    else
      break;
  }
  size_t After = Mark + 1; // characters kept after: [After, end)
  while (After < Template.size() && (Template[After] == ' ' || IsQuote(Template[After])))
    ++After;
  const std::string_view Head = Template.substr(0, Before);
  const std::string_view Tail = Template.substr(After);
  // For example, "Bad value: '%'." with no Detail trims back to "Bad value" and forward to ".",
  // giving "Bad value.".
  const bool RemovedMore = Before < Mark || After > Mark + 1;
  // A blank is put back only when more than the mark was removed, both sides have text, and
  // neither side of the join is an operator or punctuation; so "File % not found" gives "File not
  // found".
  bool Blank = RemovedMore && !Head.empty();
  if (Blank) {
    const char Last = Head.back();
    if (Last == '*' || Last == '+' || Last == '-' || Last == '/' || Tail.empty())
      Blank = false;
    else {
      const char First = Tail.front();
      if (First == '*' || First == '+' || First == ',' || First == '-' || First == '.' || First == '/' ||
          First == ';')
        Blank = false;
    }
  }
  std::string Result(Head);
  if (Blank)
    Result += ' ';
  Result += Tail;
  return Result;
}

void RaiseError(std::string_view Template, std::string_view Detail) {
  throw Exception(FormatMessageDetail(Template, Detail));
}

int32_t StrToIntRange(std::string_view S, int32_t Min, int32_t Max, int32_t Default) {
  size_t I = 0;
  auto Ch = [&]() -> char { return I < S.size() ? S[I] : '\0'; };
  bool Negative = false;
  // Blanks and any number of signs may come first, and each minus flips the sign: " - -5" gives 5.
  while (Ch() == ' ' || Ch() == '+' || Ch() == '-') {
    if (Ch() == '-')
      Negative = !Negative;
    ++I;
  }
  uint64_t Value = 0;
  bool AnyDigit = false;
  // Once Value reaches 2^32, further digits are read but not added, so a long number stays above
  // every int32 and clamps to Max or Min.
  constexpr uint64_t Limit = uint64_t(1) << 32;
  // "$" switches to hexadecimal and may be followed by blanks: "$ ff" gives 255.
  if (Ch() == '$') {
    ++I;
    while (Ch() == ' ')
      ++I;
    for (;; ++I) {
      const char C = Ch();
      int Digit;
      if (C >= '0' && C <= '9')
        Digit = C - '0';
      else if (C >= 'A' && C <= 'F')
        Digit = C - 'A' + 10;
      else if (C >= 'a' && C <= 'f')
        Digit = C - 'a' + 10;
      else
        break;
      AnyDigit = true;
      if (Value < Limit)
        Value = Value * 16 + static_cast<uint64_t>(Digit);
    }
  } else {
    for (; Ch() >= '0' && Ch() <= '9'; ++I) {
      AnyDigit = true;
      if (Value < Limit)
        Value = Value * 10 + static_cast<uint64_t>(Ch() - '0');
    }
  }
  // Text without a digit, such as "-" or "$" alone, gives Default.
  if (!AnyDigit)
    return Default;
  // Value < 2^36 here, so the signed 64-bit value cannot overflow.
  int64_t V = static_cast<int64_t>(Value);
  if (Negative)
    V = -V;
  if (V < Min)
    V = Min;
  if (V > Max)
    V = Max;
  return static_cast<int32_t>(V);
}

} // namespace kreslio
