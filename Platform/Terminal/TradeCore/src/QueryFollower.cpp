#include "TradeCore/src/QueryFollower.h"

namespace tradecore {

void QueryFollower::Changed() {
  if (asking_.exchange(true)) {
    again_ = true;
    return;
  }
  if (!ask_()) asking_ = false;
}

void QueryFollower::Answered() {
  if (!asking_) return;
  if (again_.exchange(false)) {
    if (!ask_()) asking_ = false;
    return;
  }
  asking_ = false;
}

void QueryFollower::Reset() {
  asking_ = false;
  again_ = false;
}

}  // namespace tradecore
