#include "WireKit/RingBuffer.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <memory>
#include <numeric>
#include <random>
#include <thread>
#include <vector>

namespace wirekit {
namespace {

std::vector<unsigned char> CountingBytes(int first, int count) {
  std::vector<unsigned char> bytes(static_cast<std::size_t>(count));
  std::iota(bytes.begin(), bytes.end(), static_cast<unsigned char>(first));
  return bytes;
}

// Resident memory of the process, in bytes.
long ResidentBytes() {
  long total = 0, resident = 0;
  if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(statm, "%ld %ld", &total, &resident) != 2) resident = 0;
    std::fclose(statm);
  }
  return resident * sysconf(_SC_PAGESIZE);
}

// Every connection has rings of megabytes that mostly stay empty: they cost memory only where
// bytes were written. Also on a server's thread that made and dropped such rings before, once
// the allocator keeps blocks of their size on its heaps (as it does after such a block was
// freed): a zeroed heap block would be cleared by hand there, every page touched.
TEST(RingBufferTest, UnusedSpaceCostsNoMemory) {
  constexpr std::size_t kRingBytes = 2 << 20;
  constexpr int kRings = 8;
  auto* freed = static_cast<volatile char*>(std::malloc(4 * kRingBytes));
  ASSERT_NE(freed, nullptr);
  freed[0] = 1;
  std::free(const_cast<char*>(freed));
  long grown = 0;
  std::thread([&] {
    std::vector<std::unique_ptr<RingBuffer>> rings;
    for (int round = 0; round < 2; ++round) {
      rings.clear();
      const long before = ResidentBytes();
      for (int i = 0; i < kRings; ++i) {
        rings.push_back(std::make_unique<RingBuffer>(kRingBytes));
        ASSERT_EQ(rings.back()->Write("x", 1), 1);
      }
      grown = std::max(grown, ResidentBytes() - before);
    }
  }).join();
  EXPECT_LT(grown, static_cast<long>(kRingBytes));
}

TEST(RingBufferTest, WrapsAroundTheEndOfItsStorage) {
  RingBuffer ring(8);
  EXPECT_EQ(ring.Write(CountingBytes(1, 8).data(), 8), 8);
  const unsigned char ninth = 9;
  EXPECT_EQ(ring.Write(&ninth, 1), RingBuffer::kNoRoom);
  EXPECT_EQ(ring.Used(), 8u);

  std::vector<unsigned char> out(8);
  EXPECT_EQ(ring.Read(out.data(), 3), 3);
  EXPECT_EQ(std::vector<unsigned char>(out.begin(), out.begin() + 3), CountingBytes(1, 3));
  EXPECT_EQ(ring.Free(), 3u);
  EXPECT_EQ(ring.ContiguousFree().size(), 1u);  // the last position, then the first two
  EXPECT_EQ(ring.Write(CountingBytes(9, 3).data(), 3), 3);
  EXPECT_EQ(ring.Free(), 0u);
  EXPECT_EQ(ring.ContiguousUsed().size(), 6u);  // up to the end of the storage

  EXPECT_EQ(ring.Read(out.data(), 8), 8);
  EXPECT_EQ(out, CountingBytes(4, 8));
  EXPECT_EQ(ring.Used(), 0u);
}

TEST(RingBufferTest, ReadingTheLastByteStartsOverAtTheFirstPosition) {
  RingBuffer ring(8);
  std::vector<unsigned char> out(8);
  ring.Write(CountingBytes(1, 5).data(), 5);
  ring.Read(out.data(), 4);
  ring.Advance(1);  // the last byte, dropped rather than read
  ASSERT_EQ(ring.Used(), 0u);
  // Back at the first byte, all eight bytes fit in one contiguous block.
  EXPECT_EQ(ring.ContiguousFree().size(), 8u);
  ring.Write(CountingBytes(20, 8).data(), 8);
  EXPECT_EQ(ring.ContiguousUsed().size(), 8u);
  EXPECT_EQ(ring.Read(out.data(), 8), 8);
  EXPECT_EQ(out, CountingBytes(20, 8));
}

TEST(RingBufferTest, WithoutStorageItHasNoBytesAndNoSpace) {
  RingBuffer unallocated;
  RingBuffer zero;
  EXPECT_FALSE(zero.Allocate(0));
  RingBuffer reallocated(16);
  EXPECT_FALSE(reallocated.Allocate(0));  // drops the old storage too
  for (RingBuffer* ring : {&unallocated, &zero, &reallocated}) {
    const unsigned char byte = 1;
    unsigned char out = 0;
    EXPECT_EQ(ring->Used(), 0u);
    EXPECT_EQ(ring->Free(), 0u);
    EXPECT_EQ(ring->Write(&byte, 1), RingBuffer::kNoRoom);
    EXPECT_EQ(ring->Read(&out, 1), 0);
    EXPECT_TRUE(ring->ContiguousFree().empty());
    EXPECT_TRUE(ring->ContiguousUsed().empty());
  }
}

