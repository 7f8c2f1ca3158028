// The covered-stock lock dialog as a user works it: the code and quantity typed, the lock and
// unlock buttons, the two query buttons, the rows double-clicked, the timers on the manual clock;
// over TradeCore's lock book (CTP option counter) and a trader object that answers (ma counter).
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstddef>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "TradeDesk/src/OptionServices/OptionServicesResource.h"
#include "TestSupport/FakeTrader.h"
#include "TestSupport/ManualClock.h"
#include "TestSupport/ModalScript.h"
#include "TestSupport/TempDirTest.h"
#include "TestSupport/TradeCoreFixture.h"
#include "TestSupport/NullTraderApi.h"
#include "TestSupport/UiTest.h"
#include "TradeCore/BankNotices.h"
#include "TradeCore/OptionServices.h"
#include "TradeCore/OrderPanelControl.h"
#include "TradeCore/OrderSenderData.h"
#include "TradeCore/TradeCore.h"
#include "TradeCore/TradeCoreControl.h"
#include "TradeDesk/CoveredSecuritesDlg.h"
#include "TradeDesk/tests/Shared/LoggedInFake.h"
#include "Win32/FixedText.h"

namespace {

using testing_support::ModalScript;

// A ma counter that keeps the lock requests and answers them, the cover query and the order
// query at once.
class CoverTrader final : public NullTraderApi {
 public:
  explicit CoverTrader(int counterType) { m_nCounterType = counterType; }
  void RegisterSpi(CThostFtdcTraderSpiEx* pSpi) override { spi_ = pSpi; }
  int ReqUndlStkLock(const CReqUndlStkLockFieldEx* pRecord, long long nRequestID) override {
    locks.push_back(*pRecord);
    if (lockResult != 0) return lockResult;
    if (answerLocks && spi_ != nullptr) spi_->OnRspUndlStkLock(nullptr, nullptr, static_cast<int>(nRequestID), true);
    return 0;
  }
  int ReqQryExpendableCvdStk(const CReqExpendableCvdStkFieldEx* pRecord, long long nRequestID) override {
    coverQueries.push_back(*pRecord);
    if (spi_ == nullptr) return 0;
    if (cover.empty()) spi_->OnRspQryExpendableCvdStk(nullptr, nullptr, static_cast<int>(nRequestID), true);
    for (std::size_t i = 0; i < cover.size(); ++i) {
      const bool last = i + 1 == cover.size() && !coverCutShort;
      spi_->OnRspQryExpendableCvdStk(&cover[i], nullptr, static_cast<int>(nRequestID), last);
    }
    return 0;
  }
  int ReqQryOrder(const CThostFtdcQryOrderFieldEx*, int nRequestID) override {
    if (spi_ == nullptr) return 0;
    if (orders.empty()) spi_->OnRspQryOrder(nullptr, nullptr, nRequestID, true);
    for (std::size_t i = 0; i < orders.size(); ++i) {
      spi_->OnRspQryOrder(&orders[i], nullptr, nRequestID, i + 1 == orders.size());
    }
    return 0;
  }

  bool answerLocks = true;
  int lockResult = 0;  // what the lock call returns; not 0: refused, no answer follows
  bool coverCutShort = false;  // the cover answer's last record never comes
  std::vector<CReqUndlStkLockFieldEx> locks;
  std::vector<CReqExpendableCvdStkFieldEx> coverQueries;
  std::vector<CRsqExpendableCvdStkFieldEx> cover;     // the cover query's answer
  std::vector<CThostFtdcOrderFieldEx> orders;         // the order query's answer

 private:
  CThostFtdcTraderSpiEx* spi_ = nullptr;
};

class CoveredStockDialogTest : public testing_support::TempDirTest {
 protected:
  void SetUp() override {
    TempDirTest::SetUp();
    tradecore::Reset();
    tradecore::SetLogFolder(".");
    tradecore::SetSession("9999", "8001", "pw-8001", "20191216");
    tradecore::SetInstrumentTable({{"600000", "600000", "SSE", 100, 0.01}});
    tradecore::SetWaitTimes(3000, 3000);
    tradecore::SetStockIDs({"600000", "510050"});
  }
  void TearDown() override {
    dialog_.reset();
    testing_support::PumpUntilIdle();
    EmptyTradeCore();
    TempDirTest::TearDown();
  }

