// The money bar's login-time queries over the simulated counters, on the manual clock: the message
// loop keeps getting its turn through them at a login and at a login again (but for the chain's two
// one-second pauses on the counters other than the ma option one), and on the ma stock counter the
// bar shows the shares held at their worth all the while.
#include <gtest/gtest.h>

#include <QImage>
#include <QWidget>
#include <atomic>
#include <algorithm>
#include <chrono>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "Afx/AfxUi.h"
#include "CtpRoadFixture.h"
#include "PaneRoot/VQDBaseView.h"
#include "SimCounterFixture.h"
#include "TestSupport/ManualClock.h"
#include "TestSupport/ModalScript.h"
#include "TestSupport/ViewFrame.h"
#include "TradeBackend/BKOrderInterface.h"
#include "TradeCore/AccountBarQueries.h"
#include "TradeCore/OrderPanelControl.h"
#include "TradeCore/TradeCore.h"
#include "TradeCore/TradeCoreControl.h"
#include "TradeDesk/AccountTB.h"
#include "TradeDesk/tests/Support/AccountPages.h"
#include "Vendors/Ctp/CtpControl.h"
#include "Vendors/Ma/MaControl.h"
#include "Win32/Window.h"

namespace {

using tradedesk_testing::Page;

class CChainFundsView : public VQDBaseView {
  DECLARE_DYNCREATE(CChainFundsView)
};
IMPLEMENT_DYNCREATE(CChainFundsView, VQDBaseView)

constexpr DWORD kBeatMs = 100;
// The chain's two one-second pauses around the exercise-order query.
constexpr DWORD kChainPausesMs = 2000;

// The longest time the message loop went without a turn, on the manual clock: a timer of the
// thread beats every 100 ms, and each beat notes how long after the one before it came.
class LoopBeat {
 public:
  LoopBeat() : last_(GetTickCount()) {
    current_ = this;
    id_ = ::SetTimer(nullptr, 0, kBeatMs, &Beat);
  }
  ~LoopBeat() {
    ::KillTimer(nullptr, id_);
    current_ = nullptr;
  }
  LoopBeat(const LoopBeat&) = delete;
  LoopBeat& operator=(const LoopBeat&) = delete;

  DWORD LongestGap() const { return longest_; }
  // The time the loop went without a turn beyond its beats, all gaps together.
  DWORD StalledMs() const { return stalled_; }

 private:
  static void Beat(HWND, UINT, UINT_PTR, DWORD) {
    if (current_ == nullptr) return;
    const DWORD now = GetTickCount();
    current_->longest_ = std::max(current_->longest_, now - current_->last_);
    if (now - current_->last_ > kBeatMs) current_->stalled_ += now - current_->last_ - kBeatMs;
    current_->last_ = now;
  }

  static inline LoopBeat* current_ = nullptr;
  UINT_PTR id_ = 0;
  DWORD last_;
  DWORD longest_ = 0;
  DWORD stalled_ = 0;
};

// Plays the clock for a wait of the UI thread that nothing will end: once the counter has delivered
// all it had and the UI thread still waits, with nothing asked or answered meanwhile, it waits for
// an answer that never comes, and the clock is moved on 100 ms at a time until the wait gives up.
// Without it such a wait would hold the test on the manual clock for good. Nothing else here waits
// on the clock.
template <auto kControl>
class UnansweredWaits {
 public:
  explicit UnansweredWaits(testing_support::ManualClock& clock) : clock_(clock), thread_([this] { Run(); }) {}
  ~UnansweredWaits() {
    stop_ = true;
    thread_.join();
  }
  UnansweredWaits(const UnansweredWaits&) = delete;
  UnansweredWaits& operator=(const UnansweredWaits&) = delete;

  // The milliseconds moved on for such waits so far.
  std::int64_t HeldMs() const { return held_; }

 private:
  using Steady = std::chrono::steady_clock;

  bool Held() const { return clock_.WaiterStillHeld(Steady::now() + std::chrono::milliseconds(50)); }

  void Run() {
    while (!stop_) {
      if (!Held()) {
        std::this_thread::sleep_for(std::chrono::microseconds(200));
        continue;
      }
      const std::size_t calls = kControl().Calls().size();
      if (!kControl().WaitUntilDrained()) return;
      if (!Held() || kControl().Calls().size() != calls) continue;
      clock_.Advance(kBeatMs);
      held_ += kBeatMs;
    }
  }

