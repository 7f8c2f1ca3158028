// TradeCore's option services on their own: the give-up table and its query, the CTP lock book,
// and the synchronisation event of a request awaited outside a query session.
#include <string>
#include <vector>

#include "TestSupport/ManualClock.h"
#include "TestSupport/NullTraderApi.h"
#include "TestSupport/TradeCoreFixture.h"
#include "TradeCore/OptionServices.h"
#include "Win32/FixedText.h"

namespace {

using fixed_text::SetText;

CThostFtdcExecuteOptionsFieldEx GiveUpLineOf(const char* investor, const char* product) {
  CThostFtdcExecuteOptionsFieldEx line{};
  SetText(line.InvestorID, investor);
  SetText(line.ProductID, product);
  return line;
}

std::vector<std::string> GiveUpProducts(const std::vector<CThostFtdcExecuteOptionsFieldEx>& lines) {
  std::vector<std::string> products;
  for (const auto& line : lines) products.emplace_back(fixed_text::Text(line.ProductID));
  return products;
}

bool SyncEventSet() { return WaitForSingleObject(Order_GetSyncEvent(), 0) == WAIT_OBJECT_0; }

using OptionServicesTest = TradeCoreTest;

TEST_F(OptionServicesTest, TheGiveUpQueryListsTheInvestorsLinesAndTellsTheGiveUpWindow) {
  tradecore::SetGiveUpTable({GiveUpLineOf("8001", "IO"), GiveUpLineOf("7002", "HO"), GiveUpLineOf("8001", "MO")});
  const HWND window = windows.Make();
  SetCFFEXNotExecOptDlgHwnd(window);
  CThostFtdcQryExecuteOptionsFieldEx query{};
  SetText(query.InvestorID, "8001");
  ASSERT_EQ(Order_ReqQryExecuteOptions(&query), 0);
  std::vector<CThostFtdcExecuteOptionsFieldEx> lines;
  Order_GetExecuteOptionList(lines);
  EXPECT_EQ(GiveUpProducts(lines), (std::vector<std::string>{"IO", "MO"}));
  const auto messages = windows.Take(1);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].window, window);
  EXPECT_EQ(messages[0].number, WM_RSPQUERYEXECOPT);

  Order_ClearExecuteOptionList();
  Order_GetExecuteOptionList(lines);
  EXPECT_TRUE(lines.empty());
  // Without a window the answer is only kept; an empty investor takes every line.
  SetCFFEXNotExecOptDlgHwnd(nullptr);
  query = {};
  ASSERT_EQ(Order_ReqQryExecuteOptions(&query), 0);
  Order_GetExecuteOptionList(lines);
  EXPECT_EQ(lines.size(), 3u);
  EXPECT_TRUE(windows.Take(0).empty());

  EXPECT_EQ(Order_ReqExecuteOptions(nullptr), -1);
  for (const char* product : {"MO", "IO"}) {
    const CThostFtdcExecuteOptionsFieldEx request = GiveUpLineOf("8001", product);
    EXPECT_EQ(Order_ReqExecuteOptions(&request), 0);
  }
  EXPECT_EQ(GiveUpProducts(tradecore::GiveUpRequests()), (std::vector<std::string>{"MO", "IO"}));
}

CThostFtdcInputLockFieldEx CtpLockRequest(char type, int volume, int requestId = 0) {
  CThostFtdcInputLockFieldEx request{};
  SetText(request.InvestorID, "8001");
  SetText(request.InstrumentID, "510050");
  SetText(request.ExchangeID, "SSE");
  request.LockType = type;
  request.Volume = volume;
  request.RequestID = requestId;
  return request;
}

