#pragma once

// A file written beside its target and renamed over it only when everything
// was written, so a failed write never destroys the previous file.

#include <cstdio>
#include <string>

namespace kreslio {

class TReplacingFile {
public:
  // Creates a uniquely named temporary file beside the target; EInOutError on
  // failure. A target that is a symbolic link is followed: the file it points
  // to is replaced and the link stays. An existing target's permission bits
  // carry over; a new file gets those of any new file. Without Durable
  // nothing is forced to the disk (a frequent save that the next durable
  // one supersedes; the system still writes it soon).
  explicit TReplacingFile(const std::string& Target, bool Durable = true);
  // Removes the temporary file unless Commit succeeded.
  ~TReplacingFile();
  TReplacingFile(const TReplacingFile&) = delete;
  TReplacingFile& operator=(const TReplacingFile&) = delete;

  std::FILE* Stream() const { return FStream; }
  void Write(const void* Data, std::size_t Size);
  // Flushes, forces the data to the disk (when durable), closes and renames
  // over the target; EInOutError on failure. Then, when durable, forces the
  // folder's entry to the disk: the file is replaced by then, so a failure
  // there is a line on stderr only.
  void Commit();

private:
  [[noreturn]] void Fail(int Error);

  std::string FTarget; // as the caller named it, for messages
  std::string FPath;   // the file replaced: the target with links followed
  std::string FName;   // the temporary file beside FPath
  std::FILE* FStream = nullptr;
  bool FDurable = true;
  bool FCommitted = false;
};

} // namespace kreslio
