#include "CounterCommon/ApiLog.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "Afx/CString.h"
#include "TestSupport/CaseName.h"
#include "TestSupport/ManualClock.h"
#include "TestSupport/TempDirTest.h"
#include "Win32/Clock.h"

namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// Splits on newlines and drops them, so the count equals the number of written lines.
std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The manual clock, with a count of the reads of the performance counter and of local time.
class CountingClock final : public win32::Clock {
 public:
  // Installs itself as the process clock on construction and restores the previous clock on
  // destruction, so it must be destroyed before the clock it wraps.
  explicit CountingClock(win32::Clock& inner) : inner_(inner), previous_(win32::InstallClock(this)) {}
  ~CountingClock() override { win32::InstallClock(previous_); }
  std::int64_t SteadyNanoseconds() const override {
    ++steadyReads;
    return inner_.SteadyNanoseconds();
  }
  std::int64_t UnixMilliseconds() const override {
    ++wallReads;
    return inner_.UnixMilliseconds();
  }
  void Sleep(DWORD milliseconds) override { inner_.Sleep(milliseconds); }
  bool WaitUntil(std::condition_variable& cv, win32::Clock::WaitLock& lock, std::int64_t deadline,
                 const std::function<bool()>& ready) override {
    return inner_.WaitUntil(cv, lock, deadline, ready);
  }
  // Mutable because the clock reads are const.
  mutable int steadyReads = 0;
  mutable int wallReads = 0;

 private:
  win32::Clock& inner_;
  win32::Clock* previous_;
};

// A text argument that counts how often a line asked for it.
struct CountedText {
  // Counts each read so a test can tell whether a line was formatted.
  const char* GetString() const {
    ++reads;
    return "counted";
  }
  int GetLength() const { return 7; }
  mutable int reads = 0;
};

class ApiLogTest : public testing_support::TempDirTest {
 protected:
  // Named for the manual clock's starting day.
  static constexpr const char* kTodayFile = "log/counterbridge_api_20191216.log";
  testing_support::ManualClock clock_;
  CLOG log_;
};

TEST_F(ApiLogTest, OpenCreatesTheFolderAndTheDatedFile) {
  ASSERT_FALSE(std::filesystem::exists("log"));
  ASSERT_TRUE(log_.Open("log", "counterbridge_api", true));
  EXPECT_TRUE(std::filesystem::is_directory("log"));
  EXPECT_TRUE(std::filesystem::exists(kTodayFile));

  // A reopen the next day moves to that day's file; nothing is truncated.
  log_.Write("first day");
  // A day change makes a reopen write to a new file; the earlier day's text stays in its own file.
  clock_.SetLocalTime(2019, 12, 17, 0, 0, 1);
  ASSERT_TRUE(log_.Open("log", "counterbridge_api", true));
  log_.Close();
  EXPECT_THAT(ReadFile(kTodayFile), HasSubstr("first day"));
  EXPECT_TRUE(std::filesystem::exists("log/counterbridge_api_20191217.log"));
}

TEST_F(ApiLogTest, UndatedLogWithoutFolderStaysInTheWorkingDirectory) {
  ASSERT_TRUE(log_.Open("", "szjz_api", false));
  log_.Write("x");
  log_.Close();
  EXPECT_THAT(ReadFile("szjz_api.log"), HasSubstr("x"));
}

