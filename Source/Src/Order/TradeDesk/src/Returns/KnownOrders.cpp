#include "KnownOrders.h"

#include <algorithm>

#include "TradeDesk/CommonKeyDefs.h"
#include "TradeCore/TradeCore.h"
#include "Win32/FixedText.h"

namespace tradedesk {

bool KnownOrders::Stale() const { return !taken_ || Order_GetOrderListChangeCount() != changes_; }

std::vector<CThostFtdcOrderFieldEx>& KnownOrders::Take() {
  // The count first: a change between it and the copy makes the next refresh take the list again.
  changes_ = Order_GetOrderListChangeCount();
  Order_GetOrderList(orders_);
  taken_ = true;
  rowOrder_.resize(orders_.size());
  for (std::size_t i = 0; i < rowOrder_.size(); ++i) rowOrder_[i] = static_cast<std::uint32_t>(i);
  // Descending by OrderSysID, compared strictly; orders of one number (none yet, mostly) keep
  // TradeCore's order. The places are sorted, not the records: a day's records are large.
  std::stable_sort(rowOrder_.begin(), rowOrder_.end(), [this](std::uint32_t a, std::uint32_t b) {
    return fixed_text::Text(orders_[a].OrderSysID) > fixed_text::Text(orders_[b].OrderSysID);
  });
  return orders_;
}

}  // namespace tradedesk