  testing_support::ManualClock& clock_;
  std::atomic<bool> stop_{false};
  std::atomic<std::int64_t> held_{0};
  std::thread thread_;
};

// The counters, each logged in with its demo account, and its front dropped and back.
struct CtpLogin {
  static constexpr auto kControl = &ctp::Control;
  static constexpr DWORD kPausesMs = kChainPausesMs;
  static void LogIn() {
    Order_SetBrokerID("9999");
    ASSERT_TRUE(Order_InitialOrder("127.0.0.1", "41205", "00012345", "road-pw", kCounterCtp, "", 0));
  }
  template <class Sim>
  static void DropFronts(Sim& sim) {
    sim.DropFronts();
  }
  // A buy of 2 cu1912 at the market's price, which the counter fills at once.
  template <class Sim>
  static void BuyThatFills(Sim& sim) {
    sim.SetMarketPrice("cu1912", 48000);
    CtpRoadTest::UseInstrument({"cu1912", "SHFE", '0', 5, 0, 10.0, "cu"});
    ASSERT_EQ(CtpRoadTest::PlaceLimitBuy("cu1912", "SHFE", 48000, 2), 0);
  }
};

template <auto kMaControl, int kType>
struct MaLogin {
  static constexpr auto kControl = kMaControl;
  static void LogIn() { LogInToMaCounter(kType, kType == kCounterJz ? "15" : "10"); }
  // The front drops as the counter takes a funds query.
  template <class Sim>
  static void DropFronts(Sim& sim) {
    sim.DropFrontsAtNext("ReqQryExpendableFund", vendor::DropCue::Unanswered);
    EXPECT_EQ(Order_SendReqQryTradingAccount(), 0);
  }
  // A buy above the market's price (an option's 0.5, the stock's 10), which the counter fills at once.
  template <class Sim>
  static void BuyThatFills(Sim&) {
    const char* code = kType == kCounterJz ? "10000001" : "600000";
    tradecore::SetInstrumentTable({{code, code, "SSE", kType == kCounterJz ? 4 : 2, kType == kCounterJz ? 0.0001 : 0.01}});
    if (kType == kCounterJz) tradecore::SetOptionNumber(code, code);
    CThostFtdcInputOrderFieldEx buy = kType == kCounterJz ? MaOptionBuy(code, "0.6", 1) : MaStockBuy(code, "10.00", 100);
    Order_AddToOrderList(buy);
    ASSERT_EQ(Order_ReqOrderInsert(&buy), 0);
  }
};

struct MaOptionLogin : MaLogin<&ma::OptControl, kCounterJz> {
  static constexpr DWORD kPausesMs = 0;  // the ma option counter's chain makes none
};

struct MaStockLogin : MaLogin<&ma::StkControl, kCounterJzStk> {
  static constexpr DWORD kPausesMs = kChainPausesMs;
};

template <class Counter>
class LoginChainRoadTest : public SimCounterTest<Counter::kControl> {
 protected:
  void SetUp() override {
    SimCounterTest<Counter::kControl>::SetUp();
    tradecore::SetWaitTimes(3000, 5000);
    // On the stock counters the bar shows the cash, the shares' worth and the two together.
    std::ofstream("O_AmountInfoColumn.ini", std::ios::binary)
        << "[Total]\r\nCount=3\r\n[CheckedColumn_STK]\r\nCheckedCount=3\r\n1=资金余额\r\n2=市值\r\n3=总资产\r\n";
    bar = DYNAMIC_DOWNCAST(CAccountTB, frame.Show(RUNTIME_CLASS(CAccountTB), "money bar", 900, 46));
    ASSERT_NE(bar, nullptr);
  }
  void TearDown() override {
    frame.Close();
    SimCounterTest<Counter::kControl>::TearDown();
  }

