/*
 * Keeps, per request id, the local id of each order insert and a copy of each cancel, so that
 * answers carrying only a request id can be matched back. One mutex guards both maps, and Clear
 * empties them together.
 */
#include "OrderRequests.h"

#include <cstring>

#include "Win32/FixedText.h"

namespace tradecore {

void OrderRequests::NoteInsert(int requestId, const CThostFtdcInputOrderFieldEx& order) {
  win32::MutexLock lock(mutex_);
  // A request id used again replaces the earlier entry.
  inserts_.insert_or_assign(requestId, std::string(fixed_text::Text(order.OrderLocalID)));
}

void OrderRequests::NoteCancel(int requestId, const CThostFtdcInputOrderActionFieldEx& action) {
  // The password is blanked in a local copy before the lock is held, so the stored copy never
  // holds it.
  CThostFtdcInputOrderActionFieldEx kept = action;
  std::memset(kept.Password, 0, sizeof kept.Password);
  win32::MutexLock lock(mutex_);
  cancels_.insert_or_assign(requestId, kept);
}

bool OrderRequests::InsertOf(int requestId, CThostFtdcInputOrderFieldEx& named) const {
  win32::MutexLock lock(mutex_);
  const auto found = inserts_.find(requestId);
  // An entry with an empty local id counts as none.
  if (found == inserts_.end() || found->second.empty()) return false;
  // The record is zeroed first, so only OrderLocalID and RequestID carry values.
  named = CThostFtdcInputOrderFieldEx{};
  fixed_text::SetText(named.OrderLocalID, found->second);
  named.RequestID = requestId;
  return true;
}

bool OrderRequests::CancelOf(int requestId, CThostFtdcInputOrderActionFieldEx& action) const {
  win32::MutexLock lock(mutex_);
  const auto found = cancels_.find(requestId);
  if (found == cancels_.end()) return false;
  action = found->second;
  return true;
}

void OrderRequests::Clear() {
  win32::MutexLock lock(mutex_);
  inserts_.clear();
  cancels_.clear();
}

}  // namespace tradecore
