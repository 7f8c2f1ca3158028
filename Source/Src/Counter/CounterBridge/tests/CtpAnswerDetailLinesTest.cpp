// The detail lines of the settlement, trading-notice and password answers, whole, in both sinks:
// every field they name, in order, under its label, and nothing after the last one.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

#include "CtpAdapterFixture.h"
#include "Ctp/CstkMyDFITCSpi.h"
#include "Ctp/MyDFITCSpi.h"
#include "Testing/CaseName.h"

namespace ctp_adapter_test {
namespace {

using ::testing::HasSubstr;

struct DetailCase {
  const char* name;
  // Fires the answer on a sink with a record whose fields the line names.
  std::function<void(CThostFtdcTraderSpi&)> fire;
  // The line after the time stamp and the sink's prefix.
  const char* line;
};

// Each record also gets fields the expected line leaves out (ConfirmTime in the query answer,
// Content, OldPassword, NewPassword), and every expected line is matched up to a closing "]" and
// newline, so logging any of those fields after the named ones fails the case.
const DetailCase kDetailCases[] = {
    {"confirm",
     [](CThostFtdcTraderSpi& sink) {
       // Value-initialised, so every field not copied into stays an empty, terminated string.
       CThostFtdcSettlementInfoConfirmField v{};
       std::strcpy(v.BrokerID, "9999");
       std::strcpy(v.InvestorID, "inv1");
       std::strcpy(v.ConfirmDate, "20191216");
       std::strcpy(v.ConfirmTime, "09:15:00");
       // No response info, request id 1, last answer of its request.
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
       // The notice text is expected in brackets, unlike the plain fields before it.
       std::strcpy(v.FieldContent, "closing early");
       sink.OnRspQryTradingNotice(&v, nullptr, 1, true);
     },
     "OnRspQryTradingNotice, BrokerID=9999, InvestorID=inv1, FieldContent=[closing early]"},
    {"user_password",
     [](CThostFtdcTraderSpi& sink) {
       // UserID is expected under the label AccountID, and the old password must not reach the
       // line.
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

// Both sinks get the fixture's adapter as owner and its client, so the same answer can be fired
// into each.
class AnswerDetailLineTest : public CtpAdapterTest, public ::testing::WithParamInterface<DetailCase> {
 protected:
  void SetUp() override {
    CtpAdapterTest::SetUp();
    futures_.SetOwner(adapter_.get());
    futures_.SetUserSpi(&client_);
    stock_.SetOwner(adapter_.get());
    stock_.SetUserSpi(&client_);
    // The switch file is written before ReadSwitches, and the log is opened afterwards.
    WriteConfig("ENABLE_LOG=1\r\n");
    g_ctpSettings.ReadSwitches();
    ASSERT_TRUE(g_ctpApiLog.Open("log", "counterbridge_api", true));
  }

  CMyDFITCSpi futures_;
  CstkMyDFITCSpi stock_;
};

// The futures line must follow ", " directly with the callback name, which the stock line cannot
// match because "CstkMyDFITCSpi::" stands between them. LogText closes the log first, so both
// lines are on disk when read.
TEST_P(AnswerDetailLineTest, NamesItsFieldsInOrderInBothSinks) {
  const DetailCase& c = GetParam();
  c.fire(futures_);
  c.fire(stock_);
  const std::string log = LogText();
  EXPECT_THAT(log, HasSubstr(std::string(", ") + c.line + "]\n"));
  EXPECT_THAT(log, HasSubstr(std::string(", CstkMyDFITCSpi::") + c.line + "]\n"));
}

INSTANTIATE_TEST_SUITE_P(Answers, AnswerDetailLineTest, ::testing::ValuesIn(kDetailCases),
                         testing_support::CaseName());

}  // namespace
}  // namespace ctp_adapter_test
