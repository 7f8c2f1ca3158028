// The stock counter adapter's own life and requests: the front split, the guard codes of every
// request and the records it builds for the counter (what both ma adapters share: MaAdapterTest).
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "CopyCheck.h"
#include "MaAdapterFixture.h"
#include "Win32/FixedText.h"

namespace {

using copy_check::ExpectCopied;
using copy_check::Sentinels;
using macli::CCliStkTradeApi;

// Tests the stock counter adapter by driving it through the fixture's Start and StartLoggedIn
// helpers and then reading what the stock counter control recorded. Starting splits the front
// address into the host and port handed to RegisterServer. Every request answers with a layered
// guard code: -11 before Start, -12 for a null record once started, a logged-out code until login,
// and 0 after login. Query and transfer requests are checked field by field against the counter
// records that the adapter builds from the client's records.
class MaStkAdapterTest : public ma_adapter::MaAdapterTest<ma_adapter::StockCounter> {};

// ---------------------------------------------------------------------------------------------
// Life

TEST_F(MaStkAdapterTest, TheFrontAddressSplitsAtItsLastColon) {
  // Sixty characters with no colon: the host comes back cut to its first 49 characters, and the
  // port falls to 0 as it does for "hostonly".
  const std::string sixty(60, 'h');
  struct Case {
    std::string front;
    std::string host;
    int port;
  };
  const Case cases[] = {
      {"10.0.0.1:7001", "10.0.0.1", 7001},
      {"a:b:9", "a:b", 9},
      {"hostonly", "hostonly", 0},
      {sixty, sixty.substr(0, 49), 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.front);
    // Clearing the recorded calls lets back() below see only this case's RegisterServer call.
    ma::StkControl().Reset();
    ASSERT_EQ(Start(c.front.c_str()), 0);
    // RegisterServer records the host as its text and the port as its first number; "a:b:9" splits
    // at the last colon, giving "a:b" and 9.
    const ma::RecordedCall server = ma::StkControl().CallsOf("RegisterServer").back();
    EXPECT_EQ(server.text, c.host);
    EXPECT_EQ(server.numbers[0], c.port);
    // 64 bytes is room for the longest expected host, the 49-character cut plus its terminator.
    char host[64] = {};
    int port = -1;
    adapter_->GetFrontAddress(host, &port);
    EXPECT_EQ(std::string(host), c.host);
    EXPECT_EQ(port, c.port);
  }
}

// ---------------------------------------------------------------------------------------------
// Guards

// Every request through the client's interface, with a record (or null).
struct GuardCase {
  const char* name;
  // Code returned for a real record after Start but before login: -13 for every request here
  // except ReqTradingAccountPasswordUpdate, which gives -1.
  int loggedOut;
  // Calls one request on the adapter, with a zeroed record when the flag is true and with null
  // when it is false.
  std::function<int(CThostFtdcTraderApiEx&, bool withRecord)> send;
};

// Record fixes the client record type for the auto* lambdas, and the record lives on the stack
// only for the one call.
template <class Record, class Send>
GuardCase Guard(const char* name, int loggedOut, Send send) {
  return {name, loggedOut, [send](CThostFtdcTraderApiEx& api, bool withRecord) {
            Record record{};
            return send(api, withRecord ? &record : nullptr);
          }};
}

// Sixteen requests; the login-with-record count below relies on each of them reaching the counter
// exactly once.
std::vector<GuardCase> GuardCases() {
  using Api = CThostFtdcTraderApiEx;
  return {
      Guard<CThostFtdcUserPasswordUpdateFieldEx>("ReqUserPasswordUpdate", -13,
                                                 [](Api& a, auto* r) { return a.ReqUserPasswordUpdate(r, 1); }),
      Guard<CThostFtdcTradingAccountPasswordUpdateFieldEx>(
          "ReqTradingAccountPasswordUpdate", -1, [](Api& a, auto* r) { return a.ReqTradingAccountPasswordUpdate(r, 1); }),
      Guard<CThostFtdcInputOrderFieldEx>("ReqOrderInsert", -13, [](Api& a, auto* r) { return a.ReqOrderInsert(r, 1); }),
      Guard<CThostFtdcInputOrderActionFieldEx>("ReqOrderAction", -13,
                                               [](Api& a, auto* r) { return a.ReqOrderAction(r, 1); }),
      Guard<CThostFtdcQryOrderFieldEx>("ReqQryOrder", -13, [](Api& a, auto* r) { return a.ReqQryOrder(r, 1); }),
      Guard<CThostFtdcQryTradeFieldEx>("ReqQryTrade", -13, [](Api& a, auto* r) { return a.ReqQryTrade(r, 1); }),
      Guard<CThostFtdcQryInvestorPositionFieldEx>("ReqQryInvestorPosition", -13,
                                                  [](Api& a, auto* r) { return a.ReqQryInvestorPosition(r, 1); }),
      Guard<CThostFtdcQryTradingAccountFieldEx>("ReqQryTradingAccount", -13,
                                                [](Api& a, auto* r) { return a.ReqQryTradingAccount(r, 1); }),
      Guard<CThostFtdcQryInstrumentFieldEx>("ReqQryInstrument", -13,
                                            [](Api& a, auto* r) { return a.ReqQryInstrument(r, 1); }),
      Guard<CThostFtdcQryContractBankFieldEx>("ReqQryContractBank", -13,
                                              [](Api& a, auto* r) { return a.ReqQryContractBank(r, 1); }),
      Guard<CThostFtdcReqQueryAccountFieldEx>("ReqQueryBankAccountMoneyByFuture", -13, [](Api& a, auto* r) {
        return a.ReqQueryBankAccountMoneyByFuture(r, 1);
      }),
      Guard<CThostFtdcQryTransferSerialFieldEx>("ReqQryTransferSerial", -13,
                                                [](Api& a, auto* r) { return a.ReqQryTransferSerial(r, 1); }),
      Guard<CReqMaxTradeQtyFieldEx>("ReqMaxTradeQty", -13, [](Api& a, auto* r) { return a.ReqMaxTradeQty(r, 1); }),
      Guard<CReqQryCanWithdrawOrderFieldEx>("ReqQryCanWithdrawOrder", -13,
                                            [](Api& a, auto* r) { return a.ReqQryCanWithdrawOrder(r, 1); }),
      Guard<CReqOptBankDeriTransFieldEx>("ReqBankDeriTrans", -13,
                                         [](Api& a, auto* r) { return a.ReqBankDeriTrans(r, 1); }),
      Guard<CReqStkStatementFieldEx>("ReqQryStatement", -13, [](Api& a, auto* r) { return a.ReqQryStatement(r, 1); }),
  };
}

TEST_F(MaStkAdapterTest, EveryRequestRefusesWithoutCounterRecordOrLogin) {
  const std::vector<GuardCase> cases = GuardCases();
  // Before Start even a real record is refused with -11, and ReqUserLogin is refused the same way.
  for (const GuardCase& c : cases) EXPECT_EQ(c.send(*adapter_, true), -11) << c.name;
  CThostFtdcReqUserLoginFieldEx login{};
  EXPECT_EQ(adapter_->ReqUserLogin(&login, 1), -11);

  ASSERT_EQ(Start(), 0);
  for (const GuardCase& c : cases) {
    // Null is checked before login state, so it gives -12 whether or not the client is logged in.
    EXPECT_EQ(c.send(*adapter_, false), -12) << c.name;
    EXPECT_EQ(c.send(*adapter_, true), c.loggedOut) << c.name;
  }
  EXPECT_EQ(adapter_->ReqUserLogin(nullptr, 1), -12);
  // No refused call, in any phase above, reached the counter.
  EXPECT_EQ(CounterRequests(), 0u);

  // Sets the logged-in flag directly instead of replaying a login answer.
  api_->GetSink().Status().SetLoggedIn(adapter_, true);  // what the login answer does
  for (const GuardCase& c : cases) EXPECT_EQ(c.send(*adapter_, true), 0) << c.name;
  EXPECT_EQ(adapter_->ReqUserLogin(&login, 1), 0);
  // 16 guarded requests plus the one login gives 17 counter requests.
  EXPECT_EQ(CounterRequests(), cases.size() + 1);
}

TEST_F(MaStkAdapterTest, HeartBeatHandsTheCallersRecordOnNullIncluded) {
  // Like the guarded requests, the heartbeat gives -11 before Start.
  EXPECT_EQ(adapter_->ReqHeartBeat(nullptr, 1), -11);
  ASSERT_EQ(Start(), 0);  // logged out: the heartbeat tests nothing else
  macli::CReqStkHeartBeatField beat{};
  fixed_text::SetText(beat.szClientInfo, "node-7");
  // Unlike the guarded requests, the heartbeat needs no login and accepts null after Start.
  EXPECT_EQ(adapter_->ReqHeartBeat(&beat, 8), 0);
  EXPECT_EQ(adapter_->ReqHeartBeat(nullptr, 9), 0);
  const std::vector<ma::RecordedCall> calls = ma::StkControl().CallsOf("ReqHeartBeat");
  ASSERT_EQ(calls.size(), 2u);
  // The caller's record is passed on with its text intact, and its request id 8 is kept as well.
  EXPECT_EQ(std::string(calls[0].GetRecord<macli::CReqStkHeartBeatField>().szClientInfo), "node-7");
  EXPECT_EQ(calls[0].requestId, 8);
  // The null heartbeat reaches the counter as a call that carries no record.
  EXPECT_FALSE(calls[1].HasRecord());
}

TEST_F(MaStkAdapterTest, RegisterAcctSendsItsCharacterAndText) {
  EXPECT_EQ(adapter_->RegisterAcct(1, 2, 3, 'Z', "acct"), -11);
  ASSERT_EQ(Start(), 0);
  EXPECT_EQ(adapter_->RegisterAcct(1, 2, 3, 'Z', "acct"), 0);
  const ma::RecordedCall call = ma::StkControl().CallsOf("RegisterAcct").at(0);
  EXPECT_EQ(call.text, "acct");
  // The account character travels among the call's numbers, not in its text.
  EXPECT_EQ(call.numbers[0], 'Z');
}

// ---------------------------------------------------------------------------------------------
// Records sent to the counter

TEST_F(MaStkAdapterTest, QueriesCopyTheirFieldsAtTheirOffsets) {
  StartLoggedIn();
  // Sentinels fills the client record so that each copied field can be told apart. In each entry
  // below, the first numbers walk through the client record in order, while the second numbers
  // jump about the counter record.
  const auto position = Sentinels<CThostFtdcQryInvestorPositionFieldEx>();
  ASSERT_EQ(adapter_->ReqQryInvestorPosition(&position, 1), 0);
  // A position query goes to the counter as ReqQryExpendableShares, not as a position request.
  ExpectCopied(Sent<macli::CReqStkQryExpendableSharesField>("ReqQryExpendableShares"), position,
               {{0, 136, 8, false}, {8, 144, 8, false}, {16, 152, 3, true}, {19, 244, 9, true}, {28, 192, 9, true},
                {37, 203, 1, false}, {38, 155, 11, true}, {49, 204, 33, true}, {82, 240, 1, false}});

  const auto withdrawable = Sentinels<CReqQryCanWithdrawOrderFieldEx>();
  ASSERT_EQ(adapter_->ReqQryCanWithdrawOrder(&withdrawable, 2), 0);
  ExpectCopied(Sent<macli::CReqStkQryCanWithdrawOrderField>("ReqQryCanWithdrawOrder"), withdrawable,
               {{0, 0, 8, false}, {8, 8, 8, false}, {16, 16, 3, true}, {19, 132, 9, true}, {28, 72, 11, true},
                {39, 141, 1, false}, {40, 19, 11, true}, {51, 92, 1, false}, {52, 93, 36, true},
                {88, 128, 4, false}, {92, 144, 4, false}});

  const auto maximum = Sentinels<CReqMaxTradeQtyFieldEx>();
  ASSERT_EQ(adapter_->ReqMaxTradeQty(&maximum, 3), 0);
  // Client bytes 41 to 51 appear in no entry, so none of them is expected in the counter record.
  ExpectCopied(Sent<macli::CReqStkMaxTradeQtyField>("ReqMaxTradeQty"), maximum,
               {{0, 0, 8, false}, {8, 8, 8, false}, {16, 16, 3, true}, {19, 47, 9, true}, {28, 56, 13, true},
                {52, 68, 4, false}, {56, 72, 4, false}, {60, 178, 1, false}, {61, 19, 11, true}, {72, 179, 3, true},
                {75, 182, 17, true}});
}

TEST_F(MaStkAdapterTest, BankQueryGoesOutEmptyAndTransferSendsKindTwoAndTheDirection) {
  StartLoggedIn();
  const auto bank = Sentinels<CThostFtdcQryContractBankFieldEx>();
  ASSERT_EQ(adapter_->ReqQryContractBank(&bank, 1), 0);
  // The empty list means that no field of the client's bank query is expected in the counter
  // record.
  ExpectCopied(Sent<macli::CReqStkBankTransBasicInfoField>("ReqQryBankTransBasicInfo"), bank, {});

  CReqOptBankDeriTransFieldEx transfer{};
  // The client's transfer type '1' is not carried over: the counter record's bank transfer type is
  // '2'. The direction and the amount text are copied as given.
  transfer.chTransType = '1';
  transfer.chTransDirection = '1';
  fixed_text::SetText(transfer.szTransAmt, "250.00");
  ASSERT_EQ(adapter_->ReqBankDeriTrans(&transfer, 2), 0);
  const auto sent = Sent<macli::CReqStkBankStkTransField>("ReqBankStkTrans");
  EXPECT_EQ(sent.chBankTranType, '2');
  EXPECT_EQ(sent.chTransDirection, '1');
  EXPECT_EQ(std::string(sent.szTransAmt), "250.00");
}

}  // namespace
