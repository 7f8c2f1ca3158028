#include "OrderDesk.h"

#include <QAbstractButton>
#include <QApplication>
#include <QWidget>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "Afx/AfxUi.h"
#include "Afx/AfxWin.h"
#include "CounterBridge/OrderStatus.h"
#include "TradeDesk/OrderDlg.h"
#include "TradeDesk/OrderErrDlg.h"
#include "TradeDesk/OrderRtnDlg.h"
#include "TradeDesk/OrderRtnView.h"
#include "TradeDesk/OrderMessages.h"
#include "TradeDesk/OrderView.h"
#include "TradeDesk/TradeDeskResource.h"
#include "Win32/Clock.h"
#include "CounterBridge/ThostFtdcTraderApiEx.h"
#include "TradeBackend/BKOrderInterface.h"
#include "TradeCore/TradeCore.h"
#include "TradeCore/OrderPanelControl.h"
#include "TradeCore/OrderPanelQueries.h"
#include "Vendors/Channel/SimCounter.h"
#include "Win32/FixedText.h"
#include "TradeCore/TradeCoreControl.h"
#include "Vendors/Ctp/CtpControl.h"
#include "Vendors/Ma/MaControl.h"
#include "Vendors/Ma/MaSimCounter.h"
#include "Win32/CodePage.h"
#include "Win32/NumberText.h"
#include "ModuleFiles.h"
#include "SimMarket.h"

namespace {

// Lets the road come to rest: the simulated counters' answers delivered and the windows' work
// done, until neither brings more. What the road does next waits for time to pass.
void SettleRoad() {
  constexpr int kRounds = 50;  // a road that never rests still lets time pass
  for (int round = 0; round < kRounds; ++round) {
    const bool drained = ctp::Control().WaitUntilDrained() && ma::OptControl().WaitUntilDrained() &&
                         ma::StkControl().WaitUntilDrained();
    if (afx::PumpUntilIdle() == 0 && drained) return;
  }
}

}  // namespace

bool PumpUntil(const std::function<bool()>& done, DWORD limitMs) {
  const DWORD start = GetTickCount();
  while (!done()) {
    SettleRoad();
    if (done()) break;
    if (GetTickCount() - start > limitMs) return false;
    Sleep(5);
  }
  afx::PumpUntilIdle();
  return true;
}

HMODULE LoadTradeDesk() {
  const std::string file = LoadableModuleFile(TK_TRADEDESK_LIBRARY);
  const HMODULE module = LoadLibraryA(file.c_str());
  if (module == nullptr) std::fprintf(stderr, "TerminalHost: %s could not be loaded\n", file.c_str());
  return module;
}

struct TradeSession::Counter {
  int counterType = kCounterCtp;
  // The simulated counter of the session: the CTP futures counter, or the ma option counter.
  std::shared_ptr<ctp::SimCounter> ctpSim;
  std::shared_ptr<ma::SimCounter> maSim;
  std::unique_ptr<SimMarket> market;
};

