// The ma counters' adapters, life and requests. Typed over the counter: a failing Init, the
// counter object's life, the order record sent and the secrets kept out of the log. Then the
// option counter's own: its states against the guard codes, the records it hands on, the
// settlement-confirmation markers.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "CounterBridge/Ma/SettlementMarker.h"
#include "CopyCheck.h"
#include "MaAdapterFixture.h"
#include "Win32/FixedText.h"

namespace {

using copy_check::ExpectCopied;
using copy_check::FieldPlace;
using copy_check::Sentinels;
using ma_adapter::OptionCounter;
using ma_adapter::StockCounter;

using macli::CCliOptTradeApi;

// ---------------------------------------------------------------------------------------------
// Both counters

// Where each counter's order record takes the client's order fields.
std::vector<FieldPlace> OrderPlaces(OptionCounter) {
  // Tag overload chosen by the empty counter type, so the typed test picks its table with
  // OrderPlaces(TypeParam{}). ExpectCopied checks the sent record against the client's order entry
  // by entry. A change to the layout of either counter record or of the client's order has to be
  // matched in these entries.
  return {{0, 552, 8, false},    {8, 560, 8, false},    {16, 568, 4, false},   {20, 572, 3, true},
          {23, 575, 11, true},   {34, 586, 17, true},   {51, 603, 13, true},   {64, 616, 8, false},
          {72, 624, 4, false},   {76, 628, 4, false},   {80, 632, 12, true},   {92, 644, 4, false},
          {96, 648, 257, true},  {353, 905, 1, false},  {354, 906, 257, true}, {611, 1163, 65, true},
          {676, 1239, 1, false}, {677, 1240, 33, true}};
}
// The stock counter's record takes many more of the client's order fields, and the two tables
// agree only in their first two entries.
std::vector<FieldPlace> OrderPlaces(StockCounter) {
  return {{0, 552, 8, false},     {8, 560, 8, false},     {16, 572, 3, true},     {19, 69, 9, true},
          {28, 603, 14, true},    {56, 616, 8, false},    {64, 624, 4, false},    {68, 628, 4, false},
          {72, 632, 12, true},    {84, 644, 4, false},    {88, 1273, 257, true},  {345, 648, 257, true},
          {602, 905, 1, false},   {603, 906, 257, true},  {860, 1530, 9, true},   {869, 1539, 3, true},
          {872, 1542, 3, true},   {875, 575, 11, true},   {888, 1548, 4, false},  {892, 1552, 1, false},
          {893, 1553, 11, true},  {904, 1564, 4, false},  {908, 1568, 9, true},   {917, 1577, 11, true},
          {928, 1588, 24, true},  {952, 1612, 4, false},  {956, 1616, 11, true},  {967, 1627, 33, true},
          {1000, 1660, 4, false}, {1004, 1664, 1, false}, {1005, 1665, 1, false}, {1006, 1666, 1, false},
          {1007, 1667, 11, true}, {1018, 1678, 11, true}, {1029, 1689, 7, true}};
}
// What each counter's adapter logs of the requests that carry secrets, beyond the login line.
struct SecretRequests {
  // Values that must appear nowhere in the log.
  std::vector<const char*> secrets;
  // Texts that must appear in the log. They prove the requests were logged at all, so the secrets'
  // absence does not come from an empty log.
  std::vector<const char*> lines;
};

// The option counter: the password change and the bank transfer name their other fields.
SecretRequests SendSecrets(OptionCounter, CThostFtdcTraderApiEx& adapter) {
  // Request IDs go on from the login's 1. Of the transfer's other fields only the amount is set,
  // so the expected line shows the unset code as 0 and the unset type as empty.
  CThostFtdcUserPasswordUpdateFieldEx change{};
  fixed_text::SetText(change.szOldAuthData, "SecretOld3");
  fixed_text::SetText(change.szNewAuthData, "SecretNew4");
  CReqOptBankDeriTransFieldEx transfer{};
  fixed_text::SetText(transfer.szFundPwd, "SecretFund5");
  fixed_text::SetText(transfer.szBankPwd, "SecretBank6");
  fixed_text::SetText(transfer.szTransAmt, "100");
  EXPECT_EQ(adapter.ReqUserPasswordUpdate(&change, 2), 0);
  EXPECT_EQ(adapter.ReqBankDeriTrans(&transfer, 3), 0);
  return {{"SecretOld3", "SecretNew4", "SecretFund5", "SecretBank6"},
          {"ReqBankDeriTrans, llCuacctCode=0, chTransType=, szTransAmt=100"}};
}

// The stock counter: two password changes, the bank transfer and the bank balance query.
SecretRequests SendSecrets(StockCounter, CThostFtdcTraderApiEx& adapter) {
  // The password change sets only the new password. The fund password change also sets the account
  // code, which its expected log line shows as 20001.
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
  EXPECT_EQ(adapter.ReqUserPasswordUpdate(&change, 2), 0);
  EXPECT_EQ(adapter.ReqTradingAccountPasswordUpdate(&fund, 3), 0);
  EXPECT_EQ(adapter.ReqBankDeriTrans(&transfer, 4), 0);
  EXPECT_EQ(adapter.ReqQueryBankAccountMoneyByFuture(&balance, 5), 0);
  // The counter still gets the new password.
  const auto sent = StockCounter::Control().CallsOf("ReqChgFundPwd").at(0).GetRecord<macli::CReqStkChgFundPwdField>();
  // The masking is in the log only: the record sent to the counter carries the password in clear.
  EXPECT_EQ(std::string(sent.szNewFundPwd), "SecretNew5");
  // "szNewPwd=******" is the mask. The other lines name their request without its password fields.
  return {{"SecretNew3", "SecretOld4", "SecretNew5", "SecretFund6", "SecretBank7", "SecretFund8", "SecretBank9"},
          {"CJZ_STK_TradeApi::Init, RegisterServer(szIP=[10.0.0.2], iPort=[9001])",
           "CJZ_STK_TradeApi::ReqUserPasswordUpdate, szNewPwd=******",
           "CJZ_STK_TradeApi::ReqTradingAccountPasswordUpdate, llCuacctCodentID=20001",
           "CJZ_STK_TradeApi::ReqBankDeriTrans, nRequestID=[4]"}};
}

// A local class template, not the fixture's qualified name, because the typed-test macros paste
// the fixture's name into identifiers and a name containing :: cannot be pasted.
template <class Counter>
class MaAdapterTest : public ma_adapter::MaAdapterTest<Counter> {};

using Counters = ::testing::Types<OptionCounter, StockCounter>;
// Every TYPED_TEST below runs once with each counter.
TYPED_TEST_SUITE(MaAdapterTest, Counters);

TYPED_TEST(MaAdapterTest, AFailingCounterInitFailsAndKeepsTheCounterObject) {
  auto& control = TypeParam::Control();
  ASSERT_EQ(this->Start(), 0);
  EXPECT_EQ(this->printed_, TypeParam::kInitSucceeded);
  control.SetNextResult(&TypeParam::CounterApi::Init, -1);
  EXPECT_EQ(this->Start(), -1);
  EXPECT_EQ(this->printed_, TypeParam::kInitFailed);
  EXPECT_NE(this->api_->GetCounterApi(), nullptr);
  EXPECT_EQ(control.LiveApiCount(), 1);  // the first one was ended by the second Init
  EXPECT_EQ(this->Start(), 0);           // replaces the failed one
  EXPECT_EQ(control.LiveApiCount(), 1);
  const ma::RecordedCall server = control.CallsOf("RegisterServer").back();
  EXPECT_EQ(server.text, "10.0.0.2");
  EXPECT_EQ(server.numbers[0], 9001);
}

TYPED_TEST(MaAdapterTest, ReleaseEndsOnlyTheCounterAndInitStartsAgain) {
  auto& control = TypeParam::Control();
  ASSERT_EQ(this->Start(), 0);
  ASSERT_EQ(this->Start(), 0);  // the first counter object is stopped before the second is made
  std::vector<std::string> life;
  // Counter objects are numbered relative to the first Create, so the expected sequence does not
  // depend on how many objects earlier tests made.
  const int first = control.CallsOf("Create").at(0).api;
  for (const auto& call : control.Calls()) {
    if (call.name == "Create" || call.name == "Exit" || call.name == "Delete") {
      life.push_back(call.name + std::to_string(call.api - first));
    }
  }
  EXPECT_EQ(life, (std::vector<std::string>{"Create0", "Exit0", "Delete0", "Create1"}));

  this->adapter_->Release();
  this->adapter_->Release();  // nothing left to end
  EXPECT_EQ(this->api_->GetCounterApi(), nullptr);
  EXPECT_EQ(control.LiveApiCount(), 0);
  // Two Exits: one when the second Start ended the first object and one from the first Release.
  // The second Release adds none.
  EXPECT_EQ(control.CallsOf("Exit").size(), 2u);
  EXPECT_EQ(this->Start(), 0);
  EXPECT_NE(this->api_->GetCounterApi(), nullptr);
}

TYPED_TEST(MaAdapterTest, OrderInsertCopiesEveryCounterFieldAtItsOffset) {
  this->StartLoggedIn();
  const auto order = Sentinels<CThostFtdcInputOrderFieldEx>();
  ASSERT_EQ(this->adapter_->ReqOrderInsert(&order, 3), 0);
  const ma::RecordedCall sent = TypeParam::Control().CallsOf("ReqOrder").at(0);
  // Each counter has its own record type, so the branch is chosen at compile time.
  if constexpr (std::is_same_v<TypeParam, OptionCounter>) {
    ExpectCopied(sent.GetRecord<macli::CReqOptOrderField>(), order, OrderPlaces(TypeParam{}));
  } else {
    ExpectCopied(sent.GetRecord<macli::CReqStkOrderField>(), order, OrderPlaces(TypeParam{}));
  }
}

TYPED_TEST(MaAdapterTest, NoSecretValueReachesTheLog) {
  // Enables the log file that LogText reads back.
  this->WriteFile("config_jz.ini", "[JZSettings]\r\nENABLE_LOG=1\r\n");
  this->StartLoggedIn();
  CThostFtdcReqUserLoginFieldEx login{};
  fixed_text::SetText(login.szAcctId, "10001");
  fixed_text::SetText(login.szAuthData, "SecretAuth1");
  fixed_text::SetText(login.szEncryptKey, "SecretKey2");
  ASSERT_EQ(this->adapter_->ReqUserLogin(&login, 1), 0);
  SecretRequests more = SendSecrets(TypeParam{}, *this->adapter_);
  // The adapter keeps the login secret in clear; only what it logs is masked.
  EXPECT_EQ(std::string(this->adapter_->GetPassword()), "SecretAuth1");

  const std::string log = this->LogText();
  more.secrets.insert(more.secrets.end(), {"SecretAuth1", "SecretKey2"});
  for (const char* secret : more.secrets) EXPECT_EQ(log.find(secret), std::string::npos) << secret;
  more.lines.insert(more.lines.end(),
                    {"ReqUserLogin, szAcctType=, szAcctId=10001, chUseScope=, chAuthType=, szAuthData=******",
                     "szEncryptKey=******]"});  // the key, last on the line, masked
  for (const char* line : more.lines) EXPECT_NE(log.find(line), std::string::npos) << line << "\n" << log;
}

// ---------------------------------------------------------------------------------------------
// The option counter

class MaOptAdapterTest : public ma_adapter::MaAdapterTest<OptionCounter> {};

// ---------------------------------------------------------------------------------------------
// States and guards of the option counter

enum class State { Created, Started, LoggedIn, Disconnected, Released };

// Read across the rows: without Init, or after Release, every request here gives -11. Once
// started, only order insertion waits for login, with -13. A disconnect drops the login, so
// insertion gives -13 again while login and heartbeat still pass.
TEST_F(MaOptAdapterTest, EachStateGivesTheGuardCodes) {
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
    // Each case gets a fresh adapter from Create rather than from the factory. In the Released
    // case Release runs twice, and the typed test above shows that the second call has nothing
    // left to end.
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
      // In a started state a null order gives -12 rather than -13, so the null check comes before
      // the login check.
      EXPECT_EQ(api->ReqOrderInsert(nullptr, 1), -12);
      EXPECT_EQ(api->ReqQryExpendableCvdStk(nullptr, 1), -12);
    }
    api->Release();
  }
}

