// The main dialog, the progress window and the tray's gesture, driven as the tray and other
// instances drive them, on the manual clock and with every question answered by the script. The
// window layer's tray stands for a desktop's unless a case says the desktop has none.
#include <sys/stat.h>

#include <gtest/gtest.h>
#include <qnamespace.h>

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "Afx/AfxUi.h"
#include "Afx/CListCtrl.h"
#include "Afx/TrayIcon.h"
#include "FileDigest.h"
#include "InstallationTest.h"
#include "LoopbackServer.h"
#include "PatchWarden/DownloadProgress.h"
#include "PatchWarden/DownloadQuestionDlg.h"
#include "PatchWarden/InstallerStart.h"
#include "PatchWarden/Installation.h"
#include "PatchWarden/PatchWardenDlg.h"
#include "PatchWarden/ProgressView.h"
#include "PatchWarden/Resource.h"
#include "PatchWarden/UnlockGesture.h"
#include "PatchWarden/UpdaterTray.h"
#include "TestSupport/ManualClock.h"
#include "TestSupport/ModalScript.h"
#include "TestSupport/UiTest.h"
#include "Win32/CodePage.h"

namespace {

using namespace patchwarden;
using patchwarden_test::InstallationTest;
using testing_support::ModalScript;
using testing_support::PumpUntilIdle;
namespace fs = std::filesystem;

// ---- the gesture over the install states

struct GestureCase {
  const char* name;
  InstallState state;
  std::vector<UINT> clicks;
  bool visible;
};

const GestureCase kGestureCases[] = {
    {"unlocks from state 3", kInstallAccepted, {WM_RBUTTONDBLCLK, WM_LBUTTONDBLCLK, WM_RBUTTONDBLCLK}, true},
    {"unlocks at state 4", kInstallDownloaded, {WM_RBUTTONDBLCLK, WM_LBUTTONDBLCLK, WM_RBUTTONDBLCLK}, true},
    {"left below 3 does not count", kInstallDeclined, {WM_RBUTTONDBLCLK, WM_LBUTTONDBLCLK, WM_RBUTTONDBLCLK}, false},
    {"two rights in a row reset", kInstallAccepted, {WM_RBUTTONDBLCLK, WM_RBUTTONDBLCLK, WM_LBUTTONDBLCLK, WM_RBUTTONDBLCLK}, false},
    {"starts again after a reset", kInstallAccepted,
     {WM_RBUTTONDBLCLK, WM_RBUTTONDBLCLK, WM_RBUTTONDBLCLK, WM_LBUTTONDBLCLK, WM_RBUTTONDBLCLK}, true},
    {"left first does not start it", kInstallAccepted, {WM_LBUTTONDBLCLK, WM_RBUTTONDBLCLK, WM_RBUTTONDBLCLK}, false},
    {"single clicks do not count", kInstallAccepted, {WM_RBUTTONDBLCLK, WM_LBUTTONDOWN, WM_RBUTTONDOWN, WM_RBUTTONDBLCLK}, false},
};

TEST(UnlockGesture, OnlyRightLeftRightFromStateThreeUnlocks) {
  for (const GestureCase& c : kGestureCases) {
    SCOPED_TRACE(c.name);
    CUnlockGesture gesture;
    for (UINT click : c.clicks) gesture.OnTrayNotify(click, c.state);
    EXPECT_EQ(gesture.Visible(), c.visible);
    WINDOWPOS position{};
    position.flags = c.visible ? 0 : SWP_SHOWWINDOW;
    gesture.ApplyTo(&position);
    EXPECT_EQ((position.flags & SWP_SHOWWINDOW) != 0, c.visible);
  }
}

TEST(UnlockGesture, ClicksAskOrInstallByState) {
  CUnlockGesture gesture;
  EXPECT_EQ(gesture.OnTrayNotify(WM_LBUTTONDOWN, kInstallIdle), TrayAction::kAskDownload);
  EXPECT_EQ(gesture.OnTrayNotify(WM_TRAY_BALLOON_CLICK, kInstallDeclined), TrayAction::kAskDownload);
  EXPECT_EQ(gesture.OnTrayNotify(WM_LBUTTONDOWN, kInstallAccepted), TrayAction::kRunInstallers);
  EXPECT_EQ(gesture.OnTrayNotify(WM_TRAY_BALLOON_CLICK, kInstallDownloaded), TrayAction::kRunInstallers);
  EXPECT_EQ(gesture.OnTrayNotify(WM_LBUTTONDBLCLK, kInstallAsking), TrayAction::kAskDownload);
  EXPECT_EQ(gesture.OnTrayNotify(WM_RBUTTONDOWN, kInstallIdle), TrayAction::kShowMenu);
  EXPECT_EQ(gesture.OnTrayNotify(WM_MOUSEMOVE, kInstallDownloaded), TrayAction::kNothing);
}

// ---- timer 2's view of the percent

TEST(ProgressView, FinishedOnlyAtAHundred) {
  struct Case {
    double percent;
    bool waiting;
    const char* shown;
    int bar;
    const char* button;
    bool finished;
  };
  const Case cases[] = {
      {0, false, "0%", 0, "下載中", false},
      {37.4, false, "37%", 37, "下載中", false},
      {99.4, false, "99%", 99, "下載中", false},
      {99.6, false, "100%", 99, "下載中", false},  // reads 100 % but still runs
      {100, false, "100%", 100, "完成", true},
      {100, true, "100%", 100, "完成", true},
      {42, true, "未知", 0, "等待連線中", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.percent);
    const ProgressView view = FormatProgress(c.percent, c.waiting);
    EXPECT_EQ(view.shownText, c.shown);
    EXPECT_EQ(view.bar, c.bar);
    EXPECT_EQ(view.buttonText, c.button);
    EXPECT_EQ(view.finished, c.finished);
  }
}

// ---- the dialog

class DialogTest : public InstallationTest {
 protected:
  void SetUp() override {
    InstallationTest::SetUp();
    afx::SetTrayStandIn(true);
  }
  // `entries`: version_check elements; the default one checks only after ten hours. `tray`: the
  // elements of the tray texts.
  void WriteConfig(const std::string& entries = kQuietEntry, const std::string& tray = kTrayTexts) {
    WriteFile("sys/PatchWarden.xml",  // with the byte-order mark: read as UTF-8
              "\xEF\xBB\xBF<patch_warden version='1.0'><tray>" + tray + "</tray>" + entries + "</patch_warden>");
  }
  void Start(const std::string& entries = kQuietEntry, const std::string& tray = kTrayTexts) {
    WriteConfig(entries, tray);
    dialog_ = std::make_unique<CPatchWardenDlg>();
    ASSERT_TRUE(dialog_->CreateHidden());
    clock_.AwaitWaiters(1);  // the worker naps
    PumpUntilIdle();
  }
  void TearDown() override {
    dialog_.reset();
    afx::SetTrayStandIn(false);
    InstallationTest::TearDown();
  }
  // The user's click on the tray icon, through the tray.
  void ClickTray(UINT mouseMessage) {
    ASSERT_TRUE(afx::ClickTrayIcon(dialog_->m_hWnd, kTrayIconId, mouseMessage));
    PumpUntilIdle();
  }
  void Tray(UINT mouseMessage) {
    dialog_->SendMessage(WM_TRAY_NOTIFY, kTrayIconId, mouseMessage);
    PumpUntilIdle();
  }
  // Right, left and right double-clicks on the tray icon from state 3: the dialog may show.
  void Unlock() {
    dialog_->Engine()->SetInstallState(kInstallAccepted);
    for (UINT click : {WM_RBUTTONDBLCLK, WM_LBUTTONDBLCLK, WM_RBUTTONDBLCLK}) Tray(click);
  }
  void Registered(const char* name, WPARAM wParam = 0) {
    dialog_->PostMessage(RegisterWindowMessageA(name), wParam);
    PumpUntilIdle();
  }
  void Advance(std::int64_t ms) {
    clock_.Advance(ms);
    clock_.AwaitWaitersLooked();
    PumpUntilIdle();
  }
  CListCtrl& List(UINT id) { return *static_cast<CListCtrl*>(dialog_->GetDlgItem(static_cast<int>(id))); }
  // The event list shows a row of `text`.
  bool HasEvent(const std::string& text) {
    CListCtrl& list = List(IDC_EVENT_LIST);
    for (int row = 0; row < list.GetItemCount(); ++row) {
      if (list.GetItemText(row, 1).str() == text) return true;
    }
    return false;
  }
  // The text of the log file's last line: the time before it and the blank and CR LF after it off.
  std::string LastLoggedEvent() const {
    const std::string log = ReadFile(GetLogPath());
    const std::size_t start = log.rfind('\n', log.size() - 2) + 1;  // npos + 1 is 0
    const std::size_t stamp = sizeof "2019-12-16 09:30:00";  // the time and its blank
    return log.substr(start + stamp, log.size() - start - stamp - 3);
  }
  // An entry whose installer was downloaded: "setup.sh" of the download folder writes its
  // arguments to "args".
  std::string DownloadedEntry() {
    const std::string installer = GetDownloadFolder() + "setup.sh";
    fs::create_directories(GetDownloadFolder());
    WriteFile(installer, "#!/bin/sh\nprintf '%s\\n' \"$@\" > \"" + (dir() / "args").string() + "\"\n");
    fs::permissions(installer, fs::perms::owner_all);
    return "<version_check url='http://127.0.0.1:1/s.xml' time_interval_min='600' control_script='s.xml' "
           "downloaded_exe='" + installer + "' downloaded_version='1.3.0' download_status='DOWNLOAD_DONE'/>";
  }

