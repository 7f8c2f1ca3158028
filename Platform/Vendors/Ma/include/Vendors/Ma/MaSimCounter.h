#pragma once
// A small deterministic stock and option counter for the ma client API stand-in. Every API object
// started while it is installed connects to it (OnConnected) and has its requests answered on
// its own library thread, in the shape of its API:
// - login by account id and password (a refusal otherwise); every other request before a login
//   is refused;
// - orders get the counter's own order id ("1", "2"...) and echo the client's iOrderBsn; a limit
//   order that crosses the instrument's market price fills at once with the fill push, any
//   other stays working until Fill() or a cancel; exercise orders (406, 407) are accepted and
//   stay working;
// - queries of orders, fills, funds, positions and instruments; the option API also answers the
//   covered-stock lock, bank transfers, the bank balance, a settlement statement of three
//   records and password changes;
// - each account's cash: fills move it by their amount (price x quantity, times the contract
//   unit for options; no fees), working buy orders freeze theirs, and the funds answer tells the
//   cash at the start of the day, the cash now, the frozen and the available amount;
// - the option API lists the option contracts of its settings (number, code, underlying, kind,
//   strike, expiry) and quotes them by their number; its transfer history lists the account's
//   transfers, a row per callback;
// - answers held on cue (HoldAnswers), delivered one callback at a time when the test says, so
//   that the rows of an answer come late or apart.
// - DropFrontsAtNext(request, cue): the connection drops every API object (OnDisconnected, logged
//   out) when the counter takes the next request of that name, at the point of its handling the
//   cue names (as the CTP stand-in's counter does), so that a sequence that is a race on a real
//   connection happens every time; what an object asks meanwhile is lost, and no fill is pushed
//   to it. DropFronts drops them at once. RestoreFronts: each dropped object connects again
//   (OnConnected) and has to log in again.
// - the counter's flow limit, a real counter's by default (vendor::kFrontQueryPaceMs; the settings'
//   queryPaceMs, SetQueryPace): a connection's query ("ReqQry...") is refused at the call with
//   kFlowLimited when the counter took one of its queries less than the pace ago; it is not taken.
//   A pace of 0 takes every query: the cue of a test that drives the stand-in or an adapter
//   directly and needs speed.
// A refusal carries a non-zero iMsgCode and a text in code page 936.

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Vendors/Channel/QueryPace.h"
#include "Vendors/Channel/SimCounter.h"
#include "Win32/Mutex.h"

namespace ma {

namespace detail {
struct BookSteps;
}

struct SimAccount {
  std::string acctId;
  std::string password;
  long long custCode = 0;
  long long cuacctCode = 0;
  std::string trdacct;
  int intOrg = 0;
};

// A listed option contract: its number (what orders name), its code ("510050C2601M02900"),
// underlying, kind ('C' or 'P'), strike text and expiry (yyyymmdd).
struct SimOption {
  std::string number;
  std::string code;
  std::string underlying;
  char kind = 'C';
  std::string strike;
  int expiry = 0;
};

// Calls and puts of 510050 and 510300 over two months and three strikes each.
std::vector<SimOption> DefaultSimOptions();

// Each option quoted: its number and price.
std::map<std::string, double> DefaultSimOptionPrices();

struct SimCounterSettings {
  std::vector<SimAccount> accounts{{"10001", "111111", 10001, 20001, "A000000001", 1}};
  // Market prices by instrument code (an option's by its number); an order for an unlisted code
  // never crosses.
  std::map<std::string, double> marketPrices = DefaultMarketPrices();
  std::vector<SimOption> options = DefaultSimOptions();
  double startingCash = 100000;  // each account's cash at the start of the day
  // Whether the exchange cancels an order as soon as the counter takes its cancel; false: the
  // cancel is answered taken, and the order stays working (a query tells it so) until it fills or
  // the exchange carries the cancel out (CarryOutCancel).
  bool exchangeCancelsAtOnce = true;
  // The flow limit: at most one query per connection in this many milliseconds; 0: none.
  unsigned queryPaceMs = vendor::kFrontQueryPaceMs;
  static constexpr long long kOptionUnit = 10000;

  static std::map<std::string, double> DefaultMarketPrices() {
    std::map<std::string, double> prices = DefaultSimOptionPrices();
    prices.insert({{"10000001", 0.5}, {"600000", 10.0}});
    return prices;
  }
};

// Order books and their connections, shared by the library threads and the test thread.
class SimCounter {
 public:
  explicit SimCounter(SimCounterSettings settings)
      : settings_(std::move(settings)), queryPace_(settings_.queryPaceMs) {}
  SimCounter(const SimCounter&) = delete;
  SimCounter& operator=(const SimCounter&) = delete;

  // Fills `quantity` of the working order with this counter order id (0: what remains), at its
  // price, and pushes the fill to its API object unless its connection is down; false when there
  // is no such working order or it has less left. A part filled order stays working for the rest.
  bool Fill(const std::string& orderId, long long quantity = 0);
  // With an exchange slow to cancel: the exchange carries out the cancel the counter took of the
  // working order with this counter order id; false when there is no such cancel.
  bool CarryOutCancel(const std::string& orderId);
  void SetMarketPrice(const std::string& code, double price);
  // Orders taken so far.
  int OrderCount() const;

