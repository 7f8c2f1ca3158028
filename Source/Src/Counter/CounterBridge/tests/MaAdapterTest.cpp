// The option counter adapter's life and requests: its states against the guard codes, the
// records it builds for the counter, the settlement-confirmation markers and its log.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "CounterBridge/Common/ModuleObjects.h"
#include "CounterBridge/Ma/JZ_TradeApi.h"
#include "CounterBridge/Ma/SettlementMarker.h"
#include "CopyCheck.h"
#include "TestSupport/ManualClock.h"
#include "TestSupport/TempDirTest.h"
#include "Vendors/Ma/MaControl.h"

namespace {

using copy_check::ExpectCopied;
using copy_check::FieldPlace;
using copy_check::Sentinels;

using macli::CCliOptTradeApi;

class MaAdapterTest : public testing_support::TempDirTest {
 public:
  static constexpr const char* kLogFile = "log/szjz_api_20191216.log";  // the manual clock's day

 protected:
  void SetUp() override {
    TempDirTest::SetUp();
    ma::OptControl().Reset();
    adapter_ = CThostFtdcTraderApiEx::CreateFtdcTraderApi(2);
    ASSERT_NE(adapter_, nullptr);
    adapter_->m_nCounterType = 2;
    api_ = dynamic_cast<CJZ_TradeApi*>(adapter_);
    ASSERT_NE(api_, nullptr);
  }

  void TearDown() override {
    adapter_->Release();  // the module keeps the adapter itself
    g_jzApiLog.Close();
    ma::OptControl().Reset();
    TempDirTest::TearDown();
  }

  int Start() {
    adapter_->RegisterFront("10.0.0.2:9001");
    return adapter_->Init("flow");
  }
  void StartLoggedIn() {
    ASSERT_EQ(Start(), 0);
    // What the login answer does.
    static_cast<CJZ_TradeApi*>(adapter_)->GetSink().Status().SetLoggedIn(adapter_, true);
  }

  template <class Record>
  static Record Sent(const char* operation) {
    const std::vector<ma::RecordedCall> calls = ma::OptControl().CallsOf(operation);
    EXPECT_EQ(calls.size(), 1u) << operation;
    return calls.empty() ? Record{} : calls.back().GetRecord<Record>();
  }
  static std::size_t CounterRequests() {
    std::size_t requests = 0;
    for (const ma::RecordedCall& call : ma::OptControl().Calls()) {
      requests += call.name.starts_with("Req") ? 1 : 0;
    }
    return requests;
  }
  static std::string LogText() {
    g_jzApiLog.Close();
    return std::filesystem::exists(kLogFile) ? ReadFile(kLogFile) : std::string();
  }

  testing_support::ManualClock clock_;
  CThostFtdcTraderApiEx* adapter_ = nullptr;
  CJZ_TradeApi* api_ = nullptr;
};

// ---------------------------------------------------------------------------------------------
// States and guards

enum class State { Created, Started, LoggedIn, Disconnected, Released };

TEST_F(MaAdapterTest, EachStateGivesTheGuardCodes) {
  struct Case {
    State state;
    int order;     // ReqOrderInsert
    int login;     // ReqUserLogin
    int heartbeat;
  };
  const Case cases[] = {
      {State::Created, -11, -11, -11},
      {State::Started, -13, 0, 0},
      {State::LoggedIn, 0, 0, 0},
      {State::Disconnected, -13, 0, 0},
      {State::Released, -11, -11, -11},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.state));
    CJZ_TradeApi* api = CJZ_TradeApi::Create();
    if (c.state != State::Created) {
      ASSERT_EQ(api->Init(""), 0);
    }
    if (c.state == State::LoggedIn) api->GetSink().Status().SetLoggedIn(api, true);
    if (c.state == State::Disconnected) {
      api->GetSink().Status().SetLoggedIn(api, true);
      api->GetSink().Status().SetDisconnected(api);  // what the disconnect answer does
    }
    if (c.state == State::Released) api->Release();
    CThostFtdcInputOrderFieldEx order{};
    CThostFtdcReqUserLoginFieldEx login{};
    EXPECT_EQ(api->ReqOrderInsert(&order, 1), c.order);
    EXPECT_EQ(api->ReqUserLogin(&login, 1), c.login);
    EXPECT_EQ(api->ReqHeartBeat(nullptr, 1), c.heartbeat);
    if (c.state != State::Created && c.state != State::Released) {
      EXPECT_EQ(api->ReqOrderInsert(nullptr, 1), -12);
      EXPECT_EQ(api->ReqQryExpendableCvdStk(nullptr, 1), -12);
    }
    api->Release();
  }
}

