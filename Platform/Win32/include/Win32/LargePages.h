#pragma once
// Memory for big tables read at random (a list's rows, the day's orders, look-up tables): a block
// of a megabyte or more lies on large pages where the system gives them, so a read anywhere in
// fifty thousand records costs no more address translation than in a thousand. Large pages are
// only asked for: without them the memory works the same.
#include <cstddef>

namespace large_pages {

// A block of at least `bytes` bytes, aligned to `alignment` (a power of two); `bytes` grows to
// what the block holds. Blocks of `largeFrom` bytes or more are aligned to and hinted onto large
// pages. Throws std::bad_alloc when no memory is left.
void* Allocate(std::size_t& bytes, std::size_t largeFrom, std::size_t alignment = alignof(std::max_align_t));
void Free(void* block) noexcept;

// The default for tables: large pages from 1 MB.
inline constexpr std::size_t kLargeFrom = std::size_t{1} << 20;

// A standard allocator over those blocks, for containers of records read at random.
template <class T>
struct Allocator {
  using value_type = T;
  Allocator() = default;
  template <class U>
  Allocator(const Allocator<U>&) noexcept {}  // NOLINT(google-explicit-constructor): rebinding
  T* allocate(std::size_t n) {
    constexpr std::size_t kAlignment = alignof(T) > alignof(std::max_align_t) ? alignof(T) : alignof(std::max_align_t);
    std::size_t bytes = n * sizeof(T);
    return static_cast<T*>(Allocate(bytes, kLargeFrom, kAlignment));
  }
  void deallocate(T* p, std::size_t) noexcept { Free(p); }
  template <class U>
  bool operator==(const Allocator<U>&) const noexcept {
    return true;
  }
};

}  // namespace large_pages
