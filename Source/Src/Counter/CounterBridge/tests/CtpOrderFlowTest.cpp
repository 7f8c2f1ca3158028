// The futures sink's session answers, order flow and order and trade query answers, driven
// through the vendor stand-in's thread.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "CtpAdapterFixture.h"
#include "TestSupport/CaseName.h"
#include "TestSupport/Eventually.h"
#include "Win32/Mutex.h"

namespace ctp_adapter_test {
namespace {

using ctp::CallKind;

// Gives "-" for a null pointer so a missing text field still leaves a token in the note. For the
// char-array fields passed here it copies up to the first zero byte.
std::string Text(const char* field) { return field ? std::string(field) : std::string("-"); }

// Every client call as one short line, in order; also notes whether each came on another thread
// than the test's.
class RecordingSpi : public CThostFtdcTraderSpiEx {
 public:
  void OnFrontConnected() override { Note("Connected"); }
  // The reason is noted in decimal, so the Disconnected case's 0x1001 appears as "Disconnected
  // 4097".
  void OnFrontDisconnected(int nReason) override { Note("Disconnected " + std::to_string(nReason)); }
  void OnHeartBeatWarning(int nTimeLapse) override { Note("HeartBeat " + std::to_string(nTimeLapse)); }
  // Both pointers are read without a null check. The cases that deliver a null record or null
  // response info still expect a line such as "Login  5 #2" or "Login USER 0 #2 last". That shows
  // the adapter hands the client zeroed records rather than null.
  void OnRspUserLogin(const CThostFtdcRspUserLoginFieldEx* login, const CThostFtdcRspInfoFieldEx* rsp, int id,
                      bool last) override {
    // The copies and the note sit under one lock, so a reader never sees a new note paired with an
    // old record.
    win32::MutexLock lock(m_lock);
    // The whole record is copied, so a test can inspect its fields and bytes after the library
    // thread has moved on.
    lastLogin = *login;
    lastRsp = *rsp;
    NoteLocked("Login " + Text(login->UserID) + " " + std::to_string(rsp->ErrorID) + Tail(id, last));
  }
  // The null-info logout case expects "Logout USER 0". So the client gets a zeroed response
  // record, not null.
  void OnRspUserLogout(const CThostFtdcUserLogoutFieldEx* logout, const CThostFtdcRspInfoFieldEx* rsp, int id,
                       bool last) override {
    win32::MutexLock lock(m_lock);
    lastRsp = *rsp;
    NoteLocked("Logout " + Text(logout->UserID) + " " + std::to_string(rsp->ErrorID) + Tail(id, last));
  }
  // The null-info error case expects "Error 0 #4 last", so here too the client receives a zeroed
  // record.
  void OnRspError(const CThostFtdcRspInfoFieldEx* rsp, int id, bool last) override {
    Note("Error " + std::to_string(rsp->ErrorID) + Tail(id, last));
  }
  void OnRspOrderInsert(const CThostFtdcInputOrderFieldEx* order, const CThostFtdcRspInfoFieldEx* rsp, int id,
                        bool last) override {
    // Only the order may be null here, and it is noted as "null". The response info is read
    // unconditionally.
    Note("RspOrderInsert " + (order ? Text(order->OrderLocalID) : "null") + " " + std::to_string(rsp->ErrorID) +
         Tail(id, last));
  }
  void OnRspOrderAction(const CThostFtdcInputOrderActionFieldEx* action, const CThostFtdcRspInfoFieldEx* rsp, int id,
                        bool last) override {
    Note("RspOrderAction " + (action ? Text(action->OrderLocalID) : "null") + " " + std::to_string(rsp->ErrorID) +
         Tail(id, last));
  }
  // The order's status char is appended after a space, so a working order noted for local id L1
  // reads "RtnOrder L1 3".
  void OnRtnOrder(const CThostFtdcOrderFieldEx* order) override {
    win32::MutexLock lock(m_lock);
    // A null return leaves the previous lastOrder in place rather than clearing it.
    if (order) lastOrder = *order;
    NoteLocked("RtnOrder " + (order ? Text(order->OrderLocalID) + " " + order->OrderStatus : "null"));
  }
  void OnRtnTrade(const CThostFtdcTradeFieldEx* trade) override {
    win32::MutexLock lock(m_lock);
    if (trade) lastTrade = *trade;
    NoteLocked("RtnTrade " + (trade ? Text(trade->InstrumentID) : "null"));
  }
  void OnErrRtnOrderInsert(const CThostFtdcInputOrderFieldEx* order, const CThostFtdcRspInfoFieldEx* rsp) override {
    Note("ErrRtnOrderInsert " + (order ? Text(order->OrderLocalID) : "null") + " " + std::to_string(rsp->ErrorID));
  }
  void OnErrRtnOrderAction(const CThostFtdcOrderActionFieldEx* action, const CThostFtdcRspInfoFieldEx* rsp) override {
    Note("ErrRtnOrderAction " + (action ? Text(action->OrderLocalID) : "null") + " " + std::to_string(rsp->ErrorID));
  }
  // The note is taken in its own scope so the lock is released before the hook runs. The hook may
  // block on the library thread without holding m_lock, which test-thread calls such as Calls or
  // Clear need.
  void OnRspQryOrder(const CThostFtdcOrderFieldEx* order, const CThostFtdcRspInfoFieldEx*, int id,
                     bool last) override {
    {
      win32::MutexLock lock(m_lock);
      if (order) lastOrder = *order;
      NoteLocked("QryOrder " + (order ? Text(order->OrderLocalID) : "null") + Tail(id, last));
    }
    if (whileOrderAnswered) whileOrderAnswered();
  }
  // Query trade answers are noted by the trade's OrderLocalID, unlike trade returns, which are
  // noted by instrument.
  void OnRspQryTrade(const CThostFtdcTradeFieldEx* trade, const CThostFtdcRspInfoFieldEx*, int id,
                     bool last) override {
    win32::MutexLock lock(m_lock);
    if (trade) lastTrade = *trade;
    NoteLocked("QryTrade " + (trade ? Text(trade->OrderLocalID) : "null") + Tail(id, last));
  }

  // Returns a copy taken under the lock, so the caller can iterate while the library thread keeps
  // appending.
  std::vector<std::string> Calls() {
    win32::MutexLock lock(m_lock);
    return calls;
  }
  // Joins the notes with "; ". With no notes it returns "", which is what the cases expecting no
  // client call compare against.
  std::string Joined() {
    std::string out;
    for (const std::string& call : Calls()) out += (out.empty() ? "" : "; ") + call;
    return out;
  }
  // Only the notes are emptied. The last* records and the thread flag keep their values.
  void Clear() {
    win32::MutexLock lock(m_lock);
    calls.clear();
  }
  // Once any call has been noted on the test thread this stays false for the object's life; Clear
  // does not reset it.
  bool AllOnOtherThreads() {
    win32::MutexLock lock(m_lock);
    return onOtherThreads;
  }

