#pragma once
// The journal of Order_ calls and the answers a test forces.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "Win32/Mutex.h"

namespace tradecore {

class Journal {
 public:
  // Notes a call; returns the answer forced for the function, if any.
  std::optional<int> Record(const char* function);
  std::vector<std::string> Entries() const;
  void Clear();
  void SetAnswer(const std::string& function, std::optional<int> result);
  void ClearAnswers();

 private:
  mutable win32::Mutex mutex_;
  std::vector<std::string> entries_ GUARDED_BY(mutex_);
  std::map<std::string, int> answers_ GUARDED_BY(mutex_);
};

}  // namespace tradecore
