#pragma once
// What the account views and service dialogs ask TradeCore beyond the order flow: the settlement
// statement, the option exercise and delivery statement and the password changes (the requests
// for quote are the query pages', PageQueries.h). Each query follows the synchronous protocol of TradeCore.h: clear, request, wait on
// the event, read.
#include <vector>

#include "Afx/CString.h"
#include "CounterBridge/ThostFtdcTraderApiEx.h"

// ---------------------------------------------------------------------------------------------
// Settlement statement

void Order_ClearSettlementInfo();
int Order_ReqQrySettlementInfo(const CThostFtdcQrySettlementInfoFieldEx* pQrySettlementInfo);
// The statement text of the last answer: the answer's pieces joined in their order, as the
// counter sent them (code page 936, its own line ends).
CString Order_strGetSettlementInfo();

// ---------------------------------------------------------------------------------------------
// Option exercise and delivery statement (ma option counter)

void Order_ClearOptStatementList();
int Order_ReqQryOptStatement(const CReqOptStateDeliHisFieldEx* pReq);
void Order_GetOptStatementList(std::vector<CRspOptStateDeliHisFieldEx>& rows);

// ---------------------------------------------------------------------------------------------
// Passwords
//
// The caller sets the flag to 0, starts a query session, sends one of the two requests and waits
// on the event; the answer sets the flag to 1 when the counter took the change, else to 0.

void Order_SetPasswordUpdate(int nFlag);
int Order_GetPasswordUpdate();
// When the counter confirms a change of the login (trading) password, whenever its answer comes,
// the new password is the one kept for logging in again (unless no password is kept: the session
// has ended).
int Order_ReqUserPasswordUpdate(const CThostFtdcUserPasswordUpdateFieldEx* pUpdate);
int Order_ReqTradingAccountPasswordUpdate(const CThostFtdcTradingAccountPasswordUpdateFieldEx* pUpdate);
// The ma option counter's authentication type for password requests (the host sets it with
// tradecore::SetPasswordAuthType); the encryption type and key are BankNotices.h's.
char Order_GetAUTH_TYPE();

namespace tradecore {

// The ma option counter's authentication type of password requests.
void SetPasswordAuthType(char authType);

}  // namespace tradecore
