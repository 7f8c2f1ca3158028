#pragma once
// The held opening trades and the position test the positions page and the money bar read.
#include <vector>

#include "Afx/CString.h"
#include "CounterBridge/ThostFtdcTraderApiEx.h"
#include "Win32/Types.h"

// One held opening trade as TradeCore keeps it: the counter's position-detail record.
struct OpenClosePositionDetailField : CThostFtdcInvestorPositionDetailFieldEx {};
static_assert(sizeof(OpenClosePositionDetailField) == 392);
static_assert(offsetof(OpenClosePositionDetailField, OpenDate) == 0);
static_assert(offsetof(OpenClosePositionDetailField, TradeID) == 9);
static_assert(offsetof(OpenClosePositionDetailField, ExchangeID) == 67);
static_assert(offsetof(OpenClosePositionDetailField, Direction) == 129);
static_assert(offsetof(OpenClosePositionDetailField, OpenPrice) == 136);
static_assert(offsetof(OpenClosePositionDetailField, Volume) == 148);
static_assert(offsetof(OpenClosePositionDetailField, Margin) == 184);
static_assert(offsetof(OpenClosePositionDetailField, LastSettlementPrice) == 232);
static_assert(offsetof(OpenClosePositionDetailField, InstrumentID) == 240);

// One element per held opening trade (Volume above 0), in the order the answers brought them.
void Order_GetOpenClosePositionDetailFieldList(std::vector<OpenClosePositionDetailField>& details);
// TRUE when the quote symbol (or instrument id) names an instrument a position or a held opening
// trade holds.
BOOL Order_IsPositionSymbol(const CString& strSymbolID);
