#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstring>

#include "TestSupport/TempDirTest.h"
#include "Win32/Files.h"
#include "Win32/Guid.h"

namespace {

using testing_support::TempDirTest;

TEST_F(TempDirTest, AttributesTellDirectoriesFromFiles) {
  EXPECT_EQ(GetFileAttributesA("log"), INVALID_FILE_ATTRIBUTES);
  ASSERT_TRUE(CreateDirectoryA("log", nullptr));
  EXPECT_FALSE(CreateDirectoryA("log", nullptr));
  EXPECT_TRUE(GetFileAttributesA(".\\log") & FILE_ATTRIBUTE_DIRECTORY);
  WriteFile("log/a.txt", "x");
  const DWORD fileAttributes = GetFileAttributesA("log\\a.txt");
  EXPECT_NE(fileAttributes, INVALID_FILE_ATTRIBUTES);
  EXPECT_FALSE(fileAttributes & FILE_ATTRIBUTE_DIRECTORY);
  ::chmod("log/a.txt", 0444);
  if (::geteuid() != 0) {
    EXPECT_TRUE(GetFileAttributesA("log/a.txt") & FILE_ATTRIBUTE_READONLY);
  }
  EXPECT_FALSE(DeleteFileA("log"));  // a directory is not a file
  EXPECT_TRUE(DeleteFileA("log\\a.txt"));
  EXPECT_EQ(GetFileAttributesA("log/a.txt"), INVALID_FILE_ATTRIBUTES);
}

TEST(GuidTest, SourceCanBeFixedAndRestored) {
  const GUID fixed{0x01020304, 0x0506, 0x0708, {9, 10, 11, 12, 13, 14, 15, 16}};
  win32::SetGuidSource([&] { return fixed; });
  GUID g{};
  ASSERT_EQ(CoCreateGuid(&g), S_OK);
  EXPECT_EQ(0, std::memcmp(&g, &fixed, sizeof g));
  win32::SetGuidSource({});
  GUID a{}, b{};
  CoCreateGuid(&a);
  CoCreateGuid(&b);
  EXPECT_NE(0, std::memcmp(&a, &b, sizeof a));
  EXPECT_EQ(CoCreateGuid(nullptr), E_POINTER);
}

}  // namespace
