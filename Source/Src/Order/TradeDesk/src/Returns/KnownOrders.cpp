#include "KnownOrders.h"

#include <algorithm>
#include <cstring>

#include "TradeDesk/CommonKeyDefs.h"
#include "TradeDesk/OrderRtnDlg.h"
#include "Win32/FixedText.h"

namespace tradedesk {

bool KnownOrders::Update(const MakeRow& make) {
  // The rows are made from the records where TradeCore keeps them: no record is copied, not even
  // when the list was cleared since (a query, a login) and every order comes again.
  picked_.clear();  // they may point into rows about to move
  pickedTexts_.clear();
  const TradedOrders traded = TakeNewTrades();
  bool changed = false;
  Order_TakeChangedOrders(
      mark_,
      [&] {
        changed = true;
        rows_.clear();
      },
      [&](std::size_t place, const CThostFtdcOrderFieldEx& order) {
        changed = true;
        if (place >= rows_.size()) rows_.resize(place + 1);
        Row& row = rows_[place];
        row.sysID = fixed_text::Text(order.OrderSysID);
        row.localID = fixed_text::Text(order.OrderLocalID);
        row.own = returns::VolumesOf(order);
        row.tradedByTrades = TradedByTrades(row.localID);
        row.status = row.own.status;
        make(order, row);
      });
  // The orders that traded since and did not change themselves.
  if (traded.all || !traded.localIDs.empty()) {
    for (Row& row : rows_) {
      if (traded.all || traded.localIDs.count(row.localID) != 0) row.tradedByTrades = TradedByTrades(row.localID);
    }
  }
  if (!changed) return false;
  rowOrder_.resize(rows_.size());
  for (std::size_t i = 0; i < rowOrder_.size(); ++i) rowOrder_[i] = static_cast<std::uint32_t>(i);
  // Descending by OrderSysID, compared strictly; orders of one number (none yet, mostly) keep
  // TradeCore's order. The places are sorted, not the rows.
  std::stable_sort(rowOrder_.begin(), rowOrder_.end(),
                   [this](std::uint32_t a, std::uint32_t b) { return rows_[a].sysID > rows_[b].sysID; });
  return true;
}

KnownOrders::TradedOrders KnownOrders::TakeNewTrades() {
  // Only the ids are taken under TradeCore's lock; its volumes are asked for after.
  TradedOrders traded;
  Order_TakeNewTrades(
      tradeMark_,
      [&] {
        traded.all = true;
        traded.localIDs.clear();
      },
      [&](const CThostFtdcTradeFieldEx& trade) { traded.localIDs.emplace(fixed_text::Text(trade.OrderLocalID)); });
  if (traded.all) tradedByLocalID_.clear();
  for (const std::string& localID : traded.localIDs) {
    if (!localID.empty()) tradedByLocalID_[localID] = Order_GetOrderTradedVolume(CString(localID.c_str()));
  }
  return traded;
}

long long KnownOrders::TradedByTrades(std::string_view localID) const {
  if (tradedByLocalID_.empty()) return 0;
  const auto found = tradedByLocalID_.find(std::string(localID));
  return found == tradedByLocalID_.end() ? 0 : found->second;
}

void KnownOrders::Pick(const std::function<bool(const Row&)>& admit) {
  picked_.clear();
  pickedTexts_.clear();
  for (const std::uint32_t place : rowOrder_) {
    const Row& row = rows_[place];
    if (!admit(row)) continue;
    picked_.push_back(&row);
    const char* cell = row.cells.c_str();
    for (int column = 0; column < order_rtn_columns::kCount; ++column) {
      pickedTexts_.push_back(cell);
      cell += std::strlen(cell) + 1;
    }
  }
}

}  // namespace tradedesk
