// What the CTP futures adapter's requests put into the vendor records, and what its log shows of
// them: the named fields, never a secret.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "CtpAdapterFixture.h"

namespace ctp_adapter_test {
namespace {

using ctp::CallKind;
using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::Not;

// Drives the futures adapter's request methods with client records (the Ex types), then inspects
// the vendor record each call hands on, as ctp::Control() recorded it, and the lines the adapter
// logs. Put and Letters build client fields, and LastSent fetches the most recent recorded record
// of one call kind. Each test starts the adapter with Start, or with the fixture's StartLoggedIn,
// before it sends anything. The record tests check which fields pass through unchanged, which are
// cut to the vendor width and which the adapter fills itself. The log tests write ENABLE_LOG in
// SetUp before the adapter starts, then check entry lines, detail lines and that no secret
// appears.
template <std::size_t N>
void Put(char (&field)[N], const std::string& text) {
  // The text must be shorter than N so that a terminator fits. If this fails, the test is marked
  // failed and only Put returns; the calling test goes on with the field unchanged.
  ASSERT_LT(text.size(), N);
  // Zeroing the whole field leaves the text terminated and every later byte NUL, whatever the
  // record held before.
  std::memset(field, 0, N);
  std::memcpy(field, text.data(), text.size());
}

// "ABCD...": a text whose prefixes all differ.
std::string Letters(std::size_t length) {
  std::string text;
  // Cycles through the 26 capital letters, so Letters(28) is the full alphabet followed by "AB". A
  // text cut to n characters then equals Letters(n) exactly, which is what the width checks
  // compare against.
  for (std::size_t i = 0; i < length; ++i) text += static_cast<char>('A' + i % 26);
  return text;
}

template <class Record>
Record LastSent(CallKind kind) {
  // Only the last of the calls recorded for this kind is read.
  const std::vector<ctp::RecordedCall> sent = ctp::Control().CallsOf(kind);
  // A throw is used rather than an assertion so that the function can return a value; the test
  // framework reports the escaped exception as a failure of the running test.
  if (sent.empty()) throw std::logic_error("nothing was sent");
  // Reads the recorded bytes as the vendor record type the caller names, so the caller must name
  // the record that belongs to that call kind.
  return sent.back().GetRecord<Record>();
}

class CtpRequestRecordTest : public CtpAdapterTest {};

TEST_F(CtpRequestRecordTest, LoginSendsTheConfiguredProductInfoAndKeepsThePassword) {
  // The configured UserProductInfo wins over the client's "CLIENT" set below, as the check on
  // sent.UserProductInfo shows.
  WriteConfig("UserProductInfo=TERMINAL\r\n");
  ASSERT_EQ(Start(), 0);
  CThostFtdcReqUserLoginFieldEx login{};
  Put(login.TradingDay, "20191216");
  Put(login.BrokerID, "9999");
  // 16 letters, one more than reaches the vendor: the sent UserID is Letters(15).
  Put(login.UserID, Letters(16));
  // All 25 letters go to the vendor, but the adapter's own copy, read back by GetPassword, keeps
  // only the first 19: "ABCDEFGHIJKLMNOPQRS".
  Put(login.Password, Letters(25));
  Put(login.UserProductInfo, "CLIENT");
  Put(login.OneTimePassword, "otp");
  Put(login.MacAddress, "00:11:22:33:44:55");
  Put(login.ClientIPAddress, "10.1.1.1");

  EXPECT_EQ(adapter_->ReqUserLogin(&login, kRequestId), 0);

  const auto sent = LastSent<CThostFtdcReqUserLoginField>(CallKind::ReqUserLogin);
  EXPECT_STREQ(sent.TradingDay, "20191216");
  EXPECT_STREQ(sent.UserID, Letters(15).c_str()) << "cut to the vendor's width less one";
  EXPECT_STREQ(sent.Password, Letters(25).c_str());
  EXPECT_STREQ(sent.UserProductInfo, "TERMINAL");
  EXPECT_STREQ(sent.OneTimePassword, "otp");
  EXPECT_STREQ(sent.MacAddress, "00:11:22:33:44:55");
  EXPECT_STREQ(sent.ClientIPAddress, "10.1.1.1");
  EXPECT_EQ(std::string(adapter_->GetPassword()), Letters(19));
}

TEST_F(CtpRequestRecordTest, TextsWiderThanTheVendorFieldAreCut) {
  // Logs in first so that the queries are accepted; without a login, ReqQryOrder returns -13, as
  // the first log test shows.
  StartLoggedIn("cut");
  CThostFtdcQryTradingAccountFieldEx account{};
  // 15 letters go in and 12 come out: the investor field is cut to Letters(12).
  Put(account.InvestorID, Letters(15));
  ASSERT_EQ(adapter_->ReqQryTradingAccount(&account, kRequestId), 0);
  EXPECT_STREQ(LastSent<CThostFtdcQryTradingAccountField>(CallKind::ReqQryTradingAccount).InvestorID,
               Letters(12).c_str());

  CThostFtdcQryInstrumentMarginRateFieldEx rate{};
  // Two over-wide texts in one record: 16 letters are cut to 12 and 34 letters to 30, while the
  // single-character HedgeFlag passes unchanged.
  Put(rate.InvestorID, Letters(16));
  Put(rate.InstrumentID, Letters(34));
  rate.HedgeFlag = '3';
  ASSERT_EQ(adapter_->ReqQryInstrumentMarginRate(&rate, kRequestId), 0);
  const auto sentRate = LastSent<CThostFtdcQryInstrumentMarginRateField>(CallKind::ReqQryInstrumentMarginRate);
  EXPECT_STREQ(sentRate.InvestorID, Letters(12).c_str());
  EXPECT_STREQ(sentRate.InstrumentID, Letters(30).c_str());
  EXPECT_EQ(sentRate.HedgeFlag, '3');
}

TEST_F(CtpRequestRecordTest, UnterminatedClientTextStaysInsideItsField) {
  StartLoggedIn("unterminated");
  CThostFtdcQryOrderFieldEx query{};
  // Every byte of the client field is filled, so a copy that looked for a terminator would run on
  // into InvestorID. Instead, the sent field must hold exactly ten 'b' characters, and InvestorID
  // must still read "inv".
  std::memset(query.BrokerID, 'b', sizeof query.BrokerID);  // no terminator up to InvestorID
  Put(query.InvestorID, "inv");
  ASSERT_EQ(adapter_->ReqQryOrder(&query, kRequestId), 0);
  const auto sent = LastSent<CThostFtdcQryOrderField>(CallKind::ReqQryOrder);
  EXPECT_EQ(std::string(sent.BrokerID), std::string(10, 'b'));
  EXPECT_STREQ(sent.InvestorID, "inv");
}

TEST_F(CtpRequestRecordTest, EmptyInstrumentQueryIsSentAllZero) {
  StartLoggedIn("empty");
  CThostFtdcQryInstrumentFieldEx query{};
  ASSERT_EQ(adapter_->ReqQryInstrument(&query, kRequestId), 0);
  const auto sent = LastSent<CThostFtdcQryInstrumentField>(CallKind::ReqQryInstrument);
  // A value-initialised vendor record. memcmp over the whole size means the test passes only if
  // every byte of the sent record is zero.
  const CThostFtdcQryInstrumentField zero{};
  EXPECT_EQ(std::memcmp(&sent, &zero, sizeof sent), 0);
}

TEST_F(CtpRequestRecordTest, TransferCopiesTheWholeRecordOnce) {
  StartLoggedIn("transfer");
  CThostFtdcReqTransferFieldEx transfer{};
  Put(transfer.TradeCode, "202001");
  Put(transfer.BankID, "1");
  Put(transfer.BrokerID, "9999");
  Put(transfer.TradingDay, "20191216");
  Put(transfer.BankPassWord, "bankpw");
  Put(transfer.Password, "acctpw");
  Put(transfer.UserID, "transfer");
  Put(transfer.OperNo, "operator-7");
  // Numbers and flags are set as well as texts, so the checks cover each kind of field in the
  // record.
  transfer.PlateSerial = 11;
  transfer.TradeAmount = 1234.5;
  transfer.RequestID = 88;
  transfer.TID = 99;
  transfer.TransferStatus = '0';

  ASSERT_EQ(adapter_->ReqFromBankToFutureByFuture(&transfer, kRequestId), 0);

  const auto sent = LastSent<CThostFtdcReqTransferField>(CallKind::ReqFromBankToFutureByFuture);
  EXPECT_STREQ(sent.TradeCode, "202001");
  EXPECT_STREQ(sent.TradingDay, "20191216");
  EXPECT_STREQ(sent.BankPassWord, "bankpw");
  EXPECT_STREQ(sent.Password, "acctpw");
  EXPECT_STREQ(sent.OperNo, "operator-7");
  EXPECT_EQ(sent.PlateSerial, 11);
  EXPECT_EQ(sent.TradeAmount, 1234.5);
  EXPECT_EQ(sent.RequestID, 88) << "the record's own request id";
  EXPECT_EQ(sent.TID, 99);
  EXPECT_EQ(sent.TransferStatus, '0');
  // The client never set LongCustomerName, and it must still be empty after the copy.
  EXPECT_STREQ(sent.LongCustomerName, "");
  // The call itself carries kRequestId, separate from the record's RequestID of 88. at(0) reads
  // the first recorded transfer, which is the only one this test sends.
  EXPECT_EQ(ctp::Control().CallsOf(CallKind::ReqFromBankToFutureByFuture).at(0).requestId, kRequestId);
}

TEST_F(CtpRequestRecordTest, BankBalanceQueryCopiesUpToTid) {
  StartLoggedIn("balance");
  CThostFtdcReqQueryAccountFieldEx query{};
  Put(query.BankAccount, "6222");
  query.FutureSerial = 5;
  query.InstallID = 6;
  query.TID = 42;
  // szText1002 exists only in the client record; the sent LongCustomerName must stay empty, so
  // nothing past TID reaches the vendor.
  Put(query.szText1002, "counter only");
  ASSERT_EQ(adapter_->ReqQueryBankAccountMoneyByFuture(&query, kRequestId), 0);
  const auto sent = LastSent<CThostFtdcReqQueryAccountField>(CallKind::ReqQueryBankAccountMoneyByFuture);
  EXPECT_STREQ(sent.BankAccount, "6222");
  EXPECT_EQ(sent.FutureSerial, 5);
  EXPECT_EQ(sent.InstallID, 6);
  EXPECT_EQ(sent.TID, 42);
  EXPECT_STREQ(sent.LongCustomerName, "");
}

TEST_F(CtpRequestRecordTest, ExecOrderInsertMakesItsReferenceFromTheRequestId) {
  StartLoggedIn("exec");
  CThostFtdcInputExecOrderFieldEx exec{};
  // This value is ignored: the sent ExecOrderRef is the decimal text of the request id passed
  // below, 57.
  Put(exec.ExecOrderRef, "999");
  Put(exec.InstrumentID, "m2405-C-3000");
  exec.Volume = 3;
  ASSERT_EQ(adapter_->ReqExecOrderInsert(&exec, 57), 0);
  const auto sent = LastSent<CThostFtdcInputExecOrderField>(CallKind::ReqExecOrderInsert);
  EXPECT_STREQ(sent.ExecOrderRef, "57");
  EXPECT_STREQ(sent.InstrumentID, "m2405-C-3000");
  EXPECT_EQ(sent.Volume, 3);
}

TEST_F(CtpRequestRecordTest, OrderInsertSendsOnlyTheOrdersOwnFields) {
  // The second argument shows up as the login answer's MaxOrderRef (compare MaxOrderRef=100 with
  // OrderRef=100 in DetailLinesNameTheirFields). The sent OrderRef "70" is taken from it instead
  // of the client's "555".
  StartLoggedIn("fields", "70");
  CThostFtdcInputOrderFieldEx order{};
  Put(order.BrokerID, "9999");
  Put(order.InvestorID, "fields");
  Put(order.Password, "orderpw");
  Put(order.InstrumentID, "rb2405");
  Put(order.ExchangeID, "SHFE");
  Put(order.OrderRef, "555");
  Put(order.GTDDate, "20191231");
  order.OrderPriceType = '2';
  order.Direction = '1';
  Put(order.CombOffsetFlag, "3");
  Put(order.CombHedgeFlag, "1");
  order.LimitPrice = 3456.5;
  order.VolumeTotalOriginal = 4;
  order.TimeCondition = '3';
  order.VolumeCondition = '1';
  order.MinVolume = 1;
  order.ContingentCondition = '1';
  order.StopPrice = 1.25;
  order.ForceCloseReason = '0';
  order.IsAutoSuspend = 1;
  // The record's RequestID, 31, reaches the vendor separately from the call's kRequestId.
  order.RequestID = 31;
  order.UserForceClose = 1;

  ASSERT_EQ(adapter_->ReqOrderInsert(&order, kRequestId), 0);

  const auto sent = LastSent<CThostFtdcInputOrderField>(CallKind::ReqOrderInsert);
  EXPECT_STREQ(sent.OrderRef, "70");
  EXPECT_STREQ(sent.InvestorID, "fields");
  EXPECT_STREQ(sent.InstrumentID, "rb2405");
  EXPECT_STREQ(sent.GTDDate, "20191231");
  EXPECT_EQ(sent.Direction, '1');
  EXPECT_STREQ(sent.CombOffsetFlag, "3");
  EXPECT_EQ(sent.LimitPrice, 3456.5);
  EXPECT_EQ(sent.VolumeTotalOriginal, 4);
  EXPECT_EQ(sent.StopPrice, 1.25);
  EXPECT_EQ(sent.IsAutoSuspend, 1);
  EXPECT_EQ(sent.RequestID, 31);
  EXPECT_EQ(sent.UserForceClose, 1);
  EXPECT_STREQ(sent.UserID, "");
  EXPECT_STREQ(sent.BusinessUnit, "");
  EXPECT_STREQ(sent.ExchangeID, "") << "the exchange stays with the client's local identity";
}

TEST_F(CtpRequestRecordTest, ParkedOrderCarriesTheClientsReferences) {
  StartLoggedIn("parked");
  CThostFtdcParkedOrderFieldEx parked{};
  Put(parked.OrderRef, "77");
  Put(parked.ParkedOrderID, "P-1");
  // 100 letters go in; the sent ErrorMsg keeps the first 80 of them.
  Put(parked.ErrorMsg, Letters(100));
  parked.ErrorID = 4;
  ASSERT_EQ(adapter_->ReqParkedOrderInsert(&parked, kRequestId), 0);
  const auto sent = LastSent<CThostFtdcParkedOrderField>(CallKind::ReqParkedOrderInsert);
  EXPECT_STREQ(sent.OrderRef, "77");
  EXPECT_STREQ(sent.ParkedOrderID, "P-1");
  EXPECT_STREQ(sent.ErrorMsg, Letters(80).c_str());
  EXPECT_EQ(sent.ErrorID, 4);
}

// ---------------------------------------------------------------------------------------------
// Log lines

class CtpRequestLogTest : public CtpAdapterTest {
 protected:
  // This runs before the test body, so ENABLE_LOG is in the config before the test calls Start or
  // StartLoggedIn.
  void SetUp() override {
    CtpAdapterTest::SetUp();
    WriteConfig("ENABLE_LOG=1\r\n");
  }
};

TEST_F(CtpRequestLogTest, EveryRequestWritesItsEntryLineWhateverTheOutcome) {
  ASSERT_EQ(Start(), 0);
  CThostFtdcQryOrderFieldEx query{};
  // Started but not logged in, the query fails with -13, and a null record fails with -12. Both
  // calls must still leave their entry line in the log.
  EXPECT_EQ(adapter_->ReqQryOrder(&query, 31), -13);
  EXPECT_EQ(adapter_->ReqQryOrder(nullptr, 32), -12);
  const std::vector<std::string> lines = LogLines();
  EXPECT_THAT(lines, Contains("CTradeApi::ReqQryOrder, nRequestID=[31]"));
  EXPECT_THAT(lines, Contains("CTradeApi::ReqQryOrder, nRequestID=[32]"));
}

// An unset flag shows as nothing, in requests as in answers: no NUL byte enters the log.
TEST_F(CtpRequestLogTest, UnsetFlagsShowNoValue) {
  StartLoggedIn("unset", "100");
  // OffsetFlag, HedgeFlag, InstrumentID and BusinessUnit stay zero, and each must print as nothing
  // after its '='.
  CThostFtdcInputExecOrderFieldEx exec{};
  Put(exec.UserID, "unset");
  Put(exec.InvestorID, "unset");
  exec.Volume = 1;
  adapter_->ReqExecOrderInsert(&exec, 58);
  const std::string log = LogText();
  EXPECT_EQ(log.find('\0'), std::string::npos);
  // ExecOrderRef=58 is the call's request id, not anything the client set.
  EXPECT_THAT(LogLines(), Contains("ReqExecOrderInsert, UserID=unset, ExecOrderRef=58, InvestorID=unset, "
                                   "InstrumentID=, Volume=1, BusinessUnit=, OffsetFlag=, HedgeFlag="));
}

TEST_F(CtpRequestLogTest, DetailLinesNameTheirFields) {
  StartLoggedIn("detail", "100");

  CThostFtdcQryTradingAccountFieldEx account{};
  Put(account.BrokerID, "9999");
  Put(account.InvestorID, "detail");
  // Return codes are not checked here; only the lines these calls leave in the log matter.
  adapter_->ReqQryTradingAccount(&account, 1);

  CThostFtdcQryAccountregisterFieldEx registration{};
  Put(registration.BankID, "3");
  Put(registration.BrokerID, "9999");
  adapter_->ReqQryAccountregister(&registration, 2);

  CThostFtdcInputExecOrderFieldEx exec{};
  Put(exec.UserID, "detail");
  Put(exec.InvestorID, "detail");
  Put(exec.InstrumentID, "m2405-C-3000");
  Put(exec.BusinessUnit, "bu");
  exec.Volume = 3;
  exec.OffsetFlag = '1';
  exec.HedgeFlag = '1';
  adapter_->ReqExecOrderInsert(&exec, 57);

  CThostFtdcInputOrderFieldEx order{};
  Put(order.BrokerID, "9999");
  Put(order.InvestorID, "detail");
  Put(order.InstrumentID, "rb2405");
  Put(order.OrderLocalID, "LOCAL1");
  order.OrderPriceType = '2';
  order.Direction = '0';
  Put(order.CombOffsetFlag, "0");
  Put(order.CombHedgeFlag, "1");
  order.LimitPrice = 3500;
  order.VolumeTotalOriginal = 2;
  order.TimeCondition = '3';
  order.VolumeCondition = '1';
  order.MinVolume = 1;
  order.ContingentCondition = '1';
  order.ForceCloseReason = '0';
  order.RequestID = 3;
  // The call's request id is 4, but the logged RequestID=3 comes from the record.
  adapter_->ReqOrderInsert(&order, 4);

  CThostFtdcInputOrderActionFieldEx cancel{};
  Put(cancel.InstrumentID, "rb2405");
  Put(cancel.ExchangeID, "SHFE");
  Put(cancel.OrderSysID, "123");
  Put(cancel.OrderLocalID, "LOCAL1");
  cancel.OrderActionRef = 5;
  cancel.RequestID = 6;
  cancel.ActionFlag = '0';
  // The client sets no FrontID, SessionID or OrderRef. The logged 7, 9 and 100 match the FrontID,
  // SessionID and MaxOrderRef on the login answer line checked last.
  adapter_->ReqOrderAction(&cancel, 7);

  const std::vector<std::string> lines = LogLines();
  // The value put in InvestorID appears under the label UserID.
  EXPECT_THAT(lines, Contains("ReqQryTradingAccount, BrokerID=9999, UserID=detail"));
  EXPECT_THAT(lines, Contains("ReqQryAccountregister, BankID=3, BrokerID=9999"));
  EXPECT_THAT(lines, Contains("ReqExecOrderInsert, UserID=detail, ExecOrderRef=57, InvestorID=detail, "
                              "InstrumentID=m2405-C-3000, Volume=3, BusinessUnit=bu, OffsetFlag=1, HedgeFlag=1"));
  // LimitPrice and StopPrice print with six decimals, so 3500 appears as 3500.000000. The doubled
  // spaces and the mixed ';' and ',' separators are matched exactly, so any change to the line's
  // format breaks this check.
  EXPECT_THAT(lines, Contains("ReqOrderInsert, BrokerID=9999, InvestorID=detail, OrderRef=100;  RequestID=3; "
                              "InstrumentID=rb2405, OrderPriceType=2; Direction=0, CombOffsetFlag=0, "
                              "CombHedgeFlag=1; LimitPrice=3500.000000, VolumeTotalOriginal=2, TimeCondition=3; "
                              "GTDDate=,  VolumeCondition=1, MinVolume=1, ContingentCondition=1; "
                              "StopPrice=0.000000, ForceCloseReason=0, IsAutoSuspend=0,  UserForceClose=0"));
  EXPECT_THAT(lines, Contains("ReqOrderAction, OrderActionRef=5, RequestID=6, InstrumentID=rb2405, "
                              "ExchangeID=SHFE, OrderSysID=123, ActionFlag=0, FrontID=7, SessionID=9, "
                              "OrderRef=100"));
  EXPECT_THAT(lines, Contains("OnRspUserLogin, TradingDay=20191216, LoginTime=, BrokerID=9999, UserID=detail, "
                              "SystemName=, FrontID=7, SessionID=9, MaxOrderRef=100"));
}

TEST_F(CtpRequestLogTest, NoSecretReachesTheLogWhateverWasSent) {
  ASSERT_EQ(Start(), 0);
  // Fourteen distinct texts, one for each secret field, so a failing check names the field that
  // leaked.
  const std::vector<std::string> secrets = {"LoginPw#1", "OneTime#2", "OldPw#3", "NewPw#4", "OldFund#5",
                                            "NewFund#6", "BankPw#7", "AcctPw#8", "BankPw#9", "AcctPw#10",
                                            "OrderPw#11", "CancelPw#12", "AuthData#13", "Key#14"};

  CThostFtdcReqUserLoginFieldEx login{};
  Put(login.BrokerID, "9999");
  Put(login.UserID, "secretive");
  Put(login.Password, secrets[0]);
  Put(login.OneTimePassword, secrets[1]);
  Put(login.szAuthData, secrets[12]);
  Put(login.szEncryptKey, secrets[13]);
  ASSERT_EQ(adapter_->ReqUserLogin(&login, 1), 0);
  // Completes the login so that the requests that follow are accepted.
  AnswerLogin("secretive", "1");

  CThostFtdcUserPasswordUpdateFieldEx user{};
  Put(user.BrokerID, "9999");
  Put(user.UserID, "secretive");
  Put(user.OldPassword, secrets[2]);
  Put(user.NewPassword, secrets[3]);
  ASSERT_EQ(adapter_->ReqUserPasswordUpdate(&user, 2), 0);

  CThostFtdcTradingAccountPasswordUpdateFieldEx fund{};
  Put(fund.BrokerID, "9999");
  Put(fund.AccountID, "secretive");
  Put(fund.OldPassword, secrets[4]);
  Put(fund.NewPassword, secrets[5]);
  ASSERT_EQ(adapter_->ReqTradingAccountPasswordUpdate(&fund, 3), 0);

  CThostFtdcReqTransferFieldEx transfer{};
  Put(transfer.BankID, "1");
  Put(transfer.BrokerID, "9999");
  Put(transfer.BankPassWord, secrets[6]);
  Put(transfer.Password, secrets[7]);
  ASSERT_EQ(adapter_->ReqFromBankToFutureByFuture(&transfer, 4), 0);
  // The same record is sent in both directions, so both transfer calls must keep the two passwords
  // out of the log.
  ASSERT_EQ(adapter_->ReqFromFutureToBankByFuture(&transfer, 5), 0);

  CThostFtdcReqQueryAccountFieldEx balance{};
  Put(balance.BankID, "1");
  Put(balance.BrokerID, "9999");
  Put(balance.BankPassWord, secrets[8]);
  Put(balance.Password, secrets[9]);
  ASSERT_EQ(adapter_->ReqQueryBankAccountMoneyByFuture(&balance, 6), 0);

  CThostFtdcInputOrderFieldEx order{};
  Put(order.Password, secrets[10]);
  // Only Password is set, since the secret is what matters here; the call must still return 0.
  ASSERT_EQ(adapter_->ReqOrderInsert(&order, 7), 0);
  CThostFtdcInputOrderActionFieldEx cancel{};
  Put(cancel.Password, secrets[11]);
  ASSERT_EQ(adapter_->ReqOrderAction(&cancel, 8), 0);

  // The secrets went to the counter...
  EXPECT_STREQ(LastSent<CThostFtdcReqUserLoginField>(CallKind::ReqUserLogin).Password, secrets[0].c_str());
  // The second transfer is the last of its kind recorded, and it carries the bank password
  // unchanged.
  EXPECT_STREQ(LastSent<CThostFtdcReqTransferField>(CallKind::ReqFromFutureToBankByFuture).BankPassWord,
               secrets[6].c_str());
  // ...and the detail lines were written, but none of them shows a secret.
  const std::string log = LogText();
  // The closing ']' right after the named fields shows that nothing else, and so no password,
  // follows them on that line.
  EXPECT_THAT(log, HasSubstr("ReqUserLogin, BrokerID=9999, UserID=secretive]"));
  EXPECT_THAT(log, HasSubstr("ReqUserPasswordUpdate, BrokerID=9999, UserID=secretive]"));
  EXPECT_THAT(log, HasSubstr("ReqTradingAccountPasswordUpdate, BrokerID=9999, AccountID=secretive]"));
  EXPECT_THAT(log, HasSubstr("ReqQueryBankAccountMoneyByFuture, BankID=1, BrokerID=9999]"));
  // Searched in the whole log text, so no line from any request or answer may contain a secret.
  for (const std::string& secret : secrets) EXPECT_THAT(log, Not(HasSubstr(secret)));
}

}  // namespace
}  // namespace ctp_adapter_test
