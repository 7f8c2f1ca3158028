// The account dialogs on the road to the simulated CTP counter: the settlement statement of a day
// and of its month, saved as the counter sent it, and a drop of the front while it is awaited; a
// password change that the next login, and the login again after an outage, need; and the
// complete-account view after a fill.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "CtpRoadFixture.h"
#include "TestSupport/HeldAfterDrop.h"
#include "TestSupport/ManualClock.h"
#include "TestSupport/ModalScript.h"
#include "TestSupport/UiTest.h"
#include "TestSupport/ViewFrame.h"
#include "TradeBackend/BKOrderInterface.h"
#include "TradeCore/AccountServices.h"
#include "TradeCore/OrderPanelControl.h"
#include "TradeCore/TradeCore.h"
#include "TradeDesk/AccountDialogIds.h"
#include "TradeDesk/AccountInfoView.h"
#include "TradeDesk/ChangePwdDlg.h"
#include "TradeDesk/HisSettleInfoDlg.h"
#include "TradeDesk/tests/Support/AccountPages.h"
#include "TradeDesk/tests/Support/PasswordChange.h"
#include "Win32/Files.h"
#include "Win32/FixedText.h"
#include "Win32/MessageLoop.h"

namespace {

using namespace account_ids;

class AccountViewsRoadTest : public CtpRoadTest {
 protected:
  void SetUp() override {
    CtpRoadTest::SetUp();
    tradecore::SetInstrumentTable({{"cu1912", "cu1912", "SHFE", 0, 10.0}});
    LogIn();
    ASSERT_TRUE(host.CreateEx(0, nullptr, "host", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 900, 500), nullptr, 0));
  }
  void TearDown() override {
    frame.Close();
    if (host.GetSafeHwnd() != nullptr) host.DestroyWindow();
    testing_support::PumpUntilIdle();
    CtpRoadTest::TearDown();
  }

  CWnd host;
  testing_support::ViewFrame frame;
};

TEST_F(AccountViewsRoadTest, DailyAndMonthlyStatementsComeInPiecesAndAreSavedAsSent) {
  testing_support::ManualClock clock;  // TradeCore's turns at the query pace cost no time
  BKOrderInterface::GetBKInterface().SetMainPath("main");
  std::filesystem::create_directories(win32::NativePath("main\\DAT"));
  CHisSettleInfoDlg dialog(&host);
  ASSERT_TRUE(dialog.Create(kSettleTemplate, &host));
  dialog.ShowWindow(SW_SHOW);
  const CTime june15(2024, 6, 15, 10, 0, 0);  // as the user picks it
  dialog.m_dtDate.SetTime(&june15);
  testing_support::ModalScript script;

  ASSERT_TRUE(testing_support::ClickDialogItem(dialog, kSettleDaily));
  const std::string daily = Order_strGetSettlementInfo().GetString();
  EXPECT_NE(daily.find("结算期间: 20240615\r\n"), std::string::npos) << daily;
  EXPECT_GT(daily.size(), 256u) << "one record of the counter's holds 256 bytes";
  EXPECT_NE(daily.find("期初结存: 1000000.00\r\n"), std::string::npos);
  CString shown;
  dialog.m_editText.GetWindowText(shown);
  EXPECT_EQ(shown.GetString(), daily);

  ASSERT_TRUE(testing_support::ClickDialogItem(dialog, kSettleMonthly));
  const std::string monthly = Order_strGetSettlementInfo().GetString();
  EXPECT_NE(monthly.find("结算期间: 202406\r\n"), std::string::npos);
  ASSERT_TRUE(testing_support::ClickDialogItem(dialog, kSettleSave));
  std::ifstream saved(win32::NativePath("main\\DAT\\20240615_00012345_交易结算单.txt"), std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(saved)), std::istreambuf_iterator<char>());
  EXPECT_EQ(bytes, monthly);
  EXPECT_TRUE(script.Shown().empty());
  dialog.DestroyWindow();
}

