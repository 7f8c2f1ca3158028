/*
 * Refills the panel's lists when an exchange is chosen. ExchangeChosen strips the display suffix
 * after the dash and clears every instrument, strike and month list along with the catalog's
 * strikes. It then fills either plain instruments from TradeCore or option underlyings and months
 * through OptionCatalog, and finally rebuilds the strategy list. Choosing the default instrument
 * posts CBN_SELCHANGE to the panel, so the panel's own selection handling runs later from the
 * message queue, not inside this call.
 */
#include "ExchangeLists.h"

#include "ContractSelector.h"
#include "CounterFamily.h"
#include "OptionCatalog.h"
#include "PanelControls.h"
#include "PanelText.h"
#include "TradeCore/OrderPanelData.h"
#include "TradeCore/OrderPanelQueries.h"
#include "TradeCore/TradeCore.h"
#include "TradeDesk/CommonKeyDefs.h"
#include "TradeDesk/TradeDeskResource.h"

namespace tradedesk {
namespace {

constexpr const char* kCommonStrategies[] = {"一般单式",       "Price 价格",     "Time 时间价差", "Straddles 跨式",
                                             "Strangles 勒式", "Reversals 逆转", "自选组合"};
constexpr const char* kCzceStrategies[] = {"组合(郑)STD 跨式", "组合(郑)STG 宽跨式"};

}  // namespace

void ExchangeLists::ExchangeChosen() {
  if (c_.m_cmbExchange.GetCurSel() < 0) return;
  CString exchange = SelectedText(c_.m_cmbExchange);
  if (exchange.IsEmpty()) return;
  const int dash = exchange.Find('-');
  // "CZCE-郑商所" becomes "CZCE"; a text with no dash, or one that starts with it, stays whole.
  if (dash >= 1) exchange = exchange.Left(dash);

  c_.m_cmbInstrument.ResetContent();
  c_.m_acInstrument.ClearWords();
  for (CComboBox* list : {static_cast<CComboBox*>(&c_.m_cmbInstrument1), &c_.m_cmbStrike, &c_.m_cmbStrike1,
                          &c_.m_cmbYearMonth, &c_.m_cmbYearMonth1}) {
    list->ResetContent();
  }
  // Strikes are cleared on every change, but contracts only when option records are found, so an
  // option exchange without records keeps the previous contracts.
  options_.ClearStrikes();
  if (!c_.OptionMode()) {
    FillPlainInstruments(exchange);
  } else {
    FillOptionInstruments(exchange);
  }
  FillStrategies(exchange);
}

void ExchangeLists::FillStrategies(const CString& exchange) {
  // The selected index is kept across the refill; when the list gets shorter, for example leaving
  // CZCE, an index past its end leaves the list with no selection.
  const int strategy = c_.m_cmbStrategy.GetCurSel();
  c_.m_cmbStrategy.ResetContent();
  for (const char* entry : kCommonStrategies) c_.m_cmbStrategy.AddString(entry);
  if (exchange == "CZCE") {
    for (const char* entry : kCzceStrategies) c_.m_cmbStrategy.AddString(entry);
  }
  c_.m_cmbStrategy.SetCurSel(strategy);
}

void ExchangeLists::SelectSecondInstrument() {
  c_.m_cmbInstrument.SetCurSel(1);
  // SetCurSel sends no notification, so the change message is posted to run the panel's instrument
  // handling.
  panel_.PostMessage(WM_COMMAND, MAKEWPARAM(IDC_CMB_INSTRUMENT, CBN_SELCHANGE),
                     reinterpret_cast<LPARAM>(c_.m_cmbInstrument.GetSafeHwnd()));
}

void ExchangeLists::FillPlainInstruments(const CString& exchange) {
  const CounterFamily family = CurrentCounterFamily();
  tradecore::InstrumentRecords instruments;
  if (family != CounterFamily::None) {
    // The None family skips the query, so having no trader object ends in the empty-list message.
    Order_GetInstrumentByExh(exchange, family == CounterFamily::Stock ? '7' : '0', instruments);
  }
  if (instruments.empty()) {
    AfxMessageBox("商品合约为空。");
    return;
  }
  for (const CThostFtdcInstrumentFieldEx& instrument : instruments) {
    const CString id(instrument.InstrumentID);
    c_.m_cmbInstrument.AddString(id);
    c_.m_acInstrument.AddWord(id);
  }
  if (c_.m_cmbInstrument.GetCount() > 0) SelectSecondInstrument();
}

void ExchangeLists::FillOptionInstruments(const CString& exchange) {
  const bool stockOptions = exchange == "SSE" || exchange == "SZE";
  tradecore::InstrumentRecords instruments;
  Order_GetInstrumentByExh(exchange, exchange == "CFFEX" || stockOptions ? '5' : '1', instruments);
  // Finding nothing leaves the previous contracts and row 1's completion words in place.
  if (instruments.empty()) return;
  options_.ClearContracts();
  c_.m_acInstrument1.ClearWords();
  ListOptions(instruments, stockOptions);
  if (c_.m_cmbInstrument.GetCount() == 0) return;
  c_.m_cmbYearMonth.SetCurSel(0);
  c_.m_cmbYearMonth1.SetCurSel(0);
  SelectSecondInstrument();
  c_.m_cmbInstrument1.SetCurSel(0);
  // Row 1 is chosen directly, with its strikes refilled, while row 2 follows from the posted
  // message.
  selector_.ChooseRowOne(SelectedText(c_.m_cmbInstrument1), true);
}

void ExchangeLists::ListOptions(const tradecore::InstrumentRecords& instruments, bool stockOptions) {
  // Each new underlying goes to both rows' combos and completion lists, once each, in the order
  // List first met them.
  const OptionCatalog::Listed listed = options_.List(instruments, stockOptions);
  for (const CString& underlying : listed.underlyings) {
    c_.m_cmbInstrument.AddString(underlying);
    c_.m_acInstrument.AddWord(underlying);
    c_.m_cmbInstrument1.AddString(underlying);
    c_.m_acInstrument1.AddWord(underlying);
  }
  for (const CString& month : listed.months) {
    c_.m_cmbYearMonth.AddString(month);
    c_.m_cmbYearMonth1.AddString(month);
  }
}

}  // namespace tradedesk