  static constexpr char kTrayTexts[] =
      "<renew title='更新' text_ask_downloaded='下載嗎' /><message title='安裝' text_upgrade_version='安裝版本' />";
  static constexpr char kQuietEntry[] =
      "<version_check url='http://127.0.0.1:1/s.xml' time_interval_min='600' control_script='s.xml'/>";
  testing_support::ManualClock clock_;
  ModalScript modal_;
  std::unique_ptr<CPatchWardenDlg> dialog_;
};

TEST_F(DialogTest, StartsHiddenWithItsListsAndTitleAndOnlyHidesOnClose) {
  Start();
  EXPECT_FALSE(testing_support::IsDrawn(*dialog_));
  CString title;
  dialog_->GetWindowText(title);
  EXPECT_EQ(title.str(), kInstanceName);
  struct ListCase {
    UINT id;
    std::vector<std::pair<std::string, int>> columns;
  };
  for (const ListCase& c : {ListCase{IDC_INFO_LIST, {{"Key", 150}, {"Value", 150}}},
                            ListCase{IDC_EVENT_LIST, {{"Time", 110}, {"Event", 400}}}}) {
    CListCtrl& list = List(c.id);
    EXPECT_EQ(list.GetExtendedStyle(), 0x221u);
    ASSERT_EQ(list.GetColumnCount(), 2);
    for (int i = 0; i < 2; ++i) EXPECT_EQ(list.GetColumnWidth(i), c.columns[static_cast<std::size_t>(i)].second);
  }
  CListCtrl& info = List(IDC_INFO_LIST);
  ASSERT_EQ(info.GetItemCount(), 4);
  EXPECT_EQ(info.GetItemText(0, 0).str(), "PWX Version");
  EXPECT_EQ(info.GetItemText(0, 1).str(), "1.0.0R17 2010/12/13");
  EXPECT_EQ(info.GetItemText(3, 0).str(), "Target Version");
  EXPECT_EQ(List(IDC_EVENT_LIST).GetItemText(0, 1).str(), LastLoggedEvent());
  EXPECT_FALSE(testing_support::IsDrawn(dialog_->ProgressWindow()));

  // Until the gesture, showing the window leaves it hidden.
  dialog_->ShowWindow(SW_SHOW);
  EXPECT_FALSE(testing_support::IsDrawn(*dialog_));

  // Enter, Escape, the system close and the window manager's close leave it running.
  Unlock();
  testing_support::PressKey(*dialog_, Qt::Key_Return);
  testing_support::PressKey(*dialog_, Qt::Key_Escape);
  PumpUntilIdle();
  EXPECT_TRUE(testing_support::IsDrawn(*dialog_));
  dialog_->SendMessage(WM_SYSCOMMAND, SC_CLOSE);
  EXPECT_FALSE(testing_support::IsDrawn(*dialog_));
  dialog_->ShowWindow(SW_SHOW);  // the close locked it again
  EXPECT_FALSE(testing_support::IsDrawn(*dialog_));
  Unlock();
  dialog_->SendMessage(WM_CLOSE);
  PumpUntilIdle();
  EXPECT_FALSE(testing_support::IsDrawn(*dialog_));
  EXPECT_TRUE(::IsWindow(dialog_->m_hWnd));
  EXPECT_FALSE(dialog_->Closed());
  EXPECT_TRUE(dialog_->Engine()->IsRunning());

  // The system menu (Alt+Space) has the about item, which opens the about box.
  Unlock();
  UINT shownTemplate = 0;
  modal_.ChooseMenuItem(IDM_ABOUTBOX);
  modal_.OnDialog([&](CDialog& about) {
    shownTemplate = about.m_nIDTemplate;
    about.EndDialog(IDOK);
  });
  dialog_->SetFocus();
  QWidget* focus = QApplication::focusWidget() ? QApplication::focusWidget() : afx::WidgetOf(dialog_->m_hWnd);
  for (QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {  // Alt+Space
    QKeyEvent key(type, Qt::Key_Space, Qt::AltModifier);
    QApplication::sendEvent(focus, &key);
  }
  PumpUntilIdle();
  EXPECT_EQ(shownTemplate, IDD_ABOUTBOX);
  const std::vector<afx::MenuItemInfo>& systemMenu = modal_.Shown().at(modal_.Shown().size() - 2).menu;
  ASSERT_FALSE(systemMenu.empty());
  EXPECT_EQ(systemMenu.back().id, IDM_ABOUTBOX);
  EXPECT_EQ(systemMenu.back().text, "&About PatchWarden...");
}

// Each notice begins with the short beep, which holds the thread that gives it for its time.
TEST_F(DialogTest, EachNoticeBeginsWithTheBeep) {
  Start();
  const std::vector<std::pair<const char*, std::function<void()>>> notices = {
      {"ask download", [this] { dialog_->NoticeAskDownload("1.3.0"); }},
      {"downloading", [this] { dialog_->NoticeDownloading(); }},
      {"download done", [this] { dialog_->NoticeDownloadDone(false); }},
  };
  for (const auto& [name, notice] : notices) {
    SCOPED_TRACE(name);
    const std::int64_t before = clock_.SteadyNanoseconds();
    notice();
    EXPECT_EQ(clock_.SteadyNanoseconds() - before, CPatchWardenDlg::kNoticeBeepMs * 1'000'000LL);
    PumpUntilIdle();
  }
  EXPECT_EQ(dialog_->NoticesAsked().size(), 3u);
}

TEST_F(DialogTest, TheModalRunKeepsTheDialogHiddenUntilAClose) {
  WriteConfig();
  CPatchWardenDlg dialog;
  bool shown = true;
  modal_.OnDialog([&](CDialog& running) {
    shown = testing_support::IsDrawn(running);
    running.PostMessage(RegisterWindowMessageA(kMsgClose));
  });
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_FALSE(shown);
  EXPECT_TRUE(dialog.Closed());
  EXPECT_FALSE(dialog.Engine()->IsRunning());
  EXPECT_EQ(dialog.GetSafeHwnd(), nullptr);
}

// Settings it cannot use are told in a box by the dialog's start, not by the settings; once the box
// is answered the updater runs on without sources until it is told to close.
TEST_F(DialogTest, SettingsThatCannotBeUsedAreToldInABoxAndItRunsOnWithoutSources) {
  WriteFile("sys/PatchWarden.xml", "<patch_warden version='2.0'><version_check url='http://x/'/></patch_warden>");
  modal_.AnswerMessageBox(IDOK);
  dialog_ = std::make_unique<CPatchWardenDlg>();
  ASSERT_TRUE(dialog_->CreateHidden());
  PumpUntilIdle();
  EXPECT_EQ(modal_.MessageBoxTexts(), std::vector<std::string>{"Load XML version error(" + GetConfigPath() + ")"});
  EXPECT_TRUE(dialog_->SetupFailed());
  EXPECT_FALSE(dialog_->Closed());
  std::size_t sources = 1;
  dialog_->Engine()->ReadEntries([&](const std::vector<VersionCheckEntry>& entries) { sources = entries.size(); });
  EXPECT_EQ(sources, 0u);
  Registered(kMsgClose);
  EXPECT_TRUE(dialog_->Closed());
}

TEST_F(DialogTest, DelayedCloseWaitsFifteenMinutesOnlyForADownloadedEntry) {
  Start(DownloadedEntry());
  Registered(kMsgDelayClose);
  EXPECT_TRUE(HasEvent("Msg to Close But download done"));
  Advance(CPatchWardenDlg::kDelayCloseMs - 1);
  EXPECT_FALSE(dialog_->Closed());
  Advance(1);
  EXPECT_TRUE(dialog_->Closed());
  EXPECT_FALSE(dialog_->Engine()->IsRunning());
}

TEST_F(DialogTest, DelayedCloseWithoutADownloadClosesAtOnce) {
  Start();
  Registered(kMsgDelayClose);
  EXPECT_TRUE(HasEvent("Msg to Delay Close"));
  EXPECT_TRUE(dialog_->Closed());
}

TEST_F(DialogTest, InstallWithADelayStartsAfterItAndAnswersMeanwhile) {
  Start(DownloadedEntry());
  Registered(kMsgInstall, 5000);
  EXPECT_TRUE(HasEvent("Msg to Install"));
  EXPECT_EQ(dialog_->InstallAtStart().delayMs, 0);
  Advance(4999);
  const std::string started = "Install Shield " + GetDownloadFolder() + "setup.sh started without verification: no md5 was stated";
  EXPECT_FALSE(HasEvent(started));
  modal_.ChooseMenuItem(0);  // the tray still answers during the delay
  Tray(WM_RBUTTONDOWN);
  EXPECT_EQ(modal_.Shown().size(), 1u);
  Advance(1);
  EXPECT_TRUE(HasEvent(started));  // without a question
  EXPECT_EQ(modal_.Shown().size(), 1u);
}

TEST_F(DialogTest, ACloseDuringTheInstallDelayCloses) {
  Start(DownloadedEntry());
  Registered(kMsgInstall, 5000);
  Registered(kMsgClose);
  EXPECT_TRUE(dialog_->Closed());
  EXPECT_TRUE(HasEvent("Msg to Close"));
  EXPECT_FALSE(fs::exists(dir() / "args"));
}

TEST_F(DialogTest, TheTrayAsksTheDownloadQuestionOnceAtATime) {
  Start();
  modal_.AnswerMessageBox(IDYES);
  Tray(WM_LBUTTONDOWN);
  EXPECT_EQ(dialog_->Engine()->GetInstallState(), kInstallAccepted);
  ASSERT_EQ(modal_.Shown().size(), 1u);
  EXPECT_EQ(modal_.Shown()[0].text, "下載嗎");
  EXPECT_EQ(modal_.Shown()[0].caption, "更新");
  EXPECT_EQ(modal_.Shown()[0].type, static_cast<UINT>(MB_YESNO | MB_ICONQUESTION));

  dialog_->Engine()->SetInstallState(kInstallIdle);
  modal_.AnswerMessageBox(IDNO);
  Tray(WM_LBUTTONDBLCLK);
  EXPECT_EQ(dialog_->Engine()->GetInstallState(), kInstallDeclined);
  EXPECT_FALSE(dialog_->Engine()->IsGateSignalled());

  ASSERT_TRUE(dialog_->Engine()->TakeGate());  // an installer start is open: nothing is asked
  dialog_->AskDownload();
  EXPECT_EQ(dialog_->Engine()->GetInstallState(), kInstallDeclined);
  EXPECT_EQ(modal_.Shown().size(), 2u);
  dialog_->Engine()->ReleaseGate();
}

TEST_F(DialogTest, TheProgressItemIsUsableFromStateThree) {
  Start();
  modal_.ChooseMenuItem(0);
  Tray(WM_RBUTTONDOWN);
  dialog_->Engine()->SetInstallState(kInstallAccepted);
  modal_.ChooseMenuItem(ID_SHOW_PROGRESS);
  Tray(WM_RBUTTONDOWN);
  ASSERT_EQ(modal_.Shown().size(), 2u);
  for (std::size_t i = 0; i < 2; ++i) {
    ASSERT_EQ(modal_.Shown()[i].menu.size(), 1u);
    EXPECT_EQ(modal_.Shown()[i].menu[0].id, ID_SHOW_PROGRESS);
    EXPECT_EQ(modal_.Shown()[i].menu[0].text, "下載進度");
    EXPECT_EQ((modal_.Shown()[i].menu[0].flags & MF_GRAYED) != 0, i == 0);
  }
  EXPECT_TRUE(testing_support::IsDrawn(dialog_->ProgressWindow()));
}

TEST_F(DialogTest, TheGestureShowsTheDialog) {
  Start();
  dialog_->Engine()->SetInstallState(kInstallAccepted);
  for (UINT click : {WM_RBUTTONDBLCLK, WM_LBUTTONDBLCLK}) Tray(click);
  EXPECT_FALSE(testing_support::IsDrawn(*dialog_));
  Tray(WM_RBUTTONDBLCLK);
  EXPECT_TRUE(testing_support::IsDrawn(*dialog_));
  dialog_->ShowVersions("TestProduct", "1.2.0", "1.3.0");
  PumpUntilIdle();
  testing_support::SaveWindowPicture(*dialog_, "patchwarden-dialog");
  dialog_->SendMessage(WM_SYSCOMMAND, SC_CLOSE);
  dialog_->ShowWindow(SW_SHOW);  // the close locked it again
  EXPECT_FALSE(testing_support::IsDrawn(*dialog_));
}

TEST_F(DialogTest, ProgressTimerFinishesAtAHundredAndTheButtonAsksToInstall) {
  Start(DownloadedEntry());
  CDownloadProgressDlg& progress = dialog_->ProgressWindow();
  CString text;
  dialog_->PrepareProgress();
  dialog_->Engine()->SetDownloadPercent(99.6);
  dialog_->StartProgressTimer();
  Advance(CDownloadProgress::kTimerMs);
  progress.GetDlgItemText(IDC_DOWNLOAD_PERCENT, text);
  EXPECT_EQ(text.str(), "100%");
  progress.GetDlgItemText(IDC_DOWNLOAD_INSTALL, text);
  EXPECT_EQ(text.str(), "下載中");
  EXPECT_FALSE(progress.GetDlgItem(IDC_DOWNLOAD_INSTALL)->IsWindowEnabled());
  progress.ShowWindow(SW_SHOW);
  testing_support::SaveWindowPicture(progress, "patchwarden-progress-downloading");

  dialog_->Engine()->SetDownloadPercent(100.0);
  Advance(CDownloadProgress::kTimerMs);
  progress.GetDlgItemText(IDC_DOWNLOAD_INSTALL, text);
  EXPECT_EQ(text.str(), "完成");
  EXPECT_TRUE(progress.GetDlgItem(IDC_DOWNLOAD_INSTALL)->IsWindowEnabled());
  EXPECT_EQ(progress.SendDlgItemMessage(IDC_DOWNLOAD_BAR, PBM_GETPOS), 100);
  testing_support::SaveWindowPicture(progress, "patchwarden-progress-done");
  dialog_->Engine()->SetDownloadPercent(50.0);
  Advance(CDownloadProgress::kTimerMs);  // the timer is gone
  progress.GetDlgItemText(IDC_DOWNLOAD_PERCENT, text);
  EXPECT_EQ(text.str(), "100%");

  modal_.AnswerMessageBox(IDNO);  // the install question the button leads to
  testing_support::Click(*progress.GetDlgItem(IDC_DOWNLOAD_INSTALL), {5, 5});
  PumpUntilIdle();
  EXPECT_FALSE(testing_support::IsDrawn(progress));
  EXPECT_EQ(modal_.MessageBoxTexts(), std::vector<std::string>{"安裝版本 1.3.0?"});
}

TEST_F(DialogTest, ClosingWhileTheWorkerNapsJoinsIt) {
  Start();
  ASSERT_TRUE(dialog_->Engine()->IsRunning());
  Registered(kMsgClose);
  EXPECT_TRUE(dialog_->Closed());
  EXPECT_FALSE(dialog_->Engine()->IsRunning());
  EXPECT_FALSE(::IsWindow(dialog_->ProgressWindow().m_hWnd));
}

TEST_F(DialogTest, EventsOfAnotherThreadReachTheListsOnTheUiThreadInOrder) {
  Start();
  CListCtrl& list = List(IDC_EVENT_LIST);
  const int before = list.GetItemCount();
  std::thread worker([this] {
    for (int i = 0; i < 3; ++i) dialog_->AddEvent("worker " + std::to_string(i));
  });
  worker.join();
  EXPECT_EQ(list.GetItemCount(), before);
  dialog_->AddEvent("ui");  // the waiting rows go in first, so the order holds
  PumpUntilIdle();
  ASSERT_EQ(list.GetItemCount(), before + 4);
  EXPECT_EQ(list.GetItemText(0, 1).str(), "ui");
  EXPECT_EQ(list.GetItemText(3, 1).str(), "worker 0");
}

// Refuses the tray icon's adding for its lifetime, as a desktop whose shell is not up yet.
class RefusedTray {
 public:
  RefusedTray() { afx::SetTrayAddRefused(true); }
  ~RefusedTray() { afx::SetTrayAddRefused(false); }
  RefusedTray(const RefusedTray&) = delete;
  RefusedTray& operator=(const RefusedTray&) = delete;
};

std::string Repeat(const std::string& text, int times) {
  std::string all;
  for (int i = 0; i < times; ++i) all += text;
  return all;
}

TEST_F(DialogTest, ARefusedTrayIconIsTriedSixTimesMoreTwentySecondsApart) {
  struct Case {
    int refusedTries;  // of the seven
    bool shown;
  };
  for (const Case& c : {Case{7, false}, Case{3, true}, Case{0, true}}) {
    SCOPED_TRACE(c.refusedTries);
    dialog_.reset();
    Start();
    auto refused = c.refusedTries > 0 ? std::make_unique<RefusedTray>() : nullptr;
    dialog_->NoticeAskDownload("1.3.0");
    EXPECT_TRUE(dialog_->TrayIconShown());  // set at the first try, refused or not
    for (int tries = 1; tries < c.refusedTries; ++tries) Advance(CUpdaterTray::kRetryMs);
    refused.reset();
    EXPECT_TRUE(afx::TrayIcons().empty() || c.refusedTries == 0);
    for (int i = 0; i < 3; ++i) Advance(CUpdaterTray::kRetryMs);  // no eighth try
    EXPECT_EQ(afx::TrayIcons().size(), c.shown ? 1u : 0u);
  }
}

// A pipe at the icon's name is no icon: the program's own is shown, and nothing waits on the pipe.
TEST_F(DialogTest, APipeAtTheIconsNameGivesTheProgramsOwnIcon) {
  Start();
  dialog_->NoticeDownloading();
  const HICON own = dialog_->TrayIcon();
  ASSERT_NE(own, nullptr);
  dialog_.reset();
  ASSERT_EQ(::mkfifo("sys/Sys_Main_Icon.ico", 0600), 0);
  Start();
  dialog_->NoticeDownloading();
  ASSERT_EQ(afx::TrayIcons().size(), 1u);
  EXPECT_EQ(afx::TrayIcons()[0].icon, own);
}

TEST_F(DialogTest, TrayTextsAreCutToWhatTheRecordHolds) {
  const std::string big = "更";  // three bytes here, one character
  Start(kQuietEntry, "<tip normal='" + Repeat(big, 200) + "'/><renew title='" + Repeat(big, 100) + "' downloading='" +
                         Repeat("a", 300) + "'/>");
  dialog_->NoticeDownloading();
  std::vector<afx::TrayIconInfo> icons = afx::TrayIcons();
  ASSERT_EQ(icons.size(), 1u);
  EXPECT_EQ(icons[0].tip, Repeat("a", 127));
  EXPECT_EQ(icons[0].balloonTitle, Repeat(big, 63));
  EXPECT_EQ(icons[0].balloonText, Repeat("a", 255));
  EXPECT_EQ(icons[0].balloonTimeout, 30000u);
  EXPECT_EQ(icons[0].balloonFlags & NIIF_ICON_MASK, NIIF_INFO);
  EXPECT_EQ(icons[0].icon, dialog_->TrayIcon());
  EXPECT_NE(icons[0].icon, nullptr);

  dialog_->ShowBalloon("t", "x");
  icons = afx::TrayIcons();
  EXPECT_EQ(icons[0].tip, Repeat("a", 127)) << "a balloon alone keeps the tip";
  EXPECT_EQ(icons[0].balloonsShown, 2);

  dialog_->RemoveTrayIcon();
  EXPECT_TRUE(afx::TrayIcons().empty());
  dialog_->ShowBalloon("t", "x");  // the next notice shows the icon again, with tip text 4 cut
  icons = afx::TrayIcons();
  ASSERT_EQ(icons.size(), 1u);
  EXPECT_EQ(icons[0].tip, Repeat(big, 127));
  dialog_.reset();
  EXPECT_TRUE(afx::TrayIcons().empty());
}

// An update through the dialog: the loopback server serves the control script and the installer.
class DialogUpdateTest : public DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    WriteFile("sys/Version.ini", "[SYSTEM]\r\nProductID=TestProduct\r\nVersion=1.2.0\r\n");
    fs::create_directories("served");
    server_ = std::make_unique<patchwarden_test::LoopbackServer>(PATCHWARDEN_HTTP_SERVER, fs::absolute("served"));
    ASSERT_NE(server_->port(), 0);
  }
  std::string Url(const std::string& name) const {
    return "http://127.0.0.1:" + std::to_string(server_->port()) + "/" + name;
  }
  // A script for version 1.3.0 with the installer's digest; the entry is checked after a minute.
  void StartServing() {
    const std::string md5 = patchwarden_test::Md5Of("served/setup.exe");
    WriteFile("served/script.xml",
              "<update version='1.0'><local_target file='../sys/Version.ini' section='SYSTEM' key='Version'/>"
              "<remote_target version='1.3.0'/><http_download_execute check_running_map_file='QVT' url='" +
                  Url("setup.exe") + "' md5='" + md5 + "'/></update>");
    Start("<version_check url='" + Url("script.xml") + "' time_interval_min='1' control_script='script.xml'/>");
    clock_.Advance(60000);
  }
  bool Noticed(const std::string& notice) {
    for (const std::string& each : dialog_->NoticesAsked()) {
      if (each == notice) return true;
    }
    return false;
  }
  // Moves the manual time on in steps of 10 ms until `done` holds (at most 20 s of it).
  bool RunUntil(const std::function<bool()>& done) {
    for (int step = 0; step < 2000 && !done(); ++step) Advance(10);
    return done();
  }
  // Until the dialog has carried out `notice`.
  bool RunUntilNoticed(const std::string& notice) {
    return RunUntil([&] { return Noticed(notice); });
  }
  // The requests the server answered so far, one "GET <path>" each.
  std::vector<std::string> Requests() {
    std::vector<std::string> requests;
    for (const std::string& line : server_->LinesSoFar()) requests.push_back(line.substr(0, line.find(" range=")));
    return requests;
  }
  std::unique_ptr<patchwarden_test::LoopbackServer> server_;
};