  // Runs the bar's login-time queries 100 ms of the clock at a time, the road let come to rest
  // after each step and then `afterStep` called, until the login finished. Returns the longest
  // time the message loop got no turn.
  DWORD RunLoginChain(const std::function<void()>& afterStep = {}) {
    LoopBeat beat;
    RunUntilLoginFinished(afterStep);
    return beat.LongestGap();
  }
  // Runs the clock `milliseconds` on, 100 ms at a time, the road let come to rest after each step.
  void RunFor(DWORD milliseconds) { RunClock<Counter::kControl>(clock, milliseconds, kBeatMs); }
  // Runs the clock on as RunFor does, `afterStep` called after each step, until the login
  // finished, at most 20 s.
  void RunUntilLoginFinished(const std::function<void()>& afterStep = {}) {
    constexpr int kMostSteps = 200;
    for (int step = 0; step < kMostSteps && !Order_IsLoginFinished(); ++step) {
      RunFor(kBeatMs);
      if (afterStep) afterStep();
    }
    EXPECT_TRUE(Order_IsLoginFinished()) << "the login-time queries did not finish";
  }
  // The login-time chains that ran to their end so far.
  static long ChainsEnded() {
    const std::vector<std::string> journal = tradecore::CallJournal();
    return std::count(journal.begin(), journal.end(), "Order_MyPostMessage_Order");
  }
  // The front drops and comes back, and TradeCore logs in again, as its connection watch does.
  void LogInAgain() {
    Counter::DropFronts(*this->sim);
    ASSERT_TRUE(Counter::kControl().WaitUntilDrained());
    testing_support::PumpUntilIdle();
    ASSERT_EQ(Order_IsConnect(), 0);
    this->sim->RestoreFronts();
    SettleRoad<Counter::kControl>();
    ASSERT_EQ(tradecore::TryLogInAgain(), tradecore::LoginAgainEnd::LoggedIn);
  }

