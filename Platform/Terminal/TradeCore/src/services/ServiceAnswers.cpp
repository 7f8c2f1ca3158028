// TradeCore's answers to the service queries and requests: each answer is kept, and the last one
// wakes the waiting caller.
#include "TradeCore/src/Core.h"
#include "TradeCore/src/services/ServiceAnswers.h"
#include "TradeCore/src/services/ServiceLists.h"

namespace tradecore {

void ServiceAnswers::OnRspQrySettlementInfo(const CThostFtdcSettlementInfoFieldEx* pSettlementInfo,
                                            const CThostFtdcRspInfoFieldEx*, int nRequestID, bool bIsLast) {
  ServiceLists::Get().TakeSettlementPiece(nRequestID, pSettlementInfo, bIsLast);
  QueryAnswered(nRequestID, bIsLast);
}

void ServiceAnswers::OnRspStateDeliHis(const CRspOptStateDeliHisFieldEx* pRsp, const CThostFtdcRspInfoFieldEx*,
                                       int nRequestID, bool bIsLast) {
  ServiceLists::Get().TakeOptionStatementRow(nRequestID, pRsp, bIsLast);
  QueryAnswered(nRequestID, bIsLast);
}

void ServiceAnswers::PasswordAnswered(const CThostFtdcRspInfoFieldEx* pRspInfo, int nRequestID, bool bIsLast) {
  if (!bIsLast) return;
  const CString confirmed = ServiceLists::Get().TakePasswordAnswer(nRequestID, pRspInfo == nullptr || pRspInfo->ErrorID == 0);
  // The counter takes only the new login password from now on: the login again sends it.
  if (!confirmed.IsEmpty()) core_.session.ReplaceKeptPassword(confirmed);
  QueryAnswered(nRequestID, true);
}

void ServiceAnswers::OnRspUserPasswordUpdate(const CThostFtdcUserPasswordUpdateFieldEx*,
                                             const CThostFtdcRspInfoFieldEx* pRspInfo, int nRequestID, bool bIsLast) {
  PasswordAnswered(pRspInfo, nRequestID, bIsLast);
}

void ServiceAnswers::OnRspTradingAccountPasswordUpdate(const CThostFtdcTradingAccountPasswordUpdateFieldEx*,
                                                       const CThostFtdcRspInfoFieldEx* pRspInfo, int nRequestID,
                                                       bool bIsLast) {
  PasswordAnswered(pRspInfo, nRequestID, bIsLast);
}

}  // namespace tradecore
