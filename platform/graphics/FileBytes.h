#pragma once

// Whole-file reads and writes for the picture codecs and writers.

#include <cstdint>
#include <string>
#include <vector>

namespace kreslio {

// The largest picture file the readers accept.
constexpr size_t MaxPictureFileBytes = size_t(512) * 1024 * 1024;

// EInOutError when the file cannot be opened or read, or is larger than MaxBytes.
std::vector<uint8_t> ReadFileBytes(const std::string& FileName, size_t MaxBytes = MaxPictureFileBytes);

// Writes to a temporary file beside FileName, flushes it and renames it over
// FileName, so a failed write leaves the old file; EInOutError on failure.
void WriteFileBytes(const std::string& FileName, const void* Data, size_t Size);
inline void WriteFileBytes(const std::string& FileName, const std::vector<uint8_t>& Bytes) {
  WriteFileBytes(FileName, Bytes.data(), Bytes.size());
}

} // namespace kreslio
