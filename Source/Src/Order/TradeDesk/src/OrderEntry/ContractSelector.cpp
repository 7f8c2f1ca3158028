/*
 * Builds each panel row's option contract from its selectors. SelectOptionInstrument forms the id
 * from the underlying, direction letter, month and strike: a catalog lookup on option counters,
 * FormOptionContractId on the others. It then maps the id to TradeCore's own spelling and stores
 * id, tick, precision and quote symbol in the row's state before following its quotes.
 * LoadStrikesInto refills a strike combo from OptionCatalog and keeps the chosen strike, and
 * SetCzceComboLeg1 derives row 1 of a CZCE straddle or strangle from row 2. ChooseRowTwo and
 * ChooseRowOne refill the strikes before forming the contract, so the contract reads the refreshed
 * strike list.
 */
#include "ContractSelector.h"

#include "CounterFamily.h"
#include "OptionCatalog.h"
#include "OptionContractId.h"
#include "OrderReader.h"
#include "PanelQuotes.h"
#include "PanelState.h"
#include "PanelText.h"
#include "SpinValues.h"
#include "StrategyBox.h"
#include "TradeCore/OrderPanelData.h"
#include "TradeCore/OrderPanelQueries.h"
#include "TradeCore/TradeCore.h"
#include "TradeDesk/CommonKeyDefs.h"
#include "VolumeHints.h"

namespace tradedesk {
namespace {

// The id TradeCore keeps for an instrument the user typed: the box upper-cases the text, while
// SHFE and DCE ids are lower case. TradeCore finds it either way; the orders and the look-ups
// that follow use its own id.
CString OwnInstrumentID(const CString& typed) {
  const CString own = Order_GetInstrumentID(Order_GetSymbolID(typed));
  // Only a case-insensitive match is taken: typed "CU2401" with own "cu2401" gives "cu2401", while
  // an empty or different own id leaves the typed text.
  return !own.IsEmpty() && own.CompareNoCase(typed) == 0 ? own : typed;
}

// The market code that both the quote follow and the snapshot request are keyed by; option mode
// overrides the exchange.
unsigned char QuoteMarket(const CString& exchangeID, bool optionMode) {
  if (optionMode) return 'm';
  if (exchangeID == "SSE") return 27;
  if (exchangeID == "SZE") return 26;
  return 9;
}

}  // namespace

CString ContractSelector::SelectOptionInstrument(PanelRow which, const CString& underlying) {
  const RowControls row = c_.Row(which);
  RowContract& contract = state_.Of(which);
  const char letter = OptionLetterOf(TextOf(row.direction));
  const CounterFamily family = CurrentCounterFamily();
  const CString exchange = reader_.ExchangeID();
  CString instrumentID = underlying;
  // With no strike selected, or with no trader object, the underlying text itself is taken as the
  // contract id.
  if (row.strike.GetCurSel() >= 0 && family != CounterFamily::None) {
    const CString strike = SelectedText(row.strike);
    if (family == CounterFamily::Option) {
      CString key;
      // The key is underlying, letter, month and strike joined, the same form OptionCatalog::List
      // stores contracts under; a key that was never listed yields an empty id.
      key.Format("%s%c%s%s", underlying.GetString(), letter, TextOf(row.yearMonth).GetString(), strike.GetString());
      instrumentID = options_.ContractOf(key);
    } else {
      instrumentID = FormOptionContractId(false, exchange, underlying, letter, CString(), strike);
    }
  }
  instrumentID = OwnInstrumentID(instrumentID);
  contract.instrumentID = instrumentID;
  row.instrument.SetToolTip(Order_GetInstrumentNameByInstrumentID(instrumentID));
  // The tick is reset before the precision call, which receives it alongside the id.
  contract.priceTick = 1.0;
  contract.precision = static_cast<BYTE>(Order_GetContractPreci(instrumentID, contract.priceTick));
  const unsigned char market = QuoteMarket(exchange, c_.OptionMode());
  const CString symbol = Order_GetSymbolID(instrumentID);
  // Without a symbol no quotes are followed and quoteSymbol keeps its previous value, but the id
  // is still stored and returned.
  if (symbol.IsEmpty()) return instrumentID;
  quotes_.Follow(market, symbol);
  contract.quoteSymbol = symbol;
  quotes_.RequestSnapshot(static_cast<char>(market), symbol);
  return instrumentID;
}

void ContractSelector::FillStrikeList(PanelRow which, const CString& underlying) {
  const CounterFamily family = CurrentCounterFamily();
  if (family == CounterFamily::None) return;
  const RowControls row = c_.Row(which);
  if (family != CounterFamily::Option) {
    LoadStrikesInto(row.strike, underlying);
    return;
  }
  const CString month = TextOf(row.yearMonth);
  if (!month.IsEmpty()) LoadStrikesInto(row.strike, underlying + month);
}

void ContractSelector::LoadStrikesInto(CComboBox& strikes, const CString& key) {
  const CString kept = SelectedText(strikes);
  strikes.ResetContent();
  // The strike is taken by value, so TrimRight trims a copy of the returned list.
  for (CString strike : options_.StrikesOf(key)) {
    strikes.AddString(strike.TrimRight());
  }
  // The previously chosen strike is selected again by its text when the new list holds it.
  SelectExact(strikes, kept, true);
}

void ContractSelector::SetCzceComboLeg1(int strategy, const CString& key, const CString& strike) {
  c_.m_cmbInstrument1.SetWindowText(key);
  c_.m_cmbStrike1.ResetContent();
  CString target = strike;
  if (strategy == kCzceStraddle) {
    c_.m_cmbStrike1.AddString(strike);
  } else if (strategy == kCzceStrangle) {
    // The strangle's call leg: the strikes below the put's, the largest of them chosen.
    const int limit = LeadingInt(strike);
    int largest = 0;
    for (const CString& listed : options_.StrikesOf(key)) {
      const int value = LeadingInt(listed);
      // Only strikes strictly below the put leg's are kept: a put at 3000 with 2800, 2900, 3000
      // and 3100 listed gives 2800 and 2900, and 2900 is selected.
      if (value >= limit) continue;
      CString text = listed;
      c_.m_cmbStrike1.AddString(text.TrimRight());
      if (value > largest) largest = value;
    }
    // If no strike is below the limit, largest stays 0 and "0" is the text sought.
    target.Format("%d", largest);
  }
  SelectExact(c_.m_cmbStrike1, target, true);
}

void ContractSelector::ChooseRowTwo(const CString& text, const RowTwoChoice& choice) {
  if (choice.refillsStrikes) FillStrikeList(PanelRow::Two, text);
  SelectOptionInstrument(PanelRow::Two, text);
  // Only an id longer than three characters has its closeable volume and split shown.
  if (state_.row.instrumentID.GetLength() > 3) {
    hints_.ShowCloseableVolume(state_.row.instrumentID);
    if (choice.showsSplit) hints_.ShowOpenCloseSplit();
  }
  const int strategy = c_.m_cmbStrategy.GetCurSel();
  // Only strategies listed after kCustomStrategy make row 1 follow row 2's key and strike.
  if (choice.followsCzce && strategy > kCustomStrategy) SetCzceComboLeg1(strategy, text, TextOf(c_.m_cmbStrike));
}

void ContractSelector::ChooseRowOne(const CString& text, bool refillsStrikes) {
  if (refillsStrikes) FillStrikeList(PanelRow::One, text);
  SelectOptionInstrument(PanelRow::One, text);
}

}  // namespace tradedesk
