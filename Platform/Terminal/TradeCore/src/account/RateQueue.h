#pragma once
// The background rate queries the money bar and the views ask for, any number at once: they go to
// the counter one at a time at the session's query pace (QueryTurn), from the UI thread's turns, so
// that none meets the counter's flow limit and no asker waits. A query the counter refuses at the
// call is asked again after the short pause. One whose answer does not come within TradeCore's
// wait, or whose connection ended, is given up, as are those still queued at a drop: none is
// pending any more, so the next asker asks again.
#include <deque>
#include <functional>
#include <string>

#include "TradeCore/src/QueryTurn.h"
#include "TradeCore/src/account/AccountRates.h"

namespace tradecore {

struct RateQuery {
  std::string instrument;
  int kind = 0;
  RateKind rate = RateKind::Commission;
};

// Sends `query` under `requestId` through the requests' route; its result (0: sent).
int SendBackgroundRateQuery(const RateQuery& query, int requestId);

class RateQueue final : private QueryTurn {
 public:
  struct Hooks {
    std::function<unsigned()> generation;                    // the connection's (Session::Generation)
    std::function<int()> nextRequestId;
    std::function<int(const RateQuery&, int requestId)> send;  // on the UI thread (0: it went out)
    std::function<DWORD()> waitMs;                            // TradeCore's wait for an answer
  };
  RateQueue(Hooks hooks, AccountRates& rates, win32::UiWorkQueue& relay, const QueryPace& pace)
      : QueryTurn(relay, pace), hooks_(std::move(hooks)), rates_(rates) {}

  // Queues a query the asker claimed (AccountRates::ClaimQuery) (any thread).
  void Add(RateQuery query);
  // The answer of `requestId` ended, with its last record or an error (any thread).
  void Answered(int requestId);
  // A drop or the end of the session: the query out and those queued are given up.
  void Reset();

 private:
  unsigned ConnectionLocked() const override REQUIRES(mutex_) { return hooks_.generation(); }
  bool OwedLocked() const override REQUIRES(mutex_) { return !queued_.empty(); }
  ULONGLONG AnswerWaitLocked() const override REQUIRES(mutex_) { return hooks_.waitMs(); }
  int NextQueryLocked() override REQUIRES(mutex_);
  void RefusedLocked(int query) override REQUIRES(mutex_);
  void LostLocked(bool sameConnection) override REQUIRES(mutex_);
  int Send(int query) override;
  // The query at the head is given up.
  void GiveUpHeadLocked() REQUIRES(mutex_);

  const Hooks hooks_;
  AccountRates& rates_;
  std::deque<RateQuery> queued_ GUARDED_BY(mutex_);  // the head is the one out, if any
  int headRequest_ GUARDED_BY(mutex_) = 0;           // the request id the head went out under
};

}  // namespace tradecore
