#pragma once
// The host's and the tests' face of TradeCore's instrument table and static frame window.
#include <string>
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

namespace tradecore {

// Replaces the instrument records that Order_GetInstrumentByExh and the option queries answer from.
void SetInstrumentRecords(const std::vector<CThostFtdcInstrumentFieldEx>& records);
// Sets the covered stock of a stock code.
void SetCoveredStock(const CString& stockCode, int volume);
// The answer of Order_lCalcMargin, and the arguments of its last call as texts ("%d", "%g").
void SetMarginAnswer(double margin);
std::vector<std::string> LastMarginArguments();
// Adds a position as a position query would.
void AddPosition(const CThostFtdcInvestorPositionFieldEx& position);

}  // namespace tradecore

namespace tradecore {

// Takes an order return into the order list as the counter's return would.
void AddOrderReturn(const CThostFtdcOrderFieldEx& order);
// The order list forgets how its orders ended, as a new session's login does: its orders are
// listed afresh.
void ForgetOrderEnds();

}  // namespace tradecore
