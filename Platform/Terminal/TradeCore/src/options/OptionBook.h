#pragma once
// What TradeCore keeps for the option service dialogs: the exercise orders, the give-up table and
// list, the ma counter's cover stock, the CTP lock book and the stock codes offered for locks.
// The trader object's threads write the exercise orders and the cover stock while the UI thread
// reads them.
#include <string>
#include <vector>

#include "CounterBridge/ThostFtdcTraderApiEx.h"
#include "TradeCore/OptionServices.h"
#include "TradeCore/src/AnswerList.h"
#include "Win32/Mutex.h"

namespace tradecore {

class OptionBook {
 public:
  static OptionBook& Get();

  // An exercise order from a query answer or a return: replaces the one with the same front,
  // session and reference (or exchange and counter id), else is appended.
  void ApplyExecOrder(const CThostFtdcExecOrderFieldEx& execOrder);
  // An order of the ma option counter; exercise orders (406, 407) enter the exercise-order list
  // as exercise records, and an order without a business code with the counter number of a
  // listed one (the adapter's return of a cancel answer) updates it. True when it was one.
  bool ApplyExerciseOrder(const CThostFtdcOrderFieldEx& order);
  std::vector<CThostFtdcExecOrderFieldEx> ExecOrders() const;
  void ClearExecOrders();

  void SetGiveUpTable(const std::vector<CThostFtdcExecuteOptionsFieldEx>& lines);
  // The table's lines of the investor (all of them for an empty investor) become the list.
  void AnswerGiveUpQuery(const std::string& investorID);
  std::vector<CThostFtdcExecuteOptionsFieldEx> GiveUpList() const;
  void ClearGiveUpList();
  void AddGiveUpRequest(const CThostFtdcExecuteOptionsFieldEx& request);
  std::vector<CThostFtdcExecuteOptionsFieldEx> GiveUpRequests() const;
  void SetGiveUpWindow(HWND window);
  HWND GiveUpWindow() const;

  // The ma counter's cover stock: the answer of its last query. A query goes out as `requestId`:
  // the stock kept so far is dropped, and only that query's answer rows join it.
  void BeginCoverStockQuery(int requestId);
  void TakeCoverStock(int requestId, const CRsqExpendableCvdStkFieldEx* stock, bool isLast);
  std::vector<CRsqExpendableCvdStkFieldEx> CoverStock() const;
  void ClearCoverStock();

  // The CTP lock book. A request is listed with its outcome; the locked stock changes when it
  // is accepted. True when accepted.
  bool Lock(const CThostFtdcInputLockFieldEx& request);
  void SetLockPositions(const std::vector<CThostFtdcLockPositionFieldEx>& positions);
  void AnswerLockPositionQuery();
  std::vector<CThostFtdcLockPositionFieldEx> LockPositionList() const;
  void ClearLockPositionList();
  void AnswerLockQuery();
  std::vector<CThostFtdcLockFieldEx> LockList() const;
  void ClearLockList();

  void SetStockIDs(const std::vector<CString>& stockIDs);
  std::vector<CString> StockIDs() const;

  void Reset();

 private:
  mutable win32::Mutex mutex_;
  std::vector<CThostFtdcExecOrderFieldEx> execOrders_ GUARDED_BY(mutex_);
  std::vector<CThostFtdcExecuteOptionsFieldEx> giveUpTable_ GUARDED_BY(mutex_);
  std::vector<CThostFtdcExecuteOptionsFieldEx> giveUpList_ GUARDED_BY(mutex_);
  std::vector<CThostFtdcExecuteOptionsFieldEx> giveUpRequests_ GUARDED_BY(mutex_);
  HWND giveUpWindow_ GUARDED_BY(mutex_) = nullptr;
  std::vector<CThostFtdcLockPositionFieldEx> lockPositions_ GUARDED_BY(mutex_);
  std::vector<CThostFtdcLockPositionFieldEx> lockPositionList_ GUARDED_BY(mutex_);
  std::vector<CThostFtdcLockFieldEx> locks_ GUARDED_BY(mutex_);
  std::vector<CThostFtdcLockFieldEx> lockList_ GUARDED_BY(mutex_);
  int lockSerial_ GUARDED_BY(mutex_) = 0;
  std::vector<CString> stockIDs_ GUARDED_BY(mutex_);
  AnswerList<CRsqExpendableCvdStkFieldEx> coverStock_;  // locked by itself
};

}  // namespace tradecore