TEST_F(MaAdapterTest, ReleaseEndsOnlyTheCounterAndInitStartsAgain) {
  ASSERT_EQ(Start(), 0);
  ASSERT_EQ(Start(), 0);  // the first counter object is stopped before the second is made
  const std::vector<ma::RecordedCall> calls = ma::OptControl().Calls();
  std::vector<std::string> life;
  const int first = ma::OptControl().CallsOf("Create").at(0).api;
  for (const auto& call : calls) {
    if (call.name == "Create" || call.name == "Exit" || call.name == "Delete") {
      life.push_back(call.name + std::to_string(call.api - first));
    }
  }
  EXPECT_EQ(life, (std::vector<std::string>{"Create0", "Exit0", "Delete0", "Create1"}));

  adapter_->Release();
  adapter_->Release();  // nothing left to end
  EXPECT_EQ(api_->GetCounterApi(), nullptr);
  EXPECT_EQ(ma::OptControl().LiveApiCount(), 0);
  EXPECT_EQ(ma::OptControl().CallsOf("Exit").size(), 2u);
  EXPECT_EQ(Start(), 0);
  EXPECT_NE(api_->GetCounterApi(), nullptr);
}

TEST_F(MaAdapterTest, AFailingCounterInitFailsAndKeepsTheCounterObject) {
  ma::OptControl().SetNextResult(&CCliOptTradeApi::Init, -1);
  testing::internal::CaptureStdout();
  EXPECT_EQ(Start(), -1);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");  // Init prints nothing
  EXPECT_NE(api_->GetCounterApi(), nullptr);
  EXPECT_EQ(ma::OptControl().LiveApiCount(), 1);
  EXPECT_EQ(Start(), 0);  // replaces it
  EXPECT_EQ(ma::OptControl().LiveApiCount(), 1);
  const ma::RecordedCall server = ma::OptControl().CallsOf("RegisterServer").back();
  EXPECT_EQ(server.text, "10.0.0.2");
  EXPECT_EQ(server.numbers[0], 9001);
}

TEST_F(MaAdapterTest, UnsupportedSlotsAndTheLocalCheckSendNothing) {
  StartLoggedIn();
  CThostFtdcUserLogoutFieldEx logout{};
  CReqStkStatementFieldEx* statement = nullptr;
  EXPECT_EQ(adapter_->ReqUserLogout(&logout, 1), 0);
  EXPECT_EQ(adapter_->ReqQryStatement(statement, 1), 0);
  EXPECT_EQ(adapter_->ReqReserved19(1, 2), 0);
  CThostFtdcQrySettlementInfoConfirmFieldEx query{};
  fixed_text::SetText(query.InvestorID, "A1");
  EXPECT_EQ(adapter_->ReqQrySettlementInfoConfirm(&query, 1), 1);
  ASSERT_TRUE(ma::OptControl().WaitUntilDrained());
  EXPECT_EQ(CounterRequests(), 0u);
}

TEST_F(MaAdapterTest, BothPasswordUpdatesAreOneCounterCallWithOneEntryLine) {
  WriteFile("config_jz.ini", "[JZSettings]\r\nENABLE_LOG=1\r\n");
  StartLoggedIn();
  CThostFtdcUserPasswordUpdateFieldEx user{};
  user.llUserCode = 11;
  user.chUseScope = '1';
  CThostFtdcTradingAccountPasswordUpdateFieldEx account{};
  account.llUserCode = 12;
  account.chUseScope = '2';
  EXPECT_EQ(adapter_->ReqUserPasswordUpdate(&user, 5), 0);
  EXPECT_EQ(adapter_->ReqTradingAccountPasswordUpdate(&account, 6), 0);
  const auto calls = ma::OptControl().CallsOf(&CCliOptTradeApi::ReqChangePwd);
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].GetRecord<macli::CReqOptChangePwdField>().chUseScope, '1');
  EXPECT_EQ(calls[1].GetRecord<macli::CReqOptChangePwdField>().llUserCode, 12);
  const std::string log = LogText();
  EXPECT_NE(log.find("CJZ_TradeApi::ReqUserPasswordUpdate, nRequestID=[5]"), std::string::npos);
  EXPECT_NE(log.find("CJZ_TradeApi::ReqUserPasswordUpdate, nRequestID=[6]"), std::string::npos);
}