namespace {

void PublishThroughTradeCore(const CMemoryInfo& quote) { tradecore::PublishQuote(quote); }

// TradeCore's instrument table and records: the simulated counter's futures (product class '0').
void FillFuturesInstruments() {
  std::vector<tradecore::InstrumentEntry> table{{"al1912", "al1912", "SHFE", 0, 5.0}};
  std::vector<CThostFtdcInstrumentFieldEx> records;
  for (const vendor::SimInstrument& instrument : vendor::SimCounterSettings{}.instruments) {
    if (instrument.option) continue;  // the host's road trades futures only
    const bool cffex = instrument.exchangeId == "CFFEX";
    const double tick = instrument.instrumentId == "cu1912" ? 10.0 : (cffex ? 0.2 : 1.0);
    table.push_back({instrument.instrumentId.c_str(), instrument.instrumentId.c_str(), instrument.exchangeId.c_str(),
                     cffex ? 1 : 0, tick});
    CThostFtdcInstrumentFieldEx record{};
    fixed_text::SetText(record.InstrumentID, instrument.instrumentId);
    fixed_text::SetText(record.InstrumentName, instrument.instrumentId);
    fixed_text::SetText(record.ExchangeID, instrument.exchangeId);
    // The product is the id's leading letters ("cu" of "cu1912"): rates and margins are kept by it.
    const std::string& id = instrument.instrumentId;
    fixed_text::SetText(record.ProductID,
                        id.substr(0, static_cast<std::size_t>(std::find_if(id.begin(), id.end(), [](char c) {
                                                                  return c >= '0' && c <= '9';
                                                                }) - id.begin())));
    record.ProductClass = '0';
    record.VolumeMultiple = instrument.volumeMultiple;
    record.PriceTick = tick;
    records.push_back(record);
  }
  tradecore::SetInstrumentTable(table);
  tradecore::SetInstrumentRecords(records);
}

// The quote side's symbol of a listed option of the ma option counter: 'm', ";" and its number.
CString OptionQuoteSymbol(const ma::SimOption& option) { return CString(("m;" + option.number).c_str()); }

// The quote side of the ma option counter's listed options and of the stock under them, on the
// SSE: the instrument table links each contract code to its quote. The contracts themselves
// reach TradeCore's records from the counter's instrument answer after the login.
void FillOptionInstruments() {
  std::vector<tradecore::InstrumentEntry> table{{"600000", "600000", "SSE", 2, 0.01}};
  for (const ma::SimOption& option : ma::DefaultSimOptions()) {
    table.push_back({option.code.c_str(), OptionQuoteSymbol(option), "SSE", 4, 0.0001});
  }
  tradecore::SetInstrumentTable(table);
  tradecore::SetInstrumentRecords({});
}

// The simulated market of the ma option counter: each listed option from the counter's price.
std::vector<SimMarket::Instrument> OptionMarket() {
  std::vector<SimMarket::Instrument> market{{27, "600000", 10.0, 0.01}};
  const std::map<std::string, double> prices = ma::DefaultSimOptionPrices();
  for (const ma::SimOption& option : ma::DefaultSimOptions()) {
    market.push_back({'m', OptionQuoteSymbol(option), prices.at(option.number), 0.0001});
  }
  return market;
}

// Two SSE stocks for the ma stock counter (product class '7', as the stock panel asks for them).
void FillStockInstruments() {
  const char* const codes[] = {"600000", "601398"};
  std::vector<tradecore::InstrumentEntry> table;
  std::vector<CThostFtdcInstrumentFieldEx> records;
  for (const char* code : codes) {
    table.push_back({code, code, "SSE", 2, 0.01});
    CThostFtdcInstrumentFieldEx record{};
    fixed_text::SetText(record.InstrumentID, code);
    fixed_text::SetText(record.InstrumentName, code);
    fixed_text::SetText(record.ExchangeID, "SSE");
    record.ProductClass = '7';
    record.VolumeMultiple = 1;
    record.PriceTick = 0.01;
    records.push_back(record);
  }
  tradecore::SetInstrumentTable(table);
  tradecore::SetInstrumentRecords(records);
}

}  // namespace

