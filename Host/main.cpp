// The host program: stands where the terminal's trading data layer stands. It drives the CTP
// futures adapter (counter type 1) of CounterBridge against the simulated CTP counter the way
// the data layer does, and prints every callback it receives in one line.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <QApplication>

#include "Afx/Afx.h"
#include "Afx/AfxUi.h"
#include "Vendors/Ctp/CtpControl.h"
#include "HostPresence.h"
#include "LoginRoad.h"
#include "MaRoad.h"
#include "AccountBarShow.h"
#include "OrderDesk.h"
#include "Terminal.h"
#include "TerminalColours.h"
#include "ViewShow.h"
#include "CounterBridge/ThostFtdcTraderApiEx.h"
#include "HostConsole/CallbackConsole.h"
#include "HostConsole/RunFolder.h"
#include "Win32/FixedText.h"

namespace {

using hostconsole::Show;
using hostconsole::Status;
using hostconsole::Tail;

// The client's callbacks: one line each, and a count the driving thread can wait on.
class HostSpi : public CThostFtdcTraderSpiEx {
 public:
  void OnFrontConnected() override { Print("OnFrontConnected"); }
  void OnFrontDisconnected(int nReason) override { Print("OnFrontDisconnected reason=" + std::to_string(nReason)); }
  void OnHeartBeatWarning(int nTimeLapse) override {
    Print("OnHeartBeatWarning timeLapse=" + std::to_string(nTimeLapse));
  }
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
  void OnRtnOrder(const CThostFtdcOrderFieldEx* order) override {
    if (order == nullptr) return Print("OnRtnOrder (none)");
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

  bool WaitFor(int count) { return m_lines.WaitFor(count); }
  int Count() { return m_lines.Count(); }

 private:
  void Print(const std::string& line) { m_lines.Print(line); }

  hostconsole::CallbackLines m_lines;
};

using hostconsole::Step;

bool Drained() { return hostconsole::Drained(ctp::Control(), "TerminalHost"); }

std::string NewLocalId() {
  char localId[17] = {};
  CThostFtdcTraderApiEx::GetOrderLocalID(1, localId, sizeof localId);
  return localId;
}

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

int Run() {
  const auto sim = ctp::Control().StartSimCounter();
  sim->SetMarketPrice("cu1912", 48000);
  HostSpi spi;

  Step("CreateFtdcTraderApi(1), RegisterSpi, RegisterFront, Init");
  TraderApiPtr api(CThostFtdcTraderApiEx::CreateFtdcTraderApi(1));
  if (!api) return 1;
  api->m_nCounterType = 1;
  api->RegisterSpi(&spi);
  api->RegisterFront("127.0.0.1:41205");
  if (api->Init("flow") != 0 || !spi.WaitFor(1)) return 1;

  Step("ReqUserLogin");
  CThostFtdcReqUserLoginFieldEx login{};
  fixed_text::SetText(login.BrokerID, "9999");
  fixed_text::SetText(login.UserID, "host");
  fixed_text::SetText(login.Password, "host-password");
  if (api->ReqUserLogin(&login, 1) != 0 || !Drained() || api->m_nLoginStatus != 1) return 1;

  const std::string filled = NewLocalId();
  std::printf("-> ReqOrderInsert buy 1 cu1912 at 48010, localId=%s (crosses the market)\n", filled.c_str());
  CThostFtdcInputOrderFieldEx order = LimitOrder(filled, 48010);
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
  for (const CThostFtdcOrderField& known : sim->Orders()) {
    if (known.LimitPrice == 47000) fixed_text::SetText(cancel.OrderSysID, ctp::Text(known.OrderSysID));
  }
  cancel.ActionFlag = '0';
  cancel.RequestID = 4;
  if (api->ReqOrderAction(&cancel, 4) != 0 || !Drained()) return 1;

  Step("ReqQryOrder");
  CThostFtdcQryOrderFieldEx qryOrder{};
  if (api->ReqQryOrder(&qryOrder, 5) != 0 || !Drained()) return 1;
  Step("ReqQryTrade");
  CThostFtdcQryTradeFieldEx qryTrade{};
  if (api->ReqQryTrade(&qryTrade, 6) != 0 || !Drained()) return 1;

  Step("Release");
  api.reset();
  std::printf("TerminalHost: %d callbacks\n", spi.Count());
  return 0;
}

// Writes a PNG of each window the host shows into `folder` and lists the files.
void SavePictures(const std::string& folder) {
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  afx::PumpUntilIdle();
  QApplication::processEvents();
  const std::vector<std::string> written = afx::SaveWindowImages(folder);
  for (const std::string& path : written) std::printf("TerminalHost: picture %s\n", path.c_str());
  std::printf("TerminalHost: %zu pictures in %s\n", written.size(), folder.c_str());
  std::fflush(stdout);
}

}  // namespace

// With a product id, the host also stands as that installation's running main application
// after the order road, until the updater asks it to close. With --pictures <folder> it writes
// a PNG of each window it shows there once the order road is done. With --view <class> it shows
// only that view in a frame instead of running the order road. With --login-dialog it logs in
// through the trading login dialog instead, which --demo-login answers with the simulated
// counter's demo account. With --counter 2 or 3 the order road runs over the ma option or stock
// counter instead (1, the CTP futures counter, by default). With a display, or with --terminal,
// it is the terminal: the login dialog, then the main window with every trading view (--pictures
// then runs a scripted session and writes the window's picture); --road keeps the console road.
int main(int argc, char** argv) {
  int counterType = 1;
  std::string productId;
  std::string pictures;
  std::string viewClass;
  std::optional<LoginRoadOptions> loginRoad;
  bool terminal = false;
  bool road = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--terminal" || arg == "--road") {
      (arg == "--terminal" ? terminal : road) = true;
    } else if (arg == "--login-dialog" || arg == "--demo-login") {
      if (!loginRoad) loginRoad.emplace();
      loginRoad->demoAnswer = loginRoad->demoAnswer || arg == "--demo-login";
    } else if (arg == "--pictures" || arg == "--view" || arg == "--counter") {
      if (i + 1 >= argc) {
        std::fprintf(stderr, "TerminalHost: %s needs a value\n", argv[i]);
        return 2;
      }
      if (arg == "--pictures") {
        pictures = std::filesystem::absolute(argv[++i]).string();
      } else if (arg == "--counter") {
        const std::string_view type = argv[++i];
        if (type != "1" && type != "2" && type != "3") {
          std::fprintf(stderr, "TerminalHost: --counter takes 1, 2 or 3\n");
          return 2;
        }
        counterType = type[0] - '0';
      } else {
        viewClass = argv[++i];
      }
    } else {
      productId = argv[i];
    }
  }
  // With a display and nothing else asked, the host is the terminal a user works in.
  const bool hasDisplay =
      !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
  if (!road && !loginRoad && viewClass.empty() && productId.empty() && (hasDisplay || terminal)) {
    terminal = true;
  }
  if (terminal) {
    if (!hasDisplay && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    TerminalOptions options;
    options.counterType = counterType;
    options.pictures = pictures;
    return RunTerminal(options);
  }
  // The adapters, TradeCore and the login write their files beside the working directory: a
  // folder of this run's own, removed at the end, keeps them out of the caller's and of others'.
  const hostconsole::RunFolder work("TerminalHost");
  if (!work.Enter()) {
    std::fprintf(stderr, "TerminalHost: no working folder: %s\n", work.error().c_str());
    return 1;
  }
  // Windows need the application object; with no display they are drawn off screen.
  std::unique_ptr<QApplication> application;
  if (!pictures.empty() || !viewClass.empty() || loginRoad) {
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") &&
        qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
      qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    application = std::make_unique<QApplication>(argc, argv);
  }
  if (!viewClass.empty()) {
    // As the main application, the host loads its view library first; it stays to the end. Its
    // views take the terminal's colours.
    LoadTradeDesk();
    UseTerminalColours();
    // The order view and the returns view come up together, side by side, as the main
    // application shows them: either name brings both and the order road through them.
    const bool orderView = viewClass == "COrderView" || viewClass == "COrderRtnView";
    // The money bar reads its captions from the system folder: the host lays them out first.
    const bool accountBar = viewClass == "CAccountTB";
    if (accountBar && !PrepareAccountBarColumns(work.path())) {
      std::fprintf(stderr, "TerminalHost: the money bar's column settings could not be written\n");
    }
    int shown = orderView ? ShowView("COrderView", 1100, 200)
                          : accountBar ? ShowView("CAccountTB", 1100, 46) : ShowView(viewClass.c_str());
    if (shown == 0 && orderView) shown = ShowView("COrderRtnView", 1100, 260);
    std::unique_ptr<TradeSession> session;
    if (shown == 0 && orderView) {
      // The order view is registered with TradeCore: the login's news reach it, and the user then
      // leaves option mode.
      session = std::make_unique<TradeSession>(work.path());
      if (!session->LogIn()) return 1;
      afx::PumpUntilIdle();
      if (!ClearOptionModeAsUser()) std::fprintf(stderr, "TerminalHost: the order panel has no option box\n");
      afx::PumpUntilIdle();
      session->StepQuotes(3);
      afx::PumpUntilIdle();
      if (!PlaceOrdersAsUser()) return 1;
      afx::PumpUntilIdle();
      if (!session->CancelAndChaseAsUser()) return 1;
      afx::PumpUntilIdle();
      PrintReturnsAsShown();
    }
    if (shown == 0 && !pictures.empty()) SavePictures(pictures);
    return shown;
  }
  if (loginRoad) {
    loginRoad->pictures = pictures;
    return RunLoginRoad(*loginRoad);
  }
  std::unique_ptr<HostPresence> presence;
  if (!productId.empty()) {
    presence = std::make_unique<HostPresence>(productId.c_str());
    if (!presence->Present()) {
      std::fprintf(stderr, "TerminalHost: %s is already running\n", productId.c_str());
      return 1;
    }
  }
  const int result = counterType == 1 ? Run() : RunMaRoad(counterType);
  if (result != 0) std::fprintf(stderr, "TerminalHost: the order road stopped early\n");
  if (!pictures.empty()) SavePictures(pictures);
  if (presence && result == 0) {
    std::printf("TerminalHost: running as %s\n", productId.c_str());
    std::fflush(stdout);
    presence->RunUntilClosed();
  }
  return result;
}
