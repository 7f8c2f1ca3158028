/*
 * Runs one scripted session against a simulated ma counter and prints each step and callback. Road
 * resets and starts the counter through its control, makes the adapter with the trader class's
 * factory, and registers MaRoadSpi and the local front. It then logs in, places an order that
 * fills and one that rests, cancels the resting one, and runs three queries. After each request it
 * waits until the control reports the counter drained, and any refused request or timeout ends the
 * road with 1. The cancel names its order by the counter's id that MaRoadSpi keeps from the latest
 * order return.
 */
#include "MaRoad.h"

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "CounterBridge/ThostFtdcTraderApiEx.h"
#include "HostConsole/CallbackConsole.h"
#include "Vendors/Ma/MaControl.h"
#include "Win32/FixedText.h"
#include "Win32/NumberText.h"
#include "Win32/Mutex.h"

namespace {

using hostconsole::Show;
using hostconsole::Status;
using hostconsole::Tail;

// The client's callbacks of the road, one line each; the driving thread waits for the first.
// The counter's order id of the last order return names the order to cancel.
class MaRoadSpi : public CThostFtdcTraderSpiEx {
 public:
  // Every override ends in Print, so each callback is counted and can wake WaitForFirst, the
  // disconnect included.
  void OnFrontConnected() override { Print("OnFrontConnected"); }
  void OnFrontDisconnected(int nReason) override { Print("OnFrontDisconnected reason=" + std::to_string(nReason)); }
  void OnRspUserLogin(const CThostFtdcRspUserLoginFieldEx* login, const CThostFtdcRspInfoFieldEx* rsp, int id,
                      bool last) override {
    // A null login record still prints a line, with custCode 0 and an empty trdacct.
    Print("OnRspUserLogin custCode=" + std::to_string(login ? login->llCustCode : 0) + " trdacct=" +
          (login ? Show(login->szTrdacct) : std::string()) + " [" + Status(rsp) + "]" + Tail(id, last));
  }
  void OnRspOrderInsert(const CThostFtdcInputOrderFieldEx* order, const CThostFtdcRspInfoFieldEx* rsp, int id,
                        bool last) override {
    Print("OnRspOrderInsert " +
          (order ? "localId=" + Show(order->OrderLocalID) + " orderId=" + Show(order->szOrderId) + " " +
                       Show(order->InstrumentID)
                 : std::string("(none)")) +
          " [" + Status(rsp) + "]" + Tail(id, last));
  }
  void OnRspOrderAction(const CThostFtdcInputOrderActionFieldEx* action, const CThostFtdcRspInfoFieldEx* rsp, int id,
                        bool last) override {
    Print("OnRspOrderAction " +
          (action ? "localId=" + Show(action->OrderLocalID) + " sysId=" + Show(action->OrderSysID)
                  : std::string("(none)")) +
          " [" + Status(rsp) + "]" + Tail(id, last));
  }
  void OnRtnOrder(const CThostFtdcOrderFieldEx* order) override {
    // A null return prints a line but leaves m_lastOrderId as it was.
    if (order == nullptr) return Print("OnRtnOrder (none)");
    {
      win32::MutexLock lock(m_lock);
      // Kept under the lock because the driving thread reads it through LastOrderId while
      // callbacks go on.
      m_lastOrderId = Show(order->OrderSysID);
    }
    Print("OnRtnOrder localId=" + Show(order->OrderLocalID) + " sysId=" + Show(order->OrderSysID) + " " +
          Show(order->InstrumentID) + " " + Show(order->ExchangeID) + " status=" + order->OrderStatus + " volume=" +
          std::to_string(order->VolumeTotalOriginal));
  }
  void OnRtnTrade(const CThostFtdcTradeFieldEx* trade) override {
    if (trade == nullptr) return Print("OnRtnTrade (none)");
    Print("OnRtnTrade tradeId=" + Show(trade->TradeID) + " localId=" + Show(trade->OrderLocalID) + " " +
          Show(trade->InstrumentID) + " price=" + std::to_string(trade->Price) + " volume=" +
          std::to_string(trade->Volume));
  }
  void OnRspQryOrder(const CThostFtdcOrderFieldEx* order, const CThostFtdcRspInfoFieldEx* rsp, int id,
                     bool last) override {
    Print("OnRspQryOrder " +
          (order ? "sysId=" + Show(order->OrderSysID) + " " + Show(order->InstrumentID) + " status=" +
                       order->OrderStatus
                 : std::string("(none)")) +
          " [" + Status(rsp) + "]" + Tail(id, last));
  }
  void OnRspQryTrade(const CThostFtdcTradeFieldEx* trade, const CThostFtdcRspInfoFieldEx* rsp, int id,
                     bool last) override {
    Print("OnRspQryTrade " +
          (trade ? "tradeId=" + Show(trade->TradeID) + " volume=" + std::to_string(trade->Volume)
                 : std::string("(none)")) +
          " [" + Status(rsp) + "]" + Tail(id, last));
  }
  void OnRspQryTradingAccount(const CThostFtdcTradingAccountFieldEx* account, const CThostFtdcRspInfoFieldEx* rsp,
                              int id, bool last) override {
    Print("OnRspQryTradingAccount " +
          (account ? "account=" + Show(account->AccountID) + " available=" + std::to_string(account->Available)
                   : std::string("(none)")) +
          " [" + Status(rsp) + "]" + Tail(id, last));
  }

