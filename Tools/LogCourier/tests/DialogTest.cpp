// The tool as a user runs it: start-up, the question, the work on its thread, the messages and
// the close button, against a real receiver on loopback.
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <Qt>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <functional>
#include <fstream>
#include <optional>

#include "Afx/AfxUi.h"
#include "Afx/AfxWin.h"
#include "Big5.h"
#include "LogCourier/LogCourierApp.h"
#include "LogCourier/LogCourierDlg.h"
#include "LoopbackReceiver.h"
#include "SampleReceiver.h"
#include "TestSupport/ManualClock.h"
#include "TestSupport/ModalScript.h"
#include "TestSupport/OtherUser.h"
#include "TestSupport/ScopedVariable.h"
#include "TestSupport/TempDirTest.h"
#include "TestSupport/UiTest.h"
#include "Win32/CodePage.h"
#include "Win32/Instance.h"
#include "Win32/Window.h"

namespace {

using logcourier::CLogCourierDlg;
using logcourier_test::Big5;
using logcourier_test::LoopbackReceiver;
namespace fs = std::filesystem;

class LogCourierTest : public testing_support::RuntimeDirTest {
 protected:
  void SetUp() override {
    RuntimeDirTest::SetUp();
    setenv("no_proxy", "127.0.0.1", 1);  // the receiver is reached directly whatever proxy is set
    win32::SetProcessCodePage(win32::kCodePageBig5);
    setenv("TZ", "UTC", 1);
    tzset();
    clock_.emplace();
    clock_->SetLocalTime(2023, 12, 31, 17, 30, 0);
    WriteFile("Sys/UserInfo.CFG", std::string("UserInfo2.0alice") + std::string(25, '\0'));
    WriteFile("log/trade.log", "09:30 order accepted\n");
    WriteFile("Bin/LogCourier.ini", "");
    ASSERT_EQ(::chdir("Bin"), 0);
  }
  void TearDown() override {
    clock_.reset();
    unsetenv("TZ");
    tzset();
    win32::SetProcessCodePage(win32::kCodePageGbk);
    RuntimeDirTest::TearDown();
  }
  static void WriteVersionIni(const std::string& server) {
    WriteFile("../Sys/Version.ini", "[SYSTEM]\r\nProductID=QTest\r\nProductName=" + Big5("期貨通") +
                                        "\r\nUploadServer=" + server + "\r\n");
  }
  static std::string StatusText(CWnd& dialog) {
    CString text;
    dialog.GetDlgItem(CLogCourierDlg::IDC_STATUS)->GetWindowText(text);
    return text.str();
  }
  std::optional<testing_support::ManualClock> clock_;
};

struct UploadCase {
  const char* name;
  std::optional<LoopbackReceiver::Mode> mode;  // none: nothing listens, or no server is set
  int status;
  const char* statusText;  // UTF-8
  const char* notice;      // UTF-8; empty: no message box
  const char* logEntry;    // the start of the one log entry; empty: no log
  int progress;            // where the bar ends; -1: wherever the cut left it
  bool serverSet = true;   // false: Version.ini names no upload server
  bool planted = false;    // another user left a file in a packed folder whose end and start join into a mark
};

void PrintTo(const UploadCase& c, std::ostream* out) { *out << c.name; }

class UploadRunTest : public LogCourierTest, public ::testing::WithParamInterface<UploadCase> {};

TEST_P(UploadRunTest, ShowsTheOutcomeLogsFailuresAndRemovesTheTemporaryFiles) {
  const UploadCase& c = GetParam();
  if (c.planted) {
    ::chmod(dir().c_str(), 0755);
    ::chmod((dir() / "Sys").c_str(), 0777);
    const std::optional<int> failed = testing_support::RunAsOtherUser([] {
      std::ofstream("../Sys/joined", std::ios::binary) << "//c\nx:";
      return 0;
    });
    if (!failed) GTEST_SKIP() << "another user needs root to become";
    ASSERT_EQ(*failed, 0);
  }
  std::optional<LoopbackReceiver> receiver;
  if (c.mode) receiver.emplace(*c.mode, c.status);
  WriteVersionIni(receiver ? receiver->server() : c.serverSet ? LoopbackReceiver::NothingListening() : "");

  testing_support::ModalScript script;
  std::string statusText;
  int progress = -1;
  script.AnswerMessageBox(IDOK).OnDialog([&](CDialog& dialog) {
    auto& dlg = static_cast<CLogCourierDlg&>(dialog);
    EXPECT_FALSE(testing_support::IsDrawn(*dlg.GetDlgItem(CLogCourierDlg::IDC_UPLOAD)));
    EXPECT_FALSE(dlg.GetDlgItem(CLogCourierDlg::IDC_CLOSE)->IsWindowEnabled());
    while (!dlg.WorkEnded()) afx::PumpMessage();
    testing_support::PumpUntilIdle();
    EXPECT_TRUE(dlg.GetDlgItem(CLogCourierDlg::IDC_CLOSE)->IsWindowEnabled());
    statusText = StatusText(dlg);
    progress = static_cast<CProgressCtrl*>(dlg.GetDlgItem(CLogCourierDlg::IDC_PROGRESS))->GetPos();
    EXPECT_FALSE(testing_support::SaveWindowPicture(dlg, std::string("LogCourierDlg-") + c.name).empty());
    // Enter and Escape do not close it; the close button does.
    testing_support::PressKey(dlg, Qt::Key_Escape);
    testing_support::PressKey(dlg, Qt::Key_Return);
    testing_support::PumpUntilIdle();
    EXPECT_TRUE(dlg.IsModalRunning());
    static_cast<CButton*>(dlg.GetDlgItem(CLogCourierDlg::IDC_CLOSE))->Click();
  });
  if (*c.notice) script.AnswerMessageBox(IDOK);
  logcourier::CLogCourierApp app;
  EXPECT_FALSE(app.InitInstance());
  // The exit status tells a script what the status line told the user.
  EXPECT_EQ(app.ExitStatus(), std::string(c.statusText) == "資料上傳完成" ? 0 : 1);

  ASSERT_EQ(script.Shown().size(), *c.notice ? 3u : 2u);
  EXPECT_EQ(script.Shown()[0].text, Big5("確定要上傳使用者訊息嗎？"));
  EXPECT_EQ(script.Shown()[0].caption, Big5("使用者訊息回報"));
  EXPECT_EQ(script.Shown()[0].type & MB_TYPEMASK, static_cast<UINT>(MB_OKCANCEL));
  EXPECT_EQ(script.Shown()[1].caption, Big5("使用者訊息回報"));
  if (*c.notice) {
    EXPECT_EQ(script.Shown()[2].text, Big5(c.notice));
  }
  EXPECT_EQ(statusText, Big5(c.statusText));
  if (c.progress >= 0) {
    EXPECT_EQ(progress, c.progress);
  } else {
    EXPECT_GE(progress, 50);
    EXPECT_LE(progress, 100);
  }
  EXPECT_FALSE(fs::exists("SystemInfo.txt"));
  EXPECT_FALSE(fs::exists("QTest-alice-20240101-013000.zip"));
  const std::string log = fs::exists("log/LogCourier.log") ? ReadFile("log/LogCourier.log") : "";
  if (*c.logEntry) {
    EXPECT_EQ(log.rfind(c.logEntry, 0), 0u) << log;
    EXPECT_EQ(log.find("2024\\", 1), std::string::npos) << "one entry: " << log;
  } else {
    EXPECT_EQ(log, "");
  }
  if (receiver && c.status == 200) {
    EXPECT_NE(receiver->Request().find("filename=\"QTest-alice-20240101-013000.zip\""), std::string::npos);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Outcomes, UploadRunTest,
    ::testing::Values(
        UploadCase{"Accepted", LoopbackReceiver::Mode::Answer, 200, "資料上傳完成", "", "", 100},
        UploadCase{"AcceptedWithAFilePlantedByAnotherUser", LoopbackReceiver::Mode::Answer, 200, "資料上傳完成", "", "",
                   100, true, true},
        UploadCase{"ServerError", LoopbackReceiver::Mode::Answer, 500, "資料上傳失敗", "發生不明錯誤",
                   "2024\\01\\01 01:30:00 500-", 100},
        UploadCase{"CutMidBody", LoopbackReceiver::Mode::CloseMidBody, 0, "資料上傳失敗", "與伺服器的連線中斷",
                   "2024\\01\\01 01:30:00 12030-", -1},
        UploadCase{"NothingListening", std::nullopt, 0, "資料上傳失敗", "無法與伺服器連線",
                   "2024\\01\\01 01:30:00 12029-", 50},
        // No server set: no connection at all, and the user is told.
        UploadCase{"NoServerSet", std::nullopt, 0, "資料上傳失敗", "未設定上傳伺服器，未上傳", "", 50, false}),
    [](const ::testing::TestParamInfo<UploadCase>& info) { return std::string(info.param.name); });

// An https server whose certificate is not to be trusted gets nothing, and the box says what is
// wrong with the certificate.
TEST_F(LogCourierTest, TheBoxNamesWhatIsWrongWithAnUntrustedCertificate) {
  struct Case {
    logcourier_test::CertificateIssuer issuer;
    const char* notice;  // UTF-8
  };
  const Case cases[] = {
      {logcourier_test::CertificateIssuer::Itself, "伺服器的憑證不受信任（憑證為自行簽署），未上傳"},
      {logcourier_test::CertificateIssuer::UnknownAuthority, "伺服器的憑證不受信任（憑證的簽發者不受信任），未上傳"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.notice);
    logcourier_test::SampleReceiver receiver(logcourier_test::MakeCertificate(c.issuer));
    ASSERT_FALSE(receiver.address().empty());
    WriteVersionIni("https://" + receiver.address());
    testing_support::ModalScript script;
    script.AnswerMessageBox(IDOK).OnDialog([&](CDialog& dialog) {
      auto& dlg = static_cast<CLogCourierDlg&>(dialog);
      while (!dlg.WorkEnded()) afx::PumpMessage();
      testing_support::PumpUntilIdle();
      EXPECT_EQ(StatusText(dlg), Big5("資料上傳失敗"));
      static_cast<CButton*>(dlg.GetDlgItem(CLogCourierDlg::IDC_CLOSE))->Click();
    });
    script.AnswerMessageBox(IDOK);
    logcourier::CLogCourierApp app;
    EXPECT_FALSE(app.InitInstance());
    ASSERT_EQ(script.Shown().size(), 3u);
    EXPECT_EQ(script.Shown()[2].text, Big5(c.notice));
    EXPECT_TRUE(fs::is_empty("received"));
  }
}

TEST_F(LogCourierTest, CancelAtTheQuestionEndsWithoutWritingAnything) {
  LoopbackReceiver receiver(LoopbackReceiver::Mode::Answer, 200);
  WriteVersionIni(receiver.server());
  testing_support::ModalScript script;
  script.AnswerMessageBox(IDCANCEL);
  logcourier::CLogCourierApp app;
  app.InitInstance();
  EXPECT_EQ(script.Shown().size(), 1u);
  EXPECT_EQ(app.ExitStatus(), 0);
  EXPECT_FALSE(fs::exists("SystemInfo.txt"));
  EXPECT_FALSE(fs::exists("log"));
}

// Plays the main trading application: holds the product's marker and serves its channel.
class RunningMainApplication final : public win32::WindowProcedure {
 public:
  explicit RunningMainApplication(const std::string& productId)
      : window_(win32::RegisterWindowHandle(*this)), marker_(productId) {
    channel_ = win32::CommandChannelServer::Start(productId, window_);
  }
  ~RunningMainApplication() {
    channel_.reset();
    win32::UnregisterWindowHandle(window_);
  }
  bool serving() const { return marker_.held() && channel_; }
  LRESULT HandleMessage(HWND, UINT message, WPARAM, LPARAM) override {
    if (message == RegisterWindowMessageA(win32::kRaiseMessageName)) ++raises;
    return 0;
  }
  int raises = 0;

 private:
  HWND window_;
  win32::InstanceMarker marker_;
  std::unique_ptr<win32::CommandChannelServer> channel_;
};

std::vector<std::string> FilesUnder(const fs::path& root) {
  std::vector<std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(root)) files.push_back(entry.path().string());
  std::sort(files.begin(), files.end());
  return files;
}

TEST_F(LogCourierTest, RefusesWhileTheMainApplicationRunsAndRaisesIt) {
  WriteVersionIni(LoopbackReceiver::NothingListening());
  RunningMainApplication mainApplication("qtest");  // the marker's name matches without case
  ASSERT_TRUE(mainApplication.serving());
  const std::vector<std::string> before = FilesUnder(dir());
  testing_support::ModalScript script;
  script.AnswerMessageBox(IDOK);
  logcourier::CLogCourierApp app;
  app.InitInstance();
  ASSERT_EQ(script.Shown().size(), 1u);
  EXPECT_EQ(script.Shown()[0].text, Big5("期貨通執行中，請先關閉期貨通"));
  testing_support::PumpUntilIdle();
  EXPECT_EQ(mainApplication.raises, 1);
  std::vector<std::string> after = FilesUnder(dir());
  EXPECT_EQ(after, before);
}

// Plays the tool with its dialog replaced: `during` runs while it would show.
struct ToolWithoutDialog final : logcourier::CLogCourierApp {
  std::function<void()> during = [] {};
  bool ran = false;

