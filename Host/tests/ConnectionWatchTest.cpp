// The main window's watch over the connection, over TradeCore, the CTP futures adapter and the
// simulated counter, when the front drops again at each point of the login again: the drop ends
// the wait at once, says nothing against the kept password, and the return after it logs in
// again with that password; no login dialog asks for it. The counter drops its front on cue, and
// the manual clock tells how long the UI thread stayed held after the drop.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "CtpRoadFixture.h"
#include "Host/ConnectionWatch.h"
#include "TestSupport/HeldAfterDrop.h"
#include "TestSupport/ManualClock.h"
#include "TestSupport/UiTest.h"
#include "TradeCore/OrderPanelQueries.h"
#include "TradeCore/TradeCore.h"
#include "TradeCore/TradeCoreControl.h"
#include "TradeDesk/AccountDialogIds.h"
#include "TradeDesk/ChangePwdDlg.h"
#include "TradeDesk/HisSettleInfoDlg.h"
#include "TradeDesk/tests/Support/PasswordChange.h"
#include "Win32/MessageLoop.h"

namespace {

constexpr const char kTitle[] = "交易终端";
constexpr const char kDroppedLogsInBox[] = "与交易服务器的连接已断开! \r\n连接恢复后将自动重新登录。";
constexpr DWORD kLoginWaitMs = 3000;

// The user at the message boxes: reads each and closes it.
class BoxReader final : public afx::ModalHandler {
 public:
  BoxReader() : previous_(afx::SetModalHandler(this)) {}
  ~BoxReader() override { afx::SetModalHandler(previous_); }
  BoxReader(const BoxReader&) = delete;
  BoxReader& operator=(const BoxReader&) = delete;

  const std::vector<std::string>& Texts() const { return texts_; }

  int MessageBox(const afx::MessageBoxInfo& box) override {
    texts_.emplace_back(box.text);
    return IDOK;
  }
  void DialogShown(CDialog& dialog) override { ADD_FAILURE() << "no dialog was expected"; dialog.EndDialog(IDCANCEL); }
  int DialogStalled(CDialog&) override { return IDCANCEL; }
  UINT PopupMenu(const afx::PopupMenuInfo&) override { return 0; }

 private:
  afx::ModalHandler* previous_;
  std::vector<std::string> texts_;
};

class ConnectionWatchTest : public CtpRoadTest {
 protected:
  void SetUp() override {
    CtpRoadTest::SetUp();
    tradecore::SetWaitTimes(kLoginWaitMs, kLoginWaitMs);
    ASSERT_TRUE(mainWindow.CreateEx(0, nullptr, kTitle, WS_OVERLAPPEDWINDOW, CRect(0, 0, 400, 200), nullptr, 0));
    // An order window, as the terminal's views register theirs: TradeCore's news go through it.
    Order_iAddClientOrderWnd(windows.Make(), nullptr);
  }
  void TearDown() override {
    watch.reset();
    if (mainWindow.GetSafeHwnd() != nullptr) mainWindow.DestroyWindow();
    testing_support::PumpUntilIdle();
    CtpRoadTest::TearDown();
  }

  // The watch, whose login dialog the user closes at once; counts the dialogs opened.
  void Watch() {
    watch.emplace(mainWindow, kTitle, [this](CWnd&) {
      ++loginDialogs;
      return false;
    });
  }
  // Lets what the library told reach the main window.
  void Settle() {
    ASSERT_TRUE(ctp::Control().WaitUntilDrained());
    testing_support::PumpUntilIdle();
    windows.FreeAll();
  }
  std::string Title() {
    CString title;
    mainWindow.GetWindowText(title);
    return title.GetString();
  }
  static std::size_t LoginsSent() { return ctp::Control().CallsOf(ctp::CallKind::ReqUserLogin).size(); }

