/*
 * Keeps each block as a heap record of its size, a lock count and zero-filled bytes, and a handle
 * is that record's address. Locking only counts and returns the same bytes, so a block never
 * moves. An optional size limit makes large requests fail.
 */
#include "raster/GlobalMemory.h"

#include <cstdlib>
#include <new>

namespace kreslio {

struct TGlobalBlock {
  size_t Size = 0;
  int LockCount = 0;
  unsigned char* Bytes = nullptr;
};

namespace {

size_t AllocLimit = 0;

} // namespace

HGLOBAL GlobalAlloc(size_t Bytes) {
  if (AllocLimit != 0 && Bytes > AllocLimit)
    return nullptr;
  auto* Block = new (std::nothrow) TGlobalBlock;
  if (!Block)
    return nullptr;
  // A zero-byte request still gets one byte, so Bytes is never null while Size stays 0.
  Block->Bytes = static_cast<unsigned char*>(std::calloc(Bytes ? Bytes : 1, 1));
  if (!Block->Bytes) {
    delete Block;
    return nullptr;
  }
  Block->Size = Bytes;
  return Block;
}

void GlobalFree(HGLOBAL Block) {
  if (!Block)
    return;
  std::free(Block->Bytes);
  delete Block;
}

size_t GlobalSize(HGLOBAL Block) { return Block ? Block->Size : 0; }

void* GlobalLock(HGLOBAL Block) {
  if (!Block)
    return nullptr;
  ++Block->LockCount;
  return Block->Bytes;
}

bool GlobalUnlock(HGLOBAL Block) {
  if (!Block || Block->LockCount == 0)
    return false;
  // True while other locks remain; the last unlock gives false.
  return --Block->LockCount > 0;
}

void SetGlobalAllocLimit(size_t Bytes) { AllocLimit = Bytes; }

} // namespace kreslio