TEST_F(OptionServicesTest, TheLockBookTakesLocksAndUnlocksOnlyWhatIsLockedAndNotFrozen) {
  testing_support::ManualClock clock;
  tradecore::SetSession("9999", "8001", "pw", "20191216");
  CThostFtdcLockPositionFieldEx held{};
  SetText(held.InvestorID, "8001");
  SetText(held.InstrumentID, "510050");
  held.Volume = 20;
  held.FrozenVolume = 5;
  tradecore::SetLockPositions({held});
  struct Step {
    char type;
    int volume;
    char status;  // how the book lists it
    int locked;   // the locked stock after it
  };
  const Step steps[] = {
      {'2', 16, 'c', 20},  // more than the 15 not frozen
      {'2', 15, 'b', 5},   {'1', 300, 'b', 305}, {'1', 0, 'c', 305}, {'3', 1, 'c', 305},
  };
  for (const Step& step : steps) {
    const CThostFtdcInputLockFieldEx request = CtpLockRequest(step.type, step.volume, 77);
    ASSERT_EQ(Order_ReqLockInsert(&request), 0);
    EXPECT_TRUE(SyncEventSet()) << "answered before anyone waits, without a query session";
    CThostFtdcQryLockPositionFieldEx query{};
    Order_StartQuery();
    ASSERT_EQ(Order_ReqQryExpendableCvdStk_CTP(&query), 0);
    EXPECT_TRUE(SyncEventSet());
    Order_StopQuery();
    std::vector<CThostFtdcLockPositionFieldEx> positions;
    Order_GetExpendableCvdStkList_CTP(positions);
    ASSERT_EQ(positions.size(), 1u);
    EXPECT_EQ(positions[0].Volume, step.locked) << step.type << step.volume;
  }
  CThostFtdcQryLockFieldEx query{};
  ASSERT_EQ(Order_ReqQryLock(&query), 0);
  std::vector<CThostFtdcLockFieldEx> locks;
  Order_GetUndlStkLockList_CTP(locks);
  ASSERT_EQ(locks.size(), std::size(steps));
  for (std::size_t i = 0; i < locks.size(); ++i) {
    EXPECT_EQ(locks[i].LockStatus, steps[i].status) << i;
    EXPECT_EQ(locks[i].RequestID, 77);
    EXPECT_EQ(std::string(fixed_text::Text(locks[i].LockSysID)), std::to_string(i + 1));
  }
  EXPECT_STREQ(locks[0].InsertDate, "20191216");
  EXPECT_STREQ(locks[0].InsertTime, "09:30:00");
  // The lists are what the last query brought until cleared.
  Order_ClearUndlStkLockList_CTP();
  Order_ClearExpendableCvdStkList_CTP();
  Order_GetUndlStkLockList_CTP(locks);
  std::vector<CThostFtdcLockPositionFieldEx> positions;
  Order_GetExpendableCvdStkList_CTP(positions);
  EXPECT_TRUE(locks.empty() && positions.empty());
  EXPECT_EQ(Order_ReqLockInsert(nullptr), -1);
}

// A ma counter that answers a covered-stock lock when the test says so.
class LockAnsweringTrader final : public NullTraderApi {
 public:
  void RegisterSpi(CThostFtdcTraderSpiEx* pSpi) override { spi_ = pSpi; }
  int ReqUndlStkLock(const CReqUndlStkLockFieldEx*, long long nRequestID) override {
    lastRequest = static_cast<int>(nRequestID);
    return 0;
  }
  void Answer(int requestId) { spi_->OnRspUndlStkLock(nullptr, nullptr, requestId, true); }
  CThostFtdcTraderSpiEx& Spi() { return *spi_; }

  int lastRequest = 0;

 private:
  CThostFtdcTraderSpiEx* spi_ = nullptr;
};

TEST_F(OptionServicesTest, ALockAwaitedOutsideASessionIsWokenByItsOwnAnswerOnly) {
  LockAnsweringTrader trader;
  trader.m_nCounterType = kCounterJz;
  tradecore::AttachTrader(&trader);
  tradecore::SetSessionState(true, true);
  // An earlier query left the event set: the lock must not take that for its answer.
  Order_StartQuery();
  CThostFtdcQryLockFieldEx done{};
  ASSERT_EQ(Order_ReqQryLock(&done), 0);
  Order_StopQuery();
  ASSERT_TRUE(SyncEventSet());

  const CReqUndlStkLockFieldEx request{};
  ASSERT_EQ(Order_ReqCvdStkUnLockOrLock(&request), 0);
  EXPECT_FALSE(SyncEventSet());
  trader.Answer(trader.lastRequest + 1000);  // somebody else's answer
  EXPECT_FALSE(SyncEventSet());
  trader.Answer(trader.lastRequest);
  EXPECT_TRUE(SyncEventSet());
  EXPECT_EQ(Order_IsQuerying(), 0);
  tradecore::AttachTrader(nullptr);
}

