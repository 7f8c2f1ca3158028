// Global memory blocks: zero-filled, sized, and gone after GlobalFree.
#include <gtest/gtest.h>

#include <cstring>

#include "Win32/GlobalMemory.h"
#include "Win32/Window.h"

namespace {

TEST(GlobalMemoryTest, ABlockIsZeroFilledUntilFreedAndFindsNothingAfter) {
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, 6);
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(GlobalSize(block), 6u);
  auto* bytes = static_cast<char*>(GlobalLock(block));
  ASSERT_NE(bytes, nullptr);
  EXPECT_EQ(std::memcmp(bytes, "\0\0\0\0\0\0", 6), 0);
  std::memcpy(bytes, "IF2412", 6);
  GlobalUnlock(block);
  EXPECT_EQ(std::memcmp(GlobalLock(block), "IF2412", 6), 0);
  HGLOBAL empty = GlobalAlloc(GMEM_MOVEABLE, 0);
  EXPECT_NE(GlobalLock(empty), nullptr) << "an empty block still locks";
  GlobalFree(empty);

  EXPECT_EQ(GlobalFree(block), nullptr);
  EXPECT_EQ(GlobalLock(block), nullptr);
  EXPECT_EQ(GlobalSize(block), 0u);
  EXPECT_EQ(GlobalFree(block), block) << "freeing twice is refused";
}

TEST(GlobalMemoryTest, ARegisteredClipboardFormatIsTheMessageOfTheSameName) {
  const UINT format = RegisterClipboardFormat("CF_SYMBOL");
  EXPECT_GE(format, 0xC000u);
  EXPECT_EQ(RegisterClipboardFormat("cf_symbol"), format);
  EXPECT_EQ(RegisterWindowMessageA("CF_SYMBOL"), format);
  EXPECT_EQ(RegisterClipboardFormat(""), 0u);
}

}  // namespace
