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
        row.status = order.OrderStatus;
        make(order, row);
      });
  if (!changed) return false;
  rowOrder_.resize(rows_.size());
  for (std::size_t i = 0; i < rowOrder_.size(); ++i) rowOrder_[i] = static_cast<std::uint32_t>(i);
  // Descending by OrderSysID, compared strictly; orders of one number (none yet, mostly) keep
  // TradeCore's order. The places are sorted, not the rows.
  std::stable_sort(rowOrder_.begin(), rowOrder_.end(),
                   [this](std::uint32_t a, std::uint32_t b) { return rows_[a].sysID > rows_[b].sysID; });
  return true;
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
