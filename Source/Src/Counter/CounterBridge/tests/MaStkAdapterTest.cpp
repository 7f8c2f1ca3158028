// The stock counter adapter's life and requests: the front split, the guard codes of every
// request, the records it builds for the counter, what Init prints, and its log.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "CopyCheck.h"
#include "CounterBridge/Common/ModuleObjects.h"
#include "CounterBridge/Ma/JZ_STK_TradeApi.h"
#include "TestSupport/ManualClock.h"
#include "TestSupport/TempDirTest.h"
#include "Vendors/Ma/MaControl.h"
#include "Win32/FixedText.h"

namespace {

using copy_check::ExpectCopied;
using copy_check::Sentinels;
using macli::CCliStkTradeApi;

class MaStkAdapterTest : public testing_support::TempDirTest {
 public:
  static constexpr const char* kLogFile = "log/szjz_api_20191216.log";  // the manual clock's day

 protected:
  void SetUp() override {
    TempDirTest::SetUp();
    ma::StkControl().Reset();
    adapter_ = CThostFtdcTraderApiEx::CreateFtdcTraderApi(3);
    ASSERT_NE(adapter_, nullptr);
    adapter_->m_nCounterType = 3;
    api_ = dynamic_cast<CJZ_STK_TradeApi*>(adapter_);
    ASSERT_NE(api_, nullptr);
  }
  void TearDown() override {
    adapter_->Release();  // the module keeps the adapter itself
    g_jzApiLog.Close();
    ma::StkControl().Reset();
    TempDirTest::TearDown();
  }

  int Start(const char* front = "10.0.0.2:9001") {
    adapter_->RegisterFront(front);
    testing::internal::CaptureStdout();
    const int result = adapter_->Init("flow");
    printed_ = testing::internal::GetCapturedStdout();
    return result;
  }
  void StartLoggedIn() {
    ASSERT_EQ(Start(), 0);
    LogInAsTheAnswerWould();
  }
  template <class Record>
  static Record Sent(const char* operation) {
    const std::vector<ma::RecordedCall> calls = ma::StkControl().CallsOf(operation);
    EXPECT_EQ(calls.size(), 1u) << operation;
    return calls.empty() ? Record{} : calls.back().GetRecord<Record>();
  }
  static std::size_t CounterRequests() {
    std::size_t requests = 0;
    for (const ma::RecordedCall& call : ma::StkControl().Calls()) requests += call.name.starts_with("Req") ? 1 : 0;
    return requests;
  }
  static std::string LogText() {
    g_jzApiLog.Close();
    return std::filesystem::exists(kLogFile) ? ReadFile(kLogFile) : std::string();
  }

  // What the login answer does to the adapter.
  void LogInAsTheAnswerWould() {
    static_cast<CJZ_STK_TradeApi*>(adapter_)->GetSink().Status().SetLoggedIn(adapter_, true);
  }

  testing_support::ManualClock clock_;
  CThostFtdcTraderApiEx* adapter_ = nullptr;
  CJZ_STK_TradeApi* api_ = nullptr;
  std::string printed_;
};

// ---------------------------------------------------------------------------------------------
// Life

TEST_F(MaStkAdapterTest, TheFrontAddressSplitsAtItsLastColon) {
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
    ma::StkControl().Reset();
    ASSERT_EQ(Start(c.front.c_str()), 0);
    const ma::RecordedCall server = ma::StkControl().CallsOf("RegisterServer").back();
    EXPECT_EQ(server.text, c.host);
    EXPECT_EQ(server.numbers[0], c.port);
    char host[64] = {};
    int port = -1;
    adapter_->GetFrontAddress(host, &port);
    EXPECT_EQ(std::string(host), c.host);
    EXPECT_EQ(port, c.port);
  }
}

TEST_F(MaStkAdapterTest, InitPrintsWhetherTheCounterStartedAndKeepsAFailedCounter) {
  ASSERT_EQ(Start(), 0);
  EXPECT_EQ(printed_, "init success\n");
  ma::StkControl().SetNextResult(&CCliStkTradeApi::Init, -1);
  EXPECT_EQ(Start(), -1);
  EXPECT_EQ(printed_, "Init失败\n");
  EXPECT_NE(api_->GetCounterApi(), nullptr);
  EXPECT_EQ(ma::StkControl().LiveApiCount(), 1);  // the first one was ended by the second Init
  EXPECT_EQ(Start(), 0);
  EXPECT_EQ(ma::StkControl().LiveApiCount(), 1);
  adapter_->Release();
  EXPECT_EQ(api_->GetCounterApi(), nullptr);
  EXPECT_EQ(ma::StkControl().LiveApiCount(), 0);
}

// ---------------------------------------------------------------------------------------------
// Guards

// Every request through the client's interface, with a record (or null).
struct GuardCase {
  const char* name;
  int loggedOut;
  std::function<int(CThostFtdcTraderApiEx&, bool withRecord)> send;
};

