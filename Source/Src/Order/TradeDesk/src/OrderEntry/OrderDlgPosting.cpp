// The panel's posting helpers: records of requests and failed answers handed to TradeCore, which
// posts a copy to every window it knows.
#include "Shared/PostRecords.h"
#include "TradeDesk/CommonKeyDefs.h"
#include "TradeDesk/OrderDlg.h"
#include "TradeDesk/OrderMessages.h"

// Posts a copy of the request under WM_ORDERINSERTREQ.
void COrderDlg::PostOrderInsertReq(const CThostFtdcInputOrderFieldEx& order) {
  tradedesk::PostRecord(WM_ORDERINSERTREQ, order);
}

void COrderDlg::PostAmericaExecInsertReq(const CThostFtdcAmericaOptionsExecuteFieldEx& execute) {
  tradedesk::PostRecord(WM_AMERICAOPTEXECINSERTREQ, execute);
}

// PostRecordWithResponse takes the response before the record, the reverse of this method's
// parameters.
void COrderDlg::PostAmericaExecInsertRsp(const CThostFtdcAmericaOptionsExecuteFieldEx& execute,
                                         const CThostFtdcRspInfoFieldEx& rsp) {
  tradedesk::PostRecordWithResponse(WM_AMERICAOPTEXECINSERTRSP, rsp, execute);
}

// Uses the same helper as the Post methods, under WM_ORDERINSERTRSP.
void COrderDlg::BroadcastOrderInsertRsp(const CThostFtdcInputOrderFieldEx& order, const CThostFtdcRspInfoFieldEx& rsp) {
  tradedesk::PostRecordWithResponse(WM_ORDERINSERTRSP, rsp, order);
}

void COrderDlg::BroadcastOrderActionRsp(const CThostFtdcInputOrderActionFieldEx& action,
                                        const CThostFtdcRspInfoFieldEx& rsp) {
  // The same helper under WM_ORDERACTIONRSP, with the action record.
  tradedesk::PostRecordWithResponse(WM_ORDERACTIONRSP, rsp, action);
}
