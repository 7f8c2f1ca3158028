#pragma once
// The order local id of an ma counter order: drawn whole, in a buffer that holds it, as digits
// whose number fits iOrderBsn, and handed to TradeCore with that number.
namespace tradedesk {

inline constexpr int kMaLocalIdBuffer = 20;

// Draws an id of the counter type into `id` and its number into `orderBsn`, and registers both
// with TradeCore (Order_SetOrderLocalID). False when no usable id came after a few draws.
bool DrawMaLocalId(int counterType, char (&id)[kMaLocalIdBuffer], int& orderBsn);

}  // namespace tradedesk
