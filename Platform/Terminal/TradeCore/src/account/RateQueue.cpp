#include "TradeCore/src/account/RateQueue.h"

namespace tradecore {

void RateQueue::Add(RateQuery query) {
  win32::MutexLock lock(mutex_);
  queued_.push_back(std::move(query));
  QueueTurnLocked();
}

void RateQueue::Answered(int requestId) {
  win32::MutexLock lock(mutex_);
  if (!TakeAnswerLocked(requestId)) return;
  queued_.pop_front();
  headRequest_ = 0;
  if (!queued_.empty()) QueueTurnLocked();
}

void RateQueue::Reset() {
  win32::MutexLock lock(mutex_);
  while (!queued_.empty()) GiveUpHeadLocked();
  RestartLocked();
}

int RateQueue::NextQueryLocked() {
  const RateQuery& head = queued_.front();
  headRequest_ = hooks_.nextRequestId();
  // Noted before it goes: the answer may come before the send returns.
  rates_.QuerySent(head.instrument, head.kind, head.rate, headRequest_);
  return headRequest_;
}

void RateQueue::RefusedLocked(int query) {
  // Still claimed and at the head; not counted as asked until it goes out.
  rates_.Unsent(query);
  headRequest_ = 0;
}

void RateQueue::LostLocked(bool) { GiveUpHeadLocked(); }

void RateQueue::GiveUpHeadLocked() {
  const RateQuery& head = queued_.front();
  // One sent is forgotten by its request id, one never sent by its key.
  if (headRequest_ != 0) {
    rates_.SendFailed(headRequest_);
  } else {
    rates_.Unclaim(head.instrument, head.kind, head.rate);
  }
  headRequest_ = 0;
  queued_.pop_front();
}

int RateQueue::Send(int query) {
  RateQuery head;
  {
    win32::MutexLock lock(mutex_);
    if (queued_.empty() || headRequest_ != query) return 0;
    head = queued_.front();
  }
  return hooks_.send(head, query);
}

}  // namespace tradecore
