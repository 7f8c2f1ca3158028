#pragma once
// Keeps a list TradeCore holds following the counter: after a change (a trade return for the
// positions; an order or trade return for the ma counters' funds) TradeCore asks for it again,
// one query at a time; changes that come while one is out ask once more after its answer.
#include <atomic>
#include <functional>

namespace tradecore {

class QueryFollower {
 public:
  // `ask` sends the query (on the UI thread, through the relay) and tells whether it was queued.
  explicit QueryFollower(std::function<bool()> ask) : ask_(std::move(ask)) {}
  void Changed();
  void Answered();
  void Reset();

 private:
  std::function<bool()> ask_;
  std::atomic<bool> asking_{false};
  std::atomic<bool> again_{false};
};

}  // namespace tradecore
