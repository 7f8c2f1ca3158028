#pragma once
// The panel filled from outside: an order proposal (its mode, exchange, selectors, quotes,
// direction, price, offset and volume) and a price click.
#include "Afx/CString.h"
#include "ProposalLeg.h"

class COrderPriceAgent;

namespace tradedesk {

struct PanelControls;
struct PanelState;
class ContractSelector;
class QuoteRegistration;
class PanelColours;

// What the panel takes of a proposal before it shows it.
struct Proposal {
  CString exchange;
  ProposalLeg leg1;
  ProposalLeg leg2;
  bool twoLegs = false;
};

class ProposalFill {
 public:
  ProposalFill(PanelControls& controls, PanelState& state, ContractSelector& selector, QuoteRegistration& quotes,
               PanelColours& colours)
      : c_(controls), state_(state), selector_(selector), quotes_(quotes), colours_(colours) {}

  // The option box, the strategy key, the legs and the exchange of a proposal; false when the
  // panel shows nothing of it (no leg, no trader object). The proposal learns a CZCE
  // combination's shape.
  bool Take(COrderPriceAgent& agent, Proposal& proposal);
  // The row-2 contract, the selectors and quotes, then direction, price, offset and volume.
  void Show(const COrderPriceAgent& agent, const Proposal& proposal);
  // A price click: the instruments, directions, volume, prices and offset it names.
  void FillByPrice(const COrderPriceAgent& agent);

 private:
  void TakeMode(COrderPriceAgent& agent, bool combinationId);
  void SelectExchange(const CString& exchange);
  void ShowInstruments(unsigned char market, const Proposal& proposal);
  void FillOrder(const COrderPriceAgent& agent, const Proposal& proposal);

  PanelControls& c_;
  PanelState& state_;
  ContractSelector& selector_;
  QuoteRegistration& quotes_;
  PanelColours& colours_;
};

}  // namespace tradedesk
