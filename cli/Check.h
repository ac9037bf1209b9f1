#pragma once

// The teacher's check: does a child's program draw what the activity's
// solution draws?

#include <string>
#include <utility>

#include "engine/DrawingCompare.h"
#include "util/Errors.h"
#include "util/Types.h"

namespace kreslio {

// Exit status of a check whose drawing differs from the model.
constexpr int ExitNotSolved = 3;

// A failure about one of the files of a check.
struct ECheckFileError : Exception {
  ECheckFileError(std::string AFile, const std::string& Message)
      : Exception(Message), File(std::move(AFile)) {}
  std::string File;
};

// Runs the last procedure of Program from the start state and palette of
// Activity, compares its drawing with the solution's and prints "solved" or
// one line per missing or extra piece. Returns 0 when solved, ExitNotSolved
// otherwise; raises on a file that cannot be read or an activity without a
// usable solution.
int CheckSolution(const std::string& Activity, const std::string& Program);

// The name of a colour in the program text format by the current palette,
// or #RRGGBB for a colour that is not in it.
std::string ColorText(TColor Color);

// The lines CheckSolution prints for a difference.
std::string DifferenceText(const TDrawingDifference& Difference);

} // namespace kreslio
