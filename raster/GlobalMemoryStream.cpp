/*
 * Implements a growable stream over one global block, kept locked while the stream uses it.
 * FCapacity tells ownership: SetCapacity allocates an owned block with a nonzero capacity. It
 * frees the block it replaces only when that block was owned. Attach takes a foreign block with
 * capacity 0, which ReleaseMemory and replacement only unlock. Reads and writes work on FMemory
 * between 0 and FSize, and a write that grows past the capacity goes through SetCapacity first.
 */
#include "raster/GlobalMemoryStream.h"

#include <algorithm>
#include <cstring>

#include "util/Capacity.h"
#include "util/Utils.h"

namespace kreslio {

TGlobalMemoryStream::~TGlobalMemoryStream() { ReleaseMemory(); }

int32_t TGlobalMemoryStream::Read(void* Buffer, int32_t Count) {
  if (FPosition < 0 || Count <= 0)
    return 0;
  // A position past the end, which Seek allows, reads nothing.
  const int32_t N = std::max(0, std::min(Count, FSize - FPosition));
  if (N > 0)
    std::memcpy(Buffer, FMemory + FPosition, size_t(N));
  FPosition += N;
  return N;
}

int32_t TGlobalMemoryStream::Write(const void* Buffer, int32_t Count) {
  if (FPosition < 0 || Count <= 0)
    return 0;
  const int64_t End = int64_t(FPosition) + Count;
  if (End > INT32_MAX) // would wrap round in 32 bits
    return 0;
  // On an attached block the capacity is 0, so any growth copies the data into an owned block
  // first. A write inside the current size changes the attached bytes in place.
  if (End > FSize) {
    if (End > FCapacity)
      SetCapacity(End <= 4096 ? 4096 : CapacityFor(int32_t(End)));
    FSize = int32_t(End);
  }
  std::memcpy(FMemory + FPosition, Buffer, size_t(Count));
  FPosition = int32_t(End);
  return Count;
}

int32_t TGlobalMemoryStream::Seek(int32_t Offset, int32_t Origin) {
  int64_t P;
  switch (Origin) {
  case soBeginning:
    P = Offset;
    break;
  case soCurrent:
    P = int64_t(FPosition) + Offset;
    break;
  case soEnd:
    P = int64_t(FSize) - Offset;
    break;
  default:
    P = 0;
  }
  // The position may lie beyond the size; a later write there extends the stream to the write's
  // end.
  FPosition = int32_t(std::clamp<int64_t>(P, 0, INT32_MAX));
  return FPosition;
}

void TGlobalMemoryStream::SetSize(int32_t NewSize) {
  if (NewSize < 0)
    RaiseRangeError("TGlobalMemoryStream.SetSize");
  if (NewSize == FSize)
    return;
  // On an attached block any nonzero size exceeds the capacity of 0, so even shrinking copies the
  // data into an owned block.
  if (NewSize > FCapacity)
    SetCapacity(NewSize);
  FSize = NewSize;
  FPosition = std::min(FPosition, FSize);
}

void TGlobalMemoryStream::SetCapacity(int32_t Bytes) {
  if (Bytes < 0)
    RaiseRangeError("TGlobalMemoryStream.SetCapacity");
  if (Bytes == FCapacity && FHandle)
    return;
  if (Bytes == 0) {
    ReleaseMemory();
    return;
  }
  const HGLOBAL Block = GlobalAlloc(size_t(Bytes));
  if (!Block)
    RaiseError("Not enought memory", "");
  auto* Memory = static_cast<uint8_t*>(GlobalLock(Block));
  // Nothing below can fail, so the old state is only left once the new is whole.
  const int32_t Keep = std::min(FSize, Bytes);
  if (FMemory && Keep > 0)
    std::memcpy(Memory, FMemory, size_t(Keep));
  if (FHandle) {
    GlobalUnlock(FHandle);
    if (FCapacity > 0)
      GlobalFree(FHandle);
  }
  FHandle = Block;
  FMemory = Memory;
  FCapacity = Bytes;
  FSize = Keep;
  FPosition = std::min(FPosition, FSize);
}

void TGlobalMemoryStream::Attach(HGLOBAL Handle) {
  if (Handle == FHandle)
    return;
  if (FHandle)
    GlobalUnlock(FHandle);
  FHandle = Handle;
  FPosition = 0;
  FCapacity = 0;
  if (!Handle) {
    FMemory = nullptr;
    FSize = 0;
    return;
  }
  FMemory = static_cast<uint8_t*>(GlobalLock(Handle));
  FSize = int32_t(std::min<size_t>(GlobalSize(Handle), INT32_MAX));
}

void TGlobalMemoryStream::ReleaseMemory() {
  if (FHandle) {
    GlobalUnlock(FHandle);
    if (FCapacity > 0)
      GlobalFree(FHandle);
  }
  FHandle = nullptr;
  FMemory = nullptr;
  FPosition = 0;
  FSize = 0;
  FCapacity = 0;
}

} // namespace kreslio
