// An order's end as TradeCore's order book keeps it for every reader: once the counter's own record
// ended an order, no older record and no answer of an order query nobody awaits makes it work
// again; on the ma counters the cancelled return built from a cancel's answer is not that end: the
// order works on, as the counter's last record left it, until a record of the counter ends it.
#include <ostream>
#include <string>
#include <vector>

#include "TestSupport/CaseName.h"
#include "TestSupport/FakeTrader.h"
#include "TestSupport/TradeCoreFixture.h"
#include "TradeCore/OrderPanelControl.h"
#include "TradeCore/OrderPanelQueries.h"
#include "Win32/FixedText.h"

namespace {

// What comes after the order's cancel.
enum class Then {
  LateAnswer,     // the answer of an order query sent while the order worked, whose wait ran out
  OlderReturn,    // a return of the order working, delivered late
  Refresh,        // "刷新": the list cleared and an awaited order query telling `told`
};

struct OrderEndCase {
  const char* name;
  int counter;
  Then then;
  char told;      // what the record after the cancel tells of the order
  char status;    // TradeCore's status of the order after it
  int closeable;  // of the long 2, beside the order: a sell closing 1
  char statusAfterTheCancel = '5';  // TradeCore's status of the order after the cancel's answer
};

// A failing case names itself, not its bytes.
void PrintTo(const OrderEndCase& c, std::ostream* out) { *out << c.name; }

const OrderEndCase kCases[] = {
    {"CtpLateAnswer", kCounterCtp, Then::LateAnswer, '3', '5', 2},
    {"CtpOlderReturn", kCounterCtp, Then::OlderReturn, '3', '5', 2},
    {"CtpRefreshTakenBeforeTheCancel", kCounterCtp, Then::Refresh, '3', '5', 2},
    // The cancel's answer is not the order's end: the order works until the counter's own record
    // ends it; an answer nobody awaits tells nothing.
    {"MaOptionLateAnswer", kCounterJz, Then::LateAnswer, '3', '3', 1, '3'},
    {"MaStockLateAnswer", kCounterJzStk, Then::LateAnswer, '3', '3', 1, '3'},
    {"MaOptionRefreshStillWorking", kCounterJz, Then::Refresh, '3', '3', 1, '3'},
    {"MaOptionPushedReturnStillWorking", kCounterJz, Then::OlderReturn, '3', '3', 1, '3'},
    {"MaOptionRefreshCancelled", kCounterJz, Then::Refresh, '5', '5', 2, '3'},
    {"MaStockRefreshCancelled", kCounterJzStk, Then::Refresh, '5', '5', 2, '3'},
};

// An order of cu1912 on SHFE as the counter tells it: all of it working until it was cancelled.
CThostFtdcOrderFieldEx CounterOrder(const char* localID, const char* sysID, char status, int volume) {
  CThostFtdcOrderFieldEx order{};
  fixed_text::SetText(order.OrderLocalID, localID);
  fixed_text::SetText(order.OrderSysID, sysID);
  fixed_text::SetText(order.InstrumentID, "cu1912");
  fixed_text::SetText(order.ExchangeID, "SHFE");
  order.OrderStatus = status;
  order.VolumeTotalOriginal = volume;
  order.VolumeTotal = status == '5' ? 0 : volume;
  return order;
}

class OrderEndTest : public TradeCoreTest, public ::testing::WithParamInterface<OrderEndCase> {
 protected:
  void SetUp() override {
    TradeCoreTest::SetUp();
    trader = new FakeTrader(GetParam().counter);
    tradecore::AttachTrader(trader);
    tradecore::SetSession("9999", "00012345", "secret-1", "20191216");
    tradecore::SetSessionState(true, true);
    CThostFtdcInvestorPositionFieldEx held{};
    fixed_text::SetText(held.InstrumentID, "cu1912");
    held.PosiDirection = '2';
    held.HedgeFlag = '1';
    held.Position = 2;
    tradecore::AddPosition(held);
  }

  // The sell closing 1 of the long position, as the counter tells it.
  static CThostFtdcOrderFieldEx Close(char status) {
    CThostFtdcOrderFieldEx order = CounterOrder("000000123", "  77", status, 1);
    fixed_text::SetText(order.CombOffsetFlag, "1");
    fixed_text::SetText(order.CombHedgeFlag, "1");
    order.Direction = '1';
    return order;
  }
  void Deliver(FakeTrader::Callback callback) {
    trader->Deliver(std::move(callback));
    trader->Drain();
  }
  // An order query as the pages make it, waiting for its answer (delivered at once unless held).
  void QueryOrders(bool waitForTheAnswer) {
    Order_StartTodayQuery();
    const CThostFtdcQryOrderFieldEx query{};
    ASSERT_EQ(Order_ReqQryOrder(&query), 0);
    trader->Drain();
    if (waitForTheAnswer) {
      ASSERT_EQ(WaitForSingleObject(Order_GetSyncEvent(), 0), static_cast<DWORD>(WAIT_OBJECT_0));
    }
    Order_StopTodayQuery();
  }
  char Status() {
    CThostFtdcOrderFieldEx kept{};
    EXPECT_TRUE(Order_GetOrderInfo("000000123", kept));
    return kept.OrderStatus;
  }
  int Closeable() {
    int pending = -1;
    return Order_GetPositionCloseVol("cu1912", '1', false, false, pending);
  }

