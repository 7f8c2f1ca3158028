#pragma once
// The journal of Order_ calls and the answers a test forces.
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Win32/Mutex.h"

namespace tradecore {

class Journal {
 public:
  // Notes a call; returns the answer forced for the function, if any. `function` is a name of
  // static storage (`__func__`): the journal keeps the pointer, so that noting a call, which a
  // quote push does for every symbol, allocates nothing.
  std::optional<int> Record(const char* function);
  std::vector<std::string> Entries() const;
  void Clear();
  void SetAnswer(const std::string& function, std::optional<int> result);
  void ClearAnswers();

 private:
  mutable win32::Mutex mutex_;
  // In blocks: a long journal grows without moving what it holds.
  std::deque<const char*> entries_ GUARDED_BY(mutex_);
  std::map<std::string, int, std::less<>> answers_ GUARDED_BY(mutex_);
};

}  // namespace tradecore
