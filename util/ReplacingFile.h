#pragma once

// A file written beside its target and renamed over it only when everything
// was written, so a failed write never destroys the previous file.

#include <cstdio>
#include <string>

namespace kreslio {

class TReplacingFile {
public:
  // Creates a uniquely named temporary file in the target's folder, with the
  // permissions a new file gets; EInOutError on failure.
  explicit TReplacingFile(const std::string& Target);
  // Removes the temporary file unless Commit succeeded.
  ~TReplacingFile();
  TReplacingFile(const TReplacingFile&) = delete;
  TReplacingFile& operator=(const TReplacingFile&) = delete;

  std::FILE* Stream() const { return FStream; }
  void Write(const void* Data, std::size_t Size);
  // Flushes, forces the data to the disk, closes and renames over the target;
  // EInOutError on failure.
  void Commit();

private:
  [[noreturn]] void Fail(int Error);

  std::string FTarget;
  std::string FName;
  std::FILE* FStream = nullptr;
  bool FCommitted = false;
};

} // namespace kreslio
