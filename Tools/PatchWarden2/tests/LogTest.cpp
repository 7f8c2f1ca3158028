#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>

#include "InstallationTest.h"
#include "PatchWarden/EventLog.h"
#include "TestSupport/ManualClock.h"

namespace {

using namespace patchwarden;
using patchwarden_test::InstallationTest;

constexpr char kTime[] = "2019-12-16 09:30:00";  // the manual clock's start

class EventLog : public InstallationTest {
 protected:
  void SetUp() override {
    InstallationTest::SetUp();
    log_ = std::make_unique<CEventLog>(owner_);
    log_->OpenFile(GetInstallationFolder(), kLogFile);
  }
  void TearDown() override {
    log_.reset();
    InstallationTest::TearDown();
  }
  std::string Log() const { return ReadFile(GetLogPath()); }
  // One line on disk for an event text.
  static std::string LineOf(const std::string& text) { return std::string(kTime) + " " + text + " \r\n"; }

  testing_support::ManualClock clock_;
  CWnd owner_;
  std::unique_ptr<CEventLog> log_;
};

TEST_F(EventLog, LinesCarryTheLocalTimeAndEndInBlankCrLf) {
  log_->Add("first");
  log_->Add("\xE6\x9B\xB4\xE6\x96\xB0 two");  // UTF-8 text
  EXPECT_EQ(Log(), LineOf("first") + LineOf("\xE6\x9B\xB4\xE6\x96\xB0 two"));
  const auto& rows = log_->Rows();
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].time, kTime);
  EXPECT_EQ(rows[0].event, "\xE6\x9B\xB4\xE6\x96\xB0 two");
  EXPECT_EQ(rows[1].event, "first");
}

