// The bank-transfer, exercise, for-quote and parked-order answers of both CTP sinks, delivered
// by the vendor stand-in to adapters of counter types 1 (futures sink), 4 and 5 (stock sink).
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <tuple>

#include "CtpAdapterFixture.h"
#include "CounterBridge/Ctp/CstkTradeApi.h"
#include "ServiceAnswerClient.h"
#include "TestSupport/CaseName.h"

namespace ctp_adapter_test {
namespace {

using ctp::Control;
using ::testing::HasSubstr;
using ::testing::Not;

// Sends each bank-transfer, exercise, for-quote and parked-order answer through the vendor side
// (ctp::Control()) to adapters of counter types 1, 4 and 5. It checks what reaches the client's
// ServiceAnswerClient and what the sink logs. Case turns a callback into an AnswerCase row: post
// fills a vendor record with FilledVendor and delivers it, and check compares the client record,
// through CheckClient, with what ExpectedFor derives for the counter type. The parameterised test
// runs every row of kAnswers on each counter type, with and without a record. StartAs must run
// before Deliver; for types 4 and 5 it also seeds the stock sink's instrument table through
// InstrumentTable.
const std::string k80(80, 'M');                    // a vendor message at its full width
// Exactly as wide as the vendor's investor field, so a cut of even one character would show in
// CheckClient.
constexpr const char* kInvestor = "INV123456789";  // 12 characters, the vendor's full width
constexpr const char* kVendorInstrument = "cu1912";
// The value the stock sink's table maps kVendorInstrument to. StartAs seeds this entry for types 4
// and 5, but only type 5 answers show it.
constexpr const char* kTranslatedInstrument = "CU-TYPE5";
constexpr const char* kBankPassword = "BankPw#7";
constexpr const char* kFundPassword = "FundPw#8";
// Sent with every four-argument answer and expected back as the client's request id. It also
// appears as nRequestID=[42] in the futures sink's log.
constexpr int kAnswerRequestId = 42;

// A vendor record with the fields the checks look at set, where the record has them.
template <class V>
V FilledVendor() {
  // Value-initialised, so every field that FilledVendor does not name reaches the adapter as zero
  // bytes.
  V v{};
  // Each requires-expression holds only if V has that member, so this one template fills every
  // vendor record type used in kAnswers.
  if constexpr (requires { v.BrokerID; }) ctp::SetText(v.BrokerID, "9999");
  if constexpr (requires { v.InvestorID; }) ctp::SetText(v.InvestorID, kInvestor);
  if constexpr (requires { v.InstrumentID; }) ctp::SetText(v.InstrumentID, kVendorInstrument);
  if constexpr (requires { v.HedgeFlag; }) v.HedgeFlag = '1';
  // Two characters. The futures sink passes both on, while the stock sink keeps one converted
  // character, as ExpectedFor sets out.
  if constexpr (requires { v.CombHedgeFlag; }) ctp::SetText(v.CombHedgeFlag, "13");
  if constexpr (requires { v.ErrorMsg; }) ctp::SetText(v.ErrorMsg, k80);
  if constexpr (requires { v.StatusMsg; }) ctp::SetText(v.StatusMsg, k80);
  if constexpr (requires { v.BankPassWord; }) ctp::SetText(v.BankPassWord, kBankPassword);
  if constexpr (requires { v.Password; }) ctp::SetText(v.Password, kFundPassword);
  if constexpr (requires { v.LongCustomerName; }) ctp::SetText(v.LongCustomerName, "LongCustomer");
  if constexpr (requires { v.TradeAmount; }) v.TradeAmount = 1234.5;
  if constexpr (requires { v.BankName; }) ctp::SetText(v.BankName, "bank");
  return v;
}

// What the client must see for FilledVendor's record on one counter type.
struct Expected {
  // Either kTranslatedInstrument or kVendorInstrument, chosen by ExpectedFor.
  std::string instrumentId;
  char hedgeFlag;
  // Compared over the whole field, trailing NULs included, so it must be exactly as long as the
  // client's CombHedgeFlag.
  std::string combHedgeFlag;
};

template <class C>
void CheckClient(const C& c, const Expected& e) {
  // Each check runs only when the client record C has the member, mirroring FilledVendor; a member
  // C lacks is simply not checked.
  if constexpr (requires { c.BrokerID; }) {
    EXPECT_STREQ(c.BrokerID, "9999");
  }
  if constexpr (requires { c.InvestorID; }) {
    EXPECT_STREQ(c.InvestorID, kInvestor);
  }
  if constexpr (requires { c.InstrumentID; }) {
    EXPECT_EQ(std::string(c.InstrumentID), e.instrumentId);
  }
  if constexpr (requires { c.HedgeFlag; }) {
    EXPECT_EQ(c.HedgeFlag, e.hedgeFlag);
  }
  if constexpr (requires { c.CombHedgeFlag; }) {
    // Builds a string of the full field width, so the bytes after the flag count too. For type 4,
    // the field must be '1' followed by four NULs.
    EXPECT_EQ(std::string(c.CombHedgeFlag, sizeof c.CombHedgeFlag), e.combHedgeFlag);
  }
  if constexpr (requires { c.ErrorMsg; }) {
    // The whole 80-character message must arrive, with no character dropped to make room for a
    // terminator.
    EXPECT_EQ(std::string(c.ErrorMsg), k80);
  }
  if constexpr (requires { c.StatusMsg; }) {
    EXPECT_EQ(std::string(c.StatusMsg), k80);
  }
  if constexpr (requires { c.BankPassWord; }) {
    EXPECT_STREQ(c.BankPassWord, kBankPassword);
  }
  if constexpr (requires { c.Password; }) {
    EXPECT_STREQ(c.Password, kFundPassword);
  }
  if constexpr (requires { c.TradeAmount; }) {
    EXPECT_EQ(c.TradeAmount, 1234.5);
  }
  if constexpr (requires { c.BankName; }) {
    EXPECT_STREQ(c.BankName, "bank");
  }
}

struct AnswerCase {
  std::string name;  // the callback, which is also the client's slot
  // Delivers one answer through the vendor side; with present false, no record is sent. The result
  // says whether the vendor side accepted the answer.
  std::function<bool(bool present)> post;
  std::function<void(const ReceivedAnswer&, const Expected&)> check;
  int shape;                  // 4: response, request id, last; 2: response; 1: record alone
  bool nullWhenAbsent;        // else a zeroed record
  bool stockAnswers = true;   // the stock sink relays it
  bool translatesInstrument = false;
  bool convertsHedge = false;
};

// Combined with | in kAnswers. Case reads kNull, kNotStock, kInstrument and kHedge; a row without
// kNull expects an absent record to arrive as a zeroed one.
enum Flags { kNull = 1, kZeroed = 2, kNotStock = 4, kInstrument = 8, kHedge = 16 };

// C, the client record, is given explicitly; V and P are deduced from the callback's signature.
template <class C, class V, class... P>
AnswerCase Case(std::string name, void (CThostFtdcTraderSpi::*callback)(V*, P...), int flags) {
  AnswerCase row;
  row.name = std::move(name);
  // Counts the record plus the extra parameters. A callback taking record, response info, request
  // id and last flag gives 4; record and response info give 2; the record alone gives 1.
  row.shape = 1 + static_cast<int>(sizeof...(P));
  row.post = [callback](bool present) {
    // An empty optional makes the vendor side call back without a record.
    const std::optional<V> record = present ? std::optional<V>(FilledVendor<V>()) : std::nullopt;
    // Error id 3 with a full-width message: the response that every row of shape 2 or 4 expects to
    // see.
    const CThostFtdcRspInfoField info = ctp::MakeRspInfo(3, k80);
    if constexpr (sizeof...(P) == 3) {
      return Control().Post(callback, record, info, kAnswerRequestId, true);
    } else if constexpr (sizeof...(P) == 1) {
      return Control().Post(callback, record, info);
    } else {
      return Control().Post(callback, record);
    }
  };
  // Reads the received bytes as the client type C, which the row itself does not store.
  row.check = [](const ReceivedAnswer& got, const Expected& e) { CheckClient(got.As<C>(), e); };
  row.nullWhenAbsent = (flags & kNull) != 0;
  row.stockAnswers = (flags & kNotStock) == 0;
  row.translatesInstrument = (flags & kInstrument) != 0;
  row.convertsHedge = (flags & kHedge) != 0;
  return row;
}

using S = CThostFtdcTraderSpi;
// One row per callback. The flags say whether an absent record arrives as null, whether the stock
// sink relays the answer, and whether type 5 translates the instrument id or converts the hedge
// flag.
const AnswerCase kAnswers[] = {
    Case<CThostFtdcTransferBankFieldEx>("OnRspQryTransferBank", &S::OnRspQryTransferBank, kZeroed),
    Case<CThostFtdcContractBankFieldEx>("OnRspQryContractBank", &S::OnRspQryContractBank, kNull),
    Case<CThostFtdcRspTransferFieldEx>("OnRtnFromBankToFutureByFuture", &S::OnRtnFromBankToFutureByFuture, kZeroed),
    Case<CThostFtdcRspTransferFieldEx>("OnRtnFromFutureToBankByFuture", &S::OnRtnFromFutureToBankByFuture, kZeroed),
    Case<CThostFtdcNotifyQueryAccountFieldEx>("OnRtnQueryBankBalanceByFuture", &S::OnRtnQueryBankBalanceByFuture,
                                              kNull),
    Case<CThostFtdcReqTransferFieldEx>("OnErrRtnBankToFutureByFuture", &S::OnErrRtnBankToFutureByFuture, kZeroed),
    Case<CThostFtdcReqTransferFieldEx>("OnErrRtnFutureToBankByFuture", &S::OnErrRtnFutureToBankByFuture, kZeroed),
    Case<CThostFtdcReqQueryAccountFieldEx>("OnErrRtnQueryBankBalanceByFuture", &S::OnErrRtnQueryBankBalanceByFuture,
                                           kZeroed),
    Case<CThostFtdcReqTransferFieldEx>("OnRspFromBankToFutureByFuture", &S::OnRspFromBankToFutureByFuture, kZeroed),
    Case<CThostFtdcReqTransferFieldEx>("OnRspFromFutureToBankByFuture", &S::OnRspFromFutureToBankByFuture, kZeroed),
    Case<CThostFtdcReqQueryAccountFieldEx>("OnRspQueryBankAccountMoneyByFuture",
                                           &S::OnRspQueryBankAccountMoneyByFuture, kZeroed),
    Case<CThostFtdcTransferSerialFieldEx>("OnRspQryTransferSerial", &S::OnRspQryTransferSerial, kZeroed),
    Case<CThostFtdcAccountregisterFieldEx>("OnRspQryAccountregister", &S::OnRspQryAccountregister, kZeroed),
    Case<CThostFtdcExecOrderFieldEx>("OnRspQryExecOrder", &S::OnRspQryExecOrder, kNull | kInstrument),
    Case<CThostFtdcInputExecOrderFieldEx>("OnRspExecOrderInsert", &S::OnRspExecOrderInsert,
                                          kZeroed | kInstrument | kHedge),
    Case<CThostFtdcInputExecOrderActionFieldEx>("OnRspExecOrderAction", &S::OnRspExecOrderAction,
                                                kZeroed | kInstrument),
    Case<CThostFtdcExecOrderFieldEx>("OnRtnExecOrder", &S::OnRtnExecOrder, kNull | kInstrument | kHedge),
    Case<CThostFtdcInputExecOrderFieldEx>("OnErrRtnExecOrderInsert", &S::OnErrRtnExecOrderInsert,
                                          kZeroed | kInstrument | kHedge),
    Case<CThostFtdcExecOrderActionFieldEx>("OnErrRtnExecOrderAction", &S::OnErrRtnExecOrderAction,
                                           kZeroed | kInstrument),
    Case<CThostFtdcInputForQuoteFieldEx>("OnRspForQuoteInsert", &S::OnRspForQuoteInsert, kNull | kInstrument),
    Case<CThostFtdcForQuoteRspFieldEx>("OnRtnForQuoteRsp", &S::OnRtnForQuoteRsp, kNull | kInstrument),
    Case<CThostFtdcInputForQuoteFieldEx>("OnErrRtnForQuoteInsert", &S::OnErrRtnForQuoteInsert, kZeroed | kInstrument),
    Case<CThostFtdcForQuoteFieldEx>("OnRspQryForQuote", &S::OnRspQryForQuote, kNull | kInstrument),
    Case<CThostFtdcParkedOrderFieldEx>("OnRspParkedOrderInsert", &S::OnRspParkedOrderInsert,
                                       kNull | kInstrument | kHedge),
    Case<CThostFtdcParkedOrderActionFieldEx>("OnRspParkedOrderAction", &S::OnRspParkedOrderAction, kNull | kNotStock),
    Case<CThostFtdcRemoveParkedOrderFieldEx>("OnRspRemoveParkedOrder", &S::OnRspRemoveParkedOrder, kNull),
    Case<CThostFtdcRemoveParkedOrderActionFieldEx>("OnRspRemoveParkedOrderAction", &S::OnRspRemoveParkedOrderAction,
                                                   kNull | kNotStock),
    Case<CThostFtdcParkedOrderFieldEx>("OnRspQryParkedOrder", &S::OnRspQryParkedOrder, kNull | kInstrument | kHedge),
    Case<CThostFtdcParkedOrderActionFieldEx>("OnRspQryParkedOrderAction", &S::OnRspQryParkedOrderAction,
                                             kNull | kNotStock),
};

// Reaches the stock sink's instrument-id table, which other answers fill.
struct InstrumentTable : CstkMyDFITCSpi {
  // Naming the member through this derived class gives a pointer to a CstkMyDFITCSpi member, which
  // then applies to any sink object, so no InstrumentTable is ever built.
  static auto& Of(CstkMyDFITCSpi& sink) {
    constexpr auto table = &InstrumentTable::m_mapInstrumentID;
    return sink.*table;
  }
};

class ServiceAnswerTest : public CtpAdapterTest {
 protected:
  // A started adapter of `counterType`; the stock sink on type 5 knows kVendorInstrument.
  void StartAs(int counterType) {
    // Type 1 keeps the adapter the fixture made. Other types get a new one from the factory, and
    // Stock() casts it to CstkTradeApi, throwing std::bad_cast if it is not one.
    if (counterType != 1) {
      adapter_.reset(CThostFtdcTraderApiEx::CreateFtdcTraderApi(counterType));
      ASSERT_NE(adapter_, nullptr);
      // Seeded before Init and for type 4 as well, so a later switch to type 5 finds the entry.
      InstrumentTable::Of(Stock().GetSink())[kVendorInstrument] = kTranslatedInstrument;
    }
    // Set explicitly even on adapters the factory made for that type;
    // CounterTypeChangedBetweenAnswersAppliesFromTheNextOne shows that the sinks read this member
    // for each answer.
    adapter_->m_nCounterType = counterType;
    adapter_->RegisterSpi(&answers_);
    adapter_->RegisterFront(kFront);
    ASSERT_EQ(adapter_->Init("flow"), 0);
  }
  CstkTradeApi& Stock() { return dynamic_cast<CstkTradeApi&>(*adapter_); }