TEST_F(ApiLogTest, LinesHaveTheirFixedFormWithTheClock) {
  ASSERT_TRUE(log_.Open("log", "counterbridge_api", true));
  log_.Line("CTradeApi::ReqQryOrder, nRequestID=[%d]", 7);
  clock_.Advance(1234);
  const char brokerID[11] = "9999";
  const char* investorID = "0001";
  const CString instrument("IF2001");
  log_.Detail(true, "ReqQryOrder, BrokerID=%s, InvestorID=%s, InstrumentID=%s", brokerID, investorID,
              instrument);
  log_.Write("raw text", "marker");
  log_.Stamped("CTradeApi::Init, RegisterFront(acAddr=[%s])", "tcp://10.0.0.1:41205");
  log_.Line("CJZ_TradeSpi::OnRspOrder, nRequestID=[%I64d]", std::int64_t{1} << 40);
  log_.Close();

  // Detail and Stamped lines carry the manual clock's milliseconds with three decimals, 2234.000
  // after the 1234 ms advance; the second Write argument turns the T marker into F, and %I64d
  // prints the full 64-bit value.
  EXPECT_EQ(ReadFile(kTodayFile),
            "[09:30:00.000-T]->[CTradeApi::ReqQryOrder, nRequestID=[7]]\n"
            "[09:30:01.234-T]->[2234.000, ReqQryOrder, BrokerID=9999, InvestorID=0001, InstrumentID=IF2001]\n"
            "[09:30:01.234-F]->[raw text]\n"
            "[09:30:01.234-T]->[2234.000, CTradeApi::Init, RegisterFront(acAddr=[tcp://10.0.0.1:41205])]\n"
            "[09:30:01.234-T]->[CJZ_TradeSpi::OnRspOrder, nRequestID=[1099511627776]]\n");
}

// A plain file where the folder should be makes Open fail; the later line is dropped and the file
// is left untouched.
TEST_F(ApiLogTest, ARegularFileNamedLogMakesOpenFail) {
  WriteFile("log", "not a folder");
  EXPECT_FALSE(CLOG::CreateDir("log"));
  EXPECT_FALSE(log_.Open("log", "counterbridge_api", true));
  EXPECT_FALSE(log_.IsOpen());
  log_.Line("dropped %d", 1);
  EXPECT_EQ(ReadFile("log"), "not a folder");
}

TEST_F(ApiLogTest, AFolderWithFurtherAttributesIsStillAFolder) {
  // A hidden folder reads as directory plus hidden, not as the directory attribute alone.
  std::filesystem::create_directory(".hidden");
  EXPECT_TRUE(CLOG::CreateDir(".hidden"));
  EXPECT_TRUE(log_.Open(".hidden", "api", false));
  // Empty and null paths are refused.
  EXPECT_FALSE(CLOG::CreateDir(""));
  EXPECT_FALSE(CLOG::CreateDir(nullptr));
}

TEST_F(ApiLogTest, WritesBeforeOpenAndAfterCloseLeaveNoTrace) {
  log_.Write("before");
  log_.Line("before %d", 1);
  ASSERT_TRUE(log_.Open("log", "counterbridge_api", true));
  log_.Write("during");
  log_.Close();
  log_.Write("after");
  log_.Detail(true, "after %d", 2);
  const std::vector<std::string> lines = SplitLines(ReadFile(kTodayFile));
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_THAT(lines[0], HasSubstr("during"));
}

TEST_F(ApiLogTest, DetailLineSwitchedOffIsNeitherFormattedNorTimed) {
  ASSERT_TRUE(log_.Open("log", "counterbridge_api", true));
  CountingClock counting(clock_);
  CountedText text;

  // A disabled detail line must read neither its argument nor either clock.
  log_.Detail(false, "ReqQryOrder, InstrumentID=%s", text);
  EXPECT_EQ(text.reads, 0);
  EXPECT_EQ(counting.steadyReads, 0);
  EXPECT_EQ(counting.wallReads, 0);

  // Enabled, the argument and the steady clock are each read once; after Close neither is read
  // again.
  log_.Detail(true, "ReqQryOrder, InstrumentID=%s", text);
  EXPECT_EQ(text.reads, 1);
  EXPECT_EQ(counting.steadyReads, 1);

  log_.Close();
  log_.Detail(true, "ReqQryOrder, InstrumentID=%s", text);
  EXPECT_EQ(text.reads, 1);
  EXPECT_EQ(counting.steadyReads, 1);
  EXPECT_EQ(SplitLines(ReadFile(kTodayFile)).size(), 1u);
}

