// The CTP adapter body is shared by the futures and the stock adapter; these tests build it with
// the stock adapter's differences (class name, password updates without the login test, the two
// margin-monitoring-centre requests answered at once, the stock-option requests checked but not
// sent) to show that each difference is the traits' alone.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <string_view>

#include "CounterBridge/src/Ctp/TradeApiBaseImpl.h"
#include "CtpAdapterFixture.h"

namespace ctp_adapter_test {

// Builds the shared CTP adapter template with stock-like traits and checks each stock behaviour:
// logged lines name CstkTradeApi, password updates skip the login test, the two margin-centre
// requests return 0 without sending or logging anything, and the stock-option requests pass the
// usual guards but send nothing. The fixture's MakeAdapter supplies a StockLikeTradeApi, whose
// only content is these traits, so every difference seen here comes from the constants. Tests call
// Start, AnswerLogin or StartLoggedIn first wherever a result depends on that state.
struct StockLikeTraits {
  using Sink = CMyDFITCSpi;
  static constexpr std::string_view kClassName = "CstkTradeApi";
  static constexpr bool kPasswordUpdatesNeedLogin = false;
  static constexpr bool kAccountPasswordDetailNamesClass = true;
  static constexpr bool kSendsCfmmcRequests = false;
  static constexpr bool kChecksStockOptionRequests = true;
};

}  // namespace ctp_adapter_test

// The explicit instantiation compiles every member of the template for these traits, not only the
// members these tests call, so a traits combination that fails to build anywhere in the body fails
// here.
template class CtpTradeApiBase<ctp_adapter_test::StockLikeTraits>;

