#pragma once
// The rows of the account information dialog's trade list: today's trades, newest first.
#include <array>
#include <vector>

#include "Afx/AfxWin.h"
#include "CounterBridge/ThostFtdcTraderApiEx.h"

namespace tradedesk {

inline constexpr int kTradeColumns = 12;

struct TradeRow {
  std::array<CString, kTradeColumns> cells;
  COLORREF directionColor = CLR_DEFAULT;  // of the direction cell (column 3)
};

// The rows of the trades: sorted by trade time, newest first; lock and unlock trades (business
// codes 408 and 409) have none.
std::vector<TradeRow> TradeRows(std::vector<CThostFtdcTradeFieldEx> trades);

}  // namespace tradedesk
