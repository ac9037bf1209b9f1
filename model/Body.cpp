#include "model/Body.h"

#include <algorithm>

namespace kreslio {

void TBody::Measure(int32_t& Width, int32_t& Height) {
  Width = 32;
  int32_t Sum = 0;
  for (int32_t I = 0; I < FCount; ++I) {
    const TSyntax* Child = FItems[static_cast<size_t>(I)];
    Width = std::max(Width, Child->Width());
    Sum += Child->Height();
  }
  if (FCount >= 2)
    Sum += 2 * (FCount - 1);
  Height = std::max(32, Sum);
}

void TBody::Arrange() {
  int32_t Y = FTop;
  for (int32_t I = 0; I < FCount; ++I) {
    TSyntax* Child = FItems[static_cast<size_t>(I)];
    const int32_t H = Child->Height();
    Child->SetBounds(FLeft, Y, FWidth, H);
    Y += H + 2;
  }
}

void TBody::FindDropTarget(int32_t X, int32_t Y, const void* Drag, TDropTarget& Target) {
  // The 4 pixels below the body still count.
  if (X >= FLeft + FWidth || Y >= FTop + FHeight + 4)
    return;
  // Left of a nested body but inside its repeat block counts too.
  if (X < FLeft && (FParent == nullptr || X < FParent->Left()))
    return;
  if (Y < FTop) {
    // The half of the gap between the repeat's top edge and its body that
    // lies next to the body inserts at the front.
    if (FParent != nullptr && Y >= (FParent->Top() + FTop) / 2)
      Target = {dtInsert, this, 0};
    return;
  }
  for (int32_t I = 0; I < FCount; ++I) {
    FItems[static_cast<size_t>(I)]->FindDropTarget(X, Y, Drag, Target);
    if (Target.Kind != dtNone || Target.Body != nullptr)
      return;
  }
  for (int32_t I = 0; I < FCount; ++I) {
    const TSyntax* Child = FItems[static_cast<size_t>(I)];
    if (Child->Top() + Child->Height() / 2 > Y) {
      Target = {dtInsert, this, I};
      return;
    }
  }
  Target = {dtInsert, this, FCount};
}

bool TBody::UpdateDropMark(const TDropTarget& Target) {
  const bool Changed = TSyntax::UpdateDropMark(Target);
  if (Target.Body == this) {
    if (MarkKind() == Target.Kind && MarkIndex() == Target.Index)
      return Changed;
    SetMark(Target.Kind, Target.Index);
    return true;
  }
  if (MarkKind() == 0)
    return Changed;
  SetMark(0, 0);
  return true;
}

void TBody::Compile(TMachineCode& Code, const TPalette& Palette) const {
  for (int32_t I = 0; I < FCount; ++I)
    FItems[static_cast<size_t>(I)]->Compile(Code, Palette);
}

} // namespace kreslio
