// The trade account view: its four tabs, every message handed to its page and its records freed
// once, wParam's before lParam's, also without the page and after the view's destruction; set up
// once however often it is updated.
#include <gtest/gtest.h>

#include "TestSupport/LiveRecords.h"
#include "TradeCore/OrderPanelControl.h"
#include "TradeCore/PageQueries.h"
#include "TradeCore/TradeCoreRecords.h"
#include "TradeDesk/ModuleEntry.h"
#include "TradeDesk/OrderMessages.h"
#include "TradeDesk/OrderRtnDlg.h"
#include "TradeDesk/TradeAccountView.h"
#include "TradeDesk/src/AccountViews/HostedPages.h"
#include "TradeDesk/src/Positions/PositionInfoDlg.h"
#include "TradeDesk/src/Positions/PositionsResource.h"
#include "TradeDesk/src/Queries/ForQuoteDlg.h"
#include "TradeDesk/tests/Shared/ServiceFixture.h"

namespace account_tests {
namespace {

class TradeAccountViewTest : public AccountServiceTest {
 protected:
  CTradeAccountView& ShowView() {
    view_ = DYNAMIC_DOWNCAST(CTradeAccountView, ShowFrameView(RUNTIME_CLASS(CTradeAccountView), "trade account", 1000, 350));
    EXPECT_NE(view_, nullptr);
    return *view_;
  }
  void ClickTab(int index) { ClickTabOf(view_->Tabs(), index); }

  // Sends `number` with fresh heap records of the kinds the message carries and returns their
  // addresses, wParam's first; the test then sees in which order the view freed them.
  std::vector<const void*> SendWithRecords(UINT number) {
    const order_messages::MessageInfo* info = order_messages::FindMessage(number, order_messages::Family::ClientOrder);
    EXPECT_NE(info, nullptr);
    const auto make = [](order_messages::Payload kind) -> void* {
      using order_messages::Payload;
      switch (kind) {
        case Payload::InputOrder: return new (std::nothrow) CThostFtdcInputOrderFieldEx{};
        case Payload::Order: return new (std::nothrow) CThostFtdcOrderFieldEx{};
        case Payload::Trade: return new (std::nothrow) CThostFtdcTradeFieldEx{};
        case Payload::OrderAction: return new (std::nothrow) CThostFtdcInputOrderActionFieldEx{};
        case Payload::AmericaExecute: return new (std::nothrow) CThostFtdcAmericaOptionsExecuteFieldEx{};
        case Payload::RspInfo: return new (std::nothrow) CThostFtdcRspInfoFieldEx{};
        default: return nullptr;
      }
    };
    void* w = make(info->wParam);
    void* l = make(info->lParam);
    testing_support::TakeFreedNothrowObjects();
    view_->SendMessage(number, reinterpret_cast<WPARAM>(w), reinterpret_cast<LPARAM>(l));
    std::vector<const void*> sent;
    for (const void* record : {static_cast<const void*>(w), static_cast<const void*>(l)}) {
      if (record != nullptr) sent.push_back(record);
    }
    return sent;
  }

