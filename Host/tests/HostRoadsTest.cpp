// The host's roads beside the terminal, in the program's own process: a view shown alone has what
// the terminal gives it, and Ctrl-C or SIGTERM at the login dialog cancels it, the run's folders
// removed as at a cancel.
#include <signal.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "Afx/AfxUi.h"
#include "Host/LoginRoad.h"
#include "Host/OrderDesk.h"
#include "Host/ViewRoad.h"
#include "SharedState/SyncInfo.h"
#include "TestSupport/ModalScript.h"
#include "TestSupport/ScopedVariable.h"
#include "TestSupport/TempDirTest.h"
#include "TradeDesk/AccountInfoView.h"
#include "TradeDesk/tests/Support/AccountPages.h"
#include "Win32/MessageLoop.h"

namespace {

namespace fs = std::filesystem;

class HostRoadsTest : public testing_support::TempDirTest {
 protected:
  void TearDown() override {
    for (HWND window : afx::TopLevelWindows()) CWnd::FromHandle(window)->DestroyWindow();
    CSyncInfo::GetSettingCFG().Reset();
    TempDirTest::TearDown();
  }
};

// --view CAccountInfoView: its positions page reads its columns from the system folder, which the
// host lays out as the terminal does.
TEST_F(HostRoadsTest, TheCompleteAccountViewShownAloneListsItsPositionColumns) {
  ASSERT_EQ(RunViewRoad("CAccountInfoView", dir(), ""), 0);
  auto* view = DYNAMIC_DOWNCAST(CAccountInfoView, ShownViewOf(RUNTIME_CLASS(CAccountInfoView)));
  ASSERT_NE(view, nullptr);
  ASSERT_NE(view->GetAccountInfoDlg(), nullptr);
  CWnd* page = tradedesk_testing::PositionPage(*view->GetAccountInfoDlg());
  ASSERT_NE(page, nullptr);
  CListCtrlEx& list = tradedesk_testing::PageList(*page, tradedesk_testing::Page::Positions);
  // Every column of the summary is chosen there: each is shown at a width of its own (a column
  // not chosen is there at width 0).
  ASSERT_GT(list.GetColumnCount(), 0);
  for (int column = 0; column < list.GetColumnCount(); ++column) {
    EXPECT_GT(list.GetColumnWidth(column), 0) << "column " << column;
  }
}

// A user at the login dialog presses Ctrl-C (or the session sends SIGTERM): the dialog is
// cancelled, the road says so and ends with 128 + the signal's number, and its settings folder
// under $TMPDIR is gone.
class LoginSignalTest : public HostRoadsTest, public ::testing::WithParamInterface<int> {
 protected:
  void SetUp() override {
    HostRoadsTest::SetUp();
    tmp_ = dir() / "tmp";
    fs::create_directories(tmp_);
    tmpdir_.emplace("TMPDIR", tmp_.string());
  }
  void TearDown() override {
    tmpdir_.reset();
    HostRoadsTest::TearDown();
  }

  fs::path tmp_;

 private:
  std::optional<testing_support::ScopedVariable> tmpdir_;
};

TEST_P(LoginSignalTest, TheSignalCancelsTheDialogAndNothingIsLeft) {
  const int signal = GetParam();
  bool shown = false;
  testing_support::ModalScript user;
  user.OnDialog([&](CDialog& dialog) {
    shown = true;
    EXPECT_FALSE(fs::is_empty(tmp_)) << "the login's settings folder while the dialog is up";
    ASSERT_EQ(::kill(::getpid(), signal), 0);
    // The signal's watcher posts the stop to this thread, whose loop ends the dialog.
    win32::RunMessageLoop([&dialog] { return dialog.IsWindowVisible() == FALSE; });
  });
  testing::internal::CaptureStdout();
  const int result = RunLoginRoad({});
  const std::string said = testing::internal::GetCapturedStdout();
  EXPECT_TRUE(shown);
  EXPECT_EQ(result, 128 + signal);
  EXPECT_NE(said.find(std::string("TerminalHost: stopped by ") + (signal == SIGINT ? "SIGINT" : "SIGTERM")),
            std::string::npos)
      << said;
  EXPECT_TRUE(fs::is_empty(tmp_));
}

INSTANTIATE_TEST_SUITE_P(Host, LoginSignalTest, ::testing::Values(SIGINT, SIGTERM),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return info.param == SIGINT ? "SIGINT" : "SIGTERM";
                         });

}  // namespace
