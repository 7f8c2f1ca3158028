#pragma once
// What the order panel's senders ask TradeCore beyond the order flow: expiry dates, resting close
// orders, the American exercise request, the CTP option counter's instrument ids, the ma
// counters' account values and the order local ids those counters number orders by; with the
// host's and the tests' face of them.
#include <utility>
#include <vector>

#include "Afx/CString.h"
#include "CounterBridge/ThostFtdcTraderApiEx.h"
#include "TradeCore/TradeCoreRecords.h"

// Days from today until the instrument expires, with its expiry date (yyyymmdd) in strDate;
// negative, and an empty date, when TradeCore has no expiry date for it.
int Order_GetExpireDateAndDays(const CString& strInstrumentID, CString& strDate);
// A resting order (queued, partly traded or not yet answered) of the instrument with that
// direction, offset and hedge flag; of those, one with nVolume lots still open when there is one.
// True and the order in `order` when found; false leaves `order` as it was.
bool Order_GetOrderInfoByDetail(CThostFtdcOrderFieldEx& order, CString strInstrumentID, char cDirection, char cOffset,
                                char cHedge, int nVolume);
// Sends an American option exercise; 0 when sent.
int Order_ReqAmericaExecuteOptions(const CThostFtdcAmericaOptionsExecuteFieldEx* pExecute);
// The instrument id an order carries on the CTP option counter for a contract code: the
// exchange's own id of the instrument when TradeCore knows one, else the code itself.
CString Order_GetInstrumentIDByCode(CString strCode);

// The ma counters' account values of the logged-in account.
long long Order_GetCustCode();
long long Order_GetCuacctCode();
int Order_GetIntOrg();
CString Order_GetStkbd();
CString Order_GetSecuritesTrdacct();
// The option number the ma option counter knows a contract code by; empty when unknown.
CString Order_GetOptNum(CString strContractID);
CString Order_GetStkpbu();
// The ma counters number orders by the order local id: TradeCore keeps the id with its number.
void Order_SetOrderLocalID(CString strOrderLocalID, int nOrderBsn);

namespace tradecore {

struct MaAccountValues {
  long long custCode = 0;
  long long cuacctCode = 0;
  int intOrg = 0;
  CString stkbd;
  CString trdacct;
  CString stkpbu;
};
void SetMaAccountValues(const MaAccountValues& values);
void SetOptionNumber(const CString& contractID, const CString& optionNumber);
// The ids Order_SetOrderLocalID was given, in order.
std::vector<std::pair<CString, int>> OrderLocalIDsSet();

}  // namespace tradecore