  testing_support::ManualClock clock;
  UnansweredWaits<Counter::kControl> unanswered{clock};
  testing_support::ViewFrame frame;
  CAccountTB* bar = nullptr;
};

using Counters = ::testing::Types<CtpLogin, MaOptionLogin, MaStockLogin>;
TYPED_TEST_SUITE(LoginChainRoadTest, Counters);

// At the login and at the login again the message loop goes without a turn no longer than the
// chain's pauses take: no step waits for an answer its counter never gives.
TYPED_TEST(LoginChainRoadTest, TheMessageLoopKeepsItsTurnThroughTheLoginTimeQueries) {
  testing_support::ModalScript script;  // nothing may ask the user
  ASSERT_NO_FATAL_FAILURE(TypeParam::LogIn());
  EXPECT_LE(this->RunLoginChain(), TypeParam::kPausesMs + kBeatMs) << "at the login";
  ASSERT_NO_FATAL_FAILURE(this->LogInAgain());
  EXPECT_LE(this->RunLoginChain(), TypeParam::kPausesMs + kBeatMs) << "at the login again";
  EXPECT_EQ(this->unanswered.HeldMs(), 0) << "a wait for an answer that never came";
  EXPECT_TRUE(script.Shown().empty());
}

// One chain for each login. The first login's chain, and then the bar's funds poll (every 3 s)
// over 15 s more; a login again, whose chain the front drops under, at its trades step; and the
// login again after that, and 15 s more: the chain ran to its end once for the first login and once
// for the last, and the window stalled for that chain's two pauses each time, no more.
TYPED_TEST(LoginChainRoadTest, EachLoginRunsTheChainOnceAndNoneBesideAnother) {
  constexpr DWORD kPollsMs = 15000;
  testing_support::ModalScript script;  // nothing may ask the user
  ASSERT_NO_FATAL_FAILURE(TypeParam::LogIn());
  LoopBeat beat;
  this->RunUntilLoginFinished();
  this->RunFor(kPollsMs);
  EXPECT_EQ(this->ChainsEnded(), 1) << "after the first login";
  ASSERT_NO_FATAL_FAILURE(this->LogInAgain());
  this->RunFor(1600);  // funds at 0.5 s and orders at 1.5 s: the trades step is armed
  ASSERT_FALSE(Order_IsLoginFinished());
  ASSERT_NO_FATAL_FAILURE(this->LogInAgain());
  this->RunUntilLoginFinished();
  this->RunFor(kPollsMs);
  EXPECT_EQ(this->ChainsEnded(), 2) << "after the logins again";
  EXPECT_LE(beat.StalledMs(), 2 * TypeParam::kPausesMs) << "the chain's pauses came more often than its runs";
  // Each pause pair is seen as a gap of its length: one beat of it was due anyway.
  const DWORD seen = TypeParam::kPausesMs > kBeatMs ? 2 * (TypeParam::kPausesMs - kBeatMs) : 0;
  EXPECT_GE(beat.StalledMs(), seen) << "the beat did not see the chain's pauses";
  EXPECT_EQ(this->unanswered.HeldMs(), 0) << "a wait for an answer that never came";
  EXPECT_TRUE(script.Shown().empty());
}

// With the bar shown and the funds page open, a fill while the bar's login-time chain runs, and
// after the chain another fill and in the same second the bar's "刷新" and the page's "查询": the
// chain's queries, the fills' positions and funds queries and the user's two go one a second, so
// the counter refuses none of them (the fixture's check), the chain ends, nothing tells the user a
// query failed (the bar's "查询资金失败!" box), the page lists the counter's funds and the position
// is held.
TYPED_TEST(LoginChainRoadTest, FillsInAndAfterTheChainThenTheBarsRefreshAndThePagesQueryAtOnce) {
  testing_support::ViewFrame pageFrame;
  CView* view = pageFrame.Show(RUNTIME_CLASS(CChainFundsView), "funds", 1300, 90);
  std::unique_ptr<CDialog> page = tradedesk_testing::MakePage(Page::Funds, *view);
  ASSERT_NE(page, nullptr);
  testing_support::ModalScript script;  // nothing may ask the user
  ASSERT_NO_FATAL_FAILURE(TypeParam::LogIn());
  this->RunFor(1000);  // the chain's funds step is done, its orders step next
  ASSERT_NO_FATAL_FAILURE(TypeParam::BuyThatFills(*this->sim));
  this->RunUntilLoginFinished();
  this->RunFor(kChainPausesMs);
  ASSERT_NO_FATAL_FAILURE(TypeParam::BuyThatFills(*this->sim));
  SettleRoad<TypeParam::kControl>();
  ASSERT_TRUE(testing_support::ClickDialogItem(*this->bar, 32005));  // "刷新"
  tradedesk_testing::ClickQuery(*page, Page::Funds);
  this->RunFor(5000);
  EXPECT_EQ(tradedesk_testing::PageList(*page, Page::Funds).GetItemCount(), 1);
  std::vector<CThostFtdcInvestorPositionFieldEx> positions;
  Order_GetPositionFieldList(positions);
  EXPECT_EQ(positions.size(), 1u);
  EXPECT_EQ(script.MessageBoxTexts(), std::vector<std::string>{});
  page->DestroyWindow();
  pageFrame.Close();
}

// The ma stock counter gives no opening details: the bar values the holdings. Through a login
// again it keeps showing 1000 shares of 600000 at 10 worth 10,000 beside the cash of 90,000, total
// 100,000, at every step of the clock, and the shares' quote comes at every step.
using MaStockLoginChainTest = LoginChainRoadTest<MaStockLogin>;

TEST_F(MaStockLoginChainTest, TheBarShowsTheSharesHeldAtTheirWorthThroughALoginAgain) {
  testing_support::ModalScript script;
  tradecore::SetInstrumentTable({{"600000", "600000", "SSE", 2, 0.01}});
  ASSERT_NO_FATAL_FAILURE(MaStockLogin::LogIn());
  RunLoginChain();
  constexpr unsigned char kSse = 27;
  BKOrderInterface& quotes = BKOrderInterface::GetBKInterface();
  quotes.SetQuoteValue(kSse, "600000", quote_items::kPreSettlementPrice, 10);
  quotes.SetQuoteValue(kSse, "600000", quote_items::kLastPrice, 10);
  const auto publishQuote = [&] { tradecore::PublishQuote(quotes.QuoteSnapshot(kSse, "600000")); };
  CThostFtdcInputOrderFieldEx buy = MaStockBuy("600000", "10.00", 1000);
  Order_AddToOrderList(buy);
  ASSERT_EQ(Order_ReqOrderInsert(&buy), 0);
  RunFor(3000);  // the positions query after the fill's order and funds queries, at its turn
  publishQuote();
  SettleRoad<MaStockLogin::kControl>();
  const auto figures = [] {
    AccountAmountInfo info{};
    Order_AcctBankRollGetData(info, Order_GetQryAmountFlag());
    return std::make_pair(info.MarketValue, info.TotalAssets);
  };
  ASSERT_EQ(figures(), std::make_pair(10000.0, 100000.0));
  const auto drawn = [this] { return afx::WidgetOf(bar->GetSafeHwnd())->grab().toImage(); };
  const QImage held = drawn();

  ASSERT_NO_FATAL_FAILURE(LogInAgain());
  int step = 0;
  int wrong = 0;
  RunLoginChain([&] {
    ++step;
    publishQuote();
    SettleRoad<MaStockLogin::kControl>();
    const auto [marketValue, totalAssets] = figures();
    if (marketValue == 10000 && totalAssets == 100000 && drawn() == held) return;
    if (++wrong == 1) {
      ADD_FAILURE() << "at step " << step << " of the login-time queries the bar shows a market value of "
                    << marketValue << " and total assets of " << totalAssets;
      testing_support::SaveWindowPicture(*bar, "money-bar-login-again");
    }
  });
  EXPECT_EQ(wrong, 0) << "steps, of " << step << ", at which the bar showed other figures";
  EXPECT_TRUE(script.Shown().empty());
}

}  // namespace
