// The exercise dialog and its quantity dialog as a user works them, over TradeCore and a trader
// object that answers every request.
#include <gtest/gtest.h>

#include <QtCore/Qt>

#include <span>
#include <string>
#include <vector>

#include "TradeDesk/src/OptionServices/ExecVolumeDlg.h"
#include "TradeDesk/src/OptionServices/ExerciseRows.h"
#include "TradeDesk/src/OptionServices/OptionServicesResource.h"
#include "TestSupport/NullTraderApi.h"
#include "TestSupport/ManualClock.h"
#include "TestSupport/ModalScript.h"
#include "TestSupport/TradeCoreFixture.h"
#include "TestSupport/UiTest.h"
#include "TradeBackend/BKOrderInterface.h"
#include "TradeCore/DlgConfirm.h"
#include "TradeCore/OptionServices.h"
#include "TradeCore/OrderPanelControl.h"
#include "TradeCore/OrderSenderData.h"
#include "TradeCore/TradeCore.h"
#include "TradeCore/TradeCoreControl.h"
#include "TradeDesk/AmericaOption.h"
#include "Win32/FixedText.h"

namespace {

using testing_support::ModalScript;

// A trader object that keeps the requests of the exercise dialog and answers its queries at once,
// without a record.
class ExerciseTrader final : public NullTraderApi {
 public:
  // The counter type set here chooses the dialog's path: with kCounterCtp the exercise goes out
  // through ReqExecOrderInsert, and with kCounterJz it goes out through ReqOrderInsert, as the
  // tests below expect.
  explicit ExerciseTrader(int counterType) { m_nCounterType = counterType; }
  // The callback is kept so that the query methods can answer inside the request itself; until it
  // is set, those methods answer nothing.
  void RegisterSpi(CThostFtdcTraderSpiEx* pSpi) override { spi_ = pSpi; }
  // Each exercise request is copied, so the tests can read its Volume, ActionType and flags after
  // the dialog's own buffer is gone. Returning 0 reports the call as sent.
  int ReqExecOrderInsert(const CThostFtdcInputExecOrderFieldEx* pRecord, int) override {
    execInserts.push_back(*pRecord);
    return 0;
  }
  int ReqOrderInsert(const CThostFtdcInputOrderFieldEx* pRecord, int) override {
    orderInserts.push_back(*pRecord);
    return 0;
  }
  // Answers at once. With no stored orders, one null record flagged as last lets the dialog end
  // its query with an empty list. Otherwise each stored order goes back, and only the final one is
  // flagged last; two orders give the flags false, then true.
  int ReqQryExecOrder(const CThostFtdcQryExecOrderFieldEx*, int nRequestID) override {
    if (spi_ == nullptr) return 0;
    if (execOrders.empty()) spi_->OnRspQryExecOrder(nullptr, nullptr, nRequestID, true);
    for (std::size_t i = 0; i < execOrders.size(); ++i) {
      spi_->OnRspQryExecOrder(&execOrders[i], nullptr, nRequestID, i + 1 == execOrders.size());
    }
    return 0;
  }
  // The order query is always answered empty and final, so the dialog never waits on it.
  int ReqQryOrder(const CThostFtdcQryOrderFieldEx*, int nRequestID) override {
    if (spi_ != nullptr) spi_->OnRspQryOrder(nullptr, nullptr, nRequestID, true);
    return 0;
  }

  // Filled only on the CTP path; the Jz path fills orderInserts instead.
  std::vector<CThostFtdcInputExecOrderFieldEx> execInserts;
  std::vector<CThostFtdcInputOrderFieldEx> orderInserts;
  // Set by a test before Open(), because the dialog queries exercise orders while it opens.
  std::vector<CThostFtdcExecOrderFieldEx> execOrders;  // the exercise-order query's answer

