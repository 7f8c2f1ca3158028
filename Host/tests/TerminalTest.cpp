// The terminal as a user meets it: the login dialog answered with the demo account, then the main
// window with its views, a scripted session through the real controls, and nothing left behind.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "Host/Terminal.h"
#include "Host/TerminalFrame.h"
#include "TestSupport/LiveRecords.h"
#include "TestSupport/ModalScript.h"
#include "TestSupport/TempDirTest.h"
#include "TestSupport/UiTest.h"
#include "TradeBackend/BKOrderInterface.h"
#include "TradeCore/TradeCore.h"
#include "TradeDesk/OrderLoginDlg.h"
#include "TradeDesk/OrderRtnDlg.h"
#include "TradeDesk/OrderRtnView.h"
#include "TradeDesk/OrderView.h"
#include "TradeDesk/TradeAccountView.h"
#include "Vendors/Ma/MaSimCounter.h"
#include "Positions/PositionInfoDlg.h"

namespace {

namespace columns = order_rtn_columns;

// The returns list as drawn: instrument and status of each row (code page 936).
std::vector<std::string> ReturnRows(CTerminalFrame& frame) {
  std::vector<std::string> rows;
  auto* view = DYNAMIC_DOWNCAST(COrderRtnView, frame.ViewOf("COrderRtnView"));
  if (view == nullptr || view->GetOrderRtnDlg() == nullptr) return rows;
  CListCtrlEx& list = view->GetOrderRtnDlg()->GetList();
  for (int row = 0; row < list.GetItemCount(); ++row) {
    rows.push_back(std::string(list.GetItemText(row, columns::kInstrument).GetString()) + " " +
                   list.GetItemText(row, columns::kStatus).GetString());
  }
  return rows;
}

// The ma adapters are made with the non-throwing new and kept by CounterBridge until it unloads:
// a login on a ma counter leaves that one object, which is no posted record.
constexpr long kKeptMaAdapter = 1;

class TerminalTest : public testing_support::TempDirTest {};

TEST_F(TerminalTest, AScriptedSessionOverTheFuturesCounter) {
  const long before = testing_support::LiveNothrowObjects();
  TerminalOptions options;
  options.counterType = 1;
  options.pictures = (std::filesystem::current_path() / "pictures").string();
  bool inspected = false;
  options.inspect = [&](CTerminalFrame& frame) {
    inspected = true;
    CView* orders = frame.ViewOf("COrderView");
    ASSERT_NE(orders, nullptr);
    EXPECT_TRUE(testing_support::IsDrawn(orders->GetSafeHwnd()));
    const std::vector<std::string> expected = {"cu1912 全部成交", "cu1912 已撤单", "rb2001 已撤单"};
    EXPECT_EQ(ReturnRows(frame), expected);
    CView* chart = frame.ViewOf("JWChartView");
    ASSERT_NE(chart, nullptr);
    EXPECT_TRUE(testing_support::LeavesPixels(chart->GetSafeHwnd()));
    // The trade account view's positions page holds the filled position.
    auto* account = DYNAMIC_DOWNCAST(CTradeAccountView, frame.ViewOf("CTradeAccountView"));
    ASSERT_NE(account, nullptr);
    ASSERT_NE(account->PositionPage(), nullptr);
    CPositionInfoDlg& positions = *account->PositionPage();
    EXPECT_TRUE(testing_support::IsDrawn(positions.m_listPosition));
    EXPECT_EQ(positions.m_listPosition.GetHeaderCtrl()->GetItemCount(), 21) << "the summary's columns, all chosen";
    ASSERT_EQ(positions.m_listPosition.GetItemCount(), 1);
    EXPECT_EQ(positions.m_listPosition.GetItemText(0, 0), "cu1912");
    // The money bar: the filled 2 lots of cu1912 at 48000 (multiplier 5) hold a tenth of their
    // cost, and the available funds are the dynamic equity less that margin.
    CView* bar = frame.ViewOf("CAccountTB");
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(testing_support::LeavesPixels(bar->GetSafeHwnd()));
    AccountAmountInfo money{};
    Order_AcctBankRollGetData(money, 0);
    EXPECT_DOUBLE_EQ(money.UsedMargin, 48000);
    EXPECT_DOUBLE_EQ(money.Available, money.DynamicEquity - money.UsedMargin);
  };
  EXPECT_EQ(RunTerminal(options), 0);
  EXPECT_TRUE(inspected);
  EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(options.pictures) / "terminal-1.png"));
  EXPECT_EQ(testing_support::LiveNothrowObjects(), before) << "every record TradeCore posted was freed";
}

