#pragma once
// How an order with the automatic offset splits into parts: what the position can close goes as
// a close part, the rest as an open part. When resting close orders hold the position and the
// order is larger than what is free to close, one resting close order is cancelled first and
// the close part takes its volume too.
#include <algorithm>
#include <vector>

namespace tradedesk {

struct OffsetPart {
  char offset;  // '1' close, '0' open
  int volume;
};

struct AutoOffsetPlan {
  bool cancelsRestingClose = false;
  std::vector<OffsetPart> parts;  // in the order they are sent
};

// `closeable`: what the position can close now; `pending`: what resting close orders hold.
inline AutoOffsetPlan PlanAutoOffset(int volume, int closeable, int pending) {
  AutoOffsetPlan plan;
  if (closeable >= 0 && pending >= 1) {
    plan.cancelsRestingClose = volume > closeable;
    plan.parts.push_back({'1', std::min(volume, closeable + pending)});
  } else if (closeable > 0 && pending == 0) {
    if (volume > closeable) {
      plan.parts.push_back({'1', closeable});
      plan.parts.push_back({'0', volume - closeable});
    } else {
      plan.parts.push_back({'1', volume});
    }
  } else {
    plan.parts.push_back({'0', volume});
  }
  return plan;
}

}  // namespace tradedesk