TradeSession::TradeSession(const std::filesystem::path& work, int counterType)
    : counter_(std::make_unique<Counter>()) {
  counter_->counterType = counterType;
  std::ofstream(work / "config_ctp.ini") << "[FdtcSettings]\r\nUserProductInfo=TERMINAL\r\n";
  BKOrderInterface::GetBKInterface().SetSysPath(work.string().c_str());
  tradecore::SetLogFolder(work.string().c_str());
  tradecore::SetTraderFactory([](int type) { return CThostFtdcTraderApiEx::CreateFtdcTraderApi(type); });
  tradecore::SetOrderLocalIdMaker(&CThostFtdcTraderApiEx::GetOrderLocalID);
  if (counterType == kCounterJz) {
    FillOptionInstruments();
    counter_->maSim = ma::OptControl().StartSimCounter();
    counter_->market = std::make_unique<SimMarket>(OptionMarket(), &PublishThroughTradeCore);
    return;
  }
  if (counterType == kCounterJzStk) {
    FillStockInstruments();
    // The counter fills the user's buy at its price of 601398.
    ma::SimCounterSettings settings;
    settings.marketPrices[kStockBought] = number_text::LeadingReal(kStockFillPrice);
    counter_->maSim = ma::StkControl().StartSimCounter(settings);
    counter_->market = std::make_unique<SimMarket>(
        std::vector<SimMarket::Instrument>{{27, "600000", 10.0, 0.01}, {27, "601398", 5.0, 0.01}},
        &PublishThroughTradeCore);
    return;
  }
  FillFuturesInstruments();
  // The host's counter holds a tenth of a position's cost as its margin.
  vendor::SimCounterSettings settings;
  settings.marginRatio = 0.1;
  auto sim = ctp::Control().StartSimCounter(settings);
  sim->SetMarketPrice("cu1912", 48000);
  counter_->ctpSim = sim;
  counter_->market = std::make_unique<SimMarket>(
      std::vector<SimMarket::Instrument>{{9, "cu1912", 48000, 10},
                                         {9, "rb2001", 3500, 1},
                                         {9, "m2001", 2700, 1},
                                         {9, "SR001", 5400, 1},
                                         {9, "IF1912", 3900, 0.2}},
      &PublishThroughTradeCore);
}

TradeSession::~TradeSession() {
  tradecore::Reset();  // ends the adapter before the stand-in forgets its counter
  tradecore::SetTraderFactory(nullptr);
  tradecore::SetOrderLocalIdMaker(nullptr);
  counter_->market.reset();
  counter_->ctpSim.reset();
  counter_->maSim.reset();
  switch (counter_->counterType) {
    case kCounterJz: ma::OptControl().Reset(); break;
    case kCounterJzStk: ma::StkControl().Reset(); break;
    default: ctp::Control().Reset(); break;
  }
}

bool TradeSession::LogIn() {
  Order_SetBrokerID("9999");
  tradecore::SetWaitTimes(3000, 3000);
  const bool loggedIn = Order_InitialOrder("127.0.0.1", "41205", "host", "host-password", kCounterCtp, "", 0) &&
                        Order_IsLogin() != 0;
  std::printf("TerminalHost: %s through TradeCore as %s\n", loggedIn ? "logged in" : "could not log in",
              Order_GetUserID().GetString());
  std::fflush(stdout);
  return loggedIn;
}

void TradeSession::StepQuotes(int steps) {
  for (int step = 0; step < steps; ++step) counter_->market->Step();
}

double TradeSession::LastPrice(const char* symbol) const { return counter_->market->LastPrice(symbol); }

bool ClickButtonAsUser(HWND within, const char* caption) {
  QWidget* window = afx::WidgetOf(within);
  if (window == nullptr) return false;
  const QString text = QString::fromStdString(win32::ToUtf8(caption));
  for (QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
    if (button->text() != text || !button->isEnabled()) continue;
    button->click();
    return true;
  }
  return false;
}

bool ClearOptionModeAsUser(HWND within) {
  const QString option = QString::fromStdString(win32::ToUtf8("期权"));
  QList<QWidget*> windows = QApplication::topLevelWidgets();
  if (within != nullptr) windows = {afx::WidgetOf(within)};
  for (QWidget* window : windows) {
    if (window == nullptr) continue;
    for (QAbstractButton* box : window->findChildren<QAbstractButton*>()) {
      if (box->text() != option || !box->isCheckable()) continue;
      if (box->isChecked() && box->isEnabled()) box->click();
      return true;
    }
  }
  return false;
}

CView* ShownViewOf(const CRuntimeClass* viewClass) {
  // A frame holds its views as panes numbered from the first pane's id.
  constexpr UINT kPanesLooked = 16;
  for (HWND window : afx::TopLevelWindows()) {
    auto* frame = DYNAMIC_DOWNCAST(CFrameWnd, CWnd::FromHandle(window));
    if (frame == nullptr) continue;
    if (CView* view = frame->GetActiveView(); view != nullptr && view->IsKindOf(viewClass)) return view;
    for (UINT id = AFX_IDW_PANE_FIRST; id < AFX_IDW_PANE_FIRST + kPanesLooked; ++id) {
      CWnd* pane = frame->GetDlgItem(static_cast<int>(id));
      if (pane != nullptr && pane->IsKindOf(viewClass)) return static_cast<CView*>(pane);
    }
  }
  return nullptr;
}

