#pragma once
// What each area of the trader object's answers stands on: TradeCore, and the end of a query's
// answer.
#include "CounterBridge/ThostFtdcTraderApiEx.h"
#include "TradeCore/src/Core.h"

namespace tradecore {

class AnswerArea {
 public:
  explicit AnswerArea(Core& core) : core_(core) {}

 protected:
  // The query answer is complete: the waiting caller may read the list.
  void QueryAnswered(int nRequestID, bool bIsLast) {
    if (bIsLast) core_.query.AnswerComplete(nRequestID);
  }

  Core& core_;
};

}  // namespace tradecore