TEST_F(DialogUpdateTest, NoticedAskedDownloadedAndInstalledThroughTheTray) {
  ASSERT_EQ(::mkfifo("args.fifo", 0600), 0);
  WriteFile("served/setup.exe", "#!/bin/sh\nprintf '%s\\n' \"$@\" > \"" + (dir() / "args.fifo").string() + "\"\n");
  StartServing();
  ASSERT_TRUE(RunUntilNoticed("NoticeAskDownload"));
  modal_.AnswerMessageBox(IDYES);
  ClickTray(NIN_BALLOONUSERCLICK);
  ASSERT_TRUE(RunUntilNoticed("NoticeDownloadDone ask=0"));
  EXPECT_EQ(List(IDC_INFO_LIST).GetItemText(3, 1).str(), "1.3.0");
  EXPECT_EQ(dialog_->Engine()->GetInstallState(), kInstallDownloaded);

  modal_.AnswerMessageBox(IDYES);
  ClickTray(WM_LBUTTONDOWN);
  std::ifstream fifo("args.fifo");
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(fifo), {}), "/Upgrade\n");
  EXPECT_EQ(modal_.MessageBoxTexts().back(), "安裝版本 1.3.0?");
}

TEST_F(DialogUpdateTest, ClosingWhileTheInstallerDownloadsJoinsTheWorker) {
  WriteFile("served/setup.exe", std::string(16 << 20, 'x'));
  StartServing();
  ASSERT_TRUE(RunUntilNoticed("NoticeAskDownload"));
  modal_.AnswerMessageBox(IDYES);
  Tray(WM_LBUTTONDOWN);
  // The answer wakes the worker, which starts the transfer.
  CUpdateEngine& engine = *dialog_->Engine();
  // Its first block is the latch: the transfer runs, and no nap of the worker's awaits the test.
  for (int spin = 0; spin < 10'000'000 && engine.DownloadProgress().percent <= 0; ++spin) std::this_thread::yield();
  ASSERT_GT(engine.DownloadProgress().percent, 0);
  Registered(kMsgClose);
  EXPECT_TRUE(dialog_->Closed());
  EXPECT_FALSE(dialog_->Engine()->IsRunning());
  EXPECT_EQ(dialog_->Engine()->EntrySnapshot(0).downloadStatus, kStatusDownloading);  // cut short, resumable
}

