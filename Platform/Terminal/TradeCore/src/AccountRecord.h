#pragma once
// The account money record, its lock and the amount flag.
#include <atomic>

#include "TradeCore/TradeCoreRecords.h"
#include "Win32/Sync.h"
#include "CounterBridge/ThostFtdcTraderApiEx.h"

namespace tradecore {

class AccountRecord {
 public:
  AccountRecord();
  ~AccountRecord();
  AccountRecord(const AccountRecord&) = delete;
  AccountRecord& operator=(const AccountRecord&) = delete;

  // The caller's hold across several writes; the section is recursive, so the setters' own hold
  // inside it is free.
  void Lock() { EnterCriticalSection(&section_); }
  void Unlock() { LeaveCriticalSection(&section_); }
  // Threads waiting for the section right now (for tests).
  int Blocked() const { return section_.blocked.load(); }

  // Writes one field (or one of the option values that are kept as parts).
  void Set(double AccountAmountInfo::*field, double value);
  void SetOptionValue(int part, double value);  // 0 bought, 1 sold, 2 bought yesterday, 3 sold yesterday
  // The record; with recompute the derived sums follow from the parts.
  AccountAmountInfo Get(bool recompute);
  // A funds answer of the counter refreshes the queried values.
  void ApplyTradingAccount(const CThostFtdcTradingAccountFieldEx& account);

  void SetFlag(int flag) { flag_ = flag; }
  int flag() const { return flag_; }
  void Reset();

 private:
  CRITICAL_SECTION section_;
  AccountAmountInfo info_{};
  double optionValues_[4] = {};
  std::atomic<int> flag_{0};
};

}  // namespace tradecore
