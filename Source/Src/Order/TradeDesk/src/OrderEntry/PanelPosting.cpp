/*
 * Binds each order record type to its window message. Requests go through PostRecord, and
 * responses go through PostRecordWithResponse with the response info before the record.
 */
#include "PanelPosting.h"

#include "TradeDesk/src/Shared/PostRecords.h"
#include "TradeDesk/CommonKeyDefs.h"
#include "TradeDesk/OrderMessages.h"

namespace tradedesk {

void PostOrderInsertReq(const CThostFtdcInputOrderFieldEx& order) { PostRecord(WM_ORDERINSERTREQ, order); }

void PostAmericaExecInsertReq(const CThostFtdcAmericaOptionsExecuteFieldEx& execute) {
  PostRecord(WM_AMERICAOPTEXECINSERTREQ, execute);
}

void PostAmericaExecInsertRsp(const CThostFtdcAmericaOptionsExecuteFieldEx& execute, const CThostFtdcRspInfoFieldEx& rsp) {
  // The argument order flips here: the wrapper takes the record first, but the posting call wants
  // the response info first.
  PostRecordWithResponse(WM_AMERICAOPTEXECINSERTRSP, rsp, execute);
}

void BroadcastOrderInsertRsp(const CThostFtdcInputOrderFieldEx& order, const CThostFtdcRspInfoFieldEx& rsp) {
  PostRecordWithResponse(WM_ORDERINSERTRSP, rsp, order);
}

void BroadcastOrderActionRsp(const CThostFtdcInputOrderActionFieldEx& action, const CThostFtdcRspInfoFieldEx& rsp) {
  PostRecordWithResponse(WM_ORDERACTIONRSP, rsp, action);
}

}  // namespace tradedesk
