// The exercise dialog on the order road: a long option position bought on the simulated counter,
// exercised from its row (2 lots), shown frozen and listed, then the exercise cancelled.
#include <gtest/gtest.h>

#include <algorithm>

#include "CtpRoadFixture.h"
#include "TestSupport/ManualClock.h"
#include "TestSupport/ModalScript.h"
#include "TestSupport/UiTest.h"
#include "TradeCore/OrderPanelControl.h"
#include "TradeCore/TradeCore.h"
#include "TradeCore/TradeCoreControl.h"
#include "TradeDesk/AccountDialogIds.h"
#include "TradeDesk/AmericaOption.h"
#include "TradeDesk/ChangePwdDlg.h"
#include "TradeDesk/CoveredSecuritesDlg.h"
#include "TradeDesk/tests/Support/PasswordChange.h"
#include "Win32/FixedText.h"
#include "CounterBridge/ThostFtdcTraderApiEx.h"
#include "TradeCore/OrderSenderData.h"
#include "TradeCore/OptionServices.h"
#include "Vendors/Ma/MaControl.h"

namespace {

constexpr const char* kOption = "m2001-C-2800";

// Runs the manual clock on 100 ms at a time, the road let come to rest after each step, until
// `ready` holds (at most a minute of it): TradeCore's queries go out at the counter's pace, so the
// positions and orders the dialog lists come when the clock reaches their turn.
template <auto kControl>
void AwaitOnClock(testing_support::ManualClock& clock, const std::function<bool()>& ready) {
  SettleRoad<kControl>();
  for (DWORD run = 0; run < 60000 && !ready(); run += 100) RunClock<kControl>(clock, 100, 100);
  EXPECT_TRUE(ready()) << "not within a minute of the clock";
}

// Opens the exercise dialog modeless and shows it; the dialog deletes itself when its window is gone.
bool OpenExerciseDialog(CAmericaOption*& dialog) {
  dialog = new CAmericaOption(nullptr);
  dialog->m_bModeless = true;
  if (!dialog->CreateByID()) return false;
  dialog->ShowWindow(SW_SHOW);
  testing_support::PumpUntilIdle();
  return true;
}

class ExerciseRoadTest : public CtpRoadTest {
 protected:
  void SetUp() override {
    CtpRoadTest::SetUp();
    UseInstrument({kOption, "DCE", '1', 10, 1, 0.5});
    LogIn();
    Order_SetOrderBeforeType(0);
  }
  void TearDown() override {
    if (dialog != nullptr && dialog->GetSafeHwnd() != nullptr) dialog->DestroyWindow();  // deletes itself
    testing_support::PumpUntilIdle();
    CtpRoadTest::TearDown();
  }

  // Buys `volume` lots of the option, which the counter fills at once, and waits for the dialog's
  // row (TradeCore asks for the positions after the trade; the dialog hears of the answer).
  void BuyOption(int volume) {
    sim->SetMarketPrice(kOption, 100);
    ASSERT_EQ(PlaceLimitBuy(kOption, "DCE", 100, volume), 0);
    CString total;
    total.Format("%d", volume);
    Await([&] { return dialog->m_listPosition.GetItemCount() == 1 && dialog->m_listPosition.GetItemText(0, 5) == total; });
  }

  void Await(const std::function<bool()>& ready) { AwaitOnClock<&ctp::Control>(clock, ready); }