 private:
  // Stays null until RegisterSpi, and then neither query answers.
  CThostFtdcTraderSpiEx* spi_ = nullptr;
};

// ---------------------------------------------------------------------------------------------
// Position quantities

struct QuantityCase {
  // Gives the name used as the suffix of the instantiated test.
  const char* name;
  // Inputs copied into the position record.
  int yd, close, open, position;
  int shortFrozen, strikeFrozen, abandonFrozen;
  // Expected results. In every case, today is the position less yesterday, and exercisable is the
  // position less the three frozen counts.
  int yesterday, today, exercisable;
};

class CtpQuantityTest : public ::testing::TestWithParam<QuantityCase> {};

// The record is long ('2'), as in AddLong. ClosesBeyondYesterday has 5 closes against 3 yesterday
// lots, so yesterday is 0 and today is 2 - 0 = 2. ClosesWithinYesterday has 2 closes against 3, so
// yesterday is 1 and today is 5 - 1 = 4. FrozenParts gives 10 - (2 + 3 + 1) = 4 exercisable.
TEST_P(CtpQuantityTest, YesterdayTodayAndWhatCanBeExercised) {
  const QuantityCase& c = GetParam();
  CThostFtdcInvestorPositionFieldEx position{};
  position.PosiDirection = '2';
  position.YdPosition = c.yd;
  position.CloseVolume = c.close;
  position.OpenVolume = c.open;
  position.Position = c.position;
  position.ShortFrozen = c.shortFrozen;
  position.StrikeFrozen = c.strikeFrozen;
  position.AbandonFrozen = c.abandonFrozen;
  const auto quantities = exercise_rows::CtpQuantities(position);
  EXPECT_EQ(quantities.yesterday, c.yesterday);
  EXPECT_EQ(quantities.today, c.today);
  EXPECT_EQ(quantities.exercisable, c.exercisable);
}

INSTANTIATE_TEST_SUITE_P(Cases, CtpQuantityTest,
                         ::testing::Values(QuantityCase{"ClosesBeyondYesterday", 3, 5, 4, 2, 0, 0, 0, 0, 2, 2},
                                           QuantityCase{"ClosesWithinYesterday", 3, 2, 4, 5, 0, 0, 0, 1, 4, 5},
                                           QuantityCase{"FrozenParts", 0, 0, 10, 10, 2, 3, 1, 0, 10, 4}),
                         [](const auto& info) { return std::string(info.param.name); });

// Jz takes yesterday from the option balance fields rather than YdPosition. The first set of
// balances must come out as 0 and not negative, so today is the whole 6. With llOptTrdUfz at 3,
// yesterday is 3 and today is 6 - 3 = 3.
TEST(JzQuantityTest, YesterdayFromTheOptionBalancesIsNeverNegative) {
  CThostFtdcInvestorPositionFieldEx position{};
  position.Position = 6;
  position.llOptPrebln = 5;
  position.llOptTrdUfz = 7;
  position.llOptTrdBln = 1;
  position.llOptAvl = 9;
  position.StrikeFrozen = 2;
  position.AbandonFrozen = 1;
  auto quantities = exercise_rows::JzQuantities(position);
  EXPECT_EQ(quantities.yesterday, 0);
  EXPECT_EQ(quantities.today, 6);
  EXPECT_EQ(quantities.exercisable, 6);
  position.llOptTrdUfz = 3;
  quantities = exercise_rows::JzQuantities(position);
  EXPECT_EQ(quantities.yesterday, 3);
  EXPECT_EQ(quantities.today, 3);
}

// Each text function meets a code it has no entry for. Some return an empty string, OffsetText
// echoes the code back, and ExecResultText falls back to its own default text. The hedge text for
// '4' depends on the flag.
TEST(ExerciseTextsTest, CodesWithoutATextShowWhatTheListSays) {
  EXPECT_EQ(exercise_rows::PositionHedgeText('4', true), "备兑");
  EXPECT_EQ(exercise_rows::PositionHedgeText('4', false), "");
  EXPECT_EQ(exercise_rows::ExecHedgeText('9'), "");
  EXPECT_EQ(exercise_rows::ActionTypeText('3'), "");
  EXPECT_EQ(exercise_rows::OffsetText('9'), "9");
  EXPECT_EQ(exercise_rows::ExecResultText('5'), "未知");
  EXPECT_EQ(exercise_rows::SubmitStatusText('x'), "");
}

// ---------------------------------------------------------------------------------------------
// The dialogs

// TradeCore's instrument records of these options, none expired.
void SetOptionRecords(std::span<const char* const> ids) {
  std::vector<CThostFtdcInstrumentFieldEx> records;
  for (const char* id : ids) {
    CThostFtdcInstrumentFieldEx record{};
    fixed_text::SetText(record.InstrumentID, id);
    fixed_text::SetText(record.ExpireDate, "20991215");
    record.ProductClass = '1';
    records.push_back(record);
  }
  tradecore::SetInstrumentRecords(records);
}

class ExerciseDialogTest : public TradeCoreTest {
 protected:
  // The session date is 20191216, which the quote cases use as "today". The table gives three
  // exchanges, so DCE, CFFEX and SSE rows can be told apart.
  void SetUp() override {
    TradeCoreTest::SetUp();
    tradecore::SetSession("9999", "8001", "pw-8001", "20191216");
    tradecore::SetInstrumentTable({{"m2001-C-2800", "m2001-C-2800", "DCE", 1, 0.5},
                                   {"IO2001-P-4000", "IO2001-P-4000", "CFFEX", 1, 0.2},
                                   {"10001234C", "10001234C", "SSE", 4, 0.0001}});
    const char* const options[] = {"m2001-C-2800", "IO2001-P-4000", "10001234C"};
    SetOptionRecords(options);
    tradecore::SetWaitTimes(3000, 3000);
    // Type 0 keeps the confirmation dialog off. ConfirmationNotAgainSwitchesItOff sets 1 to bring
    // it up.
    Order_SetOrderBeforeType(0);
  }
  void TearDown() override {
    // The dialog is destroyed first, and its pending messages are pumped out before TradeCore is
    // torn down beneath them.
    dialog_.reset();
    testing_support::PumpUntilIdle();
    TradeCoreTest::TearDown();
  }

