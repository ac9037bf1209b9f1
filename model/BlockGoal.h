#pragma once

// Block goals: an activity may ask for a solution of at most N blocks. The
// count and the stars are the same for the window, the command line's check
// and the teacher's report.

#include <cstdint>

#include "model/Subroutine.h"

namespace kreslio {

// The blocks of a body: every command one block, a repeat one block plus
// the blocks of its body, a call one block; pen colour and pen width are
// not counted (choosing a colour is not a step of the shape).
int32_t CountGoalBlocks(const TBody& Body);

// The blocks of the procedures the child can change. In an activity that is
// the last procedure: the ones before it are the activity's ready-made
// procedures, which the child only calls. Zero for no procedure.
int32_t CountGoalBlocks(const TSubroutines& Procedures);

// Stars for a solution of Blocks blocks against a goal of Goal: 3 for at
// most Goal, 2 for at most twice Goal, 1 otherwise; 0 when Goal is not a
// goal (below 1).
int32_t GoalStars(int32_t Blocks, int32_t Goal);

} // namespace kreslio