// The ma stock counter: a buy of 1000 601398 that fills at 5.01, a buy of 100 at 4.50 that rests
// and is cancelled from its row, the stock held and the money bar moved by the fill.
TEST_F(TerminalTest, AScriptedSessionOverTheStockCounter) {
  const long before = testing_support::LiveNothrowObjects();
  TerminalOptions options;
  options.counterType = 3;
  options.pictures = (std::filesystem::current_path() / "pictures").string();
  bool inspected = false;
  options.inspect = [&](CTerminalFrame& frame) {
    inspected = true;
    const std::vector<std::string> expected = {"601398 已撤单", "601398 全部成交"};
    EXPECT_EQ(ReturnRows(frame), expected);
    auto* account = DYNAMIC_DOWNCAST(CTradeAccountView, frame.ViewOf("CTradeAccountView"));
    ASSERT_NE(account, nullptr);
    ASSERT_NE(account->PositionPage(), nullptr);
    CListCtrlEx& positions = account->PositionPage()->m_listPosition;
    ASSERT_EQ(positions.GetItemCount(), 1);
    EXPECT_EQ(positions.GetItemText(0, 0), "601398");
    EXPECT_EQ(positions.GetItemText(0, 2), "买") << "a held stock is bought";
    EXPECT_EQ(positions.GetItemText(0, 3), "1000");
    EXPECT_EQ(positions.GetItemText(0, 6), "1000") << "every share can be sold";
    // The money bar over the simulated account: 100,000 of cash less 1000 x 5.01 paid; the
    // cancelled buy freezes nothing; the shares are worth 1000 at the last quote.
    std::vector<K9Format> quote;
    ASSERT_TRUE(BKOrderInterface::GetBKInterface().bGetItemDataByItemNo(27, "601398", {125}, quote));
    const double last = quote.at(0).GetDouble();
    AccountAmountInfo money{};
    Order_AcctBankRollGetData(money, 0);
    EXPECT_DOUBLE_EQ(money.DynamicEquity, 100000 - 5010);
    EXPECT_DOUBLE_EQ(money.Available, 100000 - 5010);
    EXPECT_DOUBLE_EQ(money.FrozenFunds, 0);
    EXPECT_NEAR(money.MarketValue, 1000 * last, 1e-6);
    EXPECT_NEAR(money.TotalAssets, 100000 - 5010 + 1000 * last, 1e-6);
  };
  EXPECT_EQ(RunTerminal(options), 0);
  EXPECT_TRUE(inspected);
  EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(options.pictures) / "terminal-3.png"));
  // Every record TradeCore posted was freed; what stays is the ma adapter the login made, which
  // CounterBridge keeps until it unloads (the client cannot delete one).
  EXPECT_EQ(testing_support::LiveNothrowObjects(), before + kKeptMaAdapter);
}

