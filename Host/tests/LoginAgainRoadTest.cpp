// The positions and the funds TradeCore holds over the simulated counters (CTP, ma option, ma stock)
// through a lost answer and a drop of the front, on the manual clock: a positions or funds query
// whose answer never comes, or whose connection dropped, is asked again, and a login again leaves
// the positions and the funds as the counter holds them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "CtpRoadFixture.h"
#include "PaneRoot/VQDBaseView.h"
#include "SimCounterFixture.h"
#include "TestSupport/ManualClock.h"
#include "TestSupport/UiTest.h"
#include "TestSupport/ViewFrame.h"
#include "TradeCore/AccountBarQueries.h"
#include "TradeCore/OrderPanelControl.h"
#include "TradeCore/TradeCore.h"
#include "TradeCore/TradeCoreControl.h"
#include "Vendors/Ctp/CtpControl.h"
#include "TradeDesk/tests/Support/AccountPages.h"
#include "Vendors/Ma/MaControl.h"

namespace {

using tradedesk_testing::Page;

class CLoginAgainPositionsView : public VQDBaseView {
  DECLARE_DYNCREATE(CLoginAgainPositionsView)
};
IMPLEMENT_DYNCREATE(CLoginAgainPositionsView, VQDBaseView)

// The CTP road: cu1912 at a market of 48000; a buy at 48000 fills at once, one at 47000 rests.
// Its frozen funds are the money bar's own figure, not the counter's: only the positions are read.
struct AgainCtpSteps : CtpRoadTest {
  using CtpRoadTest::LogIn;
  using CtpRoadTest::PlaceLimitBuy;
  using CtpRoadTest::UseInstrument;
};

struct AgainCtpRoad {
  static constexpr auto kControl = &ctp::Control;
  static constexpr bool kFundsFromTheCounter = false;
  static constexpr double kFrozenPerLot = 0;
  static constexpr int kLot = 1;
  static void LogIn(ctp::SimCounter& sim) {
    sim.SetMarketPrice("cu1912", 48000);
    AgainCtpSteps::UseInstrument({"cu1912", "SHFE", '0', 5, 0, 10.0});
    AgainCtpSteps::LogIn();
  }
  static void Buy(bool crossing, int lots) {
    EXPECT_EQ(AgainCtpSteps::PlaceLimitBuy("cu1912", "SHFE", crossing ? 48000 : 47000, lots * kLot), 0);
  }
  // Fills the counter's last order whole.
  static bool FillTheLast(ctp::SimCounter& sim) {
    const auto orders = sim.Orders();
    if (orders.empty()) return false;
    return sim.Fill("SHFE", orders.back().OrderSysID, orders.back().VolumeTotalOriginal);
  }
  static void DropAtNextPositionQuery(ctp::SimCounter& sim) {
    sim.DropFrontsAtNext(ctp::CallKind::ReqQryInvestorPosition, vendor::DropCue::Unanswered);
  }
  // The counter refuses its order, trade, positions and funds queries (a window of its flow
  // limit) until told otherwise.
  static void RefuseQueries(bool refuse) {
    for (ctp::CallKind query : {ctp::CallKind::ReqQryOrder, ctp::CallKind::ReqQryTrade,
                                ctp::CallKind::ReqQryInvestorPosition, ctp::CallKind::ReqQryTradingAccount}) {
      ctp::Control().SetStandingResult(query, refuse ? ctp::SimCounter::kFlowLimited : 0);
    }
  }
};

// The ma roads: a buy at the crossing price fills at once, one at the resting price rests; a lot is
// one option, or 100 shares.
template <auto kMaControl, int kType>
struct AgainMaRoad {
  static constexpr auto kControl = kMaControl;
  static constexpr bool kFundsFromTheCounter = true;
  static constexpr bool kOption = kType == kCounterJz;
  static constexpr const char* kCode = kOption ? "10000001" : "600000";
  static constexpr int kLot = kOption ? 1 : 100;
  static constexpr double kFrozenPerLot = kOption ? 0.3 * 10000 : 9.50 * 100;
  static constexpr const char* kPositionQuery = kOption ? "ReqQryExpendableCu" : "ReqQryExpendableShares";
  static constexpr const char* kPositionAnswer = kOption ? "OnRspQryExpendableCu" : "OnRspQryExpendableShares";
  static constexpr const char* kFundsAnswer = "OnRspQryExpendableFund";
  static void LogIn(ma::SimCounter&) {
    tradecore::SetInstrumentTable({{kCode, kCode, "SSE", kOption ? 4 : 2, kOption ? 0.0001 : 0.01}});
    LogInToMaCounter(kType, kOption ? "15" : "10");
  }
  static void Buy(bool crossing, int lots) {
    const char* price = kOption ? (crossing ? "0.6" : "0.3") : (crossing ? "10.00" : "9.50");
    CThostFtdcInputOrderFieldEx order =
        kOption ? MaOptionBuy(kCode, price, lots * kLot) : MaStockBuy(kCode, price, lots * kLot);
    Order_AddToOrderList(order);
    Order_AddToListCtrl(order);
    EXPECT_EQ(Order_ReqOrderInsert(&order), 0);
  }
  static bool FillTheLast(ma::SimCounter& sim) {
    const auto orders = sim.Orders();
    return !orders.empty() && sim.Fill(orders.back().orderId);
  }
  static void DropAtNextPositionQuery(ma::SimCounter& sim) {
    sim.DropFrontsAtNext(kPositionQuery, vendor::DropCue::Unanswered);
  }
  static void RefuseQueries(bool refuse) {
    for (const char* query : {"ReqQryCurrDayOrder", "ReqQryCurrDayFill", kPositionQuery, "ReqQryExpendableFund"}) {
      kMaControl().SetStandingResultOf(query, refuse ? ma::SimCounter::kFlowLimited : 0);
    }
  }
};
using AgainMaOptionRoad = AgainMaRoad<&ma::OptControl, kCounterJz>;
using AgainMaStockRoad = AgainMaRoad<&ma::StkControl, kCounterJzStk>;

template <class Road>
class LoginAgainRoadTest : public SimCounterTest<Road::kControl> {
 protected:
  void SetUp() override {
    SimCounterTest<Road::kControl>::SetUp();
    tradecore::SetWaitTimes(3000, 3000);
    ASSERT_NO_FATAL_FAILURE(Road::LogIn(*this->sim));
    // The positions page, as the user has it open.
    CView* view = frame.Show(RUNTIME_CLASS(CLoginAgainPositionsView), "positions", 1100, 300);
    page = tradedesk_testing::MakePage(Page::Positions, *view);
    ASSERT_NE(page, nullptr);
    Settle();
    clock.emplace();
  }
  void TearDown() override {
    if (page) page->DestroyWindow();
    page.reset();
    frame.Close();
    testing_support::PumpUntilIdle();
    SimCounterTest<Road::kControl>::TearDown();
  }

