#pragma once
// The host as the main application brings up order entry: it loads TradeDesk as its view
// library, logs in through TradeCore to the simulated CTP counter and, once the order view is
// up, works its panel as a user would.
#include <filesystem>
#include <memory>

#include "Win32/Module.h"

// Loads libTradeDesk.so; null (and a message) when it cannot.
HMODULE LoadTradeDesk();

// A TradeCore login to the simulated CTP futures counter, ended with the object.
class TradeSession {
 public:
  // `work` is the host's working folder, where the adapter and TradeCore keep their files.
  explicit TradeSession(const std::filesystem::path& work);
  ~TradeSession();
  TradeSession(const TradeSession&) = delete;
  TradeSession& operator=(const TradeSession&) = delete;
  // True when TradeCore is logged in.
  bool LogIn();
  // Moves the simulated market `steps` times; each quote reaches the order views through TradeCore.
  void StepQuotes(int steps);
  // Works the shown returns list as a user: "撤" on the resting buy of cu1912 at 40000; then a buy
  // of 3 at 40000 that the counter fills 1 of, chased with "追" one tick up and "确认". Prints one
  // line for each; false when the list is missing or an answer did not come.
  bool CancelAndChaseAsUser();

 private:
  struct Counter;
  std::unique_ptr<Counter> counter_;
};

// Works the shown order panel as a user: a buy of cu1912 at the market price, which the simulated
// counter fills, a buy far below the market, which rests, then a close of rb2001 without a
// position, which it refuses and the order view's error dialog shows. Prints one line for each; false when the panel is missing or an answer
// did not come.
bool PlaceOrdersAsUser();

// Prints each row of the shown returns view's list as drawn; the rows, or -1 without the view.
int PrintReturnsAsShown();

// Clicks the order panel's "期权" box of the shown order view if it is ticked; false when there is
// no such box.
bool ClearOptionModeAsUser();
