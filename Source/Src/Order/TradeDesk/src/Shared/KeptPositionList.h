#pragma once
// TradeCore's position list as a window keeps it: brought up to date with the positions TradeCore
// added or changed since the last look, so that a position change costs the changed records and
// not a copy of the whole list. UI thread only.
#include <vector>

#include "CounterBridge/ThostFtdcTraderApiEx.h"
#include "TradeCore/TradeCore.h"

namespace tradedesk {

class KeptPositionList {
 public:
  // The list as TradeCore keeps it now, in its order.
  const std::vector<CThostFtdcInvestorPositionFieldEx>& Current();

 private:
  PositionListMark mark_;
  std::vector<CThostFtdcInvestorPositionFieldEx> positions_;
};

}  // namespace tradedesk
