#pragma once
// The host's and the tests' face of TradeCore's instrument table and static frame window.
#include <vector>

#include "Afx/CString.h"
#include "CounterBridge/ThostFtdcTraderApiEx.h"

class CFrameWnd;

namespace tradecore {

// One instrument as the order views look it up.
struct InstrumentEntry {
  CString instrumentID;  // the counter's id ("cu1912", "10001234")
  CString symbolID;      // the quote side's id; an option's holds ";" after its first character
  CString exchangeID;    // "SHFE", "SSE", ...
  int decimals = 0;      // decimals of its prices
  double priceTick = 0;  // its price step
};

// Replaces the instrument table whole.
void SetInstrumentTable(const std::vector<InstrumentEntry>& instruments);
void SetStaticFrameWnd(CFrameWnd* frame);
// Adds a position detail as a query answer would.
void AddPositionDetail(const CThostFtdcInvestorPositionDetailFieldEx& detail);

}  // namespace tradecore