  testing_support::ManualClock clock;  // the dialog's one-second waits cost nothing
  CAmericaOption* dialog = nullptr;
};

TEST_F(ExerciseRoadTest, TwoLotsExercisedFreezeThePositionAndTheirCancelReleasesIt) {
  ASSERT_TRUE(OpenExerciseDialog(dialog));
  EXPECT_EQ(dialog->m_listPosition.GetItemCount(), 0);
  BuyOption(3);
  CListCtrlEx& positions = dialog->m_listPosition;
  CListCtrlEx& orders = dialog->m_listExecOrder;
  ASSERT_EQ(positions.GetItemCount(), 1);
  EXPECT_EQ(positions.GetItemText(0, 2), kOption);
  EXPECT_EQ(positions.GetItemText(0, 8), "3");
  EXPECT_EQ(orders.GetItemCount(), 0);

  testing_support::ModalScript script;
  script.AnswerMessageBox(IDYES)  // no in-the-money mark: "虚值行权,是否继续执行?"
      .OnDialog([](CDialog& volume) {
        CString limit;
        volume.GetDlgItemText(2157, limit);
        EXPECT_EQ(limit, "最大可执行量为3");
        testing_support::TypeInto(*volume.GetDlgItem(2105), "2");
        static_cast<CButton*>(volume.GetDlgItem(IDOK))->Click();
      });
  ASSERT_TRUE(testing_support::ClickListCellButton(positions, 0, 0, 1, 2));  // "执行"
  Await([&] { return orders.GetItemCount() == 1 && positions.GetItemCount() == 1 && positions.GetItemText(0, 9) == "2"; });
  EXPECT_EQ(script.MessageBoxTexts(), std::vector<std::string>{"虚值行权,是否继续执行?"});
  EXPECT_EQ(positions.GetItemText(0, 8), "1");
  EXPECT_EQ(orders.GetItemText(0, 1), kOption);
  EXPECT_EQ(orders.GetItemText(0, 2), "2");
  EXPECT_EQ(orders.GetItemText(0, 5), "执行");
  EXPECT_EQ(orders.GetItemText(0, 12), "没有执行");
  EXPECT_EQ(orders.GetItemText(0, 16), "已经接受");
  EXPECT_EQ(orders.GetCellSpecialType(0, 0), CELL_SPECIAL_BUTTONS);
  const std::string picture = testing_support::SaveWindowPicture(*dialog, "exercise-dialog-after-exercise");
  EXPECT_FALSE(picture.empty());
  const auto exercises = sim->Orders();  // the fill of the buy is the only ordinary order
  EXPECT_EQ(exercises.size(), 1u);

  ASSERT_TRUE(testing_support::ClickListCellButton(orders, 0, 0, 0, 1));  // "撤销"
  Await([&] { return orders.GetItemCount() == 1 && orders.GetItemText(0, 6) == "已取消" && positions.GetItemText(0, 9) == "0"; });
  EXPECT_EQ(orders.GetItemText(0, 12), "已经取消");
  EXPECT_EQ(orders.GetCellSpecialType(0, 0), CELL_SPECIAL_NONE) << "a cancelled exercise keeps its button";
  EXPECT_EQ(positions.GetItemText(0, 8), "3");
  EXPECT_EQ(script.StepsLeft(), 0u);
}

}  // namespace

// The same road on the ma option counter: the exercise goes out as an order with business code
// 406 through the option counter adapter to the simulated counter, comes back in the order query
// as an exercise order, and its cancel comes back as a cancelled one.
namespace {

constexpr const char* kMaOption = "10001234C";  // a call, by the letter the exercise reads its kind from

class JzExerciseRoadTest : public SimCounterTest<&ma::OptControl> {
 protected:
  void SetUp() override {
    SimCounterTest::SetUp();
    tradecore::SetWaitTimes(3000, 3000);
    tradecore::SetInstrumentTable({{kMaOption, kMaOption, "SSE", 4, 0.0001}});
    CThostFtdcInstrumentFieldEx record{};
    fixed_text::SetText(record.InstrumentID, kMaOption);
    fixed_text::SetText(record.ExchangeID, "SSE");
    fixed_text::SetText(record.ExpireDate, "20991215");
    record.ProductClass = '1';
    record.VolumeMultiple = 10000;
    tradecore::SetInstrumentRecords({record});
    tradecore::SetOptionNumber(kMaOption, kMaOption);
    ASSERT_NO_FATAL_FAILURE(LogInToMaCounter(kCounterJz, "15"));
  }
  void TearDown() override {
    if (dialog != nullptr && dialog->GetSafeHwnd() != nullptr) dialog->DestroyWindow();  // deletes itself
    testing_support::PumpUntilIdle();
    SimCounterTest::TearDown();
  }
  std::shared_ptr<ma::SimCounter> StartCounter() override {
    ma::SimCounterSettings settings;
    settings.marketPrices = {{kMaOption, 0.5}};
    return ma::OptControl().StartSimCounter(settings);
  }

  // Buys lots of the option at a price above the market's, which fills at once.
  static void BuyMaOption(long long quantity) {
    CThostFtdcInputOrderFieldEx order = MaOptionBuy(kMaOption, "0.6", quantity);
    Order_AddToOrderList(order);
    ASSERT_EQ(Order_ReqOrderInsert(&order), 0);
  }

  // The covered-stock dialog shown with a lock of 100 of 600000 typed, the calls so far forgotten.
  static void ShowLockOf100(CCoveredSecuritesDlg& covered) {
    covered.SetCounter(kCounterJz);
    ASSERT_TRUE(covered.Create(2023, nullptr));
    covered.ShowWindow(SW_SHOW);
    testing_support::PumpUntilIdle();
    ma::OptControl().ClearCalls();
    tradecore::ClearCallJournal();
    covered.GetDlgItem(2146)->SetWindowText("600000");
    testing_support::TypeInto(*covered.GetDlgItem(2105), "100");
  }

