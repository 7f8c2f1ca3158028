// The money bar, the funds page and the positions page on the order road over the simulated CTP
// counter: their funds queries reach the counter, a fill and a price move change the bar's figures,
// both windows are drawn as the user sees them then, and the bar and the positions page value the
// same lots after the counter's answer of the position details.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <limits>
#include <list>

#include "CtpRoadFixture.h"
#include "PaneRoot/VQDBaseView.h"
#include "SharedState/SyncInfo.h"
#include "TestSupport/ManualClock.h"
#include "TestSupport/ModalScript.h"
#include "TestSupport/UiTest.h"
#include "TestSupport/ViewFrame.h"
#include "TradeCore/AccountBarQueries.h"
#include "TradeCore/AccountControl.h"
#include "TradeCore/EditControls.h"
#include "TradeCore/OrderPanelControl.h"
#include "TradeCore/TradeCore.h"
#include "TradeCore/TradeCoreControl.h"
#include "TradeDesk/AccountTB.h"
#include "TradeDesk/tests/Support/AccountPages.h"
#include "Vendors/Ctp/CtpSimRates.h"
#include "Win32/FixedText.h"
#include "Win32/MessageLoop.h"

namespace {

using tradedesk_testing::Page;

class CRoadFundsView : public VQDBaseView {
  DECLARE_DYNCREATE(CRoadFundsView)
};
IMPLEMENT_DYNCREATE(CRoadFundsView, VQDBaseView)

class AccountRoadTest : public CtpRoadTest {
 protected:
  void SetUp() override {
    CtpRoadTest::SetUp();
    sim->SetMarketPrice("cu1912", 48000);
    UseInstrument({"cu1912", "SHFE", '0', 5, 0, 10.0, "cu"});
    CThostFtdcInstrumentCommissionRateFieldEx rate{};
    rate.OpenRatioByVolume = 3;
    tradecore::SetCommissionRate("cu", rate);
    CSyncInfo::GetSettingCFG().SetOtherColor("COLOR_LISTCTL_BACKGROUND", RGB(16, 24, 48));
    CSyncInfo::GetSettingCFG().SetOtherColor("COLOR_LISTCTL_DATANUMBER", RGB(120, 220, 255));
    std::ofstream ini("O_AmountInfoColumn.ini", std::ios::binary);
    ini << "[Total]\r\nCount=1\r\n[CheckedColumn_FO]\r\nCheckedCount=8\r\n1=静态权益\r\n2=持仓盈亏\r\n3=手续费\r\n"
           "4=动态权益\r\n5=占用保证金\r\n6=可用资金\r\n7=风险度\r\n8=冻结保证金\r\n";
    ini.close();
    LogIn();
  }
  void TearDown() override {
    if (page) page->DestroyWindow();
    page.reset();
    frames.clear();
    testing_support::PumpUntilIdle();
    CSyncInfo::GetSettingCFG().Reset();
    ctp::ResetSimRates();
    CtpRoadTest::TearDown();
  }
  CFrameWnd* ShowFrame(CRuntimeClass* viewClass, int width, int height) {
    frames.emplace_back().Show(viewClass, "account", width, height);
    return frames.back().Frame();
  }
  void ShowPage(Page kind = Page::Funds, int height = 90) {
    CView* view = ShowFrame(RUNTIME_CLASS(CRoadFundsView), kind == Page::Funds ? 1300 : 1100, height)->GetActiveView();
    page = tradedesk_testing::MakePage(kind, *view);
    ASSERT_NE(page, nullptr);
    testing_support::PumpUntilIdle();
  }
  // The money bar, and beside it the positions page.
  CAccountTB* ShowBarAndPositions() {
    auto* bar = DYNAMIC_DOWNCAST(CAccountTB, ShowFrame(RUNTIME_CLASS(CAccountTB), 1100, 46)->GetActiveView());
    ShowPage(Page::Positions, 300);
    return bar;
  }
  // The counter has answered all it was asked, and the windows have taken it in.
  static void Settle() {
    ASSERT_TRUE(ctp::Control().WaitUntilDrained());
    testing_support::PumpUntilIdle();
  }
  // The quote side's last price of cu1912 moves to `last`.
  static void PublishLast(double last) {
    CMemoryInfo quote;
    quote.m_cMarket = 9;
    quote.m_strSymbol = "cu1912";
    quote.m_vecData.Add(K9Format(125, last));
    tradecore::PublishQuote(quote);
  }
  static AccountAmountInfo Record() {
    AccountAmountInfo info{};
    Order_AcctBankRollGetData(info, 0);
    return info;
  }