CThostFtdcOrderFieldEx MaExerciseOrder(const char* sysId, int stkBiz, char status) {
  CThostFtdcOrderFieldEx order{};
  SetText(order.OrderSysID, sysId);
  SetText(order.InstrumentID, "10001234C");
  SetText(order.ExchangeID, "SSE");
  order.StkBiz = stkBiz;
  order.OrderStatus = status;
  order.VolumeTotalOriginal = 2;
  return order;
}

// The ma counter's exercise orders come from the order query with their business code; the
// adapter's return of a cancel answer has none and finds its exercise order by the counter's
// order number. It tells that the counter took the cancel, not yet that the exercise ended.
TEST_F(OptionServicesTest, AnExerciseOrderOfTheMaCounterIsUpdatedByItsCancelReturn) {
  LockAnsweringTrader trader;
  trader.m_nCounterType = kCounterJz;
  tradecore::AttachTrader(&trader);
  const CThostFtdcOrderFieldEx queried[] = {MaExerciseOrder("7", 406, 'c'), MaExerciseOrder("6", 400, '0')};
  for (const auto& order : queried) trader.Spi().OnRspQryOrder(&order, nullptr, 1, &order == &queried[1]);
  std::vector<CThostFtdcExecOrderFieldEx> exercises;
  Order_GetOptionExecOrderList(exercises);
  ASSERT_EQ(exercises.size(), 1u);
  EXPECT_STREQ(exercises[0].ExecOrderSysID, "7");

  const CThostFtdcOrderFieldEx unrelated = MaExerciseOrder("8", 0, '5');
  trader.Spi().OnRtnOrder(&unrelated);
  const CThostFtdcOrderFieldEx cancelled = MaExerciseOrder("7", 0, '5');
  trader.Spi().OnRtnOrder(&cancelled);
  Order_GetOptionExecOrderList(exercises);
  ASSERT_EQ(exercises.size(), 1u);
  EXPECT_EQ(std::string(fixed_text::Text(exercises[0].StatusMsg)), "撤单已报");
  EXPECT_NE(exercises[0].ExecResult, 'c') << "not yet cancelled";
  EXPECT_EQ(exercises[0].Volume, 2);
  windows.FreeAll();
  tradecore::AttachTrader(nullptr);
}

// The exercise list reads an ma exercise order by its status: pending only while it has not
// ended; executed, cancelled or refused once it has.
TEST_F(OptionServicesTest, AnMaExerciseReadsPendingOnlyWhileItsOrderHasNotEnded) {
  struct Case {
    char status;
    char submitStatus;  // '3' accepted, '1' cancel submitted, '4' refused
    char execResult;    // 'n' not executed, '0' executed, 'c' cancelled
    const char* statusMsg;
  };
  const Case cases[] = {
      {'3', '3', 'n', "柜台说明"}, {'a', '3', 'n', "柜台说明"}, {'c', '3', 'n', "柜台说明"},
      {'0', '3', '0', "柜台说明"}, {'5', '1', 'c', "已取消"},   {'2', '1', 'c', "已取消"},
      {'6', '4', 'n', "柜台说明"}, {'4', '4', 'n', "柜台说明"},
  };
  LockAnsweringTrader trader;
  trader.m_nCounterType = kCounterJz;
  tradecore::AttachTrader(&trader);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(1, c.status));
    Order_ClearOptionExecOrderList();
    const std::string sysId = std::string("7") + c.status;
    CThostFtdcOrderFieldEx order = MaExerciseOrder(sysId.c_str(), 406, c.status);
    SetText(order.StatusMsg, "柜台说明");
    trader.Spi().OnRspQryOrder(&order, nullptr, 1, true);
    std::vector<CThostFtdcExecOrderFieldEx> exercises;
    Order_GetOptionExecOrderList(exercises);
    EXPECT_EQ(exercises.size(), 1u);
    if (exercises.size() != 1) continue;
    EXPECT_EQ(exercises[0].OrderSubmitStatus, c.submitStatus);
    EXPECT_EQ(exercises[0].ExecResult, c.execResult);
    EXPECT_EQ(std::string(fixed_text::Text(exercises[0].StatusMsg)), c.statusMsg);
  }
  windows.FreeAll();
  tradecore::AttachTrader(nullptr);
}

}  // namespace
