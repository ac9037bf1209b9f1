/*
 * Finds Block's node in Procedure, then climbs through parent bodies, putting the node's index in
 * each body in front of the path, until it reaches the body Procedure owns.
 */
#include "model/BlockPath.h"

#include "model/Body.h"
#include "model/Subroutine.h"

namespace kreslio {

std::string BlockPath(const TSubroutine& Procedure, const void* Block) {
  const TSyntax* Node = FindNode(&Procedure, Block);
  std::string Path;
  // Up through the bodies that hold it, to the procedure's own.
  while (Node != nullptr) {
    const TSyntax* Body = Node->Parent();
    // A parent that is not a body yields an empty path.
    if (dynamic_cast<const TBody*>(Body) == nullptr)
      return {};
    int32_t Index = 0;
    while (Index < Body->Count() && Body->Item(Index) != Node)
      ++Index;
    // Inner index 0, then outer 2, gives "2.0".
    Path = std::to_string(Index) + (Path.empty() ? "" : ".") + Path;
    if (Body->Parent() == &Procedure)
      return Path;
    Node = Body->Parent();
  }
  return {};
}

} // namespace kreslio