// The first run the updater's page walks through, from the sample files kept beside the updater:
// the installation's Version.ini and PatchWarden.xml, and the control script on the update server
// (the loopback server stands for updates.example.com, and the script states the digest of the
// installer it serves).
class FirstRunTest : public DialogUpdateTest {
 protected:
  static std::string Sample(const std::string& name) { return ReadFile(std::string(PATCHWARDEN_SAMPLES) + "/" + name); }
  // `text` with the example server's URLs made the loopback server's.
  std::string OnServer(std::string text) const {
    const std::string example = "http://updates.example.com/product/";
    for (std::size_t at = text.find(example); at != std::string::npos; at = text.find(example, at)) {
      text.replace(at, example.size(), Url(""));
    }
    return text;
  }
  // The events of the log file, one a line, without their time and closing blank.
  std::vector<std::string> LoggedEvents() const {
    std::vector<std::string> events;
    const std::string log = ReadFile(GetLogPath());
    const std::size_t stamp = sizeof "2019-12-16 09:30:00";  // the time and its blank
    for (std::size_t at = 0, end; (end = log.find(" \r\n", at)) != std::string::npos; at = end + 3) {
      events.push_back(log.substr(at + stamp, end - at - stamp));
    }
    return events;
  }
};

TEST_F(FirstRunTest, TheSamplesUpdateTheInstallationAsThePageTells) {
  const std::string fifo = (dir() / "args.fifo").string();
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  WriteFile("served/setup-1.3.0.exe", "#!/bin/sh\nprintf '%s\\n' \"$@\" > \"" + fifo + "\"\n");
  std::string script = OnServer(Sample("update.xml"));
  const std::size_t md5 = script.find("md5='");
  ASSERT_NE(md5, std::string::npos);
  script.replace(md5 + 5, 32, patchwarden_test::Md5Of("served/setup-1.3.0.exe"));
  WriteFile("served/update.xml", script);
  WriteFile("sys/Version.ini", Sample("Version.ini"));
  WriteFile("sys/PatchWarden.xml", OnServer(Sample("PatchWarden.xml")));
  modal_.AnswerMessageBox(IDYES);  // the install question, asked as soon as the installer is there

  dialog_ = std::make_unique<CPatchWardenDlg>();
  ASSERT_TRUE(dialog_->CreateHidden());
  clock_.AwaitWaiters(1);
  PumpUntilIdle();
  // The first check comes a whole interval after the start: the sample's hour.
  Advance(3600 * 1000 - 1000);
  EXPECT_TRUE(Requests().empty());
  const std::string installer = GetDownloadFolder() + "setup-1.3.0.exe";
  ASSERT_TRUE(RunUntil([&] { return ReadFile(GetLogPath()).find("Install Shield " + installer + " started") != std::string::npos; }))
      << ReadFile(GetLogPath());
  std::ifstream arguments(fifo);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(arguments), {}), "/Upgrade\n");
  EXPECT_EQ(modal_.MessageBoxTexts(), std::vector<std::string>{"\xE5\xAE\x89\xE8\xA3\x9D\xE7\x89\x88\xE6\x9C\xAC 1.3.0?"});
  // Each step's event, as the page shows them.
  const std::string u = Url("");
  const std::string scriptSize = std::to_string(fs::file_size("served/update.xml"));
  const std::string installerSize = std::to_string(fs::file_size("served/setup-1.3.0.exe"));
  const std::vector<std::string> expected = {
      "PatchWarden 1.0.0R17 2010/12/13",
      "version_check remove_control_script=update.xml local_control_script=" + GetDownloadFolder() +
          "00_update.xml time_interval_second=3600",
      "Http Check idx=0 target_script=update.xml time_interval=3600",
      "New Download " + u + "update.xml File Total Size " + scriptSize + " ",
      "Start to download http",
      "Download " + u + "update.xml (Size: " + scriptSize + ") successful!!",
      "Download Control File http[" + u + "update.xml] successful",
      "LocalVersion=1.2.0 RemoteVersion=1.3.0 QVTCheckVersion= LocalFile= RemoveFile=",
      "Download " + u + "setup-1.3.0.exe must be done within 601 s, for its " + installerSize + " bytes",
      "New Download " + u + "setup-1.3.0.exe File Total Size " + installerSize + " ",
      "Start to download http",
      "Download " + u + "setup-1.3.0.exe (Size: " + installerSize + ") successful!!",
      "Download Install Shield http[" + u + "setup-1.3.0.exe] successful",
      "Install Shield " + installer + ": the user said yes to version 1.3.0",
      "Install Shield " + installer + " started, its md5 verified",
  };
  EXPECT_EQ(LoggedEvents(), expected);
}

