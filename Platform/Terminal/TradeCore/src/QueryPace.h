#pragma once
// The counter's flow limit on queries, as TradeCore keeps it for every query of the session,
// whoever asks: the views' queries and chains, the logins' lists and TradeCore's own followers. A
// front takes at most one query a second from a connection and refuses the others at the call;
// so each query goes out no sooner than a second after the last one went out. A caller that waits
// for the answer next waits for its turn first, on the one clock: the UI thread meanwhile runs its
// messages and timers (a query sent from them takes the turn first; the caller then waits for the
// next), another thread sleeps. The followers look at NextAllowed and come when it is due. What a refusal does is the sender's: the followers
// and the login's rebuild ask again, a view says the query failed. Orders and cancels never pass
// here.
#include "Win32/Mutex.h"
#include "Win32/Types.h"

namespace tradecore {

class QueryPace {
 public:
  static constexpr ULONGLONG kInterval = 1000;  // from one query to the next

  // No query before this tick count.
  ULONGLONG NextAllowed() const;
  // Sends a query through `send` (its result, 0: sent) at the pace.
  template <class SendFn>
  int Send(SendFn send);
  // A new connection: the counter has counted none of its queries.
  void Reset();

 private:
  // Waits for the turn and takes it.
  void TakeTurn();
  // The query went out (or was refused) by now: the next one a pace later.
  void Sent();

  mutable win32::Mutex mutex_;
  ULONGLONG nextAllowed_ GUARDED_BY(mutex_) = 0;
};

template <class SendFn>
int QueryPace::Send(SendFn send) {
  TakeTurn();
  const int result = send();
  Sent();
  return result;
}

}  // namespace tradecore
