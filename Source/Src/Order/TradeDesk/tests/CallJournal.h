#pragma once
// TradeCore's journal of calls narrowed to the functions a test looks at.
#include <set>
#include <string>
#include <vector>

#include "TradeCore/TradeCoreControl.h"

namespace test_journal {

// The calls of TradeCore's journal among `wanted`, in order.
inline std::vector<std::string> JournalOf(const std::set<std::string>& wanted) {
  std::vector<std::string> calls;
  for (const std::string& call : tradecore::CallJournal()) {
    if (wanted.count(call) != 0) calls.push_back(call);
  }
  return calls;
}

}  // namespace test_journal
