// The order panel filled from outside: an order proposal (WM_ORDERPRICEAGENT), a price click
// (WM_SENDORDERBYPRICE) and the item-number message, which asks nothing of the panel.
#include "CounterFamily.h"
#include "PaneRoot/OrderPriceAgent.h"
#include "PanelText.h"
#include "PriceFeed.h"
#include "ProposalLeg.h"
#include "TradeCore/OrderPanelData.h"
#include "TradeCore/OrderPanelQueries.h"
#include "TradeCore/TradeCore.h"
#include "TradeDesk/CommonKeyDefs.h"
#include "TradeDesk/OrderDlg.h"

using tradedesk::CounterFamily;
using tradedesk::CurrentCounterFamily;
using tradedesk::ProposalLeg;
using tradedesk::SelectExact;

namespace {

// The m_cMarket value of an option proposal; every option branch below compares against it.
constexpr unsigned char kOptionMarket = 'm';

// The position in the option action lists (buy call, sell call, buy put, sell put).
int OptionActionIndex(bool buy, char letter) {
  // Any letter other than 'C' counts as a put. For example, a buy put gives 2 and a sell call
  // gives 1.
  const bool call = letter == 'C';
  if (buy) return call ? 0 : 2;
  return call ? 1 : 3;
}

// A CZCE combination id: a kind word, a blank and two legs joined by "&".
bool IsCzceCombinationId(const CString& symbol) { return symbol.Find(' ') >= 1 && symbol.Find('&') >= 1; }


}  // namespace

// The proposal arrives as a pointer in wParam. TakeProposalMode must run before twoLegs is
// computed, because it can rewrite m_nComboIndex for CZCE combinations. An early return after that
// point leaves the new key and option check in place.
LRESULT COrderDlg::OnOrderPriceAgent(WPARAM wParam, LPARAM) {
  auto* agent = reinterpret_cast<COrderPriceAgent*>(wParam);
  if (agent == nullptr) return 0;
  m_strAgentKey = agent->m_strKey;
  const unsigned char market = agent->m_cMarket;
  const bool combinationId = market == kOptionMarket && IsCzceCombinationId(agent->m_strSymbol);
  TakeProposalMode(*agent, combinationId);
  const bool twoLegs = agent->m_nComboIndex != 0 && agent->m_nComboIndex != -1 && market == kOptionMarket;
  ProposalLeg leg1;
  ProposalLeg leg2;
  if (!tradedesk::ReadProposalLegs(*agent, combinationId, leg1, leg2)) return 0;
  // A combination id keeps the previous quote symbol.
  if (!combinationId) m_symQuote = CSymbolInfo(market, leg1.symbolID);

  CString exchange;
  if (combinationId) {
    exchange = "CZCE";
  } else {
    // An option's exchange is looked up by its underlying, anything else by its key.
    Order_GetExchangeIDByInstrumentID(market == kOptionMarket ? leg1.underlying : leg1.key, exchange);
  }
  if (Order_GetTradeApi() == nullptr) return 0;
  SelectProposalExchange(exchange);
  // SetCheck and SetCurSel send no notifications, so both handlers are called directly to apply
  // the new state.
  OnCheckOption();
  m_cmbStrategy.SetCurSel(twoLegs ? agent->m_nComboIndex : 0);
  OnSelchangeStrategy();

  m_row.instrumentID = market == kOptionMarket ? leg1.underlying : leg1.key;
  // The tick is reset to 1.0 before it is passed to the precision lookup.
  m_row.priceTick = 1.0;
  m_row.precision = static_cast<BYTE>(Order_GetContractPreci(m_row.instrumentID, m_row.priceTick));
  ShowProposalInstruments(market, exchange, leg1, leg2, twoLegs);
  FillProposalOrder(*agent, leg1, leg2, twoLegs);
  return 0;
}

