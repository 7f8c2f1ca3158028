/*
 * Fills the order panel from a COrderPriceAgent. For a proposal, Take runs first: it records the
 * strategy key, sets the option and covered boxes, gives a CZCE combination id its shape, reads
 * the legs, picks the followed quote symbol and selects the exchange. It returns false when no leg
 * or no trader object exists. Show then uses the Proposal that Take filled to set the row-2
 * contract, select the instruments, register and request quotes, and write direction, price,
 * offset and volume. A price click takes the separate FillByPrice path, which writes the panel's
 * texts directly. Shared results land in PanelState and QuoteRegistration.
 */
#include "ProposalFill.h"

#include "ContractSelector.h"
#include "CounterFamily.h"
#include "PaneRoot/OrderPriceAgent.h"
#include "PanelColours.h"
#include "PanelQuotes.h"
#include "PanelState.h"
#include "PanelText.h"
#include "PriceFeed.h"
#include "TradeCore/OrderPanelData.h"
#include "TradeCore/OrderPanelQueries.h"
#include "TradeCore/TradeCore.h"
#include "TradeDesk/CommonKeyDefs.h"

namespace tradedesk {
namespace {

constexpr unsigned char kOptionMarket = 'm';

// The position in the option action lists (buy call, sell call, buy put, sell put).
int OptionActionIndex(bool buy, char letter) {
  // Any letter other than 'C' counts as a put. For example, a sell of a call gives index 1 and a
  // buy of a put gives index 2.
  const bool call = letter == 'C';
  if (buy) return call ? 0 : 2;
  return call ? 1 : 3;
}

// A CZCE combination id: a kind word, a blank and two legs joined by "&".
bool IsCzceCombinationId(const CString& symbol) { return symbol.Find(' ') >= 1 && symbol.Find('&') >= 1; }

CString ClickText(const char* format, double value) {
  CString text;
  text.Format(format, value);
  return text;
}

}  // namespace

bool ProposalFill::Take(COrderPriceAgent& agent, Proposal& proposal) {
  // An empty key marks a plain order; FillOrder reads a non-empty key as a strategy order.
  state_.agentKey = agent.m_strKey;
  const unsigned char market = agent.m_cMarket;
  const bool combinationId = market == kOptionMarket && IsCzceCombinationId(agent.m_strSymbol);
  TakeMode(agent, combinationId);
  // TakeMode runs first because it can set m_nComboIndex on a CZCE combination id. A symbol
  // containing "STD" gets index 7, so twoLegs comes out true for it.
  proposal.twoLegs = agent.m_nComboIndex != 0 && agent.m_nComboIndex != -1 && market == kOptionMarket;
  if (!ReadProposalLegs(agent, combinationId, proposal.leg1, proposal.leg2)) return false;
  // A combination id leaves the previously followed symbol in place, because its legs are not one
  // quote symbol.
  if (!combinationId) quotes_.SetFollowed(CSymbolInfo(market, proposal.leg1.symbolID));
  if (combinationId) {
    proposal.exchange = "CZCE";
  } else {
    // Option legs look up the exchange by their own contract, and other markets by the key.
    Order_GetExchangeIDByInstrumentID(market == kOptionMarket ? proposal.leg1.instrumentID : proposal.leg1.key,
                                      proposal.exchange);
  }
  // Without a trader object, Take returns false after the strategy key, the boxes and the followed
  // symbol have already changed.
  if (Order_GetTradeApi() == nullptr) return false;
  SelectExchange(proposal.exchange);
  return true;
}

void ProposalFill::TakeMode(COrderPriceAgent& agent, bool combinationId) {
  if (agent.m_cMarket == kOptionMarket) {
    c_.m_chkOption.SetCheck(BST_CHECKED);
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
    c_.m_chkOption.SetCheck(BST_UNCHECKED);
  }
  c_.m_chkCovered.SetCheck(agent.m_bCovered != 0 ? BST_CHECKED : BST_UNCHECKED);
}

void ProposalFill::SelectExchange(const CString& exchange) {
  // The combo's index is the array position; an exchange not in the list leaves the current
  // selection.
  static constexpr const char* kOptionExchanges[] = {"SSE", "SZE"};
  static constexpr const char* kFuturesExchanges[] = {"CFFEX", "DCE", "CZCE", "SHFE"};
  if (CurrentCounterFamily() == CounterFamily::Option) {
    for (int i = 0; i < 2; ++i) {
      if (exchange == kOptionExchanges[i]) c_.m_cmbExchange.SetCurSel(i);
    }
  } else {
    for (int i = 0; i < 4; ++i) {
      if (exchange == kFuturesExchanges[i]) c_.m_cmbExchange.SetCurSel(i);
    }
  }
}

void ProposalFill::Show(const COrderPriceAgent& agent, const Proposal& proposal) {
  const unsigned char market = agent.m_cMarket;
  state_.row.instrumentID = market == kOptionMarket ? proposal.leg1.instrumentID : proposal.leg1.key;
  state_.row.priceTick = 1.0;
  // The tick is reset to 1.0 before the lookup, as in the spin arrows, and the returned precision
  // formats both prices in FillOrder.
  state_.row.precision = static_cast<BYTE>(Order_GetContractPreci(state_.row.instrumentID, state_.row.priceTick));
  ShowInstruments(market, proposal);
  FillOrder(agent, proposal);
}

void ProposalFill::ShowInstruments(unsigned char market, const Proposal& proposal) {
  const bool option = market == kOptionMarket;
  const bool stockExchange = proposal.exchange == "SSE" || proposal.exchange == "SZE";
  const ProposalLeg* legs[2] = {&proposal.leg1, &proposal.leg2};
  const PanelRow rows[2] = {PanelRow::Two, PanelRow::One};
  // Leg 1 goes to row Two and leg 2 to row One. The second pass runs only for an option proposal
  // with two legs.
  for (int i = 0; i < (option && proposal.twoLegs ? 2 : 1); ++i) {
    const ProposalLeg& leg = *legs[i];
    const RowControls row = c_.Row(rows[i]);
    // A missing instrument keeps the current entry, while year-month and strike fall back to the
    // first entry; the strike list is refilled for the key before the strike is chosen.
    SelectExact(row.instrument, leg.key, false);
    if (option) {
      if (stockExchange) SelectExact(row.yearMonth, leg.month, true);
      selector_.FillStrikeList(rows[i], leg.key);
      SelectExact(row.strike, leg.strike, true);
    }
    // Only row 1's contract is set here; Show has already set row 2's.
    if (i == 1) state_.row1.instrumentID = leg.instrumentID;
    quotes_.Register(market, leg.symbolID);
    state_.Of(rows[i]).quoteSymbol = leg.symbolID;
    // Snapshots are asked for options only; other markets get registration only and wait for
    // pushes.
    if (option) quotes_.RequestSnapshot(static_cast<char>(market), leg.symbolID);
  }
}

void ProposalFill::FillOrder(const COrderPriceAgent& agent, const Proposal& proposal) {
  if (agent.m_cMarket == kOptionMarket) {
    c_.m_cmbDirection.SetCurSel(OptionActionIndex(agent.m_cDirection == 1, proposal.leg1.letter));
    if (proposal.twoLegs) c_.m_cmbDirection1.SetCurSel(OptionActionIndex(agent.m_cDirection2 == 1, proposal.leg2.letter));
  } else {
    c_.m_cmbDirection.SetCurSel(agent.m_cDirection == 1 ? 0 : 1);
  }
  if (c_.m_cmbDirection.GetCurSel() >= 0) colours_.ColourToggles();
  c_.m_edtPrice.SetWindowText(PriceText(state_.row.precision, agent.m_dPrice));
  // The second leg's price is written with row 2's precision.
  if (proposal.twoLegs) c_.m_edtPrice1.SetWindowText(PriceText(state_.row.precision, agent.m_dPrice2));
  c_.m_cmbOffset.SetCurSel(agent.m_nOffset == 1 ? 1 : 0);
  // For a close, the proposal's volume becomes the closeable volume instead of TradeCore's figure.
  if (agent.m_nOffset == 1) state_.closeable.free = static_cast<int>(agent.m_nVolume);
  // The mode, strategy and exchange stay locked to what the proposal set.
  EnableWindows({&c_.m_chkOption, &c_.m_cmbStrategy, &c_.m_cmbExchange}, false);
  // A strategy order closes its legs one lot at a time.
  const bool strategyOrder = !state_.agentKey.IsEmpty();
  CString volume;
  if (strategyOrder) {
    volume = "1";
  } else {
    volume.Format("%u", agent.m_nVolume);
  }
  EnableWindows({&c_.m_edtVolume, &c_.m_spinVolume}, !strategyOrder);
  c_.m_edtVolume.SetWindowText(volume);
}

void ProposalFill::FillByPrice(const COrderPriceAgent& agent) {
  const bool option = agent.m_nOption == 1;
  const bool twoLegs = agent.m_nTwoLegs == 1;
  // A price click always selects the first exchange and never clears the option box.
  c_.m_cmbExchange.SetCurSel(0);
  if (option) c_.m_chkOption.SetCheck(BST_CHECKED);
  c_.m_cmbStrategy.SetCurSel(agent.m_nTwoLegs != 0 ? 6 : 0);
  c_.m_cmbInstrument.SetWindowText(agent.m_strSymbol);
  if (twoLegs && !agent.m_strSymbol2.IsEmpty()) c_.m_cmbInstrument1.SetWindowText(agent.m_strSymbol2);
  // A call needs "_C_" after the first character; anything else reads as a put.
  auto letterOf = [](const CString& symbol) { return symbol.Find("_C_") >= 1 ? 'C' : 'P'; };
  auto directionIndex = [option](unsigned char direction, char letter) {
    return option ? OptionActionIndex(direction == 1, letter) : (direction == 1 ? 0 : 1);
  };
  // Outside options the letter is unused, and direction 1 selects the first entry.
  c_.m_cmbDirection.SetCurSel(directionIndex(agent.m_cDirection, option ? letterOf(agent.m_strSymbol) : 0));
  if (twoLegs) {
    c_.m_cmbDirection1.SetCurSel(directionIndex(agent.m_cDirection2, option ? letterOf(agent.m_strSymbol2) : 0));
  }
  CString volume;
  volume.Format("%u", agent.m_nVolume);
  c_.m_edtVolume.SetWindowText(volume);
  // Two prices are written only when the list has both; otherwise the single price goes into row 2
  // alone.
  if (twoLegs && agent.m_vecPrices.size() >= 2) {
    c_.m_edtPrice.SetWindowText(ClickText("%.2lf", agent.m_vecPrices[0]));
    c_.m_edtPrice1.SetWindowText(ClickText("%.2lf", agent.m_vecPrices[1]));
  } else {
    c_.m_edtPrice.SetWindowText(ClickText("%.2lf", agent.m_dPrice));
  }
  // Here the flag 1 means an open: the price click's sender codes it the other way round.
  c_.m_cmbOffset.SetCurSel(agent.m_nOffset == 1 ? 0 : 1);
}

}  // namespace tradedesk
