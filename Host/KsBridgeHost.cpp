// The second host program: stands where the terminal's trading data layer stands for KsBridge,
// which never shares a process with CounterBridge (their trader classes bear the same names). It
// drives KsBridge against the simulated Kingstar counter the way the data layer does, prints
// every callback it receives in one line, and ends by accounting for every order it placed: each
// must have reached its last state (filled or cancelled) under its own local id.
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "HostConsole/CallbackConsole.h"
#include "HostConsole/CommandLine.h"
#include "HostConsole/RunFolder.h"
#include "KsBridge/ThostFtdcTraderApiEx.h"
#include "Vendors/Kingstar/KsControl.h"
#include "Win32/FixedText.h"
#include "Win32/Mutex.h"

namespace {

using hostconsole::Show;
using hostconsole::Status;
using hostconsole::Step;
using hostconsole::Tail;

// The name put before the host's own lines and given to Drained and to the run folder.
constexpr const char* kProgram = "KsBridgeHost";

// Receives KsBridge's callbacks. Each one prints one line through m_lines, which counts it. The
// order returns also record each local id's last status and system id, which the cancel, the fill
// and the final account use.
class HostSpi : public CThostFtdcTraderSpiEx {
 public:
  virtual ~HostSpi() = default;
  void OnFrontConnected() override { Print("OnFrontConnected"); }
  void OnFrontDisconnected(int nReason) override { Print("OnFrontDisconnected reason=" + std::to_string(nReason)); }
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
    Print("OnRspOrderInsert " +
          (order ? "localId=" + Show(order->OrderLocalID) + " ref=" + Show(order->OrderRef) : std::string("(none)")) +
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
    // A null order is printed but not recorded, so its local id keeps whatever status it had.
    if (order == nullptr) return Print("OnRtnOrder (none)");
    {
      // Recorded before the print, so a waiter woken by this line's print already finds the
      // status.
      win32::MutexLock lock(m_lock);
      // A later return for the same local id overwrites the earlier one, so only the latest state
      // is kept.
      m_lastStatus[Show(order->OrderLocalID)] = order->OrderStatus;
      m_sysIds[Show(order->OrderLocalID)] = Show(order->OrderSysID);
    }
    Print("OnRtnOrder localId=" + Show(order->OrderLocalID) + " " + Show(order->InstrumentID) + " sysId=" +
          Show(order->OrderSysID) + " status=" + order->OrderStatus + " traded=" + std::to_string(order->VolumeTraded) +
          "/" + std::to_string(order->VolumeTotalOriginal) + " product=" + Show(order->ProductID) + " month=" +
          Show(order->ContractMonth));
  }
  void OnRtnTrade(const CThostFtdcTradeFieldEx* trade) override {
    if (trade == nullptr) return Print("OnRtnTrade (none)");
    Print("OnRtnTrade tradeId=" + Show(trade->TradeID) + " " + Show(trade->InstrumentID) + " sysId=" +
          Show(trade->OrderSysID) + " price=" + std::to_string(trade->Price) + " volume=" +
          std::to_string(trade->Volume) + " product=" + Show(trade->ProductID) + " month=" +
          Show(trade->ContractMonth));
  }
  void OnErrRtnOrderInsert(const CThostFtdcInputOrderFieldEx* order, const CThostFtdcRspInfoFieldEx* rsp) override {
    Print("OnErrRtnOrderInsert localId=" + (order ? Show(order->OrderLocalID) : std::string("(none)")) + " [" +
          Status(rsp) + "]");
  }
  void OnErrRtnOrderAction(const CThostFtdcOrderActionFieldEx* action, const CThostFtdcRspInfoFieldEx* rsp) override {
    Print("OnErrRtnOrderAction localId=" + (action ? Show(action->OrderLocalID) : std::string("(none)")) + " [" +
          Status(rsp) + "]");
  }
  void OnRspQryOrder(const CThostFtdcOrderFieldEx* order, const CThostFtdcRspInfoFieldEx* rsp, int id,
                     bool last) override {
    Print("OnRspQryOrder " +
          (order ? "localId=" + Show(order->OrderLocalID) + " sysId=" + Show(order->OrderSysID) + " " +
                       Show(order->InstrumentID) + " status=" + order->OrderStatus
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

  int Count() { return m_lines.Count(); }
  // False when the total stays below count until CallbackLines stops waiting.
  bool WaitFor(int count) { return m_lines.WaitFor(count); }
  // The last status an order return reported for the local id; 0 when none arrived.
  char LastStatus(const std::string& localId) {
    win32::MutexLock lock(m_lock);
    const auto found = m_lastStatus.find(localId);
    // '\0' matches neither '0' nor '5', so Account calls an order without any return unaccounted
    // for.
    return found == m_lastStatus.end() ? '\0' : found->second;
  }
  std::string SysId(const std::string& localId) {
    win32::MutexLock lock(m_lock);
    // operator[] inserts an empty entry for an unknown local id, so an order without a return
    // gives an empty system id.
    return m_sysIds[localId];
  }

 private:
  void Print(const std::string& line) { m_lines.Print(line); }

  hostconsole::CallbackLines m_lines;
  win32::Mutex m_lock;
  std::map<std::string, char> m_lastStatus GUARDED_BY(m_lock);
  std::map<std::string, std::string> m_sysIds GUARDED_BY(m_lock);
};

// Waits on the simulated counter through hostconsole::Drained; Run does this after each request
// before taking its next step.
bool Drained() { return hostconsole::Drained(kingstar::Control(), kProgram); }

std::string NewLocalId() {
  // Zeroed, so the id stays terminated when GetOrderLocalID writes fewer than its 19 bytes.
  char localId[19] = {};
  CThostFtdcTraderApiEx::GetOrderLocalID(localId, sizeof localId);
  return localId;
}

// A one-lot limit buy of cu1912 on SHFE for broker 9999 and investor host; only the local id, the
// price and the request id vary.
CThostFtdcInputOrderFieldEx LimitOrder(const std::string& localId, double price, int requestId) {
  CThostFtdcInputOrderFieldEx order{};
  fixed_text::SetText(order.BrokerID, "9999");
  fixed_text::SetText(order.InvestorID, "host");
  fixed_text::SetText(order.InstrumentID, "cu1912");
  fixed_text::SetText(order.ExchangeID, "SHFE");
  fixed_text::SetText(order.OrderLocalID, localId);
  order.CombOffsetFlag = '0';
  order.CombHedgeFlag = '1';
  order.OrderPriceType = '2';
  order.Direction = '0';
  order.TimeCondition = '3';
  order.VolumeCondition = '1';
  order.ContingentCondition = '1';
  order.ForceCloseReason = '0';
  order.LimitPrice = price;
  order.VolumeTotalOriginal = 1;
  order.MinVolume = 1;
  order.RequestID = requestId;
  return order;
}

// The order road; the local ids of the orders it placed go to `placed`.
int Run(HostSpi& spi, std::vector<std::string>& placed) {
  // The market at 48000 decides the orders' fate: 48010 crosses it, while 47000 and 47500 rest.
  const auto sim = kingstar::Control().StartSimCounter();
  sim->SetMarketPrice("cu1912", 48000);

  Step("CreateFtdcTraderApi, RegisterSpi, RegisterFront, Init");
  TraderApiPtr api(CThostFtdcTraderApiEx::CreateFtdcTraderApi("", false));
  if (!api) return 1;
  api->RegisterSpi(&spi);
  api->RegisterFront(const_cast<char*>("tcp://127.0.0.1:41205"));
  // Init must return 0 and at least one callback must arrive before the login.
  if (api->Init() != 0 || !spi.WaitFor(1)) return 1;

  Step("ReqUserLogin");
  CThostFtdcReqUserLoginFieldEx login{};
  fixed_text::SetText(login.BrokerID, "9999");
  fixed_text::SetText(login.UserID, "host");
  fixed_text::SetText(login.Password, "host-password");
  // Request id 1; each later request takes the next number, up to 7.
  if (api->ReqUserLogin(&login, 1) != 0 || !Drained()) return 1;

  // Records the local id in placed before sending, so Account also lists an order whose insert
  // failed. Gives back the id, or an empty string when the request or the drain failed.
  const auto place = [&](double price, int requestId, const char* what) {
    const std::string localId = NewLocalId();
    placed.push_back(localId);
    Step("ReqOrderInsert buy 1 cu1912 at " + std::to_string(static_cast<int>(price)) + ", localId=" + localId + " (" +
         what + ")");
    CThostFtdcInputOrderFieldEx order = LimitOrder(localId, price, requestId);
    return api->ReqOrderInsert(&order, requestId) == 0 && Drained() ? localId : std::string();
  };
  // The first order's id is not kept here: only its status matters, and Account checks it.
  if (place(48010, 2, "crosses the market").empty()) return 1;
  const std::string resting = place(47000, 3, "rests");
  if (resting.empty()) return 1;

  Step("ReqOrderAction cancel localId=" + resting);
  CThostFtdcInputOrderActionFieldEx cancel{};
  fixed_text::SetText(cancel.BrokerID, "9999");
  fixed_text::SetText(cancel.InvestorID, "host");
  fixed_text::SetText(cancel.ExchangeID, "SHFE");
  // The system id is the one OnRtnOrder recorded for the resting order; the cancel names both ids.
  fixed_text::SetText(cancel.OrderSysID, spi.SysId(resting));
  fixed_text::SetText(cancel.OrderLocalID, resting);
  cancel.ActionFlag = '0';
  cancel.RequestID = 4;
  if (api->ReqOrderAction(&cancel, 4) != 0 || !Drained()) return 1;

  const std::string later = place(47500, 5, "rests until the counter fills it");
  if (later.empty()) return 1;

  Step("ReqQryOrder with the order-ref-map flag set");
  // The flag is set only from here on, so the earlier inserts and the cancel ran without it.
  api->SetOrderRefMapFlag(true);
  CThostFtdcQryOrderFieldEx qryOrder{};
  // Both queries go through one QueryPace, so the trade query is spaced from the order query.
  hostconsole::QueryPace pace;  // the queries at a real front's pace
  if (pace.Ask([&] { return api->ReqQryOrder(&qryOrder, 6); }) != 0 || !Drained()) return 1;

  Step("the counter fills localId=" + later);
  // The order rests at 47500, below the market, so only this fill from the counter's side
  // completes it, by the system id its return gave.
  if (!sim->Fill("SHFE", spi.SysId(later), 1) || !Drained()) return 1;

  Step("ReqQryTrade");
  CThostFtdcQryTradeFieldEx qryTrade{};
  if (pace.Ask([&] { return api->ReqQryTrade(&qryTrade, 7); }) != 0 || !Drained()) return 1;

  Step("Release");
  // The adapter is released at this point in the printed road, before the orders are accounted
  // for.
  api.reset();
  return 0;
}

// Every order placed must have reached a last state under its own local id.
int Account(HostSpi& spi, const std::vector<std::string>& placed) {
  int accounted = 0;
  for (const std::string& localId : placed) {
    const char status = spi.LastStatus(localId);
    // '0' counts as filled and '5' as cancelled; any other status, or none, leaves the order
    // unaccounted for.
    const char* fate = status == '0' ? "filled" : status == '5' ? "cancelled" : "unaccounted for";
    if (status == '0' || status == '5') ++accounted;
    std::printf("%s: order %s %s\n", kProgram, localId.c_str(), fate);
  }
  // The callback count covers every printed line: order returns, trades and query answers alike.
  std::printf("%s: %d callbacks, %zu orders, %d accounted for\n", kProgram, spi.Count(), placed.size(), accounted);
  // 0 only when every placed order is accounted for; with no order placed it is also 0.
  return accounted == static_cast<int>(placed.size()) ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  // The host takes no option but --help.
  const std::optional<hostconsole::ReadCommandLine> options =
      hostconsole::ReadOptions(hostconsole::CommandLineUsage{kProgram, {}, nullptr, nullptr}, argc, argv);
  // 2 for a refused command line, apart from the 1 of a failed run.
  if (!options) return 2;
  // --help printed the usage; nothing is run.
  if (options->help) return 0;
  // The adapter keeps its settings and log beside the working directory: a folder of this run's
  // own, removed at the end, keeps them out of the caller's and of others'.
  const hostconsole::RunFolder work(kProgram);
  // The adapter runs inside the run folder, which is removed when work goes out of scope after
  // Account.
  if (!work.Enter()) {
    std::fprintf(stderr, "%s: no working folder: %s\n", kProgram, work.error().c_str());
    return 1;
  }

  HostSpi spi;
  std::vector<std::string> placed;
  const int result = Run(spi, placed);
  // Account still runs after an early stop and lists the orders placed so far.
  if (result != 0) std::fprintf(stderr, "%s: the order road stopped early\n", kProgram);
  const int accounted = Account(spi, placed);
  // A failed road's code comes first; otherwise the account decides.
  return result != 0 ? result : accounted;
}
