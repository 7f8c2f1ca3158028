#include "OrderFollower.h"

#include <algorithm>
#include <utility>

#include "CounterBridge/OrderStatus.h"
#include "Text.h"
#include "Win32/Clock.h"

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
  pastWaitPause_ = kPace.pastWait;
  RestartLocked();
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
  TakeAnswerLocked(requestId);
  if (!followed_.empty()) QueueTurnLocked();
}

void OrderFollower::TurnLocked(ULONGLONG now) {
  const int out = OutLocked();
  waiting_ = false;
  for (auto& [localID, followed] : followed_) {
    if (now <= followed.until) {
      waiting_ = true;
      continue;
    }
    // The answer of a query asked within the wait still tells within it.
    if (out != 0 && OutAtLocked() <= followed.until) continue;
    // Told only once the counter was asked after the wait ran out (the queries of the session
    // share its pace, so the last one asked within the wait may be older than the wait's end): it
    // is asked at the next turn, and its answer is what the wait ended with.
    if (LastSentLocked() <= followed.until) {
      waiting_ = true;
      continue;
    }
    if (out != 0) continue;
    if (!followed.named && !followed.markedUnconfirmed) {
      followed.markedUnconfirmed = true;
      unconfirmed_.push_back(localID);
    }
    if (followed.awaited.end && !followed.toldEndUntold) {
      followed.toldEndUntold = true;
      endUntold_.push_back(localID);
    }
  }
}

ULONGLONG OrderFollower::EarliestLocked() const {
  return waiting_ ? 0 : LastSentLocked() + pastWaitPause_;
}

void OrderFollower::SentLocked(int requestId) {
  own_.push_back(requestId);
  if (own_.size() > kOwnQueriesKept) own_.pop_front();
  pauseBefore_ = pastWaitPause_;
  if (!waiting_) pastWaitPause_ = std::min<ULONGLONG>(pastWaitPause_ * 2, kPace.pastWaitMost);
}

void OrderFollower::RefusedLocked(int requestId) {
  // Every follow stays; the pause past the wait stays as it was.
  std::erase(own_, requestId);
  pastWaitPause_ = std::min(pastWaitPause_, pauseBefore_);
}

void OrderFollower::AfterTurn() {
  std::vector<std::string> unconfirmed;
  std::vector<std::string> endUntold;
  {
    win32::MutexLock lock(mutex_);
    unconfirmed.swap(unconfirmed_);
    endUntold.swap(endUntold_);
  }
  if (!unconfirmed.empty()) hooks_.unconfirmed(unconfirmed);
  if (!endUntold.empty()) hooks_.endUntold(endUntold);
}

}  // namespace tradecore
