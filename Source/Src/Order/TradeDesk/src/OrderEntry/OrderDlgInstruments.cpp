// The order panel's instrument selectors: the exchange list with the instruments or option
// underlyings, months and strikes it lists, the combination list with its second row, the
// forming of an option contract id from the selectors, and the handlers of those lists.
#include "CounterFamily.h"
#include "OptionContractId.h"
#include "PanelText.h"
#include "SpinValues.h"
#include "StrategyBox.h"
#include "TradeCore/OptionIds.h"
#include "TradeCore/OrderPanelData.h"
#include "TradeCore/OrderPanelQueries.h"
#include "TradeCore/TradeCore.h"
#include "TradeDesk/CommonKeyDefs.h"
#include "OptionCatalog.h"
#include "PanelToggles.h"
#include "TradeDesk/OrderDlg.h"
#include "TradeDesk/TradeDeskResource.h"

using tradedesk::CounterFamily;
using tradedesk::CurrentCounterFamily;
using tradedesk::kCustomStrategy;
using tradedesk::kCzceStraddle;
using tradedesk::kCzceStrangle;
using tradedesk::SelectExact;
using tradedesk::SelectedText;
using tradedesk::TextOf;

namespace {

// The id TradeCore keeps for an instrument the user typed: the box upper-cases the text, while
// SHFE and DCE ids are lower case. TradeCore finds it either way; the orders and the look-ups
// that follow use its own id.
CString OwnInstrumentID(const CString& typed) {
  // TradeCore's id is used only when it differs from the typed text by case alone. For example,
  // typed "CU2409" with a TradeCore id of "cu2409" gives "cu2409". An empty or different id keeps
  // the typed text.
  const CString own = Order_GetInstrumentID(Order_GetSymbolID(typed));
  return !own.IsEmpty() && own.CompareNoCase(typed) == 0 ? own : typed;
}

// List positions matter: handlers compare the strategy index against kCustomStrategy,
// kCzceStraddle and kCzceStrangle. The CZCE entries are appended after all the common ones.
constexpr const char* kCommonStrategies[] = {"一般单式",       "Price 价格",     "Time 时间价差", "Straddles 跨式",
                                             "Strangles 勒式", "Reversals 逆转", "自选组合"};
constexpr const char* kCzceStrategies[] = {"组合(郑)STD 跨式", "组合(郑)STG 宽跨式"};
// The CZCE combinations: the second leg is the same side of the other option type.
constexpr int kOtherOptionType[] = {2, 3, 0, 1};

// Every pointer passed in is dereferenced, so none may be null.
void Show(std::initializer_list<CWnd*> windows, bool show) {
  for (CWnd* window : windows) window->ShowWindow(show ? SW_SHOW : SW_HIDE);
}

// Option mode always gives 'm', whatever the exchange. Otherwise SSE and SZE each have their own
// market, and every other exchange shares 9.
unsigned char QuoteMarket(const CString& exchangeID, bool optionMode) {
  if (optionMode) return 'm';
  if (exchangeID == "SSE") return 27;
  if (exchangeID == "SZE") return 26;
  return 9;
}

}  // namespace

// Holds references to one row's controls and its contract, so the same selection code serves both
// rows. A row built here is only as valid as the dialog's members it refers to.
struct COrderDlg::OptionRow {
  CComboBox& direction;
  CComboBox& strike;
  CComboBox& yearMonth;
  CXTipComboBox& instrument;
  RowContract& contract;
};

// PanelRow::Two maps to the unsuffixed controls and m_row; any other value maps to the "1"
// controls and m_row1.
COrderDlg::OptionRow COrderDlg::RowOf(PanelRow row) {
  if (row == PanelRow::Two) return {m_cmbDirection, m_cmbStrike, m_cmbYearMonth, m_cmbInstrument, m_row};
  return {m_cmbDirection1, m_cmbStrike1, m_cmbYearMonth1, m_cmbInstrument1, m_row1};
}

// ---------------------------------------------------------------------------------------------
// Exchange and combination lists

