#include "TestSupport/LiveRecords.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <new>

namespace {

// Addresses of the watched objects, in blocks chained as more objects are live at once. A block
// comes from calloc, never from operator new (which uses the blocks), and lives for the process.
constexpr int kSlots = 1024;
struct WatchBlock {
  std::atomic<void*> slots[kSlots];
  std::atomic<WatchBlock*> next;
};
WatchBlock g_firstBlock;
std::atomic<long> g_live{0};
std::atomic<long> g_untilFailure{0};  // counts down to the allocation that fails
// The watched objects freed, in order, for TakeFreedNothrowObjects.
constexpr int kFreedSlots = 64;
std::atomic<void*> g_freed[kFreedSlots];
std::atomic<int> g_freedCount{0};

bool FailThisAllocation() {
  for (long left = g_untilFailure.load(); left > 0;) {
    if (g_untilFailure.compare_exchange_weak(left, left - 1)) return left == 1;
  }
  return false;
}

// The block after `block`, chained now if there is none yet.
WatchBlock* NextBlock(WatchBlock& block) {
  WatchBlock* next = block.next.load();
  if (next != nullptr) return next;
  void* memory = std::calloc(1, sizeof(WatchBlock));
  if (memory == nullptr) std::abort();  // the test cannot count its records any more
  auto* grown = new (memory) WatchBlock();
  if (block.next.compare_exchange_strong(next, grown)) return grown;
  grown->~WatchBlock();  // another thread chained one first: `next` is that one
  std::free(memory);
  return next;
}

void Watch(void* p) {
  for (WatchBlock* block = &g_firstBlock;; block = NextBlock(*block)) {
    for (auto& slot : block->slots) {
      void* empty = nullptr;
      if (slot.compare_exchange_strong(empty, p)) {
        ++g_live;
        return;
      }
    }
  }
}

void Unwatch(void* p) {
  if (p == nullptr || g_live.load() == 0) return;
  for (WatchBlock* block = &g_firstBlock; block != nullptr; block = block->next.load()) {
    for (auto& slot : block->slots) {
      // A plain read first: every delete of the process comes here, and most free nothing watched.
      if (slot.load(std::memory_order_relaxed) != p) continue;
      void* expected = p;
      if (slot.compare_exchange_strong(expected, nullptr)) {
        --g_live;
        const int at = g_freedCount.fetch_add(1);
        if (at < kFreedSlots) g_freed[at] = p;
        return;
      }
    }
  }
}

void* Allocate(std::size_t size) {
  void* p = std::malloc(size == 0 ? 1 : size);
  if (p == nullptr) throw std::bad_alloc();
  return p;
}

void* AllocateWatched(std::size_t size) noexcept {
  if (FailThisAllocation()) return nullptr;
  void* p = std::malloc(size == 0 ? 1 : size);
  if (p != nullptr) Watch(p);
  return p;
}

void Free(void* p) noexcept {
  Unwatch(p);
  std::free(p);
}

}  // namespace

namespace testing_support {
long LiveNothrowObjects() { return g_live.load(); }
void FailNthNothrowAllocation(long n) { g_untilFailure = n; }
std::vector<const void*> TakeFreedNothrowObjects() {
  const int count = std::min(g_freedCount.exchange(0), kFreedSlots);
  std::vector<const void*> freed;
  for (int i = 0; i < count; ++i) freed.push_back(g_freed[i].exchange(nullptr));
  return freed;
}
}  // namespace testing_support

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return AllocateWatched(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return AllocateWatched(size); }
void operator delete(void* p) noexcept { Free(p); }
void operator delete[](void* p) noexcept { Free(p); }
void operator delete(void* p, std::size_t) noexcept { Free(p); }
void operator delete[](void* p, std::size_t) noexcept { Free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { Free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { Free(p); }