// A log or download folder it cannot make (a file stands where a folder of its way must be) is told
// in a box, and the run ends there: nothing is fetched.
TEST_F(DialogUpdateTest, AFolderItCannotMakeIsToldAndTheRunEndsBeforeAnyFetch) {
  const std::string log = "the log folder " + GetModuleFolder() + "../log/";
  const std::string downloads = "the download folder " + GetDownloadFolder();
  struct Case {
    std::vector<const char*> files;
    std::string said;
  };
  for (const Case& c : {Case{{"log"}, "Can't make or write " + log}, Case{{"temp"}, "Can't make or write " + downloads},
                        Case{{"log", "temp"}, "Can't make or write " + log + " nor " + downloads}}) {
    SCOPED_TRACE(c.said);
    dialog_.reset();
    for (const char* folder : {"log", "temp"}) fs::remove_all(folder);
    for (const char* file : c.files) WriteFile(file, "");
    ModalScript script;
    script.AnswerMessageBox(IDOK);
    WriteConfig("<version_check url='" + Url("script.xml") + "' time_interval_min='1' control_script='script.xml'/>");
    dialog_ = std::make_unique<CPatchWardenDlg>();
    ASSERT_TRUE(dialog_->CreateHidden());
    PumpUntilIdle();
    EXPECT_EQ(script.MessageBoxTexts(), std::vector<std::string>{c.said});
    EXPECT_TRUE(dialog_->SetupFailed());
    EXPECT_TRUE(dialog_->Closed());
    EXPECT_EQ(dialog_->Engine(), nullptr);
    EXPECT_TRUE(Requests().empty());
  }
}

