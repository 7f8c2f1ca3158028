#pragma once
// When an order is done with, as TradeCore's order book decides it for every reader: the order
// list, its filters, the cancels, the chase and the volumes read from the book. The book keeps an
// order that the counter's own record ended as it ended, whatever older record of it comes after.

namespace tradecore {

// Whether an order of that OrderStatus is done with: all traded '0', part traded and the rest
// cancelled '2', neither traded nor queueing (refused) '4', cancelled '5'. Such an order never
// works again.
constexpr bool IsOrderFinished(char status) {
  return status == '0' || status == '2' || status == '4' || status == '5';
}

}  // namespace tradecore
