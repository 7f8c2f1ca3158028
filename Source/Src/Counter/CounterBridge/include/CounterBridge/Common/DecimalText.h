#pragma once
// Moved to the code both adapter modules build from.
#include "CounterCommon/DecimalText.h"