namespace ctp_adapter_test {
namespace {

using ctp::CallKind;
using ctp::Control;
using ::testing::HasSubstr;
using ::testing::Not;

// Adds nothing to the base, so the traits are the only thing that sets its behaviour.
class StockLikeTradeApi final : public CtpTradeApiBase<StockLikeTraits> {};

class CtpSharedAdapterTest : public CtpAdapterTest {
 protected:
  void SetUp() override {
    CtpAdapterTest::SetUp();
    // Logging is switched on so the LogText assertions below have lines to match.
    WriteConfig("ENABLE_LOG=1\r\n");
  }
  CThostFtdcTraderApiEx* MakeAdapter() override { return new StockLikeTradeApi(); }
  // The static_cast holds because MakeAdapter creates only StockLikeTradeApi; it reaches the
  // stock-option requests, which these tests call through the concrete type.
  StockLikeTradeApi& Stock() { return static_cast<StockLikeTradeApi&>(*adapter_); }
};

TEST_F(CtpSharedAdapterTest, LinesCarryTheAdaptersOwnClassName) {
  ASSERT_EQ(Start(), 0);
  CThostFtdcTradingAccountPasswordUpdateFieldEx fund{};
  std::strcpy(fund.BrokerID, "9999");
  std::strcpy(fund.AccountID, "a1");
  std::strcpy(fund.NewPassword, "FundPw#1");
  adapter_->ReqTradingAccountPasswordUpdate(&fund, 5);

  const std::string log = LogText();
  EXPECT_THAT(log, HasSubstr(", CstkTradeApi::Init, GetPrivateProfileString(g_acUserProductInfo=[QVT])]"));
  EXPECT_THAT(log, HasSubstr("->[CstkTradeApi::ReqTradingAccountPasswordUpdate, nRequestID=[5]]"));
  // The account-password detail line names the class, as kAccountPasswordDetailNamesClass asks,
  // while the new password itself never reaches the log.
  EXPECT_THAT(log, HasSubstr(", CstkTradeApi::ReqTradingAccountPasswordUpdate, BrokerID=9999, AccountID=a1]"));
  EXPECT_THAT(log, Not(HasSubstr("CTradeApi")));
  EXPECT_THAT(log, Not(HasSubstr("FundPw#1")));
}

TEST_F(CtpSharedAdapterTest, PasswordUpdatesGoOutWithoutALogin) {
  ASSERT_EQ(Start(), 0);
  CThostFtdcUserPasswordUpdateFieldEx user{};
  CThostFtdcTradingAccountPasswordUpdateFieldEx fund{};
  // A null record still gives -12; only the login test is dropped for the two password updates.
  EXPECT_EQ(adapter_->ReqUserPasswordUpdate(nullptr, 1), -12);
  EXPECT_EQ(adapter_->ReqUserPasswordUpdate(&user, 1), 0);
  EXPECT_EQ(adapter_->ReqTradingAccountPasswordUpdate(&fund, 2), 0);
  EXPECT_EQ(Sent(CallKind::ReqUserPasswordUpdate).size(), 1u);
  EXPECT_EQ(Sent(CallKind::ReqTradingAccountPasswordUpdate).size(), 1u);
  CThostFtdcQryOrderFieldEx query{};
  EXPECT_EQ(adapter_->ReqQryOrder(&query, 3), -13) << "other requests keep the login test";
}

TEST_F(CtpSharedAdapterTest, MarginCentreRequestsAreAnsweredAtOnce) {
  // Before Start and with null records both margin-centre requests still return 0, so with
  // kSendsCfmmcRequests false they are answered ahead of every guard.
  EXPECT_EQ(adapter_->ReqQryCFMMCTradingAccountKey(nullptr, 1), 0);
  EXPECT_EQ(adapter_->ReqQueryCFMMCTradingAccountToken(nullptr, 2), 0);
  StartLoggedIn("stockcfmmc");
  CThostFtdcQryCFMMCTradingAccountKeyFieldEx key{};
  CThostFtdcQueryCFMMCTradingAccountTokenFieldEx token{};
  EXPECT_EQ(adapter_->ReqQryCFMMCTradingAccountKey(&key, 3), 0);
  EXPECT_EQ(adapter_->ReqQueryCFMMCTradingAccountToken(&token, 4), 0);
  EXPECT_TRUE(Sent(CallKind::ReqQryCFMMCTradingAccountKey).empty());
  EXPECT_TRUE(Sent(CallKind::ReqQueryCFMMCTradingAccountToken).empty());
  EXPECT_THAT(LogText(), Not(HasSubstr("CFMMC")));
}

TEST_F(CtpSharedAdapterTest, StockOptionRequestsAreCheckedButNeverSent) {
  // A zeroed, aligned buffer viewed as the lock record gives a non-null pointer of that type.
  alignas(16) const unsigned char opaque[16] = {};
  const auto* lock = reinterpret_cast<const CThostFtdcInputLockFieldEx*>(opaque);
  // Guard order for these requests: -11 before Start, -12 for a null record, -13 before login, 0
  // once logged in.
  EXPECT_EQ(Stock().ReqLockInsert(lock, 1), -11);
  ASSERT_EQ(Start(), 0);
  EXPECT_EQ(Stock().ReqLockInsert(nullptr, 2), -12);
  EXPECT_EQ(Stock().ReqLockInsert(lock, 3), -13);
  AnswerLogin("stocklock", "1");
  // Clearing the login's calls lets the emptiness check below show that neither accepted request
  // reached the vendor API.
  Control().ClearCalls();
  EXPECT_EQ(Stock().ReqLockInsert(lock, 4), 0);
  EXPECT_EQ(Stock().ReqQryCombAction(reinterpret_cast<const CThostFtdcQryCombActionFieldEx*>(opaque), 5), 0);
  EXPECT_TRUE(Control().Calls().empty());
  const std::string log = LogText();
  EXPECT_THAT(log, HasSubstr("->[CstkTradeApi::ReqLockInsert, nRequestID=[4]]"));
  EXPECT_THAT(log, HasSubstr("->[CstkTradeApi::ReqQryCombAction, nRequestID=[5]]"));
}

}  // namespace
}  // namespace ctp_adapter_test
