#pragma once
// The margin calculator's answer when no answer is set: the margin that the held rates give.
#include <string>

namespace tradecore {

struct MarginQuestion {
  std::string kind;         // "F" futures, "O" options
  std::string instrument;   // leg 1
  std::string direction;    // "B" or "S"
  std::string instrument1;  // leg 2 of a combination, else empty
  std::string direction1;
  int volume = 0;
  double price = 0;
  double preSettle = 0;
  double preSettle1 = 0;
};

// Futures: volume x (price x multiple x ratio by money + ratio by volume) at the pre-settlement
// price (the price when there is none), long or short ratios by direction; options: volume x the
// held fixed margin. A combination is charged its dearer leg. 0 without a held rate.
double MarginFromHeldRates(const MarginQuestion& question);

}  // namespace tradecore
