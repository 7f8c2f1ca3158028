#pragma once
// A front's flow limit on queries, as the simulated counters keep it: each connection is taken at
// most one query per pace (a second unless set otherwise), and the queries it sends sooner are
// refused at the call, not taken, so they count for nothing. A pace of 0 takes every query (a
// test's cue, where it needs speed). Time is the one clock's. Its owner's lock guards it.
#include <cstdint>
#include <map>

namespace vendor {

class QueryPace {
 public:
  explicit QueryPace(unsigned paceMs) : paceMs_(paceMs) {}

  void SetPace(unsigned paceMs) { paceMs_ = paceMs; }

  // Whether a query of `connection` is taken now (it is then counted).
  bool Take(long long connection);
  // The connection has gone.
  void Forget(long long connection) { lastTaken_.erase(connection); }
  // How many queries it refused so far.
  int Refused() const { return refused_; }

 private:
  unsigned paceMs_;
  int refused_ = 0;
  std::map<long long, std::uint64_t> lastTaken_;  // when each connection's last query was taken
};

}  // namespace vendor
