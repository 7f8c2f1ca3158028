#pragma once
// The tests' and the host's face of what TradeCore keeps for the account money bar.
#include <string>
#include <vector>

#include "Afx/CString.h"
#include "CounterBridge/ThostFtdcTraderApiEx.h"

namespace tradecore {

void SetLoginFinished(bool finished);
void SetTimeQryFlag(bool timed);
// The option instruments noted by Order_AddPriceChangeInstrument, in order.
std::vector<std::string> PriceChangeInstruments();
// The timers TradeCore arms on the registered bar after a login, with their periods (ms).
struct BarTimer {
  unsigned id;
  unsigned milliseconds;
};
std::vector<BarTimer> BarTimersAfterLogin();
// Holds a funds answer as a funds query would bring it (the list and the account record).
void SetTradingAccount(const CThostFtdcTradingAccountFieldEx& account);

}  // namespace tradecore
