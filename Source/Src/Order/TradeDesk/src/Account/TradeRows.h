#pragma once
// The rows of the account information dialog's own lists: today's trades, newest first, and the
// requests for quote, in the order TradeCore's comparison gives walked from its end.
#include <array>
#include <vector>

#include "Afx/AfxWin.h"
#include "CounterBridge/ThostFtdcTraderApiEx.h"

namespace tradedesk {

inline constexpr int kTradeColumns = 12;
inline constexpr int kForQuoteColumns = 17;

struct TradeRow {
  std::array<CString, kTradeColumns> cells;
  COLORREF directionColor = CLR_DEFAULT;  // of the direction cell (column 3)
};

// The rows of the trades: sorted by trade time, newest first; lock and unlock trades (business
// codes 408 and 409) have none.
std::vector<TradeRow> TradeRows(std::vector<CThostFtdcTradeFieldEx> trades);

// The rows of the requests for quote (sorted in place by greater_Quote_InsertTime first).
std::vector<std::array<CString, kForQuoteColumns>> ForQuoteRows(std::vector<CThostFtdcForQuoteFieldEx>& quotes);

}  // namespace tradedesk
