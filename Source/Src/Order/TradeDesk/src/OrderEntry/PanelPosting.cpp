// Each record is made with the non-throwing allocator every module shares; one that TradeCore
// does not take is freed here.
#include "PanelPosting.h"

#include <cstring>
#include <memory>
#include <new>

#include "TradeCore/TradeCore.h"
#include "TradeDesk/CommonKeyDefs.h"
#include "TradeDesk/OrderMessages.h"

namespace tradedesk {
namespace {

template <class Record>
std::unique_ptr<Record> PostedCopyOf(const Record& source) {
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
  std::unique_ptr<Record> copy = PostedCopyOf(record);
  if (!copy) return;
  if (Order_PostMessage(message, 0, reinterpret_cast<LPARAM>(copy.get()))) copy.release();
}

// Posts a record and its response through TradeCore (the response as wParam), which gives each
// window its own copies (password blanked) and frees these.
template <class Record>
void PostWithResponse(UINT message, const Record& record, const CThostFtdcRspInfoFieldEx& rsp) {
  std::unique_ptr<Record> recordCopy = PostedCopyOf(record);
  if (!recordCopy) return;
  std::unique_ptr<CThostFtdcRspInfoFieldEx> rspCopy = PostedCopyOf(rsp);
  if (!rspCopy) return;
  if (Order_PostMessage(message, reinterpret_cast<WPARAM>(rspCopy.get()), reinterpret_cast<LPARAM>(recordCopy.get()))) {
    rspCopy.release();
    recordCopy.release();
  }
}

}  // namespace

void PostOrderInsertReq(const CThostFtdcInputOrderFieldEx& order) { PostThroughTradeCore(WM_ORDERINSERTREQ, order); }

void PostAmericaExecInsertReq(const CThostFtdcAmericaOptionsExecuteFieldEx& execute) {
  PostThroughTradeCore(WM_AMERICAOPTEXECINSERTREQ, execute);
}

void PostAmericaExecInsertRsp(const CThostFtdcAmericaOptionsExecuteFieldEx& execute, const CThostFtdcRspInfoFieldEx& rsp) {
  PostWithResponse(WM_AMERICAOPTEXECINSERTRSP, execute, rsp);
}

void BroadcastOrderInsertRsp(const CThostFtdcInputOrderFieldEx& order, const CThostFtdcRspInfoFieldEx& rsp) {
  PostWithResponse(WM_ORDERINSERTRSP, order, rsp);
}

void BroadcastOrderActionRsp(const CThostFtdcInputOrderActionFieldEx& action, const CThostFtdcRspInfoFieldEx& rsp) {
  PostWithResponse(WM_ORDERACTIONRSP, action, rsp);
}

}  // namespace tradedesk
