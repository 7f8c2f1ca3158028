// The query list pages (requests for quote, account statement, parked orders) hosted in a trading
// view as the account views host them, their buttons clicked and their pickers set as a user does.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <thread>

#include <QDateTimeEdit>

#include "TestSupport/TradeCoreFixture.h"
#include "TradeDesk/tests/Shared/LoggedInFake.h"
#include "TradeDesk/tests/Positions/PositionPageFixture.h"
#include "TradeDesk/src/Queries/ForQuoteDlg.h"
#include "TradeDesk/src/Queries/ParkedOrderDlg.h"
#include "TradeDesk/src/Queries/QueryPage.h"
#include "TradeDesk/src/Queries/StatementDlg.h"
#include "TestSupport/FakeTrader.h"
#include "TradeCore/OrderSenderData.h"
#include "TradeCore/PageQueries.h"
#include "Afx/AfxUi.h"
#include "Win32/TimeText.h"

namespace position_tests {
namespace {

namespace qp = query_pages;

// The tests host the for-quote, statement and parked-order pages one at a time through
// QueryPagesTest::Host and press their buttons or keys, pumping after each. They then read back
// the list cells, the boxes a ModalScript answered, the fake trader's requests and TradeCore's
// call journal. ForQuoteRecord and ParkedRecord build the records the fake answers with. A
// time-out comes from a second thread that waits until the page blocks on the manual clock and
// then advances it. Late answers come from holding the fake's answers and releasing them from that
// thread. The cell builders are also checked with no window at all.
CThostFtdcForQuoteFieldEx ForQuoteRecord(const char* instrument, const char* time, char status) {
  CThostFtdcForQuoteFieldEx quote{};
  fixed_text::SetText(quote.InvestorID, "8001");
  fixed_text::SetText(quote.InstrumentID, instrument);
  fixed_text::SetText(quote.InsertDate, "20191216");
  fixed_text::SetText(quote.InsertTime, time);
  quote.ForQuoteStatus = status;
  quote.FrontID = 1;
  quote.SessionID = -7;
  quote.BrokerForQutoSeq = 42;
  return quote;
}

// Only the id and instrument vary, so the cells test and the parked-list test expect the same row
// for rb2001.
CThostFtdcParkedOrderFieldEx ParkedRecord(const char* id, const char* instrument) {
  CThostFtdcParkedOrderFieldEx order{};
  fixed_text::SetText(order.ParkedOrderID, id);
  fixed_text::SetText(order.InstrumentID, instrument);
  fixed_text::SetText(order.CombOffsetFlag, "0");
  fixed_text::SetText(order.CombHedgeFlag, "1");
  order.Status = '1';
  order.ContingentCondition = '5';
  order.Direction = '0';
  order.LimitPrice = 3512.5;
  order.VolumeTotalOriginal = 3;
  return order;
}

// The cells of a list, row by row.
std::vector<std::vector<std::string>> ListCells(CListCtrlEx& list) {
  // Each row holds as many cells as the header has columns.
  std::vector<std::vector<std::string>> rows;
  const int columns = list.GetHeaderCtrl()->GetItemCount();
  for (int row = 0; row < list.GetItemCount(); ++row) {
    std::vector<std::string> cells;
    for (int column = 0; column < columns; ++column) cells.push_back(list.GetItemText(row, column).str());
    rows.push_back(cells);
  }
  return rows;
}

std::vector<std::string> ListColumn(CListCtrlEx& list, int column) {
  std::vector<std::string> cells;
  for (int row = 0; row < list.GetItemCount(); ++row) cells.push_back(list.GetItemText(row, column).str());
  return cells;
}

// The journal's entries of the query pages' TradeCore calls, in order.
std::vector<std::string> PageQueryCalls() {
  // Only these names are kept, so other TradeCore calls made during a press do not upset the order
  // checks.
  static const std::set<std::string> kWanted = {
      "Order_StartQuery",        "Order_StopQuery",          "Order_ClearQueryQuoteList",
      "Order_ReqQryForQuote",    "Order_GetQueryQuoteList",  "Order_ClearStatementOfAccountList",
      "Order_ReqQryStatement",   "Order_GetStatementOfAccountList", "Order_ClearQueryParkedOrderList",
      "Order_ReqQryParkedOrder", "Order_GetQueryParkedOrderList"};
  return JournalOf(kWanted);
}

class QueryPagesTest : public PositionPageTest {
 protected:
  // Live page windows are destroyed and their objects freed before the base tear-down; pages never
  // hosted are null and are passed over.
  void TearDown() override {
    for (CDialog* page : std::initializer_list<CDialog*>{forQuote_.get(), statement_.get(), parked_.get()}) {
      if (page != nullptr && page->GetSafeHwnd() != nullptr) page->DestroyWindow();
    }
    forQuote_.reset();
    statement_.reset();
    parked_.reset();
    PositionPageTest::TearDown();
  }
  // The default is the CTP counter; the busy and statement tests pass the stock counter.
  FakeTrader& AttachFake(int counter = kCounterCtp) { return test_traders::AttachLoggedInFake(counter); }
  // Each page made, created and placed as its host makes it.
  template <class Page>
  Page& Host(std::unique_ptr<Page>& page, UINT templateId, bool withParent) {
    // withParent chooses whether the page gets the view; the statement page does not. The owner is
    // set before Create. A failed Create is reported without stopping the test. The page is then
    // sized, shown and pumped, so its lists are drawn before the caller looks.
    CPositionHostView& view = ShowView();
    // Reassigning frees any page this slot held, so a loop that hosts again destroys the old
    // window first.
    page = std::make_unique<Page>(withParent ? &view : nullptr);
    page->SetOwnerWnd(view.GetParentFrame());
    EXPECT_TRUE(page->Create(templateId, &view));
    CRect client;
    view.GetClientRect(&client);
    page->MoveWindow(&client);
    page->ShowWindow(SW_SHOW);
    testing_support::PumpUntilIdle();
    return *page;
  }
  CForQuoteDlg& ForQuotePage() { return Host(forQuote_, qp::kForQuoteTemplate, true); }
  CStatementDlg& StatementPage() { return Host(statement_, qp::kStatementTemplate, false); }
  CParkedOrderDlg& ParkedPage() { return Host(parked_, qp::kParkedOrderTemplate, true); }

