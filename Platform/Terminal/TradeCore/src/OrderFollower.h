#pragma once
// On the ma counters, whose adapters pass on no order return the counter pushes, the counter's own
// record of an order comes only with an order query. TradeCore follows an order itself: after an
// insert's answer, a cancel's answer or a trade of a kept order it asks the counter for its orders,
// one query serving every order followed, until the counter's record of each tells what the event
// calls for. Every row of the answer of such a query is a record of the moment it was answered,
// late or not.
//
// The pace suits a counter with a flow limit: at most one query a second, a longer pause after a
// query the counter refused (the same however long it refuses), and a query whose answer does not
// come is asked again. A failure ends no follow. Once an order's wait has run out it is asked for
// less and less often, for as long as the counter's record has not told what was awaited; an order
// the counter told nothing of within its wait is marked unconfirmed, and one whose end it awaited
// and did not learn within its wait is told (a chase waits for that). Everything runs on the UI
// thread but the taking of the follows and of the answers' rows; the follows of a connection end
// with it.
//
// The queries are no part of the query session that a user's "刷新" waits on, and clear no list.
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "CounterBridge/ThostFtdcTraderApiEx.h"
#include "Win32/Mutex.h"
#include "Win32/Types.h"

namespace win32 {
class UiWorkQueue;
}

namespace tradecore {

// The pace of the follow's queries, in milliseconds.
struct FollowPace {
  UINT interval = 1000;       // at least this from one query to the next
  UINT afterRefusal = 2000;   // after a query the counter refused
  UINT answerLost = 2000;     // a query unanswered this long is asked again
  UINT pastWait = 5000;       // once every followed order's wait has run out, doubling each time
  UINT pastWaitMost = 60000;  // up to this
};

class OrderFollower {
 public:
  // What the counter's record of a followed order must tell before the follow ends.
  struct Awaited {
    bool end = false;      // that the order ended (the counter took its cancel); else that it works or ended
    long long traded = 0;  // that at least this volume traded (the trades taken so far)
  };

  struct Hooks {
    std::function<unsigned()> generation;   // the connection's (Session::Generation)
    std::function<int()> nextRequestId;     // numbers a query
    std::function<int(int)> send;           // sends the order query of that number (0: it went out)
    // The followed orders of these local ids that the counter told nothing of within their wait.
    std::function<void(const std::vector<std::string>&)> unconfirmed;
    // The followed orders of these local ids whose end, awaited, the counter's record did not tell
    // within their wait.
    std::function<void(const std::vector<std::string>&)> endUntold;
  };
  // `send`, `unconfirmed` and `endUntold` are called on the UI thread, through `relay`.
  OrderFollower(Hooks hooks, win32::UiWorkQueue& relay) : hooks_(std::move(hooks)), relay_(relay) {}
  OrderFollower(const OrderFollower&) = delete;
  OrderFollower& operator=(const OrderFollower&) = delete;

  // Follows the order of `localID` for `waitMs` from now (longer when it was followed already).
  void Follow(std::string_view localID, Awaited awaited, DWORD waitMs);

  // What a row of an order query's answer was to the follow.
  struct RowTaken {
    bool own = false;       // a row of TradeCore's own query
    bool followed = false;  // of an order followed
  };
  // Whether the answer to `requestId` is of TradeCore's own query: its rows are records of now.
  bool IsOwnAnswer(int requestId);
  // Takes one row of the answer to `requestId` once the book took it (`own` as IsOwnAnswer said):
  // `kept` is the order as the book keeps it after (null: an answer without rows). The last row of
  // an own answer lets the next query go out when it is due. The book is never read or written
  // under the follower's lock.
  RowTaken TakeRow(int requestId, bool own, const CThostFtdcOrderFieldEx* kept, bool isLast);

 private:
  struct Followed {
    Awaited awaited;
    ULONGLONG until = 0;       // tick count at which the wait runs out
    bool named = false;        // an answer named the order since the last event
    bool markedUnconfirmed = false;
    bool toldEndUntold = false;
  };
  // Own queries whose answer is still taken as a record of now, however late it comes.
  static constexpr std::size_t kOwnQueriesKept = 16;

  void StartAfreshOnNewConnectionLocked() REQUIRES(mutex_);
  bool IsOwnLocked(int requestId) const REQUIRES(mutex_);
  // The kept order after a row of an own answer: the follow ends when it tells what was awaited,
  // or that the order ended. False for an order not followed.
  bool TookLocked(const CThostFtdcOrderFieldEx& kept) REQUIRES(mutex_);
  void AnsweredLocked(int requestId) REQUIRES(mutex_);
  // Queues a turn for the UI thread unless one is queued.
  void QueueTurnLocked() REQUIRES(mutex_);
  // On the UI thread: the next turn after `delayMs`, unless a turn is due earlier.
  void ScheduleTurnLocked(ULONGLONG now, ULONGLONG delayMs) REQUIRES(mutex_);
  // On the UI thread: marks the orders told nothing of within their wait and tells those whose end
  // it did not bring (once the answer of a query asked within the wait is in, or lost), sends the
  // query when it is due, else schedules the next turn. `timer` is the number of the timer that
  // brought it (0: a queued turn).
  void Turn(unsigned generation, unsigned timer);

  static constexpr FollowPace kPace{};

  const Hooks hooks_;
  win32::UiWorkQueue& relay_;
  mutable win32::Mutex mutex_;
  std::unordered_map<std::string, Followed> followed_ GUARDED_BY(mutex_);
  std::deque<int> own_ GUARDED_BY(mutex_);  // request ids of the own queries, the latest last
  int asking_ GUARDED_BY(mutex_) = 0;       // the query out and not yet answered; 0: none
  ULONGLONG askedAt_ GUARDED_BY(mutex_) = 0;     // tick count when the last query went out
  ULONGLONG nextAllowed_ GUARDED_BY(mutex_) = 0;  // no query before this tick count
  ULONGLONG pastWaitPause_ GUARDED_BY(mutex_) = kPace.pastWait;
  // The last query was refused: the next goes out after the short pause, whatever the pause past
  // the wait, which grows with the queries that went out, not with refusals.
  bool refused_ GUARDED_BY(mutex_) = false;
  bool turnQueued_ GUARDED_BY(mutex_) = false;
  bool timerSet_ GUARDED_BY(mutex_) = false;
  ULONGLONG timerDue_ GUARDED_BY(mutex_) = 0;
  unsigned timer_ GUARDED_BY(mutex_) = 0;       // the number of the last timer set
  unsigned connection_ GUARDED_BY(mutex_) = 0;  // the generation of the connection the follows are of
  unsigned generation_ GUARDED_BY(mutex_) = 0;  // grows when the follows start afresh: turns of before do nothing
};

}  // namespace tradecore
