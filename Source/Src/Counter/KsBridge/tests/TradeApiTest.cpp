// CTradeApi against the Kingstar stand-in driven by hand: the guards, the session callbacks, the
// order references of the module's one session, the front address, cancels and the log.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "KsAdapterFixture.h"

namespace ks_test {
namespace {

// Every request once, with a zeroed record; the result of each.
std::vector<std::pair<std::string, int>> CallAll(CThostFtdcTraderApiEx& api) {
  // Every record is zeroed, so each call meets the guard with an empty record.
  CThostFtdcReqUserLoginFieldEx login{};
  CThostFtdcUserLogoutFieldEx logout{};
  CThostFtdcUserPasswordUpdateFieldEx password{};
  CThostFtdcInputOrderFieldEx order{};
  CThostFtdcInputOrderActionFieldEx action{};
  CThostFtdcQryOrderFieldEx qryOrder{};
  CThostFtdcQryTradingAccountFieldEx qryAccount{};
  CThostFtdcReqTransferFieldEx transfer{};
  CThostFtdcInputExecOrderFieldEx exec{};
  // The order of this list is the row order of `expected` in the test below, where results are
  // matched by index; a new request goes at the same place in both.
  return {{"ReqUserLogin", api.ReqUserLogin(&login, 1)},
          {"ReqUserLogout", api.ReqUserLogout(&logout, 1)},
          {"ReqUserPasswordUpdate", api.ReqUserPasswordUpdate(&password, 1)},
          {"ReqOrderInsert", api.ReqOrderInsert(&order, 1)},
          {"ReqOrderAction", api.ReqOrderAction(&action, 1)},
          {"ReqQryOrder", api.ReqQryOrder(&qryOrder, 1)},
          {"ReqQryTradingAccount", api.ReqQryTradingAccount(&qryAccount, 1)},
          {"ReqFromBankToFutureByFuture", api.ReqFromBankToFutureByFuture(&transfer, 1)},
          {"ReqExecOrderInsert", api.ReqExecOrderInsert(&exec, 1)},
          {"ReqQryOrder(null)", api.ReqQryOrder(nullptr, 1)},
          {"ReqUserLogin(null)", api.ReqUserLogin(nullptr, 1)}};
}

TEST_F(KsAdapterTest, RefusalsAreMinusOneInEveryState) {
  // Results by state: created (no vendor object), started, logged in, logged out.
  const std::vector<std::pair<std::string, std::vector<int>>> expected = {
      {"ReqUserLogin", {-1, 0, 0, 0}},          {"ReqUserLogout", {-1, 0, 0, 0}},
      {"ReqUserPasswordUpdate", {-1, 0, 0, 0}}, {"ReqOrderInsert", {-1, -1, 0, -1}},
      {"ReqOrderAction", {-1, -1, 0, -1}},      {"ReqQryOrder", {-1, -1, 0, -1}},
      {"ReqQryTradingAccount", {-1, -1, 0, -1}}, {"ReqFromBankToFutureByFuture", {-1, -1, 0, -1}},
      {"ReqExecOrderInsert", {-1, -1, 0, -1}},  {"ReqQryOrder(null)", {-1, -1, -1, -1}},
      {"ReqUserLogin(null)", {-1, -1, -1, -1}}};
  // One row of results per state, in the order of expected's columns: login, logout and password
  // change need only a vendor object, the other requests also need the login, and a null record is
  // refused in every state.
  std::vector<std::vector<std::pair<std::string, int>>> byState;
  // Never started, so it has no vendor object and every request is -1.
  TraderApiPtr created(CThostFtdcTraderApiEx::CreateFtdcTraderApi("", false));
  byState.push_back(CallAll(*created));
  adapter_ = Started(&spi_);
  byState.push_back(CallAll(*adapter_));
  // The login answer lets the order, query, transfer and exercise requests through.
  AnswerLogin("1");
  byState.push_back(CallAll(*adapter_));
  KingstarAPI::CThostFtdcUserLogoutField logout{};
  // The logout answer brings the adapter back to refusing them.
  ASSERT_TRUE(Control().Post(&VendorSpi::OnRspUserLogout, logout, nullptr, 2, true));
  ASSERT_TRUE(Control().WaitUntilDrained());
  // A disconnection changes nothing: requests still need the login.
  ASSERT_TRUE(Control().Post(&VendorSpi::OnFrontDisconnected, 0x1001));
  ASSERT_TRUE(Control().WaitUntilDrained());
  byState.push_back(CallAll(*adapter_));
  // `state` picks the column, `i` the row.
  for (std::size_t state = 0; state < byState.size(); ++state) {
    for (std::size_t i = 0; i < expected.size(); ++i) {
      EXPECT_EQ(byState[state][i].second, expected[i].second[state]) << expected[i].first << " in state " << state;
    }
  }
}

TEST_F(KsAdapterTest, LoginStatusSurvivesADisconnection) {
  adapter_ = Started(&spi_);
  AnswerLogin("1");
  ASSERT_TRUE(Control().Post(&VendorSpi::OnFrontDisconnected, 0x1001));
  ASSERT_TRUE(Control().WaitUntilDrained());
  CThostFtdcQryOrderFieldEx query{};
  // Still accepted: the disconnection does not end the login.
  EXPECT_EQ(adapter_->ReqQryOrder(&query, 9), 0);
  // 0x1001 is 4097 in decimal, as the client's event shows.
  EXPECT_EQ(spi_.Events().back(), "disconnected 4097");
}

TEST_F(KsAdapterTest, PasswordChangeGoesOutLoggedOutAndLongInvestorIdsAreCut) {
  adapter_ = Started(&spi_);
  CThostFtdcUserPasswordUpdateFieldEx password{};
  SetText(password.BrokerID, "9999");
  SetText(password.UserID, "u1");
  SetText(password.OldPassword, "old-secret");
  SetText(password.NewPassword, "new-secret");
  // Accepted before any login; the passwords go out as given, with request id 5.
  ASSERT_EQ(adapter_->ReqUserPasswordUpdate(&password, 5), 0);
  const auto sent = Sent(CallKind::ReqUserPasswordUpdate).at(0).GetRecord<KingstarAPI::CThostFtdcUserPasswordUpdateField>();
  EXPECT_EQ(Text(sent.OldPassword), "old-secret");
  EXPECT_EQ(Text(sent.NewPassword), "new-secret");
  EXPECT_EQ(Sent(CallKind::ReqUserPasswordUpdate).at(0).requestId, 5);

  AnswerLogin("1");
  CThostFtdcQryTradingAccountFieldEx query{};
  SetText(query.InvestorID, "123456789012345");
  // Fifteen digits are cut to the first 12 on the vendor record.
  ASSERT_EQ(adapter_->ReqQryTradingAccount(&query, 6), 0);
  EXPECT_EQ(Text(Sent(CallKind::ReqQryTradingAccount).at(0).GetRecord<KingstarAPI::CThostFtdcQryTradingAccountField>().InvestorID),
            "123456789012");
}

TEST_F(KsAdapterTest, LoginAnswersSeedTheSessionAndTellTheClient) {
  adapter_ = Started(&spi_);
  // The MaxOrderRef "  000123xyz" seeds the sequence at 123, past the leading spaces and zeros and
  // ignoring the trailing letters; front 5 and session 66 become the session's.
  AnswerLogin("  000123xyz", 0, "u1", 5, 66);
  EXPECT_EQ(g_ksInvestor.GetOrderRef(), 123);
  EXPECT_EQ(g_ksInvestor.GetFrontID(), 5);
  EXPECT_EQ(g_ksInvestor.GetSessionID(), 66);
  EXPECT_EQ(spi_.Events().back(), "login 0 正确");
  // The client's login record carries no FrontID, SessionID or MaxOrderRef.
  const auto* bytes = reinterpret_cast<const unsigned char*>(&spi_.login);
  // Every byte from Reserved86 up to offset 118 must be zero in the client's record.
  for (std::size_t i = offsetof(CThostFtdcRspUserLoginFieldEx, Reserved86); i < 118; ++i) EXPECT_EQ(bytes[i], 0) << i;

  AnswerLogin("7", 31);
  EXPECT_EQ(spi_.Events().back(), "login 31 bad");
  EXPECT_EQ(g_ksInvestor.GetOrderRef(), 123) << "a failed login leaves the session";
  CThostFtdcQryOrderFieldEx query{};
  EXPECT_EQ(adapter_->ReqQryOrder(&query, 1), -1) << "a failed login answer logs out";

  // No login record: the client still gets a zeroed one and the error.
  ASSERT_TRUE(Control().Post(&VendorSpi::OnRspUserLogin, nullptr, VendorInfo(8, "no"), 3, true));
  ASSERT_TRUE(Control().WaitUntilDrained());
  EXPECT_EQ(spi_.Events().back(), "login 8 no");
  // The zeroed record has an empty UserID.
  EXPECT_EQ(Text(spi_.login.UserID), "");
}

TEST_F(KsAdapterTest, OrderReferencesComeFromTheModulesOneSequence) {
  adapter_ = Started(&spi_);
  AnswerLogin("7");
  // Remembered to show that the second trader got another vendor object.
  const int firstApi = Control().NewestApi();
  TraderApiPtr second = Started(&spi_);
  AnswerLogin("100");  // on the second trader's vendor object: it reseeds the first's sequence too
  ASSERT_NE(Control().NewestApi(), firstApi);
  CThostFtdcInputOrderFieldEx order{};
  SetText(order.BrokerID, "9999");
  SetText(order.OrderLocalID, "A1");
  // The shared sequence was seeded at 100, so the first trader's insert takes 100 and the second's
  // 101.
  ASSERT_EQ(adapter_->ReqOrderInsert(&order, 1), 0);
  SetText(order.OrderLocalID, "A2");
  ASSERT_EQ(second->ReqOrderInsert(&order, 2), 0);
  const auto inserts = Sent(CallKind::ReqOrderInsert);
  ASSERT_EQ(inserts.size(), 2u);
  EXPECT_EQ(Text(inserts[0].GetRecord<KingstarAPI::CThostFtdcInputOrderField>().OrderRef), "100");
  EXPECT_EQ(Text(inserts[1].GetRecord<KingstarAPI::CThostFtdcInputOrderField>().OrderRef), "101");
  // GetNextOrderRef hands out 102, after which g_ksInvestor reads 103.
  EXPECT_EQ(adapter_->GetNextOrderRef(), 102);
  EXPECT_EQ(g_ksInvestor.GetOrderRef(), 103);
  // A value below the sequence does not lower it: the next read is 104.
  adapter_->UpdateOrderRef(50);
  EXPECT_EQ(g_ksInvestor.GetOrderRef(), 104);
  // Raised through the second trader, the shared sequence gives 500 to the first.
  second->UpdateOrderRef(500);
  EXPECT_EQ(adapter_->GetNextOrderRef(), 500);
}

TEST_F(KsAdapterTest, FrontAddressSplitsAtTheLastColon) {
  struct Case {
    std::string front;
    std::string host;
    int port;
  };
  // A leading colon or no colon leaves the whole text as the host and port 0; a 40-character host
  // is cut to 29 characters plus its terminator.
  const Case cases[] = {
      {"192.168.100.200:17001", "192.168.100.200", 17001},
      {"tcp://10.0.0.1:41205", "tcp://10.0.0.1", 41205},
      {":9000", ":9000", 0},
      {"nohost", "nohost", 0},
      {std::string(40, 'h') + ":80", std::string(29, 'h'), 80},
  };
  for (const Case& c : cases) {
    TraderApiPtr api(CThostFtdcTraderApiEx::CreateFtdcTraderApi("", false));
    // RegisterFront takes a non-const char*, hence the cast.
    api->RegisterFront(const_cast<char*>(c.front.c_str()));
    char host[31];
    // Filled with '#', so a write past 30 bytes would show at host[30].
    std::memset(host, '#', sizeof host);
    int port = -1;
    api->GetFrontAddress(host, &port);
    EXPECT_EQ(std::string(host), c.host) << c.front;
    EXPECT_EQ(port, c.port) << c.front;
    EXPECT_EQ(host[30], '#') << "the host buffer holds 30 bytes";
  }
}

TEST_F(KsAdapterTest, CancelsFindTheOrderByLocalIdOrGoOutWithoutIt) {
  adapter_ = Started(&spi_);
  // MaxOrderRef 900 with front 4 and session 88: the insert below takes ref 900.
  AnswerLogin("900", 0, "u1", 4, 88);
  CThostFtdcInputOrderFieldEx order{};
  SetText(order.OrderLocalID, "LOCAL-ID-18-CHARS0");  // 18 characters, compared in full
  SetText(order.ExchangeID, "SHFE");
  ASSERT_EQ(adapter_->ReqOrderInsert(&order, 1), 0);

  CThostFtdcInputOrderActionFieldEx action{};
  SetText(action.ExchangeID, "SHFE");
  SetText(action.OrderSysID, "555");
  SetText(action.OrderLocalID, "LOCAL-ID-18-CHARS0");
  // The local id matches the insert, so the cancel goes out with that order's front 4, session 88
  // and ref 900.
  ASSERT_EQ(adapter_->ReqOrderAction(&action, 2), 0);
  SetText(action.OrderLocalID, "LOCAL-ID-18-CHARS1");
  // Differs only in the last character: no match, yet the cancel is still sent, with zero ids and
  // an empty ref.
  ASSERT_EQ(adapter_->ReqOrderAction(&action, 3), 0);
  const auto actions = Sent(CallKind::ReqOrderAction);
  ASSERT_EQ(actions.size(), 2u);
  const auto known = actions[0].GetRecord<KingstarAPI::CThostFtdcInputOrderActionField>();
  EXPECT_EQ(known.FrontID, 4);
  EXPECT_EQ(known.SessionID, 88);
  EXPECT_EQ(Text(known.OrderRef), "900");
  const auto unknown = actions[1].GetRecord<KingstarAPI::CThostFtdcInputOrderActionField>();
  EXPECT_EQ(unknown.FrontID, 0);
  EXPECT_EQ(unknown.SessionID, 0);
  EXPECT_EQ(Text(unknown.OrderRef), "");
  // Both cancels were kept under their action key, oldest first, each found once.
  ST_OrderID found{};
  // The key is the ExchangeID followed by the OrderSysID.
  ASSERT_TRUE(g_ksInvestor.GetOrderActionIDMap().Find("SHFE555", found));
  EXPECT_EQ(Text(found.m_szTEKey), "LOCAL-ID-18-CHARS0");
  ASSERT_TRUE(g_ksInvestor.GetOrderActionIDMap().Find("SHFE555", found));
  EXPECT_EQ(Text(found.m_szTEKey), "LOCAL-ID-18-CHARS1");
  // A third Find fails: both entries are gone.
  EXPECT_FALSE(g_ksInvestor.GetOrderActionIDMap().Find("SHFE555", found));
}

TEST_F(KsAdapterTest, DetailLinesNameNoSecretAndLongLinesAreWrittenWhole) {
  WriteFile("config_ctp.ini", "[FdtcSettings]\r\nENABLE_LOG=1\r\n");
  adapter_ = Started(&spi_);
  CThostFtdcReqUserLoginFieldEx login{};
  SetText(login.BrokerID, "9999");
  SetText(login.UserID, "u1");
  SetText(login.Password, "login-pw-1");
  ASSERT_EQ(adapter_->ReqUserLogin(&login, 1), 0);
  AnswerLogin("1");
  CThostFtdcReqTransferFieldEx transfer{};
  SetText(transfer.BankID, "1");
  // Together with the login password, the three secrets the log is searched for at the end.
  SetText(transfer.BankPassWord, "bank-pw-2");
  SetText(transfer.Password, "futures-pw-3");
  ASSERT_EQ(adapter_->ReqFromBankToFutureByFuture(&transfer, 2), 0);
  const auto sent = Sent(CallKind::ReqFromBankToFutureByFuture).at(0).GetRecord<KingstarAPI::CThostFtdcReqTransferField>();
  EXPECT_EQ(Text(sent.BankPassWord), "bank-pw-2");
  // The vendor record keeps the passwords; only the log leaves them out.
  EXPECT_EQ(Text(sent.Password), "futures-pw-3");
  // A vendor answer carrying the passwords back.
  KingstarAPI::CThostFtdcReqTransferField answer = sent;
  // The answer echoes the passwords back, so its log line is checked too.
  ASSERT_TRUE(Control().Post(&VendorSpi::OnRspFromBankToFutureByFuture, answer, nullptr, 2, true));
  ASSERT_TRUE(Control().WaitUntilDrained());
  const std::string longText(3000, 'x');
  g_ksApiLog.Detail(true, "%s", longText);
  ASSERT_EQ(adapter_->Join(), 0);

  const std::string log = ReadLog();
  // Detail lines name the request and its fields, but none of the password fields.
  EXPECT_NE(log.find("ReqUserLogin, BrokerID=9999, UserID=u1"), std::string::npos) << log;
  EXPECT_NE(log.find("OnRspFromBankToFutureByFuture, BrokerID="), std::string::npos) << log;
  for (const char* secret : {"login-pw-1", "bank-pw-2", "futures-pw-3"}) {
    EXPECT_EQ(log.find(secret), std::string::npos) << secret;
  }
  EXPECT_NE(log.find(", " + longText + "]\n"), std::string::npos) << "a 3000-character line is written whole";
}

}  // namespace
}  // namespace ks_test
