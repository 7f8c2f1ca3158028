#pragma once
// What the query list pages and the position-detail dialog ask TradeCore: the request-for-quote,
// account statement and parked-order lists with their requests (each list is emptied before its
// query and filled by the trader object's answers; the last answer ends the query), their orders,
// and the instrument facts the detail dialog reads.
#include <vector>

#include "Afx/CString.h"
#include "CounterBridge/ThostFtdcTraderApiEx.h"

// Requests for quote.
void Order_ClearQueryQuoteList();
int Order_ReqQryForQuote(const CThostFtdcQryForQuoteFieldEx* pQryForQuote);
void Order_GetQueryQuoteList(std::vector<CThostFtdcForQuoteFieldEx>& quotes);
// True when `left` was inserted later than `right` (date, then time).
bool greater_Quote_InsertTime(const CThostFtdcForQuoteFieldEx& left, const CThostFtdcForQuoteFieldEx& right);

// The account statement of the stock counters.
void Order_ClearStatementOfAccountList();
int Order_ReqQryStatement(const CReqStkStatementFieldEx* pReq);
void Order_GetStatementOfAccountList(std::vector<CRspStkStatementFieldEx>& entries);

// Parked orders.
void Order_ClearQueryParkedOrderList();
int Order_ReqQryParkedOrder(const CThostFtdcQryParkedOrderFieldEx* pQryParkedOrder);
void Order_GetQueryParkedOrderList(std::vector<CThostFtdcParkedOrderFieldEx>& orders);
// True when `left` is the later one: the record holds no time, so the counter's parked-order id,
// read as a number (a text without digits counts 0), stands for it.
bool greater_ParkedOrder_InsertTime(const CThostFtdcParkedOrderFieldEx& left, const CThostFtdcParkedOrderFieldEx& right);

// Position details by instrument, then open date, then trade id.
bool less_Detail_InstrumentID_InvestorPosition(const CThostFtdcInvestorPositionDetailFieldEx& left,
                                               const CThostFtdcInvestorPositionDetailFieldEx& right);
// Every instrument id of the instrument table, in text order.
void Order_GetInstrumentIDVec(std::vector<CString>& instruments);
// Order_GetContractPrecisionByInstrumentID: TradeCore/OrderCancelData.h.
