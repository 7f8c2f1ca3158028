#pragma once
// The order and cancel requests sent in this session, by the request id each went out with. A
// counter may refuse one with no record of it (the ma adapters pass the counter's refusal on
// alone): the request id of the answer then names the order, and TradeCore takes the refusal as
// that order's. Written on the UI thread as the requests go, read on the library thread.
#include <string>
#include <unordered_map>

#include "CounterBridge/ThostFtdcTraderApiEx.h"
#include "Win32/Mutex.h"

namespace tradecore {

class OrderRequests {
 public:
  // Noted before the request goes: its answer may come before the call returns.
  void NoteInsert(int requestId, const CThostFtdcInputOrderFieldEx& order);
  // The cancel is kept without its password.
  void NoteCancel(int requestId, const CThostFtdcInputOrderActionFieldEx& action);
  // The insert sent as `requestId`, as a record naming its order by its local id; false when none.
  bool InsertOf(int requestId, CThostFtdcInputOrderFieldEx& named) const;
  // The cancel sent as `requestId`; false when none.
  bool CancelOf(int requestId, CThostFtdcInputOrderActionFieldEx& action) const;
  void Clear();

 private:
  mutable win32::Mutex mutex_;
  std::unordered_map<int, std::string> inserts_ GUARDED_BY(mutex_);  // the order's local id
  std::unordered_map<int, CThostFtdcInputOrderActionFieldEx> cancels_ GUARDED_BY(mutex_);
};

}  // namespace tradecore
