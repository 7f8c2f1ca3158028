/*
 * Tests the resume record's byte layout, the running check byte, the entity-tag filter, and the
 * open, append and close cycle of CDownloadCheck. The fixture makes a 200000-byte pseudo-random
 * remote file and writes a cut-off part of it as setup.exe, with its record in setup.exe.sck. Each
 * test then alters one thing and reopens, expecting a resume, a fresh start, a complete file or a
 * failure. In each test, Open comes first, and only then KeepValidator, Append and Close.
 */
#include "PatchWarden/DownloadCheck.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "TestSupport/TempDirTest.h"

namespace {

using namespace patchwarden;

// Always builds 16 Dec 2019 at 09:30 with the given second. Milliseconds and weekday are
// parameters so a test can vary them and show that Open does not compare them.
SYSTEMTIME Time(WORD second, WORD millisecond = 0, WORD dayOfWeek = 1) {
  SYSTEMTIME t{};
  t.wYear = 2019;
  t.wMonth = 12;
  t.wDayOfWeek = dayOfWeek;
  t.wDay = 16;
  t.wHour = 9;
  t.wMinute = 30;
  t.wSecond = second;
  t.wMilliseconds = millisecond;
  return t;
}

// A plain model of the fold: XOR each byte in turn, and reset to zero whenever the running value
// becomes 0xFF. For example, 0x0F then 0xF0 gives 0xFF, which resets to 0, and a following 0x01
// leaves 0x01.
std::uint8_t FoldByTheRule(const std::vector<std::uint8_t>& bytes) {
  std::uint8_t check = 0;
  for (const std::uint8_t b : bytes) {
    check ^= b;
    if (check == 0xFF) check = 0;
  }
  return check;
}

// Encoding must match the fixed bytes exactly, and decoding them must give the fields back,
// milliseconds included.
TEST(ResumeRecord, HasItsGoldenBytes) {
  const ResumeRecord record{Time(5, 123), 0x0102030405060708ull, 0x1122, 0xAB};
  const ResumeRecordBytes expected = {
      0x2d, 0x6a, 0x2d, 0x5b, 0xba, 0x7b, 0x3f, 0x4b, 0x38, 0x74, 0xbb, 0x33, 0x8c, 0x99, 0xb3, 0xfd,  // MD5
      0xe3, 0x07, 0x0c, 0x00, 0x01, 0x00, 0x10, 0x00, 0x09, 0x00, 0x1e, 0x00, 0x05, 0x00, 0x7b, 0x00,  // time
      0x08, 0x07, 0x06, 0x05, 0x04, 0x03, 0x02, 0x01,                                                  // total
      0x22, 0x11, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,                                                  // downloaded
      0xab, 0, 0, 0, 0, 0, 0, 0};
  EXPECT_EQ(EncodeResumeRecord(record), expected);
  ResumeRecord decoded;
  ASSERT_TRUE(DecodeResumeRecord(expected, &decoded));
  EXPECT_EQ(decoded.totalSize, record.totalSize);
  EXPECT_EQ(decoded.downloadedSize, record.downloadedSize);
  EXPECT_EQ(decoded.checkByte, record.checkByte);
  EXPECT_EQ(decoded.remoteTime.wMilliseconds, 123);
}

TEST(CheckByte, FoldsAfterEveryByte) {
  struct Case { std::vector<std::uint8_t> bytes; std::uint8_t check; };
  // The empty case shows that no bytes leave the start value unchanged. For 0x12 then 0x34, the
  // XOR is 0x26, and the reset never fires.
  const Case cases[] = {{{0xF0, 0x0F}, 0x00}, {{0xFF}, 0x00}, {{0x0F, 0xF0, 0x01}, 0x01}, {{0x12, 0x34}, 0x26}, {{}, 0x00}};
  for (const Case& c : cases) EXPECT_EQ(FoldCheckByte(0, c.bytes.data(), c.bytes.size()), c.check);

  // The word-at-a-time fold against the rule, on data where the rule fires often.
  std::mt19937 random(7);
  // Lengths run from 0 to 299 bytes. About a quarter of the bytes are 0xFF and many are 0x00, so
  // the reset fires often. Each buffer is folded in two calls, the first call's result seeding the
  // second, which shows a fold can carry on across Append blocks.
  for (int round = 0; round < 200; ++round) {
    std::vector<std::uint8_t> bytes(random() % 300);
    for (auto& b : bytes) b = static_cast<std::uint8_t>(random() % 4 == 0 ? 0xFF : random() % 3 == 0 ? 0x00 : random());
    const std::size_t split = bytes.empty() ? 0 : random() % bytes.size();
    const std::uint8_t folded = FoldCheckByte(FoldCheckByte(0, bytes.data(), split), bytes.data() + split, bytes.size() - split);
    ASSERT_EQ(folded, FoldByTheRule(bytes)) << "round " << round;
  }
}

// Only a strong entity tag is kept and sent back: a weak one names no exact bytes, and nothing
// else may reach a request's headers.
TEST(EntityTag, OnlyAStrongOneIsKept) {
  // An empty quoted tag still counts as strong. A W/ prefix, missing quotes, an inner quote, a
  // space, a CR LF pair, or a 302-character tag is each rejected.
  const std::pair<std::string, bool> cases[] = {
      {"\"5f0c-1a2b\"", true}, {"\"\"", true},           {"W/\"5f0c\"", false},
      {"5f0c", false},         {"\"", false},             {"\"a\"b\"", false},
      {"\"a b\"", false},      {"\"a\r\nX-Evil: 1\"", false}, {"\"" + std::string(300, 'a') + "\"", false},
  };
  for (const auto& [tag, strong] : cases) EXPECT_EQ(IsStrongEntityTag(tag), strong) << tag;
}

class DownloadCheck : public testing_support::TempDirTest {
 protected:
  // 200000 bytes take four 65536-byte blocks, the last one 3392 bytes long.
  static constexpr std::uint64_t kTotal = 200000;
  static constexpr char kTag[] = "\"part-of-v2\"";