// For a combination id, leg 2 copies leg 1's direction. A symbol containing "STD" gives
// combination index 7 and one containing "STG" gives 8; other ids keep their index. The covered
// check follows the proposal in every market.
void COrderDlg::TakeProposalMode(COrderPriceAgent& agent, bool combinationId) {
  if (agent.m_cMarket == kOptionMarket) {
    m_chkOption.SetCheck(BST_CHECKED);
    if (combinationId) {
      // The sender's record learns the combination's shape.
      agent.m_cDirection2 = agent.m_cDirection;
      if (agent.m_strSymbol.Find("STD") >= 0) {
        agent.m_nComboIndex = 7;
      } else if (agent.m_strSymbol.Find("STG") >= 0) {
        agent.m_nComboIndex = 8;
      }
    }
  } else {
    m_chkOption.SetCheck(BST_UNCHECKED);
  }
  m_chkCovered.SetCheck(agent.m_bCovered != 0 ? BST_CHECKED : BST_UNCHECKED);
}

// The combo's order is assumed to match these arrays. An exchange not found leaves the selection
// as it was.
void COrderDlg::SelectProposalExchange(const CString& exchange) {
  static constexpr const char* kOptionExchanges[] = {"SSE", "SZE"};
  static constexpr const char* kFuturesExchanges[] = {"CFFEX", "DCE", "CZCE", "SHFE"};
  if (CurrentCounterFamily() == CounterFamily::Option) {
    for (int i = 0; i < 2; ++i) {
      if (exchange == kOptionExchanges[i]) m_cmbExchange.SetCurSel(i);
    }
  } else {
    for (int i = 0; i < 4; ++i) {
      if (exchange == kFuturesExchanges[i]) m_cmbExchange.SetCurSel(i);
    }
  }
}

// The strike list is refilled for the leg's key before its strike is selected. Leg 1's quote is
// always registered, but a snapshot is requested only for options. Leg 2 is shown only for a
// two-leg option proposal.
void COrderDlg::ShowProposalInstruments(unsigned char market, const CString& exchange, const ProposalLeg& leg1,
                                        const ProposalLeg& leg2, bool twoLegs) {
  auto registerQuote = [this, market](const CString& symbolID) {
    C_ObserVerRegisterSymbol(this, this, {CSymbolInfo(market, symbolID)}, {});
  };
  const bool option = market == kOptionMarket;
  const bool stockExchange = exchange == "SSE" || exchange == "SZE";
  SelectExact(m_cmbInstrument, leg1.key, false);
  if (option) {
    if (stockExchange) SelectExact(m_cmbYearMonth, leg1.month, true);
    FillStrikeList(PanelRow::Two, leg1.key);
    SelectExact(m_cmbStrike, leg1.strike, true);
  }
  registerQuote(leg1.symbolID);
  m_row.quoteSymbol = leg1.symbolID;
  if (!option) return;
  RequestQuoteSnapshot(static_cast<char>(market), leg1.symbolID);
  if (!twoLegs) return;
  SelectExact(m_cmbInstrument1, leg2.key, false);
  if (stockExchange) SelectExact(m_cmbYearMonth1, leg2.month, true);
  FillStrikeList(PanelRow::One, leg2.key);
  SelectExact(m_cmbStrike1, leg2.strike, true);
  m_row1.instrumentID = leg2.underlying;
  registerQuote(leg2.symbolID);
  m_row1.quoteSymbol = leg2.symbolID;
  RequestQuoteSnapshot(static_cast<char>(market), leg2.symbolID);
}

