#include "model/BlockGoal.h"

#include "model/Commands.h"

namespace kreslio {

int32_t CountGoalBlocks(const TBody& Body) {
  int32_t Count = 0;
  for (int32_t I = 0; I < Body.Count(); ++I) {
    const TSyntax* Block = Body.Item(I);
    if (dynamic_cast<const TSetPenColorCommand*>(Block) || dynamic_cast<const TSetPenWidthCommand*>(Block))
      continue;
    ++Count;
    if (const auto* Repeat = dynamic_cast<const TBodyParametricCommand*>(Block))
      Count += CountGoalBlocks(*Repeat->Body());
  }
  return Count;
}

int32_t CountGoalBlocks(const TSubroutines& Procedures) {
  if (Procedures.empty())
    return 0;
  return CountGoalBlocks(*Procedures.back()->Body());
}

int32_t GoalStars(int32_t Blocks, int32_t Goal) {
  if (Goal < 1)
    return 0;
  if (Blocks <= Goal)
    return 3;
  // Twice the goal in 64 bits: a goal near the top of int32 must not wrap.
  if (int64_t{Blocks} <= 2 * int64_t{Goal})
    return 2;
  return 1;
}

} // namespace kreslio