  void Await(const std::function<bool()>& ready) { AwaitOnClock<&ma::OptControl>(clock, ready); }

  testing_support::ManualClock clock;
  CAmericaOption* dialog = nullptr;
};

TEST_F(JzExerciseRoadTest, TheTypedQuantityGoesOutAsAnExerciseOrderAndItsCancelComesBack) {
  ASSERT_TRUE(OpenExerciseDialog(dialog));
  BuyMaOption(3);
  CListCtrlEx& positions = dialog->m_listPosition;
  CListCtrlEx& orders = dialog->m_listExecOrder;
  Await([&] { return positions.GetItemCount() == 1 && positions.GetItemText(0, 5) == "3"; });
  EXPECT_EQ(positions.GetItemText(0, 2), kMaOption);

  positions.SetItemText(0, 1, "2");  // the quantity column the user types into
  testing_support::ModalScript script;
  ASSERT_TRUE(testing_support::ClickListCellButton(positions, 0, 0, 1, 2));  // "执行"
  testing_support::PumpUntilIdle();
  EXPECT_TRUE(script.Shown().empty());

  // The counter answers in the order it was asked: the refresh's answer comes after the order's.
  static_cast<CButton*>(dialog->GetDlgItem(2079))->Click();  // "期权执行状态刷新"
  Await([&] { return orders.GetItemCount() == 1; });
  const std::vector<ma::SimCounter::Order> placed = sim->Orders();
  ASSERT_EQ(placed.size(), 2u);
  EXPECT_EQ(placed[1].stkBiz, 406);
  EXPECT_EQ(placed[1].stkBizAction, 100);
  EXPECT_EQ(placed[1].quantity, 2);
  EXPECT_EQ(placed[1].code, kMaOption);
  EXPECT_EQ(orders.GetItemText(0, 1), kMaOption);
  EXPECT_EQ(orders.GetItemText(0, 2), "2");
  EXPECT_EQ(orders.GetCellSpecialType(0, 0), CELL_SPECIAL_BUTTONS);

  ASSERT_TRUE(testing_support::ClickListCellButton(orders, 0, 0, 0, 1));  // "撤销"
  Await([&] { return orders.GetItemCount() == 1 && orders.GetItemText(0, 6) == "已取消"; });
  EXPECT_EQ(orders.GetCellSpecialType(0, 0), CELL_SPECIAL_NONE);
  EXPECT_EQ(sim->Orders()[1].status, '6');
  EXPECT_EQ(script.StepsLeft(), 0u);
}

// The covered-stock lock on the same road: a double-clicked lock reaches the simulated counter once,
// as it was built, its answer wakes the dialog's wait, and the day's orders are asked for after it.
TEST_F(JzExerciseRoadTest, ALockReachesTheCounterAndItsAnswerEndsTheWait) {
  CCoveredSecuritesDlg covered(nullptr);
  ASSERT_NO_FATAL_FAILURE(ShowLockOf100(covered));
  testing_support::ModalScript script;
  ASSERT_TRUE(testing_support::DoubleClickDialogItem(covered, 2098));  // "锁定", double-clicked
  EXPECT_TRUE(script.Shown().empty());
  const auto locks = ma::OptControl().CallsOf("ReqUndlStkLock");
  ASSERT_EQ(locks.size(), 1u) << "one lock per double-click";
  const auto sent = locks[0].GetRecord<macli::CReqOptUndlStkLockField>();
  EXPECT_STREQ(sent.szStkCode, "600000");
  EXPECT_STREQ(sent.szStkbd, "15");
  EXPECT_EQ(sent.llOrderQty, 100);
  EXPECT_EQ(sent.iStkBiz, 408);
  EXPECT_EQ(sent.iStkBizAction, 100);
  const auto journal = tradecore::CallJournal();
  EXPECT_NE(std::find(journal.begin(), journal.end(), "Order_StartTodayQuery"), journal.end())
      << "the answer came: the day's orders are asked for";
  covered.DestroyWindow();
}

// A lock whose wait a drop of the connection ends: an answer that came before the drop counts
// (no box, the day's orders are asked for); a lock the drop left unanswered has an unknown
// outcome, and the user is told, as after a time-out, to look at the request list before
// pressing again.
struct LockDropCase {
  const char* name;
  vendor::DropCue cue;
  const char* box;  // null: none
};

const LockDropCase kLockDrops[] = {
    {"AnsweredThenDropped", vendor::DropCue::AnsweredBeforeDrop, nullptr},
    {"DroppedUnanswered", vendor::DropCue::Unanswered, "未收到锁定应答! \r\n请查询锁定委托确认结果. "},
};

class JzLockDropTest : public JzExerciseRoadTest, public ::testing::WithParamInterface<LockDropCase> {};

TEST_P(JzLockDropTest, TheUserKnowsWhetherTheLockWasTaken) {
  const LockDropCase& c = GetParam();
  CCoveredSecuritesDlg covered(nullptr);
  ASSERT_NO_FATAL_FAILURE(ShowLockOf100(covered));
  testing_support::ModalScript script;
  if (c.box != nullptr) script.AnswerMessageBox(IDOK);
  sim->DropFrontsAtNext("ReqUndlStkLock", c.cue);
  ma::OptControl().ReturnAfterAnswersAtNext(&macli::CCliOptTradeApi::ReqUndlStkLock);
  ASSERT_TRUE(testing_support::ClickDialogItem(covered, 2098));  // "锁定"
  ASSERT_TRUE(ma::OptControl().WaitUntilDrained());
  testing_support::PumpUntilIdle();

  EXPECT_EQ(ma::OptControl().CallsOf("ReqUndlStkLock").size(), 1u);
  EXPECT_EQ(script.MessageBoxTexts(), c.box == nullptr ? std::vector<std::string>{}
                                                       : std::vector<std::string>{c.box});
  const auto journal = tradecore::CallJournal();
  EXPECT_EQ(std::find(journal.begin(), journal.end(), "Order_StartTodayQuery") != journal.end(), c.box == nullptr)
      << "the day's orders are asked for after an answer";
  covered.DestroyWindow();
}

INSTANTIATE_TEST_SUITE_P(Cues, JzLockDropTest, ::testing::ValuesIn(kLockDrops),
                         [](const auto& info) { return std::string(info.param.name); });

// The password race on the ma option counter: the change is confirmed as the connection drops, and
// the caller looks only once both have come. The answer counts, and the login again after the
// return sends the confirmed password.
class JzPasswordRaceTest : public JzExerciseRoadTest, public ::testing::WithParamInterface<vendor::DropCue> {};

TEST_P(JzPasswordRaceTest, TheConfirmedPasswordIsTheOneTheLoginAgainSends) {
  CWnd host;
  ASSERT_TRUE(host.CreateEx(0, nullptr, "host", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 600, 400), nullptr, 0));
  CChangePwdDlg dialog(&host);
  ASSERT_TRUE(dialog.CreateByID());
  dialog.ShowWindow(SW_SHOW);
  tradedesk_testing::TypePasswordChange(dialog, "111111", "222222", "222222");
  testing_support::ModalScript script;
  script.AnswerMessageBox(IDOK);
  sim->DropFrontsAtNext("ReqChangePwd", GetParam());
  ma::OptControl().ReturnAfterAnswersAtNext(&macli::CCliOptTradeApi::ReqChangePwd);
  ASSERT_TRUE(testing_support::ClickDialogItem(dialog, account_ids::kPwdOk));
  ASSERT_TRUE(ma::OptControl().WaitUntilDrained());
  testing_support::PumpUntilIdle();
  EXPECT_EQ(script.MessageBoxTexts(), std::vector<std::string>{"交易密码修改成功！"});
  EXPECT_EQ(Order_IsConnect(), 0);

