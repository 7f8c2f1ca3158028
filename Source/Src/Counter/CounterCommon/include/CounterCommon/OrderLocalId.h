#pragma once
// The order local ids that the adapters' GetOrderLocalID hand out: a text made from a fresh GUID and the
// performance counter, in the form the counter type's back end expects.
#include "Win32/Types.h"

namespace counter {

// Bytes an id of the counter type needs, its terminator included: 17 for the CTP counters
// (types 1, 4 and 5), 11 for the ma counters (types 2 and 3), 0 for a type without ids.
int OrderLocalIdCapacity(int nType);

// Writes the id of the counter type for `guid` and `counter` into `buf`, which must hold
// OrderLocalIdCapacity(nType) bytes; nothing beyond the id and its terminator is touched.
//  - CTP: the product of (byte + 1) over the 16 GUID bytes in memory order, less the counter,
//    both wrapping in 64 bits, as 16 upper-case hex digits.
//  - ma: the product of (byte + 1) over the first 9 GUID bytes (64-bit, wrapping); its low
//    32 bits less the counter's low 32 bits, read as a signed 32-bit number; the absolute value
//    in decimal, zero-padded to 9 digits (10 digits for values of 10^9 and more).
void FormatOrderLocalId(int nType, const GUID& guid, LONGLONG counter, char* buf);

}  // namespace counter