namespace {

template <class View>
View* ShownView() {
  return static_cast<View*>(ShownViewOf(RUNTIME_CLASS(View)));
}

COrderView* ShownOrderView() { return ShownView<COrderView>(); }

namespace {

// The order panel of `shown`, else of the order view shown; null (and told) without one.
COrderDlg* ShownPanel(COrderView* shown) {
  COrderView* view = shown != nullptr ? shown : ShownOrderView();
  if (view == nullptr || view->GetOrderDlg() == nullptr) {
    std::fprintf(stderr, "TerminalHost: no order panel is shown\n");
    return nullptr;
  }
  return view->GetOrderDlg();
}

}  // namespace

// Picks a list entry as the user does: the panel hears of the change.
void Pick(COrderDlg& panel, UINT id, int index) {
  auto* list = static_cast<CComboBox*>(panel.GetDlgItem(static_cast<int>(id)));
  list->SetCurSel(index);
  panel.SendMessage(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(id), CBN_SELCHANGE), reinterpret_cast<LPARAM>(list->GetSafeHwnd()));
}

// Picks the exchange whose entry starts with `exchange` ("SSE" of "SSE-上交所").
void PickExchange(COrderDlg& panel, const char* exchange) {
  auto* list = static_cast<CComboBox*>(panel.GetDlgItem(IDC_CMB_EXCHANGE));
  for (int index = 0; index < list->GetCount(); ++index) {
    CString entry;
    list->GetLBText(index, entry);
    if (entry.Find(exchange) == 0) return Pick(panel, IDC_CMB_EXCHANGE, index);
  }
}

void PlaceAsUser(COrderDlg& panel, int direction, int offset, const char* instrument, const char* price,
                 const char* volume, const char* exchange = "SHFE") {
  PickExchange(panel, exchange);
  Pick(panel, IDC_CMB_DIRECTION, direction);
  Pick(panel, IDC_CMB_OFFSET, offset);
  panel.SetDlgItemText(IDC_CMB_INSTRUMENT, instrument);
  // The instrument brings its quote's price first; the user's price replaces it.
  afx::PumpUntilIdle();
  panel.SetDlgItemText(IDC_EDT_PRICE, price);
  panel.SetDlgItemText(IDC_EDT_VOLUME, volume);
  afx::PumpUntilIdle();
  static_cast<CButton*>(panel.GetDlgItem(IDC_BTN_ORDER))->Click();
}


}  // namespace

bool PlaceOrdersAsUser(COrderView* shown) {
  COrderView* view = shown != nullptr ? shown : ShownOrderView();
  if (view == nullptr || view->GetOrderDlg() == nullptr || view->GetErrDlg() == nullptr) {
    std::fprintf(stderr, "TerminalHost: no order panel is shown\n");
    return false;
  }
  COrderDlg& panel = *view->GetOrderDlg();
  // The host's user has switched the confirmation off.
  Order_SetOrderBeforeType(0);
  // A limit above the moving market: it fills at once, at the market price.
  PlaceAsUser(panel, 0, 0, "cu1912", "49000", "2");
  std::vector<CThostFtdcTradeFieldEx> trades;
  const bool filled = PumpUntil([&] {
    Order_GetTradeList(trades);
    return !trades.empty();
  });
  if (!filled) {
    std::vector<CThostFtdcOrderFieldEx> orders;
    Order_GetOrderList(orders);
    for (const auto& order : orders) {
      std::fprintf(stderr, "TerminalHost: order %s status %c %s\n", order.InstrumentID, order.OrderStatus,
                   win32::ConsoleText(order.StatusMsg).c_str());
    }
  }
  if (filled) {
    std::printf("TerminalHost: order %s filled %d at %.0f\n", trades[0].InstrumentID, trades[0].Volume,
                trades[0].Price);
  }
  // A buy far below the market rests in the counter's book.
  PlaceAsUser(panel, 0, 0, "cu1912", "40000", "1");
  std::vector<CThostFtdcOrderFieldEx> orders;
  const bool resting = PumpUntil([&] {
    Order_GetOrderList(orders);
    for (const auto& order : orders) {
      if (order.OrderStatus == '3' && order.LimitPrice == 40000) return true;
    }
    return false;
  });
  if (resting) std::printf("TerminalHost: order cu1912 resting at 40000\n");
  COrderErrDlg& errors = *view->GetErrDlg();
  PlaceAsUser(panel, 1, 1, "rb2001", "3500", "1");
  const bool refused = PumpUntil([&] { return errors.GetCount() > 0; });
  if (refused) {
    CString text;
    errors.GetDlgItem(IDC_STC_ERR_TEXT)->GetWindowText(text);
    std::printf("TerminalHost: close refused: %s\n", win32::ConsoleText(text.GetString()).c_str());
  }
  std::fflush(stdout);
  return filled && resting && refused;
}