// A desktop that shows no tray icons: the question comes in a window of its own, with the tray's
// texts, and its answer is the one a click on the tray would give.
struct WindowAnswerCase {
  const char* name;
  UINT button;
  bool downloads;
};

void PrintTo(const WindowAnswerCase& c, std::ostream* out) { *out << c.name; }

class NoTrayTest : public DialogUpdateTest, public ::testing::WithParamInterface<WindowAnswerCase> {
 protected:
  void SetUp() override {
    DialogUpdateTest::SetUp();
    afx::SetTrayStandIn(false);
  }
};

TEST_P(NoTrayTest, AsksInAWindowOfItsOwnAndTakesTheAnswer) {
  const WindowAnswerCase& c = GetParam();
  WriteFile("served/setup.exe", "#!/bin/sh\n");
  bool drawn = false;
  bool trayIcon = true;
  std::string caption, question;
  modal_.OnDialog([&](CDialog& window) {
    trayIcon = !afx::TrayIcons().empty();  // the worker waits for this answer: nothing else is shown yet
    drawn = testing_support::IsDrawn(window) && testing_support::IsDrawn(*window.GetDlgItem(IDYES)) &&
            testing_support::IsDrawn(*window.GetDlgItem(IDNO));
    CString text;
    window.GetWindowText(text);
    caption = text.str();
    window.GetDlgItemText(IDC_QUESTION_TEXT, text);
    question = text.str();
    testing_support::SaveWindowPicture(window, std::string("patchwarden-question-") + c.name);
    testing_support::PressKey(window, Qt::Key_Escape);  // like a Yes/No box, it ends only on an answer
    PumpUntilIdle();
    EXPECT_TRUE(window.IsModalRunning());
    testing_support::Click(*window.GetDlgItem(static_cast<int>(c.button)), {5, 5});
  });
  StartServing();
  ASSERT_TRUE(RunUntilNoticed("NoticeAskDownload"));
  EXPECT_FALSE(trayIcon) << "no balloon for a tray nobody sees";
  EXPECT_EQ(modal_.StepsLeft(), 0u);
  EXPECT_EQ(modal_.Shown().at(0).templateId, IDD_DOWNLOAD_QUESTION);
  EXPECT_TRUE(drawn);
  EXPECT_EQ(caption, "更新");
  EXPECT_EQ(question, "下載嗎");
  if (c.downloads) {
    ASSERT_TRUE(RunUntilNoticed("NoticeDownloadDone ask=0"));
    EXPECT_EQ(dialog_->Engine()->GetInstallState(), kInstallDownloaded);
    EXPECT_EQ(Requests().back(), "GET /setup.exe");
  } else {
    Advance(10);
    EXPECT_EQ(dialog_->Engine()->GetInstallState(), kInstallDeclined);
    EXPECT_FALSE(fs::exists(GetDownloadFolder() + "setup.exe"));
    for (const std::string& request : Requests()) EXPECT_NE(request, "GET /setup.exe");
  }
  EXPECT_FALSE(dialog_->Engine()->IsGateSignalled());
}