  static void Press(CDialog& page, UINT id) {
    // The cast is not checked; the assert stops only a missing control.
    auto* button = static_cast<CButton*>(page.GetDlgItem(id));
    ASSERT_NE(button, nullptr);
    button->Click();
    testing_support::PumpUntilIdle();
  }
  // Presses `id` while the counter lets the wait run out on the manual clock.
  void PressAndTimeOut(CDialog& page, UINT id) {
    // The clock is moved from another thread while this one runs the press. That thread waits
    // until one waiter is on the clock, then advances it 3000 so the wait runs out.
    std::thread counter([this] {
      clock_.AwaitWaiters(1);
      clock_.Advance(3000);
    });
    Press(page, id);
    counter.join();
  }

  // The late-answer sequence: the first press's query times out (its box answered), the second's
  // goes out, and while it waits the first one's answer comes late, then its own. `between`
  // changes what the counter answers the second with.
  void PressWithTheFirstAnswerLate(FakeTrader& trader, CDialog& page, UINT id, const std::function<void()>& between) {
    // Held answers never arrive in time, so the first press's wait runs out.
    trader.holdAnswers = true;
    PressAndTimeOut(page, id);
    between();
    // While the second press waits, held answer 0, the timed-out query's, goes out before answer
    // 1, the second query's own.
    std::thread counter([this, &trader] {
      clock_.AwaitWaiters(1);
      trader.DeliverHeld(0);
      trader.DeliverHeld(1);
    });
    Press(page, id);
    counter.join();
    // Drain and the pump settle what the deliveries left before the caller reads the list.
    trader.Drain();
    testing_support::PumpUntilIdle();
  }

