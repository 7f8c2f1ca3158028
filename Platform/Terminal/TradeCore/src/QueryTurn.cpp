#include "TradeCore/src/QueryTurn.h"

#include <algorithm>

#include "Win32/Clock.h"
#include "Win32/UiWorkQueue.h"

namespace tradecore {

void QueryTurn::QueueTurnLocked() {
  if (turnQueued_) return;
  const unsigned epoch = epoch_;
  turnQueued_ = relay_.Run([this, epoch] { Turn(epoch, 0); });
}

void QueryTurn::RestartLocked() {
  out_ = 0;
  outAt_ = 0;
  lastSent_ = 0;
  nextAllowed_ = 0;
  refused_ = false;
  turnQueued_ = false;
  timerSet_ = false;
  ++epoch_;
}

bool QueryTurn::TakeAnswerLocked(int query) {
  if (out_ == 0 || query != out_) return false;
  out_ = 0;
  return true;
}

void QueryTurn::ScheduleTurnLocked(ULONGLONG now, ULONGLONG delayMs) {
  const ULONGLONG due = now + delayMs;
  if (timerSet_ && timerDue_ <= due) return;
  const unsigned epoch = epoch_;
  const unsigned timer = ++timer_;
  // Without a timer nothing is lost: the next change brings a turn.
  timerSet_ = relay_.RunAfter(static_cast<UINT>(delayMs), [this, epoch, timer] { Turn(epoch, timer); });
  timerDue_ = due;
}

void QueryTurn::Turn(unsigned epoch, unsigned timer) {
  int query = 0;
  ULONGLONG now = 0;
  {
    win32::MutexLock lock(mutex_);
    BeginTurnLocked();
    if (epoch != epoch_) return;
    if (timer == 0) {
      turnQueued_ = false;
    } else if (timer == timer_) {
      timerSet_ = false;
    }
    now = GetTickCount64();
    if (out_ != 0) {
      const bool sameConnection = outOn_ == ConnectionLocked();
      if (!sameConnection || now - outAt_ >= AnswerWaitLocked()) {
        out_ = 0;
        LostLocked(sameConnection);
      }
    }
    TurnLocked(now);
    if (out_ != 0) {
      // Its answer brings the next turn; this one, should the answer not come.
      ScheduleTurnLocked(now, outAt_ + AnswerWaitLocked() - now);
    } else if (OwedLocked()) {
      // The session's pace first: a query sent before it would be refused.
      ULONGLONG due = std::max({now, nextAllowed_, pace_.NextAllowed()});
      if (!refused_) due = std::max(due, EarliestLocked());
      if (due > now) {
        ScheduleTurnLocked(now, due - now);
      } else {
        // Marked before the query goes out: its answer may come before the send returns.
        query = NextQueryLocked();
        out_ = query;
        outAt_ = now;
        outOn_ = ConnectionLocked();
        lastSent_ = now;
        nextAllowed_ = now + kInterval;
        refused_ = false;
        SentLocked(query);
        ScheduleTurnLocked(now, AnswerWaitLocked());
      }
    }
  }
  AfterTurn();
  if (query == 0 || Send(query) == 0) return;
  // Not sent: asked again after the short pause.
  win32::MutexLock lock(mutex_);
  if (epoch != epoch_ || out_ != query) return;
  out_ = 0;
  refused_ = true;
  nextAllowed_ = now + kAfterRefusal;
  RefusedLocked(query);
  ScheduleTurnLocked(now, kAfterRefusal);
}

}  // namespace tradecore