TEST_F(AccountViewsRoadTest, AChangedPasswordIsTheOneTheNextLoginTakes) {
  CChangePwdDlg dialog(&host);
  ASSERT_TRUE(dialog.CreateByID());
  dialog.ShowWindow(SW_SHOW);
  testing_support::ModalScript script;
  const auto change = [&](const char* oldPassword, const char* newPassword) {
    tradedesk_testing::TypePasswordChange(dialog, oldPassword, newPassword, newPassword);
    script.AnswerMessageBox(IDOK);
    ASSERT_TRUE(testing_support::ClickDialogItem(dialog, kPwdOk));
  };
  change("not-the-one", "road-pw2");
  change("road-pw", "road-pw2");
  EXPECT_EQ(script.MessageBoxTexts(), (std::vector<std::string>{"交易密码修改失败！", "交易密码修改成功！"}));

  EXPECT_FALSE(Order_InitialOrder("127.0.0.1", "41205", "00012345", "road-pw", kCounterCtp, "", 0));
  EXPECT_TRUE(Order_InitialOrder("127.0.0.1", "41205", "00012345", "road-pw2", kCounterCtp, "", 0));

  // The new password went only into the request: no log of TradeCore's or the adapter's has it.
  int logs = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(".")) {
    if (!entry.is_regular_file()) continue;
    std::ifstream in(entry.path(), std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (text.find("ReqUserPasswordUpdate") != std::string::npos) ++logs;
    EXPECT_EQ(text.find("road-pw2"), std::string::npos) << entry.path();
  }
  EXPECT_GE(logs, 1) << "the request is logged somewhere";
}

// The front drops as the counter takes the statement's query: the wait ends at once and the user
// is told the connection dropped, not that the wait ran out.
TEST_F(AccountViewsRoadTest, ADropWhileTheStatementIsAwaitedEndsTheWaitAndSaysSo) {
  CHisSettleInfoDlg dialog(&host);
  ASSERT_TRUE(dialog.Create(kSettleTemplate, &host));
  dialog.ShowWindow(SW_SHOW);
  testing_support::ManualClock clock;
  testing_support::ModalScript script;
  script.AnswerMessageBox(IDOK);
  sim->DropFrontsAtNext(ctp::CallKind::ReqQrySettlementInfo, vendor::DropCue::Unanswered);
  testing_support::HeldAfterDrop held(clock, CuedDropHeard(sim));
  ASSERT_TRUE(testing_support::ClickDialogItem(dialog, kSettleDaily));

  EXPECT_EQ(held.HeldMs(), 0) << "ms the UI thread stayed held after the drop, of a " << Order_GetSyncWaitTime()
                              << " ms wait";
  EXPECT_EQ(script.MessageBoxTexts(), std::vector<std::string>{"与交易服务器的连接已断开! \r\n未收到应答。"});
  EXPECT_EQ(Order_IsQuerying(), 0);
  dialog.DestroyWindow();
}

// The counter answers the statement's query, then the front drops before the UI thread looks: the
// answer came, so the statement is shown and no box says otherwise.
TEST_F(AccountViewsRoadTest, AStatementAnsweredBeforeTheDropIsShown) {
  CHisSettleInfoDlg dialog(&host);
  ASSERT_TRUE(dialog.Create(kSettleTemplate, &host));
  dialog.ShowWindow(SW_SHOW);
  testing_support::ModalScript script;  // no box may come
  sim->DropFrontsAtNext(ctp::CallKind::ReqQrySettlementInfo, vendor::DropCue::AnsweredBeforeDrop);
  ctp::Control().ReturnAfterAnswersAtNext(ctp::CallKind::ReqQrySettlementInfo);
  ASSERT_TRUE(testing_support::ClickDialogItem(dialog, kSettleDaily));

  EXPECT_TRUE(script.MessageBoxTexts().empty());
  CString shown;
  dialog.m_editText.GetWindowText(shown);
  EXPECT_NE(std::string(shown.GetString()).find("期初结存: 1000000.00\r\n"), std::string::npos) << shown.GetString();
  EXPECT_EQ(Order_IsQuerying(), 0);
  dialog.DestroyWindow();
}

// A change of the login password that the counter confirmed is the password the login again after
// the next outage sends; a fund password change, or a change the counter refused, leaves the kept
// one as it was.
struct PasswordChangeCase {
  const char* name;
  bool fund;
  const char* oldPassword;
  const char* box;
  const char* kept;  // the password the login again sends
};

const PasswordChangeCase kPasswordChanges[] = {
    {"TheLoginPasswordChanged", false, "road-pw", "交易密码修改成功！", "road-pw2"},
    {"TheFundPasswordChanged", true, "road-pw", "资金密码修改成功！", "road-pw"},
    {"TheCounterRefusedTheChange", false, "not-the-one", "交易密码修改失败！", "road-pw"},
};

class PasswordChangeRoadTest : public AccountViewsRoadTest, public ::testing::WithParamInterface<PasswordChangeCase> {};

