// The contract the account views rely on: a view made as they are made hosts the returns, positions,
// for-quote and statement pages (each constructed with the view or none, created from its template,
// given the frame window by its owner setter), forwards TradeCore's messages to their hooks and frees
// each message's records itself, and calls the clean-up hooks after a new login.
#include <gtest/gtest.h>

#include <memory>

#include <Qt>

#include "TradeDesk/tests/Shared/LoggedInFake.h"
#include "TradeDesk/tests/Positions/PositionPageFixture.h"
#include "TradeDesk/src/Queries/ForQuoteDlg.h"
#include "TradeDesk/src/Queries/QueryPage.h"
#include "TradeDesk/src/Queries/StatementDlg.h"
#include "TradeDesk/src/Shared/ReceivedRecords.h"
#include "TestSupport/FakeTrader.h"
#include "TestSupport/LiveRecords.h"
#include "TradeCore/OrderPanelControl.h"
#include "TradeCore/PageQueries.h"
#include "TradeDesk/OrderRtnDlg.h"
#include "TestSupport/ViewFrame.h"

namespace {

// The view class makes its four pages in OnInitialUpdate, and its message map hands each TradeCore
// message to the pages' hooks. The PageContractTest fixture attaches a logged-in fake trader and
// shows that view in a test frame. Post sends to the ClientOrder family and pumps until idle, so
// every handler has run before a check. The clean-up id is registered once by name and is shared
// by the message map and the test that sends it.
const UINT g_uMsgLoginCleanContract = RegisterWindowMessageA(order_messages::kMsgOrderLoginOkUiClean);

}  // namespace

// A trading view that hosts the pages the way the account information and trade account views do.
class CPageContractView : public VQDBaseView {
  // Lets the test frame create the view from its runtime class, as SetUp does.
  DECLARE_DYNCREATE(CPageContractView)

 public:
  // Page windows still alive are destroyed here, before the members below free their objects; null
  // pages and pages with no window are passed over.
  ~CPageContractView() override {
    for (CDialog* page : Pages()) {
      if (page != nullptr && page->GetSafeHwnd() != nullptr) page->DestroyWindow();
    }
  }

  std::unique_ptr<COrderRtnDlg> returns;
  std::unique_ptr<CPositionInfoDlg> positions;
  std::unique_ptr<CForQuoteDlg> forQuote;
  std::unique_ptr<CStatementDlg> statement;

  // The pages are made only on the first call, because a later call finds returns set and stops.
  // The statement page alone is built with no view, gets its owner before Create, and is dropped
  // when Create fails. The other three get their owner after a Create whose result is not checked.
  void OnInitialUpdate() override {
    VQDBaseView::OnInitialUpdate();
    if (returns) return;
    CWnd* frame = GetParentFrame();
    returns = std::make_unique<COrderRtnDlg>(this);
    returns->Create(IDD_ORDER_RTN, this);
    returns->SetOwnerWnd(frame);
    positions = std::make_unique<CPositionInfoDlg>(this);
    positions->Create(positions_ids::kPageTemplate, this);
    positions->SetOwnerWnd(frame);
    forQuote = std::make_unique<CForQuoteDlg>(this);
    forQuote->Create(query_pages::kForQuoteTemplate, this);
    forQuote->SetOwnerWnd(frame);
    statement = std::make_unique<CStatementDlg>(nullptr);
    statement->SetOwnerWnd(frame);
    if (!statement->Create(query_pages::kStatementTemplate, this)) statement.reset();
    // Adds the view's window to the client-order windows, which is where the fixture's Post sends
    // its messages.
    Order_iAddClientOrderWnd(GetSafeHwnd(), GetParentFrame());
  }

  // Shows one page over the whole view, as a tab does.
  void ShowOnly(CDialog* shown) {
    // Every page, hidden or not, is sized to the client area, and a null statement page is
    // skipped.
    CRect client;
    GetClientRect(&client);
    for (CDialog* page : Pages()) {
      if (page == nullptr) continue;
      page->MoveWindow(&client);
      page->ShowWindow(page == shown ? SW_SHOW : SW_HIDE);
    }
  }

 protected:
  // The order is fixed, and entries may be null, so each caller tests them.
  std::vector<CDialog*> Pages() { return {returns.get(), positions.get(), forQuote.get(), statement.get()}; }

