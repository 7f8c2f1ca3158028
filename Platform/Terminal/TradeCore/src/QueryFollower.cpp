#include "TradeCore/src/QueryFollower.h"

#include <algorithm>

namespace tradecore {

void QueryFollower::Changed() {
  win32::MutexLock lock(mutex_);
  owed_ = true;
  // The turn waits for the answer of the query out, or for the end of its wait.
  QueueTurnLocked();
}

void QueryFollower::Answered() {
  win32::MutexLock lock(mutex_);
  if (!TakeAnswerLocked(OutLocked())) return;
  lostPause_ = 0;
  if (owed_) QueueTurnLocked();
}

void QueryFollower::Reset() {
  win32::MutexLock lock(mutex_);
  owed_ = false;
  lostPause_ = 0;
  RestartLocked();
}

ULONGLONG QueryFollower::WaitLocked() const { return std::max<ULONGLONG>(hooks_.waitMs(), kLeastWait); }

ULONGLONG QueryFollower::AnswerWaitLocked() const {
  // The growing pause is for answers that do not come; a change is not held up by it.
  return lostPause_ != 0 && !owed_ ? lostPause_ : WaitLocked();
}

int QueryFollower::NextQueryLocked() {
  queries_ = queries_ == 0x7fffffff ? 1 : queries_ + 1;
  return queries_;
}

void QueryFollower::SentLocked(int) { owed_ = false; }

void QueryFollower::RefusedLocked(int) { owed_ = true; }

void QueryFollower::LostLocked(bool sameConnection) {
  // Asked again; while the answers stay away, each is waited for twice as long as the last.
  if (sameConnection) lostPause_ = std::min(std::max(lostPause_, WaitLocked()) * 2, kLostMost);
  owed_ = true;
}

}  // namespace tradecore
