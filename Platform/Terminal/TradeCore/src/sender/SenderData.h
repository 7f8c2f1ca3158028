#pragma once
// TradeCore's part of the ma counters' accounts: account values, option numbers and the order
// local ids handed over by the senders.
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "TradeCore/OrderSenderData.h"
#include "Win32/Mutex.h"

namespace tradecore {

class SenderData {
 public:
  static SenderData& Get();

  void SetAccount(const MaAccountValues& values);
  MaAccountValues Account() const;
  void SetOptionNumber(const std::string& contractID, const CString& number);
  CString OptionNumber(const std::string& contractID) const;
  void NoteLocalID(const CString& localID, int orderBsn);
  std::vector<std::pair<CString, int>> LocalIDs() const;
  // True the first time an order (by its local id) is reported refused: a counter answers a
  // refusal twice, as a response and as an error return.
  bool FirstRefusal(const std::string& localID);

  void Reset();

 private:
  SenderData() = default;

  mutable win32::Mutex mutex_;
  MaAccountValues account_ GUARDED_BY(mutex_);
  std::map<std::string, CString> optionNumbers_ GUARDED_BY(mutex_);
  std::vector<std::pair<CString, int>> localIDs_ GUARDED_BY(mutex_);
  std::set<std::string> refused_ GUARDED_BY(mutex_);
};

}  // namespace tradecore