void COrderDlg::OnSelchangeExchange() {
  // Text from the first dash onward is cut, unless the dash is the first character. For example,
  // "SSE-x" becomes "SSE".
  if (m_cmbExchange.GetCurSel() < 0) return;
  CString exchange = SelectedText(m_cmbExchange);
  if (exchange.IsEmpty()) return;
  const int dash = exchange.Find('-');
  if (dash >= 1) exchange = exchange.Left(dash);

  // Both rows' instrument, strike and month lists and the catalog's strikes are cleared before
  // refilling, so nothing from the previous exchange remains.
  m_cmbInstrument.ResetContent();
  m_acInstrument.ClearWords();
  for (CComboBox* list : {static_cast<CComboBox*>(&m_cmbInstrument1), &m_cmbStrike, &m_cmbStrike1, &m_cmbYearMonth,
                          &m_cmbYearMonth1}) {
    list->ResetContent();
  }
  m_options->ClearStrikes();
  if (m_chkOption.GetCheck() == 0) {
    FillPlainInstruments(exchange);
  } else {
    FillOptionInstruments(exchange);
  }

  // The strategy index is kept across the rebuild. If the old index was a CZCE entry and the new
  // exchange is not CZCE, SetCurSel gets an index past the end and leaves no selection.
  const int strategy = m_cmbStrategy.GetCurSel();
  m_cmbStrategy.ResetContent();
  for (const char* entry : kCommonStrategies) m_cmbStrategy.AddString(entry);
  if (exchange == "CZCE") {
    for (const char* entry : kCzceStrategies) m_cmbStrategy.AddString(entry);
  }
  m_cmbStrategy.SetCurSel(strategy);
}

// SetCurSel sends no change notification, so the selection change is posted and
// OnSelchangeInstrument runs later from the message queue. If the list holds one entry, index 1
// selects nothing and that handler returns at its check.
void COrderDlg::SelectSecondInstrument() {
  m_cmbInstrument.SetCurSel(1);
  PostMessage(WM_COMMAND, MAKEWPARAM(IDC_CMB_INSTRUMENT, CBN_SELCHANGE),
              reinterpret_cast<LPARAM>(m_cmbInstrument.GetSafeHwnd()));
}

// Stock counters ask for product class '7' and the others for '0'. With no counter family there is
// no lookup, so the list stays empty and the message box is shown.
void COrderDlg::FillPlainInstruments(const CString& exchange) {
  const CounterFamily family = CurrentCounterFamily();
  tradecore::InstrumentRecords instruments;
  if (family != CounterFamily::None) {
    Order_GetInstrumentByExh(exchange, family == CounterFamily::Stock ? '7' : '0', instruments);
  }
  if (instruments.empty()) {
    AfxMessageBox("商品合约为空。");
    return;
  }
  for (const CThostFtdcInstrumentFieldEx& instrument : instruments) {
    const CString id(instrument.InstrumentID);
    m_cmbInstrument.AddString(id);
    m_acInstrument.AddWord(id);
  }
  if (m_cmbInstrument.GetCount() > 0) SelectSecondInstrument();
}

// CFFEX, SSE and SZE ask for class '5' and other exchanges for '1'. An empty result returns
// quietly, with the lists already cleared. Row one is chosen synchronously here, while row two
// waits for the posted selection change.
void COrderDlg::FillOptionInstruments(const CString& exchange) {
  const bool stockOptions = exchange == "SSE" || exchange == "SZE";
  tradecore::InstrumentRecords instruments;
  Order_GetInstrumentByExh(exchange, exchange == "CFFEX" || stockOptions ? '5' : '1', instruments);
  if (instruments.empty()) return;
  m_options->ClearContracts();
  m_acInstrument1.ClearWords();
  ListOptions(instruments, stockOptions);
  if (m_cmbInstrument.GetCount() == 0) return;
  m_cmbYearMonth.SetCurSel(0);
  m_cmbYearMonth1.SetCurSel(0);
  SelectSecondInstrument();
  m_cmbInstrument1.SetCurSel(0);
  const CString first = SelectedText(m_cmbInstrument1);
  FillStrikeList(PanelRow::One, first);
  m_row1.instrumentID = SelectOptionInstrument(PanelRow::One, first);
}

// Every underlying goes into both rows' lists and both autocompletes, and every month into both
// month lists.
void COrderDlg::ListOptions(const tradecore::InstrumentRecords& instruments, bool stockOptions) {
  const tradedesk::OptionCatalog::Listed listed = m_options->List(instruments, stockOptions);
  for (const CString& underlying : listed.underlyings) {
    m_cmbInstrument.AddString(underlying);
    m_acInstrument.AddWord(underlying);
    m_cmbInstrument1.AddString(underlying);
    m_acInstrument1.AddWord(underlying);
  }
  for (const CString& month : listed.months) {
    m_cmbYearMonth.AddString(month);
    m_cmbYearMonth1.AddString(month);
  }
}

