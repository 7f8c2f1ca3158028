#pragma once
// Which queries each counter answers. The ma adapters take a request they have no counter call for
// and return 0 without asking the counter anything, so its answer never comes (the position
// details on both ma counters): TradeCore neither sends such a query of its own nor waits for it,
// and the windows ask it (Order_CounterAnswersPositionDetail) before they would.

namespace tradecore {

// The queries TradeCore sends of its own accord after a login.
enum class CounterQuery { TradingAccount, Orders, Trades, PositionDetails, Positions, Instruments };

// Whether a counter of `counterType` answers `query`.
bool CounterAnswers(int counterType, CounterQuery query);

}  // namespace tradecore
