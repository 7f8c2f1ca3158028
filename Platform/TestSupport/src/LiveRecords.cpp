#include "TestSupport/LiveRecords.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <new>

#include "Win32/Mutex.h"

namespace {

// The addresses of the watched objects, as a set whose watch and unwatch cost the same however
// many objects are live: open addressing with linear probing, grown to twice its size when half
// full. A removal moves the later entries of its run back, so no marker of a removed entry ever
// lengthens a search. The table comes from calloc, never from operator new (which uses the set),
// and is never given back: a delete at the program's exit still finds it.
class WatchedSet {
 public:
  constexpr WatchedSet() = default;

  void Insert(void* p) {
    if (2 * (count_ + 1) > capacity_) Grow();
    Place(p);
    ++count_;
  }

  // False when `p` is not in the set.
  bool Erase(void* p) {
    if (count_ == 0) return false;
    std::size_t hole = Home(p);
    while (slots_[hole] != p) {
      if (slots_[hole] == nullptr) return false;
      hole = Next(hole);
    }
    // Each later entry of the run that may sit in the hole (its home is not between the hole and
    // where it is) moves there, and its old place becomes the hole.
    for (std::size_t at = Next(hole); slots_[at] != nullptr; at = Next(at)) {
      const std::size_t home = Home(slots_[at]);
      if (((at - home) & Mask()) >= ((at - hole) & Mask())) {
        slots_[hole] = slots_[at];
        hole = at;
      }
    }
    slots_[hole] = nullptr;
    --count_;
    return true;
  }

 private:
  static constexpr std::size_t kFirstCapacity = 2048;

  std::size_t Mask() const { return capacity_ - 1; }
  std::size_t Next(std::size_t at) const { return (at + 1) & Mask(); }
  // Fibonacci hashing of the address: its low bits are alignment and say little.
  std::size_t Home(const void* p) const {
    return static_cast<std::size_t>((reinterpret_cast<std::uintptr_t>(p) * 0x9E3779B97F4A7C15ull) >> shift_);
  }

  void Place(void* p) {
    std::size_t at = Home(p);
    while (slots_[at] != nullptr) at = Next(at);
    slots_[at] = p;
  }

  void Grow() {
    void** const old = slots_;
    const std::size_t oldCapacity = capacity_;
    capacity_ = capacity_ == 0 ? kFirstCapacity : 2 * capacity_;
    shift_ = 64 - static_cast<unsigned>(__builtin_ctzll(capacity_));
    slots_ = static_cast<void**>(std::calloc(capacity_, sizeof(void*)));
    if (slots_ == nullptr) std::abort();  // the test cannot count its records any more
    for (std::size_t i = 0; i < oldCapacity; ++i) {
      if (old[i] != nullptr) Place(old[i]);
    }
    std::free(old);
  }

  void** slots_ = nullptr;
  std::size_t capacity_ = 0;  // a power of two, or 0 before the first watch
  unsigned shift_ = 64;
  std::size_t count_ = 0;
};

// Held by every watch and every unwatch, whichever thread allocates or deletes.
constinit win32::Mutex g_mutex;
constinit WatchedSet g_watched GUARDED_BY(g_mutex);
// The watched objects freed, in order, for TakeFreedNothrowObjects.
constexpr int kFreedSlots = 64;
const void* g_freed[kFreedSlots] GUARDED_BY(g_mutex) = {};
int g_freedCount GUARDED_BY(g_mutex) = 0;
// Read without the mutex: every delete of the process looks here first, and most come while
// nothing is watched.
std::atomic<long> g_live{0};
std::atomic<long> g_untilFailure{0};  // counts down to the allocation that fails

bool FailThisAllocation() {
  for (long left = g_untilFailure.load(); left > 0;) {
    if (g_untilFailure.compare_exchange_weak(left, left - 1)) return left == 1;
  }
  return false;
}

void Watch(void* p) {
  win32::MutexLock lock(g_mutex);
  g_watched.Insert(p);
  ++g_live;
}

void Unwatch(void* p) {
  if (p == nullptr || g_live.load() == 0) return;
  win32::MutexLock lock(g_mutex);
  if (!g_watched.Erase(p)) return;
  --g_live;
  if (g_freedCount < kFreedSlots) g_freed[g_freedCount] = p;
  ++g_freedCount;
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
  std::vector<const void*> freed;
  freed.reserve(kFreedSlots);  // allocated before the lock: a delete takes it
  win32::MutexLock lock(g_mutex);
  freed.assign(g_freed, g_freed + std::min(g_freedCount, kFreedSlots));
  g_freedCount = 0;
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
