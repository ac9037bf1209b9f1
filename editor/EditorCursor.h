#pragma once

// The editor's keyboard cursor on a procedure's tree. A place is a block, or
// an empty body (of a repeat, or the procedure's own), which stands for the
// place where the next block goes. Places come in reading order: a block,
// then the places of its body, then the next block.

#include <vector>

#include "model/Syntax.h"

namespace kreslio {

class TBody;

// Every place of Root in reading order (an empty Root is one place).
std::vector<TSyntax*> CursorPlaces(TBody* Root);
// Place is a place of Root (also after a change of the tree: an empty body
// that has got blocks is none, nor is a parameter).
bool IsCursorPlace(TBody* Root, const TSyntax* Place);
// The place Delta steps from Place in reading order, kept at the ends; the
// first place when Place is none of Root's.
TSyntax* StepCursor(TBody* Root, const TSyntax* Place, int32_t Delta);
// Where a block inserted at the cursor goes: after the cursor's block in its
// body, or into the cursor's empty body; at the end of Root with no cursor.
TDropTarget CursorInsertTarget(TBody* Root, TSyntax* Place);
// The place that a new block puts the cursor on: the block itself, or the
// empty body of a body command, so that the next blocks go inside.
TSyntax* CursorAfterInsert(TSyntax* Block);
// Moves Block one place up (Delta < 0) or down among the blocks, into the
// body of a body command beside it and out of its own body at its ends;
// false when it is already at the top or bottom of Root.
bool MoveBlock(TBody* Root, TSyntax* Block, int32_t Delta);
// The place the cursor goes to when Block is deleted: the next block of its
// body, else the one before, else the body, which becomes empty.
TSyntax* CursorAfterDelete(TSyntax* Block);

} // namespace kreslio