  // Captured when the spi is constructed. The fixture member and the Trader objects below are both
  // built on the test's thread.
  std::thread::id testThread = std::this_thread::get_id();
  // Run on the library thread after each order-query answer is noted; set before the answers
  // are posted.
  std::function<void()> whileOrderAnswered;
  // The latest record of each kind, kept for checks the one-line notes cannot make. lastLogin is
  // overwritten by every login answer. lastRsp is overwritten by login and logout answers only.
  CThostFtdcRspUserLoginFieldEx lastLogin{};
  CThostFtdcRspInfoFieldEx lastRsp{};
  CThostFtdcOrderFieldEx lastOrder{};
  CThostFtdcTradeFieldEx lastTrade{};

 private:
  // For id 7 with last set this gives " #7 last". With last clear it gives " #7".
  static std::string Tail(int id, bool last) { return " #" + std::to_string(id) + (last ? " last" : ""); }
  void Note(const std::string& call) {
    win32::MutexLock lock(m_lock);
    NoteLocked(call);
  }
  // REQUIRES is a thread-safety annotation: the caller must already hold m_lock, as Note and the
  // locked callbacks do.
  void NoteLocked(const std::string& call) REQUIRES(m_lock) {
    calls.push_back(call);
    // The flag only ever moves from true to false.
    if (std::this_thread::get_id() == testThread) onOtherThreads = false;
  }

  win32::Mutex m_lock;
  std::vector<std::string> calls GUARDED_BY(m_lock);
  // It starts true, so a spi that has noted nothing counts as having been called only on other
  // threads.
  bool onOtherThreads GUARDED_BY(m_lock) = true;
};

// A buy order the simulated counter accepts and leaves working (no market price is set).
CThostFtdcInputOrderFieldEx SimOrder(const std::string& user, const char* localId, int requestId) {
  // Value-initialised first, so every field not set below is zero.
  CThostFtdcInputOrderFieldEx order{};
  reqfields::CopyText(order.BrokerID, std::string_view("9999"));
  reqfields::CopyText(order.InvestorID, std::string_view(user));
  reqfields::CopyText(order.InstrumentID, std::string_view("cu1912"));
  reqfields::CopyText(order.ExchangeID, std::string_view("SHFE"));
  reqfields::CopyText(order.OrderLocalID, std::string_view(localId));
  reqfields::CopyText(order.CombOffsetFlag, std::string_view("0"));
  reqfields::CopyText(order.CombHedgeFlag, std::string_view("1"));
  order.OrderPriceType = '2';
  order.TimeCondition = '3';
  order.VolumeCondition = '1';
  order.Direction = '0';
  order.LimitPrice = 50000;
  // Two lots with a minimum of one lets the road test fill one lot and still cancel the rest.
  order.VolumeTotalOriginal = 2;
  order.MinVolume = 1;
  order.RequestID = requestId;  // the synthesised answers carry the order's own RequestID
  return order;
}

// A cancel of an order by its local id and exchange identity.
CThostFtdcInputOrderActionFieldEx SimCancel(const std::string& user, const char* localId, const char* orderSysId) {
  // Carries both the exchange's OrderSysID and the client's local id, so the adapter can match the
  // cancel by either.
  CThostFtdcInputOrderActionFieldEx cancel{};
  reqfields::CopyText(cancel.BrokerID, std::string_view("9999"));
  reqfields::CopyText(cancel.InvestorID, std::string_view(user));
  reqfields::CopyText(cancel.ExchangeID, std::string_view("SHFE"));
  reqfields::CopyText(cancel.OrderSysID, std::string_view(orderSysId));
  reqfields::CopyText(cancel.OrderLocalID, std::string_view(localId));
  cancel.ActionFlag = '0';
  return cancel;
}

// The vendor-side login answer. maxOrderRef is text that seeds the user's order-reference
// sequence. frontId and sessionId give the session identity that the order keys are built from.
CThostFtdcRspUserLoginField LoginRecord(const char* user, const char* maxOrderRef, int frontId, int sessionId) {
  CThostFtdcRspUserLoginField login{};
  reqfields::CopyText(login.TradingDay, std::string_view("20191216"));
  reqfields::CopyText(login.LoginTime, std::string_view("09:30:00"));
  reqfields::CopyText(login.BrokerID, std::string_view("9999"));
  reqfields::CopyText(login.UserID, std::string_view(user));
  reqfields::CopyText(login.SystemName, std::string_view("sim"));
  reqfields::CopyText(login.MaxOrderRef, std::string_view(maxOrderRef));
  login.FrontID = frontId;
  login.SessionID = sessionId;
  return login;
}

// Adds a recording client and helpers for orders and returns to the adapter fixture. The
// using-declaration makes Deliver public, so the lambdas in the parameter tables, which get the
// fixture by reference, can call it.
class CtpOrderFlowTest : public CtpAdapterTest {
 public:
  using CtpAdapterTest::Deliver;

  // This front and session are given in LoggedIn's login answer and in VendorOrder. That makes
  // VendorOrder's records look like orders of the logged-in session.
  static constexpr int kFront = 7;
  static constexpr int kSession = 9;

  // The client is registered before Init, so the connection notice that Init triggers already
  // reaches the recorder.
  int StartRecording() {
    adapter_->RegisterSpi(&spi_);
    // This is the base fixture's front, named in full because this class's own int kFront hides
    // it.
    adapter_->RegisterFront(CtpAdapterTest::kFront);
    return adapter_->Init("flow");
  }

  // Started and logged in as a user of this test alone (sessions live as long as the module).
  void LoggedIn() {
    ASSERT_EQ(StartRecording(), 0);
    // The counter is shared by every test in the process. Since investor sessions outlive each
    // test, every test gets a user name no earlier test has used, e.g. flow1, flow2.
    static std::atomic<int> users{0};
    user_ = "flow" + std::to_string(++users);
    // Delivers a successful answer with MaxOrderRef "1" under kFront and kSession, so this test's
    // orders are keyed by that session.
    Deliver(&CThostFtdcTraderSpi::OnRspUserLogin, LoginRecord(user_.c_str(), "1", kFront, kSession),
            ctp::MakeRspInfo(0, ""), 1, true);
    ASSERT_EQ(LoginStatus(), 1);
    // Drops the connect and login notes, so each test's expectations start after the login.
    spi_.Clear();
  }

  // Sends an order with this local id; returns the OrderRef it went out with.
  std::string Insert(const char* localId) {
    // Only the account, instrument and local id are filled in. The adapter assigns the OrderRef
    // itself.
    CThostFtdcInputOrderFieldEx order{};
    reqfields::CopyText(order.InvestorID, std::string_view(user_));
    reqfields::CopyText(order.InstrumentID, std::string_view("cu1912"));
    reqfields::CopyText(order.ExchangeID, std::string_view("SHFE"));
    reqfields::CopyText(order.OrderLocalID, std::string_view(localId));
    order.VolumeTotalOriginal = 1;
    EXPECT_EQ(adapter_->ReqOrderInsert(&order, kRequestId), 0);
    // The adapter's OrderRef is read from the last insert recorded as sent to the vendor. Tests
    // use it to build returns the adapter recognises as this order.
    return Sent(CallKind::ReqOrderInsert).back().GetRecord<CThostFtdcInputOrderField>().OrderRef;
  }

