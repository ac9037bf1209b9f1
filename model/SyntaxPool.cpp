#include "model/SyntaxPool.h"

#include <memory>
#include <new>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#define KRESLIO_POOL_OFF 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KRESLIO_POOL_OFF 1
#endif
#endif

namespace kreslio {

#ifndef KRESLIO_POOL_OFF
namespace {

// Nodes hold nothing wider than a pointer, so 8-byte steps waste least.
constexpr std::size_t Granule = alignof(void*);
constexpr std::size_t MaxPooled = 256;
constexpr std::size_t ClassCount = MaxPooled / Granule;
constexpr std::size_t ChunkSize = 1024 * 1024;

struct TFreeBlock {
  TFreeBlock* Next;
};

struct TPoolState {
  TFreeBlock* Free[ClassCount] = {};
  std::vector<std::unique_ptr<std::byte[]>> Chunks; // kept reachable until exit
  std::byte* Bump = nullptr;
  std::size_t Left = 0;
};

// Never destroyed: nodes owned by static objects may be released during exit,
// after function-local statics are gone.
TPoolState& State() {
  static TPoolState* S = new TPoolState;
  return *S;
}

static_assert(alignof(std::max_align_t) % Granule == 0);

std::size_t ClassOf(std::size_t Size) { return (Size + Granule - 1) / Granule - 1; }

} // namespace
#endif

void* TSyntaxPool::Allocate(std::size_t Size) {
#ifdef KRESLIO_POOL_OFF
  return ::operator new(Size);
#else
  if (Size == 0 || Size > MaxPooled)
    return ::operator new(Size);
  TPoolState& S = State();
  const std::size_t Class = ClassOf(Size);
  if (TFreeBlock* Block = S.Free[Class]) {
    S.Free[Class] = Block->Next;
    return Block;
  }
  const std::size_t Rounded = (Class + 1) * Granule;
  if (S.Left < Rounded) {
    // Not zeroed: every block is constructed before use, and untouched
    // pages of a fresh chunk cost nothing.
    S.Chunks.push_back(std::make_unique_for_overwrite<std::byte[]>(ChunkSize));
    S.Bump = S.Chunks.back().get();
    S.Left = ChunkSize;
  }
  void* Block = S.Bump;
  S.Bump += Rounded;
  S.Left -= Rounded;
  return Block;
#endif
}

void TSyntaxPool::Release(void* Block, std::size_t Size) noexcept {
  if (Block == nullptr)
    return;
#ifdef KRESLIO_POOL_OFF
  ::operator delete(Block);
  (void)Size;
#else
  if (Size == 0 || Size > MaxPooled) {
    ::operator delete(Block);
    return;
  }
  TPoolState& S = State();
  const std::size_t Class = ClassOf(Size);
  auto* Free = static_cast<TFreeBlock*>(Block);
  Free->Next = S.Free[Class];
  S.Free[Class] = Free;
#endif
}

} // namespace kreslio
