#pragma once
// The lists the query pages read: requests for quote, statement entries and parked orders, each
// filled by the answer of its last query on the trader object's thread and read by the pages on
// the UI thread; and the strategy orders the positions page handed over.
#include <vector>

#include "CounterBridge/ThostFtdcTraderApiEx.h"
#include "PaneRoot/OrderPriceAgent.h"
#include "TradeCore/src/QuerySession.h"
#include "Win32/Mutex.h"

namespace tradecore {

// One list, locked.
template <class Record>
class LockedList {
 public:
  void Add(const Record& record) {
    win32::MutexLock lock(mutex_);
    records_.push_back(record);
  }
  std::vector<Record> Copy() const {
    win32::MutexLock lock(mutex_);
    return records_;
  }
  void Clear() {
    win32::MutexLock lock(mutex_);
    records_.clear();
  }

 private:
  mutable win32::Mutex mutex_;
  std::vector<Record> records_ GUARDED_BY(mutex_);
};

struct PageLists {
  static PageLists& Get();
  void Reset();

  AnswerList<CThostFtdcForQuoteFieldEx> quotes;
  AnswerList<CRspStkStatementFieldEx> statement;
  AnswerList<CThostFtdcParkedOrderFieldEx> parkedOrders;
  LockedList<COrderPriceAgent> strategyOrders;
};

}  // namespace tradecore