  // Drops the connection of every API object when the next request named `request` is taken
  // ("ReqChangePwd", "ReqUndlStkLock"...), once, as `cue` says.
  void DropFrontsAtNext(const std::string& request, vendor::DropCue cue);
  // Drops the connection of every API object now, as a cued drop does.
  void DropFronts();
  // Each dropped API object connects again.
  void RestoreFronts();
  // How many cued drops have happened.
  int CuedDrops() const;
  // The flow limit's pace from now on, in milliseconds; 0 takes every query.
  void SetQueryPace(unsigned paceMs);
  // How many queries the flow limit refused so far (a road test expects none of a client that
  // keeps the pace).
  int FlowLimitRefusals() const;
  // What a query refused by the flow limit returns.
  static constexpr int kFlowLimited = -1;
  // From now on every callback named `callback` (the API's name: "OnRspBankDeriTransHis") that the
  // counter would deliver is kept instead, in order, until released.
  void HoldAnswers(const std::string& callback);
  // The callbacks of that name are delivered again from now on; those kept stay kept.
  void StopHolding(const std::string& callback);
  // Delivers the first callback kept on its API object's thread (one row of an answer given a row
  // per callback); false when none is kept.
  bool ReleaseHeld();
  int HeldCount() const;

  struct Order {
    std::string orderId;
    int orderBsn = 0;
    long long cuacctCode = 0;
    long long custCode = 0;
    std::string trdacct;
    std::string board;
    std::string code;
    std::string price;
    long long quantity = 0;
    long long filled = 0;
    int stkBiz = 0;
    int stkBizAction = 0;
    // Book status: '2' working, '8' filled, '6' cancelled, '7' cancelled after a part filled
    // (queries tell '2' as '3', or as '4' once a part filled).
    char status = '2';
    bool cancelTaken = false;  // the counter took a cancel its exchange has not carried out
    bool option = true;
    std::string contract;  // an option's code (its number when it is not listed); a stock's code
    int session = 0;  // the API object that placed it (option: its number; stock: minus it)
  };

  // The library's side; used by the API objects on their own threads.
  struct Access;

  // The orders taken so far, in the order they came (exercise orders among them).
  std::vector<Order> Orders() const;

 private:
  friend struct Access;
  friend struct detail::BookSteps;
  const SimAccount* FindAccount(const std::string& acctId) const REQUIRES(mutex_);
  // How a request taken on session `session` is handled: lost (its connection is down), as
  // usual, or with the drop cued for its name.
  enum class Taking { Lost, Plain, Cued };
  Taking Take(int session, const std::string& request, vendor::DropCue& cue);
  // Runs `handle` (the request's answers) with the cued drop around it.
  void HandleCued(vendor::DropCue cue, const std::function<void()>& handle);

  SimCounterSettings settings_ GUARDED_BY(mutex_);
  vendor::QueryPace queryPace_ GUARDED_BY(mutex_);
  mutable win32::Mutex mutex_;
  struct FillRecord {
    std::string matchSn;
    std::size_t order = 0;  // index into orders_
    long long quantity = 0;
  };

  struct TransferRecord {
    long long cuacctCode = 0;
    long long serial = 0;
    long long amount = 0;
    char kind = '1';  // the request's transfer type: '1' into the account, '2' out of it
  };

  std::vector<Order> orders_ GUARDED_BY(mutex_);
  std::vector<FillRecord> fills_ GUARDED_BY(mutex_);
  std::vector<TransferRecord> transfers_ GUARDED_BY(mutex_);
  std::set<std::string> heldCallbacks_ GUARDED_BY(mutex_);
  std::deque<std::function<void()>> held_ GUARDED_BY(mutex_);  // each delivers one kept callback
  int nextOrderId_ GUARDED_BY(mutex_) = 1;
  int nextMatch_ GUARDED_BY(mutex_) = 1;
  std::map<int, SimAccount> sessions_ GUARDED_BY(mutex_);  // logged-in account by API object
  std::map<long long, double> cash_ GUARDED_BY(mutex_);    // by fund account; startingCash until a fill
  // Pushes a fill (order, quantity, match number) to a connected API object, by its number.
  std::map<int, std::function<void(const Order&, long long, const std::string&)>> fillPushers_ GUARDED_BY(mutex_);
  // Each connected API object's link, by its session number: how it is told of a drop and of the
  // return, and whether it is down.
  struct Link {
    std::function<void()> tellDropped;
    std::function<void()> tellConnected;
    bool down = false;
  };
  std::map<int, Link> links_ GUARDED_BY(mutex_);
  std::map<std::string, vendor::DropCue> dropCues_ GUARDED_BY(mutex_);
  int cuedDrops_ GUARDED_BY(mutex_) = 0;
};

}  // namespace ma
