// The CTP futures order road: a login, a buy that fills, a buy that rests and its cancel, the
// order and trade queries, each callback the adapter gives printed in one line.
#include "CtpRoad.h"

#include <cstdio>
#include <string>

#include "CounterBridge/ThostFtdcTraderApiEx.h"
#include "HostConsole/CallbackConsole.h"
#include "Vendors/Ctp/CtpControl.h"
#include "Win32/FixedText.h"

namespace {

using hostconsole::Show;
using hostconsole::Status;
using hostconsole::Tail;

// The client's callbacks: one line each, and a count the driving thread can wait on.
class HostSpi : public CThostFtdcTraderSpiEx {
 public:
  // The first callback of any kind makes the count 1, which is what RunCtpRoad waits for right
  // after Init.
  void OnFrontConnected() override { Print("OnFrontConnected"); }
  void OnFrontDisconnected(int nReason) override { Print("OnFrontDisconnected reason=" + std::to_string(nReason)); }
  void OnHeartBeatWarning(int nTimeLapse) override {
    Print("OnHeartBeatWarning timeLapse=" + std::to_string(nTimeLapse));
  }
  // The user, trading day and system name are taken from the login record, followed by the status
  // and the request tail.
  void OnRspUserLogin(const CThostFtdcRspUserLoginFieldEx* login, const CThostFtdcRspInfoFieldEx* rsp, int id,
                      bool last) override {
    Print("OnRspUserLogin user=" + Show(login->UserID) + " tradingDay=" + Show(login->TradingDay) +
          " system=" + Show(login->SystemName) + " [" + Status(rsp) + "]" + Tail(id, last));
  }
  void OnRspUserLogout(const CThostFtdcUserLogoutFieldEx* logout, const CThostFtdcRspInfoFieldEx* rsp, int id,
                       bool last) override {
    Print("OnRspUserLogout user=" + Show(logout->UserID) + " [" + Status(rsp) + "]" + Tail(id, last));
  }
  void OnRspError(const CThostFtdcRspInfoFieldEx* rsp, int id, bool last) override {
    Print("OnRspError [" + Status(rsp) + "]" + Tail(id, last));
  }
  void OnRspOrderInsert(const CThostFtdcInputOrderFieldEx* order, const CThostFtdcRspInfoFieldEx* rsp, int id,
                        bool last) override {
    // A null order record is printed as "(none)" and the status and tail still follow, so an
    // insert refused without a record still gives its line.
    Print("OnRspOrderInsert " + (order ? "localId=" + Show(order->OrderLocalID) + " ref=" + Show(order->OrderRef) +
                                             " sysId=" + Show(order->OrderSysID)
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
  // Print returns void, so `return Print(...)` prints the "(none)" line and leaves the callback.
  void OnRtnOrder(const CThostFtdcOrderFieldEx* order) override {
    if (order == nullptr) return Print("OnRtnOrder (none)");
    // OrderStatus is one char, appended as a character rather than a number; traded/original reads
    // as filled lots out of ordered lots, e.g. "1/1".
    Print("OnRtnOrder localId=" + Show(order->OrderLocalID) + " " + Show(order->InstrumentID) + " status=" +
          order->OrderStatus + " traded=" + std::to_string(order->VolumeTraded) + "/" +
          std::to_string(order->VolumeTotalOriginal) + " product=" + Show(order->ProductID) + " expiry=" +
          Show(order->ExpireMonth) + " msg=" + Show(order->StatusMsg));
  }
  void OnRtnTrade(const CThostFtdcTradeFieldEx* trade) override {
    if (trade == nullptr) return Print("OnRtnTrade (none)");
    Print("OnRtnTrade tradeId=" + Show(trade->TradeID) + " " + Show(trade->InstrumentID) + " sysId=" +
          Show(trade->OrderSysID) + " price=" + std::to_string(trade->Price) + " volume=" +
          std::to_string(trade->Volume));
  }
  void OnErrRtnOrderInsert(const CThostFtdcInputOrderFieldEx* order, const CThostFtdcRspInfoFieldEx* rsp) override {
    Print("OnErrRtnOrderInsert localId=" + (order ? Show(order->OrderLocalID) : std::string("(none)")) + " [" +
          Status(rsp) + "]");
  }
  void OnErrRtnOrderAction(const CThostFtdcOrderActionFieldEx* action, const CThostFtdcRspInfoFieldEx* rsp) override {
    Print("OnErrRtnOrderAction localId=" + (action ? Show(action->OrderLocalID) : std::string("(none)")) + " [" +
          Status(rsp) + "]");
  }
  // Each order the query returns arrives as its own callback, and `last` marks the final one.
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
          (trade ? "tradeId=" + Show(trade->TradeID) + " " + Show(trade->InstrumentID) + " volume=" +
                       std::to_string(trade->Volume)
                 : std::string("(none)")) +
          " [" + Status(rsp) + "]" + Tail(id, last));
  }

  // The count covers callbacks of every kind together, so WaitFor(1) is met by whichever arrives
  // first; it is false after CallbackLines' default five-second time-out.
  bool WaitFor(int count) { return m_lines.WaitFor(count); }
  int Count() { return m_lines.Count(); }

 private:
  void Print(const std::string& line) { m_lines.Print(line); }

  hostconsole::CallbackLines m_lines;
};

using hostconsole::Step;

// Waits until the simulated CTP counter has answered everything sent so far, and prints a line on
// standard error under the host's name when it does not.
bool Drained() { return hostconsole::Drained(ctp::Control(), "TerminalHost"); }

// The buffer is zero-filled and one longer than the 16 characters the adapter may write, so the
// copy into std::string stops at a terminator.
std::string NewLocalId() {
  char localId[17] = {};
  CThostFtdcTraderApiEx::GetOrderLocalID(1, localId, sizeof localId);
  return localId;
}

// Only the local id and the limit price vary between calls; every other field is the same fixed
// one-lot cu1912 order on SHFE for broker 9999 and investor "host".
CThostFtdcInputOrderFieldEx LimitOrder(const std::string& localId, double price) {
  CThostFtdcInputOrderFieldEx order{};
  fixed_text::SetText(order.BrokerID, "9999");
  fixed_text::SetText(order.InvestorID, "host");
  fixed_text::SetText(order.InstrumentID, "cu1912");
  fixed_text::SetText(order.ExchangeID, "SHFE");
  fixed_text::SetText(order.OrderLocalID, localId);
  fixed_text::SetText(order.CombOffsetFlag, "0");
  fixed_text::SetText(order.CombHedgeFlag, "1");
  order.OrderPriceType = '2';
  order.Direction = '0';
  order.TimeCondition = '3';
  order.VolumeCondition = '1';
  order.ContingentCondition = '1';
  order.ForceCloseReason = '0';
  order.LimitPrice = price;
  order.VolumeTotalOriginal = 1;
  order.MinVolume = 1;
  return order;
}

}  // namespace

// Each step returns 1 at its first failure: a call that does not return 0, a counter that does not
// drain in time, or a login that did not take. It returns 0 only after the release.
int RunCtpRoad() {
  // The market price of 48000 makes the buy at 48010 cross and fill, while the buy at 47000 stays
  // below the market and rests.
  const auto sim = ctp::Control().StartSimCounter();
  sim->SetMarketPrice("cu1912", 48000);
  HostSpi spi;

  Step("CreateFtdcTraderApi(1), RegisterSpi, RegisterFront, Init");
  TraderApiPtr api(CThostFtdcTraderApiEx::CreateFtdcTraderApi(1));
  if (!api) return 1;
  // The counter type is set before Init so the adapter starts as the CTP counter's client.
  api->m_nCounterType = 1;
  api->RegisterSpi(&spi);
  api->RegisterFront("127.0.0.1:41205");
  // WaitFor(1) holds the road until the adapter has connected to the front.
  if (api->Init("flow") != 0 || !spi.WaitFor(1)) return 1;

  Step("ReqUserLogin");
  CThostFtdcReqUserLoginFieldEx login{};
  fixed_text::SetText(login.BrokerID, "9999");
  fixed_text::SetText(login.UserID, "host");
  fixed_text::SetText(login.Password, "host-password");
  // A login counts only when the adapter's status reads 1 after the counter has drained.
  if (api->ReqUserLogin(&login, 1) != 0 || !Drained() || api->m_nLoginStatus != 1) return 1;

  const std::string filled = NewLocalId();
  std::printf("-> ReqOrderInsert buy 1 cu1912 at 48010, localId=%s (crosses the market)\n", filled.c_str());
  CThostFtdcInputOrderFieldEx order = LimitOrder(filled, 48010);
  // The record's RequestID matches the id passed with the request, so the response's tail names
  // the same request.
  order.RequestID = 2;
  if (api->ReqOrderInsert(&order, 2) != 0 || !Drained()) return 1;

  const std::string resting = NewLocalId();
  std::printf("-> ReqOrderInsert buy 1 cu1912 at 47000, localId=%s (rests)\n", resting.c_str());
  order = LimitOrder(resting, 47000);
  order.RequestID = 3;
  if (api->ReqOrderInsert(&order, 3) != 0 || !Drained()) return 1;

  std::printf("-> ReqOrderAction cancel localId=%s\n", resting.c_str());
  CThostFtdcInputOrderActionFieldEx cancel{};
  fixed_text::SetText(cancel.BrokerID, "9999");
  fixed_text::SetText(cancel.InvestorID, "host");
  fixed_text::SetText(cancel.ExchangeID, "SHFE");
  fixed_text::SetText(cancel.OrderLocalID, resting);
  // The resting order's system id is found among the simulator's orders by its price of 47000. If
  // more than one order matched, the last one's id would win; if none did, OrderSysID would stay
  // empty.
  for (const CThostFtdcOrderField& known : sim->Orders()) {
    if (known.LimitPrice == 47000) fixed_text::SetText(cancel.OrderSysID, ctp::Text(known.OrderSysID));
  }
  cancel.ActionFlag = '0';
  cancel.RequestID = 4;
  if (api->ReqOrderAction(&cancel, 4) != 0 || !Drained()) return 1;

  Step("ReqQryOrder");
  CThostFtdcQryOrderFieldEx qryOrder{};
  // The order query goes out at once; the trade query after it waits until a second has passed
  // since the order query was sent.
  hostconsole::QueryPace pace;  // the queries at a real front's pace
  if (pace.Ask([&] { return api->ReqQryOrder(&qryOrder, 5); }) != 0 || !Drained()) return 1;
  Step("ReqQryTrade");
  CThostFtdcQryTradeFieldEx qryTrade{};
  if (pace.Ask([&] { return api->ReqQryTrade(&qryTrade, 6); }) != 0 || !Drained()) return 1;

  Step("Release");
  // Resetting the pointer releases the adapter before the total count is printed.
  api.reset();
  std::printf("TerminalHost: %d callbacks\n", spi.Count());
  return 0;
}