// Strategy 0 hides the second row. Any other strategy ends automatic offset, because a two-leg
// order takes its offsets from the list.
void COrderDlg::OnSelchangeStrategy() {
  const int strategy = m_cmbStrategy.GetCurSel();
  if (strategy == 0) {
    Show({&m_cmbInstrument1, &m_cmbStrike1, &m_cmbDirection1, &m_edtPrice1, &m_spinPrice1}, false);
  } else {
    // A two-leg order takes its offset from the list: the automatic mode ends with its button.
    m_toggles->EndAutomaticOffset();
    m_stcSplit.ShowWindow(SW_HIDE);
    Show({&m_cmbInstrument1, &m_cmbStrike1, &m_cmbDirection1, &m_edtPrice1, &m_spinPrice1}, true);
    // For CZCE straddle or strangle, the second row is locked to the first row's underlying, its
    // price is hidden, and its leg is derived.
    if (strategy == kCzceStraddle || strategy == kCzceStrangle) {
      m_cmbInstrument1.EnableWindow(FALSE);
      m_cmbDirection1.EnableWindow(FALSE);
      Show({&m_edtPrice1, &m_spinPrice1}, false);
      SelectExact(m_cmbInstrument1, TextOf(m_cmbInstrument), false);
      const int direction = m_cmbDirection.GetCurSel();
      // Direction indices 0 to 3 map through kOtherOptionType: 0 to 2, 1 to 3, 2 to 0 and 3 to 1.
      // Any other index leaves the second direction as it was.
      if (direction >= 0 && direction < 4) m_cmbDirection1.SetCurSel(kOtherOptionType[direction]);
      SetCzceComboLeg1(strategy, TextOf(m_cmbInstrument), TextOf(m_cmbStrike));
    } else {
      m_cmbInstrument1.EnableWindow(TRUE);
      m_cmbDirection1.EnableWindow(TRUE);
      Show({&m_edtPrice1, &m_spinPrice1}, true);
    }
  }
  // Only the Option counter family switches the month and covered/lots controls by strategy; the
  // others keep them as they are.
  if (CurrentCounterFamily() == CounterFamily::Option) {
    m_cmbYearMonth1.ShowWindow(strategy == 0 ? SW_HIDE : SW_SHOW);
    Show({&m_chkCovered, &m_stcLots, &m_stcUnit, &m_stcUnitValue}, strategy == 0);
  }
  m_cmbExchange.SetFocus();
}

// A straddle lists only the same strike. For any other strategy value, the list stays empty and
// the plain strike is still looked for.
void COrderDlg::SetCzceComboLeg1(int strategy, const CString& key, const CString& strike) {
  m_cmbInstrument1.SetWindowText(key);
  m_cmbStrike1.ResetContent();
  CString target = strike;
  if (strategy == kCzceStraddle) {
    m_cmbStrike1.AddString(strike);
  } else if (strategy == kCzceStrangle) {
    // The strangle's call leg: the strikes below the put's, the largest of them chosen.
    const int limit = tradedesk::LeadingInt(strike);
    int largest = 0;
    for (const CString& listed : m_options->StrikesOf(key)) {
      const int value = tradedesk::LeadingInt(listed);
      if (value >= limit) continue;
      CString text = listed;
      m_cmbStrike1.AddString(text.TrimRight());
      if (value > largest) largest = value;
    }
    target.Format("%d", largest);
  }
  SelectExact(m_cmbStrike1, target, true);
}

// ---------------------------------------------------------------------------------------------
// Option contracts and strikes

CString COrderDlg::SelectOptionInstrument(PanelRow which, const CString& underlying) {
  // With no strike selected, or no counter family, the id is the underlying itself. The Option
  // family looks up underlying + letter + month + strike in the catalog; other families form the
  // id directly.
  const OptionRow row = RowOf(which);
  const char letter = tradedesk::OptionLetterOf(TextOf(row.direction));
  const CounterFamily family = CurrentCounterFamily();
  const CString exchange = GetCurExchangeID();
  CString instrumentID = underlying;
  if (row.strike.GetCurSel() >= 0 && family != CounterFamily::None) {
    const CString strike = SelectedText(row.strike);
    if (family == CounterFamily::Option) {
      CString key;
      key.Format("%s%c%s%s", underlying.GetString(), letter, TextOf(row.yearMonth).GetString(),
                 strike.GetString());
      instrumentID = m_options->ContractOf(key);
    } else {
      instrumentID = tradedesk::FormOptionContractId(false, exchange, underlying, letter, CString(), strike);
    }
  }
  instrumentID = OwnInstrumentID(instrumentID);
  row.contract.instrumentID = instrumentID;
  row.instrument.SetToolTip(Order_GetInstrumentNameByInstrumentID(instrumentID));
  // The tick starts at 1.0 and is passed with the id to Order_GetContractPreci, whose result
  // becomes the row's precision.
  row.contract.priceTick = 1.0;
  row.contract.precision = static_cast<BYTE>(Order_GetContractPreci(instrumentID, row.contract.priceTick));
  const unsigned char market = QuoteMarket(exchange, m_chkOption.GetCheck() != 0);
  const CString symbol = Order_GetSymbolID(instrumentID);
  // An empty symbol returns before the subscription, so the row keeps its previous quoteSymbol and
  // m_symQuote is not changed.
  if (symbol.IsEmpty()) return instrumentID;
  // Both rows write the same m_symQuote, so it holds the symbol of whichever row was chosen last.
  m_symQuote = CSymbolInfo(market, symbol);
  C_ObserVerRegisterSymbol(this, this, {m_symQuote}, {});
  row.contract.quoteSymbol = symbol;
  RequestQuoteSnapshot(static_cast<char>(market), symbol);
  return instrumentID;
}