int PrintReturnsAsShown(COrderRtnView* shown) {
  COrderRtnView* view = shown != nullptr ? shown : ShownView<COrderRtnView>();
  if (view == nullptr || view->GetOrderRtnDlg() == nullptr) return -1;
  CListCtrlEx& list = view->GetOrderRtnDlg()->GetList();
  namespace columns = order_rtn_columns;
  for (int row = 0; row < list.GetItemCount(); ++row) {
    const auto cell = [&](int column) { return win32::ConsoleText(list.GetItemText(row, column).GetString()); };
    std::printf("TerminalHost: returns row %d: %s %s %s traded %s of %s: %s\n", row + 1,
                cell(columns::kInstrument).c_str(), cell(columns::kDirection).c_str(), cell(columns::kStatus).c_str(),
                cell(columns::kVolumeTraded).c_str(), cell(columns::kVolumeOriginal).c_str(),
                cell(columns::kStatusMsg).c_str());
  }
  std::fflush(stdout);
  return list.GetItemCount();
}

namespace {

// A press of a button in the action cell of a row, as the list tells its page.
void PressRowButton(COrderRtnDlg& page, int row, const char* caption) {
  int pressedRow = row;
  page.SendMessage(WM_LISTCTRL_CELLBTN, reinterpret_cast<WPARAM>(&pressedRow), reinterpret_cast<LPARAM>(caption));
}

// The row of an order by its local id; -1 when none.
int RowOf(CListCtrlEx& list, const CString& localID) {
  for (int row = 0; row < list.GetItemCount(); ++row) {
    if (list.GetItemText(row, order_rtn_columns::kOrderLocalID) == localID) return row;
  }
  return -1;
}

// The newest kept order at the price with that status; an empty record when none.
CThostFtdcOrderFieldEx KeptOrder(double price, char status) {
  std::vector<CThostFtdcOrderFieldEx> orders;
  Order_GetOrderList(orders);
  for (auto order = orders.rbegin(); order != orders.rend(); ++order) {
    if (order->OrderStatus == status && order->LimitPrice == price) return *order;
  }
  return CThostFtdcOrderFieldEx{};
}

// The newest kept order at the price that the counter works: the counters tell a working order by
// different statuses.
CThostFtdcOrderFieldEx WorkingOrder(double price) {
  std::vector<CThostFtdcOrderFieldEx> orders;
  Order_GetOrderList(orders);
  for (auto order = orders.rbegin(); order != orders.rend(); ++order) {
    if (order_status::Works(order->OrderStatus) && order->LimitPrice == price) return *order;
  }
  return CThostFtdcOrderFieldEx{};
}

}  // namespace

