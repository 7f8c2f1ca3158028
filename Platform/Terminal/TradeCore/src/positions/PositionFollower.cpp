/*
 * Keeps at most one position query out at a time. Trades that arrive during a query set again_, so
 * its answer sends exactly one more query, and a send that fails clears asking_.
 */
#include "TradeCore/src/positions/PositionFollower.h"

namespace tradecore {

void PositionFollower::TradeReturned() {
  if (asking_.exchange(true)) {
    again_ = true;
    return;
  }
  if (!ask_()) asking_ = false;
}

void PositionFollower::PositionsAnswered() {
  if (!asking_) return;
  if (again_.exchange(false)) {
    if (!ask_()) asking_ = false;
    return;
  }
  asking_ = false;
}

void PositionFollower::Reset() {
  asking_ = false;
  again_ = false;
}

}  // namespace tradecore
