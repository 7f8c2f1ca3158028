// The positions page on the order road: a buy that the simulated counter fills brings the summary
// row (TradeCore asks for the positions after the trade), and a quote that the quote side pushes
// moves the row's profit.
#include <gtest/gtest.h>

#include <algorithm>

#include "CtpRoadFixture.h"
#include "PaneRoot/VQDBaseView.h"
#include "TestSupport/ManualClock.h"
#include "TestSupport/ModalScript.h"
#include "TestSupport/UiTest.h"
#include "TestSupport/ViewFrame.h"
#include "TradeCore/OrderPanelControl.h"
#include "TradeCore/TradeCore.h"
#include "TradeCore/TradeCoreControl.h"
#include "TradeDesk/tests/Support/AccountPages.h"
#include "Win32/FixedText.h"
#include "Win32/MessageLoop.h"

namespace {

using tradedesk_testing::Page;

class CRoadPositionsView : public VQDBaseView {
  DECLARE_DYNCREATE(CRoadPositionsView)
};
IMPLEMENT_DYNCREATE(CRoadPositionsView, VQDBaseView)

class PositionRoadTest : public CtpRoadTest {
 protected:
  void SetUp() override {
    CtpRoadTest::SetUp();
    sim->SetMarketPrice("cu1912", 48000);
    UseInstrument({"cu1912", "SHFE", '0', 5, 0, 10.0});
    LogIn();
  }
  void TearDown() override {
    if (page) page->DestroyWindow();
    page.reset();
    frame.Close();
    testing_support::PumpUntilIdle();
    CtpRoadTest::TearDown();
  }
  CWnd& ShowPage() {
    CView* view = frame.Show(RUNTIME_CLASS(CRoadPositionsView), "positions", 1100, 300);
    page = tradedesk_testing::MakePage(Page::Positions, *view);
    EXPECT_NE(page, nullptr);
    testing_support::PumpUntilIdle();
    return *page;
  }

  testing_support::ViewFrame frame;
  std::unique_ptr<CDialog> page;
};

TEST_F(PositionRoadTest, AFillBringsTheSummaryRowAndAQuoteMovesItsProfit) {
  CListCtrlEx& rows = tradedesk_testing::PageList(ShowPage(), Page::Positions);
  testing_support::ModalScript script;  // nothing may ask the user
  ASSERT_EQ(rows.GetItemCount(), 0);

  ASSERT_EQ(PlaceLimitBuy("cu1912", "SHFE", 48000, 2), 0);
  win32::RunMessageLoop([&] { return rows.GetItemCount() > 0; });
  testing_support::PumpUntilIdle();
  ASSERT_EQ(rows.GetItemCount(), 1);
  EXPECT_EQ(rows.GetItemText(0, 0), "cu1912");
  EXPECT_EQ(rows.GetItemText(0, 2), "买");
  EXPECT_EQ(rows.GetItemText(0, 3), "2");
  EXPECT_EQ(rows.GetItemText(0, 15), "上期所") << "the counter's position names its exchange";

  // The quote side pushes a price: the row's position profit follows it.
  CMemoryInfo quote;
  quote.m_cMarket = 9;
  quote.m_strSymbol = "cu1912";
  quote.m_vecData.Add(K9Format(125, 48100));
  const CString before = rows.GetItemText(0, 10);
  tradecore::PublishQuote(quote);
  testing_support::PumpUntilIdle();
  // Worked by hand: 2 lots bought at 48000, ×5, the price at 48100: (48100 - 48000) × 2 × 5. No
  // money bar keeps TradeCore's opening trades here: the average comes from the position's cost.
  EXPECT_EQ(rows.GetItemText(0, 13), "48000.0000");
  EXPECT_EQ(rows.GetItemText(0, 10), "1000.00");
  EXPECT_EQ(rows.GetCellTextColor(0, 10), RGB(255, 20, 20));
  EXPECT_NE(rows.GetItemText(0, 10), before);
  EXPECT_TRUE(script.Shown().empty());
}

// The for-quote and parked-order pages ask the simulated counter, which answers with no record:
// the query ends, nothing is told, the lists stay empty.
TEST_F(PositionRoadTest, ForQuoteAndParkedOrderQueriesEndOnTheCountersEmptyAnswers) {
  testing_support::ManualClock clock;  // TradeCore's turns at the query pace cost no time
  auto* view = static_cast<CView*>(ShowPage().GetParent());
  std::unique_ptr<CDialog> forQuote = tradedesk_testing::MakePage(Page::ForQuote, *view);
  std::unique_ptr<CDialog> parked = tradedesk_testing::MakePage(Page::ParkedOrders, *view);
  ASSERT_NE(forQuote, nullptr);
  ASSERT_NE(parked, nullptr);
  testing_support::ModalScript script;  // nothing may ask the user
  tradecore::ClearCallJournal();
  for (auto [queried, kind] : {std::pair{forQuote.get(), Page::ForQuote}, std::pair{parked.get(), Page::ParkedOrders}}) {
    tradedesk_testing::ClickQuery(*queried, kind);
    testing_support::PumpUntilIdle();
  }
  EXPECT_EQ(tradedesk_testing::PageList(*forQuote, Page::ForQuote).GetItemCount(), 0);
  EXPECT_EQ(tradedesk_testing::PageList(*parked, Page::ParkedOrders).GetItemCount(), 0);
  EXPECT_EQ(Order_IsQuerying(), 0);
  const std::vector<std::string> journal = tradecore::CallJournal();
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "Order_ReqQryForQuote"), 1);
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "Order_ReqQryParkedOrder"), 1);
  EXPECT_TRUE(script.Shown().empty());
  forQuote->DestroyWindow();
  parked->DestroyWindow();
}

}  // namespace