// ---------------------------------------------------------------------------------------------
// Records sent to the counter

TEST_F(MaAdapterTest, OrderInsertCopiesEveryCounterFieldAtItsOffset) {
  StartLoggedIn();
  const auto order = Sentinels<CThostFtdcInputOrderFieldEx>();
  ASSERT_EQ(adapter_->ReqOrderInsert(&order, 3), 0);
  ExpectCopied(Sent<macli::CReqOptOrderField>("ReqOrder"), order,
               {{0, 552, 8, false},    {8, 560, 8, false},    {16, 568, 4, false},  {20, 572, 3, true},
                {23, 575, 11, true},   {34, 586, 17, true},   {51, 603, 13, true},  {64, 616, 8, false},
                {72, 624, 4, false},   {76, 628, 4, false},   {80, 632, 12, true},  {92, 644, 4, false},
                {96, 648, 257, true},  {353, 905, 1, false},  {354, 906, 257, true}, {611, 1163, 65, true},
                {676, 1239, 1, false}, {677, 1240, 33, true}});
}

TEST_F(MaAdapterTest, TransferSerialQueryKeepsItsTwentyFourBytes) {
  StartLoggedIn();
  const auto query = Sentinels<CThostFtdcQryTransferSerialFieldEx>();
  ASSERT_EQ(adapter_->ReqQryTransferSerial(&query, 3), 0);
  const auto sent = Sent<macli::CReqOptBankDeriTransHisField>("ReqBankDeriTransHis");
  EXPECT_EQ(std::memcmp(reinterpret_cast<const char*>(&sent) + 16, reinterpret_cast<const char*>(&query) + 48, 24), 0);
  EXPECT_EQ(sent.llSerialNo, query.llSerialNo);
  EXPECT_EQ(sent.chCurrency, query.chCurrency);
}

TEST_F(MaAdapterTest, HandedOnRecordsReachTheCounterByteForByteWithoutLogin) {
  ASSERT_EQ(Start(), 0);  // not logged in: these slots do not ask
  const auto stock = Sentinels<CReqExpendableCvdStkFieldEx>();
  const auto lock = Sentinels<CReqUndlStkLockFieldEx>();
  const auto withdrawable = Sentinels<CReqQryCanWithdrawOrderFieldEx>();
  const long long id = 1LL << 40;
  EXPECT_EQ(adapter_->ReqQryExpendableCvdStk(&stock, id), 0);
  EXPECT_EQ(adapter_->ReqUndlStkLock(&lock, id), 0);
  EXPECT_EQ(adapter_->ReqQryCanWithdrawOrder(&withdrawable, id), 0);
  const auto sentStock = Sent<macli::CReqOptExpendableCvdStkField>("ReqQryExpendableCvdStk");
  const auto sentLock = Sent<macli::CReqOptUndlStkLockField>("ReqUndlStkLock");
  const auto sentWithdrawable = Sent<macli::CReqOptCanWithdrawOrderField>("ReqQryCanWithdrawOrder");
  EXPECT_EQ(std::memcmp(&sentStock, &stock, sizeof stock), 0);
  EXPECT_EQ(std::memcmp(&sentLock, &lock, sizeof lock), 0);
  EXPECT_EQ(std::memcmp(&sentWithdrawable, &withdrawable, sizeof withdrawable), 0);
  EXPECT_EQ(ma::OptControl().CallsOf("ReqUndlStkLock").at(0).requestId, id);
}

// ---------------------------------------------------------------------------------------------
// Settlement-confirmation markers

class MaSettlementMarkerTest : public testing_support::TempDirTest {
 protected:
  void SetUp() override {
    TempDirTest::SetUp();
    clock_.SetLocalTime(2026, 3, 5, 10, 0, 0);
  }
  static bool Exists(const std::string& name) { return std::filesystem::exists(name); }

  testing_support::ManualClock clock_;
};

TEST_F(MaSettlementMarkerTest, TheDateTextPadsTheDayWithABlank) {
  EXPECT_EQ(SettlementDateText(), "202603 5");
  clock_.SetLocalTime(2026, 12, 15, 10, 0, 0);
  EXPECT_EQ(SettlementDateText(), "20261215");
}

