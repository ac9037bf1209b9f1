/*
 * Turns a tree of bodies into a flat list of cursor places by a depth-first walk, then answers
 * cursor questions from that list. Each query rebuilds the list from Root, so it always matches
 * the tree as it is now, and nothing is kept between calls. MoveBlock and CursorAfterDelete work
 * on parents and indices instead. CursorAfterDelete reads Block's index in its body, so it must be
 * called before the block is removed.
 */
#include "editor/EditorCursor.h"

#include <algorithm>

#include "model/Body.h"
#include "model/Commands.h"

namespace kreslio {

namespace {

// A non-empty body adds each block, then the places of that block's body. An empty body adds
// itself. For Root [A, R[B], C] this gives A, R, B, C; with R's body empty it gives A, R, R's
// body, C.
void AddPlaces(TBody* Body, std::vector<TSyntax*>& Places) {
  if (Body->Count() == 0) {
    Places.push_back(Body);
    return;
  }
  for (int32_t I = 0; I < Body->Count(); ++I) {
    TSyntax* Block = Body->Item(I);
    Places.push_back(Block);
    if (auto* B = dynamic_cast<TBodyParametricCommand*>(Block); B && B->Body())
      AddPlaces(B->Body(), Places);
  }
}

TBody* BodyOfBlock(TSyntax* Block) {
  auto* B = dynamic_cast<TBodyParametricCommand*>(Block);
  return B ? B->Body() : nullptr;
}

} // namespace

std::vector<TSyntax*> CursorPlaces(TBody* Root) {
  std::vector<TSyntax*> Places;
  if (Root)
    AddPlaces(Root, Places);
  return Places;
}

bool IsCursorPlace(TBody* Root, const TSyntax* Place) {
  const std::vector<TSyntax*> Places = CursorPlaces(Root);
  return Place && std::find(Places.begin(), Places.end(), Place) != Places.end();
}

TSyntax* StepCursor(TBody* Root, const TSyntax* Place, int32_t Delta) {
  const std::vector<TSyntax*> Places = CursorPlaces(Root);
  if (Places.empty())
    return nullptr;
  const auto It = std::find(Places.begin(), Places.end(), Place);
  if (It == Places.end())
    return Places.front();
  const int64_t N = static_cast<int64_t>(Places.size());
  // With 4 places and Place at index 1, a Delta of -3 gives index 0 and a Delta of +5 gives index
  // 3.
  const int64_t I = std::clamp<int64_t>((It - Places.begin()) + Delta, 0, N - 1);
  return Places[static_cast<size_t>(I)];
}

TDropTarget CursorInsertTarget(TBody* Root, TSyntax* Place) {
  TDropTarget T;
  if (!Root)
    return T;
  T.Kind = dtInsert;
  // A body is only a place while it is empty and inside Root. A body that has got blocks fails the
  // checks below too, and goes to the end of Root.
  if (auto* Empty = dynamic_cast<TBody*>(Place); Empty && IsCursorPlace(Root, Place)) {
    T.Body = Empty;
    T.Index = 0;
    return T;
  }
  auto* Body = Place ? dynamic_cast<TBody*>(Place->Parent()) : nullptr;
  if (!Body || !IsCursorPlace(Root, Place)) {
    T.Body = Root;
    T.Index = Root->Count();
    return T;
  }
  T.Body = Body;
  // If the cursor block is at index 2 of its body, the new block goes to index 3.
  T.Index = Body->IndexOf(Place) + 1;
  return T;
}

TSyntax* CursorAfterInsert(TSyntax* Block) {
  TBody* Body = BodyOfBlock(Block);
  return Body && Body->Count() == 0 ? Body : Block;
}

bool MoveBlock(TBody* Root, TSyntax* Block, int32_t Delta) {
  auto* From = Block ? dynamic_cast<TBody*>(Block->Parent()) : nullptr;
  if (!From || Delta == 0 || !TSyntax::IsInside(From, Root))
    return false;
  const int32_t I = From->IndexOf(Block);
  const bool Up = Delta < 0;
  TBody* To = nullptr;
  int32_t At = 0;
  const int32_t Beside = Up ? I - 1 : I + 1;
  // Beside falls outside the body, so the block leaves it rather than swapping.
  if (Beside < 0 || Beside >= From->Count()) {
    // At an end of its body: out of it, before or after the body's block.
    if (From == Root)
      return false;
    TSyntax* Owner = From->Parent();
    To = Owner ? dynamic_cast<TBody*>(Owner->Parent()) : nullptr;
    if (!To)
      return false;
    // Going up puts the block at the owner's index, just before the owner; going down puts it one
    // after.
    At = To->IndexOf(Owner) + (Up ? 0 : 1);
  } else if (TBody* Inner = BodyOfBlock(From->Item(Beside))) {
    // Into the body beside: at its end from below, at its start from above.
    To = Inner;
    At = Up ? Inner->Count() : 0;
  } else {
    To = From;
    At = Beside;
  }
  // Within one body, At is an index after the removal. For [A, B, C], moving B down gives Beside
  // 2; deleting leaves [A, C], and inserting at 2 gives [A, C, B]. Other targets are different
  // bodies, so the deletion does not shift them.
  TSyntaxPtr Moved = From->Delete(I);
  To->Insert(std::clamp(At, 0, To->Count()), std::move(Moved));
  return true;
}

TSyntax* CursorAfterDelete(TSyntax* Block) {
  auto* Body = Block ? dynamic_cast<TBody*>(Block->Parent()) : nullptr;
  if (!Body)
    return nullptr;
  const int32_t I = Body->IndexOf(Block);
  // The block is still in its body here, so I + 1 is the next block.
  if (I + 1 < Body->Count())
    return Body->Item(I + 1);
  if (I > 0)
    return Body->Item(I - 1);
  return Body;
}

} // namespace kreslio
