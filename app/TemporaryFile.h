#pragma once

// A new, empty file in the temporary folder, removed when the object goes.

#include <string>

namespace kreslio {

class TTemporaryFile {
public:
  // Suffix such as ".pdf"; EInOutError when no file can be made.
  explicit TTemporaryFile(const std::string& Suffix);
  ~TTemporaryFile();
  TTemporaryFile(const TTemporaryFile&) = delete;
  TTemporaryFile& operator=(const TTemporaryFile&) = delete;

  const std::string& Name() const { return FName; }

private:
  std::string FName;
};

} // namespace kreslio
