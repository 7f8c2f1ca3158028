#include "Journal.h"

namespace tradecore {

std::optional<int> Journal::Record(const char* function) {
  std::lock_guard lock(mutex_);
  entries_.emplace_back(function);
  const auto forced = answers_.find(function);
  if (forced == answers_.end()) return std::nullopt;
  return forced->second;
}

std::vector<std::string> Journal::Entries() const {
  std::lock_guard lock(mutex_);
  return entries_;
}

void Journal::Clear() {
  std::lock_guard lock(mutex_);
  entries_.clear();
}

void Journal::SetAnswer(const std::string& function, std::optional<int> result) {
  std::lock_guard lock(mutex_);
  if (result) {
    answers_[function] = *result;
  } else {
    answers_.erase(function);
  }
}

void Journal::ClearAnswers() {
  std::lock_guard lock(mutex_);
  answers_.clear();
}

}  // namespace tradecore
