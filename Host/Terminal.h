#pragma once
// The host as the terminal's main application: the trading login dialog, then one main window
// with the order, returns, account and chart views over a simulated counter and a moving market.
#include <functional>
#include <string>

class CTerminalFrame;

struct TerminalOptions {
  int counterType = 1;  // 1 CTP futures, 2 ma options, 3 ma stocks
  // When not empty: a scripted session (login, a buy that fills, a resting order, a price move, a
  // cancel from the returns list) runs, and a picture of the whole window is written there. The
  // session answers the login dialog and every box itself unless a modal handler is installed.
  std::string pictures;
  // Called at the end of the scripted session, with the main window still up.
  std::function<void(CTerminalFrame&)> inspect;
  // When not empty: the window is that installation's running application from its start (a
  // second start of the product is refused), and the updater's close message closes it as the
  // user does. A scripted session then keeps the window up after its picture until so closed.
  std::string productId;
  // What the user sets is kept in the user's own settings folder; false: in a folder of the
  // run's own, removed with it, so that a session shown to nobody leaves the user's saved login
  // and settings as they were.
  bool userSettings = true;
};

// 0 once the user (or the updater) closed the main window, or cancelled the login; 1 when the
// product runs already, a window could not be made or the scripted session failed. Needs the
// program's QApplication.
int RunTerminal(const TerminalOptions& options);
