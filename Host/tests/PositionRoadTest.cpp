// The positions page on the order road: a buy that the simulated counter fills brings the summary
// row (TradeCore asks for the positions after the trade), and a quote that the quote side pushes
// moves the row's profit.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "CtpRoadFixture.h"
#include "PaneRoot/VQDBaseView.h"
#include "Positions/PositionInfoDlg.h"
#include "Positions/PositionsResource.h"
#include "Queries/ForQuoteDlg.h"
#include "Queries/ParkedOrderDlg.h"
#include "Queries/QueryPage.h"
#include "TestSupport/ModalScript.h"
#include "TestSupport/UiTest.h"
#include "TestSupport/ViewFrame.h"
#include "TradeCore/OrderPanelControl.h"
#include "TradeCore/TradeCore.h"
#include "TradeCore/TradeCoreControl.h"
#include "Win32/FixedText.h"
#include "Win32/MessageLoop.h"

namespace {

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
  CPositionInfoDlg& ShowPage() {
    CView* view = frame.Show(RUNTIME_CLASS(CRoadPositionsView), "positions", 1100, 300);
    page = std::make_unique<CPositionInfoDlg>(view);
    EXPECT_TRUE(page->Create(positions_ids::kPageTemplate, view));
    CRect client;
    view->GetClientRect(&client);
    page->MoveWindow(&client);
    page->ShowWindow(SW_SHOW);
    testing_support::PumpUntilIdle();
    return *page;
  }
  // The page's list, found by its id.
  CListCtrlEx& List() const {
    auto* list = testing_support::DialogItem<CListCtrlEx>(*page, static_cast<int>(positions_ids::kPositionList));
    if (list == nullptr) std::abort();  // a page without its list: no case can go on
    return *list;
  }

  testing_support::ViewFrame frame;
  std::unique_ptr<CPositionInfoDlg> page;
};

TEST_F(PositionRoadTest, AFillBringsTheSummaryRowAndAQuoteMovesItsProfit) {
  CPositionInfoDlg::SetLastListKind(PLK_SUMMARY);
  ShowPage();
  testing_support::ModalScript script;  // nothing may ask the user
  ASSERT_EQ(List().GetItemCount(), 0);

  ASSERT_EQ(PlaceLimitBuy("cu1912", "SHFE", 48000, 2), 0);
  win32::RunMessageLoop([&] { return List().GetItemCount() > 0; });
  testing_support::PumpUntilIdle();
  ASSERT_EQ(List().GetItemCount(), 1);
  EXPECT_EQ(List().GetItemText(0, 0), "cu1912");
  EXPECT_EQ(List().GetItemText(0, 2), "买");
  EXPECT_EQ(List().GetItemText(0, 3), "2");
  EXPECT_EQ(List().GetItemText(0, 15), "上期所") << "the counter's position names its exchange";

  // The quote side pushes a price: the row's position profit follows it.
  CMemoryInfo quote;
  quote.m_cMarket = 9;
  quote.m_strSymbol = "cu1912";
  quote.m_vecData.Add(K9Format(125, 48100));
  const CString before = List().GetItemText(0, 10);
  tradecore::PublishQuote(quote);
  testing_support::PumpUntilIdle();
  // Worked by hand: 2 lots bought at 48000, ×5, the price at 48100: (48100 - 48000) × 2 × 5. No
  // money bar keeps TradeCore's opening trades here: the average comes from the position's cost.
  EXPECT_EQ(List().GetItemText(0, 13), "48000.0000");
  EXPECT_EQ(List().GetItemText(0, 10), "1000.00");
  EXPECT_EQ(List().GetCellTextColor(0, 10), RGB(255, 20, 20));
  EXPECT_NE(List().GetItemText(0, 10), before);
  EXPECT_TRUE(script.Shown().empty());
}

// The for-quote and parked-order pages ask the simulated counter, which answers with no record:
// the query ends, nothing is told, the lists stay empty.
TEST_F(PositionRoadTest, ForQuoteAndParkedOrderQueriesEndOnTheCountersEmptyAnswers) {
  CPositionInfoDlg::SetLastListKind(PLK_SUMMARY);
  CPositionInfoDlg& shown = ShowPage();
  CWnd* view = shown.GetParent();
  CForQuoteDlg forQuote(view);
  CParkedOrderDlg parked(view);
  ASSERT_TRUE(forQuote.Create(query_pages::kForQuoteTemplate, view));
  ASSERT_TRUE(parked.Create(query_pages::kParkedOrderTemplate, view));
  testing_support::ModalScript script;  // nothing may ask the user
  tradecore::ClearCallJournal();
  for (CDialog* page : {static_cast<CDialog*>(&forQuote), static_cast<CDialog*>(&parked)}) {
    static_cast<CButton*>(page->GetDlgItem(query_pages::kQueryButton))->Click();
    testing_support::PumpUntilIdle();
  }
  EXPECT_EQ(forQuote.m_listQuote.GetItemCount(), 0);
  EXPECT_EQ(parked.m_listParked.GetItemCount(), 0);
  EXPECT_EQ(Order_IsQuerying(), 0);
  const std::vector<std::string> journal = tradecore::CallJournal();
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "Order_ReqQryForQuote"), 1);
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "Order_ReqQryParkedOrder"), 1);
  EXPECT_TRUE(script.Shown().empty());
  forQuote.DestroyWindow();
  parked.DestroyWindow();
}

}  // namespace
