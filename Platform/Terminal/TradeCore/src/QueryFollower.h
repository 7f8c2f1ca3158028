#pragma once
// Keeps a list TradeCore holds following the counter: after a change (a trade return for the
// positions; an order or trade return for the ma counters' funds) TradeCore asks for it again,
// one query at a time (QueryTurn); changes that come while one is out ask once more after its
// answer. A query whose answer has not come within TradeCore's wait (a second at least), or whose
// connection ended, will not be answered: it is asked again, and waited for twice as long as the
// last while the answers stay away (up to a minute); a change that comes meanwhile is asked for
// once the query out has been waited for TradeCore's wait. A query whose send failed is asked
// again after the short pause.
#include <functional>

#include "TradeCore/src/QueryTurn.h"
#include "Win32/Types.h"

namespace tradecore {

class QueryFollower final : private QueryTurn {
 public:
  struct Hooks {
    std::function<int()> send;              // sends the query on the UI thread (0: it went out)
    std::function<unsigned()> generation;   // the connection's (Session::Generation)
    std::function<DWORD()> waitMs;          // TradeCore's wait for an answer
  };
  // `send` is called on the UI thread, through `relay`, at the pace it shares with `pace`.
  QueryFollower(Hooks hooks, win32::UiWorkQueue& relay, const QueryPace& pace)
      : QueryTurn(relay, pace), hooks_(std::move(hooks)) {}

  // The list changed at the counter: it is asked for (any thread).
  void Changed();
  // The answer of the query came (any thread).
  void Answered();
  // Nothing is out and nothing is owed (a drop, or the end of the session): turns and timers of
  // before do nothing.
  void Reset();

 private:
  static constexpr ULONGLONG kLeastWait = 1000;  // a query is waited for this long at least
  static constexpr ULONGLONG kLostMost = 60000;  // the longest pause before a lost query is asked again

  // TradeCore's wait, a second at least.
  ULONGLONG WaitLocked() const REQUIRES(mutex_);
  unsigned ConnectionLocked() const override REQUIRES(mutex_) { return hooks_.generation(); }
  bool OwedLocked() const override REQUIRES(mutex_) { return owed_; }
  ULONGLONG AnswerWaitLocked() const override REQUIRES(mutex_);
  int NextQueryLocked() override REQUIRES(mutex_);
  void SentLocked(int query) override REQUIRES(mutex_);
  void RefusedLocked(int query) override REQUIRES(mutex_);
  void LostLocked(bool sameConnection) override REQUIRES(mutex_);
  int Send(int) override { return hooks_.send(); }

  const Hooks hooks_;
  bool owed_ GUARDED_BY(mutex_) = false;        // a change no query went out for yet
  ULONGLONG lostPause_ GUARDED_BY(mutex_) = 0;  // how long a query asked again for a lost one is waited for
  int queries_ GUARDED_BY(mutex_) = 0;          // numbers the queries
};

}  // namespace tradecore
