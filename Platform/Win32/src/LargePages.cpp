/*
 * Allocates blocks aligned as asked, switching to 2 MiB alignment with a huge-page hint from the
 * largeFrom size on, and frees them with std::free.
 */
#include "Win32/LargePages.h"

#include <sys/mman.h>

#include <cstdlib>
#include <new>

namespace large_pages {

namespace {
constexpr std::size_t kLargePage = std::size_t{2} << 20;
}

void* Allocate(std::size_t& bytes, std::size_t largeFrom, std::size_t alignment) {
  const bool large = bytes >= largeFrom;
  if (large) alignment = kLargePage;
  // Rounds the size up in place; 3 MiB with largeFrom at 2 MiB becomes 4 MiB.
  bytes = (bytes + alignment - 1) / alignment * alignment;
  void* block = std::aligned_alloc(alignment, bytes == 0 ? alignment : bytes);
  if (block == nullptr) throw std::bad_alloc();
  if (large) madvise(block, bytes, MADV_HUGEPAGE);  // a hint: without large pages it still works
  return block;
}

void Free(void* block) noexcept { std::free(block); }

}  // namespace large_pages
