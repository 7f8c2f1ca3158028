#pragma once
// Hands records of requests and failed answers to TradeCore, which posts a copy to every client
// window it knows and frees these. Each record is made with the non-throwing allocator every
// module shares; when one of a pair cannot be made, or TradeCore does not take the message,
// nothing is posted and what was made is freed here.
#include <cstring>
#include <memory>
#include <new>

#include "CounterBridge/ThostFtdcTraderApiEx.h"
#include "TradeCore/TradeCore.h"

namespace tradedesk {

template <class Record>
std::unique_ptr<Record> HeapCopyOf(const Record& source) {
  std::unique_ptr<Record> copy(new (std::nothrow) Record);
  if (copy) std::memcpy(static_cast<void*>(copy.get()), &source, sizeof(Record));
  return copy;
}

// The record as lParam, wParam 0.
template <class Record>
void PostRecord(UINT message, const Record& record) {
  std::unique_ptr<Record> copy = HeapCopyOf(record);
  if (!copy) return;
  if (Order_PostMessage(message, 0, reinterpret_cast<LPARAM>(copy.get()))) copy.release();
}

// The response as wParam, the record as lParam.
template <class Record>
void PostRecordWithResponse(UINT message, const CThostFtdcRspInfoFieldEx& rsp, const Record& record) {
  std::unique_ptr<CThostFtdcRspInfoFieldEx> rspCopy = HeapCopyOf(rsp);
  if (!rspCopy) return;
  std::unique_ptr<Record> recordCopy = HeapCopyOf(record);
  if (!recordCopy) return;
  if (Order_PostMessage(message, reinterpret_cast<WPARAM>(rspCopy.get()), reinterpret_cast<LPARAM>(recordCopy.get()))) {
    rspCopy.release();
    recordCopy.release();
  }
}

// A refusal as the views report one: ErrorID -1 and the text.
inline CThostFtdcRspInfoFieldEx Refusal(const char* text) {
  CThostFtdcRspInfoFieldEx rsp{};
  rsp.ErrorID = -1;
  std::strncpy(rsp.ErrorMsg, text, sizeof rsp.ErrorMsg - 1);
  return rsp;
}

}  // namespace tradedesk
