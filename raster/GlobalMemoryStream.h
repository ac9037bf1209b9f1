#pragma once

// A stream over one movable global memory block, as the clipboard form of a
// picture travels. The stream owns a block it allocated; a block attached
// from outside stays its owner's.

#include <cstdint>

#include "raster/GlobalMemory.h"
#include "raster/Stream.h"

namespace kreslio {

class TGlobalMemoryStream : public TStream {
public:
  TGlobalMemoryStream() = default;
  ~TGlobalMemoryStream() override;
  TGlobalMemoryStream(const TGlobalMemoryStream&) = delete;
  TGlobalMemoryStream& operator=(const TGlobalMemoryStream&) = delete;

  void SetSize(int32_t NewSize) override;
  int32_t Read(void* Buffer, int32_t Count) override;
  int32_t Write(const void* Buffer, int32_t Count) override;
  // From the end, a positive offset counts back; a result below 0 becomes 0;
  // an unknown origin gives 0.
  int32_t Seek(int32_t Offset, int32_t Origin) override;

  // Moves the data into a new owned block of Bytes (0 releases everything).
  // Raises "Not enought memory" when no block can be had; the old one stays.
  void SetCapacity(int32_t Bytes);
  // Forgets the current block without freeing it, then uses Handle (not
  // owned) from position 0, or no block for nullptr. A caller takes a block
  // the stream wrote by reading Handle() and attaching nullptr.
  void Attach(HGLOBAL Handle);
  // Unlocks the block, frees it when owned, and empties the stream.
  void ReleaseMemory();

  HGLOBAL Handle() const { return FHandle; }
  int32_t Size() const { return FSize; }
  int32_t Capacity() const { return FCapacity; }
  const uint8_t* Memory() const { return FMemory; }

private:
  HGLOBAL FHandle = nullptr;
  uint8_t* FMemory = nullptr;
  int32_t FPosition = 0;
  int32_t FSize = 0;
  int32_t FCapacity = 0; // 0 for an attached block, which is never freed here
};

} // namespace kreslio