TEST_P(PasswordChangeRoadTest, TheLoginAgainSendsThePasswordTheCounterTakes) {
  testing_support::ManualClock clock;  // TradeCore's turns at the query pace cost no time
  const PasswordChangeCase& c = GetParam();
  CChangePwdDlg dialog(&host);
  ASSERT_TRUE(dialog.CreateByID());
  dialog.ShowWindow(SW_SHOW);
  testing_support::ModalScript script;
  if (c.fund) {
    ASSERT_TRUE(testing_support::ClickDialogItem(dialog, kPwdFund));
  }
  tradedesk_testing::TypePasswordChange(dialog, c.oldPassword, "road-pw2", "road-pw2");
  script.AnswerMessageBox(IDOK);
  ASSERT_TRUE(testing_support::ClickDialogItem(dialog, kPwdOk));
  EXPECT_EQ(script.MessageBoxTexts(), std::vector<std::string>{c.box});
  if (dialog.GetSafeHwnd() != nullptr) dialog.DestroyWindow();

  sim->DropFronts();
  sim->RestoreFronts();
  ASSERT_TRUE(ctp::Control().WaitUntilDrained());
  ctp::Control().ClearCalls();
  EXPECT_EQ(tradecore::TryLogInAgain(), tradecore::LoginAgainEnd::LoggedIn);
  const auto logins = ctp::Control().CallsOf(ctp::CallKind::ReqUserLogin);
  ASSERT_EQ(logins.size(), 1u);
  EXPECT_STREQ(logins[0].GetRecord<CThostFtdcReqUserLoginField>().Password, c.kept);
  EXPECT_EQ(Order_GetUserPassword(), c.kept);
  EXPECT_EQ(Order_IsLogin(), 1);
}

INSTANTIATE_TEST_SUITE_P(Changes, PasswordChangeRoadTest, ::testing::ValuesIn(kPasswordChanges),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AccountViewsRoadTest, TheCompleteAccountViewAfterAFill) {
  sim->SetMarketPrice("cu1912", 48000);
  auto* view = DYNAMIC_DOWNCAST(CAccountInfoView, frame.Show(RUNTIME_CLASS(CAccountInfoView), "完整账务", 1000, 360));
  ASSERT_NE(view, nullptr);

  char localId[19] = {};
  Order_GetOrderLocalID(kCounterCtp, localId, sizeof localId);
  CThostFtdcInputOrderFieldEx order = MakeInputOrder(localId, Order_GetUserPassword());
  fixed_text::SetText(order.InstrumentID, "cu1912");
  order.LimitPrice = 48000;
  Order_AddToOrderList(order);
  Order_AddToListCtrl(order);
  ASSERT_EQ(Order_ReqOrderInsert(&order), 0);
  win32::RunMessageLoop([] {
    std::vector<CThostFtdcTradeFieldEx> trades;
    Order_GetTradeList(trades);
    return !trades.empty();
  });
  testing_support::PumpUntilIdle();

  CAccountInfoDlg& dialog = *view->GetAccountInfoDlg();
  CTabCtrl& tabs = tradedesk_testing::Tabs(dialog);
  const auto clickTab = [&](int tab) {
    CRect item;
    ASSERT_TRUE(tabs.SendMessage(TCM_GETITEMRECT, static_cast<WPARAM>(tab), reinterpret_cast<LPARAM>(&item)));
    testing_support::Click(tabs, item.CenterPoint());
    testing_support::PumpUntilIdle();
  };
  // The pictures, with the funds the counter tells after the fill, are for the notes that ask for
  // them: the thread-checking build spends seconds on each.
  const bool pictures = std::getenv("TK_PICTURE_DIR") != nullptr;
  if (pictures) {
    clickTab(1);
    CWnd* funds = tradedesk_testing::FundsPage(dialog);
    ASSERT_NE(funds, nullptr);
    EXPECT_TRUE(testing_support::IsDrawn(*funds));
    tradedesk_testing::ClickQuery(*funds, tradedesk_testing::Page::Funds);
    testing_support::PumpUntilIdle();
    EXPECT_STREQ(tradedesk_testing::PageList(*funds, tradedesk_testing::Page::Funds).GetItemText(0, 0).GetString(),
                 "1000000.00");
    EXPECT_FALSE(testing_support::SaveWindowPicture(*frame.Frame(), "account-info-funds").empty());
  }
  clickTab(2);
  CListCtrlEx& trades = tradedesk_testing::TradeList(dialog);
  if (pictures) {
    EXPECT_FALSE(testing_support::SaveWindowPicture(*frame.Frame(), "account-info-trades").empty());
  }
  ASSERT_EQ(trades.GetItemCount(), 1);
  EXPECT_STREQ(trades.GetItemText(0, 2).GetString(), "cu1912");
  EXPECT_STREQ(trades.GetItemText(0, 3).GetString(), "买");
  EXPECT_STREQ(trades.GetItemText(0, 5).GetString(), "48000");
  EXPECT_STREQ(trades.GetItemText(0, 8).GetString(), localId);
}

}  // namespace
