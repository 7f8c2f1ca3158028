// The order book's answer to the senders' question for a resting close order: one whose status
// holds its position back.
#include <string>

#include "CounterBridge/OrderStatus.h"
#include "TradeCore/src/OrderBook.h"
#include "TradeCore/src/Text.h"

namespace tradecore {

bool OrderBook::FindResting(std::string_view instrumentID, char direction, char offset, char hedge, int volume,
                            CThostFtdcOrderFieldEx& found) const {
  win32::MutexLock lock(mutex_);
  const auto ofInstrument = ordersByInstrument_.find(std::string(instrumentID));
  if (ofInstrument == ordersByInstrument_.end()) return false;
  const CThostFtdcOrderFieldEx* candidate = nullptr;
  for (const std::size_t index : ofInstrument->second) {
    const CThostFtdcOrderFieldEx& order = orders_[index];
    if (!order_status::Holds(order.OrderStatus) || order.Direction != direction || order.CombOffsetFlag[0] != offset ||
        order.CombHedgeFlag[0] != hedge) {
      continue;
    }
    if (order.VolumeTotal == volume) {
      candidate = &order;
      break;
    }
    if (candidate == nullptr) candidate = &order;
  }
  if (candidate == nullptr) return false;
  found = *candidate;
  return true;
}

}  // namespace tradecore
