#include "CounterAnswers.h"

#include <algorithm>
#include <iterator>

#include "TradeCore/TradeCore.h"

namespace tradecore {
namespace {

// A query a counter leaves unanswered; a counter answers every query not listed for it.
struct UnansweredQuery {
  int counterType;
  CounterQuery query;
};

constexpr UnansweredQuery kUnansweredQueries[] = {
    {kCounterJz, CounterQuery::PositionDetails},
    {kCounterJzStk, CounterQuery::PositionDetails},
};

}  // namespace

bool CounterAnswers(int counterType, CounterQuery query) {
  return std::none_of(std::begin(kUnansweredQueries), std::end(kUnansweredQueries),
                      [&](const UnansweredQuery& unanswered) {
                        return unanswered.counterType == counterType && unanswered.query == query;
                      });
}

}  // namespace tradecore
