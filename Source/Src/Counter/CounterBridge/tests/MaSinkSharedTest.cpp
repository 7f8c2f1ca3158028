// What both ma sinks do alike, typed over the counter: connection and heartbeat, the order and
// cancel answers by their result, a filtered last row that still ends its query, the funds
// currency read by byte value, the disconnect line when the counter passes no error text, and
// the per-row line of an instrument answer with ENABLE_LOG -1. Each counter's driver below gives
// its records in the shape its counter answers with: lists for the option counter, one callback
// per row for the stock counter.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

#include "CounterBridge/Ma/JZ_STK_TradeApi.h"
#include "CounterBridge/Ma/JZ_TradeApi.h"
#include "MaSinkFixture.h"
#include "Vendors/Ma/MaControl.h"

namespace {

using ma_client::ClientCall;
using ma_client::Set;
using ma_client::Shapes;
using ma_client::Text;
using First = macli::CFirstSetField;

// The option counter answers lists in one callback.
struct OptionSink {
  using Api = CJZ_TradeApi;
  using Sink = CJZ_TradeSpi;
  static constexpr const char* kClass = "CJZ_TradeSpi";
  static constexpr const char* kInstrumentRow = "OnRspQryBaseInfo, nRequestID=[7]";
  static constexpr const char* kHeartBeatWithoutHeader = "OnRspHeartBeat p_pFirstResultSetField is NULL";
  static int Order(Sink& sink, First* first, bool withRecord) {
    macli::CRspOptOrderField order{};
    order.iOrderBsn = 42;
    Set(order.szOrderId, "77");
    Set(order.szStkbd, "10");
    Set(order.szOptCode, "10000001");
    return sink.OnRspOrder(first, withRecord ? &order : nullptr, 9, 1, 1);
  }
  static int Cancel(Sink& sink, First* first, bool withRecord) {
    macli::CRspOptCancelOrderField cancel{};
    cancel.iOrderBsn = 42;
    Set(cancel.szOrderId, "77");
    Set(cancel.szStkbd, "10");
    Set(cancel.szStkName, "10000001");
    return sink.OnRspCancelOrder(first, withRecord ? &cancel : nullptr, 9, 1, 1);
  }
  // One order query answered with a row per raw order id.
  static void OrderRows(Sink& sink, const std::vector<const char*>& rawOrderIds) {
    First first = ma::MakeFirstSet(0, "");
    std::vector<macli::CRspOptCurrDayOrderField> rows(rawOrderIds.size());
    for (std::size_t i = 0; i < rows.size(); ++i) Set(rows[i].szRawOrderId, rawOrderIds[i]);
    EXPECT_EQ(sink.OnRspQryCurrDayOrder(&first, rows, 8), 0);
  }
  static int Funds(Sink& sink, char currency) {
    First first = ma::MakeFirstSet(0, "");
    std::vector<macli::CRspOptExpendableFundField> rows(1);
    rows[0].chCurrency = currency;
    rows[0].llCuacctCode = 1234567890123456789LL;
    Set(rows[0].szFundAvl, "1500.25");
    return sink.OnRspQryExpendableFund(&first, rows, 1);
  }
  static int HeartBeat(Sink& sink, First* first, int number, const char* nodePassword) {
    macli::CRspOptHeartBeatField node{};
    Set(node.szServerSiteIP, "10.0.0.9");
    Set(node.szServerNodePwd, nodePassword);
    return sink.OnRspHeartBeat(first, &node, 1, number, number > 0 ? 1 : 0);
  }
  static int TwoInstruments(CJZ_TradeSpi& sink) {
    macli::CFirstSetField first = ma::MakeFirstSet(0, "");
    std::vector<macli::CRspOptBaseInfoField> rows(2);
    return sink.OnRspQryBaseInfo(&first, rows, (1LL << 32) + 7);
  }
};

// The stock counter answers one row per callback, each with the number of rows and its index.
struct StockSink {
  using Api = CJZ_STK_TradeApi;
  using Sink = CJZ_STK_TradeSpi;
  static constexpr const char* kClass = "CJZ_STK_TradeSpi";
  static constexpr const char* kInstrumentRow = "OnRspQryStkInfoEx, nRequestID=[7]";
  static constexpr const char* kHeartBeatWithoutHeader = "OnRspHeartBeat p_pFirstSetField is NULL";
  static int Order(Sink& sink, First* first, bool withRecord) {
    macli::CRspStkOrderField order{};
    order.iOrderBsn = 42;
    Set(order.szOrderId, "77");
    Set(order.szStkbd, "10");
    Set(order.szOptCode, "600000");
    return sink.OnRspOrder(first, withRecord ? &order : nullptr, 9, 1, 1);
  }
  static int Cancel(Sink& sink, First* first, bool withRecord) {
    macli::CRspStkCancelOrderField cancel{};
    cancel.iOrderBsn = 42;
    Set(cancel.szOrderId, "77");
    Set(cancel.szStkbd, "10");
    Set(cancel.szStkName, "600000");
    return sink.OnRspCancelOrder(first, withRecord ? &cancel : nullptr, 9, 1, 1);
  }
  static void OrderRows(Sink& sink, const std::vector<const char*>& rawOrderIds) {
    First first = ma::MakeFirstSet(0, "");
    const int count = static_cast<int>(rawOrderIds.size());
    for (int index = 1; index <= count; ++index) {
      macli::CRspStkCurrDayOrderField row{};
      Set(row.szRawOrderId, rawOrderIds[static_cast<std::size_t>(index - 1)]);
      sink.OnRspQryCurrDayOrder(&first, &row, 8, count, index);  // a dropped row answers 1
    }
  }
  static int Funds(Sink& sink, char currency) {
    First first = ma::MakeFirstSet(0, "");
    macli::CRspStkExpendableFundField row{};
    row.chCurrency = currency;
    row.llCuacctCode = 1234567890123456789LL;
    Set(row.szFundAvl, "1500.25");
    return sink.OnRspQryExpendableFund(&first, &row, 1, 1, 1);
  }
  static int HeartBeat(Sink& sink, First* first, int number, const char* nodePassword) {
    macli::CRspStkHeartBeatField node{};
    Set(node.szServerSiteIP, "10.0.0.9");
    Set(node.szServerNodePwd, nodePassword);
    return sink.OnRspHeartBeat(first, &node, 1, number, number > 0 ? 1 : 0);
  }
  static int TwoInstruments(CJZ_STK_TradeSpi& sink) {
    macli::CFirstSetField first = ma::MakeFirstSet(0, "");
    macli::CRspStkQryInfoExField row{};
    const int firstResult = sink.OnRspQryStkInfoEx(&first, &row, (1LL << 32) + 7, 2, 1);
    return firstResult != 0 ? firstResult : sink.OnRspQryStkInfoEx(&first, &row, (1LL << 32) + 7, 2, 2);
  }
};

template <class Counter>
class MaSinkSharedTest : public ma_client::MaSinkTest<typename Counter::Api> {};

using Counters = ::testing::Types<OptionSink, StockSink>;
TYPED_TEST_SUITE(MaSinkSharedTest, Counters);

TYPED_TEST(MaSinkSharedTest, ADisconnectWithoutErrorTextLogsAnEmptyText) {
  this->OpenLog();
  EXPECT_EQ(this->sink().OnDisconnected(4097, nullptr), 0);
  EXPECT_THAT(this->LogLines(), ::testing::ElementsAre(std::string(TypeParam::kClass) +
                                                       "::OnDisconnected into! p_nReason=4097, p_pszErrInfo="));
}

// With ENABLE_LOG -1 the log another Init opened names each instrument row's request (the low 32
// bits of its id), and no detail line; with ENABLE_LOG 1 no row line.
TYPED_TEST(MaSinkSharedTest, InstrumentRowsNameTheirRequestOnlyWithLogMinusOne) {
  for (const int enableLog : {-1, 1}) {
    SCOPED_TRACE(enableLog);
    this->OpenLog(enableLog, 0);
    ASSERT_EQ(TypeParam::TwoInstruments(this->sink()), 0);
    int rowLines = 0;
    for (const std::string& text : this->LogLines()) rowLines += text == TypeParam::kInstrumentRow ? 1 : 0;
    EXPECT_EQ(rowLines, enableLog == -1 ? 2 : 0);
    std::filesystem::remove(this->kLogFile);
  }
  EXPECT_EQ(this->Heard().size(), 4u);  // every row reaches the client either way
}

TYPED_TEST(MaSinkSharedTest, ConnectionStatusFollowsOnlyWithAClient) {
  this->OpenLog();
  auto& sink = this->sink();
  sink.Link(this->api_, nullptr);
  EXPECT_EQ(sink.OnConnected(), 0);
  EXPECT_EQ(int{this->api_->m_nConnectStatus}, 0);  // no client yet
  sink.Link(this->api_, &this->client_);
  EXPECT_EQ(sink.OnConnected(), 0);
  EXPECT_EQ(int{this->api_->m_nConnectStatus}, 1);
  sink.Status().SetLoggedIn(this->api_, true);
  EXPECT_EQ(sink.OnDisconnected(4097, "断开"), 0);
  EXPECT_EQ(int{this->api_->m_nConnectStatus}, 0);
  EXPECT_EQ(int{this->api_->m_nLoginStatus}, 0);
  const std::vector<ClientCall> heard = this->Heard();
  ASSERT_EQ(Shapes(heard), (std::vector<std::string>{"OnFrontConnected null", "OnFrontDisconnected null"}));
  EXPECT_EQ(heard[1].number, 4097);
  EXPECT_THAT(this->LogLines(), ::testing::Contains(std::string(TypeParam::kClass) +
                                                    "::OnDisconnected into! p_nReason=4097, p_pszErrInfo=断开"));
}

// A heartbeat with a row warns the client with 999 and logs the node's password masked; one without
// rows only logs; one without its header reaches nobody.
TYPED_TEST(MaSinkSharedTest, HeartBeatWarnsWithARowAndMasksTheNodePassword) {
  this->OpenLog();
  First first = ma::MakeFirstSet(0, "ok");
  EXPECT_EQ(TypeParam::HeartBeat(this->sink(), &first, 0, "NodeSecret"), 0);
  EXPECT_TRUE(this->Heard().empty());
  EXPECT_EQ(TypeParam::HeartBeat(this->sink(), &first, 1, "NodeSecret"), 0);
  const std::vector<ClientCall> heard = this->Heard();
  ASSERT_EQ(Shapes(heard), std::vector<std::string>{"OnHeartBeatWarning null"});
  EXPECT_EQ(heard[0].number, 999);
  EXPECT_EQ(TypeParam::HeartBeat(this->sink(), nullptr, 1, "NodeSecret"), -1);
  EXPECT_TRUE(this->Heard().empty());
  const std::string log = this->LogText();
  EXPECT_NE(log.find(TypeParam::kHeartBeatWithoutHeader), std::string::npos) << log;
  EXPECT_EQ(log.find("NodeSecret"), std::string::npos);
  EXPECT_NE(log.find("OnRspHeartBeat: szServerSiteIP=10.0.0.9, szServerNodePwd=******, szServerNodeUse="),
            std::string::npos)
      << log;
}

// The order and cancel answers: an accepted one echoes and returns the order, a refused one only
// echoes with the error (the counter changed nothing), one without record echoes nothing, one
// without header reaches nobody.
TYPED_TEST(MaSinkSharedTest, OrderAndCancelAnswersCallTheClientByTheirResult) {
  struct Case {
    const char* name;
    bool cancel;
    int msgCode;
    bool record;
    std::vector<std::string> shapes;
  };
  const Case cases[] = {
      {"order accepted", false, 0, true, {"OnRspOrderInsert rec 0 last", "OnRtnOrder rec"}},
      {"order refused", false, 1031, true, {"OnRspOrderInsert rec 1031 last"}},
      {"order without record", false, 0, false, {"OnRspOrderInsert null 0 last"}},
      {"cancel accepted", true, 0, true, {"OnRspOrderAction rec 0 last", "OnRtnOrder rec"}},
      {"cancel refused", true, 2002, true, {"OnRspOrderAction rec 2002 last"}},
      {"cancel without record", true, 0, false, {"OnRspOrderAction null 0 last"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    First first = ma::MakeFirstSet(c.msgCode, c.msgCode != 0 ? "拒绝" : "");
    const int result =
        c.cancel ? TypeParam::Cancel(this->sink(), &first, c.record) : TypeParam::Order(this->sink(), &first, c.record);
    EXPECT_EQ(result, 0);
    const std::vector<ClientCall> heard = this->Heard();
    EXPECT_EQ(Shapes(heard), c.shapes);
    if (c.msgCode != 0 && !heard.empty()) {
      EXPECT_EQ(heard[0].errorMsg, "拒绝");
    }
    if (heard.size() < 2) continue;
    const auto order = heard[1].As<CThostFtdcOrderFieldEx>();
    EXPECT_EQ(Text(order.OrderLocalID), "000000042");
    EXPECT_EQ(Text(order.OrderSysID), "77");
    EXPECT_EQ(order.OrderStatus, c.cancel ? '5' : 'c');
    EXPECT_EQ(Text(order.ExchangeID), "SSE");
  }
  EXPECT_EQ(TypeParam::Order(this->sink(), nullptr, true), -1);
  EXPECT_EQ(TypeParam::Cancel(this->sink(), nullptr, true), -1);
  EXPECT_TRUE(this->Heard().empty());
}

// An order row split off by the counter (a raw order id over five characters) is dropped; when it
// was the last, the client still hears the end of its query.
TYPED_TEST(MaSinkSharedTest, AFilteredLastOrderRowStillEndsTheQuery) {
  TypeParam::OrderRows(this->sink(), {"12345", "123456"});
  const std::vector<ClientCall> heard = this->Heard();
  EXPECT_EQ(Shapes(heard), (std::vector<std::string>{"OnRspQryOrder rec 0", "OnRspQryOrder null 0 last"}));
  EXPECT_EQ(heard.back().requestId, 8);
}

// The currency is the byte's value, not a digit character.
TYPED_TEST(MaSinkSharedTest, FundsCurrencyIsReadByByteValue) {
  struct Case {
    char currency;
    const char* id;
  };
  const Case cases[] = {{0, "RMB"}, {1, "HKD"}, {2, "USD"}, {3, ""}, {'0', ""}, {'1', ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.currency));
    ASSERT_EQ(TypeParam::Funds(this->sink(), c.currency), 0);
    const std::vector<ClientCall> heard = this->Heard();
    ASSERT_EQ(Shapes(heard), std::vector<std::string>{"OnRspQryTradingAccount rec 0 last"});
    const auto account = heard[0].As<CThostFtdcTradingAccountFieldEx>();
    EXPECT_EQ(Text(account.CurrencyID), c.id);
    EXPECT_EQ(Text(account.AccountID), "123456789012");  // cut to the field
    EXPECT_DOUBLE_EQ(account.Available, 1500.25);
  }
}

}  // namespace