  void Settle() { SettleRoad<Road::kControl>(); }
  // Time passes, the road coming to rest at each half second.
  void Wait(DWORD milliseconds) { RunClock<Road::kControl>(*clock, milliseconds, 500); }
  // Time passes until `done` holds, by half seconds, for TradeCore's wait at most.
  template <class Done>
  void WaitFor(Done done) {
    for (DWORD waited = 0; waited < 3000 && !done(); waited += 500) Wait(500);
  }
  void Buy(bool crossing, int lots = 1) {
    Wait(1000);
    Road::Buy(crossing, lots);
    Settle();
  }
  // The user trades on after the lost answer: two more buys that fill and three that rest.
  void TradeOn() {
    for (bool crossing : {true, false, true, false, false}) {
      Buy(crossing);
      Wait(5000);
    }
  }

  // The lots TradeCore lists held, as the positions page reads them.
  static long long PositionLots() {
    std::vector<CThostFtdcInvestorPositionFieldEx> positions;
    Order_GetPositionFieldList(positions);
    long long held = 0;
    for (const auto& position : positions) held += position.Position;
    return held / Road::kLot;
  }
  // What the money bar shows held back: on the ma counters the counter's frozen funds.
  static double FrozenFunds() {
    AccountAmountInfo info{};
    Order_AcctBankRollGetData(info, 0);
    return info.FrozenFunds;
  }

