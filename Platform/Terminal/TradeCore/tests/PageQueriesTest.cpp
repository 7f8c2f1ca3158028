// What the query pages and the positions page's strategy rows ask TradeCore: the three page lists
// filled by the trader object's answers (the last one ends the query), their orders, the instrument
// facts of the detail dialog and the strategy legs and orders.
#include <algorithm>

#include "PaneRoot/OrderPriceAgent.h"
#include "TestSupport/FakeTrader.h"
#include "TestSupport/ManualClock.h"
#include "TestSupport/TradeCoreFixture.h"
#include "TradeCore/OrderCancelData.h"
#include "TradeCore/OrderPanelControl.h"
#include "TradeCore/PageQueries.h"
#include "TradeCore/StrategyOrders.h"
#include "Win32/FixedText.h"

namespace {

// Builds a for-quote record with only its insert date and time set, which are the fields the quote
// ordering below compares.
CThostFtdcForQuoteFieldEx QuoteRequest(const char* date, const char* time) {
  CThostFtdcForQuoteFieldEx quote{};
  fixed_text::SetText(quote.InsertDate, date);
  fixed_text::SetText(quote.InsertTime, time);
  return quote;
}

// Builds a parked order with only its id set as text, so the ordering test can pass space-padded
// ids or an id with no digits.
CThostFtdcParkedOrderFieldEx ParkedOrder(const char* id) {
  CThostFtdcParkedOrderFieldEx order{};
  fixed_text::SetText(order.ParkedOrderID, id);
  return order;
}

class PageQueriesTest : public TradeCoreTest {
 protected:
  void SetUp() override {
    TradeCoreTest::SetUp();
    trader = new FakeTrader();
    tradecore::AttachTrader(trader);
    // Every test starts with a fresh fake trader owned by TradeCore, and the session state and
    // both wait times are set before any query runs.
    tradecore::SetSessionState(true, true);
    tradecore::SetWaitTimes(3000, 3000);
  }
  // Starts a query with `request`, waits for its answer as a page does, and ends it.
  template <class Request>
  DWORD Query(Request request) {
    // Query starts the query before sending the request, and the request must return 0. It then
    // waits on the sync event for at most the sync wait time and always stops the query. The
    // WAIT_OBJECT_0 that callers expect means the last answer signalled the event; a timeout would
    // return WAIT_TIMEOUT instead.
    Order_StartQuery();
    EXPECT_EQ(request(), 0);
    const DWORD waited = WaitForSingleObject(Order_GetSyncEvent(), Order_GetSyncWaitTime());
    Order_StopQuery();
    return waited;
  }

