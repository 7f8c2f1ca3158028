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
#include "TradeCore/src/QueryTurn.h"
#include "Win32/Mutex.h"
#include "Win32/Types.h"

namespace win32 {
class UiWorkQueue;
}

namespace tradecore {

// The pace of the follow's own waits, in milliseconds; the counter's pace is QueryTurn's.
struct FollowPace {
  UINT answerLost = 2000;     // a query unanswered this long is asked again
  UINT pastWait = 5000;       // once every followed order's wait has run out, doubling each time
  UINT pastWaitMost = 60000;  // up to this
};

class OrderFollower final : private QueryTurn {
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
  // `send`, `unconfirmed` and `endUntold` are called on the UI thread, through `relay`, at the pace
  // it shares with `pace`.
  OrderFollower(Hooks hooks, win32::UiWorkQueue& relay, const QueryPace& pace)
      : QueryTurn(relay, pace), hooks_(std::move(hooks)) {}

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

  // The follow's part of the query turns (QueryTurn). At each turn it marks the orders told
  // nothing of within their wait and tells those whose end it did not bring (once the answer of a
  // query asked within the wait is in, or lost).
  void BeginTurnLocked() override REQUIRES(mutex_) { StartAfreshOnNewConnectionLocked(); }
  unsigned ConnectionLocked() const override REQUIRES(mutex_) { return connection_; }
  bool OwedLocked() const override REQUIRES(mutex_) { return !followed_.empty(); }
  ULONGLONG AnswerWaitLocked() const override REQUIRES(mutex_) { return kPace.answerLost; }
  void TurnLocked(ULONGLONG now) override REQUIRES(mutex_);
  ULONGLONG EarliestLocked() const override REQUIRES(mutex_);
  int NextQueryLocked() override REQUIRES(mutex_) { return hooks_.nextRequestId(); }
  void SentLocked(int requestId) override REQUIRES(mutex_);
  void RefusedLocked(int requestId) override REQUIRES(mutex_);
  int Send(int requestId) override { return hooks_.send(requestId); }
  void AfterTurn() override;

  static constexpr FollowPace kPace{};

  const Hooks hooks_;
  std::unordered_map<std::string, Followed> followed_ GUARDED_BY(mutex_);
  std::deque<int> own_ GUARDED_BY(mutex_);  // request ids of the own queries, the latest last
  bool waiting_ GUARDED_BY(mutex_) = false;  // at the last turn an order was followed within its wait
  // The pause past the wait grows with the queries that went out, not with refusals.
  ULONGLONG pastWaitPause_ GUARDED_BY(mutex_) = kPace.pastWait;
  ULONGLONG pauseBefore_ GUARDED_BY(mutex_) = kPace.pastWait;  // the pause before the last query went out
  // What the last turn found, told after it.
  std::vector<std::string> unconfirmed_ GUARDED_BY(mutex_);
  std::vector<std::string> endUntold_ GUARDED_BY(mutex_);
  unsigned connection_ GUARDED_BY(mutex_) = 0;  // the generation of the connection the follows are of
};

}  // namespace tradecore