  // The lots the positions page lists held.
  long long PageLots() {
    CListCtrlEx& rows = tradedesk_testing::PageList(*page, Page::Positions);
    long long held = 0;
    for (int row = 0; row < rows.GetItemCount(); ++row) held += std::atoll(rows.GetItemText(row, 3).GetString());
    return held / Road::kLot;
  }

  // After resting A (2 lots) filled beside resting B (1 lot): A reads filled, and the positions and
  // (where the counter gives them) the frozen funds are the counter's.
  void ExpectAFilledBesideRestingB() {
    std::vector<CThostFtdcOrderFieldEx> orders;
    Order_GetOrderList(orders);
    ASSERT_EQ(orders.size(), 2u);
    EXPECT_EQ(orders[1].OrderStatus, '0') << "A";
    EXPECT_EQ(PositionLots(), 2);
    EXPECT_EQ(PageLots(), 2);
    if constexpr (Road::kFundsFromTheCounter) {
      EXPECT_DOUBLE_EQ(FrozenFunds(), Road::kFrozenPerLot);
    }
  }

  testing_support::ViewFrame frame;
  std::unique_ptr<CDialog> page;
  std::optional<testing_support::ManualClock> clock;
};

using AgainRoads = ::testing::Types<AgainCtpRoad, AgainMaOptionRoad, AgainMaStockRoad>;
TYPED_TEST_SUITE(LoginAgainRoadTest, AgainRoads);

// The front drops while the positions query a fill asked for is out, and the login again stands:
// the trades that follow are asked for again, and the positions (and the ma counters' frozen
// funds) read what the counter holds.
TYPED_TEST(LoginAgainRoadTest, ADropWhileAPositionQueryIsOutStopsNoLaterQuery) {
  TypeParam::DropAtNextPositionQuery(*this->sim);
  this->Buy(true);
  // The fill's queries meet at the counter's flow limit: a refused one is asked again 2 s later.
  this->WaitFor([] { return Order_IsConnect() == 0; });
  ASSERT_EQ(Order_IsConnect(), 0) << "the positions query dropped the front";
  ASSERT_NO_FATAL_FAILURE(RestoreAndLogInAgain<TypeParam::kControl>(*this->sim));
  this->Settle();
  this->TradeOn();
  EXPECT_EQ(this->PositionLots(), 3);
  EXPECT_EQ(this->PageLots(), 3);
  if constexpr (TypeParam::kFundsFromTheCounter) {
    EXPECT_DOUBLE_EQ(this->FrozenFunds(), 3 * TypeParam::kFrozenPerLot);
  }
}

// Resting A (2 lots) fills while the front is down, beside resting B (1 lot): once logged in again,
// A reads filled, and the positions and the frozen funds are the counter's.
TYPED_TEST(LoginAgainRoadTest, AFillWhileTheFrontIsDownIsHeldAfterTheLoginAgain) {
  this->Buy(false, 1);  // B
  this->Buy(false, 2);  // A
  this->Wait(5000);
  ASSERT_EQ(this->PositionLots(), 0);
  if constexpr (TypeParam::kFundsFromTheCounter) {
    ASSERT_DOUBLE_EQ(this->FrozenFunds(), 3 * TypeParam::kFrozenPerLot);
  }
  ASSERT_NO_FATAL_FAILURE(
      DropAndLogInAgain<TypeParam::kControl>(*this->sim, [this] { ASSERT_TRUE(TypeParam::FillTheLast(*this->sim)); }));
  this->Settle();
  this->Wait(5000);
  this->ExpectAFilledBesideRestingB();
}

// A fill asks for the positions (and, on the ma counters, the funds) while the counter refuses its
// queries for 10 s, beside a resting buy: once the window is over the refused queries are asked
// again, and the positions (and the ma counters' frozen funds) read what the counter holds.
TYPED_TEST(LoginAgainRoadTest, QueriesRefusedInAWindowAreAskedAgain) {
  TypeParam::RefuseQueries(true);
  this->Buy(true);
  this->Buy(false);
  this->Wait(10000);
  TypeParam::RefuseQueries(false);
  this->Wait(5000);
  EXPECT_EQ(this->PositionLots(), 1);
  EXPECT_EQ(this->PageLots(), 1);
  if constexpr (TypeParam::kFundsFromTheCounter) {
    EXPECT_DOUBLE_EQ(this->FrozenFunds(), TypeParam::kFrozenPerLot);
  }
}

template <class Road>
using MaLoginAgainRoadTest = LoginAgainRoadTest<Road>;
using AgainMaRoads = ::testing::Types<AgainMaOptionRoad, AgainMaStockRoad>;
TYPED_TEST_SUITE(MaLoginAgainRoadTest, AgainMaRoads);

// The answers of the positions and funds queries a fill asked for never come: past TradeCore's wait
// they are asked again, and the trades that follow are asked for too.
TYPED_TEST(MaLoginAgainRoadTest, ALostPositionOrFundsAnswerIsAskedAgain) {
  this->sim->HoldAnswers(TypeParam::kPositionAnswer);
  this->sim->HoldAnswers(TypeParam::kFundsAnswer);
  this->Buy(true);
  // The fill's queries meet at the counter's flow limit: a refused one is asked again 2 s later.
  this->WaitFor([this] { return this->sim->HeldCount() >= 2; });
  ASSERT_EQ(this->sim->HeldCount(), 2) << "the positions and funds answers";
  this->sim->StopHolding(TypeParam::kPositionAnswer);  // those held stay held: they never come
  this->sim->StopHolding(TypeParam::kFundsAnswer);
  this->TradeOn();
  EXPECT_EQ(this->PositionLots(), 3);
  EXPECT_EQ(this->PageLots(), 3);
  EXPECT_DOUBLE_EQ(this->FrozenFunds(), 3 * TypeParam::kFrozenPerLot);
}

// Resting A (2 lots) fills while the front is down, beside resting B (1 lot), and the counter
// refuses its queries for 10 s from the drop on, past the login again: the login again's rebuild
// goes on past its refused steps, A, working before the drop, is followed until the counter tells
// it filled, and the positions and the frozen funds are the counter's.
TYPED_TEST(MaLoginAgainRoadTest, AFillWhileTheFrontIsDownInARefusalWindowEndsTheOrder) {
  this->Buy(false, 1);  // B
  this->Buy(false, 2);  // A
  this->Wait(5000);
  ASSERT_NO_FATAL_FAILURE(DropAndLogInAgain<TypeParam::kControl>(*this->sim, [this] {
    ASSERT_TRUE(TypeParam::FillTheLast(*this->sim));
    TypeParam::RefuseQueries(true);
  }));
  this->Wait(10000);
  TypeParam::RefuseQueries(false);
  this->Wait(10000);
  this->ExpectAFilledBesideRestingB();
}

// The positions answers stay away for 10 s, long enough for the pause of a lost query to grow past
// 10 s, then come again: the next fill's positions are asked for once the query out has been waited
// for TradeCore's wait (3 s), not the grown pause.
TYPED_TEST(MaLoginAgainRoadTest, AFillAfterAnswersWereLostIsAskedAtTheWaitNotTheGrownPause) {
  this->sim->HoldAnswers(TypeParam::kPositionAnswer);
  this->Buy(true);
  this->Wait(10000);
  this->sim->StopHolding(TypeParam::kPositionAnswer);  // those held stay held: they never come
  this->Buy(true);
  this->Wait(4000);
  EXPECT_EQ(this->PositionLots(), 2);
  EXPECT_EQ(this->PageLots(), 2);
}

}  // namespace