 protected:
  void RunMainDialog(CLogCourierDlg&) override {
    ran = true;
    during();
  }
};

// Without XDG_RUNTIME_DIR the markers' folder has a name known beforehand: where another user made
// it first, or it is open to others, the tool refuses and ends, rather than run and upload with no
// marker that the main application or the updater would see; the box says whose the folder is and
// what the user can do (another user's folder is not the user's to remove).
TEST_F(LogCourierTest, ARuntimeFolderNotPrivateToTheUserIsRefusedInABoxThatSaysWhoseItIs) {
  WriteVersionIni(LoopbackReceiver::NothingListening());
  const fs::path folder = dir() / ("tk-runtime-" + std::to_string(::geteuid()));
  const passwd* other = ::getpwuid(testing_support::kOtherUser);
  const std::string otherName = other ? other->pw_name : "";
  struct Case {
    bool anotherUsers;  // else the user's own, open to all
    std::string refusal;  // UTF-8
  };
  const Case cases[] = {
      {true, "無法啟動：執行資料夾 " + folder.string() + " 屬於另一位使用者 " + otherName + "（uid " +
                 std::to_string(testing_support::kOtherUser) +
                 "），本使用者不能使用，也不能移除它。請該使用者或系統管理員移除它，或將 XDG_RUNTIME_DIR "
                 "設為本使用者自己的資料夾。"},
      {false, "無法啟動：執行資料夾 " + folder.string() +
                  " 他人可以進入或寫入。請將它改為僅本使用者可用（chmod 700），或將 XDG_RUNTIME_DIR "
                  "設為本使用者自己的資料夾。"},
  };
  const testing_support::ScopedVariable temp("TMPDIR", dir().string());
  unsetenv("XDG_RUNTIME_DIR");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.anotherUsers ? "another user's" : "open to others");
    fs::create_directory(folder);
    ::chmod(folder.c_str(), c.anotherUsers ? 0700 : 0777);
    if (c.anotherUsers && ::chown(folder.c_str(), testing_support::kOtherUser, testing_support::kOtherUser) != 0) {
      fs::remove(folder);
      continue;  // a folder of another user (uid 65534) cannot be made here
    }
    testing_support::ModalScript script;
    script.AnswerMessageBox(IDOK);
    ToolWithoutDialog app;
    app.InitInstance();
    EXPECT_FALSE(app.ran);
    EXPECT_EQ(app.ExitStatus(), 4);
    ASSERT_EQ(script.Shown().size(), 1u);
    EXPECT_EQ(script.Shown()[0].text, Big5(c.refusal));
    EXPECT_TRUE(fs::is_empty(folder)) << "no marker left there";
    fs::remove(folder);
  }
}