  // The records are the view's: taken here, handed to the pages, freed when this returns.
  LRESULT OnTradeRtn(WPARAM wParam, LPARAM lParam) {
    // Both pages read the same lParam record, the returns page first, while records is still in
    // scope.
    const tradedesk::ReceivedRecords<WM_TRADERTN> records(wParam, lParam);
    if (returns) returns->OnTradeRtn(records.LParamRecord());
    if (positions) positions->OnTradeRtn(records.LParamRecord());
    return 0;
  }
  LRESULT OnOrderRtn(WPARAM wParam, LPARAM lParam) {
    const tradedesk::ReceivedRecords<WM_ORDERRTN> records(wParam, lParam);
    if (returns) returns->OnOrderRtn(records.LParamRecord());
    if (positions) positions->OnOrderRtn(records.LParamRecord());
    return 0;
  }
  LRESULT OnOrderInsertRsp(WPARAM wParam, LPARAM lParam) {
    // wParam carries the response info and lParam the input order, as the record test posts them.
    return tradedesk::PassRecords<WM_ORDERINSERTRSP>(returns.get(), &COrderRtnDlg::OnOrderInsertRsp, wParam, lParam);
  }
  LRESULT OnPositionFinished(WPARAM, LPARAM) {
    if (positions) positions->OnPositionFinished();
    return 0;
  }
  // Only the returns and for-quote pages take part in the login clean-up.
  LRESULT OnCleanOrderUIData(WPARAM, LPARAM) {
    if (returns) returns->OnCleanOrderUIData();
    if (forQuote) forQuote->OnCleanOrderUIData();
    return 0;
  }

  DECLARE_MESSAGE_MAP()
};

IMPLEMENT_DYNCREATE(CPageContractView, VQDBaseView)

BEGIN_MESSAGE_MAP(CPageContractView, VQDBaseView)
  ON_MESSAGE(WM_TRADERTN, &CPageContractView::OnTradeRtn)
  ON_MESSAGE(WM_ORDERRTN, &CPageContractView::OnOrderRtn)
  ON_MESSAGE(WM_ORDERINSERTRSP, &CPageContractView::OnOrderInsertRsp)
  ON_MESSAGE(WM_POSITIONFINISHED, &CPageContractView::OnPositionFinished)
  ON_REGISTERED_MESSAGE(g_uMsgLoginCleanContract, &CPageContractView::OnCleanOrderUIData)
END_MESSAGE_MAP()

namespace position_tests {
namespace {

class PageContractTest : public PositionPageTest {
 protected:
  // The fake is attached before the view is shown, so OnInitialUpdate already sees a logged-in
  // trader. The assert stops the test if the frame made another class.
  void SetUp() override {
    PositionPageTest::SetUp();
    ChooseAllColumns();
    trader = &test_traders::AttachLoggedInFake();
    view = DYNAMIC_DOWNCAST(CPageContractView, viewFrame.Show(RUNTIME_CLASS(CPageContractView), "pages", 900, 320));
    ASSERT_NE(view, nullptr);
  }
  void TearDown() override {
    viewFrame.Close();
    PositionPageTest::TearDown();
  }
  // The records are the caller's locals passed as raw pointers, so they must outlive the pump,
  // which runs the view's handler before Post returns.
  static void Post(UINT number, const void* wRecord, const void* lRecord) {
    tradecore::PostToFamily(order_messages::Family::ClientOrder, number, reinterpret_cast<WPARAM>(wRecord),
                            reinterpret_cast<LPARAM>(lRecord));
    testing_support::PumpUntilIdle();
  }

