#include "TradeCore/src/QueryFollower.h"

#include <algorithm>

#include "Win32/Clock.h"
#include "Win32/UiWorkQueue.h"

namespace tradecore {

void QueryFollower::Changed() {
  win32::MutexLock lock(mutex_);
  owed_ = true;
  // The answer of the query out, or the end of its wait, brings the next turn.
  if (asking_ && !LostLocked(GetTickCount64())) return;
  QueueTurnLocked();
}

void QueryFollower::Answered() {
  win32::MutexLock lock(mutex_);
  if (!asking_) return;
  asking_ = false;
  lostPause_ = 0;
  if (owed_) QueueTurnLocked();
}

void QueryFollower::Reset() {
  win32::MutexLock lock(mutex_);
  asking_ = false;
  owed_ = false;
  lostPause_ = 0;
  turnQueued_ = false;
  ++epoch_;
}

ULONGLONG QueryFollower::PauseLocked() const {
  return lostPause_ != 0 ? lostPause_ : std::max<ULONGLONG>(hooks_.waitMs(), kLeastWait);
}

bool QueryFollower::LostLocked(ULONGLONG now) const {
  return askedOn_ != hooks_.generation() || now - askedAt_ >= PauseLocked();
}

void QueryFollower::QueueTurnLocked() {
  if (turnQueued_) return;
  const unsigned epoch = epoch_;
  turnQueued_ = relay_.Run([this, epoch] { Turn(epoch, true); });
}

void QueryFollower::ScheduleTurnLocked(ULONGLONG delayMs) {
  const unsigned epoch = epoch_;
  // Without a timer nothing is lost: the next change brings a turn.
  relay_.RunAfter(static_cast<UINT>(delayMs), [this, epoch] { Turn(epoch, false); });
}

void QueryFollower::Turn(unsigned epoch, bool queued) {
  ULONGLONG now = 0;
  {
    win32::MutexLock lock(mutex_);
    if (epoch != epoch_) return;
    if (queued) turnQueued_ = false;
    now = GetTickCount64();
    if (asking_ && LostLocked(now)) {
      // Asked again; while the answers stay away, each is waited for twice as long as the last.
      if (askedOn_ == hooks_.generation()) lostPause_ = std::min(PauseLocked() * 2, kLostMost);
      asking_ = false;
      owed_ = true;
    }
    if (asking_ || !owed_) return;
    // Noted before the query goes out: its answer may come before the call returns.
    asking_ = true;
    owed_ = false;
    askedAt_ = now;
    askedOn_ = hooks_.generation();
    // Its answer brings the next turn; this one, should the answer not come.
    ScheduleTurnLocked(PauseLocked());
  }
  if (hooks_.send() == 0) return;
  // Not sent: the next change asks.
  win32::MutexLock lock(mutex_);
  if (epoch == epoch_ && asking_ && askedAt_ == now) asking_ = false;
}

}  // namespace tradecore
