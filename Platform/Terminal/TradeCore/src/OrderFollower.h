#pragma once
// On the ma counters, whose adapters pass on no order return the counter pushes, the counter's own
// record of an order comes only with an order query. TradeCore follows an order itself: after an
// insert's answer, a cancel's answer or a trade of a kept order it asks the counter for its orders,
// and again at a short interval, until the counter's record of the order tells what the event calls
// for or the wait runs out. One query at a time; it is no part of the query session that a user's
// "刷新" waits on, and it clears no list.
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "CounterBridge/ThostFtdcTraderApiEx.h"
#include "Win32/Mutex.h"
#include "Win32/Types.h"

namespace win32 {
class UiWorkQueue;
}

namespace tradecore {

class OrderFollower {
 public:
  // What the counter's record of a followed order must tell before the follow ends.
  struct Awaited {
    bool end = false;      // that the order ended (the counter took its cancel); else that it works or ended
    long long traded = 0;  // that at least this volume traded (the trades taken so far)
  };
  // The interval between two queries of one follow.
  static constexpr UINT kIntervalMs = 500;

  // `nextRequestId` numbers a query; `send` sends the order query of that number on the UI thread
  // (0: it went out); `relay` runs the sends on the UI thread.
  OrderFollower(std::function<int()> nextRequestId, std::function<int(int)> send, win32::UiWorkQueue& relay)
      : nextRequestId_(std::move(nextRequestId)), send_(std::move(send)), relay_(relay) {}
  OrderFollower(const OrderFollower&) = delete;
  OrderFollower& operator=(const OrderFollower&) = delete;

  // Follows the order of `localID` for `waitMs` from now (longer when it was followed already).
  void Follow(std::string_view localID, Awaited awaited, DWORD waitMs);
  // Whether rows under `requestId` are the follow's answer.
  bool IsAnswer(int requestId) const;
  bool Follows(std::string_view localID) const;
  // The counter's record of a followed order, as the book keeps it after a row of the follow's
  // answer: the follow of that order ends when it tells what was awaited.
  void Took(const CThostFtdcOrderFieldEx& order);
  // The follow's answer to `requestId` is complete: while an order is followed within its wait,
  // asks again, after the interval (at once when an order was followed anew meanwhile).
  void Answered(int requestId);
  // Forgets every follow (a new session, a drop of the front: no answer is coming).
  void Reset();

 private:
  struct Followed {
    Awaited awaited;
    ULONGLONG until = 0;  // tick count at which the wait runs out
  };
  enum class When { Now, AfterInterval };
  // Queues an ask for the UI thread unless one of that kind is queued already.
  void QueueLocked(When when) REQUIRES(mutex_);
  // On the UI thread: sends the query unless one is out or nothing is followed within its wait.
  void Ask(When when, unsigned generation);
  void DropExpiredLocked() REQUIRES(mutex_);

  const std::function<int()> nextRequestId_;
  const std::function<int(int)> send_;
  win32::UiWorkQueue& relay_;
  mutable win32::Mutex mutex_;
  std::unordered_map<std::string, Followed> followed_ GUARDED_BY(mutex_);
  int asking_ GUARDED_BY(mutex_) = 0;  // the request id of the query out; 0: none
  ULONGLONG askedAt_ GUARDED_BY(mutex_) = 0;  // tick count when it went out
  bool again_ GUARDED_BY(mutex_) = false;  // an order was followed anew while the query was out
  bool queuedNow_ GUARDED_BY(mutex_) = false;
  bool queuedLater_ GUARDED_BY(mutex_) = false;
  unsigned generation_ GUARDED_BY(mutex_) = 0;  // grows with Reset: asks queued before do nothing
};

}  // namespace tradecore
