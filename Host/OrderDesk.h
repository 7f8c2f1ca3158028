#pragma once
// The host as the main application brings up order entry: it loads TradeDesk as its view
// library, logs in through TradeCore to the simulated CTP counter and, once the order view is
// up, works its panel as a user would.
#include <filesystem>
#include <functional>
#include <memory>

#include "Win32/Module.h"
#include "Win32/Types.h"

class COrderView;
class COrderRtnView;
class CView;
struct CRuntimeClass;

// Pumps the host's windows until `done` holds or `limitMs` milliseconds have passed; false then.
// Time passes (5 ms at a time, on the one clock) only while the road is at rest: the simulated
// counters have delivered all they were asked and the windows are idle. So under a manual clock a
// wait ends by what happens, whatever the machine's speed; on the real clock the bound is only
// reached when something went wrong.
bool PumpUntil(const std::function<bool()>& done, DWORD limitMs = 20000);

// Loads libTradeDesk.so; null (and a message) when it cannot.
HMODULE LoadTradeDesk();

// The view of `viewClass` (or of a class derived from it) that a frame of the host shows, as its
// active view or as one of its panes; null when none does.
CView* ShownViewOf(const CRuntimeClass* viewClass);

// TradeCore wired to a simulated counter (the CTP futures counter; the ma option counter for
// counter type 2, the ma stock counter for 3) and the host's market over its instruments; ended
// with the object.
class TradeSession {
 public:
  // `work` is the host's working folder, where the adapter and TradeCore keep their files.
  explicit TradeSession(const std::filesystem::path& work, int counterType = 1);
  ~TradeSession();
  TradeSession(const TradeSession&) = delete;
  TradeSession& operator=(const TradeSession&) = delete;
  // Logs in to the CTP futures counter without the dialog; true when TradeCore is logged in.
  bool LogIn();
  // Moves the simulated market `steps` times; each quote reaches the order views through TradeCore.
  void StepQuotes(int steps);
  // The market's last price of `symbol`; 0 when it is not quoted.
  double LastPrice(const char* symbol) const;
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
// `view` null: the order view of the first frame that shows one.
bool PlaceOrdersAsUser(COrderView* view = nullptr);

// Prints each row of the shown returns view's list as drawn; the rows, or -1 without the view.
// `view` null: the returns view of the first frame that shows one.
int PrintReturnsAsShown(COrderRtnView* view = nullptr);

// Cancels the resting order at `price` (the buy of cu1912 at 40000) with its "撤" in the returns
// list (`view` null: the returns view of the first frame that shows one), answering the
// confirmation if the user has it on; false when the order is not listed or the cancel did not
// come back.
bool CancelRestingAsUser(COrderRtnView* view = nullptr, double price = 40000);

// The stock the host's user trades on the ma stock counter, the price the counter fills at, the
// shares bought there and the price of the buy that rests.
inline constexpr const char* kStockBought = "601398";
inline constexpr const char* kStockFillPrice = "5.01";
inline constexpr const char* kStockBoughtShares = "1000";
inline constexpr const char* kStockRestingPrice = "4.50";

// Works the shown stock panel as a user: a buy of 1000 601398 at 5.01, which the ma stock counter
// fills, then a buy of 100 at 4.50, which rests. False when the panel is missing or an answer did
// not come.
bool PlaceStockOrdersAsUser(COrderView* view = nullptr);

// The option the host's user trades on the ma option counter (its underlying, month and strike
// as the panel lists them), the price the counter fills it at and the price of the buy that rests.
inline constexpr const char* kOptionBought = "510050C2601M03000";
inline constexpr const char* kOptionUnderlying = "510050";
inline constexpr const char* kOptionMonth = "2601";
inline constexpr const char* kOptionStrike = "3.000";
inline constexpr const char* kOptionFillPrice = "0.0800";
inline constexpr const char* kOptionRestingPrice = "0.0500";

// Works the shown option panel as a user: a buy of one 510050C2601M03000 at 0.08, which the ma
// option counter fills, then one at 0.05, which rests. False when the panel is missing, does not
// list the option, or an answer did not come.
bool PlaceOptionOrdersAsUser(COrderView* view = nullptr);

// Clicks the enabled button captioned `caption` in the window `within`; false when it has none.
bool ClickButtonAsUser(HWND within, const char* caption);

// Clicks the order panel's "期权" box if it is ticked, in the window `within` or else in the first
// window that has one; false when there is no such box.
bool ClearOptionModeAsUser(HWND within = nullptr);
