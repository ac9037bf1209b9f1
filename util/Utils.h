#pragma once

// Small general routines: integer arithmetic, points and segments, the
// tolerant number parser and the error-raising routine with message templates.

#include <cstdint>
#include <string>
#include <string_view>

#include "util/Errors.h"
#include "util/Types.h"

namespace kreslio {

// A * B div C with a 64-bit product, truncating toward zero.
int32_t MulDiv(int32_t A, int32_t B, int32_t C);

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