// Non-option families key the strikes by the underlying alone. The Option family keys them by
// underlying + month and, with no month, leaves the list as it was.
void COrderDlg::FillStrikeList(PanelRow which, const CString& underlying) {
  const CounterFamily family = CurrentCounterFamily();
  if (family == CounterFamily::None) return;
  const OptionRow row = RowOf(which);
  if (family != CounterFamily::Option) {
    LoadStrikesInto(row.strike, underlying);
    return;
  }
  const CString month = TextOf(row.yearMonth);
  if (!month.IsEmpty()) LoadStrikesInto(row.strike, underlying + month);
}

void COrderDlg::LoadStrikesInto(CComboBox& strikes, const CString& key) {
  // The selected text is saved before the reset and looked for again after the reload, so the
  // strike the user had is kept when it is still listed.
  const CString kept = SelectedText(strikes);
  strikes.ResetContent();
  for (CString strike : m_options->StrikesOf(key)) {
    strikes.AddString(strike.TrimRight());
  }
  SelectExact(strikes, kept, true);
}


// ---------------------------------------------------------------------------------------------
// List handlers

void COrderDlg::HandleInstrumentText(const CString& text, bool withSplit) {
  // The hints are refreshed only for ids longer than three characters, and the split hint only
  // when withSplit is set.
  m_row.instrumentID = SelectOptionInstrument(PanelRow::Two, text);
  if (m_row.instrumentID.GetLength() > 3) {
    ShowCloseableVolume(m_row.instrumentID);
    if (withSplit) ShowOpenCloseSplit();
  }
}

void COrderDlg::OnSelchangeInstrument() {
  if (m_cmbInstrument.GetCurSel() < 0) return;
  const CString text = SelectedText(m_cmbInstrument);
  // Strikes are filled before the contract is formed because SelectOptionInstrument reads the
  // strike selection.
  FillStrikeList(PanelRow::Two, text);
  HandleInstrumentText(text, true);
  if (m_cmbStrategy.GetCurSel() > kCustomStrategy) {
    SetCzceComboLeg1(m_cmbStrategy.GetCurSel(), text, TextOf(m_cmbStrike));
  }
}

// Like the selection handler, but for typed text: three characters or fewer are ignored, and the
// text is upper-cased first.
void COrderDlg::OnEditchangeInstrument() {
  CString text = TextOf(m_cmbInstrument);
  if (text.GetLength() <= 3) return;
  text.MakeUpper();
  FillStrikeList(PanelRow::Two, text);
  HandleInstrumentText(text, true);
  if (m_cmbStrategy.GetCurSel() > kCustomStrategy) SetCzceComboLeg1(m_cmbStrategy.GetCurSel(), text, TextOf(m_cmbStrike));
}

void COrderDlg::OnSelchangeInstrument1() {
  if (m_cmbInstrument1.GetCurSel() < 0) return;
  const CString text = SelectedText(m_cmbInstrument1);
  FillStrikeList(PanelRow::One, text);
  m_row1.instrumentID = SelectOptionInstrument(PanelRow::One, text);
}

void COrderDlg::OnSelchangeYearMonth1() { OnSelchangeInstrument1(); }

// A month change refreshes the closeable hint but not the split hint.
void COrderDlg::OnSelchangeYearMonth() {
  if (m_cmbInstrument.GetCurSel() < 0) return;
  const CString text = SelectedText(m_cmbInstrument);
  FillStrikeList(PanelRow::Two, text);
  HandleInstrumentText(text, false);
}

// A strike change keeps the strike list and forms the contract from the new strike.
void COrderDlg::OnSelchangeStrike() {
  if (m_cmbInstrument.GetCurSel() < 0) return;
  const CString text = SelectedText(m_cmbInstrument);
  HandleInstrumentText(text, true);
  if (m_cmbStrategy.GetCurSel() > kCustomStrategy) {
    SetCzceComboLeg1(m_cmbStrategy.GetCurSel(), text, TextOf(m_cmbStrike));
  }
}

// Changing the second row's strike reforms only that row's contract; no hints change.
void COrderDlg::OnSelchangeStrike1() {
  if (m_cmbInstrument1.GetCurSel() < 0) return;
  m_row1.instrumentID = SelectOptionInstrument(PanelRow::One, SelectedText(m_cmbInstrument1));
}