TEST_F(ApiLogTest, SecretsNeverReachTheFile) {
  ASSERT_TRUE(log_.Open("log", "counterbridge_api", true));
  struct {
    char BrokerID[11] = "9999";
    char UserID[16] = "user01";
    char Password[41] = "Pa55word-secret";
    char AuthData[17] = "auth-4f3a9c";
  } req;
  // Only the LogSecret-wrapped fields are masked; the others print as given.
  log_.Detail(true, "ReqUserLogin, BrokerID=%s, UserID=%s, Password=%s, AuthData=%s", req.BrokerID,
              req.UserID, apilog::LogSecret(req.Password), apilog::LogSecret(req.AuthData));
  log_.Close();
  const std::string file = ReadFile(kTodayFile);
  EXPECT_THAT(file, HasSubstr("UserID=user01, Password=******, AuthData=******]"));
  EXPECT_THAT(file, Not(HasSubstr(req.Password)));
  EXPECT_THAT(file, Not(HasSubstr(req.AuthData)));
}

// A long-line case: the text written and how many of its bytes must survive.
struct LongLineCase {
  const char* name;
  std::string text;
  std::size_t expectedTextBytes;
};

// A line has 19 bytes before its text and "]\n" after it, 2047 bytes at most.
const LongLineCase kLongLineCases[] = {
    {"ascii", std::string(3000, 'x'), 2026},
    {"ascii that just fits", std::string(2026, 'x'), 2026},
    {"double-byte cut between characters", [] {
       std::string s;
       for (int i = 0; i < 1500; ++i) s += "中";
       return s;
     }(), 2026},
    {"double-byte cut inside a character", "a" + [] {
       // The leading single byte shifts the pairs, so the cut at 2026 falls inside a character and
       // its half is dropped, leaving 2025.
       std::string s;
       for (int i = 0; i < 1500; ++i) s += "中";
       return s;
     }(), 2025},
};

class ApiLogLongLineTest : public ApiLogTest, public ::testing::WithParamInterface<LongLineCase> {};

// Write and Line must cut the same way and still close the line, and the following line must be
// unaffected.
TEST_P(ApiLogLongLineTest, CutsTheTextAndKeepsTheLineEnd) {
  const LongLineCase& c = GetParam();
  ASSERT_TRUE(log_.Open("log", "counterbridge_api", true));
  log_.Write(c.text.c_str());
  log_.Line("%s", c.text);
  log_.Write("next");
  log_.Close();
  const std::vector<std::string> lines = SplitLines(ReadFile(kTodayFile));
  ASSERT_EQ(lines.size(), 3u);
  for (int i = 0; i < 2; ++i) {
    const std::string& line = lines[static_cast<std::size_t>(i)];
    // Adding one restores the newline that SplitLines removed.
    EXPECT_LE(line.size() + 1, CLOG::kMaxLine - 1);
    // 19 prefix bytes, the kept text and the closing bracket.
    ASSERT_EQ(line.size(), 19 + c.expectedTextBytes + 1);
    EXPECT_EQ(line.back(), ']');
    EXPECT_EQ(line.substr(19, c.expectedTextBytes), c.text.substr(0, c.expectedTextBytes));
  }
  EXPECT_EQ(lines[2], "[09:30:00.000-T]->[next]");
}

INSTANTIATE_TEST_SUITE_P(Texts, ApiLogLongLineTest, ::testing::ValuesIn(kLongLineCases),
                         testing_support::CaseName());