  // Each call replaces the previous trader object. The session state is set after attaching, so
  // the dialog opened next sees a live session.
  ExerciseTrader& Attach(int counter) {
    trader_ = std::make_unique<ExerciseTrader>(counter);
    tradecore::AttachTrader(trader_.get());
    tradecore::SetSessionState(true, true);
    return *trader_;
  }

  // Position and OpenVolume are equal, so under the CTP rules yesterday is 0. A shortFrozen equal
  // to the position leaves 0 exercisable: 2 with 2 frozen is the NothingLeft flow.
  static void AddLong(const char* instrument, int position, int shortFrozen = 0) {
    CThostFtdcInvestorPositionFieldEx record{};
    fixed_text::SetText(record.InstrumentID, instrument);
    fixed_text::SetText(record.InvestorID, "8001");
    record.PosiDirection = '2';
    record.HedgeFlag = '1';
    record.Position = position;
    record.OpenVolume = position;
    record.ShortFrozen = shortFrozen;
    tradecore::AddPosition(record);
  }

  CAmericaOption& Open() {
    // With m_bModeless false, Create builds the window directly and not through DoModal, so the
    // test keeps control.
    dialog_ = std::make_unique<CAmericaOption>(nullptr);
    dialog_->m_bModeless = false;
    EXPECT_TRUE(dialog_->Create(option_ids::kExerciseTemplate, nullptr));
    dialog_->ShowWindow(SW_SHOW);
    // Pumping lets the queries started on open fill both lists before the test reads them.
    testing_support::PumpUntilIdle();
    return *dialog_;
  }

  // Clicks in-cell button `index` of `count` in column 0 of a row.
  static void ClickCellButton(CListCtrl& list, int row, int index, int count) {
    // ASSERT in a void helper ends only this helper, not the calling test.
    ASSERT_TRUE(testing_support::ClickListCellButton(list, row, 0, index, count));
    testing_support::PumpUntilIdle();
  }

  // Types into the quantity dialog and presses OK.
  static std::function<void(CDialog&)> TypeQuantity(const char* text) {
    // The lambda captures the pointer, not a copy, so the text must outlive the script. The string
    // literals used here do.
    return [text](CDialog& volume) {
      testing_support::TypeInto(*volume.GetDlgItem(option_ids::kVolumeEdit), text);
      static_cast<CButton*>(volume.GetDlgItem(IDOK))->Click();
    };
  }

