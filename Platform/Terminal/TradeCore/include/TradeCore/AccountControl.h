#pragma once
// The tests' and the host's face of what TradeCore keeps for the account money bar.
#include <string>
#include <vector>

#include "Afx/CString.h"
#include "CounterBridge/ThostFtdcTraderApiEx.h"

namespace tradecore {

// Holds a rate as an answer would; commission rates by product id, margin rates by instrument.
void SetCommissionRate(const CString& productID, const CThostFtdcInstrumentCommissionRateFieldEx& rate);
void SetOptionCommissionRate(const CString& productID, const CThostFtdcOptionInstrCommRateFieldEx& rate);
void SetFutMarginRate(const CString& instrumentID, const CThostFtdcInstrumentMarginRateFieldEx& rate);
void SetOptMarginRate(const CString& instrumentID, const CThostFtdcOptionInstrTradeCostFieldEx& rate);
void SetDeclarationFee(const CString& productID, int fee);
void SetClosePositionFlagCffex(bool on);

// The day's trades, and the positions (as a finished position query), replaced whole.
void SetTradeList(const std::vector<CThostFtdcTradeFieldEx>& trades);
void SetPositionList(const std::vector<CThostFtdcInvestorPositionFieldEx>& positions);
// A trade added as a counter's trade return adds it (false for one the list holds already).
bool AddTradeReturn(const CThostFtdcTradeFieldEx& trade);

// Every Order_lCalcMargin call since the last reset, each as its 17 arguments in texts.
std::vector<std::vector<std::string>> MarginCalls();
void ClearMarginCalls();
// Without a set answer (SetMarginAnswer), Order_lCalcMargin computes from the held rates.
void ClearMarginAnswer();

// The background rate queries sent, as "kind instrument" ("9 cu1912"), in order.
std::vector<std::string> QueuedRateQueries();

}  // namespace tradecore
