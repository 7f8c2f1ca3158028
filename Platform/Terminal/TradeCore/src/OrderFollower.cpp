#include "OrderFollower.h"

#include <algorithm>
#include <utility>

#include "CounterBridge/OrderStatus.h"
#include "Text.h"
#include "Win32/Clock.h"
#include "Win32/UiWorkQueue.h"

namespace tradecore {
namespace {

// Whether the counter's record tells what was awaited. An ended order changes no more: nothing
// more is to be learnt of it.
bool Tells(const OrderFollower::Awaited& awaited, const CThostFtdcOrderFieldEx& order) {
  if (order_status::Ended(order.OrderStatus)) return true;
  return !awaited.end && order_status::Works(order.OrderStatus) && order.VolumeTraded >= awaited.traded;
}

}  // namespace

void OrderFollower::Follow(std::string_view localID, Awaited awaited, DWORD waitMs) {
  if (localID.empty()) return;
  win32::MutexLock lock(mutex_);
  StartAfreshOnNewConnectionLocked();
  Followed& followed = followed_[std::string(localID)];
  followed.awaited.end = followed.awaited.end || awaited.end;
  followed.awaited.traded = std::max(followed.awaited.traded, awaited.traded);
  followed.until = std::max(followed.until, GetTickCount64() + waitMs);
  // A new event, which the counter has yet to tell of.
  followed.named = false;
  followed.markedUnconfirmed = false;
  followed.toldEndUntold = false;
  pastWaitPause_ = kPace.pastWait;
  QueueTurnLocked();
}

void OrderFollower::StartAfreshOnNewConnectionLocked() {
  const unsigned connection = hooks_.generation();
  if (connection == connection_) return;
  // Nothing asked on the connection that ended will be answered.
  connection_ = connection;
  followed_.clear();
  own_.clear();
  asking_ = 0;
  askedAt_ = 0;
  nextAllowed_ = 0;
  pastWaitPause_ = kPace.pastWait;
  refused_ = false;
  turnQueued_ = false;
  timerSet_ = false;
  ++generation_;
}

bool OrderFollower::IsOwnAnswer(int requestId) {
  win32::MutexLock lock(mutex_);
  StartAfreshOnNewConnectionLocked();
  return IsOwnLocked(requestId);
}

OrderFollower::RowTaken OrderFollower::TakeRow(int requestId, bool own, const CThostFtdcOrderFieldEx* kept,
                                               bool isLast) {
  win32::MutexLock lock(mutex_);
  StartAfreshOnNewConnectionLocked();
  RowTaken taken{own};
  // A query of a connection that ended meanwhile is no longer followed: its rows end no follow.
  if (!own || !IsOwnLocked(requestId)) return taken;
  if (kept != nullptr) taken.followed = TookLocked(*kept);
  if (isLast) AnsweredLocked(requestId);
  return taken;
}

bool OrderFollower::IsOwnLocked(int requestId) const {
  return requestId > 0 && std::find(own_.begin(), own_.end(), requestId) != own_.end();
}

bool OrderFollower::TookLocked(const CThostFtdcOrderFieldEx& kept) {
  const auto found = followed_.find(std::string(fixed_text::Text(kept.OrderLocalID)));
  if (found == followed_.end()) return false;
  found->second.named = true;
  if (Tells(found->second.awaited, kept)) followed_.erase(found);
  return true;
}

void OrderFollower::AnsweredLocked(int requestId) {
  std::erase(own_, requestId);
  if (requestId == asking_) asking_ = 0;
  if (!followed_.empty()) QueueTurnLocked();
}

void OrderFollower::QueueTurnLocked() {
  if (turnQueued_) return;
  const unsigned generation = generation_;
  turnQueued_ = relay_.Run([this, generation] { Turn(generation, 0); });
}

void OrderFollower::ScheduleTurnLocked(ULONGLONG now, ULONGLONG delayMs) {
  const ULONGLONG due = now + delayMs;
  if (timerSet_ && timerDue_ <= due) return;
  const unsigned generation = generation_;
  const unsigned timer = ++timer_;
  // Without a timer nothing is lost: the next event brings a turn, and the follows are all there.
  timerSet_ = relay_.RunAfter(static_cast<UINT>(delayMs), [this, generation, timer] { Turn(generation, timer); });
  timerDue_ = due;
}

void OrderFollower::Turn(unsigned generation, unsigned timer) {
  std::vector<std::string> unconfirmed;
  std::vector<std::string> endUntold;
  int requestId = 0;
  ULONGLONG now = 0;
  ULONGLONG pauseBefore = 0;  // the pause past the wait before this query went out
  {
    win32::MutexLock lock(mutex_);
    StartAfreshOnNewConnectionLocked();
    if (generation != generation_) return;
    if (timer == 0) {
      turnQueued_ = false;
    } else if (timer == timer_) {
      timerSet_ = false;
    }
    now = GetTickCount64();
    // The query out brings the next turn with its answer; one unanswered too long is lost.
    if (asking_ != 0 && now - askedAt_ >= kPace.answerLost) asking_ = 0;
    bool waiting = false;  // an order is followed within its wait
    for (auto& [localID, followed] : followed_) {
      if (now <= followed.until) {
        waiting = true;
        continue;
      }
      // The answer of a query asked within the wait still tells within it.
      if (asking_ != 0 && askedAt_ <= followed.until) continue;
      if (!followed.named && !followed.markedUnconfirmed) {
        followed.markedUnconfirmed = true;
        unconfirmed.push_back(localID);
      }
      if (followed.awaited.end && !followed.toldEndUntold) {
        followed.toldEndUntold = true;
        endUntold.push_back(localID);
      }
    }
    if (!followed_.empty()) {
      ULONGLONG due = asking_ != 0 ? askedAt_ + kPace.answerLost : std::max(now, nextAllowed_);
      if (asking_ == 0 && !waiting && !refused_) due = std::max(due, askedAt_ + pastWaitPause_);
      if (due > now) {
        ScheduleTurnLocked(now, due - now);
      } else {
        // Noted before the query goes out: its answer may come before the call returns.
        requestId = hooks_.nextRequestId();
        asking_ = requestId;
        askedAt_ = now;
        nextAllowed_ = now + kPace.interval;
        own_.push_back(requestId);
        if (own_.size() > kOwnQueriesKept) own_.pop_front();
        refused_ = false;
        pauseBefore = pastWaitPause_;
        if (!waiting) pastWaitPause_ = std::min<ULONGLONG>(pastWaitPause_ * 2, kPace.pastWaitMost);
        // Its answer brings the next turn; this one, should the answer not come.
        ScheduleTurnLocked(now, kPace.answerLost);
      }
    }
  }
  if (!unconfirmed.empty()) hooks_.unconfirmed(unconfirmed);
  if (!endUntold.empty()) hooks_.endUntold(endUntold);
  if (requestId == 0 || hooks_.send(requestId) == 0) return;
  // Refused: every follow stays, and the query is asked again after the short pause; the pause
  // past the wait stays as it was.
  win32::MutexLock lock(mutex_);
  if (generation != generation_ || asking_ != requestId) return;
  asking_ = 0;
  std::erase(own_, requestId);
  refused_ = true;
  pastWaitPause_ = std::min(pastWaitPause_, pauseBefore);
  nextAllowed_ = now + kPace.afterRefusal;
  ScheduleTurnLocked(now, kPace.afterRefusal);
}

}  // namespace tradecore
