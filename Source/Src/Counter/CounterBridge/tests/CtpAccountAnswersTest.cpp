// The sinks' position, funds, instrument, settlement, rate, notice, investor, password and CFMMC
// answers, driven on sinks of both kinds whose owner is a factory-made adapter.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "CtpAdapterFixture.h"
#include "CounterBridge/Ctp/CstkMyDFITCSpi.h"
#include "CounterBridge/Ctp/FundsFields.h"
#include "CounterBridge/Ctp/MyDFITCSpi.h"
#include "TestSupport/CaseName.h"

namespace ctp_adapter_test {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// One call of the client: the slot, whether a record came, its bytes, request id and last flag.
struct ClientCall {
  // The name that the macro stringizes, so it equals the method name compared against
  // PlainCase::slot.
  std::string slot;
  bool hasRecord = false;
  // The record's raw bytes, copied at the time of the callback; empty when the record was null.
  std::string bytes;
  // Stays -1 for returns, which carry no request id.
  int requestId = -1;
  bool last = false;
  // Taken from the answer's info, or 0 when the info is null.
  int errorId = 0;
};

// Each overridden callback funnels into Keep, so every answer the sinks forward becomes one entry
// in calls, in arrival order.
class RecordingClient : public ClientSpi {
 public:
  std::vector<ClientCall> calls;