INSTANTIATE_TEST_SUITE_P(Answers, NoTrayTest,
                         ::testing::Values(WindowAnswerCase{"yes", IDYES, true}, WindowAnswerCase{"no", IDNO, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// No one at the screen: no modal handler answers for the user while it lives, as when the
// updater draws off screen.
class NobodyAnswers {
 public:
  NobodyAnswers() : previous_(afx::SetModalHandler(nullptr)) {}
  ~NobodyAnswers() { afx::SetModalHandler(previous_); }
  NobodyAnswers(const NobodyAnswers&) = delete;
  NobodyAnswers& operator=(const NobodyAnswers&) = delete;

 private:
  afx::ModalHandler* previous_;
};

// Off screen nobody can answer: the update waits, said in the log and on standard error, nothing
// is downloaded, and the next check, at its interval, asks again.
TEST_F(NoTrayTest, OffScreenNobodyIsAskedNothingIsDownloadedAndItChecksAgainAtItsInterval) {
  WriteFile("served/setup.exe", "#!/bin/sh\n");
  NobodyAnswers nobody;
  const std::string waits = "Download of version 1.3.0 waits for the user's yes: nobody can be asked, next check in 1800 s";
  testing::internal::CaptureStderr();
  StartServing();
  const bool told = RunUntil([&] { return HasEvent(waits); });
  const std::string said = testing::internal::GetCapturedStderr();
  ASSERT_TRUE(told);
  EXPECT_NE(said.find("PatchWarden: version 1.3.0 waits for the user's yes to its download, and nobody can be asked "
                      "here (off screen): nothing is downloaded; it asks again at its next check\n"),
            std::string::npos)
      << said;
  EXPECT_EQ(dialog_->Engine()->GetInstallState(), kInstallIdle);
  const std::vector<std::string> first = Requests();
  ASSERT_FALSE(first.empty());
  for (const std::string& request : first) EXPECT_EQ(request, "GET /script.xml");

  const auto toldTimes = [&] {
    const std::string log = ReadFile(GetLogPath());
    int times = 0;
    for (std::size_t at = log.find(waits); at != std::string::npos; at = log.find(waits, at + 1)) ++times;
    return times;
  };
  ASSERT_EQ(toldTimes(), 1);
  Advance(1800 * 1000 - 1000);
  EXPECT_TRUE(Requests().empty()) << "not before its interval";
  ASSERT_TRUE(RunUntil([&] { return toldTimes() == 2; }));
  EXPECT_EQ(Requests(), first) << "the script again, and still no installer";
  EXPECT_FALSE(fs::exists(GetDownloadFolder() + "setup.exe"));
  EXPECT_TRUE(dialog_->NoticesAsked().empty());
}

// Off screen nobody can answer the install question ask_install asks once the installer is there:
// the log says it waits, nothing hangs on a box, and the install word starts it without one.
TEST_F(NoTrayTest, OffScreenTheInstallQuestionWaitsForTheInstallWord) {
  NobodyAnswers nobody;
  std::string entry = DownloadedEntry();
  entry.insert(entry.rfind("/>"), " ask_install='true'");
  Start(entry);  // the downloaded installer is offered at the start, and ask_install asks at once
  const std::string installer = GetDownloadFolder() + "setup.sh";
  EXPECT_TRUE(HasEvent("Install Shield " + installer +
                       " waits for the user's yes: nobody can be asked here, the word install starts it"));
  EXPECT_FALSE(dialog_->Engine()->IsGateSignalled());
  Registered(kMsgInstall);
  EXPECT_TRUE(HasEvent("Install Shield " + installer + " started without verification: no md5 was stated"));
}

}  // namespace