  void SetUp() override {
    TempDirTest::SetUp();
    // The temp folder is opened as a handle that Target() resolves setup.exe against. Fail means
    // no folder is created here.
    ASSERT_EQ(win32::OpenFolderBelow(".", "", win32::MissingFolders::Fail, 0, here_), win32::FolderOpen::Opened);
    std::mt19937 random(11);
    remote_.resize(kTotal);
    for (auto& b : remote_) b = static_cast<std::uint8_t>(random());
  }
  // Downloads the first `bytes` of the remote file in blocks, as a transfer cut off there whose
  // answer gave the ETag `tag` and the Last-Modified `date` (empty: none).
  void DownloadPart(std::uint64_t bytes, const std::string& tag = kTag, const std::string& date = "") {
    // Both files go first, so Open finds no record and must report a new download.
    std::filesystem::remove("setup.exe");
    std::filesystem::remove("setup.exe.sck");
    CDownloadCheck check;
    ASSERT_EQ(check.Open(Target(), kTotal, true, Time(5)), CDownloadCheck::kOpenNew);
    check.KeepValidator(tag, date);
    Continue(check, 0, bytes);
  }
  void Continue(CDownloadCheck& check, std::uint64_t from, std::uint64_t to) {
    // For 80000 bytes this appends 65536 and then 14464. Append must take every byte of each
    // block.
    for (std::uint64_t at = from; at < to; at += 65536) {
      const std::size_t length = static_cast<std::size_t>(std::min<std::uint64_t>(65536, to - at));
      ASSERT_EQ(check.Append(remote_.data() + at, length), length);
    }
  }
  std::string Remote() const { return std::string(remote_.begin(), remote_.end()); }

  LocalFile Target() const { return LocalFile(here_, "./", "setup.exe"); }

