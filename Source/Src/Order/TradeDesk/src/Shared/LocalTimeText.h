#pragma once
// The local date and time as the records and lists write them, read from the one clock.
#include "Afx/CString.h"

namespace tradedesk {

// "hh:mm:ss".
CString LocalTimeText();
// "yyyymmdd".
CString LocalDateText();

}  // namespace tradedesk