void COrderDlg::FillProposalOrder(const COrderPriceAgent& agent, const ProposalLeg& leg1, const ProposalLeg& leg2,
                                  bool twoLegs) {
  if (agent.m_cMarket == kOptionMarket) {
    // An m_cDirection of 1 means buy; outside options it selects index 0, else index 1.
    m_cmbDirection.SetCurSel(OptionActionIndex(agent.m_cDirection == 1, leg1.letter));
    if (twoLegs) m_cmbDirection1.SetCurSel(OptionActionIndex(agent.m_cDirection2 == 1, leg2.letter));
  } else {
    m_cmbDirection.SetCurSel(agent.m_cDirection == 1 ? 0 : 1);
  }
  if (m_cmbDirection.GetCurSel() >= 0) ColourToggleButtons();
  m_edtPrice.SetWindowText(tradedesk::PriceText(m_row.precision, agent.m_dPrice));
  if (twoLegs) m_edtPrice1.SetWindowText(tradedesk::PriceText(m_row.precision, agent.m_dPrice2));
  // A closing proposal records its volume as the free closeable lots, which FillAutoConfirmLines
  // later reads.
  if (agent.m_nOffset == 1) {
    m_cmbOffset.SetCurSel(1);
    m_closeable.free = static_cast<int>(agent.m_nVolume);
  } else {
    m_cmbOffset.SetCurSel(0);
  }
  // Locks the mode controls so the proposal's mode cannot be changed before sending.
  for (CWnd* control : std::initializer_list<CWnd*>{&m_chkOption, &m_cmbStrategy, &m_cmbExchange}) {
    control->EnableWindow(FALSE);
  }
  // A strategy order closes its legs one lot at a time.
  const bool strategyOrder = !m_strAgentKey.IsEmpty();
  CString volume;
  if (strategyOrder) {
    volume = "1";
  } else {
    volume.Format("%u", agent.m_nVolume);
  }
  m_edtVolume.EnableWindow(strategyOrder ? FALSE : TRUE);
  m_spinVolume.EnableWindow(strategyOrder ? FALSE : TRUE);
  m_edtVolume.SetWindowText(volume);
}

// The proposal comes in lParam here, not wParam. The exchange is always set to index 0. The option
// check is only ever set, never cleared. Strategy 6 is chosen for any nonzero m_nTwoLegs, though
// leg 2 is filled only when it is 1.
LRESULT COrderDlg::OnSendOrderByPrice(WPARAM, LPARAM lParam) {
  const auto* agent = reinterpret_cast<const COrderPriceAgent*>(lParam);
  if (agent == nullptr) return 0;
  const bool option = agent->m_nOption == 1;
  const bool twoLegs = agent->m_nTwoLegs == 1;
  m_cmbExchange.SetCurSel(0);
  if (option) m_chkOption.SetCheck(BST_CHECKED);
  m_cmbStrategy.SetCurSel(agent->m_nTwoLegs != 0 ? 6 : 0);
  m_cmbInstrument.SetWindowText(agent->m_strSymbol);
  if (twoLegs && !agent->m_strSymbol2.IsEmpty()) m_cmbInstrument1.SetWindowText(agent->m_strSymbol2);
  // "_C_" at position 1 or later marks a call; anything else counts as a put.
  auto letterOf = [](const CString& symbol) { return symbol.Find("_C_") >= 1 ? 'C' : 'P'; };
  auto directionIndex = [option](unsigned char direction, char letter) {
    return option ? OptionActionIndex(direction == 1, letter) : (direction == 1 ? 0 : 1);
  };
  m_cmbDirection.SetCurSel(directionIndex(agent->m_cDirection, option ? letterOf(agent->m_strSymbol) : 0));
  if (twoLegs) m_cmbDirection1.SetCurSel(directionIndex(agent->m_cDirection2, option ? letterOf(agent->m_strSymbol2) : 0));
  CString text;
  text.Format("%u", agent->m_nVolume);
  m_edtVolume.SetWindowText(text);
  // Per-leg prices are used only for two legs with at least two prices. Otherwise m_dPrice goes to
  // leg 1 alone.
  if (twoLegs && agent->m_vecPrices.size() >= 2) {
    text.Format("%.2lf", agent->m_vecPrices[0]);
    m_edtPrice.SetWindowText(text);
    text.Format("%.2lf", agent->m_vecPrices[1]);
    m_edtPrice1.SetWindowText(text);
  } else {
    text.Format("%.2lf", agent->m_dPrice);
    m_edtPrice.SetWindowText(text);
  }
  // Here the flag 1 means an open: the price click's sender codes it the other way round.
  m_cmbOffset.SetCurSel(agent->m_nOffset == 1 ? 0 : 1);
  return 0;
}

LRESULT COrderDlg::OnSendOrderByItemNo(WPARAM, LPARAM) { return 0; }
