#pragma once
// The heap copies that travel with posted messages: one per window, made with the allocator all
// modules share, with the trading password blanked, and freed by the receiver (or here, when the
// post did not go through).
#include <cstdint>

#include "TradeDesk/OrderMessages.h"

namespace tradecore {

// A copy of the record of kind `kind` at `source` for one window; 0 when there is nothing to copy
// (no record or a kind that is not copied) or the allocation failed (then `failed` is set).
std::uintptr_t CopyRecordForWindow(order_messages::Payload kind, std::uintptr_t source, bool& failed);
// Frees a record of kind `kind` made with the shared allocator.
void FreeRecord(order_messages::Payload kind, std::uintptr_t record);
// Whether records of the kind are copied per window.
bool IsCopiedRecord(order_messages::Payload kind);

}  // namespace tradecore
