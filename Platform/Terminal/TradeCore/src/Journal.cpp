/*
 * Keeps the noted calls and the answers forced by function name, every method under one mutex.
 * Record appends the pointer before any lookup, so a call with a forced answer is still journaled;
 * SetAnswer with no value removes the answer, and Clear leaves answers in place.
 */
#include "Journal.h"

namespace tradecore {

std::optional<int> Journal::Record(const char* function) {
  win32::MutexLock lock(mutex_);
  entries_.push_back(function);
  if (answers_.empty()) return std::nullopt;
  const auto forced = answers_.find(std::string_view(function));
  if (forced == answers_.end()) return std::nullopt;
  return forced->second;
}

std::vector<std::string> Journal::Entries() const {
  win32::MutexLock lock(mutex_);
  return {entries_.begin(), entries_.end()};
}

void Journal::Clear() {
  win32::MutexLock lock(mutex_);
  entries_.clear();
}

void Journal::SetAnswer(const std::string& function, std::optional<int> result) {
  win32::MutexLock lock(mutex_);
  if (result) {
    answers_[function] = *result;
  } else {
    answers_.erase(function);
  }
}

void Journal::ClearAnswers() {
  win32::MutexLock lock(mutex_);
  answers_.clear();
}

}  // namespace tradecore