  CoverTrader& Attach(int counter) {
    dialog_.reset();
    tradecore::AttachTrader(nullptr);  // TradeCore ends the trader object it holds
    trader_ = std::make_unique<CoverTrader>(counter);
    tradecore::AttachTrader(trader_.get());
    tradecore::SetSessionState(true, true);
    return *trader_;
  }

  // Opens the dialog; `counter` < 0: SetCounter is not called.
  CCoveredSecuritesDlg& Open(int counter) {
    dialog_ = std::make_unique<CCoveredSecuritesDlg>(nullptr);
    if (counter >= 0) dialog_->SetCounter(counter);
    EXPECT_TRUE(dialog_->Create(option_ids::kCoverTemplate, nullptr));
    dialog_->ShowWindow(SW_SHOW);
    testing_support::PumpUntilIdle();
    return *dialog_;
  }

  void Pass(int milliseconds) {
    clock_.Advance(milliseconds);
    testing_support::PumpUntilIdle();
  }
  // After a lock or unlock the two buttons come back one double-click time after its wait.
  void LetTheButtonsBack() { Pass(static_cast<int>(GetDoubleClickTime())); }

  // Types the code and the quantity; a quantity the digits-only edit would not take as typed
  // (a minus sign) is pasted.
  static void Enter(CCoveredSecuritesDlg& shown, const char* code, const char* volume) {
    CWnd& codeBox = *shown.GetDlgItem(option_ids::kCoverCode);
    CWnd& volumeEdit = *shown.GetDlgItem(option_ids::kCoverVolume);
    codeBox.SetWindowText("");
    volumeEdit.SetWindowText("");
    if (*code != '\0') testing_support::TypeInto(codeBox, code);
    const std::string typed(volume);
    if (typed.find_first_not_of("0123456789") == std::string::npos) {
      if (!typed.empty()) testing_support::TypeInto(volumeEdit, volume);
    } else {
      volumeEdit.SetWindowText(volume);
    }
  }
  static void Press(CCoveredSecuritesDlg& shown, UINT id) {
    static_cast<CButton*>(shown.GetDlgItem(id))->Click();
    testing_support::PumpUntilIdle();
  }

  static std::vector<std::string> Row(CListCtrl& list, int row) {
    std::vector<std::string> cells;
    const int columns = list.GetHeaderCtrl()->GetItemCount();
    for (int column = 0; column < columns; ++column) cells.emplace_back(list.GetItemText(row, column).GetString());
    return cells;
  }

