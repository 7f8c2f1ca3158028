// Placing orders from the panel costs the same however many orders the day holds: an order
// placed with Enter on "下单" to a recording trader, and a cancel-then-close of the automatic
// offset among as many resting orders, each with 10^2 and 10^4 orders in TradeCore's lists.
#include <benchmark/benchmark.h>

#include <QApplication>

#include <cstdlib>
#include <optional>
#include <string>

#include "Afx/AfxUi.h"
#include "Afx/AfxWin.h"
#include "TradeDesk/tests/OrderEntry/PanelUi.h"
#include "ShownOrderView.h"
#include "TestSupport/BenchFolder.h"
#include "TestSupport/FakeTrader.h"
#include "TradeBackend/BKOrderInterface.h"
#include "TradeCore/OrderPanelControl.h"
#include "TradeCore/TradeCore.h"
#include "TradeCore/TradeCoreControl.h"
#include "TradeDesk/OrderDlg.h"
#include "TradeDesk/OrderMessages.h"
#include "TradeDesk/OrderView.h"
#include "TradeDesk/TradeDeskResource.h"
#include "Win32/FixedText.h"

namespace {

CThostFtdcInstrumentFieldEx Record(const char* id, const char* exchange) {
  CThostFtdcInstrumentFieldEx record{};
  fixed_text::SetText(record.InstrumentID, id);
  fixed_text::SetText(record.ExchangeID, exchange);
  record.ProductClass = '0';
  record.VolumeMultiple = 10;
  return record;
}

// An order of the day as the counter's return left it in TradeCore's list.
CThostFtdcOrderFieldEx DayOrder(int number, const char* instrument, char status, char offset, int volume) {
  CThostFtdcOrderFieldEx order{};
  fixed_text::SetText(order.OrderLocalID, "B" + std::to_string(number));
  fixed_text::SetText(order.OrderSysID, std::to_string(100000 + number));
  fixed_text::SetText(order.InstrumentID, instrument);
  fixed_text::SetText(order.ExchangeID, "SHFE");
  order.Direction = '0';
  order.CombOffsetFlag[0] = offset;
  order.CombHedgeFlag[0] = '1';
  order.OrderStatus = status;
  order.VolumeTotalOriginal = volume;
  order.VolumeTotal = status == '0' ? 0 : volume;
  order.LimitPrice = 47000;
  return order;
}

// The order view of the futures counter, logged in to a recording trader that keeps nothing.
class ShownPanel {
 public:
  ShownPanel() {
    tradedesk_bench::StartTradeCore(folder_);
    tradecore::SetOrderLocalIdMaker(&MakeFakeOrderLocalId);
    tradecore::SetInstrumentTable({{"cu1912", "cu1912", "SHFE", 0, 10.0}, {"IF1912", "IF1912", "CFFEX", 1, 0.2}});
    tradecore::SetInstrumentRecords({Record("cu1912", "SHFE"), Record("IF1912", "CFFEX")});
    auto* trader = new FakeTrader(kCounterCtp);  // TradeCore's
    trader->quiet = true;
    trader->m_nConnectStatus = 1;
    trader->m_nLoginStatus = 1;
    tradecore::AttachTrader(trader);
    tradecore::SetSession("9999", "00012345", "bench-pw", "20191216");
    Order_SetOrderBeforeType(0);
    Order_iSetClearOrderType(0);
    frame_.emplace();
    frame_->view().SendMessage(WM_SENDGUITAIEXCHANGE);
    afx::PumpUntilIdle();
    COrderDlg& shown = panel();
    if (Ui(shown).optionBox().GetCheck() != 0) Ui(shown).optionBox().Click();
    Ui(shown).exchange().SetCurSel(3);
    Ui(shown).instrument().SetWindowText("cu1912");
    afx::PumpUntilIdle();
    Ui(shown).price().SetWindowText("47000");
    afx::PumpUntilIdle();
  }
  ~ShownPanel() {
    frame_.reset();
    tradecore::Reset();
    tradecore::SetOrderLocalIdMaker(nullptr);
  }
  ShownPanel(const ShownPanel&) = delete;
  ShownPanel& operator=(const ShownPanel&) = delete;