  ma::OptControl().ClearCalls();
  sim->RestoreFronts();
  ASSERT_TRUE(ma::OptControl().WaitUntilDrained());
  testing_support::PumpUntilIdle();
  EXPECT_EQ(tradecore::TryLogInAgain(), tradecore::LoginAgainEnd::LoggedIn);
  const auto logins = ma::OptControl().CallsOf(&macli::CCliOptTradeApi::ReqUserLogin);
  ASSERT_EQ(logins.size(), 1u);
  EXPECT_STREQ(logins[0].GetRecord<macli::CReqOptUserLoginField>().szAuthData, "222222");
  EXPECT_TRUE(tradecore::KeepsPassword());
  EXPECT_EQ(Order_IsLogin(), 1);
  if (dialog.GetSafeHwnd() != nullptr) dialog.DestroyWindow();
  host.DestroyWindow();
}

INSTANTIATE_TEST_SUITE_P(Cues, JzPasswordRaceTest,
                         ::testing::Values(vendor::DropCue::AnsweredBeforeDrop, vendor::DropCue::AnsweredAfterDrop),
                         [](const auto& info) {
                           return std::string(info.param == vendor::DropCue::AnsweredBeforeDrop ? "AnsweredBeforeTheDrop"
                                                                                                : "AnsweredAfterTheDrop");
                         });

}  // namespace
