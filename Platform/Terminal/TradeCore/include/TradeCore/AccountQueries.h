#pragma once
// What the account money bar asks TradeCore: the position details with their margins, instrument
// and product facts, commission and margin rates (held, queried at once or queued), own-rate
// margins per contract and the margin calculators.
#include <cstddef>
#include <functional>
#include <vector>

#include "Afx/CString.h"
#include "CounterBridge/ThostFtdcTraderApiEx.h"
#include "Win32/Types.h"

// One open position detail as TradeCore keeps it: the counter's detail record, its margin
// completed by Order_UpdateTodayPositionMargin.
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

// ---------------------------------------------------------------------------------------------
// Lists

void Order_GetOpenClosePositionDetailFieldList(std::vector<OpenClosePositionDetailField>& details);
// The same list read where TradeCore keeps it, under its lock and without a copy: `read` sees each
// held detail, with the margin the list would give it, and must not call TradeCore.
void Order_ReadOpenClosePositionDetailFieldList(const std::function<void(const OpenClosePositionDetailField&)>& read);
// Grows whenever the detail list or a detail's margin changes: a reader that kept what it
// derived from the list knows when to derive it again.
unsigned long long Order_GetOpenClosePositionDetailChangeCount();
// Grows whenever the instrument records (product, class, multiple, margin side rule) are set
// again: a reader that kept what it looked up of them knows when to look again.
unsigned long long Order_GetInstrumentRecordChangeCount();
// Gives the detail opened by trade `strTradeID` the margin `dMargin` (today's details that the
// counter has not valued yet).
void Order_UpdateTodayPositionMargin(const CString& strTradeID, double dMargin);

// ---------------------------------------------------------------------------------------------
// Instruments

// The pre-settlement price of the instrument record; 0 when unknown or not a number.
double Order_GetContractPreSettPrice(const CString& strInstrumentID);
// The product id; FALSE and empty when the instrument is unknown.
BOOL Order_GetProductIDByInstrumentID(const CString& strInstrumentID, CString& strProductID);
// The margin side algorithm of a product ('1': charged on its larger side only); FALSE, and the
// algorithm unchanged, for an unknown product.
BOOL Order_GetMaxMarginSideAlgorithmType(const CString& strProductID, char& cAlgorithm);
// TRUE when the quote symbol (or instrument id) names an instrument that a position or an open
// position detail holds.
BOOL Order_IsPositionSymbol(const CString& strSymbolID);
// The close price of an option's underlying; 0 when unknown or not a number.
double Order_GetUndlClsPrice(const CString& strInstrumentID);
// The declaration fee of one order of the product.
int Order_GetSBFLByInstrumentID(const CString& strProductID);

// ---------------------------------------------------------------------------------------------
// Rates

// Non-zero, and the record filled, when TradeCore holds the product's commission rate.
int Order_GetInstrumentCommissionRate(const CString& strProductID, CThostFtdcInstrumentCommissionRateFieldEx& rate);
// The same for option products, with the exercise ratios.
int Order_GetOptionInstrCommRate(const CString& strProductID, CThostFtdcOptionInstrCommRateFieldEx& rate);
// Synchronous rate queries (the query protocol of TradeCore.h); 0 when sent. The answer is held.
int Order_ReqQryInstrumentCommissionRate(const CThostFtdcQryInstrumentCommissionRateFieldEx* pQuery);
int Order_ReqQryOptionInstrCommRate(const CThostFtdcQryOptionInstrCommRateFieldEx* pQuery);
// Non-zero when a futures (option) margin rate of the instrument is held.
int Order_IsExistFutMarginRateInfo(const CString& strInstrumentID);
int Order_IsExistOptMarginRateInfo(const CString& strInstrumentID);
// Queue a background rate query of the instrument; nKind 9 futures, 109 options. One query per
// instrument and kind is pending at a time, and an instrument whose answer carried no rate is not
// asked again before the next login. Each answer is held and announced to the windows registered
// for position changes with "MSG_POSTCOMMISSIONRATERSP_" or "MSG_POSTMARGINRATERSP_".
void Order_AddQueryCommissionRateInfo(const CString& strInstrumentID, int nKind);
void Order_AddQueryMarginRateInfo(const CString& strInstrumentID, int nKind);

// Own-rate margins per contract, by instrument and side 'B' or 'S'.
BOOL Order_FindLUseMargin(const CString& strInstrumentID, char cSide, double& dPerContract);
void Order_SetLUseMargin(const CString& strInstrumentID, char cSide, double dPerContract);

// ---------------------------------------------------------------------------------------------
// Calculators (Order_lCalcMargin is in OrderPanelQueries.h)

// The sell-open margin of one contract of a stock option, from its record.
double Order_lCalcMargin_ETForSpotOption(const CString& strInstrumentID);
// The sell-open margin of `nVolume` contracts of a stock option on the ma counter at `dPrice`.
double Order_CalcMargin_JZ(const CString& strInstrumentID, double dPrice, int nVolume);
// Non-zero when CFFEX closes are charged by how many of today's positions they close.
int Order_GetClosePositionFlag_CFFEX();
// Splits a closing trade between today's and earlier opposite details: today's first. Non-zero
// when a detail was found; nTodayVol then holds the contracts closing today's positions.
int Order_GetTodayClosePositionVol_CFFEX(const CThostFtdcTradeFieldEx* pTrade, int& nTodayVol, int& nYesterdayVol);
