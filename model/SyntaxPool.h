#pragma once

#include <cstddef>

namespace kreslio {

// Memory for syntax nodes. Reading a program makes and destroys nodes by the
// hundred thousand; a free list per size class serves them without the
// general allocator. Memory stays with the pool for later nodes. Under
// AddressSanitizer every node goes to the general allocator so that misuse
// of a destroyed node is still caught.
class TSyntaxPool {
public:
  static void* Allocate(std::size_t Size);
  static void Release(void* Block, std::size_t Size) noexcept;
};

// A standard allocator over the pool, for the nodes' child lists.
template <class T> struct TSyntaxPoolAllocator {
  using value_type = T;
  TSyntaxPoolAllocator() = default;
  template <class U> TSyntaxPoolAllocator(const TSyntaxPoolAllocator<U>&) noexcept {}
  T* allocate(std::size_t N) { return static_cast<T*>(TSyntaxPool::Allocate(N * sizeof(T))); }
  void deallocate(T* P, std::size_t N) noexcept { TSyntaxPool::Release(P, N * sizeof(T)); }
  template <class U> bool operator==(const TSyntaxPoolAllocator<U>&) const noexcept { return true; }
};

} // namespace kreslio