  testing_support::ManualClock clock_;
  std::unique_ptr<ExerciseTrader> trader_;
  std::unique_ptr<CAmericaOption> dialog_;
};

// Four positions go in, but only the long option with a nonzero position makes a row. The zero
// position, the short ('3') one and the non-option cu1912 are all left out.
TEST_F(ExerciseDialogTest, OnlyLongOptionPositionsMakeRows) {
  Attach(kCounterCtp);
  AddLong("m2001-C-2800", 3);
  AddLong("IO2001-P-4000", 0);
  CThostFtdcInvestorPositionFieldEx shortOne{};
  fixed_text::SetText(shortOne.InstrumentID, "10001234C");
  shortOne.PosiDirection = '3';
  shortOne.Position = 2;
  tradecore::AddPosition(shortOne);
  AddLong("cu1912", 4);  // no option
  CAmericaOption& shown = Open();
  ASSERT_EQ(shown.m_listPosition.GetItemCount(), 1);
  EXPECT_EQ(shown.m_listPosition.GetItemText(0, 2), "m2001-C-2800");
  // Column 1 holds the typed quantity, padded, and on CTP it is hidden by a zero width. The Jz
  // test types into this same column.
  EXPECT_EQ(shown.m_listPosition.GetItemText(0, 1), "        0");
  EXPECT_EQ(shown.m_listPosition.GetColumnWidth(1), 0);
  // Opening queries exercise orders, but no busy check is journalled for it.
  EXPECT_EQ(JournalCount("Order_IsQuerying"), 0) << "the exercise-order query skips the busy test";
}

struct ExerciseFlow {
  const char* name;
  const char* instrument;
  int position;
  int shortFrozen;
  // Also picks the cell button: index 1 of 2 for exercise, 0 for abandon.
  char action;  // '1' exercise, '2' abandon
  std::vector<int> answers;           // message boxes, in order
  // With null, no quantity dialog is scripted. StepsLeft() then fails the test if one appears
  // anyway.
  const char* typed;                  // the quantity dialog's text; null: no dialog expected
  std::vector<std::string> questions;
  int sent;                           // exercise-order requests sent
  int volume;                         // the request's volume
  // The test also expects CloseFlag to be the opposite: '0' when this is '1', otherwise '1'.
  char reserve;                       // ReservePositionFlag
};

class ExerciseFlowTest : public ExerciseDialogTest, public ::testing::WithParamInterface<ExerciseFlow> {};

TEST_P(ExerciseFlowTest, QuestionsQuantityAndRequest) {
  const ExerciseFlow& c = GetParam();
  ExerciseTrader& trader = Attach(kCounterCtp);
  AddLong(c.instrument, c.position, c.shortFrozen);
  CAmericaOption& shown = Open();
  ModalScript script;
  // The first question comes before the quantity dialog, the others after it.
  for (std::size_t i = 0; i < c.answers.size(); ++i) {
    // With two or more answers, the quantity dialog is scripted between the first message box and
    // the second.
    if (i == 1 && c.typed != nullptr) script.OnDialog(TypeQuantity(c.typed));
    script.AnswerMessageBox(c.answers[i]);
  }
  // With one answer or none, the quantity dialog comes after every message box.
  if (c.answers.size() < 2 && c.typed != nullptr) script.OnDialog(TypeQuantity(c.typed));
  // Clicks in row 0 of the position list, which holds the only position added.
  ClickCellButton(shown.m_listPosition, 0, c.action == '1' ? 1 : 0, 2);
  EXPECT_EQ(script.MessageBoxTexts(), c.questions);
  EXPECT_EQ(JournalCount("Order_ReqExecOrderInsert"), c.sent);
  const auto& sent = trader.execInserts;
  ASSERT_EQ(static_cast<int>(sent.size()), c.sent);
  if (c.sent == 1) {
    EXPECT_EQ(sent[0].Volume, c.volume);
    EXPECT_EQ(sent[0].ActionType, c.action);
    EXPECT_EQ(sent[0].ReservePositionFlag, c.reserve);
    // ReservePositionFlag and CloseFlag are expected to be set in opposition.
    EXPECT_EQ(sent[0].CloseFlag, c.reserve == '1' ? '0' : '1');
    EXPECT_EQ(sent[0].OffsetFlag, '1');
    EXPECT_EQ(sent[0].PosiDirection, '2');
  }
  // Every query session the dialog opens must also be closed, even when the user declines.
  EXPECT_EQ(JournalCount("Order_StartQuery"), JournalCount("Order_StopQuery"));
  // Every scripted answer and dialog must have been used, so an unexpected missing step fails the
  // test.
  EXPECT_EQ(script.StepsLeft(), 0u);
}

// NothingLeftAskedThenSent has 2 lots with 2 frozen, so 0 are exercisable: a question, then volume
// 1. MoreThanAvailableAsks types 7 against 5 exercisable, which adds a second question. DCE
// requests expect a reserve flag of '0' and CFFEX ones '1'. A DCE abandon skips the quantity
// dialog and sends volume 0, and an empty typed quantity on CFFEX also sends 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, ExerciseFlowTest,
    ::testing::Values(
        ExerciseFlow{"NothingLeftAskedThenSent", "m2001-C-2800", 2, 2, '1', {IDYES}, "1",
                     {"可执行数量为0, 是否继续执行?"}, 1, 1, '0'},
        ExerciseFlow{"NothingLeftDeclined", "m2001-C-2800", 2, 2, '1', {IDNO}, nullptr,
                     {"可执行数量为0, 是否继续执行?"}, 0, 0, '0'},
        ExerciseFlow{"OutOfTheMoneyAsks", "IO2001-P-4000", 5, 0, '1', {IDYES}, "3", {"虚值行权,是否继续执行?"}, 1, 3,
                     '1'},
        ExerciseFlow{"MoreThanAvailableAsks", "IO2001-P-4000", 5, 0, '1', {IDYES, IDYES}, "7",
                     {"虚值行权,是否继续执行?", "设定执行数量7 大于 可执行数量5,是否继续执行?"}, 1, 7, '1'},
        ExerciseFlow{"DceAbandonSendsNothingAsked", "m2001-C-2800", 5, 0, '2', {IDYES}, nullptr,
                     {"实值弃权,是否继续执行?"}, 1, 0, '0'},
        ExerciseFlow{"EmptyQuantityIsZero", "IO2001-P-4000", 5, 0, '2', {IDYES}, "", {"实值弃权,是否继续执行?"}, 1, 0,
                     '1'}),
    [](const auto& info) { return std::string(info.param.name); });