  std::list<testing_support::ViewFrame> frames;
  std::unique_ptr<CDialog> page;
};

TEST_F(AccountRoadTest, FundsQueriesAFillAndAPriceMoveAsTheUserSeesThem) {
  testing_support::ManualClock clock;  // TradeCore's turns at the query pace cost no time
  auto* bar = DYNAMIC_DOWNCAST(CAccountTB, ShowFrame(RUNTIME_CLASS(CAccountTB), 1100, 46)->GetActiveView());
  ASSERT_NE(bar, nullptr);
  ShowPage();
  testing_support::ModalScript script;  // nothing may ask the user

  // The page's "查询" asks the counter and shows its answer.
  tradedesk_testing::ClickQuery(*page, Page::Funds);
  testing_support::PumpUntilIdle();
  CListCtrlEx& rows = tradedesk_testing::PageList(*page, Page::Funds);
  ASSERT_EQ(rows.GetItemCount(), 1);
  EXPECT_EQ(rows.GetItemText(0, 0), "1000000.00");
  EXPECT_EQ(rows.GetItemText(0, 14), "00012345");

  // The bar's "刷新": the counter's figures, flagged as queried.
  bar->GetDlgItem(32005)->SendMessage(BM_CLICK);
  testing_support::PumpUntilIdle();
  EXPECT_EQ(Order_GetQryAmountFlag(), 1);
  EXPECT_DOUBLE_EQ(Record().StaticEquity, 1000000);

  // A buy of 2 that the counter fills: the bar books its fee and registers the instrument.
  ASSERT_EQ(PlaceLimitBuy("cu1912", "SHFE", 48000, 2), 0);
  // The bar books the fill's fee in the handler that registers its instrument.
  win32::RunMessageLoop([] { return Order_GetTrdFee() != 0; });
  testing_support::PumpUntilIdle();
  EXPECT_DOUBLE_EQ(Order_GetTrdFee(), 6) << "2 lots at 3 a lot";

  // The quote side moves the price: the bar's position profit follows it.
  PublishLast(48100);
  testing_support::PumpUntilIdle();
  EXPECT_DOUBLE_EQ(Record().PositionProfit, (48100 - 48000) * 2 * 5);

  tradedesk_testing::ClickQuery(*page, Page::Funds);
  testing_support::PumpUntilIdle();
  EXPECT_TRUE(script.Shown().empty());
  EXPECT_FALSE(testing_support::SaveWindowPicture(*bar->GetParentFrame(), "account-bar-futures").empty());
  EXPECT_FALSE(testing_support::SaveWindowPicture(*frames.back().Frame(), "funds-page-futures").empty());
}

// The bar values the positions from the opening trades TradeCore holds, which a detail query takes
// from the counter. Bought 3 cu1912 at 48000, 1 closed today at 48080, the last price 48080; worked
// by hand: the 2 lots left are worth (48080 - 48000) x 2 x 5 = 800, on the bar, on the page's
// summary and on its detail row alike, after the page's "持仓明细" asked the counter.
TEST_F(AccountRoadTest, AfterADetailQueryTheBarAndThePositionsPageValueTheSameLots) {
  testing_support::ManualClock clock;
  ShowBarAndPositions();
  ASSERT_NE(page, nullptr);
  testing_support::ModalScript script;  // nothing may ask the user
  const auto settle = &AccountRoadTest::Settle;
  const auto quote = [&](double last) {
    PublishLast(last);
    settle();
  };

  ASSERT_EQ(PlaceLimitBuy("cu1912", "SHFE", 48000, 3), 0);
  settle();
  sim->SetMarketPrice("cu1912", 48080);
  ASSERT_EQ(PlaceLimitOrder("cu1912", "SHFE", '1', '3', 48080, 1), 0);
  settle();
  const std::vector<CThostFtdcTradeFieldEx> trades = [] {
    std::vector<CThostFtdcTradeFieldEx> kept;
    Order_GetTradeList(kept);
    return kept;
  }();
  ASSERT_EQ(trades.size(), 2u) << "the buy and the close did not both fill";
  // TradeCore asks for the positions at most once a second: the close's fill is asked for a second
  // after the buy's.
  RunClock<&ctp::Control>(clock, 2000, 100);

  tradedesk_testing::ClickPositionList(*page, tradedesk_testing::PositionList::Details);
  tradedesk_testing::ClickQuery(*page, Page::Positions);
  settle();
  quote(48080);
  EXPECT_DOUBLE_EQ(Record().PositionProfit, 800) << "the bar's position profit";
  CListCtrlEx& rows = tradedesk_testing::PageList(*page, Page::Positions);
  ASSERT_EQ(rows.GetItemCount(), 1) << "the opening trade held is not listed";
  EXPECT_EQ(rows.GetItemText(0, 0), CString(std::string(fixed_text::Text(trades[0].TradeID)).c_str()));
  EXPECT_EQ(rows.GetItemText(0, 3), "2");
  EXPECT_EQ(rows.GetItemText(0, 8), "800.00") << "the detail's profit";
  tradedesk_testing::ClickPositionList(*page, tradedesk_testing::PositionList::Summary);
  quote(48080);
  ASSERT_EQ(rows.GetItemCount(), 1);
  EXPECT_EQ(rows.GetItemText(0, 3), "2");
  EXPECT_EQ(rows.GetItemText(0, 10), "800.00") << "the page's position profit";
  EXPECT_DOUBLE_EQ(Record().PositionProfit, 800);
  EXPECT_TRUE(script.Shown().empty());
}

// A last price that is no price leaves no figure broken. Bought 2 cu1912 at 48000 (multiple 5),
// the fill's fee 6; then one odd last price, then 47100. Worked by hand: the position profit is
// (47100 - 48000) x 2 x 5 = -9,000 and the dynamic equity 1,000,000 + 0 (closed) - 9,000 - 6 =
// 990,994, on the bar and on the positions page alike. The feed's empty marker, NaN or an infinity
// moves nothing; a price too large to value (1e308 x 10 is no finite number) shows as it is until
// the next price, which the bar sums afresh rather than from a total that held it.
TEST_F(AccountRoadTest, AnOddLastPriceLeavesTheFiguresWholeForTheNextPrice) {
  testing_support::ManualClock clock;  // TradeCore's turns at the query pace cost no time
  CAccountTB* bar = ShowBarAndPositions();
  ASSERT_NE(bar, nullptr);
  ASSERT_NE(page, nullptr);
  testing_support::ModalScript script;  // nothing may ask the user
  const auto settle = &AccountRoadTest::Settle;
  bar->GetDlgItem(32005)->SendMessage(BM_CLICK);
  settle();
  ASSERT_EQ(PlaceLimitBuy("cu1912", "SHFE", 48000, 2), 0);
  win32::RunMessageLoop([] { return Order_GetTrdFee() != 0; });
  settle();
  tradedesk_testing::ClickPositionList(*page, tradedesk_testing::PositionList::Summary);
  tradedesk_testing::ClickQuery(*page, Page::Positions);
  settle();
  CListCtrlEx& rows = tradedesk_testing::PageList(*page, Page::Positions);
  ASSERT_EQ(rows.GetItemCount(), 1);

  const double kOdd[] = {std::numeric_limits<double>::max(), std::nan(""), std::numeric_limits<double>::infinity(),
                         1e308};
  for (const double odd : kOdd) {
    PublishLast(48100);
    settle();
    ASSERT_DOUBLE_EQ(Record().PositionProfit, 1000) << "before " << odd;
    PublishLast(odd);
    settle();
    if (odd != 1e308) {
      EXPECT_DOUBLE_EQ(Record().PositionProfit, 1000) << odd << " moved the profit";
      EXPECT_EQ(rows.GetItemText(0, 10), "1000.00") << odd << " moved the page's profit";
    }
    PublishLast(47100);
    settle();
    EXPECT_DOUBLE_EQ(Record().PositionProfit, -9000) << "after " << odd;
    EXPECT_DOUBLE_EQ(Record().DynamicEquity, 990994) << "after " << odd;
    EXPECT_EQ(rows.GetItemText(0, 10), "-9000.00") << "the page's profit after " << odd;
  }
  EXPECT_TRUE(script.Shown().empty());
}

// The counter charges each fill from its own rate table, and "刷新" shows its funds: the bar's fee
// and dynamic equity after it are the ones the bar kept before it. The rates of rb: 0.0001 of the
// turnover to open, 3 a lot to close, 0.0002 of the turnover to close a lot opened the same day
// (TradeCore holds none: the bar asks the counter). Bought 3 and sold 2 rb2001 to open at 3600,
// then 2 of the long closed at 3610 and 1 of the short at 3590, all the same day (10 units a lot);
// worked by hand: fees 3 x 3600 x 10 x 0.0001 = 10.8, 2 x 3600 x 10 x 0.0001 = 7.2,
// 2 x 3610 x 10 x 0.0002 = 14.44 and 1 x 3590 x 10 x 0.0002 = 7.18, 39.62 in all; close profit
// 200 + 100, and the lot left on each side valued at 3590 is worth -100 and +100.
TEST_F(AccountRoadTest, TheCountersFeesStandOnTheBarAfterARefresh) {
  auto* bar = DYNAMIC_DOWNCAST(CAccountTB, ShowFrame(RUNTIME_CLASS(CAccountTB), 1100, 46)->GetActiveView());
  ASSERT_NE(bar, nullptr);
  testing_support::ModalScript script;  // nothing may ask the user
  testing_support::ManualClock clock;  // the bar's pause before it asks the rate costs nothing
  using Rate = CThostFtdcInstrumentCommissionRateField;
  ctp::SetSimCommissionRates({ctp::SimRateRow<Rate>("rb", 0.0001, 0, 0, 3, 0.0002, 0)});
  UseInstrument({"rb2001", "SHFE", '0', 10, 0, 1.0, "rb"});
  const auto trade = [&](double market, char direction, char offset, int volume) {
    sim->SetMarketPrice("rb2001", market);
    ASSERT_EQ(PlaceLimitOrder("rb2001", "SHFE", direction, offset, market, volume), 0);
    SettleRoad<&ctp::Control>();
  };
  trade(3600, '0', '0', 3);
  trade(3600, '1', '0', 2);
  trade(3610, '1', '1', 2);
  trade(3590, '0', '1', 1);
  ASSERT_EQ(sim->Trades().size(), 4u);
  EXPECT_NEAR(Order_GetTrdFee(), 39.62, 1e-6) << "the bar's fee before the refresh";

  ASSERT_TRUE(testing_support::ClickDialogItem(*bar, 32005));  // "刷新"
  SettleRoad<&ctp::Control>();
  ASSERT_EQ(Order_GetQryAmountFlag(), 1);
  EXPECT_NEAR(Order_GetTrdFee(), 39.62, 1e-6) << "the counter's fee";
  EXPECT_NEAR(Record().DynamicEquity, 1000000 + 300 - 39.62, 1e-6);
  EXPECT_NEAR(Record().Available, 1000000 + 300 - 39.62, 1e-6);
  EXPECT_TRUE(script.Shown().empty());
}

}  // namespace