template <class Record, class Send>
GuardCase Guard(const char* name, int loggedOut, Send send) {
  return {name, loggedOut, [send](CThostFtdcTraderApiEx& api, bool withRecord) {
            Record record{};
            return send(api, withRecord ? &record : nullptr);
          }};
}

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
  for (const GuardCase& c : cases) EXPECT_EQ(c.send(*adapter_, true), -11) << c.name;
  CThostFtdcReqUserLoginFieldEx login{};
  EXPECT_EQ(adapter_->ReqUserLogin(&login, 1), -11);

  ASSERT_EQ(Start(), 0);
  for (const GuardCase& c : cases) {
    EXPECT_EQ(c.send(*adapter_, false), -12) << c.name;
    EXPECT_EQ(c.send(*adapter_, true), c.loggedOut) << c.name;
  }
  EXPECT_EQ(adapter_->ReqUserLogin(nullptr, 1), -12);
  EXPECT_EQ(CounterRequests(), 0u);

  LogInAsTheAnswerWould();
  for (const GuardCase& c : cases) EXPECT_EQ(c.send(*adapter_, true), 0) << c.name;
  EXPECT_EQ(adapter_->ReqUserLogin(&login, 1), 0);
  EXPECT_EQ(CounterRequests(), cases.size() + 1);
}

TEST_F(MaStkAdapterTest, HeartBeatHandsTheCallersRecordOnNullIncluded) {
  EXPECT_EQ(adapter_->ReqHeartBeat(nullptr, 1), -11);
  ASSERT_EQ(Start(), 0);  // logged out: the heartbeat tests nothing else
  macli::CReqStkHeartBeatField beat{};
  fixed_text::SetText(beat.szClientInfo, "node-7");
  EXPECT_EQ(adapter_->ReqHeartBeat(&beat, 8), 0);
  EXPECT_EQ(adapter_->ReqHeartBeat(nullptr, 9), 0);
  const std::vector<ma::RecordedCall> calls = ma::StkControl().CallsOf("ReqHeartBeat");
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(std::string(calls[0].GetRecord<macli::CReqStkHeartBeatField>().szClientInfo), "node-7");
  EXPECT_EQ(calls[0].requestId, 8);
  EXPECT_FALSE(calls[1].HasRecord());
}

TEST_F(MaStkAdapterTest, RegisterAcctSendsItsCharacterAndText) {
  EXPECT_EQ(adapter_->RegisterAcct(1, 2, 3, 'Z', "acct"), -11);
  ASSERT_EQ(Start(), 0);
  EXPECT_EQ(adapter_->RegisterAcct(1, 2, 3, 'Z', "acct"), 0);
  const ma::RecordedCall call = ma::StkControl().CallsOf("RegisterAcct").at(0);
  EXPECT_EQ(call.text, "acct");
  EXPECT_EQ(call.numbers[0], 'Z');
}

// ---------------------------------------------------------------------------------------------
// Records sent to the counter

TEST_F(MaStkAdapterTest, OrderInsertCopiesTheCounterBlockAtItsOffsets) {
  StartLoggedIn();
  const auto order = Sentinels<CThostFtdcInputOrderFieldEx>();
  ASSERT_EQ(adapter_->ReqOrderInsert(&order, 3), 0);
  ExpectCopied(Sent<macli::CReqStkOrderField>("ReqOrder"), order,
               {{0, 552, 8, false},     {8, 560, 8, false},     {16, 572, 3, true},     {19, 69, 9, true},
                {28, 603, 14, true},    {56, 616, 8, false},    {64, 624, 4, false},    {68, 628, 4, false},
                {72, 632, 12, true},    {84, 644, 4, false},    {88, 1273, 257, true},  {345, 648, 257, true},
                {602, 905, 1, false},   {603, 906, 257, true},  {860, 1530, 9, true},   {869, 1539, 3, true},
                {872, 1542, 3, true},   {875, 575, 11, true},   {888, 1548, 4, false},  {892, 1552, 1, false},
                {893, 1553, 11, true},  {904, 1564, 4, false},  {908, 1568, 9, true},   {917, 1577, 11, true},
                {928, 1588, 24, true},  {952, 1612, 4, false},  {956, 1616, 11, true},  {967, 1627, 33, true},
                {1000, 1660, 4, false}, {1004, 1664, 1, false}, {1005, 1665, 1, false}, {1006, 1666, 1, false},
                {1007, 1667, 11, true}, {1018, 1678, 11, true}, {1029, 1689, 7, true}});
}