  FakeTrader* trader = nullptr;
  testing_support::ViewFrame viewFrame;
  CPageContractView* view = nullptr;
};

TEST_F(PageContractTest, EveryPageIsMadeWithItsTemplateAndKeepsTheFrameAsOwner) {
  ASSERT_TRUE(view->returns && view->positions && view->forQuote && view->statement);
  CWnd* frame = view->GetParentFrame();
  // Positions is read through its getter and the query pages through their field. Statement must
  // be a child of the view although it was built with no view.
  EXPECT_EQ(view->positions->GetOwnerWnd(), frame);
  EXPECT_EQ(view->forQuote->m_pOwnerWnd, frame);
  EXPECT_EQ(view->statement->m_pOwnerWnd, frame);
  EXPECT_EQ(view->forQuote->GetParent(), view);
  EXPECT_EQ(view->statement->GetParent(), view);

  // A tab shows one page: what is drawn is that page's list.
  view->ShowOnly(view->forQuote.get());
  testing_support::PumpUntilIdle();
  // IsDrawn is false for the hidden page, so each pair of checks proves the switch and not just
  // creation.
  EXPECT_TRUE(testing_support::IsDrawn(view->forQuote->m_listQuote));
  EXPECT_FALSE(testing_support::IsDrawn(view->statement->m_listStatement));
  testing_support::SaveWindowPicture(*view->GetParentFrame(), "page-contract-forquote");
  view->ShowOnly(view->statement.get());
  testing_support::PumpUntilIdle();
  EXPECT_TRUE(testing_support::IsDrawn(view->statement->m_listStatement));
  EXPECT_TRUE(testing_support::IsDrawn(view->statement->m_dtpStart));
  EXPECT_FALSE(testing_support::IsDrawn(view->forQuote->m_listQuote));
  testing_support::SaveWindowPicture(*view->GetParentFrame(), "page-contract-statement");

  // Escape closes no page.
  testing_support::PressKey(view->statement->m_listStatement, Qt::Key_Escape);
  testing_support::PumpUntilIdle();
  // Escape would cancel a plain dialog; the list still being drawn shows the page stayed.
  EXPECT_TRUE(testing_support::IsDrawn(view->statement->m_listStatement));
}

TEST_F(PageContractTest, EveryForwardedRecordIsFreedOnceByTheHost) {
  // The live count taken before any post must come back unchanged after three messages whose
  // records the host takes and frees.
  const long before = testing_support::LiveNothrowObjects();
  CThostFtdcTradeFieldEx trade{};
  fixed_text::SetText(trade.InstrumentID, "cu1912");
  fixed_text::SetText(trade.TradeID, "T1");
  trade.Direction = '0';
  trade.Volume = 1;
  CThostFtdcOrderFieldEx order{};
  fixed_text::SetText(order.InstrumentID, "cu1912");
  order.OrderStatus = '3';
  CThostFtdcInputOrderFieldEx input{};
  fixed_text::SetText(input.InstrumentID, "cu1912");
  CThostFtdcRspInfoFieldEx rsp{};
  rsp.ErrorID = -1;
  Post(WM_TRADERTN, nullptr, &trade);
  Post(WM_ORDERRTN, nullptr, &order);
  Post(WM_ORDERINSERTRSP, &rsp, &input);
  EXPECT_EQ(testing_support::LiveNothrowObjects(), before);
}

TEST_F(PageContractTest, TheLoginCleanUpRefillsTheReturnsAndForQuotePagesWithoutAQuery) {
  trader->forQuotes = {};
  CThostFtdcForQuoteFieldEx quote{};
  fixed_text::SetText(quote.InstrumentID, "IO1912-C-3800");
  fixed_text::SetText(quote.InsertTime, "09:30:00");
  trader->forQuotes = {quote};
  // Another window asked for the requests for quote: TradeCore's list holds one, the page none.
  Order_StartQuery();
  CThostFtdcQryForQuoteFieldEx query{};
  ASSERT_EQ(Order_ReqQryForQuote(&query), 0);
  ASSERT_EQ(WaitForSingleObject(Order_GetSyncEvent(), Order_GetSyncWaitTime()), WAIT_OBJECT_0);
  Order_StopQuery();
  CThostFtdcOrderFieldEx order{};
  fixed_text::SetText(order.InstrumentID, "cu1912");
  fixed_text::SetText(order.OrderSysID, "  100");
  order.Direction = '0';
  order.OrderStatus = '3';
  // This order goes into TradeCore with no message, so the returns page's count below leaves it
  // out and only the clean-up can bring it in.
  tradecore::AddOrderReturn(order);
  const int returnRows = view->returns->GetList().GetItemCount();
  ASSERT_EQ(view->forQuote->m_listQuote.GetItemCount(), 0);
  trader->requests.clear();

  // SendMessage runs the handler at once on this thread, and the pump then runs whatever it
  // posted.
  CWnd::FromHandle(view->GetSafeHwnd())->SendMessage(g_uMsgLoginCleanContract, 0, 0);
  testing_support::PumpUntilIdle();
  ASSERT_EQ(view->forQuote->m_listQuote.GetItemCount(), 1);
  EXPECT_EQ(view->forQuote->m_listQuote.GetItemText(0, 1), "IO1912-C-3800");
  EXPECT_GT(view->returns->GetList().GetItemCount(), returnRows);
  EXPECT_TRUE(trader->requests.empty()) << "no query";
}

TEST_F(PageContractTest, ThePositionFinishedHookRebuildsTheListShown) {
  const auto* list =
      testing_support::DialogItem<CListCtrlEx>(*view->positions, static_cast<int>(positions_ids::kPositionList));
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->GetItemCount(), 0);
  // The position shows only once the finished message makes the page rebuild from TradeCore.
  tradecore::AddPosition(MakePosition({"cu1912", '2', 2, 2}));
  Post(WM_POSITIONFINISHED, nullptr, nullptr);
  ASSERT_EQ(list->GetItemCount(), 1);
  EXPECT_EQ(list->GetItemText(0, 0), "cu1912");
}

}  // namespace
}  // namespace position_tests