  win32::FileDescriptor here_;
  std::vector<std::uint8_t> remote_;
};

TEST_F(DownloadCheck, AnInterruptedDownloadResumesAndEndsComplete) {
  DownloadPart(80000);
  CDownloadCheck check;
  ASSERT_EQ(check.Open(Target(), kTotal, true, Time(5, 999, 3)), CDownloadCheck::kOpenResume);  // ms, weekday ignored
  EXPECT_EQ(check.GetRecord().downloadedSize, 80000u);
  EXPECT_EQ(check.GetValidator(), kTag);
  Continue(check, 80000, kTotal);
  EXPECT_EQ(check.GetRecord().downloadedSize, kTotal);
  // Close(false) keeps the record. The reopen then finds the downloaded size equal to the total
  // and reports complete. Close(true) removes the record but keeps the file.
  check.Close(false);
  EXPECT_EQ(ReadFile("setup.exe"), Remote());

  CDownloadCheck again;
  EXPECT_EQ(again.Open(Target(), kTotal, true, Time(5)), CDownloadCheck::kOpenComplete);
  again.Close(true);
  EXPECT_FALSE(std::filesystem::exists("setup.exe.sck"));
  EXPECT_TRUE(std::filesystem::exists("setup.exe"));
}

TEST_F(DownloadCheck, StartsAnewWhenAnythingDoesNotFit) {
  struct Case {
    const char* name;
    std::function<void()> change;
    std::uint64_t total;
    SYSTEMTIME time;
    bool resumable;
  };
  // Each case breaks one fit with the stored part: remote time, remote size, the resumable flag,
  // one bit of the target at offset 100, the target itself, or a record cut to 55 bytes.
  const Case cases[] = {
      {"remote_time_changed", [] {}, kTotal, Time(6), true},
      {"remote_size_changed", [] {}, kTotal + 1, Time(5), true},
      {"not_resumable", [] {}, kTotal, Time(5), false},
      {"target_changed", [] { auto t = ReadFile("setup.exe"); t[100] ^= 1; WriteFile("setup.exe", t); }, kTotal, Time(5), true},
      {"target_gone", [] { std::filesystem::remove("setup.exe"); }, kTotal, Time(5), true},
      {"record_short", [] { WriteFile("setup.exe.sck", ReadFile("setup.exe.sck").substr(0, 55)); }, kTotal, Time(5), true},
  };
  for (const Case& c : cases) {
    DownloadPart(80000);
    c.change();
    CDownloadCheck check;
    EXPECT_EQ(check.Open(Target(), c.total, c.resumable, c.time), CDownloadCheck::kOpenNew) << c.name;
    // A fresh start empties the target rather than keeping the part's 80000 bytes.
    EXPECT_EQ(std::filesystem::file_size("setup.exe"), 0u) << c.name;
    EXPECT_EQ(check.GetRecord().downloadedSize, 0u);
    EXPECT_EQ(check.GetValidator(), "") << c.name;
    check.Close(false);
    ResumeRecordBytes bytes;
    const std::string stored = ReadFile("setup.exe.sck");
    // The file must hold exactly the fixed record, so no validator is written after it once the
    // part is dropped.
    ASSERT_EQ(stored.size(), kResumeRecordSize) << c.name;  // the part's entity tag went with it
    std::copy(stored.begin(), stored.end(), bytes.begin());
    ResumeRecord record;
    ASSERT_TRUE(DecodeResumeRecord(bytes, &record)) << c.name;
    EXPECT_EQ(record.totalSize, c.total);
    EXPECT_EQ(record.downloadedSize, 0u);
  }
}

// A part is resumed only with what tells its file from a later one: the strong tag of the answer
// that began it, or, where that answer gave no tag, its own Last-Modified date. A weak tag tells no
// exact bytes, and with one given the date tells no more.
TEST_F(DownloadCheck, APartResumesOnlyWithWhatTellsItsFile) {
  const std::string itsDate = "Mon, 16 Dec 2019 09:30:05 GMT";  // Time(5)
  struct Case {
    const char* name;
    std::string tag;
    std::string date;
    const char* validator;  // null: started anew
  };
  const Case cases[] = {
      {"strong tag", kTag, itsDate, kTag},
      {"no tag, its date", "", itsDate, "Mon, 16 Dec 2019 09:30:05 GMT"},
      {"weak tag and its date", "W/\"part-of-v2\"", itsDate, nullptr},
      {"no tag, another date", "", "Mon, 16 Dec 2019 09:30:06 GMT", nullptr},
      {"no tag, its date in another form", "", "Monday, 16-Dec-19 09:30:05 GMT", nullptr},
      {"neither", "", "", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DownloadPart(80000, c.tag, c.date);
    CDownloadCheck check;
    // Open reports a resume only when the stored validator is usable. The kept part then keeps its
    // 80000 bytes; otherwise the target is emptied.
    EXPECT_EQ(check.Open(Target(), kTotal, true, Time(5)), c.validator ? CDownloadCheck::kOpenResume : CDownloadCheck::kOpenNew);
    EXPECT_EQ(check.GetValidator(), c.validator ? c.validator : "");
    EXPECT_EQ(std::filesystem::file_size("setup.exe"), c.validator ? 80000u : 0u);
  }
}

TEST_F(DownloadCheck, AnyFlippedByteOfTheCheckedRecordRestarts) {
  // 49 is the 16 + 16 + 8 + 8 + 1 bytes laid out before the padding in the golden record. Flipping
  // bit 0x10 of any one of them must make Open start anew.
  for (std::size_t index = 0; index < 49; ++index) {
    DownloadPart(80000);
    std::string record = ReadFile("setup.exe.sck");
    record[index] = static_cast<char>(record[index] ^ 0x10);
    WriteFile("setup.exe.sck", record);
    CDownloadCheck check;
    ASSERT_EQ(check.Open(Target(), kTotal, true, Time(5)), CDownloadCheck::kOpenNew) << "byte " << index;
  }
}

TEST_F(DownloadCheck, BytesPastTheRecordedPartAreDroppedOnResume) {
  DownloadPart(80000);
  // The target grows past the recorded 80000 bytes. Resuming must cut it back to the recorded
  // size, or the remote's remaining bytes would land after the junk.
  WriteFile("setup.exe", ReadFile("setup.exe") + "junk the record never counted");
  CDownloadCheck check;
  ASSERT_EQ(check.Open(Target(), kTotal, true, Time(5)), CDownloadCheck::kOpenResume);
  Continue(check, 80000, kTotal);
  check.Close(false);
  EXPECT_EQ(ReadFile("setup.exe"), Remote());
}

TEST_F(DownloadCheck, ATargetThatCannotBeCreatedSaysWhy) {
  // A folder holding a file sits where the target should be, so setup.exe cannot be created there.
  std::filesystem::create_directories("setup.exe/kept");  // a folder with something in it stays
  CDownloadCheck check;
  EXPECT_EQ(check.Open(Target(), kTotal, true, Time(5)), CDownloadCheck::kOpenFailed);
  EXPECT_FALSE(check.GetErrorText().empty());
  // After a failed Open, Append writes nothing and reports zero bytes.
  EXPECT_EQ(check.Append("x", 1), 0u);
}

}  // namespace
