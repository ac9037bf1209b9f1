#pragma once

// A block of 32-bit pixels that starts all zero without a pass that writes
// the zeros: large blocks come from calloc, whose memory the system hands out
// already cleared, so each page is touched once, by its first real writer.

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <new>

namespace kreslio {

class TZeroedPixels {
public:
  TZeroedPixels() = default;
  explicit TZeroedPixels(size_t Count) : FData(Allocate(Count)), FSize(Count) {}

  uint32_t* data() { return FData.get(); }
  const uint32_t* data() const { return FData.get(); }
  size_t size() const { return FSize; }
  uint32_t& operator[](size_t I) { return FData[I]; }
  const uint32_t& operator[](size_t I) const { return FData[I]; }

private:
  struct TFree {
    void operator()(uint32_t* P) const { std::free(P); }
  };
  static uint32_t* Allocate(size_t Count) {
    if (Count == 0)
      return nullptr;
    auto* P = static_cast<uint32_t*>(std::calloc(Count, sizeof(uint32_t)));
    if (!P)
      throw std::bad_alloc();
    return P;
  }
  std::unique_ptr<uint32_t[], TFree> FData;
  size_t FSize = 0;
};

} // namespace kreslio
