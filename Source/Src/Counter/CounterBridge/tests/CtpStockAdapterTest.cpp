// The CTP stock adapter of counter types 4 and 5: made by the factory, guarded as the stock
// counter wants, sending the same vendor records for both types, and driven end to end against
// the simulated counter with counter type 4.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "CtpAdapterFixture.h"
#include "CounterBridge/Ctp/CstkTradeApi.h"
#include "ServiceAnswerClient.h"
#include "TestSupport/CaseName.h"

namespace ctp_adapter_test {
namespace {

using ctp::CallKind;
using ctp::Control;

// Tests the stock adapter that the factory returns for counter types 4 and 5. A parameterised
// table compares, per request, the guard results of the futures adapter and both stock types
// across four states. StockAdapterTest then sends six requests from each type and compares the
// vendor records byte for byte, checks that a parked-order action's answer is not passed on, and
// runs type 4 through Init, login, an order and two queries against the simulated counter. Each
// helper replaces adapter_ with a fresh factory-made adapter before use.
TEST(CtpStockFactory, CounterTypesFourAndFiveBuildTheStockAdapter) {
  // Both stock types must give CstkTradeApi while type 1 gives CTradeApi, so the casts show which
  // class the factory chose.
  for (int type : {4, 5}) {
    TraderApiPtr adapter(CThostFtdcTraderApiEx::CreateFtdcTraderApi(type, "flow", true));
    ASSERT_NE(adapter, nullptr) << type;
    EXPECT_NE(dynamic_cast<CstkTradeApi*>(adapter.get()), nullptr) << type;
  }
  TraderApiPtr futures(CThostFtdcTraderApiEx::CreateFtdcTraderApi(1, "flow", true));
  EXPECT_NE(dynamic_cast<CTradeApi*>(futures.get()), nullptr);
}

// ---------------------------------------------------------------------------------------------
// Guards: where the stock adapter differs from the futures adapter, and one request where not.

enum class State { BeforeInit, NullRecord, LoggedOut, LoggedIn };

// Calls a stock-option request (declared after the destructor) on whichever adapter it is.
template <class Call>
int OnAdapter(CThostFtdcTraderApiEx& adapter, Call call) {
  // The pointer cast picks the stock adapter; any other adapter goes through a reference cast,
  // which throws std::bad_cast if it is not a CTradeApi either. The generic lambda is compiled for
  // both classes, so the request must exist on both.
  if (auto* stock = dynamic_cast<CstkTradeApi*>(&adapter)) return call(*stock);
  return call(dynamic_cast<CTradeApi&>(adapter));
}

// One table row: the request's name, a call that runs it with or without a record, and the
// expected return for each state on each adapter.
struct GuardCase {
  const char* name;
  std::function<int(CThostFtdcTraderApiEx&, bool withRecord)> call;
  // Both arrays follow the State enum's order, which is the order the test loop walks.
  int futures[4];  // results in BeforeInit, NullRecord, LoggedOut, LoggedIn
  int stock[4];
};

// Each row's call builds a zeroed record on the stack and passes it, or nullptr when withRecord is
// false, with request id 5; #operation gives the row its name.
#define GUARD_ROW(operation, Record, f0, f1, f2, f3, s0, s1, s2, s3)                       \
  GuardCase {                                                                             \
    #operation,                                                                           \
        [](CThostFtdcTraderApiEx& adapter, bool withRecord) {                             \
          Record record{};                                                                \
          return adapter.operation(withRecord ? &record : nullptr, 5);                    \
        },                                                                                \
        {f0, f1, f2, f3}, { s0, s1, s2, s3 }                                              \
  }
// Stock-option rows share one expectation: the futures adapter returns 0 in every state, while the
// stock adapters return -11, -12, -13 and 0 in the four states.
#define STOCK_OPTION_ROW(operation, Record)                                                          \
  GuardCase {                                                                                        \
    #operation,                                                                                      \
        [](CThostFtdcTraderApiEx& adapter, bool withRecord) {                                        \
          return OnAdapter(adapter, [&](auto& api) { return api.operation(Opaque<Record>(withRecord), 5); }); \
        },                                                                                           \
        {0, 0, 0, 0}, { -11, -12, -13, 0 }                                                           \
  }

// Reading one row: ReqUserPasswordUpdate on a stock adapter returns 0 while logged out where the
// futures adapter returns -13; the two CFMMC rows return 0 on stock adapters in all four states,
// even before Init.
const GuardCase kGuards[] = {
    GUARD_ROW(ReqQryOrder, CThostFtdcQryOrderFieldEx, -11, -12, -13, 0, -11, -12, -13, 0),
    GUARD_ROW(ReqUserPasswordUpdate, CThostFtdcUserPasswordUpdateFieldEx, -11, -12, -13, 0, -11, -12, 0, 0),
    GUARD_ROW(ReqTradingAccountPasswordUpdate, CThostFtdcTradingAccountPasswordUpdateFieldEx, -11, -12, -13, 0, -11,
              -12, 0, 0),
    GUARD_ROW(ReqQryCFMMCTradingAccountKey, CThostFtdcQryCFMMCTradingAccountKeyFieldEx, -11, -12, -13, 0, 0, 0, 0, 0),
    GUARD_ROW(ReqQueryCFMMCTradingAccountToken, CThostFtdcQueryCFMMCTradingAccountTokenFieldEx, -11, -12, -13, 0, 0, 0,
              0, 0),
    STOCK_OPTION_ROW(ReqLockInsert, CThostFtdcInputLockFieldEx),
    STOCK_OPTION_ROW(ReqCombActionInsert, CThostFtdcInputCombActionFieldEx),
    STOCK_OPTION_ROW(ReqQryProductExchRate, CThostFtdcQryProductExchRateFieldEx),
    STOCK_OPTION_ROW(ReqQryLock, CThostFtdcQryLockFieldEx),
    STOCK_OPTION_ROW(ReqQryLockPosition, CThostFtdcQryLockPositionFieldEx),
    STOCK_OPTION_ROW(ReqQryCombInstrumentGuard, CThostFtdcQryCombInstrumentGuardFieldEx),
    STOCK_OPTION_ROW(ReqQryCombAction, CThostFtdcQryCombActionFieldEx),
};
#undef GUARD_ROW
#undef STOCK_OPTION_ROW

class StockAdapterGuards : public CtpAdapterTest, public ::testing::WithParamInterface<GuardCase> {
 protected:
  // Builds a fresh adapter per call so no state carries over between runs; BeforeInit skips Start,
  // LoggedOut starts without logging in, and LoggedIn adds AnswerLogin.
  int RunIn(int counterType, State state) {
    adapter_.reset(CThostFtdcTraderApiEx::CreateFtdcTraderApi(counterType));
    adapter_->m_nCounterType = counterType;
    if (state != State::BeforeInit) {
      EXPECT_EQ(Start(), 0);
    }
    if (state == State::LoggedIn) AnswerLogin("guards", "1");
    // Only NullRecord passes nullptr, so the BeforeInit and LoggedOut results come from the
    // missing Init or login, not from the record.
    return GetParam().call(*adapter_, state != State::NullRecord);
  }
};

TEST_P(StockAdapterGuards, ResultsPerStateAndAdapter) {
  const GuardCase& row = GetParam();
  const State states[] = {State::BeforeInit, State::NullRecord, State::LoggedOut, State::LoggedIn};
  // Each row runs twelve times: four states on counter types 1, 4 and 5.
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(RunIn(1, states[i]), row.futures[i]) << "futures adapter, state " << i;
    for (int type : {4, 5}) EXPECT_EQ(RunIn(type, states[i]), row.stock[i]) << "type " << type << ", state " << i;
  }
}

INSTANTIATE_TEST_SUITE_P(Requests, StockAdapterGuards, ::testing::ValuesIn(kGuards),
                         testing_support::CaseName());

// ---------------------------------------------------------------------------------------------
// Requests: types 4 and 5 send the same vendor records.

class StockAdapterTest : public CtpAdapterTest {
 protected:
  // The fixture's default adapter is counter type 4; RequestsSentBy replaces it for each type it
  // is asked about.
  CThostFtdcTraderApiEx* MakeAdapter() override { return CThostFtdcTraderApiEx::CreateFtdcTraderApi(4); }