bool PlaceStockOrdersAsUser(COrderView* shown) {
  COrderDlg* shownPanel = ShownPanel(shown);
  if (shownPanel == nullptr) return false;
  COrderDlg& panel = *shownPanel;
  Order_SetOrderBeforeType(0);
  // At the counter's price it fills at once; far below it rests.
  PlaceAsUser(panel, 0, 0, kStockBought, kStockFillPrice, kStockBoughtShares, "SSE");
  std::vector<CThostFtdcTradeFieldEx> trades;
  const bool filled = PumpUntil([&] {
    Order_GetTradeList(trades);
    return !trades.empty();
  });
  if (filled) {
    std::printf("TerminalHost: order %s filled %d at %.2f\n", trades[0].InstrumentID, trades[0].Volume, trades[0].Price);
  }
  PlaceAsUser(panel, 0, 0, kStockBought, kStockRestingPrice, "100", "SSE");
  const bool resting = PumpUntil([] { return WorkingOrder(number_text::LeadingReal(kStockRestingPrice)).OrderLocalID[0] != '\0'; });
  if (resting) std::printf("TerminalHost: order %s resting at %s\n", kStockBought, kStockRestingPrice);
  std::fflush(stdout);
  return filled && resting;
}

namespace {

// Picks the entry that reads `text` in the panel's list `id`; false when the list has none.
bool PickText(COrderDlg& panel, UINT id, const char* text) {
  auto* list = static_cast<CComboBox*>(panel.GetDlgItem(static_cast<int>(id)));
  const int index = list->FindStringExact(-1, text);
  if (index < 0) return false;
  Pick(panel, id, index);
  afx::PumpUntilIdle();
  return true;
}

// A single option order as the user makes it on the option panel: the SSE, a plain (one-leg)
// order, the underlying, "买入认购期权", the month and strike from their lists, an opening, the
// price and volume typed, then "下单". False when a list lacks what the user looks for.
bool PlaceOptionAsUser(COrderDlg& panel, const char* price) {
  PickExchange(panel, "SSE");
  afx::PumpUntilIdle();
  Pick(panel, IDC_CMB_STRATEGY, 0);
  const bool picked = PickText(panel, IDC_CMB_INSTRUMENT, kOptionUnderlying) &&
                      PickText(panel, IDC_CMB_DIRECTION, "买入认购期权") &&
                      PickText(panel, IDC_CMB_YEARMONTH, kOptionMonth) &&
                      PickText(panel, IDC_CMB_STRIKE, kOptionStrike) && PickText(panel, IDC_CMB_OFFSET, "开仓");
  if (!picked) {
    std::fprintf(stderr, "TerminalHost: the option panel does not list %s %s %s\n", kOptionUnderlying, kOptionMonth,
                 kOptionStrike);
    return false;
  }
  panel.SetDlgItemText(IDC_EDT_PRICE, price);
  panel.SetDlgItemText(IDC_EDT_VOLUME, "1");
  afx::PumpUntilIdle();
  static_cast<CButton*>(panel.GetDlgItem(IDC_BTN_ORDER))->Click();
  return true;
}

}  // namespace

bool PlaceOptionOrdersAsUser(COrderView* shown) {
  COrderDlg* shownPanel = ShownPanel(shown);
  if (shownPanel == nullptr) return false;
  COrderDlg& panel = *shownPanel;
  Order_SetOrderBeforeType(0);
  // At the counter's price it fills at once; below it rests.
  std::vector<CThostFtdcTradeFieldEx> trades;
  const bool filled = PlaceOptionAsUser(panel, kOptionFillPrice) && PumpUntil([&] {
                        Order_GetTradeList(trades);
                        return !trades.empty();
                      });
  if (filled) {
    std::printf("TerminalHost: order %s filled %d at %.4f\n", trades[0].InstrumentID, trades[0].Volume, trades[0].Price);
  }
  const bool resting =
      PlaceOptionAsUser(panel, kOptionRestingPrice) &&
      PumpUntil([] { return WorkingOrder(number_text::LeadingReal(kOptionRestingPrice)).OrderLocalID[0] != '\0'; });
  if (resting) std::printf("TerminalHost: order %s resting at %s\n", kOptionBought, kOptionRestingPrice);
  std::fflush(stdout);
  return filled && resting;
}