// Runs twice on the same open dialog. Each round turns confirmation on and answers the first
// question, the quantity 2 and then the confirmation. Plain OK leaves confirmation on (1). Ticking
// the not-again box first turns it off (0).
TEST_F(ExerciseDialogTest, ConfirmationNotAgainSwitchesItOff) {
  Attach(kCounterCtp);
  AddLong("m2001-C-2800", 5);
  CAmericaOption& shown = Open();
  for (int notAgain : {0, 1}) {
    Order_SetOrderBeforeType(1);
    ModalScript script;
    script.AnswerMessageBox(IDYES).OnDialog(TypeQuantity("2")).OnDialog([notAgain](CDialog& confirm) {
      CString line;
      confirm.GetDlgItemText(CDlgConfirm::IDC_LINE1, line);
      EXPECT_EQ(line, "执行: m2001-C-2800 2手 行权");
      if (notAgain) static_cast<CButton*>(confirm.GetDlgItem(CDlgConfirm::IDC_NOTAGAIN))->Click();
      static_cast<CButton*>(confirm.GetDlgItem(IDOK))->Click();
    });
    ClickCellButton(shown.m_listPosition, 0, 1, 2);
    EXPECT_EQ(Order_bIsOrderBefore(), notAgain ? 0 : 1);
  }
}

// Three calls are failed, and each is driven by its own control: exercise, cancel and refresh.
// Each failure expects its own error box, answered in turn with IDOK.
TEST_F(ExerciseDialogTest, EachFailedCallSaysSoAndStopsTheSession) {
  ExerciseTrader& trader = Attach(kCounterCtp);
  AddLong("m2001-C-2800", 5);
  // One listed exercise order gives the exercise-order list a row, whose single cell button
  // cancels it.
  trader.execOrders.push_back([] {
    CThostFtdcExecOrderFieldEx order{};
    fixed_text::SetText(order.InstrumentID, "m2001-C-2800");
    fixed_text::SetText(order.ExecOrderSysID, "300001");
    fixed_text::SetText(order.ExchangeID, "DCE");
    order.Volume = 2;
    return order;
  }());
  CAmericaOption& shown = Open();
  ASSERT_EQ(shown.m_listExecOrder.GetItemCount(), 1);
  // With a -1 answer, these TradeCore calls report failure, so the trader object never sees the
  // requests.
  tradecore::SetAnswer("Order_ReqExecOrderInsert", -1);
  tradecore::SetAnswer("Order_ReqExecOrderAction", -1);
  tradecore::SetAnswer("Order_ReqQryExecOrder", -1);
  ModalScript script;
  script.AnswerMessageBox(IDYES).OnDialog(TypeQuantity("1")).AnswerMessageBox(IDOK).AnswerMessageBox(IDOK)
      .AnswerMessageBox(IDOK);
  ClickCellButton(shown.m_listPosition, 0, 1, 2);
  // The exercise-order row has one cell button, index 0 of 1.
  ClickCellButton(shown.m_listExecOrder, 0, 0, 1);
  static_cast<CButton*>(shown.GetDlgItem(option_ids::kRefreshExecButton))->Click();
  testing_support::PumpUntilIdle();
  EXPECT_EQ(script.MessageBoxTexts(),
            (std::vector<std::string>{"虚值行权,是否继续执行?",
                                      "美式期权行权失败! \r\n调用查询接口失败! ",
                                      "美式期权撤销行权失败! \r\n调用查询接口失败! ",
                                      "查询美式期权执行失败! \r\n调用查询接口失败! "}));
  // A failed refresh keeps the row that was loaded on open.
  EXPECT_EQ(shown.m_listExecOrder.GetItemCount(), 1) << "a failed query keeps the list";
  EXPECT_EQ(JournalCount("Order_StartQuery"), JournalCount("Order_StopQuery"));
}