// One event, one line: a value carrying a line break (a script's attribute "&#10;", say) cannot
// end the event and begin a line that reads like one of the updater's own.
TEST_F(EventLog, ControlCharactersAreEscapedSoEachEventIsOneLine) {
  struct Case {
    const char* name;
    std::string event;
    const char* written;
  };
  const Case cases[] = {
      {"a forged line after a line feed", "v=1\n" + std::string(kTime) + " Download Install Shield http[u] successful",
       "v=1\\n2019-12-16 09:30:00 Download Install Shield http[u] successful"},
      {"carriage return", "v=1\r2", "v=1\\r2"},
      {"the event's own line end", "FtpCommand failed, error: 7\r\n", "FtpCommand failed, error: 7"},
      {"tab", "a\tb", "a\\tb"},
      {"bell, escape, delete", "a\x07\x1B[2Jb\x7F", "a\\x07\\x1b[2Jb\\x7f"},
      {"a zero byte", std::string("a\0b", 3), "a\\x00b"},
      {"text and backslashes kept", "\xE6\x9B\xB4 C:\\temp\\n.exe", "\xE6\x9B\xB4 C:\\temp\\n.exe"},
      // What a reader may split a line at, or read the line backwards from, is a control as well.
      {"next line U+0085", "v=1\xC2\x85" "2019-12-16 forged", "v=1\\u00852019-12-16 forged"},
      {"line and paragraph separators", "a\xE2\x80\xA8" "b\xE2\x80\xA9" "c", "a\\u2028b\\u2029c"},
      {"right-to-left override", "setup\xE2\x80\xAE" "exe.txt", "setup\\u202eexe.txt"},
      {"isolates", "\xE2\x81\xA6" "x\xE2\x81\xA9", "\\u2066x\\u2069"},
      {"their neighbours kept", "\xC2\xA0\xE2\x80\xA7\xE2\x80\xAF\xE2\x81\xA5", "\xC2\xA0\xE2\x80\xA7\xE2\x80\xAF\xE2\x81\xA5"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteFile(GetLogPath(), "");
    log_->Add(c.event);
    EXPECT_EQ(Log(), LineOf(c.written));
    EXPECT_EQ(log_->Rows().front().event, c.written);
  }
}

TEST_F(EventLog, AFileLongerThanItsMaximumMovesAside) {
  struct Case { std::uint64_t sizeAfterWrite; bool rotates; };
  for (const Case& c : {Case{CLogFile::kMaxSize, false}, Case{CLogFile::kMaxSize + 1, true}}) {
    const std::string line = LineOf("event");
    const std::string before(c.sizeAfterWrite - line.size(), 'x');
    WriteFile(GetLogPath(), before);
    WriteFile(GetLogPath() + ".old", "older run");
    log_->Add("event");
    if (c.rotates) {
      EXPECT_FALSE(std::filesystem::exists(GetLogPath()));
      EXPECT_EQ(ReadFile(GetLogPath() + ".old"), before + line);
    } else {
      EXPECT_EQ(std::filesystem::file_size(GetLogPath()), c.sizeAfterWrite);
      EXPECT_EQ(ReadFile(GetLogPath() + ".old"), "older run");
    }
  }
}

TEST_F(EventLog, ALineTooLongForTheBufferLeavesItsSubstituteInTheFile) {
  const std::size_t fixed = LineOf("").size() - 1;  // the line without the text, "\n" for CR LF
  const std::string fits(CLogFile::kLineBuffer - fixed, 'a');
  const std::string tooLong(CLogFile::kLineBuffer - fixed + 1, 'b');
  log_->Add(fits);
  log_->Add(tooLong);
  EXPECT_EQ(Log(), LineOf(fits) + CLogFile::kTooLongText);
  EXPECT_EQ(log_->Rows().front().event, tooLong);
}

// A link planted at the log's name or at its ".old" copy never carries a line into its target.
TEST_F(EventLog, LinksInTheLogFolderAreNeverFollowed) {
  CLogFile file;
  file.StartOnce(GetInstallationFolder(), kLogFile);
  for (const std::string& planted : {GetLogPath(), GetLogPath() + ".old"}) {
    SCOPED_TRACE(planted);
    std::filesystem::remove(GetLogPath());
    std::filesystem::remove(GetLogPath() + ".old");
    WriteFile("target", "untouched");
    std::filesystem::create_symlink(std::filesystem::absolute("target"), planted);
    file.Write(LineOf("event"));
    file.Rotate();
    file.Write(LineOf("after rotation"));
    file.Rotate();
    EXPECT_EQ(ReadFile("target"), "untouched");
  }
}

// A pipe planted at the log's name: no line goes into it and nothing waits for a reader. The next
// start removes it and writes its log again.
TEST_F(EventLog, APipeAtTheLogNameNeverHoldsTheWriterUp) {
  std::filesystem::remove(GetLogPath());
  ASSERT_EQ(::mkfifo(GetLogPath().c_str(), 0666), 0);
  // A reader, so that a writer that opened the pipe would not block but leave its line here.
  const int reader = ::open(GetLogPath().c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  ASSERT_GE(reader, 0);
  log_->Add("event");
  char received[64];
  EXPECT_LE(::read(reader, received, sizeof received), 0);
  EXPECT_EQ(log_->Rows().at(0).event, "event");

  CEventLog next(owner_);
  next.OpenFile(GetInstallationFolder(), kLogFile);
  next.Add("later");
  ::close(reader);
  ASSERT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(GetLogPath())));
  EXPECT_EQ(Log(), LineOf("later"));
}

// The run's log begins in its folder, made when missing as the download folder's are; a folder
// named in another case is the log's folder.
TEST_F(EventLog, TheLogFolderIsMadeWhenMissing) {
  namespace fs = std::filesystem;
  struct Case { const char* standing; const char* written; };
  for (const Case& c : {Case{nullptr, "log/PatchWarden.log"}, Case{"Log", "Log/PatchWarden.log"}}) {
    SCOPED_TRACE(c.written);
    fs::remove_all("log");
    if (c.standing) fs::create_directory(c.standing);
    CEventLog log(owner_);
    log.OpenFile(GetInstallationFolder(), kLogFile);
    log.Add("event");
    EXPECT_EQ(ReadFile(c.written), LineOf("event"));
    fs::remove_all("Log");
  }
}

TEST_F(EventLog, TheListKeepsTheNewest255Rows) {
  for (int i = 0; i < 256; ++i) log_->Add(std::to_string(i));
  const auto& rows = log_->Rows();
  ASSERT_EQ(rows.size(), 255u);
  EXPECT_EQ(rows.front().event, "255");
  EXPECT_EQ(rows.back().event, "1");
}

TEST_F(EventLog, BeforeTheFirstRotationOnlyTheListGetsTheEvent) {
  log_ = std::make_unique<CEventLog>(owner_);
  WriteFile(GetLogPath(), "previous run\r\n");
  log_->Add("early");
  EXPECT_EQ(Log(), "previous run\r\n");
  EXPECT_EQ(log_->Rows().size(), 1u);
}

}  // namespace