  FakeTrader* trader = nullptr;  // owned by TradeCore
};

TEST_P(OrderEndTest, AnOrderKeepsTheEndTheCounterToldWhateverOlderRecordComes) {
  const OrderEndCase& c = GetParam();
  const CThostFtdcOrderFieldEx working = Close('3');
  Deliver([working](CThostFtdcTraderSpiEx& spi) { spi.OnRtnOrder(&working); });
  ASSERT_EQ(Closeable(), 1) << "the close works";
  if (c.then == Then::LateAnswer) {
    // Answered, but held past the query's wait.
    trader->queriedOrders = {working};
    trader->holdAnswers = true;
    QueryOrders(false);
    trader->holdAnswers = false;
  }

  trader->DeliverCancelTaken(Close('5'), c.counter != kCounterCtp);
  trader->Drain();
  ASSERT_EQ(Status(), c.statusAfterTheCancel);
  ASSERT_EQ(Closeable(), c.statusAfterTheCancel == '5' ? 2 : 1);

  const CThostFtdcOrderFieldEx told = Close(c.told);
  switch (c.then) {
    case Then::LateAnswer:
      trader->DeliverHeld(0);
      trader->Drain();
      break;
    case Then::OlderReturn:
      Deliver([told](CThostFtdcTraderSpiEx& spi) { spi.OnRtnOrder(&told); });
      break;
    case Then::Refresh:
      trader->queriedOrders = {told};
      Order_ClearOrderList();
      QueryOrders(true);
      break;
  }
  EXPECT_EQ(Status(), c.status);
  EXPECT_EQ(Closeable(), c.closeable);
}

INSTANTIATE_TEST_SUITE_P(Cases, OrderEndTest, ::testing::ValuesIn(kCases), testing_support::CaseName());

// Trades of 1 and 1 lot for an order of 2, the counter's record of it working coming before them or
// after: once the trades cover the order it ended all traded, nothing left, and a record telling it
// working changes nothing, on every counter.
TEST_F(TradeCoreTest, TradesThatCoverAnOrderEndIt) {
  for (const int counter : {kCounterCtp, kCounterJz, kCounterJzStk}) {
    for (const bool recordFirst : {true, false}) {
      SCOPED_TRACE(std::to_string(counter) + (recordFirst ? " record first" : " trades first"));
      tradecore::Reset();
      auto* trader = new FakeTrader(counter);
      tradecore::AttachTrader(trader);
      tradecore::SetSessionState(true, true);
      CThostFtdcOrderFieldEx working = CounterOrder("000000321", "  88", '3', 2);
      fixed_text::SetText(working.StatusMsg, "未成交");
      const auto deliver = [&](FakeTrader::Callback callback) {
        trader->Deliver(std::move(callback));
        trader->Drain();
      };
      const auto status = [] {
        CThostFtdcOrderFieldEx kept{};
        return Order_GetOrderInfo("000000321", kept) ? kept.OrderStatus : '?';
      };
      if (recordFirst) deliver([working](CThostFtdcTraderSpiEx& spi) { spi.OnRtnOrder(&working); });
      for (const char* id : {"T1", "T2"}) {
        EXPECT_EQ(status(), recordFirst ? '3' : '?') << "before trade " << id;
        CThostFtdcTradeFieldEx trade{};
        fixed_text::SetText(trade.TradeID, id);
        fixed_text::SetText(trade.OrderLocalID, "000000321");
        fixed_text::SetText(trade.OrderSysID, "  88");
        fixed_text::SetText(trade.ExchangeID, "SHFE");
        trade.Volume = 1;
        deliver([trade](CThostFtdcTraderSpiEx& spi) { spi.OnRtnTrade(&trade); });
      }
      if (!recordFirst) deliver([working](CThostFtdcTraderSpiEx& spi) { spi.OnRtnOrder(&working); });
      CThostFtdcOrderFieldEx kept{};
      ASSERT_TRUE(Order_GetOrderInfo("000000321", kept));
      EXPECT_EQ(kept.OrderStatus, '0');
      EXPECT_EQ(kept.VolumeTraded, 2);
      EXPECT_EQ(kept.VolumeTotal, 0);
      deliver([working](CThostFtdcTraderSpiEx& spi) { spi.OnRtnOrder(&working); });
      EXPECT_EQ(status(), '0') << "after a record telling it working";
    }
  }
}

}  // namespace
