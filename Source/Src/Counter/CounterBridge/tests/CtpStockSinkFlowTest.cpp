// What the stock sink does differently in the order flow: counter type 5's hedge flag and
// instrument ids, single-character hedge flags, and the trimmed error text of the insert answer.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "CounterBridge/Ctp/CstkMyDFITCSpi.h"
#include "TestSupport/CaseName.h"
#include "CounterBridge/ThostFtdcTraderApiEx.h"

namespace {

// Feeds vendor records straight into a CstkMyDFITCSpi sink and checks the records it passes on to
// the client, once per counter type. The fixture gives the sink an owner adapter whose counter
// type comes from the parameter. LastRecords keeps a copy of the last trade, order-query record
// and insert answer, so each test calls the sink and then reads those copies.
class LastRecords : public CThostFtdcTraderSpiEx {
 public:
  void OnRtnTrade(const CThostFtdcTradeFieldEx* pTrade) override { trade = *pTrade; }
  void OnRspQryOrder(const CThostFtdcOrderFieldEx* pOrder, const CThostFtdcRspInfoFieldEx*, int, bool) override {
    order = *pOrder;
  }
  void OnRspOrderInsert(const CThostFtdcInputOrderFieldEx* pInputOrder, const CThostFtdcRspInfoFieldEx* pRspInfo, int,
                        bool) override {
    // The insert answer may carry no record, so its nullness is kept instead of a copy.
    nullRecord = pInputOrder == nullptr;
    rsp = *pRspInfo;
  }
  CThostFtdcTradeFieldEx trade{};
  CThostFtdcOrderFieldEx order{};
  CThostFtdcRspInfoFieldEx rsp{};
  bool nullRecord = false;
};

struct StockCase {
  const char* name;
  int counterType;
  // The hedge flag the sink is expected to produce from an incoming '1' for this counter type.
  char hedgeFlag;
};

class StockSinkFlowTest : public testing::TestWithParam<StockCase> {
 protected:
  void SetUp() override {
    owner_.reset(CThostFtdcTraderApiEx::CreateFtdcTraderApi(1));  // the sink reads only its counter type
    ASSERT_NE(owner_, nullptr);
    owner_->m_nCounterType = GetParam().counterType;
    // Owner and client are both set before any callback, so the sink can read the counter type and
    // has a client to forward to.
    sink_.SetOwner(owner_.get());
    sink_.SetUserSpi(&client_);
  }

  TraderApiPtr owner_;
  CstkMyDFITCSpi sink_;
  LastRecords client_;
};

TEST_P(StockSinkFlowTest, HedgeFlagAndInstrumentId) {
  CThostFtdcTradeField trade{};
  std::snprintf(trade.InstrumentID, sizeof trade.InstrumentID, "10002345");
  std::snprintf(trade.ExchangeID, sizeof trade.ExchangeID, "SSE");
  trade.HedgeFlag = '1';
  sink_.OnRtnTrade(&trade);
  // Counter type 4 keeps '1'; counter type 5 turns it into '5'.
  EXPECT_EQ(client_.trade.HedgeFlag, GetParam().hedgeFlag);
  EXPECT_STREQ(client_.trade.InstrumentID, "10002345") << "an id the table does not hold is passed unchanged";

  CThostFtdcOrderField order{};
  std::snprintf(order.InstrumentID, sizeof order.InstrumentID, "10002345");
  // A two-character flag comes back as one character followed by a terminator.
  std::snprintf(order.CombHedgeFlag, sizeof order.CombHedgeFlag, "11");
  sink_.OnRspQryOrder(&order, nullptr, 1, true);
  EXPECT_EQ(client_.order.CombHedgeFlag[0], GetParam().hedgeFlag);
  EXPECT_EQ(client_.order.CombHedgeFlag[1], '\0');
  EXPECT_STREQ(client_.order.InstrumentID, "10002345");
}

TEST_P(StockSinkFlowTest, InsertAnswerTrimsTheErrorText) {
  CThostFtdcRspInfoField info{};
  info.ErrorID = 12;
  std::snprintf(info.ErrorMsg, sizeof info.ErrorMsg, "  no money \t");
  // A null record passes through as null, ErrorID stays 12, and the spaces and tab around the
  // message are removed.
  sink_.OnRspOrderInsert(nullptr, &info, 3, true);
  EXPECT_TRUE(client_.nullRecord);
  EXPECT_EQ(client_.rsp.ErrorID, 12);
  EXPECT_STREQ(client_.rsp.ErrorMsg, "no money");
}

INSTANTIATE_TEST_SUITE_P(CounterTypes, StockSinkFlowTest,
                         testing::Values(StockCase{"Stock", 4, '1'}, StockCase{"StockOption", 5, '5'}),
                         testing_support::CaseName());

}  // namespace