TEST_F(ApiLogTest, ConcurrentWritersProduceWholeLines) {
  ASSERT_TRUE(log_.Open("log", "counterbridge_api", true));
  constexpr int kThreads = 4;
  constexpr int kLinesEach = 500;
  std::vector<std::thread> writers;
  for (int t = 0; t < kThreads; ++t) {
    writers.emplace_back([this, t] {
      for (int i = 0; i < kLinesEach; ++i) {
        // Lengths vary up to beyond the cut, so lines of different sizes interleave.
        const std::string padding(static_cast<std::size_t>((i * 37) % 2500), static_cast<char>('a' + t));
        log_.Detail(true, "writer=%d, line=%d, pad=%s", t, i, padding);
      }
    });
  }
  for (std::thread& w : writers) w.join();
  log_.Close();

  // Each line: the fixed prefix, the writer and line numbers, the writer's padding, "]".
  const std::string prefix = "[09:30:00.000-T]->[1000.000, writer=";
  std::set<std::pair<int, int>> seen;
  for (const std::string& line : SplitLines(ReadFile(kTodayFile))) {
    ASSERT_EQ(line.rfind(prefix, 0), 0u) << line.substr(0, 80);
    ASSERT_EQ(line.back(), ']') << line.substr(0, 80);
    int writer = -1;
    int number = -1;
    int padStart = 0;
    // %n records where the padding starts so the rest of the line can be checked.
    ASSERT_EQ(std::sscanf(line.c_str() + prefix.size(), "%d, line=%d, pad=%n", &writer, &number, &padStart), 2)
        << line.substr(0, 80);
    ASSERT_GT(padStart, 0);
    const std::string pad = line.substr(prefix.size() + static_cast<std::size_t>(padStart));
    // The first byte that is not this writer's letter must be the final bracket, so no other
    // writer's bytes got in.
    EXPECT_EQ(pad.find_first_not_of(static_cast<char>('a' + writer)), pad.size() - 1) << line.substr(0, 80);
    // Each writer and line pair must appear exactly once.
    EXPECT_TRUE(seen.emplace(writer, number).second);
  }
  EXPECT_EQ(seen.size(), static_cast<std::size_t>(kThreads * kLinesEach));
}

struct ConversionCase {
  const char* name;
  std::string (*format)();
  const char* expected;
};

// Packs the arguments as the log does, with a trailing empty Arg so the array is not empty for a
// format without arguments.
template <class... Args>
std::string Formatted(apilog::LogFormat<Args...> format, const Args&... args) {
  char buffer[256];
  apilog::LineBuffer out(buffer, sizeof buffer);
  const apilog::Arg packed[] = {apilog::MakeArg(args)..., apilog::Arg{}};
  apilog::AppendFormatted(out, format.view(), packed, sizeof...(Args));
  return std::string(out.view());
}

// Each expected text is what printf gives for the same format and values.
const ConversionCase kConversionCases[] = {
    {"int", [] { return Formatted("a=%d b=%i", -12, 34); }, "a=-12 b=34"},
    {"widths and flags", [] { return Formatted("[%5d][%-5d][%05d][%+d][% d]", 42, 42, -42, 7, 7); },
     "[   42][42   ][-0042][+7][ 7]"},
    {"unsigned and hex", [] { return Formatted("%u %x %X %#x %o", -1, 255, 255, 255, 8); },
     "4294967295 ff FF 0xff 10"},
    {"64-bit", [] { return Formatted("%I64d %lld %I64u", std::int64_t{-9223372036854775807LL - 1}, 5LL, ~0ULL); },
     "-9223372036854775808 5 18446744073709551615"},
    {"int widened to 64-bit", [] { return Formatted("%I64d", -3); }, "-3"},
    {"char", [] { return Formatted("Flag=%c;%c;", '1', '\0'); }, "Flag=1;;"},
    {"doubles", [] { return Formatted("%f %.3f %.3lf %10.2f %e %g", 1.5, 2.0006, -0.0004, 3.14159, 12345.678, 0.0001); },
     "1.500000 2.001 -0.000       3.14 1.234568e+04 0.0001"},
    {"texts", [] {
       // An unterminated array prints exactly its four bytes.
       const char field[4] = {'a', 'b', 'c', 'd'};  // unterminated
       const char* none = nullptr;
       // A null pointer prints (null) and a std::string prints its contents.
       return Formatted("%s|%.2s|%5s|%-4s|%s|%s", field, "xyz", "ab", "c", none, std::string("std"));
     },
     "abcd|xy|   ab|c   |(null)|std"},
    {"percent", [] { return Formatted("100%% done"); }, "100% done"},
};

class LogFormatTest : public ::testing::TestWithParam<ConversionCase> {};

TEST_P(LogFormatTest, FillsInLikePrintf) { EXPECT_EQ(GetParam().format(), GetParam().expected); }

INSTANTIATE_TEST_SUITE_P(Conversions, LogFormatTest, ::testing::ValuesIn(kConversionCases),
                         testing_support::CaseName());

}  // namespace
