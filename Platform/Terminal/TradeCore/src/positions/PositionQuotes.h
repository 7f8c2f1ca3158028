#pragma once
// The last quote values of each symbol that the quote side pushed, for Order_GetHQData.
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "FieldCodec/K9Format.h"
#include "HubClient/QuoteRecords.h"
#include "Win32/Mutex.h"

namespace tradecore {

class PositionQuotes {
 public:
  static PositionQuotes& Get();
  void Store(const CMemoryInfo& info);
  std::vector<K9Format> Values(unsigned char market, const std::string& symbol) const;
  void Reset();

 private:
  using Key = std::pair<int, std::string>;
  mutable win32::Mutex mutex_;
  std::map<Key, std::vector<K9Format>> values_ GUARDED_BY(mutex_);
};

}  // namespace tradecore
