#pragma once
// What the used margin and the exercises read of the positions, kept from call to call, and the
// used-margin computations over it. The kept list's insides are the used margin's (UsedMargins.cpp).
#include <cstddef>
#include <map>
#include <memory>

#include "CounterBridge/ThostFtdcTraderApiEx.h"
#include "InstrumentFacts.h"

namespace tradedesk::money {

struct KeptPositions;
struct DropKeptPositions {
  void operator()(KeptPositions* positions) const;
};
// A kept list: made on first use, brought up to date with TradeCore's positions on each.
using KeptPositionList = std::unique_ptr<KeptPositions, DropKeptPositions>;

// The list brought up to date with the positions TradeCore changed since.
KeptPositions& UpToDate(KeptPositionList& kept);
// The kept positions with an exercise pending, by place (in list order).
const std::map<std::size_t, CThostFtdcInvestorPositionFieldEx>& ExercisePending(KeptPositionList& kept);

double GetUseMarginFromPosition_CTP(KeptPositionList& kept);
// The used margin from the positions kept from call to call and brought up to date with the
// positions TradeCore changed since: a message costs the changed positions, not the list.
double GetUseMargin_CTP(KeptPositionList& kept, ProductSums& longSums, ProductSums& shortSums, double& otherMargin);
// The same by a walk of TradeCore's whole list (what the kept figures are checked against).
double WalkUseMargin_CTP(ProductSums& longSums, ProductSums& shortSums, double& otherMargin);

}  // namespace tradedesk::money