// On Jz the quantity comes from column 1 of the position row, and no quantity dialog opens. Three
// bad texts are each refused with an error box, and then "3" sends one order insert.
TEST_F(ExerciseDialogTest, JzExerciseSendsTheTypedWholeQuantityOnly) {
  ExerciseTrader& trader = Attach(kCounterJz);
  // The fifth value is the trade account, which the request carries cut to 10 characters:
  // A0000000012345 becomes A000000001.
  tradecore::SetMaAccountValues({1, 20001, 7, "15", "A0000000012345", ""});
  // The maker writes the largest 32-bit int. The request must keep the id text whole and also
  // parse it into iOrderBsn without loss.
  tradecore::SetOrderLocalIdMaker([](int, char* buffer, int size) { std::snprintf(buffer, size, "%s", "2147483647"); });
  AddLong("10001234C", 5);
  CAmericaOption& shown = Open();
  ASSERT_EQ(shown.m_listPosition.GetItemCount(), 1);
  // Refused texts: the padded zero the dialog shows by default, a negative number, and a number
  // with a trailing letter.
  for (const char* typed : {"        0", "-3", "2x"}) {
    shown.m_listPosition.SetItemText(0, 1, typed);
    ModalScript script;
    script.AnswerMessageBox(IDOK);
    ClickCellButton(shown.m_listPosition, 0, 1, 2);
    EXPECT_EQ(script.MessageBoxTexts(), std::vector<std::string>{"执行数量设定错误!请重新设置."}) << typed;
    EXPECT_EQ(script.Shown().at(0).caption, "设定执行数量");
  }
  EXPECT_EQ(JournalCount("Order_ReqOrderInsert"), 0);
  shown.m_listPosition.SetItemText(0, 1, "3");
  // The insert is expected to take the next id, one past the value read here.
  const int requestId = Order_iGetRequestID(false);
  ModalScript script;
  ClickCellButton(shown.m_listPosition, 0, 1, 2);
  const auto& sent = trader.orderInserts;
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].iStkBiz, 406);
  EXPECT_EQ(sent[0].iStkBizAction, 100);
  EXPECT_EQ(sent[0].llOrderQty, 3);
  EXPECT_STREQ(sent[0].OrderLocalID, "2147483647") << "the whole id, no digit lost";
  EXPECT_EQ(sent[0].iOrderBsn, 2147483647);
  EXPECT_EQ(sent[0].RequestID, requestId + 1);
  EXPECT_STREQ(sent[0].szTrdacct, "A000000001") << "the account cut to its 10 characters";
  EXPECT_STREQ(sent[0].Password, "pw-8001");
  EXPECT_EQ(JournalCount("Order_StartQuery"), JournalCount("Order_StopQuery"));
}

TEST_F(ExerciseDialogTest, ACancelledExerciseHasNoCancelButton) {
  ExerciseTrader& trader = Attach(kCounterCtp);
  // Both status texts also serve as the order's system id, so each row has its own id.
  for (const char* status : {"已接受", "已取消"}) {
    CThostFtdcExecOrderFieldEx order{};
    fixed_text::SetText(order.InstrumentID, "m2001-C-2800");
    fixed_text::SetText(order.StatusMsg, status);
    fixed_text::SetText(order.ExecOrderSysID, status);
    trader.execOrders.push_back(order);
  }
  CAmericaOption& shown = Open();
  ASSERT_EQ(shown.m_listExecOrder.GetItemCount(), 2);
  for (int row = 0; row < 2; ++row) {
    // Column 6 shows the status text, and it decides whether the row gets a cancel button.
    const bool cancelled = shown.m_listExecOrder.GetItemText(row, 6) == "已取消";
    EXPECT_EQ(shown.m_listExecOrder.GetCellSpecialType(row, 0), cancelled ? CELL_SPECIAL_NONE : CELL_SPECIAL_BUTTONS);
  }
}

// Two strikes of one month differ only in their last characters: both lists show each code whole,
// however narrow their contract column starts.
TEST_F(ExerciseDialogTest, TwoStrikesOfOneMonthShowTheirCodesWhole) {
  const char* const codes[] = {"510050C2601M03000", "510050C2601M02900"};
  SetOptionRecords(codes);
  ExerciseTrader& trader = Attach(kCounterCtp);
  for (const char* code : codes) {
    AddLong(code, 1);
    CThostFtdcExecOrderFieldEx order{};
    fixed_text::SetText(order.InstrumentID, code);
    trader.execOrders.push_back(order);
  }
  CAmericaOption& shown = Open();
  // Pairs each list with its contract column: column 2 in the position list and column 1 in the
  // exercise-order list.
  const struct {
    CListCtrl& list;
    int column;
  } lists[] = {{shown.m_listPosition, 2}, {shown.m_listExecOrder, 1}};
  for (const auto& [list, column] : lists) {
    ASSERT_EQ(list.GetItemCount(), 2);
    for (int row = 0; row < 2; ++row) {
      const CString code = list.GetItemText(row, column);
      EXPECT_GE(testing_support::DrawnCellTextWidth(list, row, column),
                testing_support::TextWidthInListFont(list, code) - 3)
          << code.GetString() << " cut at a column " << list.GetColumnWidth(column) << " pixels wide";
    }
  }
}

