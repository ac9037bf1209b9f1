#pragma once

#include <cstdio>
#include <memory>

namespace kreslio {

// Closes a C stream it owns. Writers that must know whether the close
// succeeded release the handle and close it themselves.
struct TFileCloser {
  void operator()(std::FILE* F) const { std::fclose(F); }
};
using TFileHandle = std::unique_ptr<std::FILE, TFileCloser>;

} // namespace kreslio