  std::unique_ptr<CForQuoteDlg> forQuote_;
  std::unique_ptr<CStatementDlg> statement_;
  std::unique_ptr<CParkedOrderDlg> parked_;
};

TEST(QueryRowsTest, CellsReadEachFieldBoundedAndWide) {
  CThostFtdcForQuoteFieldEx quote = ForQuoteRecord("IO1912-C-3800", "09:30:00", 'b');
  std::memset(quote.StatusMsg, 'x', sizeof quote.StatusMsg);  // no terminator
  quote.InstallID = 3;
  // Of the seventeen cells, index 12 is the status text chosen by ForQuoteStatus. Index 15 is the
  // unterminated message, whose length must equal the field's size.
  const std::vector<CString> cells = qp::ForQuoteCells(quote);
  ASSERT_EQ(cells.size(), 17u);
  EXPECT_EQ(cells[1], "IO1912-C-3800");
  EXPECT_EQ(cells[9], "3");
  EXPECT_EQ(cells[12], "已经接受");
  EXPECT_EQ(cells[14], "-7");
  EXPECT_EQ(cells[15].GetLength(), static_cast<int>(sizeof quote.StatusMsg));
  EXPECT_EQ(cells[16], "42");
  // A status letter with no text gives an empty cell.
  quote.ForQuoteStatus = 'z';
  EXPECT_EQ(qp::ForQuoteCells(quote)[12], "");

  CRspStkStatementFieldEx entry{};
  // The order id has no terminator either, and the expected nines are the whole field.
  std::memset(entry.szOrderId, '9', sizeof entry.szOrderId);
  entry.iClearDate = 20230331;
  // Values past 32 bits, negative and positive, must print in full.
  entry.llFundEffect = -4'294'967'297LL;
  entry.llFundBal = 12'345'678'901'234LL;
  entry.llCuacctCode = 1'099'511'627'776LL;
  entry.chCurrency = '0';
  fixed_text::SetText(entry.szDigestName, "证券买入");
  EXPECT_EQ(qp::StatementCells(entry),
            (std::vector<CString>{"99999999999", "20230331", "0", "0", "-4294967297", "12345678901234", "证券买入", "0",
                                  "1099511627776"}));

  // The id does not appear among the cells, and the price 3512.5 prints with four decimals as
  // 3512.5000.
  const std::vector<CString> parked = qp::ParkedOrderCells(ParkedRecord("12", "rb2001"));
  EXPECT_EQ(parked, (std::vector<CString>{"条件单(服务器)", "未发送", "5", "rb2001", "0", "0", "3512.5000", "3", "投机", ""}));
}

TEST_F(QueryPagesTest, ForQuoteRowsAreEarliestFirstWithTheirStatusTexts) {
  FakeTrader& trader = AttachFake();
  // The records are given at 09:30, 10:00 and 09:45 with statuses a, c and b. The rows must come
  // out at 09:30, 09:45 and 10:00, so the status texts follow in a, b, c order.
  trader.forQuotes = {ForQuoteRecord("IO1912-C-3800", "09:30:00", 'a'), ForQuoteRecord("IO1912-P-3800", "10:00:00", 'c'),
                      ForQuoteRecord("IO1912-C-3900", "09:45:00", 'b')};
  CForQuoteDlg& page = ForQuotePage();
  EXPECT_TRUE(testing_support::IsDrawn(page.m_listQuote));
  EXPECT_EQ(page.m_listQuote.GetHeaderCtrl()->GetItemCount(), 17);
  EXPECT_EQ(page.m_listQuote.GetItemCount(), 0);
  testing_support::ModalScript script;  // nothing may ask the user
  // Cleared after hosting, so only the press's calls are compared; for quote reads TradeCore's
  // list before it stops the query.
  tradecore::ClearCallJournal();
  Press(page, qp::kQueryButton);
  EXPECT_EQ(PageQueryCalls(), (std::vector<std::string>{"Order_StartQuery", "Order_ClearQueryQuoteList",
                                                    "Order_ReqQryForQuote", "Order_GetQueryQuoteList",
                                                    "Order_StopQuery"}));
  EXPECT_EQ(ListColumn(page.m_listQuote, 11), (std::vector<std::string>{"09:30:00", "09:45:00", "10:00:00"}));
  EXPECT_EQ(ListColumn(page.m_listQuote, 12), (std::vector<std::string>{"已经提交", "已经接受", "已经被拒绝"}));
  EXPECT_EQ(ListColumn(page.m_listQuote, 1), (std::vector<std::string>{"IO1912-C-3800", "IO1912-C-3900", "IO1912-P-3800"}));

  // An empty answer leaves the headers and no row.
  trader.forQuotes.clear();
  // With the fake answering nothing, the press must clear the three earlier rows.
  Press(page, qp::kQueryButton);
  EXPECT_EQ(page.m_listQuote.GetItemCount(), 0);
  EXPECT_EQ(page.m_listQuote.GetHeaderCtrl()->GetItemCount(), 17);
  EXPECT_TRUE(script.Shown().empty());
}

TEST_F(QueryPagesTest, QueryButtonsDoNothingOnTheMaCountersOrWithoutASession) {
  for (int counter : {kCounterJz, kCounterJzStk, kCounterCtp}) {
    FakeTrader& trader = AttachFake(counter);
    // Only the CTP pass loses its session; the two other counters keep theirs and still must do
    // nothing.
    if (counter == kCounterCtp) tradecore::SetSessionState(false, false);
    trader.forQuotes = {ForQuoteRecord("IO1912-C-3800", "09:30:00", 'a')};
    trader.parkedOrders = {ParkedRecord("1", "rb2001")};
    CForQuoteDlg& forQuote = ForQuotePage();
    CParkedOrderDlg& parked = ParkedPage();
    testing_support::ModalScript script;
    Press(forQuote, qp::kQueryButton);
    Press(parked, qp::kQueryButton);
    EXPECT_EQ(forQuote.m_listQuote.GetItemCount(), 0) << counter;
    EXPECT_EQ(parked.m_listParked.GetItemCount(), 0) << counter;
    EXPECT_TRUE(trader.requests.empty()) << counter;
    EXPECT_TRUE(script.Shown().empty()) << counter;
    // Each pass tears its pages down so the next counter hosts fresh ones.
    forQuote.DestroyWindow();
    parked.DestroyWindow();
    ClosePage();
  }
}

// The name of each case also becomes its test name, through the generator below.
struct FailureCase {
  const char* name;
  UINT page;  // template id
  bool refused;  // the request is refused, else no answer comes
  const char* text;
};

class QueryPageFailureTest : public QueryPagesTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(QueryPageFailureTest, AFailedQueryIsToldEndedAndLeavesTheRows) {
  const FailureCase& c = GetParam();
  FakeTrader& trader = AttachFake();
  trader.forQuotes = {ForQuoteRecord("IO1912-C-3800", "09:30:00", 'a')};
  trader.parkedOrders = {ParkedRecord("1", "rb2001")};
  // Each fake list holds one record, so the first press, which succeeds, leaves exactly one row
  // for the failure to keep.
  trader.statementEntries = {CRspStkStatementFieldEx{}};
  CDialog* page = nullptr;
  CListCtrlEx* list = nullptr;
  UINT button = qp::kQueryButton;
  const char* request = "";
  if (c.page == qp::kForQuoteTemplate) {
    page = &ForQuotePage();
    list = &forQuote_->m_listQuote;
    request = "ReqQryForQuote";
  } else if (c.page == qp::kParkedOrderTemplate) {
    page = &ParkedPage();
    list = &parked_->m_listParked;
    request = "ReqQryParkedOrder";
  } else {
    page = &StatementPage();
    list = &statement_->m_listStatement;
    // The statement page's query button is IDOK.
    button = IDOK;
    request = "ReqQryStatement";
  }
  Press(*page, button);
  ASSERT_EQ(list->GetItemCount(), 1);
  testing_support::ModalScript script;
  script.AnswerMessageBox(IDOK);
  if (c.refused) {
    // The fake returns -1 for this request name, so the request call itself fails.
    trader.requestResults[request] = -1;
    Press(*page, button);
  } else {
    // With answers off, only the clock running out ends the wait.
    trader.answerQueries = false;
    PressAndTimeOut(*page, button);
  }
  // Exactly one box, with the error icon, and no query left running: a failed query still ends the
  // one it started.
  ASSERT_EQ(script.Shown().size(), 1u);
  EXPECT_EQ(script.Shown()[0].text, c.text);
  EXPECT_EQ(script.Shown()[0].caption, "错误提示");
  EXPECT_EQ(script.Shown()[0].type & MB_ICONMASK, static_cast<UINT>(MB_ICONERROR));
  EXPECT_EQ(Order_IsQuerying(), 0);
  EXPECT_EQ(list->GetItemCount(), 1);
}

// Texts are compared exactly, trailing spaces included, and the pages differ in them.
const FailureCase kFailures[] = {
    {"ForQuoteRefused", qp::kForQuoteTemplate, true, "查询询价失败! \r\n调用查询接口失败! "},
    {"ForQuoteTimedOut", qp::kForQuoteTemplate, false, "查询询价失败! \r\n等待查询应答超时!"},
    {"ParkedRefused", qp::kParkedOrderTemplate, true, "查询预埋单失败! \r\n调用查询接口失败! "},
    {"ParkedTimedOut", qp::kParkedOrderTemplate, false, "查询预埋单失败! \r\n等待查询应答超时!"},
    {"StatementRefused", qp::kStatementTemplate, true, "查询对帐单! \r\n调用查询接口失败! "},
    {"StatementTimedOut", qp::kStatementTemplate, false, "查询对帐单! \r\n等待查询应答超时! "},
};

INSTANTIATE_TEST_SUITE_P(Pages, QueryPageFailureTest, ::testing::ValuesIn(kFailures),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(QueryPagesTest, ABusyForQueryOrParkedPageSaysSoAndTheStatementAsksAnyway) {
  FakeTrader& trader = AttachFake(kCounterJzStk);
  CRspStkStatementFieldEx entry{};
  entry.llFundBal = 5'000'000'000LL;
  trader.statementEntries = {entry};
  CForQuoteDlg& forQuote = ForQuotePage();
  CStatementDlg& statement = StatementPage();
  Order_StartQuery();  // another query runs
  testing_support::ModalScript script;
  script.AnswerMessageBox(IDOK);
  Press(forQuote, qp::kQueryButton);  // the busy box comes before the counter test
  ASSERT_EQ(script.Shown().size(), 1u);
  EXPECT_EQ(script.Shown()[0].text, "一个查询操作未完成, 请稍后再试! ");
  EXPECT_EQ(script.Shown()[0].caption, "提示信息");
  // The statement press adds no box and sends its request although another query still runs.
  Press(statement, IDOK);
  EXPECT_EQ(script.Shown().size(), 1u);
  ASSERT_EQ(statement.m_listStatement.GetItemCount(), 1);
  // Column 5 holds the fund balance, as the cells test's order shows.
  EXPECT_EQ(statement.m_listStatement.GetItemText(0, 5), "5000000000");
  EXPECT_EQ(trader.requests, std::vector<std::string>{"ReqQryStatement"});
}

TEST_F(QueryPagesTest, TheStatementAsksForThePickedDatesAndEnterRunsIt) {
  // The manual clock fixes today at 2023-03-31; from that the page opens its start picker on
  // 20230303, and the end stays on today.
  clock_.SetLocalTime(2023, 3, 31, 14, 5, 0);
  FakeTrader& trader = AttachFake(kCounterJzStk);
  tradecore::MaAccountValues account;
  account.cuacctCode = 1'099'511'627'776LL;
  tradecore::SetMaAccountValues(account);
  CRspStkStatementFieldEx first{};
  fixed_text::SetText(first.szOrderId, "b");
  CRspStkStatementFieldEx second{};
  fixed_text::SetText(second.szOrderId, "a");
  trader.statementEntries = {first, second};
  CStatementDlg& page = StatementPage();
  SYSTEMTIME start{};
  page.m_dtpStart.GetTime(&start);
  EXPECT_EQ(win32::DateNumber(start), 20230303);
  EXPECT_EQ(page.m_listStatement.GetHeaderCtrl()->GetItemCount(), 9);

  // The user picks the first day of the year in the start picker and presses Enter in the list.
  auto* picker = qobject_cast<QDateTimeEdit*>(afx::WidgetOf(page.m_dtpStart.GetSafeHwnd()));
  ASSERT_NE(picker, nullptr);
  picker->setFocus();
  // Two Down presses on the month section take 03 to 01, so the start becomes 20230103 and the day
  // stays 03.
  picker->setSelectedSection(QDateTimeEdit::MonthSection);
  testing_support::PressKey(page.m_dtpStart, Qt::Key_Down);
  testing_support::PressKey(page.m_dtpStart, Qt::Key_Down);
  testing_support::PumpUntilIdle();
  tradecore::ClearCallJournal();
  // Enter in the list starts the query; the journal cleared just before keeps only its calls.
  testing_support::PressKey(page.m_listStatement, Qt::Key_Return);
  testing_support::PumpUntilIdle();
  EXPECT_EQ(trader.lastStatementQuery.iStrDate, 20230103);
  EXPECT_EQ(trader.lastStatementQuery.iEndDate, 20230331);
  // The account code set through SetMaAccountValues goes into the query whole, although it is past
  // 32 bits.
  EXPECT_EQ(trader.lastStatementQuery.llCuacctCode, 1'099'511'627'776LL);
  // Unlike for quote, the statement stops the query before it reads TradeCore's list.
  EXPECT_EQ(PageQueryCalls(), (std::vector<std::string>{"Order_StartQuery", "Order_ClearStatementOfAccountList",
                                                    "Order_ReqQryStatement", "Order_StopQuery",
                                                    "Order_GetStatementOfAccountList"}));
  EXPECT_EQ(ListColumn(page.m_listStatement, 0), (std::vector<std::string>{"b", "a"})) << "TradeCore's order";
}

TEST_F(QueryPagesTest, ParkedOrdersAreListedInTheReverseOfTheSortedOrder) {
  FakeTrader& trader = AttachFake();
  // The ids are padded to one width, so their text order and number order agree: 3, 7, 10.
  trader.parkedOrders = {ParkedRecord("       7", "rb2001"), ParkedRecord("      10", "cu1912"), ParkedRecord("       3", "m2001")};
  CParkedOrderDlg& page = ParkedPage();
  EXPECT_EQ(page.m_listParked.GetHeaderCtrl()->GetItemCount(), 10);
  Press(page, qp::kQueryButton);
  const auto rows = ListCells(page.m_listParked);
  ASSERT_EQ(rows.size(), 3u);
  // By id 3, 7 and 10 the instruments read m2001, rb2001 and cu1912.
  EXPECT_EQ(ListColumn(page.m_listParked, 3), (std::vector<std::string>{"m2001", "rb2001", "cu1912"}));
  EXPECT_EQ(rows[1], (std::vector<std::string>{"条件单(服务器)", "未发送", "5", "rb2001", "0", "0", "3512.5000", "3",
                                               "投机", ""}));
  // The list again without a query.
  trader.parkedOrders.clear();
  // With the fake emptied, the hook must still refill three rows from what TradeCore holds.
  page.OnCleanOrderUIData();
  EXPECT_EQ(page.m_listParked.GetItemCount(), 3);
}

// A query that timed out is answered late, while the next one waits: its rows stay out of the next
// list, which shows the next answer's rows alone, and no box but the first time-out's.
TEST_F(QueryPagesTest, ATimedOutQuerysLateRowsStayOutOfTheNextList) {
  enum class Page { ForQuote, Parked, Statement };
  struct Case {
    const char* name;
    Page page;
    int counter;
    const char* timedOutBox;
  };
  // The statement runs on the stock counter and the others on CTP; each case names the only box
  // allowed.
  const Case cases[] = {
      {"for quote", Page::ForQuote, kCounterCtp, "查询询价失败! \r\n等待查询应答超时!"},
      {"parked orders", Page::Parked, kCounterCtp, "查询预埋单失败! \r\n等待查询应答超时!"},
      {"ma stock statement", Page::Statement, kCounterJzStk, "查询对帐单! \r\n等待查询应答超时! "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FakeTrader& trader = AttachFake(c.counter);
    // What the counter answers each query with: rows named by the query.
    const auto answerWith = [&trader, &c](const char* first, const char* second) {
      if (c.page == Page::ForQuote) {
        trader.forQuotes = {ForQuoteRecord(first, "09:30:00", 'a'), ForQuoteRecord(second, "09:31:00", 'a')};
      } else if (c.page == Page::Parked) {
        trader.parkedOrders = {ParkedRecord("1", first), ParkedRecord("2", second)};
      } else {
        trader.statementEntries = {CRspStkStatementFieldEx{}, CRspStkStatementFieldEx{}};
        fixed_text::SetText(trader.statementEntries[0].szOrderId, first);
        fixed_text::SetText(trader.statementEntries[1].szOrderId, second);
      }
    };
    CDialog* page = nullptr;
    CListCtrlEx* list = nullptr;
    // The column holding the name: 1 for quote instruments, 3 for parked instruments, 0 for
    // statement order ids.
    int column = 0;
    UINT button = qp::kQueryButton;
    if (c.page == Page::ForQuote) {
      page = &ForQuotePage();
      list = &forQuote_->m_listQuote;
      column = 1;
    } else if (c.page == Page::Parked) {
      page = &ParkedPage();
      list = &parked_->m_listParked;
      column = 3;
    } else {
      page = &StatementPage();
      list = &statement_->m_listStatement;
      button = IDOK;
    }
    testing_support::ModalScript script;
    script.AnswerMessageBox(IDOK);
    // The late query would show late1 and late2 and the second own1 and own2, so seeing only own
    // rows proves the late ones were kept out.
    answerWith("late1", "late2");
    PressWithTheFirstAnswerLate(trader, *page, button, [&] { answerWith("own1", "own2"); });
    EXPECT_EQ(ListColumn(*list, column), (std::vector<std::string>{"own1", "own2"}));
    EXPECT_EQ(script.MessageBoxTexts(), std::vector<std::string>{c.timedOutBox});
    EXPECT_EQ(Order_IsQuerying(), 0);

    // The second answer delivered again adds nothing to TradeCore's list the page reads next: its
    // last row closed it.
    trader.DeliverHeld(1);
    trader.Drain();
    if (c.page == Page::Statement) {
      std::vector<CRspStkStatementFieldEx> held;
      Order_GetStatementOfAccountList(held);
      EXPECT_EQ(held.size(), 2u);
    } else if (c.page == Page::ForQuote) {
      std::vector<CThostFtdcForQuoteFieldEx> held;
      Order_GetQueryQuoteList(held);
      EXPECT_EQ(held.size(), 2u);
    } else {
      std::vector<CThostFtdcParkedOrderFieldEx> held;
      Order_GetQueryParkedOrderList(held);
      EXPECT_EQ(held.size(), 2u);
    }
    // Each case tears down its page so the next one hosts its own.
    page->DestroyWindow();
    ClosePage();
  }
}

}  // namespace
}  // namespace position_tests
