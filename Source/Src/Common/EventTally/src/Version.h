/*
 * Supplies the version that GetVersion reports for both IBACollector and IBAParser.
 */
#pragma once
#include "EventTally/EventTally.h"

namespace eventtally {

inline void FillVersion(_BA_VERSION& version) { version = {1, 0, 2, 3, 20140806}; }

}  // namespace eventtally
