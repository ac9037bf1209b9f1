/*
 * Nodes own their children through a pointer list kept in one pool block behind a TChildHeader.
 * Insert and Detach are the only paths that link or unlink a child, and each ends by calling the
 * child's ParentChanged. Destruction runs upward: a node unlinks itself from its parent, destroys
 * its children, then returns its list block. Layout takes two passes, MeasureTree bottom-up and
 * SetBounds with Arrange top-down, while HitTest, FindDropTarget and UpdateDropMark walk the
 * children in list order.
 */
#include "model/Syntax.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "model/Body.h"
#include "util/Errors.h"
#include "util/Utils.h"

namespace kreslio {

// The pool hands out blocks aligned to a pointer only.
static_assert(alignof(TSyntax) <= alignof(void*));

// The layout the memory of a big program rests on: the base leaves 4 bytes
// of tail padding, which a derived class's first small field fills.
static_assert(sizeof(void*) != 8 || sizeof(TSyntax) == 48);

TSyntax::~TSyntax() {
  // While the base destructor runs, the ParentChanged call inside Detach reaches only TSyntax's
  // empty version, never a derived override.
  if (FParent != nullptr) {
    const int32_t Index = FParent->IndexOf(this);
    if (Index >= 0)
      FParent->Detach(Index);
  }
  // Clear must come before FreeChildren, because each child's destructor still searches and
  // shrinks this node's list.
  Clear();
  FreeChildren();
}

int32_t TSyntax::Capacity() const { return FItems != nullptr ? Header()->Capacity : 0; }

void TSyntax::FreeChildren() noexcept {
  if (FItems == nullptr)
    return;
  const TChildHeader* H = Header();
  // Allocated, not Capacity, gives the block's real size, matching what Reallocate asked the pool
  // for.
  TSyntaxPool::Release(const_cast<TChildHeader*>(H),
                       sizeof(TChildHeader) + static_cast<size_t>(H->Allocated) * sizeof(TSyntax*));
  FItems = nullptr;
}

void TSyntax::Reallocate(int32_t Capacity, int32_t Allocated) {
  void* Block =
      TSyntaxPool::Allocate(sizeof(TChildHeader) + static_cast<size_t>(Allocated) * sizeof(TSyntax*));
  auto* H = new (Block) TChildHeader{Capacity, Allocated};
  auto** Items = reinterpret_cast<TSyntax**>(H + 1);
  // The old slots are copied before FreeChildren, which finds the old block through FItems.
  if (FCount > 0)
    std::memcpy(Items, FItems, static_cast<size_t>(FCount) * sizeof(TSyntax*));
  FreeChildren();
  FItems = Items;
}

void TSyntax::TrimChildren() {
  if (FItems == nullptr || Header()->Allocated == FCount)
    return;
  // A list that was only reserved and never grown goes away entirely; a list whose Capacity is
  // above zero keeps a header-only block so that the Capacity survives.
  if (FCount == 0 && Header()->Capacity == 0) {
    FreeChildren();
    return;
  }
  // Example: Capacity 8 with 5 children trims to 5 slots; the next Insert finds FCount 5 equal to
  // Allocated and reallocates to max(8, 6) = 8 slots, as the doubling rule would have.
  Reallocate(Header()->Capacity, FCount);
}

void TSyntax::ReserveChildren(int32_t Slots) {
  // A freshly reserved list starts with Capacity 0, so the first Insert sets it to 1 and uses the
  // reserved slots without reallocating.
  if (FItems == nullptr)
    Reallocate(0, Slots);
  else if (Header()->Allocated < Slots)
    Reallocate(Header()->Capacity, Slots);
}

TSyntax* TSyntax::Item(int32_t Index) const {
  if (Index < 0 || Index >= FCount)
    RaiseRangeError("TSyntax child index");
  return FItems[static_cast<size_t>(Index)];
}

void TSyntax::Insert(int32_t Index, TSyntax* Node) {
  if (Node == nullptr || Node->FParent != nullptr)
    RaiseError("Internal error: %.", "TSyntax.Insert");
  if (Index < 0 || Index > FCount)
    RaiseRangeError("TSyntax.Insert index");
  int32_t Capacity = this->Capacity();
  // Capacity doubles from the count: 0 becomes 1, then 2, 4, 8.
  if (FCount == Capacity)
    Capacity = FCount == 0 ? 1 : 2 * FCount;
  if (FItems == nullptr || FCount == Header()->Allocated)
    Reallocate(Capacity, std::max(Capacity, FCount + 1));
  else
    Header()->Capacity = Capacity;
  std::memmove(FItems + Index + 1, FItems + Index, static_cast<size_t>(FCount - Index) * sizeof(TSyntax*));
  FItems[Index] = Node;
  Node->FParent = this;
  ++FCount;
  Node->ParentChanged();
}

void TSyntax::Insert(int32_t Index, TSyntaxPtr Node) {
  Insert(Index, Node.get());
  // The release comes after the call, so if Insert raises, Node still owns the node and destroys
  // it.
  Node.release();
}

TSyntax* TSyntax::Detach(int32_t Index) {
  if (Index < 0 || Index >= FCount)
    RaiseRangeError("TSyntax.Delete index");
  TSyntax* Node = FItems[Index];
  Node->FParent = nullptr;
  --FCount;
  std::memmove(FItems + Index, FItems + Index + 1, static_cast<size_t>(FCount - Index) * sizeof(TSyntax*));
  Node->ParentChanged();
  return Node;
}

TSyntaxPtr TSyntax::Delete(int32_t Index) { return TSyntaxPtr(Detach(Index)); }

// Searching from the end finds the last child at once, which keeps Clear linear, since each child
// it deletes is the last one.
int32_t TSyntax::IndexOf(const TSyntax* Node) const {
  for (int32_t I = FCount - 1; I >= 0; --I)
    if (FItems[static_cast<size_t>(I)] == Node)
      return I;
  return -1;
}

void TSyntax::DestroyChild(int32_t Index) { delete Item(Index); }

void TSyntax::Clear() {
  // Each child detaches itself from the end of the list as it is destroyed.
  while (FCount > 0)
    delete FItems[static_cast<size_t>(FCount - 1)];
}

bool TSyntax::IsInside(const TSyntax* Node, const TSyntax* Ancestor) {
  // A node counts as inside itself.
  for (const TSyntax* N = Node; N != nullptr; N = N->FParent)
    if (N == Ancestor)
      return true;
  return false;
}

void TSyntax::MeasureTree() {
  for (int32_t I = 0; I < FCount; ++I)
    FItems[static_cast<size_t>(I)]->MeasureTree();
  Measure(FWidth, FHeight);
}

void TSyntax::SetBounds(int32_t X, int32_t Y, int32_t Width, int32_t Height) {
  FLeft = X;
  FTop = Y;
  FWidth = Width;
  FHeight = Height;
  Arrange();
}

void TSyntax::Measure(int32_t& Width, int32_t& Height) {
  Width = 32;
  Height = 32;
}

TSyntax* TSyntax::HitTest(int32_t X, int32_t Y) {
  if (!Contains(X, Y))
    return nullptr;
  // The first child in list order whose subtree contains the point wins; this node answers only
  // when none does.
  for (int32_t I = 0; I < FCount; ++I)
    if (TSyntax* Hit = FItems[static_cast<size_t>(I)]->HitTest(X, Y))
      return Hit;
  return this;
}

void TSyntax::FindDropTarget(int32_t X, int32_t Y, const void* Drag, TDropTarget& Target) {
  for (int32_t I = 0; I < FCount; ++I) {
    FItems[static_cast<size_t>(I)]->FindDropTarget(X, Y, Drag, Target);
    // The first child that sets a kind or a body ends the search; later children are not asked.
    if (Target.Kind != dtNone || Target.Body != nullptr)
      return;
  }
}

bool TSyntax::UpdateDropMark(const TDropTarget& Target) {
  bool Changed = false;
  // Changed stays to the right of || so that every child is visited even after one has reported a
  // change.
  for (int32_t I = 0; I < FCount; ++I)
    Changed = FItems[static_cast<size_t>(I)]->UpdateDropMark(Target) || Changed;
  return Changed;
}

const TSyntax* FindNode(const TSyntax* Root, const void* Node) {
  if (Root == Node)
    return Root;
  // Item checks the range, so a Root without children returns nullptr once the address test fails.
  for (int32_t I = 0; I < Root->Count(); ++I)
    if (const TSyntax* Found = FindNode(Root->Item(I), Node))
      return Found;
  return nullptr;
}

} // namespace kreslio