  testing_support::ManualClock clock;
  FakeTrader* trader = nullptr;  // owned by TradeCore
};

TEST_F(PageQueriesTest, EachListIsClearedAndFilledByItsAnswersAndTheLastEndsTheQuery) {
  trader->forQuotes = {QuoteRequest("20191216", "09:30:00"), QuoteRequest("20191216", "10:00:00")};
  trader->parkedOrders = {ParkedOrder("7")};
  CRspStkStatementFieldEx entry{};
  // Five billion is larger than a 32-bit int can hold (about 2.1 billion), so reading it back from
  // the third entry shows the balance is kept as 64 bits.
  entry.llFundBal = 5'000'000'000LL;
  trader->statementEntries = {entry, entry, entry};

  CThostFtdcQryForQuoteFieldEx forQuote{};
  CThostFtdcQryParkedOrderFieldEx parked{};
  CReqStkStatementFieldEx statement{};
  // The date must reach the trader unchanged; the test checks this later through
  // lastStatementQuery.
  statement.iStrDate = 20191116;
  for (int round = 0; round < 2; ++round) {  // a second query does not add to the first's rows
    // Each list is cleared before its query. After two rounds the counts are still 2, 1 and 3,
    // which shows nothing from the first round remains.
    Order_ClearQueryQuoteList();
    EXPECT_EQ(Query([&] { return Order_ReqQryForQuote(&forQuote); }), WAIT_OBJECT_0);
    Order_ClearQueryParkedOrderList();
    EXPECT_EQ(Query([&] { return Order_ReqQryParkedOrder(&parked); }), WAIT_OBJECT_0);
    Order_ClearStatementOfAccountList();
    EXPECT_EQ(Query([&] { return Order_ReqQryStatement(&statement); }), WAIT_OBJECT_0);
  }
  trader->Drain();
  std::vector<CThostFtdcForQuoteFieldEx> quotes;
  Order_GetQueryQuoteList(quotes);
  std::vector<CThostFtdcParkedOrderFieldEx> orders;
  Order_GetQueryParkedOrderList(orders);
  std::vector<CRspStkStatementFieldEx> entries;
  Order_GetStatementOfAccountList(entries);
  EXPECT_EQ(quotes.size(), 2u);
  EXPECT_EQ(orders.size(), 1u);
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_EQ(entries[2].llFundBal, 5'000'000'000LL);
  EXPECT_EQ(trader->lastStatementQuery.iStrDate, 20191116);

  // An empty answer ends the query too, and leaves the list empty.
  trader->forQuotes.clear();
  Order_ClearQueryQuoteList();
  EXPECT_EQ(Query([&] { return Order_ReqQryForQuote(&forQuote); }), WAIT_OBJECT_0);
  Order_GetQueryQuoteList(quotes);
  EXPECT_TRUE(quotes.empty());
  // A null request is rejected with -1 before any query is made.
  EXPECT_EQ(Order_ReqQryForQuote(nullptr), -1);
}

TEST_F(PageQueriesTest, ARefusedRequestReturnsItsResultAndNothingIsAnswered) {
  // A request the trader refuses returns the trader's own result, here -13. With no trader
  // attached, the result is -1.
  trader->requestResults["ReqQryParkedOrder"] = -13;
  CThostFtdcQryParkedOrderFieldEx parked{};
  EXPECT_EQ(Order_ReqQryParkedOrder(&parked), -13);
  tradecore::AttachTrader(nullptr);
  CThostFtdcQryForQuoteFieldEx forQuote{};
  EXPECT_EQ(Order_ReqQryForQuote(&forQuote), -1) << "no trader object";
}

TEST_F(PageQueriesTest, OrdersAreStrict) {
  std::vector<CThostFtdcForQuoteFieldEx> quotes = {QuoteRequest("20191216", "09:30:00"), QuoteRequest("20191216", "10:00:00"),
                                                   QuoteRequest("20191215", "23:00:00"), QuoteRequest("20191216", "09:45:00")};
  // Dates are compared before times, so the result is newest first: 20191216 at 10:00, 09:45 and
  // 09:30, then 20191215 at 23:00 last, even though its clock time is the latest.
  std::sort(quotes.begin(), quotes.end(), greater_Quote_InsertTime);
  std::vector<std::string> times;
  for (const auto& quote : quotes) times.emplace_back(quote.InsertTime);
  EXPECT_EQ(times, (std::vector<std::string>{"10:00:00", "09:45:00", "09:30:00", "23:00:00"}));
  // An element is never greater than itself; std::sort relies on this strict ordering.
  EXPECT_FALSE(greater_Quote_InsertTime(quotes[0], quotes[0]));

  // Parked orders by their id as a number, not as text; an id without digits counts 0.
  std::vector<CThostFtdcParkedOrderFieldEx> parked = {ParkedOrder("       9"), ParkedOrder("      10"), ParkedOrder("x"), ParkedOrder("2")};
  // As numbers the ids are 10, 9, 2 and 0, where "x" counts as 0. That gives the expected order
  // whatever padding each id carries.
  std::sort(parked.begin(), parked.end(), greater_ParkedOrder_InsertTime);
  std::vector<std::string> ids;
  for (const auto& order : parked) ids.emplace_back(fixed_text::Text(order.ParkedOrderID));
  EXPECT_EQ(ids, (std::vector<std::string>{"      10", "       9", "2", "x"}));
  EXPECT_FALSE(greater_ParkedOrder_InsertTime(parked[0], parked[0]));

  auto detail = [](const char* instrument, const char* tradeID) {
    CThostFtdcInvestorPositionDetailFieldEx record{};
    fixed_text::SetText(record.InstrumentID, instrument);
    fixed_text::SetText(record.TradeID, tradeID);
    return record;
  };
  std::vector<CThostFtdcInvestorPositionDetailFieldEx> details = {detail("rb2001", "1"), detail("IF1912", "3"),
                                                                  detail("IF1912", "2")};
  // "IF1912" comes before "rb2001" in byte order. Within IF1912, trade 2 precedes trade 3, so ties
  // on the instrument are settled by trade id, giving "231".
  std::sort(details.begin(), details.end(), less_Detail_InstrumentID_InvestorPosition);
  EXPECT_EQ(std::string(details[0].TradeID) + details[1].TradeID + details[2].TradeID, "231");
  EXPECT_FALSE(less_Detail_InstrumentID_InvestorPosition(details[0], details[0]));
}

TEST_F(PageQueriesTest, InstrumentIdsPrecisionStrategyLegsAndOrders) {
  // Each entry holds the id, symbol, exchange, precision and tick. Ids come back sorted rather
  // than in table order, and an unknown id has precision 0.
  tradecore::SetInstrumentTable({{"rb2001", "rb2001", "SHFE", 0, 1}, {"IF1912", "IF1912", "CFFEX", 1, 0.2}});
  std::vector<CString> ids;
  Order_GetInstrumentIDVec(ids);
  EXPECT_EQ(ids, (std::vector<CString>{"IF1912", "rb2001"}));
  EXPECT_EQ(Order_GetContractPrecisionByInstrumentID("IF1912"), 1);
  EXPECT_EQ(Order_GetContractPrecisionByInstrumentID("xx"), 0);

  auto leg = [](const char* strategy, const char* instrument) {
    CombineContract record{};
    fixed_text::SetText(record.StrategyID, strategy);
    fixed_text::SetText(record.InstrumentID, instrument);
    return record;
  };
  Order_AddToCombineContractList(leg("S1", "a"));
  Order_AddToCombineContractList(leg("S2", "b"));
  Order_AddToCombineContractList(leg("S1", "c"));
  // The strategy id must match exactly, so "S" finds nothing. Legs come back in the order they
  // were added, a then c.
  const std::vector<CombineContract> legs = Order_SearchCombineContractByStrategyID("S1");
  ASSERT_EQ(legs.size(), 2u);
  EXPECT_EQ(std::string(legs[1].InstrumentID), "c");
  EXPECT_TRUE(Order_SearchCombineContractByStrategyID("S").empty());

  // Each open/close flag maps to its text; '7' has none and gives an empty string.
  EXPECT_EQ(Order_GetOpenClose('0'), "开仓");
  EXPECT_EQ(Order_GetOpenClose('4'), "平昨");
  EXPECT_EQ(Order_GetOpenClose('6'), "本地强平");
  EXPECT_EQ(Order_GetOpenClose('7'), "");

  COrderPriceAgent agent;
  agent.m_strKey = "S1";
  // The strategy order is kept under its key until tradecore::Reset empties the list.
  Order_vSetOptionStrategyOrder(agent);
  ASSERT_EQ(tradecore::StrategyOrders().size(), 1u);
  EXPECT_EQ(tradecore::StrategyOrders()[0].m_strKey, "S1");
  tradecore::Reset();
  EXPECT_TRUE(tradecore::StrategyOrders().empty());
}

}  // namespace