// The ma option counter: its listed contracts reach the option panel's lists; a buy of one
// 510050C2601M03000 at 0.08 fills, one at 0.05 rests and is cancelled from its row; the option
// is held and the money bar tells the premium paid and the option's worth at its quote.
TEST_F(TerminalTest, AScriptedSessionOverTheOptionCounter) {
  const long before = testing_support::LiveNothrowObjects();
  TerminalOptions options;
  options.counterType = 2;
  options.pictures = (std::filesystem::current_path() / "pictures").string();
  bool inspected = false;
  options.inspect = [&](CTerminalFrame& frame) {
    inspected = true;
    const std::vector<std::string> expected = {"510050C2601M03000 已撤单", "510050C2601M03000 全部成交"};
    EXPECT_EQ(ReturnRows(frame), expected);
    auto* account = DYNAMIC_DOWNCAST(CTradeAccountView, frame.ViewOf("CTradeAccountView"));
    ASSERT_NE(account, nullptr);
    ASSERT_NE(account->PositionPage(), nullptr);
    CListCtrlEx& positions = account->PositionPage()->m_listPosition;
    ASSERT_EQ(positions.GetItemCount(), 1);
    EXPECT_EQ(positions.GetItemText(0, 0), "510050C2601M03000");
    EXPECT_EQ(positions.GetItemText(0, 2), "买");
    EXPECT_EQ(positions.GetItemText(0, 3), "1");
    EXPECT_EQ(positions.GetItemText(0, 6), "1") << "the bought option can be closed";
    // The money bar over the simulated account: 100,000 of cash less the premium of one
    // contract of 10,000 units at 0.08 (800); the cancelled buy freezes nothing; the option is
    // worth 10,000 units at its last quote.
    std::string number;
    for (const ma::SimOption& option : ma::DefaultSimOptions()) {
      if (option.code == "510050C2601M03000") number = option.number;
    }
    std::vector<K9Format> quote;
    ASSERT_TRUE(BKOrderInterface::GetBKInterface().bGetItemDataByItemNo('m', ("m;" + number).c_str(), {125}, quote));
    const double last = quote.at(0).GetDouble();
    EXPECT_NE(last, 0.08) << "the market has moved since the fill";
    AccountAmountInfo money{};
    Order_AcctBankRollGetData(money, 0);
    EXPECT_DOUBLE_EQ(money.StaticEquity, 100000);
    EXPECT_DOUBLE_EQ(money.DynamicEquity, 100000 - 800);
    EXPECT_DOUBLE_EQ(money.Available, 100000 - 800);
    EXPECT_DOUBLE_EQ(money.FrozenFunds, 0);
    EXPECT_DOUBLE_EQ(money.PremiumIn - money.PremiumOut, -800);
    EXPECT_NEAR(money.OptionMarketValue, 10000 * last, 1e-6);
    EXPECT_NEAR(money.DynamicMarketEquity, 100000 - 800 + 10000 * last, 1e-6);
  };
  EXPECT_EQ(RunTerminal(options), 0);
  EXPECT_TRUE(inspected);
  EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(options.pictures) / "terminal-2.png"));
  EXPECT_EQ(testing_support::LiveNothrowObjects(), before + kKeptMaAdapter);
}

// The ma option counter knows one demo account: a wrong password is refused, told, and the dialog
// comes again; the right one opens the main window with the option panel.
TEST_F(TerminalTest, ARefusedLoginIsToldAndTheDialogComesAgain) {
  testing_support::ModalScript script;
  const auto answer = [](const char* password) {
    return [password](CDialog& dialog) {
      dialog.SetDlgItemText(COrderLoginDlg::IDC_PASSWORD, password);
      static_cast<CButton*>(dialog.GetDlgItem(IDOK))->Click();
    };
  };
  // Then the scripted session: the confirmation of the cancel from the returns list.
  const auto confirm = [](CDialog& dialog) { static_cast<CButton*>(dialog.GetDlgItem(IDOK))->Click(); };
  script.OnDialog(answer("000000")).AnswerMessageBox(IDOK).OnDialog(answer("111111")).OnDialog(confirm);
  TerminalOptions options;
  options.counterType = 2;
  options.pictures = (std::filesystem::current_path() / "pictures").string();
  CString account;
  options.inspect = [&](CTerminalFrame& frame) {
    auto* orders = DYNAMIC_DOWNCAST(COrderView, frame.ViewOf("COrderView"));
    ASSERT_NE(orders, nullptr);
    account = Order_GetUserID();
  };
  EXPECT_EQ(RunTerminal(options), 0);
  EXPECT_EQ(script.MessageBoxTexts(), std::vector<std::string>{"登录失败, 请检查帐号和密码后重试! "});
  EXPECT_EQ(account, "10001") << "the offered account, logged in with the right password";
  EXPECT_EQ(script.StepsLeft(), 0u);
}

}  // namespace
