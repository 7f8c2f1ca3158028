#pragma once
// What the order panel knows beside its controls: each row's contract as its quotes and TradeCore
// gave it, what the position can close, and the strategy the last proposal came from.
#include "Afx/CString.h"
#include "PanelControls.h"

namespace tradedesk {

// One row's contract: its id and quote symbol, and the price, previous settlement, tick and
// precision its quotes and TradeCore gave.
struct RowContract {
  CString instrumentID;
  CString quoteSymbol;
  double price = 0;
  double preSettle = 0;
  double priceTick = 0;
  BYTE precision = 0;
};

// What the position can close now and what resting close orders hold of it, as last asked of
// TradeCore (or as a proposal gave it).
struct CloseVolumes {
  int free = 0;
  int pending = 0;
};

struct PanelState {
  RowContract row;   // row 2: the order's own contract
  RowContract row1;  // row 1: the second leg in option mode
  CloseVolumes closeable;
  CString agentKey;  // the strategy of the last proposal; empty for none

  RowContract& Of(PanelRow which) { return which == PanelRow::Two ? row : row1; }
};

}  // namespace tradedesk