  template <class Record>
  const Record& Last() const {
    // Precondition: calls is non-empty and the latest call carried a record of exactly this type.
    // Otherwise this reads past an empty or shorter buffer.
    return *reinterpret_cast<const Record*>(calls.back().bytes.data());
  }

// One override per answer callback, passing the info pointer so that Keep can pick up its ErrorID.
#define RECORD_ANSWER(slot, Record)                                                              \
  void slot(const Record* p, const CThostFtdcRspInfoFieldEx* info, int id, bool last) override { \
    Keep(#slot, p, sizeof(Record), id, last, info);                                              \
  }
// Return callbacks have no info, request id or last flag, so Keep records null, -1 and false for
// them.
#define RECORD_RETURN(slot, Record) \
  void slot(const Record* p) override { Keep(#slot, p, sizeof(Record), -1, false, nullptr); }
  RECORD_ANSWER(OnRspQryInvestorPosition, CThostFtdcInvestorPositionFieldEx)
  RECORD_ANSWER(OnRspQryInvestorPositionDetail, CThostFtdcInvestorPositionDetailFieldEx)
  RECORD_ANSWER(OnRspQryInvestorPositionCombineDetail, CThostFtdcInvestorPositionCombineDetailFieldEx)
  RECORD_ANSWER(OnRspQryTradingAccount, CThostFtdcTradingAccountFieldEx)
  RECORD_ANSWER(OnRspQryInstrument, CThostFtdcInstrumentFieldEx)
  RECORD_ANSWER(OnRspSettlementInfoConfirm, CThostFtdcSettlementInfoConfirmFieldEx)
  RECORD_ANSWER(OnRspQrySettlementInfoConfirm, CThostFtdcSettlementInfoConfirmFieldEx)
  RECORD_ANSWER(OnRspQrySettlementInfo, CThostFtdcSettlementInfoFieldEx)
  RECORD_ANSWER(OnRspQryNotice, CThostFtdcNoticeFieldEx)
  RECORD_ANSWER(OnRspQryTradingNotice, CThostFtdcTradingNoticeFieldEx)
  RECORD_ANSWER(OnRspQryInstrumentMarginRate, CThostFtdcInstrumentMarginRateFieldEx)
  RECORD_ANSWER(OnRspQryInstrumentCommissionRate, CThostFtdcInstrumentCommissionRateFieldEx)
  RECORD_ANSWER(OnRspQryOptionInstrCommRate, CThostFtdcOptionInstrCommRateFieldEx)
  RECORD_ANSWER(OnRspQryBrokerTradingParams, CThostFtdcBrokerTradingParamsFieldEx)
  RECORD_ANSWER(OnRspQryOptionInstrTradeCost, CThostFtdcOptionInstrTradeCostFieldEx)
  RECORD_ANSWER(OnRspQryInvestor, CThostFtdcInvestorFieldEx)
  RECORD_ANSWER(OnRspUserPasswordUpdate, CThostFtdcUserPasswordUpdateFieldEx)
  RECORD_ANSWER(OnRspTradingAccountPasswordUpdate, CThostFtdcTradingAccountPasswordUpdateFieldEx)
  RECORD_ANSWER(OnRspQueryCFMMCTradingAccountToken, CThostFtdcQueryCFMMCTradingAccountTokenFieldEx)
  RECORD_ANSWER(OnRspQryCFMMCTradingAccountKey, CThostFtdcCFMMCTradingAccountKeyFieldEx)
  RECORD_RETURN(OnRtnInstrumentStatus, CThostFtdcInstrumentStatusFieldEx)
  RECORD_RETURN(OnRtnTradingNotice, CThostFtdcTradingNoticeInfoFieldEx)
  RECORD_RETURN(OnRtnCFMMCTradingAccountToken, CThostFtdcCFMMCTradingAccountTokenFieldEx)
#undef RECORD_ANSWER
#undef RECORD_RETURN

 private:
  // The bytes are copied rather than keeping the pointer, so later checks read the record as it
  // was during the callback.
  void Keep(const char* slot, const void* p, std::size_t size, int id, bool last, const CThostFtdcRspInfoFieldEx* info) {
    ClientCall call{slot, p != nullptr, {}, id, last, info != nullptr ? info->ErrorID : 0};
    if (p != nullptr) call.bytes.assign(static_cast<const char*>(p), size);
    calls.push_back(std::move(call));
  }
};

// The stock sink with its instrument-id table open to the tests.
class TestStockSink : public CstkMyDFITCSpi {
 public:
  using CstkMyDFITCSpi::m_mapInstrumentID;
};

// Chooses which of the fixture's two sinks a check drives.
enum class Sink { Futures, Stock };

class AccountAnswersTest : public CtpAdapterTest {
 protected:
  // Both sinks get the fixture's adapter as owner and the recording client as user sink, so every
  // forwarded answer lands in client_.calls.
  void SetUp() override {
    CtpAdapterTest::SetUp();
    futures_.SetOwner(adapter_.get());
    futures_.SetUserSpi(&client_);
    stock_.SetOwner(adapter_.get());
    stock_.SetUserSpi(&client_);
  }

  // Opens the log with ENABLE_LOG (and ENABLE_Instrument) as given.
  void OpenLog(int enableLog, int enableInstrument = 0) {
    // Writes the two switches as CRLF-terminated lines and has the global settings read them, then
    // opens the log. The ASSERT ends the test if the log cannot open, since later checks read its
    // text.
    WriteConfig("ENABLE_LOG=" + std::to_string(enableLog) + "\r\nENABLE_Instrument=" +
                std::to_string(enableInstrument) + "\r\n");
    g_ctpSettings.ReadSwitches();
    ASSERT_TRUE(g_ctpApiLog.Open("log", "counterbridge_api", true));
  }

  CThostFtdcTraderSpi& SinkOf(Sink sink) {
    // The cast gives the conditional operator one common type for the two different sink classes;
    // stock_ then binds to the base reference.
    return sink == Sink::Futures ? static_cast<CThostFtdcTraderSpi&>(futures_) : stock_;
  }
  // The stock sink's translations depend on this value; see the counter type 5 test below.
  void SetCounterType(int type) { adapter_->m_nCounterType = type; }

  RecordingClient client_;
  CMyDFITCSpi futures_;
  TestStockSink stock_;
};

template <class T>
bool AllZero(const T& record) {
  const T zero{};
  return std::memcmp(&record, &zero, sizeof(T)) == 0;
}

// ---------------------------------------------------------------------------------------------
// Funds

struct FundsCase {
  // The inputs come first, then the four expected derived values.
  const char* name;
  double deposit, withdraw, frozenCash, frozenCommission, frozenMargin, positionProfit;
  double netDeposit, totalFrozen, floatProfit, floatLoss;
};

class FundsTest : public ::testing::TestWithParam<FundsCase> {};

// Profit row: 1000 - 300 gives a net deposit of 700, 1 + 2 + 3 gives a total frozen of 6, and a
// profit of 125.5 goes to FloatProfit with FloatLoss 0. Loss row: -30 goes to FloatLoss instead.
// WithdrawableFund must always echo the vendor's WithdrawQuota of 42.5.
TEST_P(FundsTest, ComputedFromTheVendorsValues) {
  const FundsCase& c = GetParam();
  CThostFtdcTradingAccountField vendor{};
  vendor.Deposit = c.deposit;
  vendor.Withdraw = c.withdraw;
  vendor.FrozenCash = c.frozenCash;
  vendor.FrozenCommission = c.frozenCommission;
  vendor.FrozenMargin = c.frozenMargin;
  vendor.PositionProfit = c.positionProfit;
  vendor.WithdrawQuota = 42.5;
  CThostFtdcTradingAccountFieldEx client{};
  ctpfunds::FillComputedFunds(vendor, client);
  EXPECT_DOUBLE_EQ(client.NetDeposit, c.netDeposit);
  EXPECT_DOUBLE_EQ(client.TotalFrozen, c.totalFrozen);
  EXPECT_DOUBLE_EQ(client.FloatProfit, c.floatProfit);
  EXPECT_DOUBLE_EQ(client.FloatLoss, c.floatLoss);
  EXPECT_DOUBLE_EQ(client.WithdrawableFund, 42.5);
}

// The flat row writes its expected total as 0.1 + 0.2 rather than 0.3, so it is the same double
// sum the code forms.
INSTANTIATE_TEST_SUITE_P(
    WorkedValues, FundsTest,
    ::testing::Values(FundsCase{"profit", 1000, 300, 1, 2, 3, 125.5, 700, 6, 125.5, 0},
                      FundsCase{"loss", 0, 50, 0, 0, 0, -30, -50, 0, 0, -30},
                      FundsCase{"flat", 0, 0, 0.1, 0.2, 0, 0, 0, 0.1 + 0.2, 0, 0}),
    testing_support::CaseName());

// Balance feeds szMarketValue, Available feeds szFundBln, WithdrawQuota feeds szFundAvl and
// TotalFrozen feeds szFundFrz. Each is rounded to two places: 12345.678 becomes "12345.68", and
// -0.004 becomes "-0.00" with its sign kept.
TEST(FundTextsTest, TwoDecimalsOfBalanceAvailableQuotaAndFrozen) {
  CThostFtdcTradingAccountFieldEx client{};
  client.Balance = 12345.678;
  client.Available = -0.004;
  client.WithdrawQuota = 1e30;  // wider than the field: left empty, never cut
  client.TotalFrozen = 6;
  ctpfunds::FillStockFundTexts(client);
  EXPECT_STREQ(client.szMarketValue, "12345.68");
  EXPECT_STREQ(client.szFundBln, "-0.00");
  EXPECT_STREQ(client.szFundAvl, "");
  EXPECT_STREQ(client.szFundFrz, "6.00");
}

// Both sinks are fired with last false, yet the client must see last true. Only the stock sink
// formats the text, and it also clears ReserveBalance, while the futures sink passes 9 on. A null
// record reaches the client as no record, still marked last.
TEST_F(AccountAnswersTest, TradingAccountIsAlwaysLastAndOnlyTheStockSinkWritesTexts) {
  CThostFtdcTradingAccountField vendor{};
  vendor.Balance = 12345.678;
  vendor.ReserveBalance = 9;
  for (Sink sink : {Sink::Futures, Sink::Stock}) {
    SinkOf(sink).OnRspQryTradingAccount(&vendor, nullptr, 3, false);
    const auto& got = client_.Last<CThostFtdcTradingAccountFieldEx>();
    EXPECT_TRUE(client_.calls.back().last);
    EXPECT_STREQ(got.szMarketValue, sink == Sink::Stock ? "12345.68" : "");
    EXPECT_DOUBLE_EQ(got.ReserveBalance, sink == Sink::Stock ? 0 : 9);
    SinkOf(sink).OnRspQryTradingAccount(nullptr, nullptr, 4, false);
    EXPECT_FALSE(client_.calls.back().hasRecord);
    EXPECT_TRUE(client_.calls.back().last);
  }
}

// ---------------------------------------------------------------------------------------------
// The plain answers: record present or absent, in both sinks.

struct PlainCase {
  const char* name;
  const char* slot;
  // True when a null vendor record must reach the client as an all-zero record rather than as
  // null.
  bool zeroedWhenAbsent;  // else null
  // True when the client must see last set even though the sink was fired with false.
  bool alwaysLast;
  // True when the stock sink must forward nothing at all.
  bool futuresOnly;
  bool isReturn;  // no request id, no last flag
  std::function<void(CThostFtdcTraderSpi&, bool present, int id, bool last)> fire;
};

// Builds a firing lambda from a sink member pointer. Rest deduces empty for single-argument
// returns and as info, id and last for answers.
template <class Vendor, class... Rest>
auto Answer(void (CThostFtdcTraderSpi::*callback)(Vendor*, Rest...)) {
  return [callback](CThostFtdcTraderSpi& sink, bool present, int id, bool last) {
    Vendor vendor{};
    // The memset also clears padding, so an absent-case comparison of every byte against zero does
    // not depend on it.
    std::memset(&vendor, 0, sizeof vendor);
    reinterpret_cast<char*>(&vendor)[0] = 'B';  // the first field is a text in every record
    CThostFtdcRspInfoField info{};
    // Picks the call shape at compile time, since the two callback kinds take different argument
    // lists.
    if constexpr (sizeof...(Rest) == 0) {
      (sink.*callback)(present ? &vendor : nullptr);
    } else {
      (sink.*callback)(present ? &vendor : nullptr, &info, id, last);
    }
  };
}

using S = CThostFtdcTraderSpi;
// Settlement confirm, settlement info and instrument status substitute zeroed records. The two
// account-token and key queries are always last and futures-only, and the token return is
// futures-only too.
const PlainCase kPlainCases[] = {
    {"position", "OnRspQryInvestorPosition", false, false, false, false, Answer(&S::OnRspQryInvestorPosition)},
    {"combine", "OnRspQryInvestorPositionCombineDetail", false, false, false, false,
     Answer(&S::OnRspQryInvestorPositionCombineDetail)},
    {"instrument", "OnRspQryInstrument", false, false, false, false, Answer(&S::OnRspQryInstrument)},
    {"confirm", "OnRspSettlementInfoConfirm", true, false, false, false, Answer(&S::OnRspSettlementInfoConfirm)},
    {"qry_confirm", "OnRspQrySettlementInfoConfirm", false, false, false, false,
     Answer(&S::OnRspQrySettlementInfoConfirm)},
    {"settlement", "OnRspQrySettlementInfo", true, false, false, false, Answer(&S::OnRspQrySettlementInfo)},
    {"notice", "OnRspQryNotice", false, false, false, false, Answer(&S::OnRspQryNotice)},
    {"trading_notice", "OnRspQryTradingNotice", false, false, false, false, Answer(&S::OnRspQryTradingNotice)},
    {"margin", "OnRspQryInstrumentMarginRate", false, false, false, false, Answer(&S::OnRspQryInstrumentMarginRate)},
    {"commission", "OnRspQryInstrumentCommissionRate", false, false, false, false,
     Answer(&S::OnRspQryInstrumentCommissionRate)},
    {"option_commission", "OnRspQryOptionInstrCommRate", false, false, false, false,
     Answer(&S::OnRspQryOptionInstrCommRate)},
    {"broker_params", "OnRspQryBrokerTradingParams", false, false, false, false,
     Answer(&S::OnRspQryBrokerTradingParams)},
    {"trade_cost", "OnRspQryOptionInstrTradeCost", false, false, false, false,
     Answer(&S::OnRspQryOptionInstrTradeCost)},
    {"investor", "OnRspQryInvestor", false, false, false, false, Answer(&S::OnRspQryInvestor)},
    {"user_password", "OnRspUserPasswordUpdate", false, false, false, false, Answer(&S::OnRspUserPasswordUpdate)},
    {"account_password", "OnRspTradingAccountPasswordUpdate", false, false, false, false,
     Answer(&S::OnRspTradingAccountPasswordUpdate)},
    {"cfmmc_token_query", "OnRspQueryCFMMCTradingAccountToken", false, true, true, false,
     Answer(&S::OnRspQueryCFMMCTradingAccountToken)},
    {"cfmmc_key", "OnRspQryCFMMCTradingAccountKey", false, true, true, false,
     Answer(&S::OnRspQryCFMMCTradingAccountKey)},
    {"instrument_status", "OnRtnInstrumentStatus", true, false, false, true, Answer(&S::OnRtnInstrumentStatus)},
    {"trading_notice_return", "OnRtnTradingNotice", false, false, false, true, Answer(&S::OnRtnTradingNotice)},
    {"cfmmc_token", "OnRtnCFMMCTradingAccountToken", false, false, true, true,
     Answer(&S::OnRtnCFMMCTradingAccountToken)},
};

class PlainAnswersTest : public AccountAnswersTest, public ::testing::WithParamInterface<PlainCase> {};

// Each case runs four times: two sinks, each with the record present and absent. Clearing calls
// between runs means each check sees only that run's forwarding.
TEST_P(PlainAnswersTest, RecordOrNullLastFlagAndRequestIdInBothSinks) {
  const PlainCase& c = GetParam();
  for (Sink sink : {Sink::Futures, Sink::Stock}) {
    for (bool present : {true, false}) {
      SCOPED_TRACE(std::string(sink == Sink::Futures ? "futures" : "stock") + (present ? " present" : " absent"));
      client_.calls.clear();
      // Fired with request id 7 and last false, so an alwaysLast case must turn the false into
      // true.
      c.fire(SinkOf(sink), present, 7, false);
      if (sink == Sink::Stock && c.futuresOnly) {
        // A futures-only answer on the stock sink yields no call at all, not even a null one.
        EXPECT_TRUE(client_.calls.empty());
        continue;
      }
      ASSERT_EQ(client_.calls.size(), 1u);
      const ClientCall& call = client_.calls.front();
      EXPECT_EQ(call.slot, c.slot);
      // A record appears either because one was sent or because the sink substituted a zeroed one.
      EXPECT_EQ(call.hasRecord, present || c.zeroedWhenAbsent);
      if (call.hasRecord) {
        EXPECT_EQ(call.bytes[0], present ? 'B' : '\0');
        if (!present) {
          // The substitute must be zero in every byte, not merely in its first.
          EXPECT_EQ(call.bytes.find_first_not_of('\0'), std::string::npos);
        }
      }
      // Returns are skipped here because Keep stores -1 and false for them whatever happened.
      if (!c.isReturn) {
        EXPECT_EQ(call.requestId, 7);
        EXPECT_EQ(call.last, c.alwaysLast);
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Answers, PlainAnswersTest, ::testing::ValuesIn(kPlainCases), testing_support::CaseName());

// Range and series are set to non-zero values, yet the client's Reserved11 must start with NUL
// while UserID still comes across.
TEST_F(AccountAnswersTest, TradingNoticeQueryPassesNeitherRangeNorSeries) {
  CThostFtdcTradingNoticeField vendor{};
  vendor.InvestorRange = '1';
  vendor.SequenceSeries = 3;
  std::strcpy(vendor.UserID, "u1");
  futures_.OnRspQryTradingNotice(&vendor, nullptr, 1, true);
  const auto& got = client_.Last<CThostFtdcTradingNoticeFieldEx>();
  EXPECT_EQ(got.Reserved11[0], '\0');
  EXPECT_STREQ(got.UserID, "u1");
}

// ---------------------------------------------------------------------------------------------
// Counter type 5 in the stock sink

TEST_F(AccountAnswersTest, CounterType5TranslatesIdsAndHedgeFlagOfPositionsOnly) {
  // With counter type 5, positions and margin rates get the mapped id. A position hedge of '1'
  // becomes '5' while '3' stays, and a margin hedge stays '1'. With type 4 nothing is translated.
  stock_.m_mapInstrumentID["10002"] = "OPT10002";
  CThostFtdcInvestorPositionField position{};
  std::strcpy(position.InstrumentID, "10002");
  std::strcpy(position.ExchangeID, "SSE");
  CThostFtdcInstrumentMarginRateField margin{};
  std::strcpy(margin.InstrumentID, "10002");
  margin.HedgeFlag = '1';
  struct Row {
    int counterType;
    char vendorFlag;
    const char* id;
    char flag;
  };
  for (const Row& row : {Row{5, '1', "OPT10002", '5'}, Row{5, '3', "OPT10002", '3'}, Row{4, '1', "10002", '1'}}) {
    SetCounterType(row.counterType);
    position.HedgeFlag = row.vendorFlag;
    stock_.OnRspQryInvestorPosition(&position, nullptr, 1, true);
    EXPECT_STREQ(client_.Last<CThostFtdcInvestorPositionFieldEx>().InstrumentID, row.id);
    EXPECT_EQ(client_.Last<CThostFtdcInvestorPositionFieldEx>().HedgeFlag, row.flag);
    EXPECT_STREQ(client_.Last<CThostFtdcInvestorPositionFieldEx>().ExchangeID, "SSE") << "the exchange reaches the client";
    stock_.OnRspQryInstrumentMarginRate(&margin, nullptr, 1, true);
    EXPECT_STREQ(client_.Last<CThostFtdcInstrumentMarginRateFieldEx>().InstrumentID, row.id);
    EXPECT_EQ(client_.Last<CThostFtdcInstrumentMarginRateFieldEx>().HedgeFlag, '1');
  }
  // A miss keeps the vendor's id and adds nothing to the table.
  SetCounterType(5);
  // An id with no table entry must pass through unchanged, and the lookup must not add it to the
  // table.
  std::strcpy(position.InstrumentID, "10003");
  stock_.OnRspQryInvestorPosition(&position, nullptr, 1, true);
  EXPECT_STREQ(client_.Last<CThostFtdcInvestorPositionFieldEx>().InstrumentID, "10003");
  EXPECT_EQ(stock_.m_mapInstrumentID.size(), 1u);
}

// ---------------------------------------------------------------------------------------------
// Instruments

struct InstrumentCase {
  const char* name;
  Sink sink;
  const char* exchange;
  char vendorClass;
  char productClass;
  char exerciseStyle;
};

class InstrumentClassTest : public AccountAnswersTest, public ::testing::WithParamInterface<InstrumentCase> {};

// The vendor's product class and exchange together decide the client's product class and exercise
// style, and the two sinks map them differently.
TEST_P(InstrumentClassTest, ProductClassAndExerciseStyle) {
  const InstrumentCase& c = GetParam();
  CThostFtdcInstrumentField vendor{};
  std::strcpy(vendor.InstrumentID, "X1");
  std::strcpy(vendor.ExchangeID, c.exchange);
  vendor.ProductClass = c.vendorClass;
  SinkOf(c.sink).OnRspQryInstrument(&vendor, nullptr, 1, true);
  const auto& got = client_.Last<CThostFtdcInstrumentFieldEx>();
  EXPECT_EQ(got.ProductClass, c.productClass);
  EXPECT_EQ(got.ExerciseStyle, c.exerciseStyle);
  EXPECT_STREQ(got.InstrumentID, "X1");  // the stock sink's record carries the id too
}

// Vendor class '2' gives '5' for "SSE" on the futures sink but '1' for "DCE", and '1' on the stock
// sink. Exercise style is '0' only in the "CFFEX" rows; every other row gives '1'. A missing class
// stays '\0'.
INSTANTIATE_TEST_SUITE_P(
    PerSink, InstrumentClassTest,
    ::testing::Values(InstrumentCase{"futures_sse_option", Sink::Futures, "SSE", '2', '5', '1'},
                      InstrumentCase{"futures_sze", Sink::Futures, "SZE", '1', '5', '1'},
                      InstrumentCase{"futures_dce_option", Sink::Futures, "DCE", '2', '1', '1'},
                      InstrumentCase{"futures_shfe_future", Sink::Futures, "SHFE", '1', '0', '1'},
                      InstrumentCase{"futures_cffex", Sink::Futures, "CFFEX", '2', '1', '0'},
                      InstrumentCase{"futures_no_class", Sink::Futures, "CZCE", '\0', '\0', '1'},
                      InstrumentCase{"stock_sse_option", Sink::Stock, "SSE", '2', '1', '1'},
                      InstrumentCase{"stock_cffex", Sink::Stock, "CFFEX", '1', '0', '0'},
                      InstrumentCase{"stock_other", Sink::Stock, "XYZ", '3', '2', '1'}),
    testing_support::CaseName());

// The stock sink writes the strike with four decimals, so 2.45 becomes "2.4500". A value of 1e12
// is too wide and leaves the text empty. The futures sink never fills szExepcisePrice.
TEST_F(AccountAnswersTest, StockStrikeTextHasFourDecimalsFuturesNone) {
  CThostFtdcInstrumentField vendor{};
  std::strcpy(vendor.InstrumentID, "10002");
  for (auto [strike, text] : {std::pair{2.45, "2.4500"}, std::pair{0.0, "0.0000"}, std::pair{1e12, ""}}) {
    vendor.StrikePrice = strike;
    stock_.OnRspQryInstrument(&vendor, nullptr, 1, true);
    EXPECT_STREQ(client_.Last<CThostFtdcInstrumentFieldEx>().szExepcisePrice, text);
  }
  futures_.OnRspQryInstrument(&vendor, nullptr, 1, true);
  EXPECT_STREQ(client_.Last<CThostFtdcInstrumentFieldEx>().szExepcisePrice, "");
}

// A second record with the same id replaces ProductID "P" with "Q" without adding a table entry.
// The position detail then takes ProductID, ContractMonth (from StartDelivDate), StrikePrice and
// OptionsType from the latest record.
TEST_F(AccountAnswersTest, StockPositionDetailTakesTheLatestInstrumentFactsWithoutGrowingTables) {
  CThostFtdcInstrumentField instrument{};
  std::strcpy(instrument.InstrumentID, "10002");
  std::strcpy(instrument.ProductID, "P");
  std::strcpy(instrument.StartDelivDate, "20170628");
  instrument.StrikePrice = 2.45;
  instrument.OptionsType = '1';
  stock_.OnRspQryInstrument(&instrument, nullptr, 1, true);
  std::strcpy(instrument.ProductID, "Q");
  stock_.OnRspQryInstrument(&instrument, nullptr, 1, true);

  CThostFtdcInvestorPositionDetailField detail{};
  std::strcpy(detail.InstrumentID, "10002");
  std::strcpy(detail.TradingDay, "20170512");
  stock_.OnRspQryInvestorPositionDetail(&detail, nullptr, 1, true);
  auto got = client_.Last<CThostFtdcInvestorPositionDetailFieldEx>();
  EXPECT_STREQ(got.ProductID, "Q");
  EXPECT_STREQ(got.ContractMonth, "20170628");
  EXPECT_DOUBLE_EQ(got.StrikePrice, 2.45);
  EXPECT_EQ(got.OptionsType, '1');

  // An id that was never seen gives empty or zero values for all four fields, and the lookup does
  // not grow the table.
  std::strcpy(detail.InstrumentID, "99999");
  stock_.OnRspQryInvestorPositionDetail(&detail, nullptr, 1, true);
  got = client_.Last<CThostFtdcInvestorPositionDetailFieldEx>();
  EXPECT_STREQ(got.ProductID, "");
  EXPECT_STREQ(got.ContractMonth, "");
  EXPECT_EQ(got.StrikePrice, 0);
  EXPECT_EQ(got.OptionsType, '\0');
  EXPECT_EQ(stock_.InstrumentTables().Size(), 1u);
  // Absent records leave the tables as they are.
  stock_.OnRspQryInstrument(nullptr, nullptr, 1, true);
  EXPECT_EQ(stock_.InstrumentTables().Size(), 1u);
}

// ---------------------------------------------------------------------------------------------
// Log lines

TEST_F(AccountAnswersTest, InstrumentLinesFollowTheirSwitches) {
  // Both switches are on. Only the futures record marked last gets an entry line (rb1801 with
  // bIsLast=[1]), while every record gets a detail line. The stock sink writes no entry line for
  // instruments, only a detail line, and it has two spaces before ExchangeID.
  OpenLog(1, 1);
  CThostFtdcInstrumentField vendor{};
  std::strcpy(vendor.InstrumentID, "rb1710");
  futures_.OnRspQryInstrument(&vendor, nullptr, 3, false);
  std::strcpy(vendor.InstrumentID, "rb1801");
  futures_.OnRspQryInstrument(&vendor, nullptr, 3, true);
  stock_.OnRspQryInstrument(&vendor, nullptr, 4, true);
  const std::string log = LogText();
  EXPECT_THAT(log, HasSubstr("->[CMyDFITCSpi::OnRspQryInstrument, nRequestID=[3], bIsLast=[1], pInstrument=[rb1801]]"));
  EXPECT_THAT(log, Not(HasSubstr("pInstrument=[rb1710]")));
  EXPECT_THAT(log, Not(HasSubstr("CstkMyDFITCSpi::OnRspQryInstrument, nRequestID")));
  EXPECT_THAT(log, HasSubstr(", OnRspQryInstrument, InstrumentID=rb1710, ExchangeID="));
  EXPECT_THAT(log, HasSubstr(", CstkMyDFITCSpi::OnRspQryInstrument, InstrumentID=rb1801,  ExchangeID="));
}

// With ENABLE_Instrument at 0, neither sink writes an instrument detail line, even though
// ENABLE_LOG is on.
TEST_F(AccountAnswersTest, InstrumentDetailNeedsItsSwitch) {
  OpenLog(1, 0);
  CThostFtdcInstrumentField vendor{};
  stock_.OnRspQryInstrument(&vendor, nullptr, 4, true);
  EXPECT_THAT(LogText(), Not(HasSubstr("OnRspQryInstrument, InstrumentID")));
}

// A notice answer writes an entry line with the request id, an error line and a detail line in
// each sink. The key answer's entry line has no request id and its detail line has two spaces
// before BrokerID.
TEST_F(AccountAnswersTest, EntryErrorAndDetailLinesOfAnAnswer) {
  OpenLog(1);
  CThostFtdcNoticeField notice{};
  std::strcpy(notice.BrokerID, "9999");
  std::strcpy(notice.Content, "hello");
  CThostFtdcRspInfoField info{};  // ErrorID 0 still writes the error line
  futures_.OnRspQryNotice(&notice, &info, 5, true);
  stock_.OnRspQryNotice(&notice, &info, 6, true);
  CThostFtdcCFMMCTradingAccountKeyField key{};
  std::strcpy(key.BrokerID, "9999");
  futures_.OnRspQryCFMMCTradingAccountKey(&key, nullptr, 7, false);
  const std::string log = LogText();
  EXPECT_THAT(log, HasSubstr("->[CMyDFITCSpi::OnRspQryNotice, nRequestID=[5]]"));
  EXPECT_THAT(log, HasSubstr("->[CMyDFITCSpi, ErrorID=[0], ErrorMsg=[]]"));
  EXPECT_THAT(log, HasSubstr(", OnRspQryNotice, BrokerID=9999, Content=[hello], SequenceLabel=[]]"));
  EXPECT_THAT(log, HasSubstr("->[CstkMyDFITCSpi::OnRspQryNotice, nRequestID=[6]]"));
  EXPECT_THAT(log, HasSubstr(", CstkMyDFITCSpi::OnRspQryNotice, BrokerID=9999,"));
  EXPECT_THAT(log, HasSubstr("->[CMyDFITCSpi::OnRspQryCFMMCTradingAccountKey]"));
  EXPECT_THAT(log, HasSubstr(", CMyDFITCSpi::OnRspQryCFMMCTradingAccountKey,  BrokerID=9999, "));
}

// The client still receives the key and the telephone unmasked. The log must show the key and
// token only as "******", and no password, identity number or telephone from either sink.
TEST_F(AccountAnswersTest, TheLogNeverHoldsASecretOrPersonalData) {
  OpenLog(1);
  CThostFtdcCFMMCTradingAccountKeyField key{};
  std::strcpy(key.CurrentKey, "KeySecret77");
  futures_.OnRspQryCFMMCTradingAccountKey(&key, nullptr, 1, true);
  EXPECT_STREQ(client_.Last<CThostFtdcCFMMCTradingAccountKeyFieldEx>().CurrentKey, "KeySecret77");
  CThostFtdcCFMMCTradingAccountTokenField token{};
  std::strcpy(token.Token, "TokSecret88");
  futures_.OnRtnCFMMCTradingAccountToken(&token);
  CThostFtdcUserPasswordUpdateField user{};
  std::strcpy(user.OldPassword, "OldPw#11");
  std::strcpy(user.NewPassword, "NewPw#22");
  CThostFtdcTradingAccountPasswordUpdateField account{};
  std::strcpy(account.OldPassword, "OldFund#33");
  std::strcpy(account.NewPassword, "NewFund#44");
  CThostFtdcInvestorField investor{};
  std::strcpy(investor.IdentifiedCardNo, "110101199001011234");
  std::strcpy(investor.Telephone, "13800138000");
  for (Sink sink : {Sink::Futures, Sink::Stock}) {
    SinkOf(sink).OnRspUserPasswordUpdate(&user, nullptr, 1, true);
    SinkOf(sink).OnRspTradingAccountPasswordUpdate(&account, nullptr, 1, true);
    SinkOf(sink).OnRspQryInvestor(&investor, nullptr, 1, true);
  }
  EXPECT_STREQ(client_.Last<CThostFtdcInvestorFieldEx>().Telephone, "13800138000");
  const std::string log = LogText();
  EXPECT_THAT(log, HasSubstr("CurrentKey=******"));
  EXPECT_THAT(log, HasSubstr("Token=******"));
  for (const char* secret : {"KeySecret77", "TokSecret88", "OldPw#11", "NewPw#22", "OldFund#33", "NewFund#44",
                             "110101199001011234", "13800138000"}) {
    EXPECT_THAT(log, Not(HasSubstr(secret)));
  }
}

// The vendor's thread reaches the futures adapter's own sink.
TEST_F(AccountAnswersTest, AnswersArriveThroughTheVendorThread) {
  // The spi and front are registered before Init, then Deliver hands the record to the adapter's
  // own sink through the vendor thread. NetDeposit 1000 - 300 = 700 shows the funds computation
  // ran on that path.
  adapter_->RegisterSpi(&client_);
  adapter_->RegisterFront(kFront);
  ASSERT_EQ(adapter_->Init("flow"), 0);
  CThostFtdcTradingAccountField account{};
  account.Deposit = 1000;
  account.Withdraw = 300;
  Deliver(&CThostFtdcTraderSpi::OnRspQryTradingAccount, account, nullptr, kRequestId, false);
  ASSERT_EQ(client_.calls.size(), 1u);
  EXPECT_EQ(client_.calls[0].requestId, kRequestId);
  EXPECT_DOUBLE_EQ(client_.Last<CThostFtdcTradingAccountFieldEx>().NetDeposit, 700);
}

// The detail lines of the settlement, trading-notice and password answers, whole, in both sinks:
// every field they name, in order, under its label, and nothing after the last one.
struct DetailCase {
  // The name gives the instance its case name.
  const char* name;
  // Fires the answer on a sink with a record whose fields the line names.
  std::function<void(CThostFtdcTraderSpi&)> fire;
  // The line after the time stamp and the sink's prefix.
  const char* line;
};

// Each record also sets a field the line must not show (ConfirmDate in the query, Content, both
// passwords), and matching up to "]\n" proves they are absent. The user password line labels
// UserID as AccountID.
const DetailCase kDetailCases[] = {
    {"confirm",
     [](CThostFtdcTraderSpi& sink) {
       CThostFtdcSettlementInfoConfirmField v{};
       std::strcpy(v.BrokerID, "9999");
       std::strcpy(v.InvestorID, "inv1");
       std::strcpy(v.ConfirmDate, "20191216");
       std::strcpy(v.ConfirmTime, "09:15:00");
       sink.OnRspSettlementInfoConfirm(&v, nullptr, 1, true);
     },
     "OnRspSettlementInfoConfirm, BrokerID=9999, InvestorID=inv1, ConfirmDate=20191216, ConfirmTime=09:15:00"},
    {"confirm_query",
     [](CThostFtdcTraderSpi& sink) {
       CThostFtdcSettlementInfoConfirmField v{};
       std::strcpy(v.BrokerID, "9999");
       std::strcpy(v.InvestorID, "inv1");
       std::strcpy(v.ConfirmDate, "20191216");
       sink.OnRspQrySettlementInfoConfirm(&v, nullptr, 1, true);
     },
     "OnRspQrySettlementInfoConfirm, BrokerID=9999, InvestorID=inv1"},
    {"settlement",
     [](CThostFtdcTraderSpi& sink) {
       CThostFtdcSettlementInfoField v{};
       std::strcpy(v.BrokerID, "9999");
       std::strcpy(v.InvestorID, "inv1");
       std::strcpy(v.Content, "text");
       sink.OnRspQrySettlementInfo(&v, nullptr, 1, true);
     },
     "OnRspQrySettlementInfo, BrokerID=9999, InvestorID=inv1"},
    {"trading_notice",
     [](CThostFtdcTraderSpi& sink) {
       CThostFtdcTradingNoticeField v{};
       std::strcpy(v.BrokerID, "9999");
       std::strcpy(v.InvestorID, "inv1");
       std::strcpy(v.FieldContent, "closing early");
       sink.OnRspQryTradingNotice(&v, nullptr, 1, true);
     },
     "OnRspQryTradingNotice, BrokerID=9999, InvestorID=inv1, FieldContent=[closing early]"},
    {"user_password",
     [](CThostFtdcTraderSpi& sink) {
       CThostFtdcUserPasswordUpdateField v{};
       std::strcpy(v.BrokerID, "9999");
       std::strcpy(v.UserID, "u1");
       std::strcpy(v.OldPassword, "OldPw#11");
       sink.OnRspUserPasswordUpdate(&v, nullptr, 1, true);
     },
     "OnRspUserPasswordUpdate, BrokerID=9999, AccountID=u1"},
    {"account_password",
     [](CThostFtdcTraderSpi& sink) {
       CThostFtdcTradingAccountPasswordUpdateField v{};
       std::strcpy(v.BrokerID, "9999");
       std::strcpy(v.AccountID, "acc1");
       std::strcpy(v.NewPassword, "NewPw#22");
       std::strcpy(v.CurrencyID, "CNY");
       sink.OnRspTradingAccountPasswordUpdate(&v, nullptr, 1, true);
     },
     "OnRspTradingAccountPasswordUpdate, BrokerID=9999, AccountID=acc1, CurrencyID=[CNY]"},
};

class AnswerDetailLineTest : public AccountAnswersTest, public ::testing::WithParamInterface<DetailCase> {
 protected:
  // ENABLE_LOG is on for every case; the instrument switch stays off.
  void SetUp() override {
    AccountAnswersTest::SetUp();
    OpenLog(1);
  }
};

// The futures line is matched after a plain ", ", which the stock line cannot satisfy because its
// name follows "::". So each check finds only its own sink's line.
TEST_P(AnswerDetailLineTest, NamesItsFieldsInOrderInBothSinks) {
  const DetailCase& c = GetParam();
  c.fire(SinkOf(Sink::Futures));
  c.fire(SinkOf(Sink::Stock));
  const std::string log = LogText();
  EXPECT_THAT(log, HasSubstr(std::string(", ") + c.line + "]\n"));
  EXPECT_THAT(log, HasSubstr(std::string(", CstkMyDFITCSpi::") + c.line + "]\n"));
}

INSTANTIATE_TEST_SUITE_P(Answers, AnswerDetailLineTest, ::testing::ValuesIn(kDetailCases),
                         testing_support::CaseName());

}  // namespace
}  // namespace ctp_adapter_test