  void Cancel(const char* localId, const char* orderSysId) {
    // FrontID, SessionID and OrderRef are left empty, so the adapter must fill them from its key
    // map. The rebuild tests check the outgoing record for exactly those fields.
    CThostFtdcInputOrderActionFieldEx action{};
    reqfields::CopyText(action.InvestorID, std::string_view(user_));
    reqfields::CopyText(action.ExchangeID, std::string_view("SHFE"));
    reqfields::CopyText(action.OrderSysID, std::string_view(orderSysId));
    reqfields::CopyText(action.OrderLocalID, std::string_view(localId));
    EXPECT_EQ(adapter_->ReqOrderAction(&action, kRequestId), 0);
  }

  // Builds a vendor order return for this session with the given ref, status and exchange id. Its
  // local id is "VENDOR", so a note showing "L1" proves the adapter restored the client's own id.
  CThostFtdcOrderField VendorOrder(const std::string& orderRef, char status, const char* orderSysId) {
    CThostFtdcOrderField order{};
    reqfields::CopyText(order.InvestorID, std::string_view(user_));
    reqfields::CopyText(order.InstrumentID, std::string_view("cu1912"));
    reqfields::CopyText(order.ExchangeID, std::string_view("SHFE"));
    reqfields::CopyText(order.OrderRef, std::string_view(orderRef));
    reqfields::CopyText(order.OrderSysID, std::string_view(orderSysId));
    reqfields::CopyText(order.OrderLocalID, std::string_view("VENDOR"));
    order.OrderStatus = status;
    order.FrontID = kFront;
    order.SessionID = kSession;
    order.NotifySequence = 1;
    order.RequestID = kRequestId;
    return order;
  }

