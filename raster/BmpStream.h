#pragma once

// Little-endian reading and writing over standard streams, raising the
// stream errors the BMP code reports.

#include <cstdint>
#include <istream>
#include <ostream>
#include <vector>

namespace kreslio {

class TBmpReader {
public:
  explicit TBmpReader(std::istream& Stream);

  // Bytes left in the stream, or -1 when the stream cannot tell.
  int64_t Remaining() const { return FRemaining; }
  // Reads exactly Count bytes or raises the stream read error.
  void Read(void* Buffer, size_t Count);
  // Reads Count bytes into a block that grows with what really arrives, so
  // a header claiming a huge size cannot make us allocate it up front.
  std::vector<uint8_t> ReadBlock(int64_t Count);
  uint16_t ReadU16();
  uint32_t ReadU32();
  // Raises the read error at once when the stream is known to be too short.
  void Require(int64_t Count) const;

private:
  std::istream& FStream;
  int64_t FRemaining = -1;
};

class TBmpWriter {
public:
  explicit TBmpWriter(std::ostream& Stream) : FStream(Stream) {}
  void Write(const void* Buffer, size_t Count);
  void WriteU16(uint16_t Value);
  void WriteU32(uint32_t Value);

private:
  std::ostream& FStream;
};

[[noreturn]] void RaiseStreamReadError();
[[noreturn]] void RaiseStreamWriteError();

} // namespace kreslio