// The tool marks its own installation while it runs: a second start there is told that the tool
// runs, not the main application; another installation of the product runs its own tool
// meanwhile; the product reads as busy to the main application and the updater until it ends;
// once it ends, it can start again.
TEST_F(LogCourierTest, MarksItsInstallationWhileItRunsAndTellsASecondStartThatTheToolRuns) {
  WriteVersionIni(LoopbackReceiver::NothingListening());
  fs::create_directories("../other/Bin");
  fs::create_directories("../other/Sys");
  fs::copy_file("../Sys/Version.ini", "../other/Sys/Version.ini");
  testing_support::ModalScript script;
  script.AnswerMessageBox(IDOK);
  ToolWithoutDialog otherInstallation;
  ToolWithoutDialog app;
  app.during = [&] {
    EXPECT_TRUE(win32::InstanceMarker::IsHeld("QTest"));
    EXPECT_EQ(win32::InstanceMarker("QTest").state(), win32::InstanceMarker::State::AlreadyExists);
    ToolWithoutDialog second;
    second.InitInstance();
    EXPECT_FALSE(second.ran);
    ASSERT_EQ(::chdir("../other/Bin"), 0);
    otherInstallation.InitInstance();
    ASSERT_EQ(::chdir("../../Bin"), 0);
  };
  app.InitInstance();
  EXPECT_TRUE(app.ran);
  EXPECT_TRUE(otherInstallation.ran);
  ASSERT_EQ(script.Shown().size(), 1u);
  EXPECT_EQ(script.Shown()[0].text, Big5("使用者訊息回報執行中，請先關閉使用者訊息回報"));
  EXPECT_EQ(app.ExitStatus(), 0);
  EXPECT_FALSE(win32::InstanceMarker::IsHeld("QTest"));
  ToolWithoutDialog again;
  again.InitInstance();
  EXPECT_TRUE(again.ran);
}

}  // namespace
