#include "OrderFollower.h"

#include <algorithm>
#include <utility>

#include "CounterBridge/OrderStatus.h"
#include "Text.h"
#include "Win32/Clock.h"
#include "Win32/UiWorkQueue.h"

namespace tradecore {
namespace {

// Whether the counter's record tells what was awaited.
bool Tells(const OrderFollower::Awaited& awaited, const CThostFtdcOrderFieldEx& order) {
  const bool ended = order_status::Ended(order.OrderStatus);
  const bool state = awaited.end ? ended : ended || order_status::Works(order.OrderStatus);
  return state && order.VolumeTraded >= awaited.traded;
}

}  // namespace

void OrderFollower::Follow(std::string_view localID, Awaited awaited, DWORD waitMs) {
  if (localID.empty()) return;
  win32::MutexLock lock(mutex_);
  Followed& followed = followed_[std::string(localID)];
  followed.awaited.end = followed.awaited.end || awaited.end;
  followed.awaited.traded = std::max(followed.awaited.traded, awaited.traded);
  followed.until = std::max(followed.until, GetTickCount64() + waitMs);
  // A query out brings the next ask with its answer; one out longer than the wait is taken as lost
  // (an answer whose last row the adapter dropped never ends).
  if (asking_ != 0 && GetTickCount64() - askedAt_ < waitMs) {
    again_ = true;
    return;
  }
  asking_ = 0;
  QueueLocked(When::Now);
}

bool OrderFollower::IsAnswer(int requestId) const {
  win32::MutexLock lock(mutex_);
  return requestId > 0 && requestId == asking_;
}

bool OrderFollower::Follows(std::string_view localID) const {
  win32::MutexLock lock(mutex_);
  return !localID.empty() && followed_.count(std::string(localID)) != 0;
}

void OrderFollower::Took(const CThostFtdcOrderFieldEx& order) {
  win32::MutexLock lock(mutex_);
  const auto found = followed_.find(std::string(fixed_text::Text(order.OrderLocalID)));
  if (found != followed_.end() && Tells(found->second.awaited, order)) followed_.erase(found);
}

void OrderFollower::Answered(int requestId) {
  win32::MutexLock lock(mutex_);
  if (requestId <= 0 || requestId != asking_) return;
  asking_ = 0;
  DropExpiredLocked();
  if (followed_.empty()) {
    again_ = false;
    return;
  }
  QueueLocked(std::exchange(again_, false) ? When::Now : When::AfterInterval);
}

void OrderFollower::Reset() {
  win32::MutexLock lock(mutex_);
  followed_.clear();
  asking_ = 0;
  again_ = false;
  queuedNow_ = false;
  queuedLater_ = false;
  ++generation_;
}

void OrderFollower::QueueLocked(When when) {
  bool& queued = when == When::Now ? queuedNow_ : queuedLater_;
  if (queued) return;
  const unsigned generation = generation_;
  auto ask = [this, when, generation] { Ask(when, generation); };
  queued = when == When::Now ? relay_.Run(ask) : relay_.RunAfter(kIntervalMs, ask);
}

void OrderFollower::Ask(When when, unsigned generation) {
  int requestId = 0;
  {
    win32::MutexLock lock(mutex_);
    if (generation != generation_) return;
    (when == When::Now ? queuedNow_ : queuedLater_) = false;
    DropExpiredLocked();
    // A query out brings its own next ask with its answer.
    if (asking_ != 0 || followed_.empty()) return;
    // Noted before the query goes out: its answer may come before the call returns.
    requestId = nextRequestId_();
    asking_ = requestId;
    askedAt_ = GetTickCount64();
  }
  if (send_(requestId) == 0) return;
  // Nothing will answer: the follows end.
  win32::MutexLock lock(mutex_);
  if (asking_ != requestId) return;
  asking_ = 0;
  followed_.clear();
}

void OrderFollower::DropExpiredLocked() {
  const ULONGLONG now = GetTickCount64();
  std::erase_if(followed_, [now](const auto& entry) { return entry.second.until < now; });
}

}  // namespace tradecore