TEST_F(MaStkAdapterTest, QueriesCopyTheirFieldsAtTheirOffsets) {
  StartLoggedIn();
  const auto position = Sentinels<CThostFtdcQryInvestorPositionFieldEx>();
  ASSERT_EQ(adapter_->ReqQryInvestorPosition(&position, 1), 0);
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
  ExpectCopied(Sent<macli::CReqStkMaxTradeQtyField>("ReqMaxTradeQty"), maximum,
               {{0, 0, 8, false}, {8, 8, 8, false}, {16, 16, 3, true}, {19, 47, 9, true}, {28, 56, 13, true},
                {52, 68, 4, false}, {56, 72, 4, false}, {60, 178, 1, false}, {61, 19, 11, true}, {72, 179, 3, true},
                {75, 182, 17, true}});
}

TEST_F(MaStkAdapterTest, BankQueryGoesOutEmptyAndTransferSendsKindTwoAndTheDirection) {
  StartLoggedIn();
  const auto bank = Sentinels<CThostFtdcQryContractBankFieldEx>();
  ASSERT_EQ(adapter_->ReqQryContractBank(&bank, 1), 0);
  ExpectCopied(Sent<macli::CReqStkBankTransBasicInfoField>("ReqQryBankTransBasicInfo"), bank, {});

  CReqOptBankDeriTransFieldEx transfer{};
  transfer.chTransType = '1';
  transfer.chTransDirection = '1';
  fixed_text::SetText(transfer.szTransAmt, "250.00");
  ASSERT_EQ(adapter_->ReqBankDeriTrans(&transfer, 2), 0);
  const auto sent = Sent<macli::CReqStkBankStkTransField>("ReqBankStkTrans");
  EXPECT_EQ(sent.chBankTranType, '2');
  EXPECT_EQ(sent.chTransDirection, '1');
  EXPECT_EQ(std::string(sent.szTransAmt), "250.00");
}

// ---------------------------------------------------------------------------------------------
// The log

TEST_F(MaStkAdapterTest, NoSecretValueReachesTheLog) {
  WriteFile("config_jz.ini", "[JZSettings]\r\nENABLE_LOG=1\r\n");
  StartLoggedIn();
  CThostFtdcReqUserLoginFieldEx login{};
  fixed_text::SetText(login.szAcctId, "10001");
  fixed_text::SetText(login.szAuthData, "SecretAuth1");
  fixed_text::SetText(login.szEncryptKey, "SecretKey2");
  CThostFtdcUserPasswordUpdateFieldEx change{};
  fixed_text::SetText(change.szNewAuthData, "SecretNew3");
  CThostFtdcTradingAccountPasswordUpdateFieldEx fund{};
  fund.llCuacctCode = 20001;
  fixed_text::SetText(fund.szOldFundPwd, "SecretOld4");
  fixed_text::SetText(fund.szNewFundPwd, "SecretNew5");
  CReqOptBankDeriTransFieldEx transfer{};
  fixed_text::SetText(transfer.szFundPwd, "SecretFund6");
  fixed_text::SetText(transfer.szBankPwd, "SecretBank7");
  CThostFtdcReqQueryAccountFieldEx balance{};
  fixed_text::SetText(balance.szText1002, "SecretFund8");
  fixed_text::SetText(balance.szText1040, "SecretBank9");
  ASSERT_EQ(adapter_->ReqUserLogin(&login, 1), 0);
  ASSERT_EQ(adapter_->ReqUserPasswordUpdate(&change, 2), 0);
  ASSERT_EQ(adapter_->ReqTradingAccountPasswordUpdate(&fund, 3), 0);
  ASSERT_EQ(adapter_->ReqBankDeriTrans(&transfer, 4), 0);
  ASSERT_EQ(adapter_->ReqQueryBankAccountMoneyByFuture(&balance, 5), 0);
  EXPECT_EQ(std::string(adapter_->GetPassword()), "SecretAuth1");
  EXPECT_EQ(std::string(Sent<macli::CReqStkChgFundPwdField>("ReqChgFundPwd").szNewFundPwd), "SecretNew5");

  const std::string log = LogText();
  for (const char* secret : {"SecretAuth1", "SecretKey2", "SecretNew3", "SecretOld4", "SecretNew5", "SecretFund6",
                             "SecretBank7", "SecretFund8", "SecretBank9"}) {
    EXPECT_EQ(log.find(secret), std::string::npos) << secret;
  }
  EXPECT_NE(log.find("CJZ_STK_TradeApi::Init, RegisterServer(szIP=[10.0.0.2], iPort=[9001])"), std::string::npos);
  EXPECT_NE(log.find("ReqUserLogin, szAcctType=, szAcctId=10001, chUseScope=, chAuthType=, szAuthData=******"),
            std::string::npos)
      << log;
  EXPECT_NE(log.find("CJZ_STK_TradeApi::ReqUserPasswordUpdate, szNewPwd=******"), std::string::npos) << log;
  EXPECT_NE(log.find("CJZ_STK_TradeApi::ReqTradingAccountPasswordUpdate, llCuacctCodentID=20001"), std::string::npos)
      << log;
  EXPECT_NE(log.find("CJZ_STK_TradeApi::ReqBankDeriTrans, nRequestID=[4]"), std::string::npos) << log;
}

}  // namespace
