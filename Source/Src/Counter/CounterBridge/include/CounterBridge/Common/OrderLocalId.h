#pragma once
// Moved to the code both adapter modules build from.
#include "CounterCommon/OrderLocalId.h"

namespace counterbridge {
using counter::FormatOrderLocalId;
using counter::OrderLocalIdCapacity;
}  // namespace counterbridge
