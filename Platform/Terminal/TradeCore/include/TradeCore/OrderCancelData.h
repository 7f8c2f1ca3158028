#pragma once
// What the returns list's actions and the re-price dialog ask TradeCore beyond the order flow:
// the cancel of an American exercise, the parts of an option instrument id and an instrument's
// price decimals. The dialog's order returns and refused cancels reach it through
// Order_iAddCatchPriceOrderDlgHwnd (TradeCore.h).
#include "Afx/CString.h"
#include "TradeCore/TradeCoreRecords.h"

// Sends the cancel of an American option exercise; 0 when sent.
int Order_ReqCancelAmericaExecuteOptions(const CThostFtdcAmericaOptionsExecuteFieldEx* pExecute);
// Splits an option instrument id into product, month ("20" and the id's four digits; CZCE's three
// as given), option type ('C' or 'P') and strike, by the order panel's rule: futures options
// ("m1707-C-2500", "SR707C6000"); on SSE and SZE the contract code ("510050C1906M02500"), its strike
// from the instrument record. 1 when split; 0, the outputs emptied, for no option id.
int Order_ParseOptionsInstrumentID(const CString& strInstrumentID, const CString& strExchangeID, CString& strProduct,
                                   CString& strMonth, char& cOptionsType, double& dStrikePrice);
// The decimals of the instrument's prices; 0 for an instrument TradeCore does not know.
int Order_GetContractPrecisionByInstrumentID(const CString& strInstrumentID);