  bool WaitForFirst() {
    // The deadline is fixed once, so spurious wakeups do not stretch the wait past five seconds.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    win32::MutexLock lock(m_lock);
    while (m_count == 0) {
      // At the timeout the answer is whether a callback arrived anyway; false means nothing came
      // within five seconds.
      if (m_changed.wait_until(m_lock, deadline) == std::cv_status::timeout) return m_count > 0;
    }
    return true;
  }
  int Count() {
    win32::MutexLock lock(m_lock);
    return m_count;
  }
  // The counter's order id of the last order return.
  std::string LastOrderId() {
    win32::MutexLock lock(m_lock);
    return m_lastOrderId;
  }

 private:
  // Printing, counting and notifying under one lock keeps lines from concurrent callbacks whole
  // and gives WaitForFirst the count and the wakeup together.
  void Print(const std::string& line) {
    win32::MutexLock lock(m_lock);
    std::printf("  <- %s\n", line.c_str());
    std::fflush(stdout);
    ++m_count;
    m_changed.notify_all();
  }

  win32::Mutex m_lock;
  std::condition_variable_any m_changed;
  int m_count GUARDED_BY(m_lock) = 0;
  std::string m_lastOrderId GUARDED_BY(m_lock);
};

// What differs between the two ma counters on the road: the instrument and how an order names it.
struct RoadCounter {
  // The board goes into szStkbd and the code into InstrumentID, and also into szOptNum on the
  // option counter. The crossing price fills at once and the resting price stays on the book.
  const char* board;
  const char* code;
  const char* crossingPrice;
  const char* restingPrice;
  long long quantity;
  int stkBiz;
};

// These values go into the orders exactly as written: for example, two contracts at 0.6 and then
// at 0.1 on the option counter, or 200 shares at 10.50 and then at 9.00 on the stock counter.
constexpr RoadCounter kOptionCounter{"15", "10000001", "0.6", "0.1", 2, 400};
constexpr RoadCounter kStockCounter{"10", "600000", "10.50", "9.00", 200, 100};

// An order as the order views build it for a ma counter: the counter block filled, the counter's
// order number taken from the order local id.
CThostFtdcInputOrderFieldEx CounterOrder(int counterType, const RoadCounter& counter, const char* price,
                                         std::string& localId) {
  char id[19] = {};
  // Uses the same local id maker that the order views use.
  CThostFtdcTraderApiEx::GetOrderLocalID(counterType, id, sizeof id);
  localId = id;
  CThostFtdcInputOrderFieldEx order{};
  fixed_text::SetText(order.InstrumentID, counter.code);
  fixed_text::SetText(order.OrderLocalID, localId);
  fixed_text::SetText(order.szStkbd, counter.board);
  // Only counter type 2, the option counter, names the contract a second time in szOptNum.
  if (counterType == 2) fixed_text::SetText(order.szOptNum, counter.code);
  fixed_text::SetText(order.szOrderPrice, price);
  order.llOrderQty = counter.quantity;
  order.iStkBiz = counter.stkBiz;
  order.iStkBizAction = 100;
  // The counter's order number is derived from the local id, and the cancel derives it again from
  // the same id, so both name the same order.
  order.iOrderBsn = number_text::LeadingInteger<int>(localId);
  return order;
}

template <class Control>
int Road(int counterType, Control& control, const RoadCounter& counter) {
  // True once the counter has answered everything. A timeout is reported here and the caller
  // returns 1.
  const auto drained = [&] {
    if (control.WaitUntilDrained()) return true;
    std::fprintf(stderr, "TerminalHost: the counter did not answer in time\n");
    return false;
  };
  // Resets before starting so each road begins with a fresh simulated counter.
  control.Reset();
  control.StartSimCounter();
  MaRoadSpi spi;

  std::printf("-> CreateFtdcTraderApi(%d), RegisterSpi, RegisterFront, Init\n", counterType);
  TraderApiPtr api(CThostFtdcTraderApiEx::CreateFtdcTraderApi(counterType));
  if (!api) return 1;
  api->m_nCounterType = counterType;
  api->RegisterSpi(&spi);
  api->RegisterFront("127.0.0.1:9001");
  // The first callback expected after Init is OnFrontConnected. Waiting for it keeps the login
  // from going out before the connection exists.
  if (api->Init("flow") != 0 || !spi.WaitForFirst()) return 1;

  std::printf("-> ReqUserLogin\n");
  CThostFtdcReqUserLoginFieldEx login{};
  fixed_text::SetText(login.szAcctType, "0");
  fixed_text::SetText(login.szAcctId, "10001");
  fixed_text::SetText(login.szAuthData, "111111");
  // A login only counts when the request is accepted, every answer has arrived and the adapter's
  // login status is 1.
  if (api->ReqUserLogin(&login, 1) != 0 || !drained() || api->m_nLoginStatus != 1) return 1;

  std::string filled;
  CThostFtdcInputOrderFieldEx order = CounterOrder(counterType, counter, counter.crossingPrice, filled);
  std::printf("-> ReqOrderInsert %s at %s, localId=%s (crosses the market)\n", counter.code, counter.crossingPrice,
              filled.c_str());
  // Each request carries its own id (1 to 7), so the printed Tail of each response shows which
  // request it answers.
  if (api->ReqOrderInsert(&order, 2) != 0 || !drained()) return 1;

  std::string resting;
  order = CounterOrder(counterType, counter, counter.restingPrice, resting);
  std::printf("-> ReqOrderInsert %s at %s, localId=%s (rests)\n", counter.code, counter.restingPrice,
              resting.c_str());
  if (api->ReqOrderInsert(&order, 3) != 0 || !drained()) return 1;

  std::printf("-> ReqOrderAction cancel localId=%s\n", resting.c_str());
  CThostFtdcInputOrderActionFieldEx cancel{};
  fixed_text::SetText(cancel.OrderLocalID, resting);
  // By now the resting order's insert has drained, so the last order return, and with it this id,
  // is the resting order's.
  fixed_text::SetText(cancel.szOrderId, spi.LastOrderId());
  fixed_text::SetText(cancel.szStkbd, counter.board);
  cancel.iOrderBsn = number_text::LeadingInteger<int>(resting);
  if (api->ReqOrderAction(&cancel, 4) != 0 || !drained()) return 1;

  std::printf("-> ReqQryOrder\n");
  CThostFtdcQryOrderFieldEx qryOrder{};
  hostconsole::QueryPace pace;  // the queries at a real front's pace
  if (pace.Ask([&] { return api->ReqQryOrder(&qryOrder, 5); }) != 0 || !drained()) return 1;
  std::printf("-> ReqQryTrade\n");
  CThostFtdcQryTradeFieldEx qryTrade{};
  if (pace.Ask([&] { return api->ReqQryTrade(&qryTrade, 6); }) != 0 || !drained()) return 1;
  std::printf("-> ReqQryTradingAccount\n");
  CThostFtdcQryTradingAccountFieldEx qryFunds{};
  if (pace.Ask([&] { return api->ReqQryTradingAccount(&qryFunds, 7); }) != 0 || !drained()) return 1;

  std::printf("-> Release\n");
  // The adapter is released before the control's reset, so it is gone before the simulated counter
  // is reset.
  api.reset();
  control.Reset();
  // Counts every callback of the road, the connection and the disconnect included.
  std::printf("TerminalHost: %d callbacks\n", spi.Count());
  return 0;
}

}  // namespace

// Only types 2 and 3 run. Any other type returns 2, which sets a bad argument apart from a failed
// road (1).
int RunMaRoad(int counterType) {
  if (counterType == 2) return Road(counterType, ma::OptControl(), kOptionCounter);
  if (counterType == 3) return Road(counterType, ma::StkControl(), kStockCounter);
  std::fprintf(stderr, "TerminalHost: no ma counter of type %d\n", counterType);
  return 2;
}
