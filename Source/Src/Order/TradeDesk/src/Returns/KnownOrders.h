#pragma once
// What the returns list shows of TradeCore's orders, kept between refreshes: each order's row (its
// cell texts and colours), what the filters and the quote registration read, in the rows' order
// (descending by order number), with the volume TradeCore's kept trades traded of each order. A
// refresh takes only the orders added or changed and the trades added since the last one; a
// filter click over the same orders takes its rows from here. The rows are kept, not the orders,
// and made where TradeCore keeps the records: a day's records are large.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "CellTexts.h"
#include "CounterBridge/ThostFtdcTraderApiEx.h"
#include "TradeCore/TradeCore.h"
#include "Win32/Types.h"

namespace tradedesk {

// One order's row as the returns list shows it, with what the filters and the quote registration
// read. The cells hold the order's own volumes and status; the fill its trades show over them,
// and the status colour, are the list's to draw.
struct KnownRow {
  std::string cells;  // the cell texts, first column first, each ended by a NUL
  COLORREF directionColor = 0;
  std::string sysID;         // the order number as the record holds it, which orders the rows
  std::string localID;
  std::string registration;  // the name the order is registered for quotes by; empty when none is left to trade
  returns::OrderVolumes own;    // as TradeCore's record of the order tells them
  long long tradedByTrades = 0;  // by the distinct trades TradeCore keeps of the order
  char status = 0;               // own.status
  bool listed = true;  // false for an order that gets no row at a refresh
};

class KnownOrders {
 public:
  using Row = KnownRow;
  // Fills a row from an order, whose volumes and status are set already; called under
  // TradeCore's lock, so it must not call TradeCore.
  using MakeRow = std::function<void(const CThostFtdcOrderFieldEx&, Row&)>;

  // Brings the rows up to date with TradeCore's order and trade lists; false when no order
  // changed since the last update (there was one).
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
  // The local ids of the orders whose trades came since the last update; `all` when TradeCore's
  // trades were replaced since, which may have taken any order's.
  struct TradedOrders {
    bool all = false;
    std::unordered_set<std::string> localIDs;
  };
  // Takes the trades added since the last update and asks TradeCore again what each of their
  // orders traded by its kept trades.
  TradedOrders TakeNewTrades();
  long long TradedByTrades(std::string_view localID) const;

  std::vector<Row> rows_;                // by place in TradeCore's list
  std::vector<std::uint32_t> rowOrder_;  // places in rows_
  OrderListMark mark_;
  TradeListMark tradeMark_;
  // TradeCore's traded volume by local id, of the orders that have trades.
  std::unordered_map<std::string, long long> tradedByLocalID_;
  std::vector<const char*> pickedTexts_;
  std::vector<const Row*> picked_;
};

}  // namespace tradedesk
