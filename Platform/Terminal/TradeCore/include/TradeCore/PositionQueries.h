#pragma once
// What the positions page asks TradeCore beyond the lists: the order of position records,
// exchange names, the option buy-open price, quote values from the cache and the combination
// detail query.
#include <vector>

#include "Afx/CString.h"
#include "CounterBridge/ThostFtdcTraderApiEx.h"
#include "FieldCodec/K9Format.h"

// Strict order of position records: instrument, then direction, then hedge flag.
bool less_Position(const CThostFtdcInvestorPositionFieldEx& left, const CThostFtdcInvestorPositionFieldEx& right);

// "SHFE" -> "上期所" and back; an unknown code keeps its text, an unknown name gives "".
CString Order_ExchangeEngNameToChsName(const CString& strExchangeID);
CString Order_ExchangeChsNameToEngName(const CString& strExchangeName);

// Whether the counter of the session answers a position-detail query. One that does not never
// answers at all: nothing may wait for it, and the details TradeCore holds are all there is.
bool Order_CounterAnswersPositionDetail();

// The volume-weighted open price of the held opening trades of the instrument on one side
// ('0' buy, '1' sell); 0 when none is held.
double Order_GetPositionDetailOptionBuyOpenPrice(const CString& strInstrumentID, char cDirection);

// The last quote values TradeCore received for the symbol; empty when none came.
void Order_GetHQData(unsigned char market, const CString& strSymbolID, std::vector<K9Format>& values);

// The combination details: emptied before a query, asked for with the query record.
void Order_ClearPositionCombineDetailList();
int Order_ReqQryInvestorPositionCombineDetail(const CThostFtdcQryInvestorPositionCombineDetailFieldEx* pQryDetail);
