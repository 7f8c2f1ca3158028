#pragma once
// What the account views and service dialogs ask TradeCore beyond the order flow: the settlement
// statement, the requests for quote, the option exercise and delivery statement and the password
// changes. Each query follows the synchronous protocol of TradeCore.h: clear, request, wait on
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
// Requests for quote

void Order_ClearQueryQuoteList();
int Order_ReqQryForQuote(const CThostFtdcQryForQuoteFieldEx* pQryForQuote);
void Order_GetQueryQuoteList(std::vector<CThostFtdcForQuoteFieldEx>& quotes);
// Strict order of requests for quote by insert date and time, the later first.
bool greater_Quote_InsertTime(const CThostFtdcForQuoteFieldEx& left, const CThostFtdcForQuoteFieldEx& right);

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
int Order_ReqUserPasswordUpdate(const CThostFtdcUserPasswordUpdateFieldEx* pUpdate);
int Order_ReqTradingAccountPasswordUpdate(const CThostFtdcTradingAccountPasswordUpdateFieldEx* pUpdate);
// The ma option counter's authentication type, password-encryption type and key for password
// requests (the host sets them with tradecore::SetPasswordForm).
char Order_GetAUTH_TYPE();
char Order_GetENCRYPT_TYPE();
CString Order_GetENCRYPT_KEY();

// ---------------------------------------------------------------------------------------------
// Texts

// The text of an offset flag: 开仓, 平仓, 强平, 平今, 平昨, 强减, 本地强平; else empty.
CString Order_GetOpenClose(char cOffsetFlag);

namespace tradecore {

// The ma option counter's password form: authentication type, encryption type and key.
void SetPasswordForm(char authType, char encryptType, const CString& encryptKey);

}  // namespace tradecore