bool CancelRestingAsUser(COrderRtnView* shown, double price) {
  COrderRtnView* view = shown != nullptr ? shown : ShownView<COrderRtnView>();
  if (view == nullptr || view->GetOrderRtnDlg() == nullptr) return false;
  COrderRtnDlg& page = *view->GetOrderRtnDlg();
  const CThostFtdcOrderFieldEx kept = WorkingOrder(price);
  const CString resting(kept.OrderLocalID);
  const int restingRow = RowOf(page.GetList(), resting);
  if (resting.IsEmpty() || restingRow < 0) return false;
  PressRowButton(page, restingRow, "撤");
  // Cancelled once TradeCore's record and the row both say so: on the ma counters the end comes
  // with TradeCore's own order query after the cancel's answer, and the row hears of it after.
  const bool cancelled = PumpUntil([&] {
    return KeptOrder(price, '5').OrderLocalID == std::string(resting.GetString()) &&
           page.GetList().GetItemText(restingRow, order_rtn_columns::kStatus) == Order_GetOrderStatusMsg('5');
  });
  if (cancelled) {
    std::printf("TerminalHost: order %s at %g cancelled from the returns list\n", kept.InstrumentID, price);
  }
  std::fflush(stdout);
  return cancelled;
}

bool TradeSession::CancelAndChaseAsUser() {
  COrderRtnView* returnsView = ShownView<COrderRtnView>();
  COrderView* orderView = ShownOrderView();
  if (returnsView == nullptr || returnsView->GetOrderRtnDlg() == nullptr || orderView == nullptr ||
      orderView->GetOrderDlg() == nullptr) {
    std::fprintf(stderr, "TerminalHost: no returns list is shown\n");
    return false;
  }
  COrderRtnDlg& page = *returnsView->GetOrderRtnDlg();
  CListCtrlEx& list = page.GetList();
  // The host's user has switched the confirmations off.
  Order_bSetCancelOrderBeforeStatus(0);
  Order_bSetChangeOrderBeforeStatus(0);
  const bool cancelled = CancelRestingAsUser(returnsView, 40000);

  PlaceAsUser(*orderView->GetOrderDlg(), 0, 0, "cu1912", "40000", "3");
  CThostFtdcOrderFieldEx chased{};
  const bool rests = PumpUntil([&] {
    chased = KeptOrder(40000, '3');
    return chased.VolumeTotalOriginal == 3;
  });
  const bool partFilled = rests &&
                          counter_->ctpSim != nullptr &&
                          counter_->ctpSim->Fill(fixed_text::Text(chased.ExchangeID), fixed_text::Text(chased.OrderSysID), 1) &&
                          PumpUntil([&] { return KeptOrder(40000, '1').VolumeTotal == 2; });
  const int chasedRow = RowOf(list, CString(chased.OrderLocalID));
  if (!partFilled || chasedRow < 0) {
    std::fprintf(stderr, "TerminalHost: the order to chase did not rest and part fill\n");
    return false;
  }
  PressRowButton(page, chasedRow, "追");
  afx::PumpUntilIdle();
  CWnd* dialog = CWnd::FindWindow(nullptr, "改价追单");
  if (dialog == nullptr) {
    std::fprintf(stderr, "TerminalHost: no chase dialog came up\n");
    return false;
  }
  CWnd* spin = dialog->GetDlgItem(2075);
  dialog->SendMessage(WM_VSCROLL, MAKEWPARAM(SB_LINEUP, 0), reinterpret_cast<LPARAM>(spin->GetSafeHwnd()));
  // The spin keeps the price within the day's limits: one tick up from below the lower limit is
  // the lower limit.
  CString newPrice;
  dialog->GetDlgItemText(2005, newPrice);
  const double price = number_text::LeadingReal(newPrice.GetString());
  static_cast<CButton*>(dialog->GetDlgItem(IDOK))->Click();
  CThostFtdcOrderFieldEx replacement{};
  const bool chasedOut = PumpUntil([&] {
    replacement = KeptOrder(price, '3');
    return CWnd::FindWindow(nullptr, "改价追单") == nullptr && replacement.VolumeTotal > 0;
  });
  if (chasedOut) {
    std::printf("TerminalHost: order cu1912 of 3 at 40000, 1 filled, chased: replacement of %d resting at %.0f\n",
                replacement.VolumeTotal, replacement.LimitPrice);
  } else {
    std::fprintf(stderr, "TerminalHost: the chased order was not replaced\n");
  }
  std::fflush(stdout);
  return cancelled && chasedOut;
}

