/*
 * Wraps a standard stream for little-endian reads and writes that raise the stream errors.
 * TBmpReader measures the bytes left once, at construction, by seeking to the end. Require then
 * rejects a count that is known to be too long before any read, and each Read lowers FRemaining. A
 * stream that cannot seek keeps FRemaining at -1, and then only a short read raises.
 */
#include "raster/BmpStream.h"

#include <algorithm>

#include "util/Errors.h"
#include "util/Translate.h"

namespace kreslio {

// A cut-off picture reaches the child's box and the teacher's stderr.
void RaiseStreamReadError() { throw EInOutError(Tr("Stream read error")); }

void RaiseStreamWriteError() { throw EInOutError(Tr("Stream write error")); }

TBmpReader::TBmpReader(std::istream& Stream) : FStream(Stream) {
  const std::istream::pos_type Here = Stream.tellg();
  // tellg gives -1 when the stream cannot report its position.
  if (Here == std::istream::pos_type(-1))
    return;
  Stream.seekg(0, std::ios::end);
  const std::istream::pos_type End = Stream.tellg();
  Stream.seekg(Here);
  // When seeking failed, this clears the error flags and goes back, so the stream stays usable
  // without a known length.
  if (End == std::istream::pos_type(-1) || !Stream) {
    Stream.clear();
    Stream.seekg(Here);
    return;
  }
  FRemaining = static_cast<int64_t>(End - Here);
}

void TBmpReader::Require(int64_t Count) const {
  // Rejects negative counts always, and larger ones only when the length is known.
  if (Count < 0 || (FRemaining >= 0 && Count > FRemaining))
    RaiseStreamReadError();
}

void TBmpReader::Read(void* Buffer, size_t Count) {
  if (Count == 0)
    return;
  Require(static_cast<int64_t>(Count));
  FStream.read(static_cast<char*>(Buffer), static_cast<std::streamsize>(Count));
  // gcount below Count means the stream ran out.
  if (static_cast<size_t>(FStream.gcount()) != Count)
    RaiseStreamReadError();
  if (FRemaining >= 0)
    FRemaining -= static_cast<int64_t>(Count);
}

std::vector<uint8_t> TBmpReader::ReadBlock(int64_t Count) {
  Require(Count);
  // The block grows by at most 1 MiB per read, so a false size fails at the first short read; 3
  // MiB plus 5 bytes takes four reads.
  constexpr int64_t Chunk = 1 << 20;
  std::vector<uint8_t> Block;
  while (static_cast<int64_t>(Block.size()) < Count) {
    const size_t Start = Block.size();
    const size_t Part = static_cast<size_t>(std::min(Chunk, Count - static_cast<int64_t>(Start)));
    Block.resize(Start + Part);
    Read(Block.data() + Start, Part);
  }
  return Block;
}

uint16_t TBmpReader::ReadU16() {
  uint8_t B[2];
  Read(B, 2);
  return static_cast<uint16_t>(B[0] | (B[1] << 8));
}

uint32_t TBmpReader::ReadU32() {
  uint8_t B[4];
  Read(B, 4);
  return B[0] | (B[1] << 8) | (B[2] << 16) | (static_cast<uint32_t>(B[3]) << 24);
}

void TBmpWriter::Write(const void* Buffer, size_t Count) {
  if (Count == 0)
    return;
  FStream.write(static_cast<const char*>(Buffer), static_cast<std::streamsize>(Count));
  // The stream's fail state after writing raises the write error.
  if (!FStream)
    RaiseStreamWriteError();
}

void TBmpWriter::WriteU16(uint16_t Value) {
  const uint8_t B[2] = {static_cast<uint8_t>(Value), static_cast<uint8_t>(Value >> 8)};
  Write(B, 2);
}

void TBmpWriter::WriteU32(uint32_t Value) {
  const uint8_t B[4] = {static_cast<uint8_t>(Value), static_cast<uint8_t>(Value >> 8),
                        static_cast<uint8_t>(Value >> 16), static_cast<uint8_t>(Value >> 24)};
  Write(B, 4);
}

} // namespace kreslio
