// The functions of AccountServices.h.
#include <algorithm>
#include <cstdio>
#include <string>

#include "TradeCore/src/Core.h"
#include "TradeCore/src/RequestForward.h"
#include "TradeCore/src/Text.h"
#include "TradeCore/src/services/ServiceLists.h"
#include "TradeCore/AccountServices.h"
#include "Win32/FixedText.h"

using tradecore::Core;
using tradecore::ServiceLists;

// Drops only the kept text; the current request stays open, so its later pieces still append.
void Order_ClearSettlementInfo() {
  Core::Get().journal.Record(__func__);
  ServiceLists::Get().ClearSettlement();
}

int Order_ReqQrySettlementInfo(const CThostFtdcQrySettlementInfoFieldEx* pQrySettlementInfo) {
  TRADECORE_JOURNAL_CALL(int);
  // A null query returns before a request id is taken.
  if (pQrySettlementInfo == nullptr) return tradecore::kNoTraderObject;
  // The id is taken here so that BeginSettlement can register it before Forward sends the query.
  const int requestId = Core::Get().session.NextRequestId();
  ServiceLists::Get().BeginSettlement(requestId);  // before the call: its answer may come at once
  return tradecore::Forward(__func__, requestId, pQrySettlementInfo, &CThostFtdcTraderApiEx::ReqQrySettlementInfo);
}

CString Order_strGetSettlementInfo() {
  Core::Get().journal.Record(__func__);
  const std::string text = ServiceLists::Get().Settlement();
  // Builds the CString from the kept text with an explicit length.
  return CString(text.c_str(), static_cast<int>(text.size()));
}

void Order_ClearOptStatementList() {
  Core::Get().journal.Record(__func__);
  ServiceLists::Get().ClearOptionStatement();
}

int Order_ReqQryOptStatement(const CReqOptStateDeliHisFieldEx* pReq) {
  TRADECORE_JOURNAL_CALL(int);
  if (pReq == nullptr) return tradecore::kNoTraderObject;
  // The lambda registers the id it receives as the option statement's current request, so rows of
  // earlier queries are dropped.
  return tradecore::ForwardToList(__func__, pReq, &CThostFtdcTraderApiEx::ReqStateDeliHis,
                                  [](int requestId) { ServiceLists::Get().BeginOptionStatement(requestId); });
}

// The caller's rows are replaced with a copy of the kept statement.
void Order_GetOptStatementList(std::vector<CRspOptStateDeliHisFieldEx>& rows) {
  Core::Get().journal.Record(__func__);
  rows = ServiceLists::Get().OptionStatement();
}

// Sets the flag directly; the answer to a later password change overwrites it.
void Order_SetPasswordUpdate(int nFlag) {
  Core::Get().journal.Record(__func__);
  ServiceLists::Get().SetPasswordFlag(nFlag);
}

// 1 after a confirmed change, 0 after a refused one, otherwise whatever was last set.
int Order_GetPasswordUpdate() {
  TRADECORE_JOURNAL_CALL(int);
  return ServiceLists::Get().PasswordFlag();
}

int Order_ReqUserPasswordUpdate(const CThostFtdcUserPasswordUpdateFieldEx* pUpdate) {
  TRADECORE_JOURNAL_CALL(int);
  if (pUpdate == nullptr) return tradecore::kNoTraderObject;
  // The ma option counter's form carries it as its new authentication data.
  const CString newPassword(tradecore::FieldEmpty(pUpdate->NewPassword) ? fixed_text::Text(pUpdate->szNewAuthData)
                                                                        : fixed_text::Text(pUpdate->NewPassword));
  // The recorded login password is NewPassword, or szNewAuthData when NewPassword is empty.
  // ServiceAnswers makes it the kept login password once the counter confirms the change.
  return tradecore::ForwardToList(__func__, pUpdate, &CThostFtdcTraderApiEx::ReqUserPasswordUpdate,
                                  [&newPassword](int requestId) {
                                    ServiceLists::Get().BeginPasswordChange(requestId, newPassword);
                                  });
}

int Order_ReqTradingAccountPasswordUpdate(const CThostFtdcTradingAccountPasswordUpdateFieldEx* pUpdate) {
  TRADECORE_JOURNAL_CALL(int);
  // No login password is registered here, so the answer to this change only sets the flag.
  return tradecore::ForwardToList(__func__, pUpdate, &CThostFtdcTraderApiEx::ReqTradingAccountPasswordUpdate,
                                  [](int requestId) { ServiceLists::Get().BeginPasswordChange(requestId); });
}

// '0' until SetPasswordAuthType is called, and again after Reset.
char Order_GetAUTH_TYPE() { return ServiceLists::Get().AuthType(); }

namespace tradecore {

void SetPasswordAuthType(char authType) { ServiceLists::Get().SetAuthType(authType); }

}  // namespace tradecore
