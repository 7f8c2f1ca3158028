#pragma once
// What the order panel needs of one leg of an order proposal.
#include "Afx/CString.h"

class COrderPriceAgent;

namespace tradedesk {

struct ProposalLeg {
  CString symbolID;
  CString key;           // the underlying, as the panel lists it
  CString instrumentID;  // the leg's own contract
  char letter = 0;
  CString strike;
  CString month;
};

// The legs a proposal names: both legs of a CZCE combination id, else the symbols (translated
// from the transfer table) parsed by market. False when the first leg names nothing.
bool ReadProposalLegs(const COrderPriceAgent& agent, bool combinationId, ProposalLeg& leg1, ProposalLeg& leg2);

}  // namespace tradedesk