  CTradeAccountView* view_ = nullptr;
};

constexpr UINT kRecordMessages[] = {WM_TRADERTN,
                                    WM_ORDERRTN,
                                    WM_ORDERINSERTREQ,
                                    WM_ORDERINSERTRSP,
                                    WM_CATCHPRICEORDERINSERTRSP,
                                    WM_AMERICAOPTEXECINSERTREQ,
                                    WM_AMERICAOPTEXECINSERTRSP,
                                    WM_AMERICAOPTEXECCANCELREQ,
                                    WM_AMERICAOPTEXECCANCELRSP,
                                    WM_ORDERACTIONREQ,
                                    WM_ORDERACTIONRSP};

TEST_F(TradeAccountViewTest, FourTabsSwitchTheirPages) {
  UseCounter(kCounterCtp);
  ShowView();
  EXPECT_EQ(view_->Tabs().GetItemCount(), 4);
  ASSERT_NE(view_->OrderRtnPage(), nullptr);
  ASSERT_NE(view_->PositionPage(), nullptr);
  EXPECT_TRUE(testing_support::IsDrawn(*view_->OrderRtnPage()));
  EXPECT_FALSE(testing_support::IsDrawn(*view_->PositionPage()));
  ClickTab(1);
  EXPECT_FALSE(testing_support::IsDrawn(*view_->OrderRtnPage()));
  EXPECT_TRUE(testing_support::IsDrawn(*view_->PositionPage()));
  ClickTab(2);
  ASSERT_NE(view_->FundsPage(), nullptr);
  EXPECT_TRUE(testing_support::IsDrawn(view_->FundsPage()->Window()));
  EXPECT_FALSE(testing_support::IsDrawn(*view_->PositionPage()));
  EXPECT_FALSE(testing_support::IsDrawn(*view_->OrderRtnPage()));
  ClickTab(3);
  ASSERT_NE(view_->ForQuotePage(), nullptr);
  EXPECT_TRUE(testing_support::IsDrawn(view_->ForQuotePage()->Window()));
  EXPECT_FALSE(testing_support::IsDrawn(view_->FundsPage()->Window()));
  ClickTab(0);
  EXPECT_TRUE(testing_support::IsDrawn(*view_->OrderRtnPage()));
  EXPECT_FALSE(testing_support::IsDrawn(view_->ForQuotePage()->Window()));
  view_->InitTabCtrlControls(7);
  EXPECT_TRUE(testing_support::IsDrawn(*view_->OrderRtnPage()));
}

TEST_F(TradeAccountViewTest, RecordsAreFreedOnceWParamFirstWithPagesAndAfterDestroy) {
  UseCounter(kCounterCtp);
  ShowView();
  const long before = testing_support::LiveNothrowObjects();
  for (bool pagesGone : {false, true}) {
    if (pagesGone) view_->SendMessage(WM_DESTROY, 0, 0);  // the pages go as on the view's destruction
    for (UINT number : kRecordMessages) {
      const std::vector<const void*> sent = SendWithRecords(number);
      EXPECT_EQ(testing_support::TakeFreedNothrowObjects(), sent) << number << (pagesGone ? " after destroy" : "");
    }
    EXPECT_EQ(testing_support::LiveNothrowObjects(), before);
  }
  EXPECT_EQ(view_->OrderRtnPage(), nullptr);
  EXPECT_EQ(view_->PositionPage(), nullptr);
  // The exercise return carries nothing to free.
  testing_support::TakeFreedNothrowObjects();
  view_->SendMessage(WM_AMERICAOPTIONEXECRTN, 0, 0);
  EXPECT_TRUE(testing_support::TakeFreedNothrowObjects().empty());
}

TEST_F(TradeAccountViewTest, TheTradeReturnReachesThePositionsAndTheReturnsPage) {
  UseCounter(kCounterCtp);
  CPositionInfoDlg::SetLastListKind(PLK_DETAIL);  // the detail list waits for trades
  ShowView();
  CPositionInfoDlg::SetLastListKind(PLK_SUMMARY);
  auto* trade = new (std::nothrow) CThostFtdcTradeFieldEx{};
  fixed_text::SetText(trade->TradeID, "t1");
  view_->SendMessage(WM_TRADERTN, 0, reinterpret_cast<LPARAM>(trade));
  // The positions page shows what TradeCore holds once the trades' quiet time is over.
  const auto* positions = testing_support::DialogItem<CListCtrlEx>(*view_->PositionPage(),
                                                                   static_cast<int>(positions_ids::kPositionList));
  ASSERT_NE(positions, nullptr);
  const int shown = positions->GetItemCount();
  CThostFtdcInvestorPositionDetailFieldEx traded{};
  fixed_text::SetText(traded.InstrumentID, "cu1912");
  fixed_text::SetText(traded.TradeID, "t1");
  traded.Volume = 1;
  tradecore::AddPositionDetail(traded);
  for (int step : {1500, 999}) {
    clock_.Advance(step);
    testing_support::PumpUntilIdle();
  }
  EXPECT_EQ(positions->GetItemCount(), shown) << "still waiting for more trades";
  clock_.Advance(1);
  testing_support::PumpUntilIdle();
  EXPECT_EQ(positions->GetItemCount(), shown + 1);
}

// A new login refreshes the returns, funds and for-quote pages from TradeCore; the positions
// page waits for its next position notice.
TEST_F(TradeAccountViewTest, ALoginRefillsTheForQuotePageFromTradeCore) {
  ServiceTrader& trader = UseCounter(kCounterCtp);
  ShowView();
  auto& quotes = static_cast<CForQuoteDlg&>(view_->ForQuotePage()->Window());
  ASSERT_EQ(quotes.m_listQuote.GetItemCount(), 0);
  CThostFtdcForQuoteFieldEx quote{};
  fixed_text::SetText(quote.InstrumentID, "IO2003-C-3500");
  fixed_text::SetText(quote.InsertTime, "09:30:00");
  // TradeCore holds the answer of a query sent before the login.
  trader.answer = false;
  const CThostFtdcQryForQuoteFieldEx query{};
  ASSERT_EQ(Order_ReqQryForQuote(&query), 0);
  trader.spi->OnRspQryForQuote(&quote, nullptr, Order_iGetRequestID(false), true);
  view_->SendMessage(g_uMsgOrderLoginOkUiClean, 0, 0);
  testing_support::PumpUntilIdle();
  ASSERT_EQ(quotes.m_listQuote.GetItemCount(), 1);
  EXPECT_STREQ(quotes.m_listQuote.GetItemText(0, 1).GetString(), "IO2003-C-3500");
}

// A second initial update lays the pages out again and makes no second set of pages, font or tab
// control.
TEST_F(TradeAccountViewTest, ASecondInitialUpdateMakesNothingNew) {
  UseCounter(kCounterCtp);
  ShowView();
  COrderRtnDlg* returns = view_->OrderRtnPage();
  CFont* font = view_->TabFont();
  HWND tabs = view_->Tabs().GetSafeHwnd();
  view_->OnInitialUpdate();
  testing_support::PumpUntilIdle();
  EXPECT_EQ(view_->OrderRtnPage(), returns);
  EXPECT_EQ(view_->TabFont(), font);
  EXPECT_EQ(view_->Tabs().GetSafeHwnd(), tabs);
  EXPECT_EQ(view_->Tabs().GetItemCount(), 4);
  EXPECT_TRUE(testing_support::IsDrawn(*returns));
}

}  // namespace
}  // namespace account_tests
