#pragma once
// The request records of a password change, by counter type and kind, and their wiping: the
// passwords and the key go only into the record, which is wiped once it has been sent.
#include <cstddef>

#include "CounterBridge/ThostFtdcTraderApiEx.h"

namespace tradedesk {

// The ma counters' password kinds.
inline constexpr char kTradingPasswordKind = '4';
inline constexpr char kFundPasswordKind = '5';

// The fund password change: the CTP form, the ma option form (kind '5'), the ma stock form, or an
// empty record for any other counter.
CThostFtdcTradingAccountPasswordUpdateFieldEx MakeFundPasswordUpdate(int counterType, const char* oldPassword,
                                                                     const char* newPassword);
// The trading password change: the CTP form, else the ma option form with kind '4'.
CThostFtdcUserPasswordUpdateFieldEx MakeTradingPasswordUpdate(int counterType, const char* oldPassword,
                                                              const char* newPassword);

// Overwrites the bytes with zeros in a way the compiler keeps.
void WipeBytes(void* bytes, std::size_t size);
template <class Record>
void Wipe(Record& record) {
  WipeBytes(&record, sizeof record);
}

}  // namespace tradedesk
