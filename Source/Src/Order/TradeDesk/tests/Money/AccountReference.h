#pragma once
// The yardsticks of the kept readings: the close profit as the walk over the sorted trades
// computes it (each close scanning the positions and every trade from the start), the premium
// over a copy of the trade list and the declaration fees over a copy of the order list.
#include <algorithm>
#include <string>
#include <vector>

#include "TradeDesk/src/Money/AccountMoneyCore.h"
#include "TradeCore/OrderPanelQueries.h"
#include "TradeCore/TradeCore.h"
#include "Win32/FixedText.h"

namespace account_test {

inline double ClosePositionProfitByWalk(AccountMoneyCore& core) {
  std::vector<CThostFtdcTradeFieldEx> trades;
  Order_GetTradeList(trades);
  std::sort(trades.begin(), trades.end(), [](const auto& a, const auto& b) {
    const auto timeA = fixed_text::Text(a.TradeTime);
    const auto timeB = fixed_text::Text(b.TradeTime);
    return timeA != timeB ? timeA < timeB : fixed_text::Text(a.TradeID) < fixed_text::Text(b.TradeID);
  });
  std::vector<CThostFtdcTradeFieldEx> opens = trades;
  std::vector<CThostFtdcInvestorPositionFieldEx> positions;
  Order_GetQueryPositionFieldList(positions);
  double total = 0;
  for (const CThostFtdcTradeFieldEx& trade : trades) {
    const CString instrument(fixed_text::Text(trade.InstrumentID));
    const char productClass = Order_GetProductClassTypeByInstrumentID(instrument);
    if (productClass == '1' || productClass == '5' || productClass == '6' || trade.OffsetFlag == '0') continue;
    int remaining = trade.Volume;
    double profit = 0;
    const double multiple = Order_GetContractPCost(instrument);
    for (CThostFtdcInvestorPositionFieldEx& position : positions) {
      const bool isShort = position.PosiDirection == '3' || position.PosiDirection == 'S';
      const bool isLong = position.PosiDirection == '2' || position.PosiDirection == 'L';
      const bool opposite = (trade.Direction == '0' && isShort) || (trade.Direction == '1' && isLong);
      if (CString(fixed_text::Text(position.InstrumentID)) != instrument || position.YdPosition <= 0 || !opposite) {
        continue;
      }
      double pre = 0;
      const bool priced = core.Prices().FindSettlementPrice(instrument, pre);
      const int used = std::min(remaining, position.YdPosition);
      if (priced) profit = (trade.Direction == '0' ? pre - trade.Price : trade.Price - pre) * used * multiple;
      position.YdPosition -= used;
      remaining -= used;
      break;
    }
    for (CThostFtdcTradeFieldEx& open : opens) {
      if (remaining <= 0) break;
      const bool opposite = (trade.Direction == '0' && open.Direction == '1') ||
                            (trade.Direction == '1' && open.Direction == '0');
      if (open.OffsetFlag != '0' || open.Volume <= 0 || CString(fixed_text::Text(open.InstrumentID)) != instrument ||
          !opposite) {
        continue;
      }
      const int used = std::min(remaining, open.Volume);
      profit += (trade.Direction == '0' ? open.Price - trade.Price : trade.Price - open.Price) * used * multiple;
      open.Volume -= used;
      remaining -= used;
    }
    total += profit;
  }
  return total;
}

// The day's premium paid and received over a copy of the trade list, trade by trade: the
// yardstick of the premium kept per instrument.
inline double PremiumByCopy(double& paid, double& received) {
  paid = 0;
  received = 0;
  std::vector<CThostFtdcTradeFieldEx> trades;
  Order_GetTradeList(trades);
  for (const CThostFtdcTradeFieldEx& trade : trades) {
    const CString instrument(fixed_text::Text(trade.InstrumentID));
    const char productClass = Order_GetProductClassTypeByInstrumentID(instrument);
    if (trade.Volume <= 0 || (productClass != '1' && productClass != '5' && productClass != '6')) continue;
    (trade.Direction == '1' ? received : paid) += trade.Volume * trade.Price * Order_GetContractPCost(instrument);
  }
  return received - paid;
}

// The declaration fees over a copy of the order list, order by order.
inline double OrderSBFByCopy() {
  std::vector<CThostFtdcOrderFieldEx> orders;
  Order_GetOrderList(orders);
  double total = 0;
  for (const CThostFtdcOrderFieldEx& order : orders) {
    if (order.OrderStatus == '6') continue;
    CString product;
    Order_GetProductIDByInstrumentID(CString(fixed_text::Text(order.InstrumentID)), product);
    total += (order.OrderStatus == '5' ? 2.0 : 1.0) * Order_GetSBFLByInstrumentID(product);
  }
  return total;
}

}  // namespace account_test
