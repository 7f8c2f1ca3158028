// Blocks for big tables: as large as asked (rounded up to what they hold), aligned as asked, and a
// container over them keeps its elements through growth.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "Win32/LargePages.h"

namespace {

TEST(LargePagesTest, BlocksHoldWhatTheySayAlignedAsAsked) {
  struct Case {
    std::size_t asked;
    std::size_t largeFrom;
    std::size_t alignment;
    std::size_t expectedAlignment;
  };
  constexpr std::size_t kLarge = std::size_t{2} << 20;
  const Case cases[] = {
      {100, kLarge, 64, 64},                        // small: rounded to the alignment asked
      {kLarge + 1, kLarge, 64, kLarge},             // large: on a large page's boundary
      {3 * (std::size_t{1} << 20), std::size_t{1} << 20, 16, kLarge},
  };
  for (const Case& c : cases) {
    std::size_t bytes = c.asked;
    void* block = large_pages::Allocate(bytes, c.largeFrom, c.alignment);
    ASSERT_NE(block, nullptr);
    EXPECT_GE(bytes, c.asked);
    EXPECT_EQ(bytes % c.expectedAlignment, 0u) << c.asked;
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block) % c.expectedAlignment, 0u) << c.asked;
    std::memset(block, 0x5A, bytes);  // all of it is the caller's
    large_pages::Free(block);
  }
}

TEST(LargePagesTest, AContainerOverThemKeepsItsElementsAsItGrows) {
  std::vector<int, large_pages::Allocator<int>> values;
  for (int i = 0; i < 600000; ++i) values.push_back(i);  // past a megabyte
  for (int i = 0; i < 600000; i += 997) ASSERT_EQ(values[static_cast<std::size_t>(i)], i);
}

}  // namespace