  testing_support::ManualClock clock_;
  std::unique_ptr<CoverTrader> trader_;
  std::unique_ptr<CCoveredSecuritesDlg> dialog_;
};

TEST_F(CoveredStockDialogTest, BadCodeOrQuantityIsRefusedOnBothCounters) {
  struct Case {
    const char* code;
    const char* volume;
    const char* text;
  };
  const Case cases[] = {
      {"", "5", "代码不能为空."},       {"600000", "", "数量不正确."},
      {"600000", "0", "数量不正确."},   {"600000", "-3", "数量不正确."},
      {"600000", "99999999999999999999", "数量不正确."},
  };
  for (int counter : {kCounterCtpOpt, kCounterJz}) {
    Attach(counter);
    CCoveredSecuritesDlg& shown = Open(counter);
    for (const Case& c : cases) {
      for (UINT button : {option_ids::kCoverLock, option_ids::kCoverUnlock}) {
        Enter(shown, c.code, c.volume);
        ModalScript script;
        script.AnswerMessageBox(IDOK);
        Press(shown, button);
        EXPECT_EQ(script.MessageBoxTexts(), std::vector<std::string>{c.text}) << c.code << "/" << c.volume;
      }
    }
    EXPECT_EQ(JournalCount("Order_ReqLockInsert") + JournalCount("Order_ReqCvdStkUnLockOrLock"), 0);
  }
  // A quantity beyond the CTP request's int is refused there rather than wrapped.
  Attach(kCounterCtpOpt);
  CCoveredSecuritesDlg& ctp = Open(kCounterCtpOpt);
  Enter(ctp, "600000", "4294967297");
  ModalScript script;
  script.AnswerMessageBox(IDOK);
  Press(ctp, option_ids::kCoverLock);
  EXPECT_EQ(script.MessageBoxTexts(), std::vector<std::string>{"数量不正确."});
  // Logged out: nothing happens, without a word.
  tradecore::SetSessionState(true, false);
  Enter(ctp, "600000", "5");
  ModalScript silent;
  Press(ctp, option_ids::kCoverLock);
  EXPECT_TRUE(silent.Shown().empty());
  EXPECT_EQ(JournalCount("Order_ReqLockInsert"), 0);
}

TEST_F(CoveredStockDialogTest, CtpLockGoesToTheLockBookAndTheTimerRefreshesTheCoverStock) {
  Attach(kCounterCtpOpt);
  CCoveredSecuritesDlg& shown = Open(kCounterCtpOpt);
  Pass(800);
  EXPECT_EQ(JournalCount("Order_ReqQryExpendableCvdStk_CTP"), 1);
  EXPECT_EQ(shown.m_listCvdStk.GetItemCount(), 0);
  const std::string longCode(40, '6');
  const int requestId = Order_iGetRequestID(false);
  Enter(shown, longCode.c_str(), "7");
  {
    ModalScript script;
    Press(shown, option_ids::kCoverLock);
    EXPECT_TRUE(script.Shown().empty());
  }
  EXPECT_EQ(JournalCount("Order_StartQuery"), JournalCount("Order_StopQuery"));
  LetTheButtonsBack();
  Enter(shown, "600000", "300");
  Press(shown, option_ids::kCoverLock);
  LetTheButtonsBack();
  Enter(shown, "600000", "500");
  Press(shown, option_ids::kCoverUnlock);  // more than is locked: the book rejects it
  Press(shown, option_ids::kCoverQueryLocks);
  ASSERT_EQ(shown.m_listLockOrder.GetItemCount(), 3);
  std::vector<CThostFtdcLockFieldEx> locks;
  Order_GetUndlStkLockList_CTP(locks);
  ASSERT_EQ(locks.size(), 3u);
  EXPECT_EQ(std::string(fixed_text::Text(locks[0].InstrumentID)), longCode.substr(0, 35));
  EXPECT_EQ(locks[0].RequestID, requestId + 1);
  EXPECT_EQ(locks[0].LockType, '1');
  EXPECT_EQ(locks[2].LockType, '2');
  EXPECT_STREQ(locks[1].ExchangeID, "SSE");
  const std::vector<std::string> accepted = Row(shown.m_listLockOrder, 1);
  EXPECT_EQ(accepted[0], "20191216 09:30:01");
  EXPECT_EQ((std::vector<std::string>(accepted.begin() + 1, accepted.end() - 2)),
            (std::vector<std::string>{"600000", "锁定", "300", "已经接受"}));
  EXPECT_EQ(Row(shown.m_listLockOrder, 2)[2], "解锁");
  EXPECT_EQ(Row(shown.m_listLockOrder, 2)[4], "已经被拒绝");
  EXPECT_EQ(Row(shown.m_listLockOrder, 2)[6], "");

  // Each answered request armed the refresh once; 1200 ms later the cover stock is asked for.
  const int before = JournalCount("Order_ReqQryExpendableCvdStk_CTP");
  Pass(1199);
  EXPECT_EQ(JournalCount("Order_ReqQryExpendableCvdStk_CTP"), before);
  Pass(1);
  EXPECT_EQ(JournalCount("Order_ReqQryExpendableCvdStk_CTP"), before + 1);
  Pass(5000);
  EXPECT_EQ(JournalCount("Order_ReqQryExpendableCvdStk_CTP"), before + 1) << "one-shot";
  ASSERT_EQ(shown.m_listCvdStk.GetItemCount(), 2);
  EXPECT_EQ(Row(shown.m_listCvdStk, 1), (std::vector<std::string>{"600000", "上交所", "300", "0"}));
  EXPECT_EQ(JournalCount("Order_StartQuery"), JournalCount("Order_StopQuery"));
}

// Locks of the largest quantity, twice: the cover stock shows the locked volume at the largest an
// int holds, never wrapped below 0.
TEST_F(CoveredStockDialogTest, CtpLocksPastAnIntShowTheLargestLockedVolume) {
  Attach(kCounterCtpOpt);
  CCoveredSecuritesDlg& shown = Open(kCounterCtpOpt);
  Pass(800);
  for (int i = 0; i < 2; ++i) {
    Enter(shown, "600000", "2147483647");
    ModalScript script;
    Press(shown, option_ids::kCoverLock);
    EXPECT_TRUE(script.Shown().empty());
    LetTheButtonsBack();
  }
  Pass(1200);  // the refresh the answered locks armed
  ASSERT_EQ(shown.m_listCvdStk.GetItemCount(), 1);
  EXPECT_EQ(Row(shown.m_listCvdStk, 0), (std::vector<std::string>{"600000", "上交所", "2147483647", "0"}));
}

CThostFtdcOrderFieldEx CoverJzOrder(const char* time, int biz, const char* code, int volume, const char* sysId) {
  CThostFtdcOrderFieldEx order{};
  fixed_text::SetText(order.InsertTime, time);
  fixed_text::SetText(order.OptUndlCode, code);
  fixed_text::SetText(order.OrderSysID, sysId);
  fixed_text::SetText(order.InstrumentID, sysId);
  order.StkBiz = biz;
  order.VolumeTotal = volume;
  order.OrderStatus = '3';
  return order;
}

TEST_F(CoveredStockDialogTest, JzLockSendsTheCounterRecordThenListsLockOrdersNewestFirst) {
  CoverTrader& trader = Attach(kCounterJz);
  tradecore::SetMaAccountValues({1, 20001, 7, "15", "A0000000012345", ""});
  trader.orders = {CoverJzOrder("09:31:00", 408, "600000", 300, "11"), CoverJzOrder("09:33:00", 100, "600000", 1, "12"),
                   CoverJzOrder("09:35:00", 409, "600000", 100, "13")};
  CRsqExpendableCvdStkFieldEx stock{};
  fixed_text::SetText(stock.szStkCode, "600000");
  fixed_text::SetText(stock.szStkName, "浦发银行");
  stock.llCvdStkBln = 300;
  stock.llCvdStkPrebln = 200;
  stock.llCvdStkAvl = 100;
  trader.cover = {stock};
  CCoveredSecuritesDlg& shown = Open(kCounterJz);
  EXPECT_EQ(shown.m_listCvdStk.GetHeaderCtrl()->GetItemCount(), 5);

  Enter(shown, "6000001234567", "300");
  Press(shown, option_ids::kCoverLock);
  LetTheButtonsBack();
  Enter(shown, "600000", "100");
  Press(shown, option_ids::kCoverUnlock);
  ASSERT_EQ(trader.locks.size(), 2u);
  const CReqUndlStkLockFieldEx& lock = trader.locks[0];
  EXPECT_STREQ(lock.szStkCode, "600000123") << "cut to 9";
  EXPECT_STREQ(lock.szStkbd, "15");
  EXPECT_STREQ(lock.szTrdacct, "A000000001");
  EXPECT_EQ(lock.llCuacctCode, 20001);
  EXPECT_EQ(lock.iIntOrg, 7);
  EXPECT_EQ(lock.llOrderQty, 300);
  EXPECT_EQ(lock.iStkBiz, 408);
  EXPECT_EQ(lock.iStkBizAction, 100);
  EXPECT_EQ(trader.locks[1].iStkBiz, 409);
  EXPECT_EQ(JournalCount("Order_StartTodayQuery"), 2) << "each answered lock asks for the day's orders";
  EXPECT_EQ(JournalCount("Order_StartTodayQuery"), JournalCount("Order_StopTodayQuery"));

  ASSERT_EQ(shown.m_listLockOrder.GetItemCount(), 2);
  EXPECT_EQ(Row(shown.m_listLockOrder, 0),
            (std::vector<std::string>{"09:35:00", "600000", "解锁", "100", "委托成功", "13", ""}));
  EXPECT_EQ(Row(shown.m_listLockOrder, 1)[2], "锁定");

  // The refresh 1500 ms later asks for the orders again and then the cover stock.
  Pass(1500);
  EXPECT_EQ(JournalCount("Order_StartTodayQuery"), 3);
  ASSERT_EQ(shown.m_listCvdStk.GetItemCount(), 1);
  EXPECT_EQ(Row(shown.m_listCvdStk, 0), (std::vector<std::string>{"600000", "浦发银行", "300", "200", "100"}));
  EXPECT_TRUE(testing_support::IsDrawn(shown.m_listLockOrder));
  EXPECT_FALSE(testing_support::SaveWindowPicture(shown, "covered-stock-dialog-ma").empty());
  ASSERT_FALSE(trader.coverQueries.empty());
  EXPECT_EQ(trader.coverQueries.back().chQueryFlag, 'a');
  EXPECT_EQ(trader.coverQueries.back().llCuacctCode, 20001);
}

// A double-click on 锁定 or 解锁 is one intent: one request, whatever its wait ends with, and the
// buttons stay disabled past the second click.
TEST_F(CoveredStockDialogTest, ADoubleClickSendsOneRequestAndTheButtonsComeBackAfterItsWait) {
  struct Case {
    const char* name;
    int counter;
    UINT button;
    int lockResult;
    const char* box;  // what the user is told, null: the lists tell
  };
  const Case cases[] = {
      {"ctp answered", kCounterCtpOpt, option_ids::kCoverLock, 0, nullptr},
      {"ma answered", kCounterJz, option_ids::kCoverUnlock, 0, nullptr},
      {"ma refused", kCounterJz, option_ids::kCoverLock, -1, "锁定失败!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CoverTrader& trader = Attach(c.counter);
    trader.lockResult = c.lockResult;
    tradecore::ClearCallJournal();
    CCoveredSecuritesDlg& shown = Open(c.counter);
    Pass(800);
    Enter(shown, "600000", "100");
    ModalScript script;
    if (c.box != nullptr) script.AnswerMessageBox(IDOK);
    ASSERT_TRUE(testing_support::DoubleClickDialogItem(shown, static_cast<int>(c.button)));
    const auto requests = [] { return JournalCount("Order_ReqLockInsert") + JournalCount("Order_ReqCvdStkUnLockOrLock"); };
    EXPECT_EQ(requests(), 1) << "the second click went out too";
    EXPECT_EQ(script.MessageBoxTexts(), c.box != nullptr ? std::vector<std::string>{c.box} : std::vector<std::string>{});
    for (UINT id : {option_ids::kCoverLock, option_ids::kCoverUnlock}) EXPECT_FALSE(shown.GetDlgItem(id)->IsWindowEnabled());

    LetTheButtonsBack();
    for (UINT id : {option_ids::kCoverLock, option_ids::kCoverUnlock}) EXPECT_TRUE(shown.GetDlgItem(id)->IsWindowEnabled());
    // A press after that is a new intent.
    if (c.box != nullptr) script.AnswerMessageBox(IDOK);
    ASSERT_TRUE(testing_support::ClickDialogItem(shown, static_cast<int>(c.button)));
    EXPECT_EQ(requests(), 2);
    LetTheButtonsBack();
  }
}

TEST_F(CoveredStockDialogTest, ALockWithoutAnAnswerIsToldAndArmsNothing) {
  CoverTrader& trader = Attach(kCounterJz);
  trader.answerLocks = false;
  CCoveredSecuritesDlg& shown = Open(kCounterJz);
  Pass(800);
  const int coverQueries = JournalCount("Order_ReqQryExpendableCvdStk");
  Enter(shown, "600000", "1");
  ModalScript script;
  script.AnswerMessageBox(IDOK);
  // Every wait for an answer runs out (a second request would wait too).
  std::atomic<bool> clicked{false};
  std::thread counter([this, &clicked] {
    while (!clicked) {
      if (clock_.Waiters() > 0) clock_.Advance(3000);
      std::this_thread::yield();
    }
  });
  testing_support::DoubleClickDialogItem(shown, option_ids::kCoverLock);
  clicked = true;
  counter.join();
  EXPECT_EQ(trader.locks.size(), 1u);
  EXPECT_EQ(script.MessageBoxTexts(), std::vector<std::string>{"等待锁定应答超时! \r\n请查询锁定委托确认结果. "});
  EXPECT_FALSE(shown.GetDlgItem(option_ids::kCoverLock)->IsWindowEnabled());
  Pass(1500);
  EXPECT_TRUE(shown.GetDlgItem(option_ids::kCoverLock)->IsWindowEnabled());
  EXPECT_EQ(JournalCount("Order_StartTodayQuery"), 0);
  EXPECT_EQ(JournalCount("Order_ReqQryExpendableCvdStk"), coverQueries);
}

TEST_F(CoveredStockDialogTest, TheOpeningTimerFillsOnceAndTheBusyBoxComesFromTimersToo) {
  Attach(kCounterCtpOpt);
  tradecore::SetLockPositions({[] {
    CThostFtdcLockPositionFieldEx held{};
    fixed_text::SetText(held.InstrumentID, "510050");
    fixed_text::SetText(held.ExchangeID, "SSE");
    held.Volume = 20;
    held.FrozenVolume = 5;
    return held;
  }()});
  CCoveredSecuritesDlg& shown = Open(kCounterCtpOpt);
  EXPECT_EQ(shown.m_comboCode.GetCount(), 2);
  Pass(799);
  EXPECT_EQ(JournalCount("Order_ReqQryExpendableCvdStk_CTP"), 0);
  Pass(1);
  EXPECT_EQ(JournalCount("Order_ReqQryExpendableCvdStk_CTP"), 1);
  ASSERT_EQ(shown.m_listCvdStk.GetItemCount(), 1);
  Pass(2000);
  EXPECT_EQ(JournalCount("Order_ReqQryExpendableCvdStk_CTP"), 1);

  // Another query runs: the buttons and the refresh timer show the busy box and ask nothing.
  Order_StartQuery();
  ModalScript script;
  script.AnswerMessageBox(IDOK).AnswerMessageBox(IDOK).AnswerMessageBox(IDOK);
  Press(shown, option_ids::kCoverQueryStock);
  Press(shown, option_ids::kCoverQueryLocks);
  shown.SetTimer(CCoveredSecuritesDlg::kRefreshTimer, 1200);
  Pass(1200);
  Order_StopQuery();
  EXPECT_EQ(script.MessageBoxTexts(), std::vector<std::string>(3, "一个查询操作未完成, 请稍后再试! "));
  EXPECT_EQ(JournalCount("Order_ReqQryExpendableCvdStk_CTP"), 1);
  EXPECT_EQ(JournalCount("Order_ReqQryLock"), 0);
}

TEST_F(CoveredStockDialogTest, FailedQueriesSpeakOnlyWhenAskedFromTheButton) {
  Attach(kCounterCtpOpt);
  tradecore::SetAnswer("Order_ReqQryExpendableCvdStk_CTP", -1);
  tradecore::SetAnswer("Order_ReqQryLock", -1);
  CCoveredSecuritesDlg& shown = Open(kCounterCtpOpt);
  ModalScript script;
  script.AnswerMessageBox(IDOK).AnswerMessageBox(IDOK);
  Pass(800);  // from the timer: silent
  Press(shown, option_ids::kCoverQueryStock);
  Press(shown, option_ids::kCoverQueryLocks);
  EXPECT_EQ(script.MessageBoxTexts(),
            (std::vector<std::string>{"查询可用备兑股份失败!", "查询失败! \r\n调用查询接口失败! "}));
  EXPECT_EQ(JournalCount("Order_StartQuery"), JournalCount("Order_StopQuery"));
}

TEST_F(CoveredStockDialogTest, ACoverQueryThatRunsOutShowsWhatCameAllTheSame) {
  CoverTrader& trader = Attach(kCounterJz);
  CRsqExpendableCvdStkFieldEx stock{};
  fixed_text::SetText(stock.szStkCode, "510050");
  stock.llCvdStkAvl = 7;
  trader.cover = {stock};
  CCoveredSecuritesDlg& shown = Open(kCounterJz);
  Pass(800);  // the opening refresh, answered in full
  ASSERT_EQ(shown.m_listCvdStk.GetItemCount(), 1);
  ASSERT_EQ(Row(shown.m_listCvdStk, 0)[4], "7");
  trader.cover[0].llCvdStkAvl = 9;
  trader.coverCutShort = true;
  ModalScript script;
  script.AnswerMessageBox(IDOK);
  std::thread counter([this] {
    clock_.AwaitWaiters(1);
    clock_.Advance(3000);
  });
  Press(shown, option_ids::kCoverQueryStock);
  counter.join();
  EXPECT_EQ(script.MessageBoxTexts(), std::vector<std::string>{"查询可用备兑股份失败! \r\n等待解锁应答超时!"});
  ASSERT_EQ(shown.m_listCvdStk.GetItemCount(), 1);
  EXPECT_EQ(Row(shown.m_listCvdStk, 0)[4], "9");
  EXPECT_EQ(Order_IsQuerying(), 0) << "the session ended before the wait";
}

TEST_F(CoveredStockDialogTest, WithoutSetCounterTheTraderObjectsCounterDecides) {
  {
    Attach(kCounterJz);
    CCoveredSecuritesDlg& shown = Open(-1);
    EXPECT_EQ(shown.GetCounter(), kCounterJz);
    EXPECT_EQ(shown.m_listCvdStk.GetHeaderCtrl()->GetItemCount(), 5);
  }
  tradecore::AttachTrader(nullptr);
  CCoveredSecuritesDlg& shown = Open(-1);
  EXPECT_EQ(shown.GetCounter(), 0);
  EXPECT_EQ(shown.m_listCvdStk.GetHeaderCtrl()->GetItemCount(), 4);
  Pass(800);
  Press(shown, option_ids::kCoverQueryLocks);
  EXPECT_EQ(JournalCount("Order_ReqQryLock") + JournalCount("Order_ReqQryOrder") + JournalCount("Order_ReqQryExpendableCvdStk"), 0);
}

TEST_F(CoveredStockDialogTest, DoubleClickingACoverRowTakesItsCode) {
  Attach(kCounterCtpOpt);
  tradecore::SetLockPositions({[] {
    CThostFtdcLockPositionFieldEx held{};
    fixed_text::SetText(held.InstrumentID, "510050");
    held.Volume = 20;
    return held;
  }(), CThostFtdcLockPositionFieldEx{}});
  CCoveredSecuritesDlg& shown = Open(kCounterCtpOpt);
  Pass(800);
  ASSERT_EQ(shown.m_listCvdStk.GetItemCount(), 2);
  ASSERT_TRUE(testing_support::ClickListCell(shown.m_listCvdStk, 1, 0, true));
  testing_support::PumpUntilIdle();
  CString code;
  shown.GetDlgItemText(option_ids::kCoverCode, code);
  EXPECT_EQ(code, "") << "an empty code changes nothing";
  ASSERT_TRUE(testing_support::ClickListCell(shown.m_listCvdStk, 0, 1, true));
  testing_support::PumpUntilIdle();
  CString volume;
  shown.GetDlgItemText(option_ids::kCoverCode, code);
  shown.GetDlgItemText(option_ids::kCoverVolume, volume);
  EXPECT_EQ(code, "510050");
  EXPECT_EQ(volume, "1");

  // The request list keeps the list's own double-click: a request row takes nothing into the
  // boxes, neither its own code nor the cover row's of the same index.
  Enter(shown, "600000", "300");
  Press(shown, option_ids::kCoverLock);
  LetTheButtonsBack();
  Press(shown, option_ids::kCoverQueryLocks);
  ASSERT_EQ(shown.m_listLockOrder.GetItemCount(), 1);
  ASSERT_EQ(Row(shown.m_listLockOrder, 0)[1], "600000");
  Enter(shown, "", "");
  ASSERT_TRUE(testing_support::DoubleClickListCellAsUser(shown.m_listLockOrder, 0, 1));
  shown.GetDlgItemText(option_ids::kCoverCode, code);
  shown.GetDlgItemText(option_ids::kCoverVolume, volume);
  EXPECT_EQ(code, "");
  EXPECT_EQ(volume, "");
  // The same double-click on the cover list still takes its row.
  ASSERT_TRUE(testing_support::DoubleClickListCellAsUser(shown.m_listCvdStk, 0, 1));
  shown.GetDlgItemText(option_ids::kCoverCode, code);
  EXPECT_EQ(code, "510050");
}

// A cover query that timed out is answered late, while the next one waits: its rows stay out of
// the next list, which shows the next answer's rows alone.
TEST_F(CoveredStockDialogTest, ATimedOutCoverQuerysLateRowsStayOutOfTheNextList) {
  dialog_.reset();
  FakeTrader& trader = test_traders::AttachLoggedInFake(kCounterJz);
  const auto answerWith = [&trader](const char* first, const char* second) {
    trader.coverStock.assign(2, CRsqExpendableCvdStkFieldEx{});
    fixed_text::SetText(trader.coverStock[0].szStkCode, first);
    fixed_text::SetText(trader.coverStock[1].szStkCode, second);
  };
  CCoveredSecuritesDlg& shown = Open(kCounterJz);
  Pass(800);  // the opening refresh, answered at once
  ModalScript script;
  script.AnswerMessageBox(IDOK);
  trader.holdAnswers = true;
  answerWith("510001", "510002");
  std::thread first([this] {
    clock_.AwaitWaiters(1);
    clock_.Advance(3000);
  });
  Press(shown, option_ids::kCoverQueryStock);
  first.join();
  answerWith("600001", "600002");
  std::thread second([this, &trader] {
    clock_.AwaitWaiters(1);
    trader.DeliverHeld(0);
    trader.DeliverHeld(1);
  });
  Press(shown, option_ids::kCoverQueryStock);
  second.join();
  trader.Drain();
  testing_support::PumpUntilIdle();
  ASSERT_EQ(shown.m_listCvdStk.GetItemCount(), 2);
  EXPECT_EQ(Row(shown.m_listCvdStk, 0)[0], "600001");
  EXPECT_EQ(Row(shown.m_listCvdStk, 1)[0], "600002");
  EXPECT_EQ(script.MessageBoxTexts(), std::vector<std::string>{"查询可用备兑股份失败! \r\n等待解锁应答超时!"});
}

// The ma counter's bank balance answer carries no request id: coming late (the transfer dialog's
// balance query timed out) while a lock waits, it does not end the lock's wait, which runs out.
TEST_F(CoveredStockDialogTest, ALateBankBalanceAnswerDoesNotEndALocksWait) {
  dialog_.reset();
  FakeTrader& trader = test_traders::AttachLoggedInFake(kCounterJz);
  CCoveredSecuritesDlg& shown = Open(kCounterJz);
  Pass(800);
  trader.holdAnswers = true;
  // A lock taken as answered would ask for the day's orders: refused here, so that nothing more
  // is waited for.
  trader.requestResults["ReqQryOrder"] = -1;
  const std::size_t asked = trader.requests.size();
  const CThostFtdcReqQueryAccountFieldEx balanceQuery{};
  ASSERT_EQ(Order_ReqQueryBankAccountMoneyByFuture(&balanceQuery), 0);  // its wait ran out elsewhere
  Enter(shown, "600000", "100");
  ModalScript script;
  script.AnswerMessageBox(IDOK);
  // The balance comes during the lock's wait; the wait still holds after it, and is run out.
  std::atomic<bool> heldAfterTheBalance{false};
  std::thread counter([this, &trader, &heldAfterTheBalance] {
    clock_.AwaitWaiters(1);
    trader.DeliverHeld(0);  // the balance
    trader.Drain();
    heldAfterTheBalance = clock_.WaiterStillHeld(std::chrono::steady_clock::now() + std::chrono::seconds(10));
    if (heldAfterTheBalance) clock_.Advance(Order_GetSyncWaitTime());
  });
  Press(shown, option_ids::kCoverLock);
  counter.join();
  EXPECT_TRUE(heldAfterTheBalance);
  EXPECT_EQ(script.MessageBoxTexts(), std::vector<std::string>{"等待锁定应答超时! \r\n请查询锁定委托确认结果. "});
  // Nothing followed the lock: its wait ended unanswered.
  EXPECT_EQ(std::vector<std::string>(trader.requests.begin() + static_cast<std::ptrdiff_t>(asked), trader.requests.end()),
            (std::vector<std::string>{"ReqQueryBankAccountMoneyByFuture", "ReqUndlStkLock"}));
}

}  // namespace
