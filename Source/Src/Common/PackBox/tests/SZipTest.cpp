/*
 * Tests S_Zip and S_UnZip, which compress one file into another and back again, storing the plain
 * length in the first four bytes. The tests cover a round trip and an empty file, a table of bad
 * source and target paths that must fail without creating or changing any file, a source of 4 GiB,
 * and several threads running at the same time.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "PackBox/PackBox.h"
#include "TestSupport/CaseName.h"
#include "TestSupport/TempDirTest.h"
#include "TestSupport.h"

namespace {

using packbox_test::PrintTo;

namespace fs = std::filesystem;
using packbox_test::ReadBytes;
using packbox_test::WriteBytes;

class SZip : public testing_support::TempDirTest {};

TEST_F(SZip, RoundTripsAFileWithItsLengthFirst) {
  const std::string plain = packbox_test::RandomBytes(30000, 1) + std::string(30000, 'a');
  WriteBytes("plain.bin", plain);
  ASSERT_EQ(S_Zip("plain.bin", "packed.lzh", nullptr), LZHUF_DONE);
  const std::string packed = ReadBytes("packed.lzh");
  // 30000 + 30000 = 60000 = 0xEA60, stored little-endian in the first four bytes.
  EXPECT_EQ(packed.substr(0, 4), std::string("\x60\xea\x00\x00", 4));
  ASSERT_EQ(S_UnZip("packed.lzh", "back.bin", nullptr), LZHUF_DONE);
  EXPECT_EQ(ReadBytes("back.bin"), plain);
}

TEST_F(SZip, EmptyFileGivesFourZeroBytes) {
  WriteBytes("empty", "");
  ASSERT_EQ(S_Zip("empty", "empty.lzh", nullptr), LZHUF_DONE);
  EXPECT_EQ(ReadBytes("empty.lzh"), std::string(4, '\0'));
  WriteBytes("stale", "old contents");
  // Unpacking into an existing file replaces its contents rather than keeping the old bytes.
  ASSERT_EQ(S_UnZip("empty.lzh", "stale", nullptr), LZHUF_DONE);
  EXPECT_EQ(ReadBytes("stale"), "");
}

struct PathCase {
  const char* name;
  const char* source;
  const char* target;
  int result;
};

// Neither function creates a missing source; a failed open leaves no target behind.
const PathCase kPathCases[] = {
    {"no_source", nullptr, "out", LZHUF_SOURCE_FAILED},
    {"empty_source", "", "out", LZHUF_SOURCE_FAILED},
    {"missing_source", "missing", "out", LZHUF_SOURCE_FAILED},
    {"folder_source", "folder", "out", LZHUF_SOURCE_FAILED},
    {"no_target", "file", nullptr, LZHUF_TARGET_FAILED},
    {"empty_target", "file", "", LZHUF_TARGET_FAILED},
    {"target_in_missing_folder", "file", "nowhere/out", LZHUF_TARGET_FAILED},
    {"target_is_source", "file", "file", LZHUF_TARGET_FAILED},
    {"target_is_source_by_other_name", "file", "folder/../file", LZHUF_TARGET_FAILED},
};

class SZipPaths : public testing_support::TempDirTest, public ::testing::WithParamInterface<PathCase> {};

TEST_P(SZipPaths, RefusedWithTheirResult) {
  const PathCase& c = GetParam();
  fs::create_directory("folder");
  WriteBytes("file", std::string(4, '\0'));  // also a valid stream of nothing
  // Both functions have the same signature, so each case is run against both through a function
  // pointer.
  for (auto* coder : {&S_Zip, &S_UnZip}) {
    EXPECT_EQ(coder(c.source, c.target, nullptr), c.result);
    EXPECT_FALSE(fs::exists("missing"));
    EXPECT_FALSE(fs::exists("out"));
    // Four zero bytes are also a valid empty stream, so S_UnZip reaches the target check before
    // failing; the source must still be unchanged.
    EXPECT_EQ(ReadBytes("file"), std::string(4, '\0'));
  }
}

INSTANTIATE_TEST_SUITE_P(SZip, SZipPaths, ::testing::ValuesIn(kPathCases), testing_support::CaseName());

TEST_F(SZip, SourceOf4GiBIsRefusedBeforeTheTargetIsTouched) {
  WriteBytes("huge", "");
  ASSERT_EQ(::truncate("huge", 0x100000000LL), 0);  // sparse: takes no room
  // The size is checked before the target is created, and the refusal is reported as
  // LZHUF_WRITE_FAILED.
  EXPECT_EQ(S_Zip("huge", "huge.lzh", nullptr), LZHUF_WRITE_FAILED);
  EXPECT_FALSE(fs::exists("huge.lzh"));
}

TEST_F(SZip, ConcurrentRunsEachGetTheirOwnCoder) {
  constexpr int kThreads = 6;
  std::vector<std::string> plains;
  for (int i = 0; i < kThreads; ++i) {
    // Each thread gets a different length and fill byte, so output from the wrong thread would not
    // compare equal.
    plains.push_back(packbox_test::RandomBytes(20000, i) + std::string(20000 + i, static_cast<char>('a' + i)));
    WriteBytes("plain" + std::to_string(i), plains.back());
  }
  std::vector<int> zipped(kThreads, -1);
  std::vector<int> unzipped(kThreads, -1);
  std::vector<std::thread> threads;
  for (int i = 0; i < kThreads; ++i) {
    threads.emplace_back([i, &zipped, &unzipped] {
      const std::string n = std::to_string(i);
      zipped[i] = S_Zip(("plain" + n).c_str(), ("packed" + n).c_str(), nullptr);
      unzipped[i] = S_UnZip(("packed" + n).c_str(), ("back" + n).c_str(), nullptr);
    });
  }
  for (auto& thread : threads) thread.join();
  for (int i = 0; i < kThreads; ++i) {
    EXPECT_EQ(zipped[i], LZHUF_DONE);
    EXPECT_EQ(unzipped[i], LZHUF_DONE);
    EXPECT_TRUE(ReadBytes("back" + std::to_string(i)) == plains[i]) << i;
  }
}

}  // namespace
