/*
 * Turns an order proposal's symbols into the legs the panel shows. A CZCE combination id is split
 * at its blank and its "&", and each part is parsed into key, letter and strike around the option
 * letter. Otherwise each symbol is first translated through the back end's transfer table when it
 * looks like a combination, and then parsed by market: options fully, market 9 through an
 * instrument lookup, others as their own key. Success means only that leg 1 has a key.
 */
#include "ProposalLeg.h"

#include "PaneRoot/OrderPriceAgent.h"
#include "TradeBackend/BKOrderInterface.h"
#include "TradeCore/OptionIds.h"
#include "TradeCore/OrderPanelData.h"
#include "TradeCore/OrderPanelQueries.h"
#include "TradeCore/TradeCore.h"
#include "TradeDesk/CommonKeyDefs.h"

namespace tradedesk {

namespace {

constexpr unsigned char kProposalOptionMarket = 'm';
constexpr unsigned char kProposalFuturesMarket = 9;

// A symbol of the transfer table (a combination with "&" or "@") in the market's own symbol id.
CString TranslateTransferSymbol(const CString& symbol, const char& market) {
  // "&" or "@" must appear after the first character; other symbols come back unchanged.
  if (symbol.Find('&') < 1 && symbol.Find('@') < 1) return symbol;
  CString translated;
  CString source = symbol;
  // The result is what the back end writes into `translated`.
  BKOrderInterface::GetBKInterface().bGetTransferTableSymbolID(translated, market, source);
  return translated;
}

ProposalLeg CombinationLeg(const CString& text) {
  ProposalLeg leg;
  leg.symbolID = Order_GetSymbolID(text);
  leg.instrumentID = text;
  // With no option letter found, key, letter and strike stay empty, and only the symbol and
  // instrument are set.
  const int letter = option_ids::LetterIndex(text.str());
  if (letter >= 0) {
    leg.key = text.Left(letter);
    leg.letter = text.GetAt(letter);
    leg.strike = text.Mid(letter + 1);
  }
  return leg;
}

}  // namespace

bool ReadProposalLegs(const COrderPriceAgent& agent, bool combinationId, ProposalLeg& leg1, ProposalLeg& leg2) {
  const CString& symbol = agent.m_strSymbol;
  const unsigned char market = agent.m_cMarket;
  if (combinationId) {
    const int blank = symbol.Find(' ');
    const int join = symbol.Find('&');
    // For "SPD X1&Y2", blank is 3 and join is 6, so leg 1 is Mid(4, 2) = "X1" and leg 2 is Mid(7)
    // = "Y2".
    leg1 = CombinationLeg(symbol.Mid(blank + 1, join - blank - 1));
    leg2 = CombinationLeg(symbol.Mid(join + 1));
    // A combination id returns true even when neither part had an option letter.
    return true;
  }
  const char marketCode = static_cast<char>(market);
  leg1.symbolID = TranslateTransferSymbol(agent.m_strSymbol, marketCode);
  leg2.symbolID = TranslateTransferSymbol(agent.m_strSymbol2, marketCode);
  if (market == kProposalOptionMarket) {
    for (ProposalLeg* leg : {&leg1, &leg2}) {
      // An empty second symbol is skipped, which leaves leg 2 blank for a single-leg proposal.
      if (leg->symbolID.IsEmpty()) continue;
      Order_ParseOptionsSymbol(leg->symbolID, leg->key, leg->instrumentID, leg->letter, leg->strike, leg->month);
    }
  } else if (market == kProposalFuturesMarket) {
    leg1.key = Order_GetInstrumentID(leg1.symbolID);
  } else {
    leg1.key = leg1.symbolID;
  }
  // Leg 2 is never checked, so a proposal with an unreadable second leg still succeeds.
  if (leg1.key.IsEmpty()) return false;
  return true;
}

}  // namespace tradedesk
