#pragma once
// The host's and the tests' face of TradeCore: where trader objects come from, where files go,
// forced answers and the journal of calls. The order views never use it.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "CounterBridge/ThostFtdcTraderApiEx.h"
#include "TradeCore/SymbolQuoteDataObserver.h"
#include "TradeDesk/OrderMessages.h"
#include "Win32/Types.h"

namespace tradecore {

// Makes the trader object for a counter type; null when there is none. The host sets the
// trader class's own factory; without one there is no trader object.
using TraderFactory = std::function<CThostFtdcTraderApiEx*(int nCounterType)>;
void SetTraderFactory(TraderFactory factory);

// Writes a fresh order local id for a counter type into `buffer` of `size` bytes (the trader
// class's GetOrderLocalID, set by the host). Without one, Order_GetOrderLocalID writes nothing.
using OrderLocalIdMaker = std::function<void(int nCounterType, char* buffer, int size)>;
void SetOrderLocalIdMaker(OrderLocalIdMaker maker);

// Takes over a trader object that is already set up (counter type set): TradeCore registers
// itself as its client, and ends it with Release when another one comes or on Reset. The
// connection and login state start from the object's own members.
void AttachTrader(CThostFtdcTraderApiEx* trader);

// What the connection to the front did after a login, told to the main application's watcher on
// the UI thread: the front dropped (once an outage), or came back after such a drop and waits for
// a login again. Nothing is told after a logout.
enum class ConnectionNews { Dropped, Returned };
using ConnectionWatcher = std::function<void(ConnectionNews news)>;
// Null stops the news.
void SetConnectionWatcher(ConnectionWatcher watcher);

// After the front came back (UI thread): logs in again with the session's account and the
// password kept in memory for the session, then queries the day's orders and trades and tells the
// order windows of the login, so that they build their lists again from what TradeCore holds. An
// order kept as sent that the counter's orders of the day do not list never reached it: it is
// marked cancelled, with its status text saying so. The login's answer is the one to its own
// request. How it ended:
// - logged in, or at once, sending nothing, when the session is logged in already (an earlier
//   return's login stands);
// - dropped: the front was down when it started, or dropped at any point of it (counted by the
//   session's drops, whatever came back since), which says nothing against the kept password (the
//   front's return is told as news, and logs in again with it);
// - failed: there is no connection or no password kept, or the login was not answered or was
//   refused; a refused password is no longer kept, unless the counter refused the login only as a
//   repeated one.
enum class LoginAgainEnd { LoggedIn, Dropped, Failed };
LoginAgainEnd TryLogInAgain();
// Whether a password is kept for logging in again (it is never handed out here).
bool KeepsPassword();

// Sets the session values that a login would set.
void SetSession(const CString& brokerID, const CString& userID, const CString& password, const CString& tradingDay);
void SetSessionState(bool connected, bool loggedIn);

// Where the daily log goes (default "..\log").
void SetLogFolder(const CString& folder);
// Reads the settings file again (its folder comes from the back-end interface's system path).
void ReloadSettings();
// How long a login waits for the front and for the answer, and a query for its answer.
void SetWaitTimes(DWORD queryMilliseconds, DWORD loginMilliseconds);

// A quote push from the quote side, from any thread: the observers registered for its symbol get
// it on the UI thread (as a recovery when `recovery` is set).
void PublishQuote(const CMemoryInfo& info, bool recovery = false);

// The journal: the name of every Order_ call that changes or asks the trading state, in order.
std::vector<std::string> CallJournal();
void ClearCallJournal();
// How many times the order, trade or position list was copied whole for a caller (the lists'
// getters copy; their readers do not).
unsigned long long WholeListCopies();
// Makes an Order_ function that returns a number answer `result` without doing its work (the
// call is still journaled); std::nullopt restores its own answer.
void SetAnswer(const std::string& function, std::optional<int> result);

// Registers `window` in `family` as a view of that kind would; false when it is null or there
// already.
bool RegisterWindow(order_messages::Family family, HWND window);
// Posts `number` to the windows of `family` as TradeCore's own news; the windows reached.
int PostToFamily(order_messages::Family family, UINT number, WPARAM wParam, LPARAM lParam);
// Threads waiting for the account record's lock right now.
int AccountRecordWaiters();
// The server position the last Order_SetCurServerPos gave.
int CurrentServerPos();

// Ends the trader object and forgets everything: lists, session, windows, observers, answers,
// journal and settings read. The factory and the id maker stay.
void Reset();

}  // namespace tradecore
