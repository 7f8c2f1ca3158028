#pragma once
// TradeCore's order list as the returns list's last refresh took it, in the rows' order
// (descending by order number), with the list's change count at that time. While the count
// stands, a refresh through any filter takes its rows from here instead of copying and sorting the
// day's orders again.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "CounterBridge/ThostFtdcTraderApiEx.h"

namespace tradedesk {

class KnownOrders {
 public:
  // Whether TradeCore's list may have changed since it was taken (or was never taken).
  bool Stale() const;
  // Takes TradeCore's list afresh; the orders as TradeCore lists them.
  std::vector<CThostFtdcOrderFieldEx>& Take();
  // The orders taken, in the rows' order.
  std::size_t Count() const { return rowOrder_.size(); }
  const CThostFtdcOrderFieldEx& InRow(std::size_t row) const { return orders_[rowOrder_[row]]; }

 private:
  std::vector<CThostFtdcOrderFieldEx> orders_;  // its room is reused by the next take
  std::vector<std::uint32_t> rowOrder_;         // places in orders_
  unsigned long long changes_ = 0;
  bool taken_ = false;
};

}  // namespace tradedesk