TEST_F(MaSettlementMarkerTest, APresentMarkerAnswersZeroAndDeletesNothing) {
  WriteFile("A1_202603 5_JSD.txt", "");
  WriteFile("A1_202603 4_JSD.txt", "");
  EXPECT_EQ(CheckSettlementMarker("A1"), 0);
  EXPECT_TRUE(Exists("A1_202603 4_JSD.txt"));
}

TEST_F(MaSettlementMarkerTest, AnAbsentMarkerDeletesOnlyStaleMarkers) {
  WriteFile("A1_202603 4_JSD.txt", "");
  WriteFile("B2_202603 5_JSD.txt", "");   // another account's of today
  WriteFile("B2_20260228_JSD.txt", "");
  WriteFile("odd_JSD.txt", "");
  WriteFile("keep.txt", "");
  std::filesystem::create_directory("x_JSD.txt");
  EXPECT_EQ(CheckSettlementMarker("A1"), 1);
  EXPECT_FALSE(Exists("A1_202603 4_JSD.txt"));
  EXPECT_FALSE(Exists("B2_20260228_JSD.txt"));
  EXPECT_FALSE(Exists("odd_JSD.txt"));
  EXPECT_TRUE(Exists("B2_202603 5_JSD.txt"));
  EXPECT_TRUE(Exists("keep.txt"));
  EXPECT_TRUE(std::filesystem::is_directory("x_JSD.txt"));
}

TEST_F(MaSettlementMarkerTest, HostileAccountsTouchNoFile) {
  WriteFile("A1_202603 4_JSD.txt", "");
  std::filesystem::create_directory("sub");
  WriteFile("sub/C_202603 5_JSD.txt", "");
  for (const char* account : {"", "..", "../A1", "sub/C", "sub\\C", "a..b"}) {
    SCOPED_TRACE(account);
    EXPECT_EQ(CheckSettlementMarker(account), 1);
    EXPECT_TRUE(Exists("A1_202603 4_JSD.txt"));
  }
}

// ---------------------------------------------------------------------------------------------
// The log

TEST_F(MaAdapterTest, NoSecretValueReachesTheLog) {
  WriteFile("config_jz.ini", "[JZSettings]\r\nENABLE_LOG=1\r\n");
  StartLoggedIn();
  CThostFtdcReqUserLoginFieldEx login{};
  fixed_text::SetText(login.szAcctId, "10001");
  fixed_text::SetText(login.szAuthData, "SecretAuth1");
  fixed_text::SetText(login.szEncryptKey, "SecretKey2");
  CThostFtdcUserPasswordUpdateFieldEx change{};
  fixed_text::SetText(change.szOldAuthData, "SecretOld3");
  fixed_text::SetText(change.szNewAuthData, "SecretNew4");
  CReqOptBankDeriTransFieldEx transfer{};
  fixed_text::SetText(transfer.szFundPwd, "SecretFund5");
  fixed_text::SetText(transfer.szBankPwd, "SecretBank6");
  fixed_text::SetText(transfer.szTransAmt, "100");
  ASSERT_EQ(adapter_->ReqUserLogin(&login, 1), 0);
  ASSERT_EQ(adapter_->ReqUserPasswordUpdate(&change, 2), 0);
  ASSERT_EQ(adapter_->ReqBankDeriTrans(&transfer, 3), 0);
  EXPECT_EQ(std::string(adapter_->GetPassword()), "SecretAuth1");

  const std::string log = LogText();
  for (const char* secret : {"SecretAuth1", "SecretKey2", "SecretOld3", "SecretNew4", "SecretFund5", "SecretBank6"}) {
    EXPECT_EQ(log.find(secret), std::string::npos) << secret;
  }
  EXPECT_NE(log.find("ReqUserLogin, szAcctType=, szAcctId=10001, chUseScope=, chAuthType=, szAuthData=******"),
            std::string::npos)
      << log;
  // Empty secrets are masked too.
  EXPECT_NE(log.find("szEncryptKey=******]"), std::string::npos) << log;
  EXPECT_NE(log.find("ReqBankDeriTrans, llCuacctCode=0, chTransType=, szTransAmt=100"), std::string::npos) << log;
}

}  // namespace
