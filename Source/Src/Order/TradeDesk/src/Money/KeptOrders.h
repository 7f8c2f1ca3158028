#pragma once
// The day's orders as the frozen figures and the declaration fees read them, kept from call to
// call, and the computations of what working orders and pending exercises hold back. The kept
// list's insides are the frozen funds' (FrozenFunds.cpp).
#include <memory>

#include "KeptPositions.h"
#include "PriceCaches.h"

namespace tradedesk::money {

struct KeptOrders;
struct DropKeptOrders {
  void operator()(KeptOrders* orders) const;
};
// A kept list: made on first use, brought up to date with TradeCore's orders on each.
using KeptOrderList = std::unique_ptr<KeptOrders, DropKeptOrders>;

// The list brought up to date with the orders TradeCore added or changed since.
KeptOrders& UpToDate(KeptOrderList& kept);

// The frozen margin (beyond what the positions already hold) and fee of the working orders and
// the pending exercises.
void GetFrzDataInfor_CTP(KeptOrderList& orders, KeptPositionList& positions, PriceCaches& prices,
                         double& frozenMargin, double& frozenFee);
void GetExeOptionFrzMarginAndCommission(KeptPositionList& positions, PriceCaches& prices, double& margin,
                                        double& commission);
double GetFrzPremium(KeptOrderList& orders, PriceCaches& prices);
double GetOrderSBF(KeptOrderList& orders);
void GetFrzMargin_JZ(KeptOrderList& orders, double& frozenMargin);

}  // namespace tradedesk::money
