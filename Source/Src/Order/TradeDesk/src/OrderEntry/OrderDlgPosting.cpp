// The panel's posting helpers: records of requests and failed answers handed to TradeCore, which
// posts a copy to every window it knows. Each record is made with the non-throwing allocator every
// module shares; one that TradeCore does not take is freed here.
#include <cstring>
#include <memory>
#include <new>

#include "TradeCore/TradeCore.h"
#include "TradeDesk/CommonKeyDefs.h"
#include "TradeDesk/OrderDlg.h"
#include "TradeDesk/OrderMessages.h"

namespace {

template <class Record>
std::unique_ptr<Record> CopyOf(const Record& source) {
  std::unique_ptr<Record> copy(new (std::nothrow) Record);
  if (copy) {
    std::memset(static_cast<void*>(copy.get()), 0, sizeof(Record));
    std::memcpy(static_cast<void*>(copy.get()), &source, sizeof(Record));
  }
  return copy;
}

// Posts one record through TradeCore, which takes it over when it accepts the message.
template <class Record>
void PostThroughTradeCore(UINT message, const Record& record) {
  std::unique_ptr<Record> copy = CopyOf(record);
  if (!copy) return;
  if (Order_PostMessage(message, 0, reinterpret_cast<LPARAM>(copy.get()))) copy.release();
}

// Posts a record and its response to every client window through TradeCore, which gives each
// window its own copies (password blanked) and frees these.
template <class Record>
void BroadcastToClientWindows(UINT message, const Record& record, const CThostFtdcRspInfoFieldEx& rsp) {
  std::unique_ptr<Record> recordCopy = CopyOf(record);
  if (!recordCopy) return;
  std::unique_ptr<CThostFtdcRspInfoFieldEx> rspCopy = CopyOf(rsp);
  if (!rspCopy) return;
  if (Order_PostMessage(message, reinterpret_cast<WPARAM>(rspCopy.get()), reinterpret_cast<LPARAM>(recordCopy.get()))) {
    rspCopy.release();
    recordCopy.release();
  }
}

}  // namespace

void COrderDlg::PostOrderInsertReq(const CThostFtdcInputOrderFieldEx& order) {
  PostThroughTradeCore(WM_ORDERINSERTREQ, order);
}

void COrderDlg::PostAmericaExecInsertReq(const CThostFtdcAmericaOptionsExecuteFieldEx& execute) {
  PostThroughTradeCore(WM_AMERICAOPTEXECINSERTREQ, execute);
}

void COrderDlg::PostAmericaExecInsertRsp(const CThostFtdcAmericaOptionsExecuteFieldEx& execute,
                                         const CThostFtdcRspInfoFieldEx& rsp) {
  std::unique_ptr<CThostFtdcRspInfoFieldEx> rspCopy = CopyOf(rsp);
  if (!rspCopy) return;
  std::unique_ptr<CThostFtdcAmericaOptionsExecuteFieldEx> executeCopy = CopyOf(execute);
  if (!executeCopy) return;
  if (Order_PostMessage(WM_AMERICAOPTEXECINSERTRSP, reinterpret_cast<WPARAM>(rspCopy.get()),
                        reinterpret_cast<LPARAM>(executeCopy.get()))) {
    rspCopy.release();
    executeCopy.release();
  }
}

void COrderDlg::BroadcastOrderInsertRsp(const CThostFtdcInputOrderFieldEx& order, const CThostFtdcRspInfoFieldEx& rsp) {
  BroadcastToClientWindows(WM_ORDERINSERTRSP, order, rsp);
}

void COrderDlg::BroadcastOrderActionRsp(const CThostFtdcInputOrderActionFieldEx& action,
                                        const CThostFtdcRspInfoFieldEx& rsp) {
  BroadcastToClientWindows(WM_ORDERACTIONRSP, action, rsp);
}