// The quote columns of a row: moneyness against the underlying's last price (1e-6 either way is
// at the money), the expiry marks, the Greeks times the position, and none of it on SSE and SZE
// rows or for an option without an option symbol but its expiry mark.
struct QuoteRow {
  const char* name;
  const char* instrument;
  // The quote symbol. Cases with an option symbol also get moneyness and Greeks, while plain ids
  // get only the expiry mark.
  const char* symbol;
  const char* exchange;
  const char* expires;
  double underlying;
  const char* moneyness;
  // Also decides the rho column: empty here means empty rho, and otherwise rho is -2 × 3 =
  // -6.000000. The VolumeMultiple of 10 does not enter either value.
  const char* delta;  // 3 lots × 0.5
};

class ExerciseQuoteTest : public ExerciseDialogTest, public ::testing::WithParamInterface<QuoteRow> {};

// This test replaces the SetUp tables with one instrument. It maps the quote symbol to underlying
// m2001 on market 9, gives that underlying a last price, and gives the option a delta and a rho.
TEST_P(ExerciseQuoteTest, MoneynessExpiryMarkAndGreeks) {
  const QuoteRow& c = GetParam();
  tradecore::SetInstrumentTable({{c.instrument, c.symbol, c.exchange, 2, 0.01}});
  CThostFtdcInstrumentFieldEx record{};
  fixed_text::SetText(record.InstrumentID, c.instrument);
  fixed_text::SetText(record.ExchangeID, c.exchange);
  fixed_text::SetText(record.ExpireDate, c.expires);
  record.ProductClass = '1';
  record.VolumeMultiple = 10;
  tradecore::SetInstrumentRecords({record});
  BKOrderInterface& backend = BKOrderInterface::GetBKInterface();
  // Links the option symbol to its underlying, whose last price the moneyness is measured against.
  backend.SetUnderlying('m', c.symbol, 9, "m2001");
  backend.SetQuoteValue(9, "m2001", quote_items::kLastPrice, c.underlying);
  backend.SetQuoteValue('m', c.symbol, quote_items::kDelta, 0.5);
  backend.SetQuoteValue('m', c.symbol, quote_items::kRho, -2);
  Attach(kCounterCtp);
  AddLong(c.instrument, 3);
  CAmericaOption& shown = Open();
  ASSERT_EQ(shown.m_listPosition.GetItemCount(), 1);
  // Column 3 joins the moneyness and the expiry mark. An expiry equal to the session date 20191216
  // adds the mark.
  EXPECT_EQ(shown.m_listPosition.GetItemText(0, 3), c.moneyness);
  EXPECT_EQ(shown.m_listPosition.GetItemText(0, 14), c.delta);
  EXPECT_EQ(shown.m_listPosition.GetItemText(0, 18), std::string(c.delta).empty() ? "" : "-6.000000");
}

