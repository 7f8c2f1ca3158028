#pragma once
// What the returns list shows of TradeCore's orders, kept between refreshes: each order's row (its
// cell texts and colours), what the filters and the quote registration read, in the rows' order
// (descending by order number). A refresh takes only the orders added or changed since the last
// one; a filter click over the same orders takes its rows from here. The rows are kept, not the
// orders, and made where TradeCore keeps the records: a day's records are large.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "CounterBridge/ThostFtdcTraderApiEx.h"
#include "TradeCore/TradeCore.h"
#include "Win32/Types.h"

namespace tradedesk {

// One order's row as the returns list shows it, with what the filters and the quote registration
// read.
struct KnownRow {
  std::string cells;  // the cell texts, first column first, each ended by a NUL
  COLORREF statusColor = 0;
  COLORREF directionColor = 0;
  std::string sysID;         // the order number as the record holds it, which orders the rows
  std::string registration;  // the name the order is registered for quotes by; empty when none is left to trade
  char status = 0;
  bool listed = true;  // false for an order that gets no row at a refresh
};

class KnownOrders {
 public:
  using Row = KnownRow;
  // Fills a row from an order; called under TradeCore's lock, so it must not call TradeCore.
  using MakeRow = std::function<void(const CThostFtdcOrderFieldEx&, Row&)>;

  // Brings the rows up to date with TradeCore's list; false when nothing changed since the last
  // update (there was one).
  bool Update(const MakeRow& make);
  // The rows in the list's order.
  std::size_t Count() const { return rowOrder_.size(); }
  const Row& InRow(std::size_t row) const { return rows_[rowOrder_[row]]; }
  // Picks the rows `admit` takes, in the list's order; their cell texts row after row, and the
  // rows, stay until the next pick (the room is kept for it).
  void Pick(const std::function<bool(const Row&)>& admit);
  const std::vector<const char*>& PickedTexts() const { return pickedTexts_; }
  const std::vector<const Row*>& Picked() const { return picked_; }
  // The rows in TradeCore's order.
  const std::vector<Row>& InListOrder() const { return rows_; }

 private:
  std::vector<Row> rows_;                // by place in TradeCore's list
  std::vector<std::uint32_t> rowOrder_;  // places in rows_
  OrderListMark mark_;
  std::vector<const char*> pickedTexts_;
  std::vector<const Row*> picked_;
};

}  // namespace tradedesk