  // Built with the fixture on the test's thread, so its testThread is the test's.
  RecordingSpi spi_;
  std::string user_;
};

// ---------------------------------------------------------------------------------------------
// Connection and login

struct StateCase {
  const char* name;
  std::function<void(CtpOrderFlowTest&)> drive;  // callbacks delivered after a successful login
  // The connect status the case expects after drive runs.
  int connectStatus;
  int loginStatus;
  // The literal "user" stands for the test's generated user name. Any other value, such as "", is
  // compared as written.
  std::string account;
  std::string clientCalls;  // the client calls after the login
};

// Runs each StateCase on its own fixture, so every case starts with a fresh login.
class CtpSessionStateTest : public CtpOrderFlowTest, public testing::WithParamInterface<StateCase> {};

TEST_P(CtpSessionStateTest, MovesTheStatusAndTellsTheClient) {
  const StateCase& c = GetParam();
  LoggedIn();
  // A connection notice after the login sets the baseline of connected and logged in. The Clear
  // that follows keeps its note out of the expected text.
  Deliver(&CThostFtdcTraderSpi::OnFrontConnected);
  spi_.Clear();
  c.drive(*this);
  EXPECT_EQ(ConnectStatus(), c.connectStatus);
  EXPECT_EQ(LoginStatus(), c.loginStatus);
  // Maps the "user" placeholder to user_ before comparing it with the adapter's account member.
  EXPECT_EQ(std::string(adapter_->m_szAccount), c.account == "user" ? user_ : c.account);
  std::string expected = c.clientCalls;
  // Replaces every "USER" in the expected text with user_, searching again from the start each
  // time. A name such as "flow3" contains no "USER", so the loop ends.
  for (std::size_t at; (at = expected.find("USER")) != std::string::npos;) expected.replace(at, 4, user_);
  EXPECT_EQ(spi_.Joined(), expected);
  // Every note, including those after the login, must have come from the library thread.
  EXPECT_TRUE(spi_.AllOnOtherThreads());
}

// Each row gives a callback and the statuses, account and client notes it must leave. A heartbeat
// warning drops both statuses like a disconnect. A failed login keeps the connection but empties
// the account.
INSTANTIATE_TEST_SUITE_P(
    Transitions, CtpSessionStateTest,
    testing::Values(
        StateCase{"Connected", [](auto&) {}, 1, 1, "user", ""},
        StateCase{"Disconnected",
                  [](auto& t) { t.Deliver(&CThostFtdcTraderSpi::OnFrontDisconnected, 0x1001); }, 0, 0, "user",
                  "Disconnected 4097"},
        StateCase{"HeartBeatWarningCountsAsDisconnect",
                  [](auto& t) { t.Deliver(&CThostFtdcTraderSpi::OnHeartBeatWarning, 30); }, 0, 0, "user",
                  "HeartBeat 30"},
        StateCase{"FailedLoginEmptiesTheAccount",
                  [](auto& t) {
                    // Error 3 on a login with a record: login status falls to 0, the account is
                    // emptied and the client still hears the answer.
                    t.Deliver(&CThostFtdcTraderSpi::OnRspUserLogin, LoginRecord(t.user_.c_str(), "1", 1, 1),
                              ctp::MakeRspInfo(3, "bad"), 2, true);
                  },
                  1, 0, "", "Login USER 3 #2 last"},
        // No response info with a login record means success, not a read through null.
        StateCase{"LoginWithoutResponseInfoSucceeds",
                  [](auto& t) {
                    t.Deliver(&CThostFtdcTraderSpi::OnRspUserLogin, LoginRecord(t.user_.c_str(), "1", 1, 1),
                              static_cast<CThostFtdcRspInfoField*>(nullptr), 2, true);
                  },
                  1, 1, "user", "Login USER 0 #2 last"},
        StateCase{"LoginErrorWithoutRecordKeepsTheAccount",
                  [](auto& t) {
                    // A null record with error 5 and last clear. The note has an empty user, hence
                    // two spaces, and no " last". The account is kept.
                    t.Deliver(&CThostFtdcTraderSpi::OnRspUserLogin, static_cast<CThostFtdcRspUserLoginField*>(nullptr),
                              ctp::MakeRspInfo(5, "x"), 2, false);
                  },
                  1, 0, "user", "Login  5 #2"},
        StateCase{"LogoutWithoutResponseInfoSucceeds",
                  [](auto& t) {
                    // A logout naming the user, with no response info, counts as success: login
                    // status 0 and the account emptied.
                    CThostFtdcUserLogoutField logout{};
                    reqfields::CopyText(logout.UserID, std::string_view(t.user_));
                    t.Deliver(&CThostFtdcTraderSpi::OnRspUserLogout, logout,
                              static_cast<CThostFtdcRspInfoField*>(nullptr), 3, true);
                  },
                  1, 0, "", "Logout USER 0 #3 last"},
        StateCase{"FailedLogoutKeepsTheLogin",
                  [](auto& t) {
                    // An empty logout record with error 9 leaves the login and the account as they
                    // were.
                    CThostFtdcUserLogoutField logout{};
                    t.Deliver(&CThostFtdcTraderSpi::OnRspUserLogout, logout, ctp::MakeRspInfo(9, "no"), 3, true);
                  },
                  1, 1, "user", "Logout  9 #3 last"},
        StateCase{"ErrorWithoutResponseInfo",
                  [](auto& t) {
                    // An error answer without info changes neither status.
                    t.Deliver(&CThostFtdcTraderSpi::OnRspError, static_cast<CThostFtdcRspInfoField*>(nullptr), 4,
                              true);
                  },
                  1, 1, "user", "Error 0 #4 last"}),
    testing_support::CaseName());

// No client was registered here, so the connection notice must not raise the connect status.
TEST_F(CtpOrderFlowTest, ConnectedWithoutClientChangesNothing) {
  adapter_->RegisterFront(CtpAdapterTest::kFront);
  ASSERT_EQ(adapter_->Init("flow"), 0);
  Deliver(&CThostFtdcTraderSpi::OnFrontConnected);
  EXPECT_EQ(ConnectStatus(), 0);
}

TEST_F(CtpOrderFlowTest, LoginRecordCarriesTheSessionTextsButNeverItsIdentity) {
  LoggedIn();
  // A second login answer with other ref and session values. Its text fields must reach the client
  // while the checked bytes stay zero.
  Deliver(&CThostFtdcTraderSpi::OnRspUserLogin, LoginRecord(user_.c_str(), "55", 3, 4), ctp::MakeRspInfo(0, ""), 2,
          true);
  const CThostFtdcRspUserLoginFieldEx& login = spi_.lastLogin;
  EXPECT_STREQ(login.TradingDay, "20191216");
  EXPECT_STREQ(login.LoginTime, "09:30:00");
  EXPECT_STREQ(login.SystemName, "sim");
  const auto* bytes = reinterpret_cast<const unsigned char*>(&login);
  // Every byte in the checked range must be zero. The index is streamed on failure, so the
  // offending offset shows.
  for (int i = 87; i < 119; ++i) EXPECT_EQ(bytes[i], 0) << i;
  // The answer was built with an empty message, so the adapter itself supplies this success text
  // for error 0.
  EXPECT_STREQ(spi_.lastRsp.ErrorMsg, "正确");
}

TEST_F(CtpOrderFlowTest, SecondLoginReusesTheSessionAndReseedsIt) {
  LoggedIn();
  // The investor object for this user after the first login. The second login must reuse it.
  CInvestor* first = g_mapInvestor.Find(user_.c_str());
  ASSERT_NE(first, nullptr);
  const std::string ref = Insert("L1");
  // A new login with MaxOrderRef "500" and front 8 on the same user.
  Deliver(&CThostFtdcTraderSpi::OnRspUserLogin, LoginRecord(user_.c_str(), "500", 8, 10), ctp::MakeRspInfo(0, ""), 2,
          true);
  EXPECT_EQ(g_mapInvestor.Find(user_.c_str()), first);
  // The sequence is reseeded from the new MaxOrderRef, and the front id is replaced.
  EXPECT_EQ(first->GetOrderRef(), 500);
  EXPECT_EQ(first->GetFrontID(), 8);
  // Key of the order sent under the first session: kFront, kSession and its ref. The new login
  // must not have dropped it.
  CTHKey key{kFront, kSession, {}};
  reqfields::CopyText(key.OrderRef, std::string_view(ref));
  CTEKey kept{};
  EXPECT_TRUE(first->GetIDMap().Find(key, kept)) << "the session's keys survive the new login";
}

TEST_F(CtpOrderFlowTest, MaxOrderRefSeedsTheSequence) {
  const struct {
    const char* text;
    std::int64_t seeded;
  } cases[] = {{"", 0}, {"abc", 0}, {"  12", 12}, {"34x", 34}, {"-5", -5}, {"9999999999", 9999999999LL}};
  LoggedIn();
  // Each case is a fresh login of the same user that reseeds the sequence, so earlier cases do not
  // affect later ones.
  for (const auto& c : cases) {
    Deliver(&CThostFtdcTraderSpi::OnRspUserLogin, LoginRecord(user_.c_str(), c.text, 1, 1), ctp::MakeRspInfo(0, ""),
            2, true);
    EXPECT_EQ(g_mapInvestor.Find(user_.c_str())->GetOrderRef(), c.seeded) << '"' << c.text << '"';
  }
}

// ---------------------------------------------------------------------------------------------
// Order returns

struct ReturnCase {
  const char* name;
  // Turns the return of our order "L1" (OrderRef ref, status '3', OrderSysID "S1") into the case.
  std::function<void(CThostFtdcOrderField&)> shape;
  // When set, the test sends its own cancel first, so a cancelled return can be matched to that
  // action and answered as well.
  bool cancelThroughAdapter;
  std::string clientCalls;
};

class CtpOrderReturnTest : public CtpOrderFlowTest, public testing::WithParamInterface<ReturnCase> {};

TEST_P(CtpOrderReturnTest, ReachesTheClientAs) {
  const ReturnCase& c = GetParam();
  LoggedIn();
  const std::string ref = Insert("L1");
  // Cancels by local id L1 and exchange id S1, matching the return built next.
  if (c.cancelThroughAdapter) Cancel("L1", "S1");
  CThostFtdcOrderField order = VendorOrder(ref, '3', "S1");
  c.shape(order);
  // The return carries "VENDOR" as local id. Notes showing L1 therefore show the adapter mapped it
  // back through the OrderRef.
  Deliver(&CThostFtdcTraderSpi::OnRtnOrder, order);
  EXPECT_EQ(spi_.Joined(), c.clientCalls);
}

// Cases: no exchange id with sequence 0 yields nothing. No exchange id with a later sequence
// becomes a failed insert answer. An unknown OrderRef keeps the vendor's local id. A live order
// gets an insert answer added before its return.
INSTANTIATE_TEST_SUITE_P(
    Classification, CtpOrderReturnTest,
    testing::Values(
        ReturnCase{"FrontReplyIsFiltered",
                   [](auto& o) {
                     // No exchange id and no sequence: a front-side reply that must not reach the
                     // client at all.
                     o.OrderSysID[0] = 0;
                     o.NotifySequence = 0;
                   },
                   false, ""},
        ReturnCase{"RejectionBecomesInsertAnswer",
                   [](auto& o) {
                     o.OrderSysID[0] = 0;
                     o.NotifySequence = 3;
                   },
                   false, "RspOrderInsert L1 -1 #7 last"},
        // RequestID 0 no longer swallows the rejection of an order the key map knows.
        ReturnCase{"RejectionWithoutRequestIdOfOwnOrder",
                   [](auto& o) {
                     // A rejection with RequestID 0 of an order this session sent still becomes an
                     // insert answer, numbered #0.
                     o.OrderSysID[0] = 0;
                     o.NotifySequence = 3;
                     o.RequestID = 0;
                   },
                   false, "RspOrderInsert L1 -1 #0 last"},
        ReturnCase{"RejectionWithoutRequestIdOfForeignOrder",
                   [](auto& o) {
                     o.OrderSysID[0] = 0;
                     o.NotifySequence = 3;
                     o.RequestID = 0;
                     // The same rejection of an unknown OrderRef reaches the client as nothing.
                     reqfields::CopyText(o.OrderRef, std::string_view("999999"));
                   },
                   false, ""},
        ReturnCase{"LiveExchangeReply", [](auto&) {}, false, "RspOrderInsert L1 0 #7 last; RtnOrder L1 3"},
        ReturnCase{"AllTradedIsOnlyReturned", [](auto& o) { o.OrderStatus = '0'; }, false, "RtnOrder L1 0"},
        // Out of the queue with nothing traded: done with, so no acceptance is made up for it.
        ReturnCase{"NotQueueingIsOnlyReturned", [](auto& o) { o.OrderStatus = '4'; }, false, "RtnOrder L1 4"},
        ReturnCase{"CancelRequestedHere", [](auto& o) { o.OrderStatus = '5'; }, true,
                   "RspOrderAction L1 0 #7 last; RtnOrder L1 5"},
        ReturnCase{"CancelRequestedElsewhere", [](auto& o) { o.OrderStatus = '5'; }, false, "RtnOrder L1 5"},
        ReturnCase{"ForeignOrderKeepsVendorLocalId",
                   [](auto& o) { reqfields::CopyText(o.OrderRef, std::string_view("999999")); }, false,
                   "RtnOrder VENDOR 3"},
        // The record's InvestorID differs from the login's UserID: the adapter's own session serves.
        ReturnCase{"InvestorIdOtherThanUserId",
                   [](auto& o) { reqfields::CopyText(o.InvestorID, std::string_view("inv-other")); }, false,
                   "RspOrderInsert L1 0 #7 last; RtnOrder L1 3"},
        // One '-' outside CZCE no longer drops the return.
        ReturnCase{"SingleDashInstrument",
                   [](auto& o) {
                     // A single '-' in an instrument outside CZCE is passed through like any other
                     // return.
                     reqfields::CopyText(o.InstrumentID, std::string_view("m2001-C"));
                     reqfields::CopyText(o.ExchangeID, std::string_view("DCE"));
                   },
                   false, "RspOrderInsert L1 0 #7 last; RtnOrder L1 3"}),
    testing_support::CaseName());

TEST_F(CtpOrderFlowTest, RejectionCarriesTheErrorTextMapsCode) {
  // One mapping line ending in CRLF. The rejection's StatusMsg below matches its text, so code 31
  // is reported.
  WriteFile("err_msg.ini", "31=资金不足\r\n");
  ASSERT_TRUE(g_errMsgMap.Load());
  LoggedIn();
  // Status 'a' with an empty exchange id is classified as a rejection of the insert.
  CThostFtdcOrderField order = VendorOrder(Insert("L1"), 'a', "");
  reqfields::CopyText(order.StatusMsg, std::string_view("资金不足"));
  Deliver(&CThostFtdcTraderSpi::OnRtnOrder, order);
  EXPECT_EQ(spi_.Joined(), "RspOrderInsert L1 31 #7 last");
}

TEST_F(CtpOrderFlowTest, AnswersAndErrorReturnsRestoreTheLocalId) {
  LoggedIn();
  const std::string ref = Insert("L1");
  CThostFtdcInputOrderField input{};
  reqfields::CopyText(input.InvestorID, std::string_view(user_));
  reqfields::CopyText(input.OrderRef, std::string_view(ref));
  // With this session's OrderRef, both the answer and the error return get L1 back as local id.
  Deliver(&CThostFtdcTraderSpi::OnRspOrderInsert, input, ctp::MakeRspInfo(104, "bad"), 7, true);
  Deliver(&CThostFtdcTraderSpi::OnErrRtnOrderInsert, input, ctp::MakeRspInfo(104, "bad"));
  reqfields::CopyText(input.OrderRef, std::string_view("999999"));
  // With an unknown ref the answer is dropped, while the error return below still reaches the
  // client with an empty local id.
  Deliver(&CThostFtdcTraderSpi::OnRspOrderInsert, input, ctp::MakeRspInfo(104, "bad"), 8, true);  // dropped
  Deliver(&CThostFtdcTraderSpi::OnErrRtnOrderInsert, input, ctp::MakeRspInfo(104, "bad"));       // kept

  // The cancel is sent first, so the action answers below, which carry only the exchange id S1,
  // can be traced back to L1.
  Cancel("L1", "S1");
  CThostFtdcInputOrderActionField action{};
  reqfields::CopyText(action.InvestorID, std::string_view(user_));
  reqfields::CopyText(action.ExchangeID, std::string_view("SHFE"));
  reqfields::CopyText(action.OrderSysID, std::string_view("S1"));
  Deliver(&CThostFtdcTraderSpi::OnRspOrderAction, action, ctp::MakeRspInfo(108, "gone"), 9, true);
  CThostFtdcOrderActionField failed{};
  reqfields::CopyText(failed.InvestorID, std::string_view(user_));
  reqfields::CopyText(failed.ExchangeID, std::string_view("SHFE"));
  reqfields::CopyText(failed.OrderSysID, std::string_view("S1"));
  Deliver(&CThostFtdcTraderSpi::OnErrRtnOrderAction, failed, ctp::MakeRspInfo(108, "gone"));
  EXPECT_EQ(spi_.Joined(),
            "RspOrderInsert L1 104 #7 last; ErrRtnOrderInsert L1 104; ErrRtnOrderInsert  104; "
            "RspOrderAction L1 108 #9 last; ErrRtnOrderAction L1 108");
}

TEST_F(CtpOrderFlowTest, TradeReturnCarriesTheInstrumentFields) {
  LoggedIn();
  CThostFtdcTradeField trade{};
  // An option instrument. The adapter splits it into product, expiry month, option type and strike
  // on the client's record.
  reqfields::CopyText(trade.InstrumentID, std::string_view("IO1709-C-3300"));
  reqfields::CopyText(trade.ExchangeID, std::string_view("CFFEX"));
  reqfields::CopyText(trade.OrderLocalID, std::string_view("VENDOR"));
  trade.HedgeFlag = '1';
  Deliver(&CThostFtdcTraderSpi::OnRtnTrade, trade);
  // A null trade is noted as "null" and leaves lastTrade untouched, so the checks below still see
  // the first trade.
  Deliver(&CThostFtdcTraderSpi::OnRtnTrade, static_cast<CThostFtdcTradeField*>(nullptr));
  EXPECT_EQ(spi_.Joined(), "RtnTrade IO1709-C-3300; RtnTrade null");
  EXPECT_STREQ(spi_.lastTrade.ProductID, "IO");
  // The four expiry digits of the instrument gain a leading century in the client's ExpireMonth.
  EXPECT_STREQ(spi_.lastTrade.ExpireMonth, "201709");
  EXPECT_EQ(spi_.lastTrade.OptionsType, 'C');
  EXPECT_DOUBLE_EQ(spi_.lastTrade.StrikePrice, 3300);
  EXPECT_EQ(spi_.lastTrade.HedgeFlag, '1');
  // The vendor's local id is not passed through for a trade the key map does not know.
  EXPECT_STREQ(spi_.lastTrade.OrderLocalID, "");
}

// ---------------------------------------------------------------------------------------------
// Order and trade queries, and the rebuild of the key map after a login

TEST_F(CtpOrderFlowTest, QueryAnswersPassEveryRecordAndTheLastFlag) {
  LoggedIn();
  // Ref "5" was never sent by this session, so the query answers keep the vendor's local id.
  CThostFtdcOrderField order = VendorOrder("5", '3', "S5");
  reqfields::CopyText(order.InstrumentID, std::string_view("m2001-C"));
  reqfields::CopyText(order.ExchangeID, std::string_view("DCE"));
  Deliver(&CThostFtdcTraderSpi::OnRspQryOrder, order, static_cast<CThostFtdcRspInfoField*>(nullptr), 3, true);
  // Kind derived by the adapter from the DCE option instrument.
  EXPECT_EQ(spi_.lastOrder.InstrumentKind, '1');
  // A CZCE spread instrument. The adapter marks it as a combination and sets no option type.
  reqfields::CopyText(order.InstrumentID, std::string_view("SPD SR709&SR801"));
  reqfields::CopyText(order.ExchangeID, std::string_view("CZCE"));
  Deliver(&CThostFtdcTraderSpi::OnRspQryOrder, order, static_cast<CThostFtdcRspInfoField*>(nullptr), 3, false);
  EXPECT_EQ(spi_.lastOrder.IsCombination, 1);
  EXPECT_EQ(spi_.lastOrder.OptionsType, 0);
  // A null row is still passed to the client with its id and last flag.
  Deliver(&CThostFtdcTraderSpi::OnRspQryOrder, static_cast<CThostFtdcOrderField*>(nullptr),
          static_cast<CThostFtdcRspInfoField*>(nullptr), 3, true);
  CThostFtdcTradeField trade{};
  reqfields::CopyText(trade.OrderLocalID, std::string_view("VT"));
  Deliver(&CThostFtdcTraderSpi::OnRspQryTrade, trade, static_cast<CThostFtdcRspInfoField*>(nullptr), 4, true);
  EXPECT_EQ(spi_.Joined(), "QryOrder VENDOR #3 last; QryOrder VENDOR #3; QryOrder null #3 last; QryTrade VT #4 last");
}

struct RebuildCase {
  const char* name;
  bool flag;
  char status;
  const char* orderSysId;
  // Whether the cancel should carry the queried order's front, session and ref.
  bool registered;
};

class CtpRebuildTest : public CtpOrderFlowTest, public testing::WithParamInterface<RebuildCase> {};

// An order of an earlier session (front 3, session 4) reported by the query after the login; a
// cancel by its local id must name that order's own identity.
TEST_P(CtpRebuildTest, CancelFindsTheOrdersOwnKey) {
  const RebuildCase& c = GetParam();
  LoggedIn();
  // The flag is set before the query answer arrives, and it decides whether that answer's rows
  // enter the key map.
  adapter_->SetOrderRefMapFlag(c.flag);
  CThostFtdcOrderField order = VendorOrder("12", c.status, c.orderSysId);
  // A session other than kFront and kSession, so a key found for it can only have come from this
  // query row.
  order.FrontID = 3;
  order.SessionID = 4;
  reqfields::CopyText(order.OrderLocalID, std::string_view("OLD1"));
  Deliver(&CThostFtdcTraderSpi::OnRspQryOrder, order, static_cast<CThostFtdcRspInfoField*>(nullptr), 3, true);
  // Only the local id and exchange id are given. The front, session and ref come from the key map
  // or stay empty.
  Cancel("OLD1", "S9");
  const auto sent = Sent(CallKind::ReqOrderAction).back().GetRecord<CThostFtdcInputOrderActionField>();
  if (c.registered) {
    EXPECT_EQ(sent.FrontID, 3);
    EXPECT_EQ(sent.SessionID, 4);
    EXPECT_STREQ(sent.OrderRef, "12");
  } else {
    EXPECT_EQ(sent.FrontID, 0);
    EXPECT_STREQ(sent.OrderRef, "");
  }
}

// Only a working order with an exchange id is registered while the flag is on. Orders that are
// fully traded, out of the queue, cancelled or without an exchange id are not, and with the flag
// off none are.
INSTANTIATE_TEST_SUITE_P(Flag, CtpRebuildTest,
                         testing::Values(RebuildCase{"FlagOnWorkingOrder", true, '3', "S9", true},
                                         RebuildCase{"FlagOff", false, '3', "S9", false},
                                         RebuildCase{"FlagOnAllTraded", true, '0', "S9", false},
                                         RebuildCase{"FlagOnNotQueueing", true, '4', "S9", false},
                                         RebuildCase{"FlagOnCancelled", true, '5', "S9", false},
                                         RebuildCase{"FlagOnWithoutOrderSysId", true, '3', "", false}),
                         testing_support::CaseName());

// The client clears the flag while the library thread is delivering the order query's answer, as
// the login's order query does when its wait runs out with rows still to come. The library thread
// is held inside the first row's delivery, and the flag is cleared meanwhile. The cues are relaxed
// atomics, which order nothing for the race detector: only the flag's own accesses keep the two
// threads apart. The row delivered after the change is read with the flag cleared.
TEST_F(CtpOrderFlowTest, TheFlagClearedWhileAnOrderAnswerIsDeliveredCountsFromTheNextRow) {
  LoggedIn();
  adapter_->SetOrderRefMapFlag(true);
  std::atomic<int> rowsHeld{0};
  std::atomic<bool> cleared{false};
  // The first row's delivery blocks until the test signals the clear; later rows pass straight
  // through.
  spi_.whileOrderAnswered = [&rowsHeld, &cleared] {
    // fetch_add returns the earlier count, so only the row that finds 0 waits.
    if (rowsHeld.fetch_add(1, std::memory_order_relaxed) != 0) return;
    testing_support::Eventually([&cleared] { return cleared.load(std::memory_order_relaxed); }, "the flag cleared");
  };
  CThostFtdcOrderField first = VendorOrder("12", '3', "S9");
  CThostFtdcOrderField second = VendorOrder("13", '3', "S10");
  // The pairs hold pointers, so the edits land in first and second themselves.
  for (auto [order, localId] : {std::pair{&first, "OLD1"}, std::pair{&second, "OLD2"}}) {
    order->FrontID = 3;
    order->SessionID = 4;
    reqfields::CopyText(order->OrderLocalID, std::string_view(localId));
  }
  const auto noInfo = static_cast<CThostFtdcRspInfoField*>(nullptr);
  // Post returns once the rows are queued, unlike Deliver. The library thread then delivers them
  // while the test thread goes on.
  ASSERT_TRUE(ctp::Control().Post(&CThostFtdcTraderSpi::OnRspQryOrder, first, noInfo, 3, false));
  ASSERT_TRUE(ctp::Control().Post(&CThostFtdcTraderSpi::OnRspQryOrder, second, noInfo, 3, true));

  // Waits until the library thread is held inside the first row, after that row has been read with
  // the flag on.
  ASSERT_TRUE(testing_support::Eventually([&rowsHeld] { return rowsHeld.load(std::memory_order_relaxed) == 1; },
                                          "the first row's delivery"));
  // The flag is cleared before the cue is stored, so the second row, delivered only after the cue,
  // is read with it cleared.
  adapter_->SetOrderRefMapFlag(false);
  cleared.store(true, std::memory_order_relaxed);
  // Waits until both rows are delivered, so the key map is settled before the cancels.
  ASSERT_TRUE(ctp::Control().WaitUntilDrained());

  // The first row was read with the flag on, so its cancel carries the old session's key.
  Cancel("OLD1", "S9");
  const auto keyed = Sent(CallKind::ReqOrderAction).back().GetRecord<CThostFtdcInputOrderActionField>();
  EXPECT_EQ(keyed.FrontID, 3);
  EXPECT_EQ(keyed.SessionID, 4);
  EXPECT_STREQ(keyed.OrderRef, "12");
  // The second row was read after the clear, so its cancel goes out without a key.
  Cancel("OLD2", "S10");
  const auto unkeyed = Sent(CallKind::ReqOrderAction).back().GetRecord<CThostFtdcInputOrderActionField>();
  EXPECT_EQ(unkeyed.FrontID, 0);
  EXPECT_STREQ(unkeyed.OrderRef, "");
}

// ---------------------------------------------------------------------------------------------
// The whole road against the simulated counter

TEST_F(CtpOrderFlowTest, OrderRoadAgainstTheSimulatedCounter) {
  ctp::SimCounterSettings unpaced;
  unpaced.queryPaceMs = 0;  // the adapter's order road, its two queries at once
  // The returned handle is kept for the whole test and used to list and fill the orders.
  const auto sim = ctp::Control().StartSimCounter(unpaced);
  ASSERT_EQ(StartRecording(), 0);
  ASSERT_TRUE(ctp::Control().WaitUntilDrained());
  ASSERT_NO_FATAL_FAILURE(LogInToSimCounter("road", "pw"));
  // Set by hand, because this test logs in through the counter rather than through LoggedIn.
  user_ = "road";

  // RequestID 2 is why the answers below are numbered #2, including the cancel's answer, which
  // carries the order's RequestID rather than the cancel's 3.
  CThostFtdcInputOrderFieldEx order = SimOrder("road", "ROAD1", 2);
  ASSERT_EQ(adapter_->ReqOrderInsert(&order, 2), 0);
  ASSERT_TRUE(ctp::Control().WaitUntilDrained());
  const auto orders = sim->Orders();
  ASSERT_EQ(orders.size(), 1u) << spi_.Joined();
  // Fills one of the two lots, so a remainder stays for the cancel.
  ASSERT_TRUE(sim->Fill("SHFE", orders[0].OrderSysID, 1));
  ASSERT_TRUE(ctp::Control().WaitUntilDrained());

  CThostFtdcInputOrderActionFieldEx cancel = SimCancel("road", "ROAD1", orders[0].OrderSysID);
  ASSERT_EQ(adapter_->ReqOrderAction(&cancel, 3), 0);
  ASSERT_TRUE(ctp::Control().WaitUntilDrained());

  // Empty filters. Only the first note of each query is checked below, by its prefix.
  CThostFtdcQryOrderFieldEx qryOrder{};
  ASSERT_EQ(adapter_->ReqQryOrder(&qryOrder, 4), 0);
  ASSERT_TRUE(ctp::Control().WaitUntilDrained());
  CThostFtdcQryTradeFieldEx qryTrade{};
  ASSERT_EQ(adapter_->ReqQryTrade(&qryTrade, 5), 0);
  ASSERT_TRUE(ctp::Control().WaitUntilDrained());

  // The fill yields a second insert answer before the partly traded return and the trade.
  EXPECT_THAT(spi_.Calls(),
              testing::ElementsAre("Connected", "Login road 0 #1 last", "RspOrderInsert ROAD1 0 #2 last",
                                   "RtnOrder ROAD1 3", "RspOrderInsert ROAD1 0 #2 last", "RtnOrder ROAD1 1",
                                   "RtnTrade cu1912", "RspOrderAction ROAD1 0 #2 last", "RtnOrder ROAD1 5",
                                   testing::StartsWith("QryOrder "), testing::StartsWith("QryTrade ")));
  EXPECT_TRUE(spi_.AllOnOtherThreads());
}

// The client's order survives a second Init and login: the rebuild of the key map keeps the
// local id this session's map already holds for the order, so its fill and its cancel still
// reach the client under that id. An order entered elsewhere is learnt with the vendor's id.
TEST_F(CtpOrderFlowTest, OwnOrderKeepsItsLocalIdThroughASecondInitAndTheRebuild) {
  const auto sim = ctp::Control().StartSimCounter();
  ASSERT_EQ(StartRecording(), 0);
  ASSERT_TRUE(ctp::Control().WaitUntilDrained());
  ASSERT_NO_FATAL_FAILURE(LogInToSimCounter("again", "pw"));
  user_ = "again";
  CThostFtdcInputOrderFieldEx mine = SimOrder(user_, "MINE1", 2);
  ASSERT_EQ(adapter_->ReqOrderInsert(&mine, 2), 0);
  ASSERT_TRUE(ctp::Control().WaitUntilDrained());

  // The same account places an order from another terminal.
  struct Silent : CThostFtdcTraderSpi {} silent;
  // A second trader object for the same account, playing another terminal that the adapter never
  // sees.
  CThostFtdcTraderApi* elsewhere = CThostFtdcTraderApi::CreateFtdcTraderApi("elsewhere/");
  ASSERT_NE(elsewhere, nullptr);
  elsewhere->RegisterSpi(&silent);
  // A writable array, because RegisterFront takes a non-const char pointer.
  char front[] = "10.0.0.2:41205";
  elsewhere->RegisterFront(front);
  elsewhere->Init();
  ASSERT_TRUE(ctp::Control().WaitUntilDrained());
  CThostFtdcReqUserLoginField login{};
  reqfields::CopyText(login.BrokerID, std::string_view("9999"));
  reqfields::CopyText(login.UserID, std::string_view(user_));
  reqfields::CopyText(login.Password, std::string_view("pw"));
  ASSERT_EQ(elsewhere->ReqUserLogin(&login, 1), 0);
  ASSERT_TRUE(ctp::Control().WaitUntilDrained());
  CThostFtdcInputOrderField foreign{};
  // Only used to copy the same order fields into the plain record that this trader object sends.
  const CThostFtdcInputOrderFieldEx shape = SimOrder(user_, "", 0);
  reqfields::CopyText(foreign.BrokerID, shape.BrokerID);
  reqfields::CopyText(foreign.InvestorID, shape.InvestorID);
  reqfields::CopyText(foreign.UserID, std::string_view(user_));
  reqfields::CopyText(foreign.InstrumentID, shape.InstrumentID);
  reqfields::CopyText(foreign.CombOffsetFlag, shape.CombOffsetFlag);
  reqfields::CopyText(foreign.CombHedgeFlag, shape.CombHedgeFlag);
  foreign.OrderPriceType = shape.OrderPriceType;
  foreign.TimeCondition = shape.TimeCondition;
  foreign.VolumeCondition = shape.VolumeCondition;
  foreign.Direction = shape.Direction;
  foreign.LimitPrice = shape.LimitPrice;
  foreign.VolumeTotalOriginal = shape.VolumeTotalOriginal;
  foreign.MinVolume = 1;
  ASSERT_EQ(elsewhere->ReqOrderInsert(&foreign, 2), 0);
  ASSERT_TRUE(ctp::Control().WaitUntilDrained());
  // Released once the foreign order is placed. From here on only the adapter is connected.
  elsewhere->Release();
  const auto orders = sim->Orders();
  ASSERT_EQ(orders.size(), 2u) << spi_.Joined();
  // The first order listed is taken as the adapter's own, the second as the foreign one.
  const std::string mineSysId = orders[0].OrderSysID;
  const std::string foreignSysId = orders[1].OrderSysID;
  const std::string foreignLocalId = orders[1].OrderLocalID;
  // The foreign local id must differ, or its expectations below could pass by matching MINE1.
  ASSERT_NE(foreignLocalId, "MINE1");

  // A second Init, a new login, and the rebuild from the order query with the flag on.
  ASSERT_EQ(adapter_->Init("flow"), 0);
  ASSERT_TRUE(ctp::Control().WaitUntilDrained());
  ASSERT_NO_FATAL_FAILURE(LogInToSimCounter(user_.c_str(), "pw"));
  // Set before the query, so the rebuild registers the working rows it returns.
  adapter_->SetOrderRefMapFlag(true);
  CThostFtdcQryOrderFieldEx query{};
  ASSERT_EQ(adapter_->ReqQryOrder(&query, 4), 0);
  ASSERT_TRUE(ctp::Control().WaitUntilDrained());
  // Drops the notes of the Init, login and query, so only the fill and cancel answers are
  // compared.
  spi_.Clear();

  ASSERT_TRUE(sim->Fill("SHFE", mineSysId, 1));
  ASSERT_TRUE(ctp::Control().WaitUntilDrained());
  CThostFtdcInputOrderActionFieldEx cancelMine = SimCancel(user_, "MINE1", mineSysId.c_str());
  ASSERT_EQ(adapter_->ReqOrderAction(&cancelMine, 5), 0);
  ASSERT_TRUE(ctp::Control().WaitUntilDrained());
  // The adapter's own order keeps MINE1 and its #2 through the rebuild.
  EXPECT_THAT(spi_.Calls(), testing::ElementsAre("RspOrderInsert MINE1 0 #2 last", "RtnOrder MINE1 1",
                                                 "RtnTrade cu1912", "RspOrderAction MINE1 0 #2 last",
                                                 "RtnOrder MINE1 5"));

  spi_.Clear();
  ASSERT_TRUE(sim->Fill("SHFE", foreignSysId, 1));
  ASSERT_TRUE(ctp::Control().WaitUntilDrained());
  CThostFtdcInputOrderActionFieldEx cancelForeign = SimCancel(user_, foreignLocalId.c_str(), foreignSysId.c_str());
  ASSERT_EQ(adapter_->ReqOrderAction(&cancelForeign, 6), 0);
  ASSERT_TRUE(ctp::Control().WaitUntilDrained());
  // The foreign order is heard under the vendor's local id, numbered #0.
  EXPECT_THAT(spi_.Calls(),
              testing::ElementsAre("RspOrderInsert " + foreignLocalId + " 0 #0 last", "RtnOrder " + foreignLocalId + " 1",
                                   "RtnTrade cu1912", "RspOrderAction " + foreignLocalId + " 0 #0 last",
                                   "RtnOrder " + foreignLocalId + " 5"));
}

// Two trader objects of two accounts in one process: each has its own session, its own order
// references and hears only its own orders.
TEST_F(CtpOrderFlowTest, TwoAccountsSideBySideKeepTheirOwnSessions) {
  const auto sim = ctp::Control().StartSimCounter();
  struct Trader {
    std::string user;
    // Each trader owns its adapter, and each has its own recorder.
    TraderApiPtr adapter;
    RecordingSpi spi;
  };
  Trader traders[2];
  traders[0].user = "alice";
  traders[1].user = "bob";
  for (Trader& t : traders) {
    t.adapter.reset(CThostFtdcTraderApiEx::CreateFtdcTraderApi(1));
    ASSERT_NE(t.adapter, nullptr);
    t.adapter->m_nCounterType = 1;
    t.adapter->RegisterSpi(&t.spi);
    t.adapter->RegisterFront(CtpAdapterTest::kFront);
    ASSERT_EQ(t.adapter->Init("flow"), 0);
    ASSERT_TRUE(ctp::Control().WaitUntilDrained());
    CThostFtdcReqUserLoginFieldEx login{};
    reqfields::CopyText(login.BrokerID, std::string_view("9999"));
    reqfields::CopyText(login.UserID, std::string_view(t.user));
    reqfields::CopyText(login.Password, std::string_view("pw"));
    ASSERT_EQ(t.adapter->ReqUserLogin(&login, 1), 0);
    ASSERT_TRUE(ctp::Control().WaitUntilDrained());
    // Read as int by value, since a packed member cannot be bound by reference to a matcher.
    ASSERT_EQ(static_cast<int>(t.adapter->m_nLoginStatus), 1);  // a packed member, read by value
    t.spi.Clear();
  }
  // The two users must map to distinct investor objects.
  ASSERT_NE(g_mapInvestor.Find("alice"), g_mapInvestor.Find("bob"));

  // Interleaved: alice, bob, alice.
  const struct {
    int trader;
    const char* localId;
  } inserts[] = {{0, "A1"}, {1, "B1"}, {0, "A2"}};
  for (const auto& insert : inserts) {
    Trader& t = traders[insert.trader];
    CThostFtdcInputOrderFieldEx order = SimOrder(t.user, insert.localId, 2);
    ASSERT_EQ(t.adapter->ReqOrderInsert(&order, 2), 0);
    ASSERT_TRUE(ctp::Control().WaitUntilDrained());
  }
  // Each account counts on its own. Alice's refs 1 and 2 leave 3, and Bob's single 1 leaves 2.
  EXPECT_EQ(traders[0].adapter->GetOrderRef(), 3);
  EXPECT_EQ(traders[1].adapter->GetOrderRef(), 2);

  const auto orders = sim->Orders();
  ASSERT_EQ(orders.size(), 3u);
  EXPECT_STREQ(orders[0].OrderRef, "1");
  EXPECT_STREQ(orders[1].OrderRef, "1");
  EXPECT_STREQ(orders[2].OrderRef, "2");
  // The same ref "1" from both accounts stays distinct through their different sessions.
  EXPECT_NE(orders[0].SessionID, orders[1].SessionID);
  // Fills both lots of every order, so each becomes fully traded.
  for (const auto& order : orders) ASSERT_TRUE(sim->Fill("SHFE", order.OrderSysID, 2));
  ASSERT_TRUE(ctp::Control().WaitUntilDrained());

  // Each recorder holds only its own account's orders, in the order they were placed and filled.
  EXPECT_THAT(traders[0].spi.Calls(),
              testing::ElementsAre("RspOrderInsert A1 0 #2 last", "RtnOrder A1 3", "RspOrderInsert A2 0 #2 last",
                                   "RtnOrder A2 3", "RtnOrder A1 0", "RtnTrade cu1912", "RtnOrder A2 0",
                                   "RtnTrade cu1912"));
  EXPECT_THAT(traders[1].spi.Calls(),
              testing::ElementsAre("RspOrderInsert B1 0 #2 last", "RtnOrder B1 3", "RtnOrder B1 0", "RtnTrade cu1912"));
}


}  // namespace
}  // namespace ctp_adapter_test
