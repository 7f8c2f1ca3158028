#pragma once
// TradeCore's side of the account money bar: the bar it arms timers on, the login chain's
// state, the exercise-order list and the instruments whose prices moved.
#include <string>
#include <vector>

#include "CounterBridge/ThostFtdcTraderApiEx.h"
#include "Win32/Mutex.h"
#include "Win32/Types.h"

class CWnd;

namespace tradecore {

class AccountBarState {
 public:
  static AccountBarState& Get();

  void SetBar(CWnd* bar, HWND window);
  // Arms the login-time timers on the registered bar while its window lives (UI thread).
  void ArmAfterLogin();

  void SetLoginFinished(bool finished);
  bool LoginFinished() const;
  void SetTimedQuery(bool timed);
  bool TimedQuery() const;

  // Asks the registered bar to draw the account record again (any thread).
  void PostRedraw() const;

  void NotePriceChange(const std::string& instrument);
  std::vector<std::string> PriceChanges() const;

  void Reset();

 private:
  mutable win32::Mutex mutex_;
  CWnd* bar_ GUARDED_BY(mutex_) = nullptr;
  HWND barWindow_ GUARDED_BY(mutex_) = nullptr;
  bool loginFinished_ GUARDED_BY(mutex_) = false;
  bool timedQuery_ GUARDED_BY(mutex_) = false;
  std::vector<std::string> priceChanges_ GUARDED_BY(mutex_);
};

// After a login: the bar's login-time timers.
void ArmAccountBarAfterLogin();

}  // namespace tradecore
