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
  // A funds answer of the counter refreshes the queried values. The ma counters fill other
  // fields of the answer than the CTP counters (the balance before today in PreCredit, no
  // deposits, profits or margins), and their balance and available funds already hold the day's
  // premiums, fees and frozen amounts: on them the record keeps those two as the counter gave them.
  void ApplyTradingAccount(const CThostFtdcTradingAccountFieldEx& account, int counterType);

  void SetFlag(int flag) { flag_ = flag; }
  int flag() const { return flag_; }
  void Reset();

 private:
  CRITICAL_SECTION section_;
  AccountAmountInfo info_{};
  double optionValues_[4] = {};
  bool counterFigures_ = false;  // the equity and available funds are the counter's own (ma counters)
  std::atomic<int> flag_{0};
};

}  // namespace tradecore
