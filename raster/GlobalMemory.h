#pragma once

// Movable global memory blocks of the platform stand-in: heap blocks that
// know their size and are locked to reach their bytes.

#include <cstddef>

namespace kreslio {

struct TGlobalBlock;
using HGLOBAL = TGlobalBlock*;

// A zero-filled block of Bytes, or nullptr when there is not enough memory.
HGLOBAL GlobalAlloc(size_t Bytes);
// Frees a block; nullptr is ignored.
void GlobalFree(HGLOBAL Block);
// The block's size in bytes; 0 for nullptr.
size_t GlobalSize(HGLOBAL Block);
// The block's bytes, counting a lock; nullptr for nullptr.
void* GlobalLock(HGLOBAL Block);
// Releases one lock; false when the block is not locked any more.
bool GlobalUnlock(HGLOBAL Block);

// Makes GlobalAlloc fail above Bytes (0: no limit). For tests of the
// out-of-memory paths.
void SetGlobalAllocLimit(size_t Bytes);

} // namespace kreslio