// Strike 3.0 in every moneyness case. A call is in at 3.2 and out at 2.8. An underlying of
// 3.0000005 or 2.9999995 lies within 1e-6 of the strike, so it is at the money. 2.999998 lies 2e-6
// below, so that put counts as in.
INSTANTIATE_TEST_SUITE_P(
    Cases, ExerciseQuoteTest,
    ::testing::Values(
        QuoteRow{"CallInExpiringToday", "m2001-C-3.0", "m;m2001-C-3.0", "DCE", "20191216", 3.2, "实           到",
                 "1.500000"},
        QuoteRow{"CallOut", "m2001-C-3.0", "m;m2001-C-3.0", "DCE", "20191230", 2.8, "虚", "1.500000"},
        QuoteRow{"CallAtWithinTolerance", "m2001-C-3.0", "m;m2001-C-3.0", "DCE", "20191230", 3.0000005, "平",
                 "1.500000"},
        QuoteRow{"PutIn", "m2001-P-3.0", "m;m2001-P-3.0", "DCE", "20191230", 2.8, "实", "1.500000"},
        QuoteRow{"PutOutExpiringToday", "m2001-P-3.0", "m;m2001-P-3.0", "DCE", "20191216", 3.2, "虚           到",
                 "1.500000"},
        QuoteRow{"PutAtWithinTolerance", "m2001-P-3.0", "m;m2001-P-3.0", "DCE", "20191230", 2.9999995, "平",
                 "1.500000"},
        QuoteRow{"PutJustIn", "m2001-P-3.0", "m;m2001-P-3.0", "DCE", "20191230", 2.999998, "实", "1.500000"},
        QuoteRow{"NoOptionSymbolExpiringToday", "m2001-C-2800", "m2001-C-2800", "DCE", "20191216", 3.2,
                 "              到", ""},
        QuoteRow{"NoOptionSymbolLater", "m2001-C-2800", "m2001-C-2800", "DCE", "20191230", 3.2, "", ""},
        QuoteRow{"SseRowBare", "10001234C", "10001234C", "SSE", "20191216", 3.2, "", ""},
        QuoteRow{"SzeRowBare", "90001234C", "90001234C", "SZE", "20191216", 3.2, "", ""}),
    [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------------
// The quantity dialog alone

class VolumeDialogTest : public ExerciseDialogTest {
 protected:
  // Runs the dialog, handing it to `act` once up; returns DoModal's result.
  static INT_PTR Run(CExecVolumeDlg& volume, std::function<void(CDialog&)> act) {
    // The script is set before DoModal, because DoModal blocks until `act` ends the dialog.
    ModalScript script;
    script.OnDialog(std::move(act));
    return volume.DoModal();
  }
  // A click in the spin's upper quarter steps up, and one in its lower quarter steps down.
  static void Step(CDialog& volume, bool up) {
    CWnd* spin = volume.GetDlgItem(option_ids::kVolumeSpin);
    CRect rect;
    spin->GetClientRect(&rect);
    testing_support::Click(*spin, {rect.Width() / 2, up ? rect.Height() / 4 : rect.Height() * 3 / 4});
    testing_support::PumpUntilIdle();
  }
  static CString Edit(CDialog& volume) {
    CString text;
    volume.GetDlgItemText(option_ids::kVolumeEdit, text);
    return text;
  }
};

// Each case opens a fresh dialog, sets the start text, steps once and cancels. Down from "0" stays
// "0", and down from "1" gives "0".
TEST_F(VolumeDialogTest, UpDownStepsByOneAndNotBelowZero) {
  struct Case {
    const char* start;
    bool up;
    const char* after;
  };
  const Case cases[] = {{"0", false, "0"}, {"1", false, "0"}, {"5", false, "4"},
                        {"0", true, "1"},  {"1", true, "2"},  {"5", true, "6"}};
  for (const Case& c : cases) {
    CExecVolumeDlg volume;
    Run(volume, [&](CDialog& shown) {
      shown.SetDlgItemText(option_ids::kVolumeEdit, c.start);
      Step(shown, c.up);
      EXPECT_EQ(Edit(shown), c.after) << c.start << (c.up ? " up" : " down");
      shown.EndDialog(IDCANCEL);
    });
  }
}

TEST_F(VolumeDialogTest, OnlyEmptyOrWholeNumbersCloseIt) {
  // The refused texts are a negative number, a number with trailing letters, and an 11-digit
  // number too large for an int.
  for (const char* refused : {"-1", "7x", "99999999999"}) {
    CExecVolumeDlg volume;
    // Action '2' with a maximum of "4" chooses the limit line checked below and the abandon
    // wording of the error box.
    volume.m_chActionType = '2';
    volume.m_strMaxVolume = "4";
    ModalScript script;
    script.OnDialog([&](CDialog& shown) {
      CString limit;
      shown.GetDlgItemText(option_ids::kVolumeLimit, limit);
      EXPECT_EQ(limit, "最大弃权量为4");
      testing_support::TypeInto(*shown.GetDlgItem(option_ids::kVolumeEdit), refused);
      static_cast<CButton*>(shown.GetDlgItem(IDOK))->Click();
      // The dialog must still be open after the refused OK; only the explicit cancel closes it.
      EXPECT_NE(shown.GetSafeHwnd(), nullptr);
      shown.EndDialog(IDCANCEL);
    });
    script.AnswerMessageBox(IDOK);
    EXPECT_EQ(volume.DoModal(), IDCANCEL) << refused;
    EXPECT_EQ(script.MessageBoxTexts(), std::vector<std::string>{"弃权数量设定错误!请重新设置."}) << refused;
  }
  CExecVolumeDlg volume;
  // An empty edit is accepted: OK closes the dialog and leaves m_strVolume empty.
  EXPECT_EQ(Run(volume, [](CDialog& shown) { static_cast<CButton*>(shown.GetDlgItem(IDOK))->Click(); }), IDOK);
  EXPECT_EQ(volume.m_strVolume, "");
}

// Return and then Escape in the edit must leave the dialog open and visible. Only EndDialog closes
// it here.
TEST_F(VolumeDialogTest, EnterAndEscapeDoNotCloseIt) {
  CExecVolumeDlg volume;
  Run(volume, [](CDialog& shown) {
    testing_support::PressKey(*shown.GetDlgItem(option_ids::kVolumeEdit), Qt::Key_Return);
    testing_support::PressKey(*shown.GetDlgItem(option_ids::kVolumeEdit), Qt::Key_Escape);
    testing_support::PumpUntilIdle();
    EXPECT_NE(shown.GetSafeHwnd(), nullptr);
    EXPECT_TRUE(::IsWindowVisible(shown.GetSafeHwnd()));
    shown.EndDialog(IDCANCEL);
  });
}

}  // namespace
