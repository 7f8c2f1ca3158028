#pragma once
// What the order panel needs of one leg of an order proposal.
#include "Afx/CString.h"

namespace tradedesk {

struct ProposalLeg {
  CString symbolID;
  CString key;
  CString underlying;
  char letter = 0;
  CString strike;
  CString month;
};

}  // namespace tradedesk
