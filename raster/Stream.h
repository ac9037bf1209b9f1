#pragma once

// The abstract stream of the runtime: reading, writing and seeking over bytes
// with 32-bit positions.

#include <cstdint>

namespace kreslio {

enum TSeekOrigin : int32_t { soBeginning = 0, soCurrent = 1, soEnd = 2 };

class TStream {
public:
  virtual ~TStream() = default;

  // Sets the number of data bytes.
  virtual void SetSize(int32_t NewSize) = 0;
  // Copies up to Count bytes from the position on; returns how many.
  virtual int32_t Read(void* Buffer, int32_t Count) = 0;
  // Writes Count bytes at the position; returns how many.
  virtual int32_t Write(const void* Buffer, int32_t Count) = 0;
  // Moves the position; returns the new one.
  virtual int32_t Seek(int32_t Offset, int32_t Origin) = 0;

  int32_t Position() { return Seek(0, soCurrent); }
  void SetPosition(int32_t Value) { Seek(Value, soBeginning); }
};

} // namespace kreslio