// Random writes, reads, peeks and drops against a deque, on small capacities so that every
// wrap-around position is met.
TEST(RingBufferTest, BehavesLikeADequeOfBytes) {
  for (std::size_t capacity : {1u, 2u, 3u, 7u, 8u, 13u}) {
    const unsigned seed = 7919u * static_cast<unsigned>(capacity);
    SCOPED_TRACE(testing::Message() << "capacity " << capacity << " seed " << seed);
    std::mt19937 random(seed);
    RingBuffer ring(capacity);
    std::deque<unsigned char> model;
    unsigned char next = 0;
    for (int step = 0; step < 4000; ++step) {
      const std::size_t n = random() % (capacity + 3);
      std::vector<unsigned char> bytes(n);
      std::vector<unsigned char> out(n);
      switch (random() % 5) {
        case 0: {
          for (auto& b : bytes) b = next++;
          const int result = ring.Write(bytes.data(), n);
          if (model.size() + n > capacity) {
            ASSERT_EQ(result, RingBuffer::kNoRoom);
          } else {
            ASSERT_EQ(result, static_cast<int>(n));
            model.insert(model.end(), bytes.begin(), bytes.end());
          }
          break;
        }
        case 1: {
          const int got = ring.Read(out.data(), n);
          ASSERT_EQ(static_cast<std::size_t>(got), std::min(n, model.size()));
          ASSERT_TRUE(std::equal(out.begin(), out.begin() + got, model.begin()));
          model.erase(model.begin(), model.begin() + got);
          break;
        }
        case 2: {
          const std::size_t offset = random() % (capacity + 1);
          const std::size_t got = ring.Peek(out.data(), n, offset);
          const std::size_t expected = offset < model.size() ? std::min(n, model.size() - offset) : 0;
          ASSERT_EQ(got, expected);
          ASSERT_TRUE(std::equal(out.begin(), out.begin() + static_cast<long>(got), model.begin() + static_cast<long>(std::min(offset, model.size()))));
          break;
        }
        case 3: {
          // As a socket receive fills it: through both parts of the free space, then committed.
          std::size_t filled = 0;
          for (const auto part : ring.FreeParts()) {
            for (std::size_t i = 0; i < part.size() && filled < n; ++i, ++filled) part[i] = next++;
          }
          ring.CommitWrite(filled);
          for (std::size_t i = 0; i < filled; ++i) model.push_back(static_cast<unsigned char>(next - filled + i));
          break;
        }
        default: {
          const std::size_t dropped = std::min(n, model.size());
          ring.Advance(n);
          model.erase(model.begin(), model.begin() + static_cast<long>(dropped));
        }
      }
      ASSERT_EQ(ring.Used(), model.size());
      ASSERT_EQ(ring.Free(), capacity - model.size());
      const auto front = ring.ContiguousUsed();
      ASSERT_LE(front.size(), model.size());
      ASSERT_EQ(front.empty(), model.empty());
      ASSERT_TRUE(std::equal(front.begin(), front.end(), model.begin()));
      // The two parts hold every byte in order, and the free parts all the space.
      const auto used = ring.UsedParts();
      ASSERT_EQ(used[0].size(), front.size());
      ASSERT_EQ(used[0].size() + used[1].size(), model.size());
      ASSERT_TRUE(std::equal(used[1].begin(), used[1].end(), model.begin() + static_cast<long>(used[0].size())));
      const auto free = ring.FreeParts();
      ASSERT_EQ(free[0].size(), ring.ContiguousFree().size());
      ASSERT_EQ(free[0].size() + free[1].size(), ring.Free());
      ASSERT_TRUE(free[1].empty() || !free[0].empty());
    }
  }
}

// A socket receive fills the contiguous free space directly and then commits it.
TEST(RingBufferTest, CommittedBytesFollowThoseWritten) {
  RingBuffer ring(8);
  std::vector<unsigned char> out(8);
  ring.Write(CountingBytes(1, 6).data(), 6);
  ring.Read(out.data(), 5);
  std::size_t filled = 0;
  while (ring.Free() > 0) {
    const auto space = ring.ContiguousFree();
    ASSERT_FALSE(space.empty());
    for (auto& b : space) b = static_cast<unsigned char>(100 + filled++);
    ring.CommitWrite(space.size());
  }
  EXPECT_EQ(filled, 7u);
  EXPECT_EQ(ring.Read(out.data(), 8), 8);
  EXPECT_EQ(out, (std::vector<unsigned char>{6, 100, 101, 102, 103, 104, 105, 106}));
}

}  // namespace
}  // namespace wirekit