  void Deliver(const AnswerCase& row, bool present) {
    // Fails if the vendor side did not take the answer. WaitUntilDrained must then succeed before
    // the checks read answers_.
    ASSERT_TRUE(row.post(present));
    ASSERT_TRUE(Control().WaitUntilDrained());
  }

  static Expected ExpectedFor(const AnswerCase& row, int counterType) {
    // Only type 5 translates or converts; types 1 and 4 expect the vendor's values.
    const bool type5 = counterType == 5;
    Expected e;
    e.instrumentId = type5 && row.translatesInstrument ? kTranslatedInstrument : kVendorInstrument;
    e.hedgeFlag = type5 && row.convertsHedge ? '5' : '1';
    if (counterType == 1) {
      // Type 1 passes on both characters of "13". Types 4 and 5 keep one character, '1' or '5',
      // whatever the row's convertsHedge says. For example, a type-5 row with translatesInstrument
      // expects "CU-TYPE5" and "5" followed by four NULs.
      e.combHedgeFlag = std::string("13\0\0\0", 5);
    } else {
      e.combHedgeFlag = std::string(type5 ? "5" : "1") + std::string(4, '\0');
    }
    return e;
  }

  // Answers keyed by callback name in got; tests clear it when they replace the adapter.
  ServiceAnswerClient answers_;
};

using AnswerParam = std::tuple<AnswerCase, int, bool>;

class ServiceAnswerTable : public ServiceAnswerTest, public ::testing::WithParamInterface<AnswerParam> {};

TEST_P(ServiceAnswerTable, ReachesTheClientAsTheSinkAndCounterTypeSay) {
  // Each row runs six times: on counter types 1, 4 and 5, each with and without a record.
  const auto& [row, counterType, present] = GetParam();
  StartAs(counterType);
  Deliver(row, present);

  const bool stockSink = counterType != 1;
  // Rows marked kNotStock must not reach the client at all on types 4 and 5.
  if (stockSink && !row.stockAnswers) {
    EXPECT_EQ(answers_.got.count(row.name), 0u) << "the stock sink leaves this answer unanswered";
    return;
  }
  ASSERT_EQ(answers_.got.count(row.name), 1u);
  const ReceivedAnswer& got = answers_.got.at(row.name);
  // Exactly one callback, so the sink neither drops nor repeats the answer.
  EXPECT_EQ(got.calls, 1);
  if (row.shape > 1) {
    ASSERT_TRUE(got.hasResponse);
    EXPECT_EQ(got.errorId, 3);
    EXPECT_EQ(got.errorMsg, k80) << "an 80-character message arrives whole";
  }
  if (row.shape == 4) {
    EXPECT_EQ(got.requestId, kAnswerRequestId);
    EXPECT_TRUE(got.last);
  }
  if (present) {
    ASSERT_FALSE(got.nullRecord);
    row.check(got, ExpectedFor(row, counterType));
  } else if (row.nullWhenAbsent) {
    EXPECT_TRUE(got.nullRecord);
  } else {
    ASSERT_FALSE(got.nullRecord);
    EXPECT_TRUE(std::all_of(got.bytes.begin(), got.bytes.end(), [](unsigned char b) { return b == 0; }));
  }
}

std::string AnswerCaseName(const ::testing::TestParamInfo<AnswerParam>& info) {
  const AnswerCase& row = std::get<0>(info.param);
  // For example "OnRspQryTransferBank_Type4_NoRecord"; the name uses only letters, digits and
  // underscores, as the framework requires.
  return row.name + "_Type" + std::to_string(std::get<1>(info.param)) +
         (std::get<2>(info.param) ? "_Record" : "_NoRecord");
}

INSTANTIATE_TEST_SUITE_P(AllAnswers, ServiceAnswerTable,
                         ::testing::Combine(::testing::ValuesIn(kAnswers), ::testing::Values(1, 4, 5),
                                            ::testing::Bool()),
                         AnswerCaseName);

TEST_F(ServiceAnswerTest, Type5KeepsTheVendorsIdWhenTheTableHasNoEntry) {
  StartAs(5);
  // Empties the table that StartAs seeded, so every translating row misses it.
  InstrumentTable::Of(Stock().GetSink()).clear();
  for (const AnswerCase& row : kAnswers) {
    if (!row.translatesInstrument) continue;
    Deliver(row, true);
    Expected e = ExpectedFor(row, 5);
    // A miss must leave the vendor's "cu1912" in place.
    e.instrumentId = kVendorInstrument;
    row.check(answers_.got.at(row.name), e);
  }
  EXPECT_TRUE(InstrumentTable::Of(Stock().GetSink()).empty()) << "a miss adds no entry";
}

TEST_F(ServiceAnswerTest, CounterTypeChangedBetweenAnswersAppliesFromTheNextOne) {
  StartAs(4);
  // Dereferenced without a check, so this row must stay in kAnswers.
  const AnswerCase& parked = *std::find_if(std::begin(kAnswers), std::end(kAnswers),
                                           [](const AnswerCase& row) { return row.name == "OnRspQryParkedOrder"; });
  Deliver(parked, true);
  EXPECT_EQ(answers_.got.at(parked.name).As<CThostFtdcParkedOrderFieldEx>().CombHedgeFlag[0], '1');
  // Changed on the running adapter. The table seeded by StartAs(4) already holds the translation
  // the next answer uses.
  adapter_->m_nCounterType = 5;
  Deliver(parked, true);
  const auto record = answers_.got.at(parked.name).As<CThostFtdcParkedOrderFieldEx>();
  EXPECT_EQ(record.CombHedgeFlag[0], '5');
  EXPECT_STREQ(record.InstrumentID, kTranslatedInstrument);
}

// Bank answers depend on nothing but the vendor's record: the stock sink on type 5 delivers the
// futures sink's bytes.
TEST_F(ServiceAnswerTest, BankAnswersAreByteIdenticalInBothSinks) {
  StartAs(1);
  for (const AnswerCase& row : kAnswers) Deliver(row, true);
  // A copy of every type-1 answer, kept while the adapter and answers_ are replaced.
  const auto futures = answers_.got;
  adapter_.reset();
  answers_.got.clear();
  StartAs(5);
  for (const AnswerCase& row : kAnswers) {
    // Only rows that the stock sink relays and that carry no translated instrument can match the
    // futures sink byte for byte.
    if (row.translatesInstrument || !row.stockAnswers) continue;
    Deliver(row, true);
    EXPECT_EQ(answers_.got.at(row.name).bytes, futures.at(row.name).bytes) << row.name;
  }
}

// The detail lines show the vendor's values with the sink's own names and ends, never a password.
class ServiceAnswerLogTest : public ServiceAnswerTest {
 protected:
  void SetUp() override {
    ServiceAnswerTest::SetUp();
    // Logging must be on in the config before StartAs starts the adapter.
    WriteConfig("ENABLE_LOG=1\r\n");
  }
};

TEST_F(ServiceAnswerLogTest, FuturesSinkLines) {
  StartAs(1);
  for (const AnswerCase& row : kAnswers) Deliver(row, true);
  const std::string log = LogText();
  EXPECT_THAT(log, HasSubstr("->[CMyDFITCSpi::OnRspQryTransferBank, nRequestID=[42]]"));
  // The response line carries the whole 80-character message.
  EXPECT_THAT(log, HasSubstr("->[CMyDFITCSpi, ErrorID=[3], ErrorMsg=[" + k80 + "]]"));
  EXPECT_THAT(log, HasSubstr(", OnRspQryTransferBank, BankID=, BankName=bank, BankBrchID=!]"));
  EXPECT_THAT(log, HasSubstr("->[CMyDFITCSpi::OnRtnFromBankToFutureByFuture into!]"));
  EXPECT_THAT(log, HasSubstr("->[CMyDFITCSpi::OnRtnForQuoteRsp]"));
  EXPECT_THAT(log, HasSubstr("->[CMyDFITCSpi::OnErrRtnForQuoteInsert into!]"));
  EXPECT_THAT(log, HasSubstr(", OnRspQryAccountregister, BrokerID=9999, AccountID=, CustomerName=]"));
  // Both passwords print as six asterisks, whatever their length.
  EXPECT_THAT(log, HasSubstr(", BankAccount=, BankPassWord=******, AccountID, Password=******, FutureSerial=0"));
  EXPECT_THAT(log, HasSubstr(", OnRspParkedOrderInsert, InstrumentID=cu1912, BrokerID=9999, InvestorID=INV123456789, "
                             "OrderRef=, OrderPriceType=[], Direction=[], "));
  // Unset fields print as empty brackets, and LimitPrice prints with three decimals in this sink's
  // lines.
  EXPECT_THAT(log, HasSubstr("LimitPrice=[0.000], VolumeTotalOriginal=[0], ErrorMsg=[" + k80 + "], pParkedOrder->Status=[]]"));
  EXPECT_EQ(log.find('\0'), std::string::npos) << "unset flags write no NUL byte";
  EXPECT_THAT(log, HasSubstr(", OnRspForQuoteInsert, InstrumentID=cu1912, BrokerID=9999, InvestorID=INV123456789, "
                             "ForQuoteRef=[], UserID=[]]"));
  EXPECT_THAT(log, Not(HasSubstr(kBankPassword)));
  EXPECT_THAT(log, Not(HasSubstr(kFundPassword)));
}

TEST_F(ServiceAnswerLogTest, StockSinkLinesShowTheVendorsId) {
  StartAs(5);
  for (const AnswerCase& row : kAnswers) Deliver(row, true);
  const std::string log = LogText();
  EXPECT_THAT(log, HasSubstr("->[CstkMyDFITCSpi::OnRtnFromBankToFutureByFuture into!]"));
  EXPECT_THAT(log, HasSubstr(", CstkMyDFITCSpi::OnRspQryTransferBank, BankID=, BankName=bank]"));
  // The stock sink logs the vendor's id, so kTranslatedInstrument never appears in the log, even
  // on type 5.
  EXPECT_THAT(log, HasSubstr(", CstkMyDFITCSpi::OnRspForQuoteInsert, InstrumentID=cu1912, BrokerID=9999"));
  EXPECT_THAT(log, HasSubstr(", CstkMyDFITCSpi::OnRtnQueryBankBalanceByFuture, BrokerID=9999, BankAccount=]"));
  // The stock sink does not relay this answer, so it leaves no line either.
  EXPECT_THAT(log, Not(HasSubstr("OnRspParkedOrderAction")));
  EXPECT_THAT(log, Not(HasSubstr(kTranslatedInstrument)));
  EXPECT_THAT(log, Not(HasSubstr(kBankPassword)));
  EXPECT_THAT(log, Not(HasSubstr(kFundPassword)));
}

}  // namespace
}  // namespace ctp_adapter_test
