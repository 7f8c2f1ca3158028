#pragma once
// The test trader object of the window tests, attached to TradeCore as a logged-in counter.
#include "TestSupport/FakeTrader.h"
#include "TradeCore/TradeCore.h"
#include "TradeCore/TradeCoreControl.h"

namespace test_traders {

// A test trader object on `counter`, TradeCore's from here, connected and logged in, with waits of
// 3 s for queries and logins.
inline FakeTrader& AttachLoggedInFake(int counter = kCounterCtp) {
  auto* trader = new FakeTrader(counter);  // owned by TradeCore
  tradecore::AttachTrader(trader);
  tradecore::SetSessionState(true, true);
  tradecore::SetWaitTimes(3000, 3000);
  return *trader;
}

}  // namespace test_traders
