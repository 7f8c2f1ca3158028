#pragma once
// The counter's flow limit on queries, as TradeCore keeps it for every query of the session,
// whoever asks: the views' queries and chains, the logins' lists and TradeCore's own followers. A
// front takes at most one query a second from a connection and refuses the others at the call;
// so each query goes out no sooner than a second after the last one went out.
//
// A caller that waits for the answer next takes the next free turn at once and waits for it on the
// one clock, turns going in the order they were taken: another thread sleeps; the UI thread runs
// its messages, input and thread timers meanwhile, so the window goes on, and holds the windows'
// own timers until the query is out. A query sent from those messages meanwhile takes the turn
// after and waits for it the same way; the first then goes a pace after it. The followers look at
// NextAllowed and come when it is due. What a refusal does is the sender's. Orders and cancels
// never pass here.
#include "Win32/Mutex.h"
#include "Win32/Types.h"

namespace tradecore {

class QueryPace {
 public:
  static constexpr ULONGLONG kInterval = 1000;  // from one query to the next

  // No query before this tick count (the turns taken so far).
  ULONGLONG NextAllowed() const;
  // Sends a query through `send` (its result, 0: sent) at its turn of the pace.
  template <class SendFn>
  int Send(SendFn send);
  // A new session: the counter has counted none of its queries.
  void Reset();

 private:
  // Takes the next turn and waits for it.
  void TakeTurn();
  // The query went out (or was refused) by now: the next one a pace later.
  void Sent();

  mutable win32::Mutex mutex_;
  ULONGLONG nextAllowed_ GUARDED_BY(mutex_) = 0;  // the next free turn
  ULONGLONG lastSent_ GUARDED_BY(mutex_) = 0;     // when the last query went out
  bool sentAny_ GUARDED_BY(mutex_) = false;
};

template <class SendFn>
int QueryPace::Send(SendFn send) {
  TakeTurn();
  const int result = send();
  Sent();
  return result;
}

}  // namespace tradecore