// Logout, the statement query and the reserved slot answer 0 but reach no counter operation. The
// settlement check answers 1 locally because the fresh directory holds no marker for A1. Waiting
// until the counter is drained first means a late counter call would still be counted.
TEST_F(MaOptAdapterTest, UnsupportedSlotsAndTheLocalCheckSendNothing) {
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

// Both updates go to the counter's one ReqChangePwd, in call order, each keeping its own user code
// and scope. The log names both as ReqUserPasswordUpdate and tells them apart only by request ID.
TEST_F(MaOptAdapterTest, BothPasswordUpdatesAreOneCounterCallWithOneEntryLine) {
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

TEST_F(MaOptAdapterTest, TransferSerialQueryKeepsItsTwentyFourBytes) {
  StartLoggedIn();
  const auto query = Sentinels<CThostFtdcQryTransferSerialFieldEx>();
  ASSERT_EQ(adapter_->ReqQryTransferSerial(&query, 3), 0);
  const auto sent = Sent<macli::CReqOptBankDeriTransHisField>("ReqBankDeriTransHis");
  // The 24-byte block is compared by offset because the two records place it differently; the
  // serial number and currency are compared by name.
  EXPECT_EQ(std::memcmp(reinterpret_cast<const char*>(&sent) + 16, reinterpret_cast<const char*>(&query) + 48, 24), 0);
  EXPECT_EQ(sent.llSerialNo, query.llSerialNo);
  EXPECT_EQ(sent.chCurrency, query.chCurrency);
}

TEST_F(MaOptAdapterTest, HandedOnRecordsReachTheCounterByteForByteWithoutLogin) {
  ASSERT_EQ(Start(), 0);  // not logged in: these slots do not ask
  const auto stock = Sentinels<CReqExpendableCvdStkFieldEx>();
  const auto lock = Sentinels<CReqUndlStkLockFieldEx>();
  const auto withdrawable = Sentinels<CReqQryCanWithdrawOrderFieldEx>();
  // A request ID of 2^40 does not fit in 32 bits, so its reaching the counter unchanged shows it
  // is not narrowed on the way.
  const long long id = 1LL << 40;
  EXPECT_EQ(adapter_->ReqQryExpendableCvdStk(&stock, id), 0);
  EXPECT_EQ(adapter_->ReqUndlStkLock(&lock, id), 0);
  EXPECT_EQ(adapter_->ReqQryCanWithdrawOrder(&withdrawable, id), 0);
  const auto sentStock = Sent<macli::CReqOptExpendableCvdStkField>("ReqQryExpendableCvdStk");
  const auto sentLock = Sent<macli::CReqOptUndlStkLockField>("ReqUndlStkLock");
  const auto sentWithdrawable = Sent<macli::CReqOptCanWithdrawOrderField>("ReqQryCanWithdrawOrder");
  // memcmp over the client's record size: every byte, padding included, must arrive as the client
  // wrote it.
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
    // A fixed local time makes the marker names below predictable. Its day has one digit, so the
    // names show the blank padding.
    clock_.SetLocalTime(2026, 3, 5, 10, 0, 0);
  }
  static bool Exists(const std::string& name) { return std::filesystem::exists(name); }

  testing_support::ManualClock clock_;
};

TEST_F(MaSettlementMarkerTest, TheDateTextPadsTheDayWithABlank) {
  // A one-digit day is padded with a blank, not a zero; a two-digit day fills both places.
  EXPECT_EQ(SettlementDateText(), "202603 5");
  clock_.SetLocalTime(2026, 12, 15, 10, 0, 0);
  EXPECT_EQ(SettlementDateText(), "20261215");
}

// The older marker survives because the cleanup runs only when today's marker is missing.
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
  // Everything ending in _JSD.txt that is not a marker of today goes, whatever the account and
  // even when the name holds no date. Another account's marker of today stays, and so do other
  // files and a directory with a matching name.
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
  // Empty names, parent references, either path separator and a name containing ".." all answer 1
  // and delete nothing. "sub/C" answers 1 although sub holds C's marker of today, so the account
  // is never used as a path.
  for (const char* account : {"", "..", "../A1", "sub/C", "sub\\C", "a..b"}) {
    SCOPED_TRACE(account);
    EXPECT_EQ(CheckSettlementMarker(account), 1);
    EXPECT_TRUE(Exists("A1_202603 4_JSD.txt"));
  }
}

}  // namespace
