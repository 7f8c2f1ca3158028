#pragma once
// The rows of the account information dialog's trade list: today's trades, newest first.
#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "Afx/AfxWin.h"
#include "CounterBridge/ThostFtdcTraderApiEx.h"
#include "TradeCore/TradeCore.h"

class CListCtrlEx;

namespace tradedesk {

inline constexpr int kTradeColumns = 12;

struct TradeRow {
  std::array<CString, kTradeColumns> cells;
  COLORREF directionColor = CLR_DEFAULT;  // of the direction cell (column 3)
  std::string time;  // the trade time as the record holds it, which orders the rows
};

// The rows of the trades: sorted by trade time, newest first (of two trades of one time, the
// later in the list first); lock and unlock trades (business codes 408 and 409) have none.
std::vector<TradeRow> TradeRows(const std::vector<CThostFtdcTradeFieldEx>& trades);

// Keeps a list control showing TradeCore's trade list as TradeRows gives it. TradeCore's list
// only grows between a query and the next, so a fill after the first adds the trades that came
// since, each in its place; a list cleared or replaced since is filled anew.
class TradeListRows {
 public:
  explicit TradeListRows(CListCtrlEx& list) : list_(list) {}
  void Fill();
  // The next fill makes every row anew (after a login the instrument table that the cells read
  // may have changed).
  void Forget() { filled_ = false; }

 private:
  // The rows of the whole list made anew.
  void Refill(const std::vector<CThostFtdcTradeFieldEx>& trades);
  void Insert(int row, const TradeRow& cells);

  CListCtrlEx& list_;
  bool filled_ = false;
  TradeListMark mark_;             // where the rows stand in TradeCore's list
  std::vector<std::string> times_;  // each row's trade time, newest first
};

}  // namespace tradedesk
