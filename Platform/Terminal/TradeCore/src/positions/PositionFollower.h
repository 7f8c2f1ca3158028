#pragma once
// Keeps the position list following the trades: after a trade return TradeCore asks for the
// positions again, one query at a time; trades that come while one is out ask once more after
// its answer.
#include <atomic>
#include <functional>

namespace tradecore {

class PositionFollower {
 public:
  // `ask` sends the position query (on the UI thread, through the relay) and tells whether it
  // was queued.
  explicit PositionFollower(std::function<bool()> ask) : ask_(std::move(ask)) {}
  void TradeReturned();
  void PositionsAnswered();
  void Reset();

 private:
  std::function<bool()> ask_;
  std::atomic<bool> asking_{false};
  std::atomic<bool> again_{false};
};

}  // namespace tradecore