  COrderDlg& panel() { return *frame_->view().GetOrderDlg(); }

  // A short cu1912 position of five lots, three of them held by the resting close FillDay lists:
  // the user picks cu1912 from SHFE's list and switches the offset to automatic, so each order
  // cancels that close and closes the rest.
  void CloseAutomatically() {
    CThostFtdcInvestorPositionFieldEx position{};
    fixed_text::SetText(position.InstrumentID, "cu1912");
    position.PosiDirection = '3';
    position.HedgeFlag = '1';
    position.Position = 5;
    tradecore::AddPosition(position);
    COrderDlg& shown = panel();
    Ui(shown).exchange().SetCurSel(3);
    Command(IDC_CMB_EXCHANGE, CBN_SELCHANGE, Ui(shown).exchange());
    Ui(shown).instrument().SetCurSel(Ui(shown).instrument().FindStringExact(-1, "cu1912"));
    Command(IDC_CMB_INSTRUMENT, CBN_SELCHANGE, Ui(shown).instrument());
    Ui(shown).price().SetWindowText("47000");
    NMHDR header{shown.GetOpenCloseButton()->GetSafeHwnd(), IDC_BTN_OPENCLOSE, NM_VQDBUTTON_CLICK};
    shown.SendMessage(WM_NOTIFY, IDC_BTN_OPENCLOSE, reinterpret_cast<LPARAM>(&header));
    afx::PumpUntilIdle();
    if (!shown.IsAutoOpenClose()) std::abort();
  }

  // Enter released on "下单", as the user places an order.
  void PressEnterOnOrder() {
    Ui(panel()).orderButton().SetFocus();
    MSG msg{};
    msg.hwnd = Ui(panel()).orderButton().GetSafeHwnd();
    msg.message = WM_KEYUP;
    msg.wParam = VK_RETURN;
    static_cast<CWnd&>(panel()).PreTranslateMessage(&msg);
  }

 private:
  void Command(UINT id, UINT code, CWnd& control) {
    panel().SendMessage(WM_COMMAND, MAKEWPARAM(id, code), reinterpret_cast<LPARAM>(control.GetSafeHwnd()));
  }

  testing_support::BenchFolder folder_;
  std::optional<tradedesk_bench::ShownFrame> frame_;
};

// TradeCore's lists back to `count` orders: the day's filled orders, or resting closes of other
// instruments with the one in the way of the automatic close first.
void FillDay(int count, bool resting) {
  Order_ClearOrderList();
  if (resting) tradecore::AddOrderReturn(DayOrder(0, "cu1912", '3', '1', 3));
  for (int i = resting ? 1 : 0; i < count; ++i) {
    const std::string instrument = "x" + std::to_string(i % 97);
    tradecore::AddOrderReturn(DayOrder(i, instrument.c_str(), resting ? '3' : '0', resting ? '1' : '0', 1));
  }
}

constexpr int kRefillEvery = 500;  // orders placed before the lists are set back to their size

void Run(benchmark::State& state, bool cancelThenClose) {
  ShownPanel shown;
  const int count = static_cast<int>(state.range(0));
  COrderDlg& panel = shown.panel();
  Ui(panel).volume().SetWindowText(cancelThenClose ? "4" : "1");
  afx::PumpUntilIdle();
  FillDay(count, cancelThenClose);
  if (cancelThenClose) shown.CloseAutomatically();
  int placed = 0;
  for (auto _ : state) {
    shown.PressEnterOnOrder();
    if (++placed % kRefillEvery == 0) {
      state.PauseTiming();
      afx::PumpUntilIdle();  // the cancels' broadcasts
      FillDay(count, cancelThenClose);
      state.ResumeTiming();
    }
  }
  state.SetItemsProcessed(state.iterations());
}

void BM_PlaceOrder(benchmark::State& state) { Run(state, false); }
BENCHMARK(BM_PlaceOrder)->Arg(100)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_CancelThenClose(benchmark::State& state) { Run(state, true); }
BENCHMARK(BM_CancelThenClose)->Arg(100)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
