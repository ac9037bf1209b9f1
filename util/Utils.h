#pragma once

// Small general routines: integer arithmetic, points and segments, the
// tolerant number parser and the error-raising routine with message templates.

#include <cstdint>
#include <string>
#include <string_view>

#include "util/Errors.h"
#include "util/Types.h"

namespace kreslio {

inline int32_t Max(int32_t A, int32_t B) { return A > B ? A : B; }
inline int32_t Min(int32_t A, int32_t B) { return A < B ? A : B; }

// Arithmetic shift right by N and 31 (right shift of a negative value is
// arithmetic in C++20).
inline int32_t Sar(int32_t A, int32_t N) { return A >> (N & 31); }

// V raised to Lo, then lowered to Hi, so Hi wins when Lo > Hi.
inline int32_t Clamp(int32_t V, int32_t Lo, int32_t Hi) {
  if (V < Lo)
    V = Lo;
  if (V > Hi)
    V = Hi;
  return V;
}

inline uint8_t ClampByte(int32_t V) { return static_cast<uint8_t>(Clamp(V, 0, 255)); }

// A * B div C with a 64-bit product, truncating toward zero. A zero divisor
// or a quotient outside int32 raises ERangeError.
int32_t MulDiv(int32_t A, int32_t B, int32_t C);
// The same for unsigned values.
uint32_t MulDivUnsigned(uint32_t A, uint32_t B, uint32_t C);
// (A * B + C) div D in 64 bits, truncating toward zero.
int32_t MulAddDiv(int32_t A, int32_t B, int32_t C, int32_t D);
// Unsigned A * B div C, plus 1 when the remainder is at least C shr 1.
uint32_t MulDivRound(uint32_t A, uint32_t B, uint32_t C);

// I - 1, wrapping to N - 1 below 0.
inline int32_t PrevIndex(int32_t I, int32_t N) { return I - 1 < 0 ? I + N - 1 : I - 1; }
// I + 1, wrapping to 0 at N.
inline int32_t NextIndex(int32_t I, int32_t N) { return I + 1 >= N ? I - N + 1 : I + 1; }

// For M > 1 the smallest multiple of M not below V (-5 with 4 gives -4);
// otherwise V. A result outside int32 raises ERangeError.
int32_t RoundUpTo(int32_t V, int32_t M);

// The largest int32 not above X; ERangeError outside the int32 range or for NaN.
int32_t Floor(double X);

// True when P lies on the closed segment A-B, in exact integer arithmetic.
bool PointOnSegment(TPoint P, TPoint A, TPoint B);

// Puts Detail in place of the first "%" of Template; without Detail the mark
// is removed together with the blanks, quotes and separators around it.
std::string FormatMessageDetail(std::string_view Template, std::string_view Detail);

// Raises Exception with FormatMessageDetail(Template, Detail).
[[noreturn]] void RaiseError(std::string_view Template, std::string_view Detail);

// An integer from text: signs, an optional "$" for hexadecimal, digits; the
// value clamped to Min..Max, or Default when there is no digit.
int32_t StrToIntRange(std::string_view S, int32_t Min, int32_t Max, int32_t Default);

} // namespace kreslio
