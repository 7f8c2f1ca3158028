// What the positions page asks TradeCore: the order of positions, the held opening trades, the
// position test, exchange names, the buy-open price, pushed quote values, and the position list
// that follows the trades.
#include <algorithm>
#include <ostream>
#include <string>

#include "TestSupport/FakeTrader.h"
#include "TestSupport/ManualClock.h"
#include "TestSupport/TradeCoreFixture.h"
#include "TradeCore/AccountQueries.h"
#include "TradeCore/OrderPanelControl.h"
#include "TradeCore/PositionQueries.h"
#include "Win32/FixedText.h"

namespace {

CThostFtdcInvestorPositionFieldEx HeldPosition(const char* instrument, char direction, char hedge, int volume) {
  CThostFtdcInvestorPositionFieldEx position{};
  fixed_text::SetText(position.InstrumentID, instrument);
  position.PosiDirection = direction;
  position.HedgeFlag = hedge;
  position.Position = volume;
  return position;
}

CThostFtdcInvestorPositionDetailFieldEx OpeningTrade(const char* instrument, char direction, int volume, double price) {
  CThostFtdcInvestorPositionDetailFieldEx detail{};
  fixed_text::SetText(detail.InstrumentID, instrument);
  detail.Direction = direction;
  detail.Volume = volume;
  detail.OpenPrice = price;
  return detail;
}

class PositionQueriesTest : public TradeCoreTest {};

TEST_F(PositionQueriesTest, PositionsOrderByInstrumentDirectionAndHedge) {
  std::vector<CThostFtdcInvestorPositionFieldEx> positions = {
      HeldPosition("rb2001", '2', '1', 1), HeldPosition("cu1912", '3', '1', 1), HeldPosition("cu1912", '2', '3', 1),
      HeldPosition("cu1912", '2', '1', 1)};
  std::sort(positions.begin(), positions.end(), less_Position);
  std::vector<std::string> order;
  for (const auto& position : positions) {
    order.push_back(std::string(position.InstrumentID) + position.PosiDirection + position.HedgeFlag);
  }
  EXPECT_EQ(order, (std::vector<std::string>{"cu191221", "cu191223", "cu191231", "rb200121"}));
  EXPECT_FALSE(less_Position(positions[0], positions[0])) << "not strict";
}

TEST_F(PositionQueriesTest, HeldTradesPositionTestAndBuyOpenPrice) {
  tradecore::SetInstrumentTable({{"m2001-C-3.0", "m;m2001-C-3.0", "DCE", 1, 0.5}});
  tradecore::AddPositionDetail(OpeningTrade("m2001-C-3.0", '0', 1, 10));
  tradecore::AddPositionDetail(OpeningTrade("m2001-C-3.0", '0', 3, 30));
  tradecore::AddPositionDetail(OpeningTrade("m2001-C-3.0", '1', 2, 99));
  tradecore::AddPositionDetail(OpeningTrade("rb2001", '0', 0, 3600));  // closed
  std::vector<OpenClosePositionDetailField> held;
  Order_GetOpenClosePositionDetailFieldList(held);
  ASSERT_EQ(held.size(), 3u);
  EXPECT_EQ(held[2].Direction, '1');
  EXPECT_DOUBLE_EQ(Order_GetPositionDetailOptionBuyOpenPrice("m2001-C-3.0", '0'), 25.0);
  EXPECT_DOUBLE_EQ(Order_GetPositionDetailOptionBuyOpenPrice("m2001-C-3.0", '1'), 99.0);
  EXPECT_DOUBLE_EQ(Order_GetPositionDetailOptionBuyOpenPrice("rb2001", '0'), 0.0);
  tradecore::AddPosition(HeldPosition("cu1912", '2', '1', 2));
  tradecore::AddPosition(HeldPosition("al2001", '2', '1', 0));
  const struct {
    const char* symbol;
    BOOL held;
  } cases[] = {{"m;m2001-C-3.0", TRUE}, {"m2001-C-3.0", TRUE}, {"cu1912", TRUE}, {"al2001", FALSE},
               {"rb2001", FALSE},       {"", FALSE}};
  for (const auto& c : cases) EXPECT_EQ(Order_IsPositionSymbol(c.symbol), c.held) << c.symbol;
}

TEST_F(PositionQueriesTest, ExchangeNamesBothWaysFromOneTable) {
  const struct {
    const char* code;
    const char* name;
  } cases[] = {{"SHFE", "上期所"}, {"DCE", "大商所"}, {"CZCE", "郑商所"}, {"CFFEX", "中金所"},
               {"INE", "能源中心"}, {"SSE", "上交所"}, {"SZE", "深交所"}};
  for (const auto& c : cases) {
    EXPECT_EQ(Order_ExchangeEngNameToChsName(c.code), c.name);
    EXPECT_EQ(Order_ExchangeChsNameToEngName(c.name), c.code);
  }
  EXPECT_EQ(Order_ExchangeEngNameToChsName("XYZ"), "XYZ");
  EXPECT_EQ(Order_ExchangeChsNameToEngName("某所"), "");
}

TEST_F(PositionQueriesTest, QuoteValuesAreThoseLastPushedForTheSymbol) {
  std::vector<K9Format> values;
  Order_GetHQData(9, "cu1912", values);
  EXPECT_TRUE(values.empty());
  CMemoryInfo info;
  info.m_cMarket = 9;
  info.m_strSymbol = "cu1912";
  info.m_vecData.Add(K9Format(125, 47000));
  tradecore::PublishQuote(info);
  info.m_vecData.Clear();
  info.m_vecData.Add(K9Format(125, 47010));
  tradecore::PublishQuote(info);
  Order_GetHQData(9, "cu1912", values);
  ASSERT_EQ(values.size(), 1u);
  EXPECT_DOUBLE_EQ(values[0].GetDouble(), 47010);
  Order_GetHQData('m', "cu1912", values);
  EXPECT_TRUE(values.empty()) << "another market's symbol";
}

class PositionFollowTest : public TradeCoreTest {
 protected:
  void SetUp() override {
    TradeCoreTest::SetUp();
    trader = new FakeTrader(counterType);
    tradecore::AttachTrader(trader);
    tradecore::SetSession("9999", "00012345", "", "20191216");
    tradecore::SetSessionState(true, true);
    Order_iAddClientOrderWnd(windows.Make(), nullptr);
  }
  int PositionQueries() const {
    return static_cast<int>(std::count(trader->requests.begin(), trader->requests.end(), "ReqQryInvestorPosition"));
  }
  void Trade(const char* id) {
    CThostFtdcTradeFieldEx trade{};
    fixed_text::SetText(trade.TradeID, id);
    fixed_text::SetText(trade.ExchangeID, "SHFE");
    trader->Deliver([trade](CThostFtdcTraderSpiEx& spi) { spi.OnRtnTrade(&trade); });
    trader->Drain();
    for (const auto& message : windows.Take(0)) TestWindows::Receive(message);
  }
  void AnswerPositions() {
    trader->Deliver([](CThostFtdcTraderSpiEx& spi) {
      spi.OnRspQryInvestorPosition(nullptr, nullptr, Order_iGetRequestID(false), true);
    });
    trader->Drain();
    for (const auto& message : windows.Take(0)) TestWindows::Receive(message);
  }
  // The positions queries once the clock moved `milliseconds` on, a tenth of a second at a time
  // so that each turn runs when it is due, not all at the end.
  int After(DWORD milliseconds) {
    for (DWORD moved = 0; moved < milliseconds || moved == 0; moved += kStep) {
      clock.Advance(std::min(kStep, milliseconds - moved));
      trader->Drain();
      for (const auto& message : windows.Take(0)) TestWindows::Receive(message);
      if (milliseconds == 0) break;
    }
    return PositionQueries();
  }
  static constexpr DWORD kStep = 100;
  // Moves the clock on until `query` was sent `count` times, the other followers' queries going
  // first at the counter's pace.
  void UntilSent(const char* query, int count) {
    for (DWORD waited = 0; waited < 3000 && Sent(query) < count; waited += kStep) After(kStep);
    ASSERT_EQ(Sent(query), count);
  }
  // How many times `query` was sent.
  int Sent(const char* query) const {
    return static_cast<int>(std::count(trader->requests.begin(), trader->requests.end(), query));
  }
  testing_support::ManualClock clock;
  int counterType = kCounterCtp;
  FakeTrader* trader = nullptr;  // owned by TradeCore
};

TEST_F(PositionFollowTest, TradesAskForPositionsOneQueryAtATime) {
  trader->answerQueries = false;
  Trade("1");
  EXPECT_EQ(PositionQueries(), 1);
  Trade("2");
  Trade("3");
  EXPECT_EQ(PositionQueries(), 1) << "a second query while one is out";
  AnswerPositions();
  EXPECT_EQ(PositionQueries(), 1) << "within a second of the last";
  EXPECT_EQ(After(1000), 2) << "the trades during the query ask once more";
  AnswerPositions();
  EXPECT_EQ(After(1000), 2);
  Trade("4");
  EXPECT_EQ(PositionQueries(), 3);
}

// A query whose answer never comes is asked again once TradeCore's wait has run out, then after
// twice that while no answer comes; an answer ends the doubling, and a drop ends the wait at once:
// the next trade asks, with nothing awaited of the connection that is gone.
TEST_F(PositionFollowTest, AnUnansweredQueryIsAskedAgainAfterTheWait) {
  tradecore::SetWaitTimes(3000, 3000);
  trader->answerQueries = false;
  const auto after = [this](DWORD milliseconds) { return After(milliseconds); };
  Trade("1");
  ASSERT_EQ(PositionQueries(), 1);
  EXPECT_EQ(after(2900), 1);
  EXPECT_EQ(after(100), 2) << "its wait ran out";
  EXPECT_EQ(after(5900), 2);
  EXPECT_EQ(after(100), 3) << "twice the wait";
  AnswerPositions();
  EXPECT_EQ(after(1000), 3);
  Trade("2");
  EXPECT_EQ(PositionQueries(), 4);
  EXPECT_EQ(after(2900), 4);
  EXPECT_EQ(after(100), 5) << "the wait again, after an answer";

  trader->Deliver([](CThostFtdcTraderSpiEx& spi) { spi.OnFrontDisconnected(0x1001); });
  trader->Deliver([](CThostFtdcTraderSpiEx& spi) { spi.OnFrontConnected(); });
  EXPECT_EQ(after(0), 5);
  Trade("3");
  EXPECT_EQ(After(1000), 6) << "nothing awaited of the connection that dropped; at the counter's pace";
}

// A trade asks for the positions (and, on the ma counters, the funds); the counter refuses that
// query once, as a flow limit does, then every query for 10 s. The refused query is asked again
// after the short pause (2 s) for as long as it is refused, and once answered no more.
struct RefusedFollowCase {
  const char* name;
  int counterType;
  const char* query;
};
void PrintTo(const RefusedFollowCase& c, std::ostream* out) { *out << c.name; }

class RefusedFollowTest : public PositionFollowTest, public testing::WithParamInterface<RefusedFollowCase> {
 protected:
  void SetUp() override {
    counterType = GetParam().counterType;
    PositionFollowTest::SetUp();
  }
};

TEST_P(RefusedFollowTest, ARefusedQueryIsAskedAgainAtTheShortPause) {
  const char* query = GetParam().query;
  constexpr int kFlowLimit = -3;
  trader->requestResults[query] = kFlowLimit;
  Trade("1");
  UntilSent(query, 1);
  trader->requestResults.erase(query);
  After(1999);
  EXPECT_EQ(Sent(query), 1);
  After(1);
  EXPECT_EQ(Sent(query), 2) << "a single refusal";
  After(20000);
  EXPECT_EQ(Sent(query), 2) << "answered";

  trader->requestResults[query] = kFlowLimit;
  Trade("2");
  UntilSent(query, 3);
  for (int turn = 1; turn <= 5; ++turn) {
    After(2000);
    EXPECT_EQ(Sent(query), 3 + turn) << "within the refusal window, turn " << turn;
  }
  trader->requestResults.erase(query);
  After(2000);
  EXPECT_EQ(Sent(query), 9) << "the window is over";
  After(20000);
  EXPECT_EQ(Sent(query), 9) << "answered";
}

INSTANTIATE_TEST_SUITE_P(Followers, RefusedFollowTest,
                         testing::Values(RefusedFollowCase{"ctp_positions", kCounterCtp, "ReqQryInvestorPosition"},
                                         RefusedFollowCase{"ma_positions", kCounterJz, "ReqQryInvestorPosition"},
                                         RefusedFollowCase{"ma_funds", kCounterJzStk, "ReqQryTradingAccount"}),
                         [](const testing::TestParamInfo<RefusedFollowCase>& info) { return std::string(info.param.name); });

// The answers stay away long enough for the pause of a lost query to grow to 12 s, then come
// again; a trade made while the last lost query is out is asked for once that query has been
// waited for TradeCore's wait, not the grown pause.
TEST_F(PositionFollowTest, AChangeWhileALostQueryIsOutWaitsOnlyTheWait) {
  tradecore::SetWaitTimes(3000, 3000);
  trader->answerQueries = false;
  Trade("1");
  EXPECT_EQ(After(3000), 2) << "lost once";
  EXPECT_EQ(After(6000), 3) << "lost twice: the query out is waited for 12 s";
  trader->answerQueries = true;
  After(1000);
  Trade("2");
  EXPECT_EQ(After(1999), 3);
  EXPECT_EQ(After(1), 4) << "3 s after the query out went out";
  EXPECT_EQ(After(20000), 4) << "answered";
}

}  // namespace
