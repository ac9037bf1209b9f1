#pragma once

// The program tree. A node owns its children; destroying a node detaches it
// from its parent first. The virtual operations come in a fixed order:
// ParentChanged, Measure, Arrange, Copy, HitTest, FindDropTarget,
// Paint, HitTest, FindDropTarget, UpdateDropMark, Compile.

#include <cstddef>
#include <cstdint>
#include <memory>

#include "model/Colors.h"
#include "model/SyntaxPool.h"

namespace kreslio {

class TSyntax;
class TBody;
class TMachineCode;
class TCanvas;

enum TParameterKind : uint8_t {
  pkNone = 0,
  pkDistance = 1,
  pkAngle = 2,
  pkColor = 3,
  pkDotSize = 4,
  pkPenWidth = 5,
  pkRepeatCount = 6,
  pkDelay = 7
};

enum TDropTargetKind : uint8_t { dtNone = 0, dtRemove = 1, dtInsert = 2 };

// Where a dragged block would be inserted: before child Index of Body.
struct TDropTarget {
  uint8_t Kind = dtNone;
  TBody* Body = nullptr;
  int32_t Index = 0;
};

using TSyntaxPtr = std::unique_ptr<TSyntax>;

class TSyntax {
public:
  TSyntax() = default;
  TSyntax(const TSyntax&) = delete;
  TSyntax& operator=(const TSyntax&) = delete;
  virtual ~TSyntax();

  // Nodes come from the syntax pool; the virtual destructor passes the
  // dynamic size to the sized delete.
  static void* operator new(std::size_t Size) { return TSyntaxPool::Allocate(Size); }
  static void operator delete(void* Block, std::size_t Size) noexcept { TSyntaxPool::Release(Block, Size); }

  // Inserts Node (which must have no parent) before child Index; the tree
  // takes ownership.
  void Insert(int32_t Index, TSyntax* Node);
  void Insert(int32_t Index, TSyntaxPtr Node);
  // Detaches child Index and hands it to the caller.
  TSyntaxPtr Delete(int32_t Index);
  int32_t IndexOf(const TSyntax* Node) const;
  void Clear();
  // Fits the child list's memory to its children (a reader calls it when a
  // body is complete); Capacity and later inserts are as before.
  void TrimChildren();
  static bool IsInside(const TSyntax* Node, const TSyntax* Ancestor);

  // Measures every child recursively, then this node.
  void MeasureTree();
  // Stores the bounds and arranges the children inside them.
  void SetBounds(int32_t X, int32_t Y, int32_t Width, int32_t Height);

  // Slot 0: told after Insert attached or Delete detached this node.
  virtual void ParentChanged() {}
  // Slot 1: this node's own size from its children's measured sizes.
  virtual void Measure(int32_t& Width, int32_t& Height);
  // Slot 2: gives every child its bounds inside this node's bounds.
  virtual void Arrange() {}
  // Slot 4: a parentless deep copy, or nullptr when the node cannot be copied.
  virtual TSyntaxPtr Copy() const { return nullptr; }
  // Slot 5: this node, then every child on top of it in child order. Hot is
  // the node under the mouse pointer (nullptr for none).
  virtual void Paint(TCanvas& Canvas, const TSyntax* Hot, const TPalette& Palette) const;
  // This node's own picture: by default a block rectangle, tinted when hot.
  virtual void PaintSelf(TCanvas& Canvas, const TSyntax* Hot, const TPalette& Palette) const;
  // Slot 6: the deepest node whose bounds contain the point, or nullptr.
  virtual TSyntax* HitTest(int32_t X, int32_t Y);
  // Slot 7: where a dragged block would be inserted.
  virtual void FindDropTarget(int32_t X, int32_t Y, const void* Drag, TDropTarget& Target);
  // Slot 8: shows or clears insertion marks; true when anything changed.
  virtual bool UpdateDropMark(const TDropTarget& Target);
  // Slot 9: appends this node's instructions.
  virtual void Compile(TMachineCode&, const TPalette&) const {}

  TSyntax* Parent() const { return FParent; }
  int32_t Count() const { return FCount; }
  int32_t Capacity() const;
  TSyntax* Item(int32_t Index) const;

  int32_t Left() const { return FLeft; }
  int32_t Top() const { return FTop; }
  int32_t Width() const { return FWidth; }
  int32_t Height() const { return FHeight; }
  bool Contains(int32_t X, int32_t Y) const {
    return X >= FLeft && X < FLeft + FWidth && Y >= FTop && Y < FTop + FHeight;
  }

protected:
  // Destroys child Index (it detaches itself).
  void DestroyChild(int32_t Index);
  // Makes room for Slots children in one allocation, so composite blocks
  // with a fixed set of children get an exact list.
  void ReserveChildren(int32_t Slots);

  // The child list lives in one pool block: a header, then the slots. Leaves
  // (most nodes) have none, and the node itself keeps no capacity, so the
  // fields of derived classes fill the base's tail padding.
  struct TChildHeader {
    int32_t Capacity;  // the list's length by the doubling rule
    int32_t Allocated; // slots in the block, at least Capacity
  };
  TChildHeader* Header() const { return reinterpret_cast<TChildHeader*>(FItems) - 1; }

  TSyntax* FParent = nullptr;
  TSyntax** FItems = nullptr; // the FCount children, right after their header
  int32_t FCount = 0;
  int32_t FLeft = 0;
  int32_t FTop = 0;
  int32_t FWidth = 0;
  int32_t FHeight = 0;

private:
  TSyntax* Detach(int32_t Index);
  void Reallocate(int32_t Capacity, int32_t Allocated);
  void FreeChildren() noexcept;
};

// The node of Root's tree (Root included) at the address Node, or nullptr.
// Compares addresses only, so Node may be a pointer to a destroyed node.
const TSyntax* FindNode(const TSyntax* Root, const void* Node);

} // namespace kreslio