  testing_support::ManualClock clock;
  BoxReader boxes;
  CWnd mainWindow;
  std::optional<ConnectionWatch> watch;
  int loginDialogs = 0;
};

struct DropCase {
  const char* name;
  ctp::CallKind kind;  // the request whose taking drops the front
  vendor::DropCue cue;
  bool callReturnsLate;  // the request's caller comes back after its answers and the drop
  bool frontBackWithin;  // the front comes back 300 ms after the drop, while the UI thread still waits
};

const DropCase kDropCases[] = {
    {"TheLoginIsLost", ctp::CallKind::ReqUserLogin, vendor::DropCue::Unanswered, false, true},
    {"TheLoginIsAcceptedButAnsweredAfterTheDrop", ctp::CallKind::ReqUserLogin, vendor::DropCue::AnsweredAfterDrop,
     false, false},
    {"TheFrontDropsRightAfterTheLoginsAnswer", ctp::CallKind::ReqUserLogin, vendor::DropCue::AnsweredBeforeDrop,
     true, false},
    {"TheFrontDropsDuringTheOrderQueryAfterTheLogin", ctp::CallKind::ReqQryOrder, vendor::DropCue::Unanswered,
     false, false},
};

class LoginAgainDropTest : public ConnectionWatchTest, public ::testing::WithParamInterface<DropCase> {};

// After an outage the front comes back and the login again goes out; the front drops again at the
// case's point and comes back once more. Two boxes (one per outage), both promising the login
// again; two logins (the one the drop cut short, then the one that stands), no login dialog, the
// password kept, the plain title; the UI thread is not held after the drop.
TEST_P(LoginAgainDropTest, TheNextReturnLogsInWithTheKeptPassword) {
  const DropCase& c = GetParam();
  LogIn();
  Watch();
  sim->DropFronts();
  Settle();
  ASSERT_EQ(Title(), std::string(kTitle) + " [连接断开]");

  ctp::Control().ClearCalls();
  sim->DropFrontsAtNext(c.kind, c.cue);
  if (c.callReturnsLate) ctp::Control().ReturnAfterAnswersAtNext(c.kind);
  testing_support::HeldAfterDrop held(clock, CuedDropHeard(sim), [&]() -> std::int64_t {
    if (!c.frontBackWithin) return 0;
    clock.Advance(300);
    sim->RestoreFronts();
    ctp::Control().WaitUntilDrained();
    return 300;
  });
  sim->RestoreFronts();
  Settle();  // the return's login again, cut short by the drop
  const std::int64_t heldMs = held.HeldMs();
  Settle();
  sim->RestoreFronts();  // if it has not come back yet
  Settle();

  EXPECT_EQ(heldMs, 0) << "ms the UI thread stayed held after the drop, of a " << kLoginWaitMs << " ms wait";
  EXPECT_EQ(LoginsSent(), 2u);
  EXPECT_EQ(loginDialogs, 0);
  EXPECT_TRUE(tradecore::KeepsPassword());
  EXPECT_EQ(Order_GetUserPassword(), "road-pw");
  EXPECT_EQ(Title(), kTitle);
  EXPECT_EQ(Order_IsLogin(), 1);
  EXPECT_EQ(boxes.Texts(), (std::vector<std::string>{kDroppedLogsInBox, kDroppedLogsInBox}));
}

INSTANTIATE_TEST_SUITE_P(Sequences, LoginAgainDropTest, ::testing::ValuesIn(kDropCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The first login is accepted and the front drops right after its answer: the login stands, and
// the drop is news: its box, then the return logs in again.
TEST_F(ConnectionWatchTest, ADropRightAfterTheFirstLoginIsNotLost) {
  Watch();
  sim->DropFrontsAtNext(ctp::CallKind::ReqUserLogin, vendor::DropCue::AnsweredBeforeDrop);
  ctp::Control().ReturnAfterAnswersAtNext(ctp::CallKind::ReqUserLogin);
  Order_SetBrokerID("9999");
  EXPECT_TRUE(Order_InitialOrder("127.0.0.1", "41205", "00012345", "road-pw", kCounterCtp, "", 0));
  Settle();
  EXPECT_EQ(Title(), std::string(kTitle) + " [连接断开]");
  sim->RestoreFronts();
  Settle();

  EXPECT_EQ(LoginsSent(), 2u);
  EXPECT_EQ(loginDialogs, 0);
  EXPECT_EQ(Title(), kTitle);
  EXPECT_EQ(Order_IsLogin(), 1);
  EXPECT_EQ(boxes.Texts(), std::vector<std::string>{kDroppedLogsInBox});
}

// A change of the login password that the counter confirms just as the front drops (the answer
// before the drop, or the change carried out, the drop, then the answer), whose caller looks only
// once both have come: the answer counts, the confirmed password is the one kept, and the login
// again after the return sends it. The drop is told once, by the watch.
struct PasswordRaceCase {
  const char* name;
  vendor::DropCue cue;
};

const PasswordRaceCase kPasswordRaces[] = {
    {"AnsweredBeforeTheDrop", vendor::DropCue::AnsweredBeforeDrop},
    {"AnsweredAfterTheDrop", vendor::DropCue::AnsweredAfterDrop},
};

class PasswordRaceTest : public ConnectionWatchTest, public ::testing::WithParamInterface<PasswordRaceCase> {};

TEST_P(PasswordRaceTest, TheConfirmedPasswordIsTheOneTheLoginAgainSends) {
  LogIn();
  Watch();
  mainWindow.ShowWindow(SW_SHOW);  // the user types into the dialog it holds
  CChangePwdDlg dialog(&mainWindow);
  ASSERT_TRUE(dialog.CreateByID());
  dialog.ShowWindow(SW_SHOW);
  tradedesk_testing::TypePasswordChange(dialog, "road-pw", "road-pw2", "road-pw2");
  sim->DropFrontsAtNext(ctp::CallKind::ReqUserPasswordUpdate, GetParam().cue);
  ctp::Control().ReturnAfterAnswersAtNext(ctp::CallKind::ReqUserPasswordUpdate);
  ASSERT_TRUE(testing_support::ClickDialogItem(dialog, account_ids::kPwdOk));
  Settle();
  ctp::Control().ClearCalls();
  sim->RestoreFronts();
  Settle();

  const auto logins = ctp::Control().CallsOf(ctp::CallKind::ReqUserLogin);
  ASSERT_EQ(logins.size(), 1u);
  EXPECT_STREQ(logins[0].GetRecord<CThostFtdcReqUserLoginField>().Password, "road-pw2");
  EXPECT_EQ(loginDialogs, 0);
  EXPECT_EQ(Order_GetUserPassword(), "road-pw2");
  EXPECT_EQ(Order_IsLogin(), 1);
  EXPECT_EQ(boxes.Texts(), (std::vector<std::string>{"交易密码修改成功！", kDroppedLogsInBox}));
  if (dialog.GetSafeHwnd() != nullptr) dialog.DestroyWindow();
}

INSTANTIATE_TEST_SUITE_P(Cues, PasswordRaceTest, ::testing::ValuesIn(kPasswordRaces),
                         [](const auto& info) { return std::string(info.param.name); });

// A query whose wait the drop ends while the watch watches: one drop, one box, the watch's.
TEST_F(ConnectionWatchTest, AWaitTheDropEndsLeavesTheBoxToTheWatch) {
  LogIn();
  Watch();
  CHisSettleInfoDlg dialog(&mainWindow);
  ASSERT_TRUE(dialog.Create(account_ids::kSettleTemplate, &mainWindow));
  dialog.ShowWindow(SW_SHOW);
  sim->DropFrontsAtNext(ctp::CallKind::ReqQrySettlementInfo, vendor::DropCue::Unanswered);
  ASSERT_TRUE(testing_support::ClickDialogItem(dialog, account_ids::kSettleDaily));
  Settle();

  EXPECT_EQ(boxes.Texts(), std::vector<std::string>{kDroppedLogsInBox});
  EXPECT_EQ(Order_IsQuerying(), 0);
  dialog.DestroyWindow();
}

// An order whose insert the drop lost (the counter never took it): after the login again it is
// not working (its row says it did not reach the counter), and a sell's closeable volume is what
// the counter holds. A long position of 2 cu1912 first.
struct LostOrderCase {
  const char* name;
  char direction;
  char offset;
  double price;  // one that rests at the counter
};

const LostOrderCase kLostOrders[] = {
    {"ASellCloseOfOne", '1', '1', 49000},
    {"ABuyOfOne", '0', '0', 40000},
};

class LostOrderTest : public ConnectionWatchTest, public ::testing::WithParamInterface<LostOrderCase> {
 protected:
  static int CloseableBySell() {
    int pending = 0;
    return Order_GetPositionCloseVol("cu1912", '1', false, false, pending);
  }
};

TEST_P(LostOrderTest, AfterTheLoginAgainItIsNotWorking) {
  const LostOrderCase& c = GetParam();
  tradecore::SetInstrumentTable({{"cu1912", "cu1912", "SHFE", 0, 10.0}});
  sim->SetMarketPrice("cu1912", 48000);
  LogIn();
  Watch();
  ASSERT_EQ(PlaceLimitBuy("cu1912", "SHFE", 48000, 2), 0);
  win32::RunMessageLoop([] { return CloseableBySell() == 2; });
  Settle();

  sim->DropFrontsAtNext(ctp::CallKind::ReqOrderInsert, vendor::DropCue::Unanswered);
  ASSERT_EQ(PlaceLimitOrder("cu1912", "SHFE", c.direction, c.offset, c.price, 1), 0);
  Settle();
  const int closeableInTheOutage = CloseableBySell();
  ctp::Control().ClearCalls();
  sim->RestoreFronts();
  Settle();

  EXPECT_EQ(LoginsSent(), 1u);
  EXPECT_EQ(loginDialogs, 0);
  EXPECT_EQ(Order_IsLogin(), 1);
  EXPECT_EQ(sim->Orders().size(), 1u) << "the counter has only the buy of 2";
  std::vector<CThostFtdcOrderFieldEx> orders;
  Order_GetOrderList(orders);
  ASSERT_EQ(orders.size(), 2u);
  EXPECT_EQ(orders[1].OrderStatus, '5') << "not working";
  EXPECT_EQ(orders[1].VolumeTotal, 0);
  EXPECT_STREQ(orders[1].StatusMsg, "连接断开, 报单未到达柜台");
  EXPECT_EQ(closeableInTheOutage, c.offset == '1' ? 1 : 2);
  EXPECT_EQ(CloseableBySell(), 2) << "what the counter holds";
  EXPECT_EQ(boxes.Texts(), std::vector<std::string>{kDroppedLogsInBox});
}

INSTANTIATE_TEST_SUITE_P(Orders, LostOrderTest, ::testing::ValuesIn(kLostOrders),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