  // A stock adapter of `counterType`, logged in, that sends one request of each kind below.
  std::vector<ctp::RecordedCall> RequestsSentBy(int counterType) {
    adapter_.reset(CThostFtdcTraderApiEx::CreateFtdcTraderApi(counterType));
    adapter_->m_nCounterType = counterType;
    // With "40" here, the order insert below goes out with OrderRef "40", as the byte-comparison
    // test checks.
    StartLoggedIn("twins", "40");
    // Clearing drops the login calls, so only the six requests below remain, in send order.
    Control().ClearCalls();

    CThostFtdcInputOrderFieldEx order{};
    std::strcpy(order.BrokerID, "9999");
    std::strcpy(order.InvestorID, "twins");
    std::strcpy(order.InstrumentID, "10002001");
    std::strcpy(order.ExchangeID, "SSE");
    std::strcpy(order.OrderLocalID, "TWIN-1");
    order.OrderPriceType = '2';
    order.Direction = '0';
    order.CombOffsetFlag[0] = '0';
    // Hedge flag '1' is checked later to reach the vendor record unchanged.
    order.CombHedgeFlag[0] = '1';
    order.LimitPrice = 0.125;
    order.VolumeTotalOriginal = 3;
    EXPECT_EQ(adapter_->ReqOrderInsert(&order, 11), 0);
    CThostFtdcInputOrderActionFieldEx cancel{};
    std::strcpy(cancel.OrderLocalID, "TWIN-1");
    std::strcpy(cancel.ExchangeID, "SSE");
    EXPECT_EQ(adapter_->ReqOrderAction(&cancel, 12), 0);
    CThostFtdcParkedOrderFieldEx parked{};
    std::strcpy(parked.InstrumentID, "10002001");
    std::strcpy(parked.CombHedgeFlag, "1");
    EXPECT_EQ(adapter_->ReqParkedOrderInsert(&parked, 13), 0);
    CThostFtdcInputExecOrderFieldEx exec{};
    std::strcpy(exec.InstrumentID, "10002001");
    exec.HedgeFlag = '1';
    EXPECT_EQ(adapter_->ReqExecOrderInsert(&exec, 14), 0);
    CThostFtdcReqTransferFieldEx transfer{};
    // The transfer record, bank password included, is part of the byte comparison between the two
    // types.
    std::strcpy(transfer.BankPassWord, "BankPw#7");
    transfer.TradeAmount = 100;
    EXPECT_EQ(adapter_->ReqFromBankToFutureByFuture(&transfer, 15), 0);
    CThostFtdcInputForQuoteFieldEx forQuote{};
    std::strcpy(forQuote.InstrumentID, "10002001");
    EXPECT_EQ(adapter_->ReqForQuoteInsert(&forQuote, 16), 0);
    return Control().Calls();
  }
};

// The bytes of a recorded request's vendor record, whatever its kind.
std::vector<unsigned char> RecordBytes(const ctp::RecordedCall& call) {
  // CTP_TRADER_REQUESTS expands CTP_RECORD_BYTES once per request kind, each case copying the
  // call's record of that kind and returning its sizeof-many bytes; a kind outside the list gives
  // an empty vector.
  switch (call.kind) {
#define CTP_RECORD_BYTES(name, Record, answer, query)                                     \
  case CallKind::name: {                                                                 \
    const Record record = call.GetRecord<Record>();                                      \
    const auto* bytes = reinterpret_cast<const unsigned char*>(&record);                 \
    return std::vector<unsigned char>(bytes, bytes + sizeof record);                     \
  }
    CTP_TRADER_REQUESTS(CTP_RECORD_BYTES)
#undef CTP_RECORD_BYTES
    default:
      return {};
  }
}

TEST_F(StockAdapterTest, TypesFourAndFiveSendTheSameVendorRecords) {
  const std::vector<ctp::RecordedCall> type4 = RequestsSentBy(4);
  const std::vector<ctp::RecordedCall> type5 = RequestsSentBy(5);
  // Six calls means each of the six requests reached the vendor API once.
  ASSERT_EQ(type4.size(), 6u);
  ASSERT_EQ(type5.size(), type4.size());
  for (std::size_t i = 0; i < type4.size(); ++i) {
    EXPECT_EQ(type4[i].kind, type5[i].kind);
    EXPECT_EQ(type4[i].requestId, type5[i].requestId);
    // Equal bytes at each position show that the two counter types build identical vendor records
    // for each request.
    EXPECT_EQ(RecordBytes(type4[i]), RecordBytes(type5[i])) << ctp::CallKindName(type4[i].kind);
  }
  // Index 0 is the order insert, the first request RequestsSentBy sends.
  const auto order = type5[0].GetRecord<CThostFtdcInputOrderField>();
  EXPECT_STREQ(order.OrderRef, "40");
  EXPECT_STREQ(order.CombHedgeFlag, "1") << "hedge flags go out unchanged";
}

TEST_F(StockAdapterTest, ParkedOrderActionIsSentButNeverAnswered) {
  ServiceAnswerClient client;
  adapter_->RegisterSpi(&client);
  adapter_->RegisterFront(kFront);
  ASSERT_EQ(adapter_->Init("flow"), 0);
  AnswerLogin("parked", "1");
  // The injected result applies to the next ReqParkedOrderAction only: the call with id 3 returns
  // 5, the one with id 4 returns 0.
  Control().SetNextResult(CallKind::ReqParkedOrderAction, 5);
  CThostFtdcParkedOrderActionFieldEx action{};
  EXPECT_EQ(adapter_->ReqParkedOrderAction(&action, 3), 5) << "the vendor's result";
  EXPECT_EQ(adapter_->ReqParkedOrderAction(&action, 4), 0);
  CThostFtdcParkedOrderActionField answer{};
  // A vendor answer to the parked-order action, delivered as the last one, still leaves the
  // client's record of answers empty.
  Deliver(&CThostFtdcTraderSpi::OnRspParkedOrderAction, answer, ctp::MakeRspInfo(0, ""), 4, true);
  EXPECT_TRUE(client.got.empty());
}

// ---------------------------------------------------------------------------------------------
// End to end: counter type 4 made by the factory, against the simulated counter.

TEST_F(StockAdapterTest, CounterTypeFourTradesAgainstTheSimulatedCounter) {
  ctp::SimCounterSettings unpaced;
  unpaced.queryPaceMs = 0;  // the adapter's answers, its two queries at once
  // The handle is kept to read back the orders the simulated counter accepted.
  const auto sim = Control().StartSimCounter(unpaced);
  adapter_->m_nCounterType = 4;
  ServiceAnswerClient client;
  adapter_->RegisterSpi(&client);
  adapter_->RegisterFront(kFront);
  ASSERT_EQ(adapter_->Init("flow"), 0);
  // Waits for the connection traffic to finish before the connect counts are read.
  ASSERT_TRUE(Control().WaitUntilDrained());
  EXPECT_EQ(client.connected, 1);
  EXPECT_EQ(ConnectStatus(), 1);

  // Stops the test if the login helper recorded a fatal failure, since every later request needs
  // the login.
  ASSERT_NO_FATAL_FAILURE(LogInToSimCounter("stock4", "pw4"));
  EXPECT_STREQ(adapter_->GetAccount(), "stock4");

  CThostFtdcInputOrderFieldEx order{};
  std::strcpy(order.BrokerID, "9999");
  std::strcpy(order.InvestorID, "stock4");
  std::strcpy(order.InstrumentID, "cu1912");
  std::strcpy(order.ExchangeID, "SHFE");
  std::strcpy(order.OrderLocalID, "STK4-1");
  order.OrderPriceType = '2';
  order.Direction = '0';
  order.CombOffsetFlag[0] = '0';
  order.CombHedgeFlag[0] = '1';
  order.LimitPrice = 47000;
  order.VolumeTotalOriginal = 1;
  order.TimeCondition = '3';
  order.VolumeCondition = '1';
  order.ContingentCondition = '1';
  order.ForceCloseReason = '0';
  order.MinVolume = 1;
  ASSERT_EQ(adapter_->ReqOrderInsert(&order, 2), 0);

  CThostFtdcQryTransferBankFieldEx banks{};
  ASSERT_EQ(adapter_->ReqQryTransferBank(&banks, 3), 0);
  CThostFtdcQryParkedOrderFieldEx parked{};
  ASSERT_EQ(adapter_->ReqQryParkedOrder(&parked, 4), 0);
  // Draining lets the order and both query answers arrive before the counter's orders and the
  // client's answers are read.
  ASSERT_TRUE(Control().WaitUntilDrained());

  const std::vector<CThostFtdcOrderField> orders = sim->Orders();
  ASSERT_EQ(orders.size(), 1u);
  EXPECT_STREQ(orders[0].OrderRef, "1");
  EXPECT_STREQ(orders[0].CombHedgeFlag, "1");
  // The counter has no banks and no parked orders: an all-zero bank, a null parked order.
  ASSERT_EQ(client.got.count("OnRspQryTransferBank"), 1u);
  EXPECT_FALSE(client.got.at("OnRspQryTransferBank").nullRecord);
  EXPECT_EQ(client.got.at("OnRspQryTransferBank").requestId, 3);
  ASSERT_EQ(client.got.count("OnRspQryParkedOrder"), 1u);
  EXPECT_TRUE(client.got.at("OnRspQryParkedOrder").nullRecord);
  // The null parked-order answer is also flagged as the last answer to its request.
  EXPECT_TRUE(client.got.at("OnRspQryParkedOrder").last);
}

}  // namespace
}  // namespace ctp_adapter_test
