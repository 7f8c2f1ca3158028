// Every request slot of the CTP futures adapter against the guards: no vendor object, no
// record, not logged in, and logged in, where the vendor's own result comes back unchanged.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <vector>

#include "CtpAdapterFixture.h"
#include "TestSupport/CaseName.h"

namespace ctp_adapter_test {
namespace {

using ctp::CallKind;
using ctp::Control;

// Calls a request with a zeroed record of its type, or with a null one.
template <class Record>
int CallWith(int (CThostFtdcTraderApiEx::*request)(const Record*, int), CTradeApi& api, bool withRecord) {
  // A value-initialized record, so every field is zero; when withRecord is false, null is passed
  // instead, and that reaches the record guard.
  Record record{};
  return (api.*request)(withRecord ? &record : nullptr, CtpAdapterTest::kRequestId);
}

// One row for each vendor request: the name used for the test case, the recorded call kind,
// whether the request is refused before login, and a caller.
struct RequestSlot {
  const char* name;
  CallKind kind;  // the vendor request it sends
  bool needsLogin;
  // Calls the request through the CTradeApi interface, with a zeroed record or a null one.
  int (*call)(CTradeApi& api, bool withRecord);
};
// Lets gtest print a slot by its name in failure messages instead of by its bytes.
void PrintTo(const RequestSlot& slot, std::ostream* os) { *os << slot.name; }

// The request name is stringized for the slot's name and also used as the CallKind enumerator and
// the member pointer, so the three always agree.
#define SLOT(request, needsLogin)                                                                 \
  RequestSlot {                                                                                   \
    #request, CallKind::request, needsLogin, [](CTradeApi& api, bool withRecord) {               \
      return CallWith(&CThostFtdcTraderApiEx::request, api, withRecord);                          \
    }                                                                                             \
  }

// Only login and logout may go out before a login answer; every other slot needs one.
const RequestSlot kRequestSlots[] = {
    SLOT(ReqUserLogin, false),
    SLOT(ReqUserLogout, false),
    SLOT(ReqUserPasswordUpdate, true),
    SLOT(ReqTradingAccountPasswordUpdate, true),
    SLOT(ReqOrderInsert, true),
    SLOT(ReqOrderAction, true),
    SLOT(ReqQryOrder, true),
    SLOT(ReqQryTrade, true),
    SLOT(ReqQryInvestorPosition, true),
    SLOT(ReqQryInvestorPositionCombineDetail, true),
    SLOT(ReqQryTradingAccount, true),
    SLOT(ReqQryInvestorPositionDetail, true),
    SLOT(ReqQryInstrument, true),
    SLOT(ReqSettlementInfoConfirm, true),
    SLOT(ReqQrySettlementInfoConfirm, true),
    SLOT(ReqQrySettlementInfo, true),
    SLOT(ReqQryTransferBank, true),
    SLOT(ReqQryContractBank, true),
    SLOT(ReqFromBankToFutureByFuture, true),
    SLOT(ReqFromFutureToBankByFuture, true),
    SLOT(ReqQueryBankAccountMoneyByFuture, true),
    SLOT(ReqQryTransferSerial, true),
    SLOT(ReqQryAccountregister, true),
    SLOT(ReqQryExecOrder, true),
    SLOT(ReqExecOrderInsert, true),
    SLOT(ReqExecOrderAction, true),
    SLOT(ReqQryNotice, true),
    SLOT(ReqQryTradingNotice, true),
    SLOT(ReqQryInstrumentMarginRate, true),
    SLOT(ReqQryInstrumentCommissionRate, true),
    SLOT(ReqQryOptionInstrCommRate, true),
    SLOT(ReqQryBrokerTradingParams, true),
    SLOT(ReqQryOptionInstrTradeCost, true),
    SLOT(ReqForQuoteInsert, true),
    SLOT(ReqQryForQuote, true),
    SLOT(ReqParkedOrderInsert, true),
    SLOT(ReqParkedOrderAction, true),
    SLOT(ReqRemoveParkedOrder, true),
    SLOT(ReqRemoveParkedOrderAction, true),
    SLOT(ReqQryParkedOrder, true),
    SLOT(ReqQryParkedOrderAction, true),
    SLOT(ReqQryInvestor, true),
    SLOT(ReqQryCFMMCTradingAccountKey, true),
    SLOT(ReqQueryCFMMCTradingAccountToken, true),
};
#undef SLOT

// Fails the build whenever the table and kRequestCount differ in size.
static_assert(std::size(kRequestSlots) == ctp::kRequestCount, "every vendor request has its slot");

class CtpRequestGuardTest : public CtpAdapterTest, public ::testing::WithParamInterface<RequestSlot> {
 protected:
  // Calls the slot's request through Api(), the adapter seen as CTradeApi.
  int Call(bool withRecord) { return GetParam().call(Api(), withRecord); }
  // Counts only the recorded vendor calls of the slot's kind.
  std::size_t SentCount() { return Sent(GetParam().kind).size(); }
};

TEST_P(CtpRequestGuardTest, RefusesUntilLoggedInThenReturnsTheVendorsResult) {
  const RequestSlot& slot = GetParam();

  // Before Init: no vendor object, whatever the record.
  EXPECT_EQ(Call(true), -11);
  // A null record also gives -11 here, so the missing vendor object is checked before the record.
  EXPECT_EQ(Call(false), -11);

  ASSERT_EQ(Start(), 0);
  // Once started, a null record gives -12 even for slots that need a login, so the record is
  // checked before the login.
  EXPECT_EQ(Call(false), -12);

  // Started, not logged in: only login and logout go out.
  EXPECT_EQ(Call(true), slot.needsLogin ? -13 : 0);
  EXPECT_EQ(SentCount(), slot.needsLogin ? 0u : 1u);

  // After the login answer, the fake vendor is told to return -6 for this kind; the adapter must
  // pass that result back and send one call carrying the record and the request id.
  AnswerLogin("guard", "1");
  Control().ClearCalls();
  Control().SetNextResult(slot.kind, -6);
  EXPECT_EQ(Call(true), -6);
  const std::vector<ctp::RecordedCall> sent = Sent(slot.kind);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_TRUE(sent[0].HasRecord());
  EXPECT_EQ(sent[0].requestId, kRequestId);
  EXPECT_EQ(Control().Calls().size(), 1u) << "one request, one vendor call";
}

TEST_P(CtpRequestGuardTest, HeartbeatWarningEndsTheLogin) {
  // A heartbeat warning of 30 reaches the client, drops the connect status to 0 and ends the
  // login, so slots that need a login are refused again while login and logout still go out.
  StartLoggedIn("heartbeat");
  Control().ClearCalls();
  Deliver(&CThostFtdcTraderSpi::OnHeartBeatWarning, 30);
  EXPECT_EQ(client_.lastTimeLapse, 30);
  EXPECT_EQ(ConnectStatus(), 0);
  EXPECT_EQ(Call(true), GetParam().needsLogin ? -13 : 0);
  EXPECT_EQ(SentCount(), GetParam().needsLogin ? 0u : 1u);
}

INSTANTIATE_TEST_SUITE_P(CtpAdapter, CtpRequestGuardTest, ::testing::ValuesIn(kRequestSlots),
                         testing_support::CaseName());

// The operations the futures adapter answers with 0 whatever the state, sending nothing.
TEST_F(CtpAdapterTest, OperationsAnsweredWithZeroSendNothingInAnyState) {
  char heartbeat[16] = {};
  const std::vector<std::pair<const char*, std::function<int(bool)>>> operations = {
      {"ReqHeartBeat", [&](bool r) { return Api().ReqHeartBeat(r ? heartbeat : nullptr, 1); }},
      {"ReqReserved19", [&](bool) { return Api().ReqReserved19(1, 2); }},
      {"ReqReserved20", [&](bool) { return Api().ReqReserved20(1, 2); }},
      {"ReqReserved21", [&](bool) { return Api().ReqReserved21(1, 2); }},
      {"ReqReserved22", [&](bool) { return Api().ReqReserved22(1, 2); }},
      {"RegisterAcct", [&](bool) { return Api().RegisterAcct(1, 2, 3, '4', "5"); }},
      {"ReqMaxTradeQty", [&](bool r) { return Api().ReqMaxTradeQty(Opaque<CReqMaxTradeQtyFieldEx>(r), 1); }},
      {"ReqQryExpendableCvdStk", [&](bool r) { return Api().ReqQryExpendableCvdStk(Opaque<CReqExpendableCvdStkFieldEx>(r), 1); }},
      {"ReqUndlStkLock", [&](bool r) { return Api().ReqUndlStkLock(Opaque<CReqUndlStkLockFieldEx>(r), 1); }},
      {"ReqQryCanWithdrawOrder", [&](bool r) { return Api().ReqQryCanWithdrawOrder(Opaque<CReqQryCanWithdrawOrderFieldEx>(r), 1); }},
      {"ReqBankDeriTrans", [&](bool r) { return Api().ReqBankDeriTrans(Opaque<CReqOptBankDeriTransFieldEx>(r), 1); }},
      {"ReqStateDeliHis", [&](bool r) { return Api().ReqStateDeliHis(Opaque<CReqOptStateDeliHisFieldEx>(r), 1); }},
      {"ReqIniMargin", [&](bool r) { return Api().ReqIniMargin(Opaque<CReqIniMarginFieldEx>(r), 1); }},
      {"ReqQryStatement", [&](bool r) { return Api().ReqQryStatement(Opaque<CReqStkStatementFieldEx>(r), 1); }},
      {"ReqLockInsert", [&](bool r) { return Api().ReqLockInsert(Opaque<CThostFtdcInputLockFieldEx>(r), 1); }},
      {"ReqCombActionInsert", [&](bool r) { return Api().ReqCombActionInsert(Opaque<CThostFtdcInputCombActionFieldEx>(r), 1); }},
      {"ReqQryProductExchRate", [&](bool r) { return Api().ReqQryProductExchRate(Opaque<CThostFtdcQryProductExchRateFieldEx>(r), 1); }},
      {"ReqQryLock", [&](bool r) { return Api().ReqQryLock(Opaque<CThostFtdcQryLockFieldEx>(r), 1); }},
      {"ReqQryLockPosition", [&](bool r) { return Api().ReqQryLockPosition(Opaque<CThostFtdcQryLockPositionFieldEx>(r), 1); }},
      {"ReqQryCombInstrumentGuard", [&](bool r) { return Api().ReqQryCombInstrumentGuard(Opaque<CThostFtdcQryCombInstrumentGuardFieldEx>(r), 1); }},
      {"ReqQryCombAction", [&](bool r) { return Api().ReqQryCombAction(Opaque<CThostFtdcQryCombActionFieldEx>(r), 1); }},
  };
  // Runs every operation once with a record and once with null, and names the operation and the
  // state in each failure.
  const auto expectZero = [&](const char* state) {
    for (const auto& [name, call] : operations) {
      EXPECT_EQ(call(true), 0) << name << ", " << state;
      EXPECT_EQ(call(false), 0) << name << " with a null record, " << state;
    }
  };

  expectZero("before Init");
  ASSERT_EQ(Start(), 0);
  expectZero("logged out");
  AnswerLogin("zero", "1");
  // Only calls made after the login stay recorded, so the empty check below covers the logged-in
  // round.
  Control().ClearCalls();
  expectZero("logged in");
  EXPECT_TRUE(Control().Calls().empty());
}

}  // namespace
}  // namespace ctp_adapter_test
