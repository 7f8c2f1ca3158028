// The simulated counter: order book, sessions and the answers of both APIs.
#include <cstdio>
#include <cmath>
#include <cstdlib>
#include <map>
#include <utility>
#include <vector>
#include <string>
#include <string_view>

#include "MaLibrary.h"
#include "Win32/FixedText.h"
#include "Win32/NumberText.h"
#include "Win32/Mutex.h"

namespace ma {

namespace {

using fixed_text::SetText;
using fixed_text::Text;
using macli::CFirstSetField;
using macli::CRecordList;
using Opt = detail::OptLibrary;
using Stk = detail::StkLibrary;
using OptSpi = macli::CCliOptTradeSpi;
using StkSpi = macli::CCliStkTradeSpi;

// Refusals: a non-zero code and a text of the counter's own.
constexpr int kNotLoggedIn = -100;
// The codes come from the handlers that use them: -101 answers a failed login, -201 a refused
// order or lock, -301 a cancel that finds no matching working order, and -401 a wrong password or
// a non-positive transfer amount.
constexpr int kBadLogin = -101;
constexpr int kBadOrder = -201;
constexpr int kNotCancellable = -301;
constexpr int kBadPassword = -401;
// Each text goes with the code above it in the MakeFirstSet header that a refusing handler sends.
constexpr const char* kNotLoggedInText = "未登录";
constexpr const char* kBadLoginText = "账户或密码错误";
constexpr const char* kBadOrderText = "委托数量或代码错误";
constexpr const char* kNotCancellableText = "委托不存在或不可撤单";
constexpr const char* kBadPasswordText = "密码错误";

// Code 0 with an empty text. Every accepted answer uses it, and so do the empty answers of queries
// that found nothing.
const CFirstSetField kOk = MakeFirstSet(0, "");

// Any business code not listed here counts as a sell. For a sell, crossing is price at or below
// the market, Settle credits cash, and positions subtract.
bool IsBuy(int stkBiz) { return stkBiz == 100 || stkBiz == 400 || stkBiz == 403 || stkBiz == 405; }
// Exercise codes never cross against a market price, move no cash in Settle, and freeze nothing in
// FundsOf.
bool IsExercise(int stkBiz) { return stkBiz == 406 || stkBiz == 407; }

std::string Number(long long value) { return std::to_string(value); }

// The status the counter tells of an order (answers and pushes): one working in the book has been
// taken by the exchange and waits in its queue ('3', or '4' once a part filled); the other states
// are told as kept.
char ToldStatus(const SimCounter::Order& order) {
  // Only status '2' is rewritten. Every other status, such as '8' after a full fill or '6'/'7'
  // after a cancel, is told as stored.
  if (order.status != '2') return order.status;
  // For example, a working order of 10 with 3 filled is told as '4', and with none filled as '3'.
  return order.filled > 0 ? '4' : '3';
}

// What the exchange withdrew of a cancelled order: what was left.
long long WithdrawnOf(const SimCounter::Order& order) {
  // '6' and '7' are the statuses CancelAtTheExchange sets. An order of 10 cancelled after 3 filled
  // withdraws 7; every other status withdraws 0.
  return order.status == '6' || order.status == '7' ? order.quantity - order.filled : 0;
}

// A working order the exchange cancels: what is left is withdrawn.
void CancelAtTheExchange(SimCounter::Order& order) {
  // The order leaves status '2', so Fill, Cancel and CarryOutCancel no longer match it.
  order.status = order.filled > 0 ? '7' : '6';
  order.cancelTaken = false;
}

// An amount as the counter writes it ("93995.00").
std::string Money(double value, int decimals = 2) {
  // For example, Money(93995) gives "93995.00" and Money(0.035, 4) gives "0.0350".
  char text[48];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  return text;
}

template <typename Record>
Record RequestOf(const RecordedCall& call) {
  // The record is value-initialized before CopyTo fills it, so fields the call did not carry read
  // as zero or empty.
  Record record{};
  call.CopyTo(record);
  return record;
}

// The empty answers, in each shape.
template <typename Lib, typename Spi, typename Record>
void NoRows(typename Lib::Channel& channel, int (Spi::*callback)(CFirstSetField*, CRecordList<Record>&, long long),
            const CFirstSetField& header, long long requestId) {
  // One callback with an empty row list. This is the shape for list answers.
  Lib::Answer(channel, callback, header, CRecordList<Record>{}, requestId);
}
template <typename Lib, typename Spi, typename Record>
void NoRecord(typename Lib::Channel& channel, int (Spi::*callback)(CFirstSetField*, Record*, long long, int, int),
              const CFirstSetField& header, long long requestId) {
  // One callback with a null record, a count of 0 and an index of 0. This is the shape for
  // single-record answers.
  Lib::Answer(channel, callback, header, nullptr, requestId, 0, 0);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// The listed options

namespace {

// Both price tables are indexed [month][strike], matching kSimMonths and the order of strikes.
struct SimUnderlying {
  const char* code;
  const char* numberPrefix;
  // Strikes and, per month, the call and put prices at each strike.
  const char* strikes[3];
  double callPrices[2][3];
  double putPrices[2][3];
};

// Two underlyings, two months, three strikes, and a call and a put for each give 24 listed
// options.
const SimUnderlying kSimUnderlyings[] = {
    {"510050", "9000", {"2.900", "3.000", "3.100"}, {{0.15, 0.08, 0.035}, {0.18, 0.11, 0.06}},
     {{0.03, 0.07, 0.13}, {0.05, 0.095, 0.155}}},
    {"510300", "9001", {"3.900", "4.000", "4.100"}, {{0.16, 0.09, 0.04}, {0.2, 0.12, 0.07}},
     {{0.035, 0.08, 0.14}, {0.06, 0.1, 0.16}}},
};
// The same month index selects the code text and the expiry. EachSimOption loops over exactly two
// months, so both arrays need two entries.
const char* const kSimMonths[] = {"2601", "2602"};
constexpr int kSimExpiries[] = {20260128, 20260225};

template <class Visit>
void EachSimOption(Visit visit) {
  // The serial is not reset per underlying. The first underlying takes serials 1 to 12 and the
  // second 13 to 24, each behind its own prefix.
  int serial = 1;
  for (const SimUnderlying& underlying : kSimUnderlyings) {
    for (int month = 0; month < 2; ++month) {
      for (int strike = 0; strike < 3; ++strike) {
        for (const char kind : {'C', 'P'}) {
          SimOption option;
          char number[16];
          // The serial is padded to four digits, so serial 13 is written as 0013.
          std::snprintf(number, sizeof number, "%s%04d", underlying.numberPrefix, serial++);
          option.number = number;
          // The code: underlying, kind, month, 'M' and the strike in thousandths over five digits.
          const int thousandths = static_cast<int>(std::lround(std::atof(underlying.strikes[strike]) * 1000));
          char code[32];
          std::snprintf(code, sizeof code, "%s%c%sM%05d", underlying.code, kind, kSimMonths[month], thousandths);
          option.code = code;
          option.underlying = underlying.code;
          option.kind = kind;
          option.strike = underlying.strikes[strike];
          option.expiry = kSimExpiries[month];
          // Each option is visited with the price for its kind, month and strike.
          visit(option, kind == 'C' ? underlying.callPrices[month][strike] : underlying.putPrices[month][strike]);
        }
      }
    }
  }
}

}  // namespace

// Both defaults go through the same enumeration, so every option number here is a key in
// DefaultSimOptionPrices.
std::vector<SimOption> DefaultSimOptions() {
  std::vector<SimOption> options;
  EachSimOption([&](const SimOption& option, double) { options.push_back(option); });
  return options;
}

// Prices are keyed by option number, not by the contract code. QueryInstruments looks them up the
// same way.
std::map<std::string, double> DefaultSimOptionPrices() {
  std::map<std::string, double> prices;
  EachSimOption([&](const SimOption& option, double price) { prices[option.number] = price; });
  return prices;
}

// ---------------------------------------------------------------------------------------------
// Public side

void SimCounter::SetMarketPrice(const std::string& code, double price) {
  // Keyed by the code an order is placed with: the option number for options, the stock code for
  // stocks. Only orders placed afterwards are checked against the new price; resting orders are
  // not re-crossed.
  win32::MutexLock lock(mutex_);
  settings_.marketPrices[code] = price;
}

std::vector<SimCounter::Order> SimCounter::Orders() const {
  win32::MutexLock lock(mutex_);
  // Returns a copy taken under the lock, so it does not change as the book moves.
  return orders_;
}

int SimCounter::OrderCount() const {
  win32::MutexLock lock(mutex_);
  return static_cast<int>(orders_.size());
}

void SimCounter::DropFrontsAtNext(const std::string& request, vendor::DropCue cue) {
  win32::MutexLock lock(mutex_);
  // One cue per request name; setting it again replaces the old cue. The next request of that name
  // from any session consumes it in Take.
  dropCues_[request] = cue;
}

void SimCounter::DropFronts() {
  // Drops every connection now. AnsweredBeforeDrop with an empty handler runs nothing, tells each
  // live object once, then marks all links down and clears the logins.
  HandleCued(vendor::DropCue::AnsweredBeforeDrop, [] {});
}

void SimCounter::RestoreFronts() {
  // The notifications are collected under the lock and run after it is released, because
  // Lib::Answer checks HoldsOnCue, which takes the same mutex.
  std::vector<std::function<void()>> tell;
  {
    win32::MutexLock lock(mutex_);
    for (auto& [session, link] : links_) {
      if (!link.down) continue;
      // Only the link comes back. HandleCued cleared the logins, so each object must log in again
      // before its other requests are answered as logged in.
      link.down = false;
      tell.push_back(link.tellConnected);
    }
  }
  for (const auto& connected : tell) connected();
}

int SimCounter::CuedDrops() const {
  win32::MutexLock lock(mutex_);
  return cuedDrops_;
}

SimCounter::Taking SimCounter::Take(int session, const std::string& request, vendor::DropCue& cue) {
  win32::MutexLock lock(mutex_);
  const auto link = links_.find(session);
  // A down session gets Lost before the cue is looked up, so it never consumes a cue.
  if (link != links_.end() && link->second.down) return Taking::Lost;
  const auto cued = dropCues_.find(request);
  if (cued == dropCues_.end()) return Taking::Plain;
  // The cue is erased as it is returned, so it fires once; cuedDrops_ counts the cues that have
  // fired.
  cue = cued->second;
  dropCues_.erase(cued);
  ++cuedDrops_;
  return Taking::Cued;
}

void SimCounter::HandleCued(vendor::DropCue cue, const std::function<void()>& handle) {
  // Every object still up is told first, so that the request's answers may come after the drop;
  // only then is each logged out.
  const auto tellDrop = [this] {
    std::vector<std::function<void()>> tell;
    {
      win32::MutexLock lock(mutex_);
      for (const auto& [session, link] : links_) {
        if (!link.down) tell.push_back(link.tellDropped);
      }
    }
    for (const auto& dropped : tell) dropped();
  };
  // AnsweredAfterDrop tells, then handles. AnsweredBeforeDrop handles, then tells. Unanswered only
  // tells. In each case every live object is told exactly once.
  if (cue == vendor::DropCue::AnsweredAfterDrop) tellDrop();
  if (cue != vendor::DropCue::Unanswered) handle();
  if (cue != vendor::DropCue::AnsweredAfterDrop) tellDrop();
  // All links go down, including any already down, and every login is dropped. Fill pushers stay
  // in place, but Fill checks the link before it pushes.
  win32::MutexLock lock(mutex_);
  for (auto& [session, link] : links_) link.down = true;
  sessions_.clear();
}

void SimCounter::HoldAnswers(const std::string& callback) {
  win32::MutexLock lock(mutex_);
  // Holding only affects answers made after this call. The names are compared with what
  // Library::Answer gets from NameOf.
  heldCallbacks_.insert(callback);
}

void SimCounter::StopHolding(const std::string& callback) {
  win32::MutexLock lock(mutex_);
  // Callbacks already kept stay held until ReleaseHeld delivers them.
  heldCallbacks_.erase(callback);
}

bool SimCounter::ReleaseHeld() {
  std::function<void()> deliver;
  {
    win32::MutexLock lock(mutex_);
    // Released in the order they were kept. The delivery runs outside the lock because it queues
    // through the channel and may re-enter the counter.
    if (held_.empty()) return false;
    deliver = std::move(held_.front());
    held_.pop_front();
  }
  deliver();
  return true;
}

int SimCounter::HeldCount() const {
  win32::MutexLock lock(mutex_);
  return static_cast<int>(held_.size());
}

// Reads settings_ without taking mutex_; the only caller shown, BookSteps::Login, already holds
// it. The pointer points into settings_.accounts.
const SimAccount* SimCounter::FindAccount(const std::string& acctId) const {
  for (const SimAccount& account : settings_.accounts) {
    if (account.acctId == acctId) return &account;
  }
  return nullptr;
}

namespace {

macli::CRtnOptOrderFillField OptFillPush(const SimCounter::Order& order, long long quantity,
                                         const std::string& matchSn) {
  // The push starts zeroed. A board starting with '1' gives exchange '1', and any other board
  // gives '0'.
  macli::CRtnOptOrderFillField push{};
  push.iMatchedDate = 20260105;
  SetText(push.szMatchedTime, "09:30:00");
  push.chStkex = order.board.starts_with('1') ? '1' : '0';
  SetText(push.szStkbd, order.board);
  SetText(push.szMatchedSn, matchSn);
  // Option fills name the listed contract code, while stock fills name the code the order was
  // placed with.
  SetText(push.szStkCode, order.contract);
  SetText(push.szOrderId, order.orderId);
  SetText(push.szTrdacct, order.trdacct);
  push.llMatchedQty = quantity;
  // The fill price is always the order's own price; the counter fills at no other price.
  SetText(push.szMatchedPrice, order.price);
  push.iOrderBsn = order.orderBsn;
  push.iStkBiz = order.stkBiz;
  push.iStkBizAction = order.stkBizAction;
  return push;
}

macli::CRtnOptOrderField OptOrderPush(const SimCounter::Order& order) {
  macli::CRtnOptOrderField push{};
  push.chStkex = order.board.starts_with('1') ? '1' : '0';
  SetText(push.szStkbd, order.board);
  SetText(push.szStkCode, order.contract);
  push.iOrderBsn = order.orderBsn;
  SetText(push.szOrderId, order.orderId);
  push.llCustCode = order.custCode;
  push.llCuacctCode = order.cuacctCode;
  SetText(push.szTrdacct, order.trdacct);
  SetText(push.szOrderPrice, order.price);
  push.llOrderQty = order.quantity;
  // The status is told through ToldStatus, so a partly filled working order is pushed as '4'.
  push.chOrderStatus = ToldStatus(order);
  push.iStkBiz = order.stkBiz;
  push.iStkBizAction = order.stkBizAction;
  return push;
}

macli::CRtnStkOrderFillField StkFillPush(const SimCounter::Order& order, long long quantity,
                                         const std::string& matchSn) {
  macli::CRtnStkOrderFillField push{};
  push.iMatchedDate = 20260105;
  SetText(push.szMatchedTime, "09:30:00");
  push.chStkex = order.board.starts_with('1') ? '1' : '0';
  SetText(push.szStkbd, order.board);
  SetText(push.szMatchedSn, matchSn);
  SetText(push.szStkCode, order.code);
  SetText(push.szOrderId, order.orderId);
  SetText(push.szTrdacct, order.trdacct);
  push.llMatchedQty = quantity;
  SetText(push.szMatchedPrice, order.price);
  push.iOrderBsn = order.orderBsn;
  push.iStkBiz = order.stkBiz;
  push.iStkBizAction = order.stkBizAction;
  return push;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Connections

namespace {

// The reason and text an API object is told when its connection drops.
constexpr int kConnectionLost = 10054;
constexpr const char* kConnectionLostText = "连接断开";

// How a connected API object is told of a drop of its connection, and of its return.
template <typename Lib, typename Spi>
std::pair<std::function<void()>, std::function<void()>> ConnectionNews(const std::shared_ptr<typename Lib::Channel>& channel) {
  // Weak references keep a dropped or destroyed API object from being kept alive by its link; once
  // it is gone, the notice does nothing.
  std::weak_ptr<typename Lib::Channel> weak = channel;
  return {[weak] {
            // OnDisconnected carries the reason code and text above.
            if (auto target = weak.lock()) Lib::Answer(*target, &Spi::OnDisconnected, kConnectionLost, kConnectionLostText);
          },
          [weak] {
            if (auto target = weak.lock()) Lib::Answer(*target, &Spi::OnConnected);
          }};
}

}  // namespace

void SimCounter::Access::Connect(SimCounter& counter, const std::shared_ptr<Opt::Channel>& channel) {
  std::weak_ptr<Opt::Channel> weak = channel;
  {
    win32::MutexLock lock(counter.mutex_);
    auto [dropped, connected] = ConnectionNews<Opt, OptSpi>(channel);
    // Option sessions are keyed by the positive api number, matching SessionKey in ApiCore. Their
    // fill pusher queues the fill, then the order push.
    counter.links_[channel->api()] = {std::move(dropped), std::move(connected)};
    counter.fillPushers_[channel->api()] = [weak](const Order& order, long long quantity, const std::string& sn) {
      if (auto target = weak.lock()) {
        Opt::Answer(*target, &OptSpi::OnRtnOrderFill, OptFillPush(order, quantity, sn));
        Opt::Answer(*target, &OptSpi::OnRtnOrder, OptOrderPush(order));
      }
    };
  }
  // OnConnected is queued after the lock is released, because Answer takes the counter's mutex
  // through HoldsOnCue.
  Opt::Answer(*channel, &OptSpi::OnConnected);
}

void SimCounter::Access::Connect(SimCounter& counter, const std::shared_ptr<Stk::Channel>& channel) {
  std::weak_ptr<Stk::Channel> weak = channel;
  {
    win32::MutexLock lock(counter.mutex_);
    auto [dropped, connected] = ConnectionNews<Stk, StkSpi>(channel);
    // Stock sessions use the negated api number, so they cannot collide with option sessions of
    // the same number. Stock fills push no order record.
    counter.links_[-channel->api()] = {std::move(dropped), std::move(connected)};
    counter.fillPushers_[-channel->api()] = [weak](const Order& order, long long quantity, const std::string& sn) {
      if (auto target = weak.lock()) Stk::Answer(*target, &StkSpi::OnRtnOrderFill, StkFillPush(order, quantity, sn));
    };
  }
  Stk::Answer(*channel, &StkSpi::OnConnected);
}

bool SimCounter::Access::TakesNow(SimCounter& counter, int session, std::string_view request) {
  // Only requests whose names start with ReqQry are paced; orders, cancels and heartbeats are
  // always taken.
  if (!request.starts_with("ReqQry")) return true;
  win32::MutexLock lock(counter.mutex_);
  // Take both judges the request and records it against the session's pace; refusals are counted
  // for FlowLimitRefusals.
  return counter.queryPace_.Take(session);
}

void SimCounter::SetQueryPace(unsigned paceMs) {
  win32::MutexLock lock(mutex_);
  queryPace_.SetPace(paceMs);
}

int SimCounter::FlowLimitRefusals() const {
  win32::MutexLock lock(mutex_);
  return queryPace_.Refused();
}

void SimCounter::Access::Disconnect(SimCounter& counter, int session) {
  win32::MutexLock lock(counter.mutex_);
  // All per-session state goes at once: pacing, fill pusher, link and login. The session's orders
  // stay in the book, and a later Fill on them finds no pusher.
  counter.queryPace_.Forget(session);
  counter.fillPushers_.erase(session);
  counter.links_.erase(session);
  counter.sessions_.erase(session);
}

// ---------------------------------------------------------------------------------------------
// The order book, shared by both APIs' handlers

namespace {

struct NewOrder {
  std::string board, trdacct, code, price;
  long long quantity = 0;
  int stkBiz = 0, stkBizAction = 0, orderBsn = 0;
};

}  // namespace

namespace detail {

// Steps of the book that both APIs take, under the counter's lock.
struct BookSteps {
  // RETURN_CAPABILITY lets the thread-safety analysis treat a lock taken through this as
  // counter.mutex_, which the REQUIRES steps below need.
  static win32::Mutex& Lock(SimCounter& counter) RETURN_CAPABILITY(counter.mutex_) { return counter.mutex_; }

  // The account logged in on this session, or null.
  static const SimAccount* Session(SimCounter& counter, int session) REQUIRES(counter.mutex_) {
    // The pointer points into sessions_ and is valid only while the lock is held. Handlers copy
    // the account before unlocking.
    auto found = counter.sessions_.find(session);
    return found == counter.sessions_.end() ? nullptr : &found->second;
  }

  static bool Login(SimCounter& counter, int session, const std::string& acctId, const std::string& password,
                    SimAccount& account)
      REQUIRES(counter.mutex_) {
    // An unknown account and a wrong password both return false, so the caller cannot tell them
    // apart.
    const SimAccount* known = counter.FindAccount(acctId);
    if (!known || known->password != password) return false;
    account = *known;
    // A second login on the same session replaces the first account.
    counter.sessions_[session] = account;
    return true;
  }

  // Takes the order; true with the order and whether it crossed (and is filled) at once.
  static bool Place(SimCounter& counter, int session, bool option, const SimAccount& account,
                    const NewOrder& request, SimCounter::Order& placed, bool& crossed, std::string& matchSn)
      REQUIRES(counter.mutex_) {
    // Refused before an id is drawn, so refused orders use up no order ids.
    if (request.quantity <= 0 || request.code.empty()) return false;
    SimCounter::Order order;
    order.orderId = Number(counter.nextOrderId_++);
    order.orderBsn = request.orderBsn;
    order.cuacctCode = account.cuacctCode;
    order.custCode = account.custCode;
    // An order without a trading account takes the logged-in account's.
    order.trdacct = request.trdacct.empty() ? account.trdacct : request.trdacct;
    order.board = request.board;
    order.code = request.code;
    order.price = request.price;
    order.quantity = request.quantity;
    order.stkBiz = request.stkBiz;
    order.stkBizAction = request.stkBizAction;
    order.option = option;
    // The contract defaults to the code sent. For options, a listed number maps to its listed
    // code; the loop does not stop at a match, so the last match wins.
    order.contract = request.code;
    for (const SimOption& listed : counter.settings_.options) {
      if (option && listed.number == request.code) order.contract = listed.code;
    }
    order.session = session;
    crossed = false;
    auto market = counter.settings_.marketPrices.find(request.code);
    // For example, a buy at "0.0800" with the market at 0.08 crosses. A sell at "0.0900" against
    // 0.08 does not, and rests. Codes without a market price never cross.
    if (!IsExercise(request.stkBiz) && market != counter.settings_.marketPrices.end()) {
      const double price = number_text::LeadingReal(request.price);
      crossed = IsBuy(request.stkBiz) ? price >= market->second : price <= market->second;
    }
    // The order is stored before it is filled, so orders_.size() - 1 below is its index.
    counter.orders_.push_back(order);
    placed = order;
    if (crossed) {
      SimCounter::Order& stored = counter.orders_.back();
      stored.filled = stored.quantity;
      stored.status = '8';
      Settle(counter, stored, stored.quantity);
      matchSn = Number(counter.nextMatch_++);
      // The fill refers to the order by its index in orders_, and Fills reads it back that way.
      counter.fills_.push_back({matchSn, counter.orders_.size() - 1, stored.quantity});
      placed = stored;
    }
    return true;
  }

  static bool Cancel(SimCounter& counter, const SimAccount& account, const std::string& orderId,
                     SimCounter::Order& cancelled)
      REQUIRES(counter.mutex_) {
    for (SimCounter::Order& order : counter.orders_) {
      // Only the account's own order, and only while it is working. A filled or already cancelled
      // order is refused, but one already marked cancelTaken still matches.
      if (order.orderId == orderId && order.cuacctCode == account.cuacctCode && order.status == '2') {
        // With exchangeCancelsAtOnce the order ends as '6' or '7' now. Otherwise it stays working
        // with cancelTaken set until CarryOutCancel.
        if (counter.settings_.exchangeCancelsAtOnce) {
          CancelAtTheExchange(order);
        } else {
          order.cancelTaken = true;
        }
        cancelled = order;
        return true;
      }
    }
    return false;
  }

  static std::vector<SimCounter::Order> Orders(SimCounter& counter, const SimAccount& account, bool option,
                                               bool workingOnly = false)
      REQUIRES(counter.mutex_) {
    std::vector<SimCounter::Order> found;
    for (const SimCounter::Order& order : counter.orders_) {
      // Orders of the other API family on the same account are left out.
      if (order.cuacctCode != account.cuacctCode || order.option != option) continue;
      if (workingOnly && order.status != '2') continue;
      found.push_back(order);
    }
    return found;
  }

  struct FillRow {
    SimCounter::Order order;
    std::string matchSn;
    long long quantity;
  };
  // Each row carries the order as it stands now, not as it was at that fill. After a later fill,
  // an earlier row shows the larger filled total and the current status.
  static std::vector<FillRow> Fills(SimCounter& counter, const SimAccount& account, bool option)
      REQUIRES(counter.mutex_) {
    std::vector<FillRow> found;
    for (const auto& fill : counter.fills_) {
      const SimCounter::Order& order = counter.orders_[fill.order];
      if (order.cuacctCode == account.cuacctCode && order.option == option) {
        found.push_back({order, fill.matchSn, fill.quantity});
      }
    }
    return found;
  }

  // Both the configured account and every live session copy are updated, so the next request,
  // which copies its session's account, checks against the new password.
  static void ChangePassword(SimCounter& counter, const std::string& acctId, const std::string& password)
      REQUIRES(counter.mutex_) {
    for (SimAccount& account : counter.settings_.accounts) {
      if (account.acctId == acctId) account.password = password;
    }
    for (auto& [session, account] : counter.sessions_) {
      if (account.acctId == acctId) account.password = password;
    }
  }

  static const std::map<std::string, double>& Prices(SimCounter& counter) REQUIRES(counter.mutex_) {
    return counter.settings_.marketPrices;
  }

  // A bank transfer of the account taken: its serial, 5000 for the counter's first.
  static long long RecordTransfer(SimCounter& counter, const SimAccount& account, long long amount, char kind)
      REQUIRES(counter.mutex_) {
    // One serial sequence for the whole counter. If two accounts alternate, each sees gaps, for
    // example 5000 and 5002.
    const long long serial = 5000 + static_cast<long long>(counter.transfers_.size());
    counter.transfers_.push_back({account.cuacctCode, serial, amount, kind});
    return serial;
  }
  static std::vector<SimCounter::TransferRecord> Transfers(SimCounter& counter, const SimAccount& account)
      REQUIRES(counter.mutex_) {
    std::vector<SimCounter::TransferRecord> found;
    for (const SimCounter::TransferRecord& transfer : counter.transfers_) {
      if (transfer.cuacctCode == account.cuacctCode) found.push_back(transfer);
    }
    return found;
  }

  // Unlike the other steps, Holds and Keep take the lock themselves, because Library::Answer calls
  // them without holding it.
  static bool Holds(SimCounter& counter, const std::string& name) {
    win32::MutexLock lock(counter.mutex_);
    return counter.heldCallbacks_.count(name) != 0;
  }
  static void Keep(SimCounter& counter, std::function<void()> deliver) {
    win32::MutexLock lock(counter.mutex_);
    counter.held_.push_back(std::move(deliver));
  }

  static const std::vector<SimOption>& Options(SimCounter& counter) REQUIRES(counter.mutex_) {
    return counter.settings_.options;
  }

  // What `quantity` of the order comes to: price x quantity, times the unit for options.
  static double Amount(const SimCounter::Order& order, long long quantity) {
    // For example, a stock order at "10.50" for 300 comes to 3150. An option amount is also
    // multiplied by kOptionUnit.
    const double unit = order.option ? static_cast<double>(SimCounterSettings::kOptionUnit) : 1.0;
    return number_text::LeadingReal(order.price) * static_cast<double>(quantity) * unit;
  }

  static double& Cash(SimCounter& counter, long long cuacctCode) REQUIRES(counter.mutex_) {
    // An account is given startingCash the first time it is touched. It is keyed by cuacctCode
    // alone, so both API families draw on the same cash.
    return counter.cash_.try_emplace(cuacctCode, counter.settings_.startingCash).first->second;
  }

  // A fill of `quantity`: a buy pays its amount, a sell takes it in. Exercises move no cash here.
  static void Settle(SimCounter& counter, const SimCounter::Order& order, long long quantity) REQUIRES(counter.mutex_) {
    if (IsExercise(order.stkBiz)) return;
    const double amount = Amount(order, quantity);
    // A buy fill of 300 at 10.50 takes 3150 off cash, and the same sell adds 3150.
    Cash(counter, order.cuacctCode) += IsBuy(order.stkBiz) ? -amount : amount;
  }

  struct Funds {
    double start = 0, cash = 0, frozen = 0;
  };
  // The account's funds on one API: working buy orders freeze what they would pay.
  static Funds FundsOf(SimCounter& counter, const SimAccount& account, bool option) REQUIRES(counter.mutex_) {
    // start is the configured startingCash, not the account's own history. cash is shared across
    // both families, while frozen counts only this family's working orders.
    Funds funds{counter.settings_.startingCash, Cash(counter, account.cuacctCode), 0};
    for (const SimCounter::Order& order : counter.orders_) {
      if (order.cuacctCode != account.cuacctCode || order.option != option || order.status != '2') continue;
      // Only the unfilled part freezes: a stock buy of 10 at 10.00 with 4 filled freezes 60.
      if (IsBuy(order.stkBiz) && !IsExercise(order.stkBiz)) funds.frozen += Amount(order, order.quantity - order.filled);
    }
    return funds;
  }
};

bool HoldsOnCue(SimCounter& counter, const std::string& name) { return BookSteps::Holds(counter, name); }

void KeepOnCue(SimCounter& counter, std::function<void()> deliver) { BookSteps::Keep(counter, std::move(deliver)); }

}  // namespace detail

// Finds only working orders whose cancel was taken without being carried out at once. No callback
// is sent here; the cancel shows in later queries and pushes.
bool SimCounter::CarryOutCancel(const std::string& orderId) {
  win32::MutexLock lock(mutex_);
  for (Order& order : orders_) {
    if (order.orderId != orderId || order.status != '2' || !order.cancelTaken) continue;
    CancelAtTheExchange(order);
    return true;
  }
  return false;
}

bool SimCounter::Fill(const std::string& orderId, long long quantity) {
  std::function<void(const Order&, long long, const std::string&)> pusher;
  Order filled;
  std::string matchSn;
  {
    win32::MutexLock lock(mutex_);
    std::size_t index = 0;
    for (; index < orders_.size(); ++index) {
      // The first working order with that id. Orders not working are skipped.
      if (orders_[index].orderId == orderId && orders_[index].status == '2') break;
    }
    if (index == orders_.size()) return false;
    Order& order = orders_[index];
    const long long left = order.quantity - order.filled;
    // A quantity of 0 fills what is left: with 10 ordered and 4 filled, 0 fills 6, while 7 or a
    // negative quantity is refused.
    if (quantity == 0) quantity = left;
    if (quantity < 0 || quantity > left) return false;
    order.filled += quantity;
    if (order.filled == order.quantity) {
      // A fully filled order leaves the book, and any pending cancel is dropped with it.
      order.status = '8';
      order.cancelTaken = false;
    }
    detail::BookSteps::Settle(*this, order, quantity);
    matchSn = Number(nextMatch_++);
    fills_.push_back({matchSn, index, quantity});
    filled = order;
    // A connection that is down hears nothing: the fill is the counter's, to be queried.
    const auto link = links_.find(order.session);
    const bool down = link != links_.end() && link->second.down;
    auto found = fillPushers_.find(order.session);
    // The pusher is copied and called after the lock is released, because it queues through
    // Answer, which takes the same mutex.
    if (found != fillPushers_.end() && !down) pusher = found->second;
  }
  if (pusher) pusher(filled, quantity, matchSn);
  return true;
}

// ---------------------------------------------------------------------------------------------
// The option API's answers

namespace {

using detail::BookSteps;

macli::CRspOptCurrDayOrderField OptOrderRow(const SimCounter::Order& order) {
  macli::CRspOptCurrDayOrderField row{};
  row.iTrdDate = 20260105;
  row.iOrderDate = 20260105;
  SetText(row.szOrderTime, "2026-01-05 09:30:00.000");
  SetText(row.szOrderId, order.orderId);
  row.chOrderStatus = ToldStatus(order);
  row.llCustCode = order.custCode;
  row.llCuacctCode = order.cuacctCode;
  row.chStkex = order.board.starts_with('1') ? '1' : '0';
  SetText(row.szStkbd, order.board);
  SetText(row.szTrdacct, order.trdacct);
  row.iStkBiz = order.stkBiz;
  row.iStkBizAction = order.stkBizAction;
  // szOptNum carries the number the order was placed with, and szOptCode the listed contract from
  // Place.
  SetText(row.szOptNum, order.code);
  SetText(row.szOptCode, order.contract);
  SetText(row.szOrderPrice, order.price);
  row.llOrderQty = order.quantity;
  // The offered quantity is always the full order quantity.
  row.llOfferQty = order.quantity;
  row.llMatchedQty = order.filled;
  row.llWithdrawnQty = WithdrawnOf(order);
  row.iOrderBsn = order.orderBsn;
  return row;
}

macli::CRspOptOrderField OptOrderAnswer(const SimCounter::Order& order) {
  macli::CRspOptOrderField answer{};
  answer.iOrderBsn = order.orderBsn;
  SetText(answer.szOrderId, order.orderId);
  answer.llCuacctCode = order.cuacctCode;
  SetText(answer.szOrderPrice, order.price);
  answer.llOrderQty = order.quantity;
  SetText(answer.szStkbd, order.board);
  SetText(answer.szTrdacct, order.trdacct);
  SetText(answer.szOptNum, order.code);
  SetText(answer.szOptCode, order.contract);
  answer.iStkBiz = order.stkBiz;
  answer.iStkBizAction = order.stkBizAction;
  return answer;
}

class OptHandler {
 public:
  OptHandler(SimCounter& counter, Opt::Channel& channel, const RecordedCall& call)
      : counter_(counter), channel_(channel), call_(call), id_(call.requestId) {}

  // Heartbeat and login are answered without a login. Every other request copies its session's
  // account under the lock, and an empty acctId means the session is not logged in.
  void Run() {
    const std::string& name = call_.name;
    if (name == "ReqHeartBeat") return HeartBeat();
    if (name == "ReqUserLogin") return Login();
    SimAccount account;
    {
      win32::MutexLock lock(detail::BookSteps::Lock(counter_));
      const SimAccount* session = BookSteps::Session(counter_, channel_.api());
      if (session) account = *session;
    }
    const bool loggedIn = !account.acctId.empty();
    const CFirstSetField refused = MakeFirstSet(kNotLoggedIn, kNotLoggedInText);
// Each route runs its handler when logged in. Otherwise it answers the refusal in the request's
// own empty shape. A name not listed falls through and gets no answer.
#define MA_OPT_SIM_ROUTE(request, handler, answer, shape) \
  if (name == #request) return loggedIn ? handler(account) : shape(channel_, &OptSpi::answer, refused, id_);
    MA_OPT_SIM_ROUTE(ReqOrder, Order, OnRspOrder, NoRecord<Opt>)
    MA_OPT_SIM_ROUTE(ReqCancelOrder, Cancel, OnRspCancelOrder, NoRecord<Opt>)
    MA_OPT_SIM_ROUTE(ReqQryCurrDayOrder, QueryOrders, OnRspQryCurrDayOrder, NoRows<Opt>)
    MA_OPT_SIM_ROUTE(ReqQryCurrDayFill, QueryFills, OnRspQryCurrDayFill, NoRows<Opt>)
    MA_OPT_SIM_ROUTE(ReqQryExpendableFund, QueryFunds, OnRspQryExpendableFund, NoRows<Opt>)
    MA_OPT_SIM_ROUTE(ReqQryExpendableCu, QueryPositions, OnRspQryExpendableCu, NoRows<Opt>)
    MA_OPT_SIM_ROUTE(ReqQryExpendableCvdStk, QueryCoveredStock, OnRspQryExpendableCvdStk, NoRows<Opt>)
    MA_OPT_SIM_ROUTE(ReqQryBaseInfo, QueryInstruments, OnRspQryBaseInfo, NoRows<Opt>)
    MA_OPT_SIM_ROUTE(ReqQryCanWithdrawOrder, QueryWithdrawable, OnRspQryCanWithdrawOrder, NoRows<Opt>)
    MA_OPT_SIM_ROUTE(ReqUndlStkLock, Lock, OnRspUndlStkLock, NoRecord<Opt>)
    MA_OPT_SIM_ROUTE(ReqMaxTradeQty, MaxQuantity, OnRspMaxTradeQty, NoRecord<Opt>)
    MA_OPT_SIM_ROUTE(ReqIniMargin, InitialMargin, OnRspIniMargin, NoRecord<Opt>)
    MA_OPT_SIM_ROUTE(ReqQrySettList, Statement, OnRspQrySettList, NoRecord<Opt>)
    MA_OPT_SIM_ROUTE(ReqSettListConfirm, ConfirmStatement, OnRspSettListConfirm, NoRecord<Opt>)
    MA_OPT_SIM_ROUTE(ReqBankDeriTrans, Transfer, OnRspBankDeriTrans, NoRecord<Opt>)
    MA_OPT_SIM_ROUTE(ReqUserBank, Banks, OnRspUserBank, NoRecord<Opt>)
    MA_OPT_SIM_ROUTE(ReqStateDeliHis, DeliveryHistory, OnRspStateDeliHis, NoRecord<Opt>)
    MA_OPT_SIM_ROUTE(ReqBankDeriTransHis, TransferHistory, OnRspBankDeriTransHis, NoRecord<Opt>)
    MA_OPT_SIM_ROUTE(ReqBankBala, BankBalance, OnRspBankBala, NoRecord<Opt>)
    MA_OPT_SIM_ROUTE(ReqChangePwd, ChangePassword, OnRspChangePwd, NoRecord<Opt>)
#undef MA_OPT_SIM_ROUTE
  }

 private:
  void HeartBeat() {
    macli::CRspOptHeartBeatField answer{};
    SetText(answer.szServerSiteIP, "127.0.0.1");
    SetText(answer.szServerNodePwd, "node");
    SetText(answer.szServerNodeUse, "1");
    // The heartbeat answers one record, with count 1 and index 1.
    Opt::Answer(channel_, &OptSpi::OnRspHeartBeat, kOk, answer, id_, 1, 1);
  }

  void Login() {
    const auto request = RequestOf<macli::CReqOptUserLoginField>(call_);
    SimAccount account;
    bool accepted;
    {
      win32::MutexLock lock(detail::BookSteps::Lock(counter_));
      // Option sessions use the positive api number, as the links and SessionKey do.
      accepted = BookSteps::Login(counter_, channel_.api(), std::string(Text(request.szAcctId)),
                                  std::string(Text(request.szAuthData)), account);
    }
    // A failed login answers an empty row list with the refusal header.
    if (!accepted) return NoRows<Opt>(channel_, &OptSpi::OnRspUserLogin, MakeFirstSet(kBadLogin, kBadLoginText), id_);
    macli::CRspOptUserLoginField row{};
    row.llCustCode = account.custCode;
    row.llCuacctCode = account.cuacctCode;
    row.chStkex = '1';
    SetText(row.szStkbd, "15");
    SetText(row.szTrdacct, account.trdacct);
    row.iIntOrg = account.intOrg;
    row.chTrdacctStatus = '0';
    SetText(row.szAcctType, Text(request.szAcctType));
    SetText(row.szAcctId, account.acctId);
    // The session text is "S" followed by the api number, for example "S3".
    SetText(row.szSession, std::string("S") + Number(channel_.api()));
    Opt::Answer(channel_, &OptSpi::OnRspUserLogin, kOk, CRecordList<macli::CRspOptUserLoginField>{row}, id_);
  }

  void Order(const SimAccount& account) {
    const auto request = RequestOf<macli::CReqOptOrderField>(call_);
    NewOrder order{std::string(Text(request.szStkbd)), std::string(Text(request.szTrdacct)),
                   std::string(Text(request.szOptNum)), std::string(Text(request.szOrderPrice)),
                   request.llOrderQty, request.iStkBiz, request.iStkBizAction, request.iOrderBsn};
    SimCounter::Order placed;
    bool crossed = false;
    std::string matchSn;
    bool accepted;
    {
      win32::MutexLock lock(detail::BookSteps::Lock(counter_));
      accepted = BookSteps::Place(counter_, channel_.api(), true, account, order, placed, crossed, matchSn);
    }
    if (!accepted) return NoRecord<Opt>(channel_, &OptSpi::OnRspOrder, MakeFirstSet(kBadOrder, kBadOrderText), id_);
    // The answer is queued first. If the order crossed, the fill push and then the order push
    // follow on the same channel, in that order.
    Opt::Answer(channel_, &OptSpi::OnRspOrder, kOk, OptOrderAnswer(placed), id_, 1, 1);
    if (crossed) {
      Opt::Answer(channel_, &OptSpi::OnRtnOrderFill, OptFillPush(placed, placed.quantity, matchSn));
      Opt::Answer(channel_, &OptSpi::OnRtnOrder, OptOrderPush(placed));
    }
  }

  void Cancel(const SimAccount& account) {
    const auto request = RequestOf<macli::CReqOptCancelOrderField>(call_);
    SimCounter::Order cancelled;
    bool done;
    {
      win32::MutexLock lock(detail::BookSteps::Lock(counter_));
      done = BookSteps::Cancel(counter_, account, std::string(Text(request.szOrderId)), cancelled);
    }
    if (!done) {
      return NoRecord<Opt>(channel_, &OptSpi::OnRspCancelOrder, MakeFirstSet(kNotCancellable, kNotCancellableText), id_);
    }
    macli::CRspOptCancelOrderField answer{};
    answer.iOrderBsn = cancelled.orderBsn;
    SetText(answer.szOrderId, cancelled.orderId);
    answer.llCuacctCode = cancelled.cuacctCode;
    SetText(answer.szOrderPrice, cancelled.price);
    // The cancel answer gives what is left, not the original quantity.
    answer.llOrderQty = cancelled.quantity - cancelled.filled;
    SetText(answer.szStkbd, cancelled.board);
    SetText(answer.szTrdacct, cancelled.trdacct);
    SetText(answer.szStkCode, cancelled.code);
    SetText(answer.szStkName, cancelled.contract);
    answer.iStkBiz = cancelled.stkBiz;
    answer.iStkBizAction = cancelled.stkBizAction;
    answer.chCancelStatus = '1';
    Opt::Answer(channel_, &OptSpi::OnRspCancelOrder, kOk, answer, id_, 1, 1);
    // Option cancels also push the order: '6' or '7' when cancelled at once, otherwise still
    // working and told as '3' or '4'.
    Opt::Answer(channel_, &OptSpi::OnRtnOrder, OptOrderPush(cancelled));
  }

  std::vector<SimCounter::Order> OrdersOf(const SimAccount& account, bool workingOnly) {
    win32::MutexLock lock(detail::BookSteps::Lock(counter_));
    return BookSteps::Orders(counter_, account, true, workingOnly);
  }

  void QueryOrders(const SimAccount& account) {
    CRecordList<macli::CRspOptCurrDayOrderField> rows;
    // All of the account's option orders, working or not, in one callback.
    for (const auto& order : OrdersOf(account, false)) rows.push_back(OptOrderRow(order));
    Opt::Answer(channel_, &OptSpi::OnRspQryCurrDayOrder, kOk, std::move(rows), id_);
  }

  void QueryWithdrawable(const SimAccount& account) {
    CRecordList<macli::CRspOptCanWithdrawOrderField> rows;
    // Only orders still in status '2' are listed.
    for (const auto& order : OrdersOf(account, true)) {
      macli::CRspOptCanWithdrawOrderField row{};
      row.llCustCode = order.custCode;
      row.llCuacctCode = order.cuacctCode;
      SetText(row.szStkbd, order.board);
      SetText(row.szTrdacct, order.trdacct);
      SetText(row.szOptNum, order.code);
      SetText(row.szOptCode, order.contract);
      SetText(row.szOrderPrice, order.price);
      row.llOrderQty = order.quantity;
      row.llOfferQty = order.quantity;
      rows.push_back(row);
    }
    Opt::Answer(channel_, &OptSpi::OnRspQryCanWithdrawOrder, kOk, std::move(rows), id_);
  }

  void QueryFills(const SimAccount& account) {
    std::vector<BookSteps::FillRow> fills;
    {
      win32::MutexLock lock(detail::BookSteps::Lock(counter_));
      fills = BookSteps::Fills(counter_, account, true);
    }
    CRecordList<macli::CRspOptCurrDayFillField> rows;
    for (const auto& fill : fills) {
      macli::CRspOptCurrDayFillField row{};
      row.iTrdDate = 20260105;
      SetText(row.szMatchedTime, "09:30:00");
      SetText(row.szMatchedSn, fill.matchSn);
      row.chStkex = fill.order.board.starts_with('1') ? '1' : '0';
      SetText(row.szStkbd, fill.order.board);
      SetText(row.szTrdacct, fill.order.trdacct);
      row.llCustCode = fill.order.custCode;
      row.llCuacctCode = fill.order.cuacctCode;
      row.iStkBiz = fill.order.stkBiz;
      row.iStkBizAction = fill.order.stkBizAction;
      SetText(row.szOptNum, fill.order.code);
      SetText(row.szOptCode, fill.order.contract);
      SetText(row.szOrderId, fill.order.orderId);
      row.iOrderBsn = fill.order.orderBsn;
      SetText(row.szMatchedPrice, fill.order.price);
      row.llMatchedQty = fill.quantity;
      rows.push_back(row);
    }
    Opt::Answer(channel_, &OptSpi::OnRspQryCurrDayFill, kOk, std::move(rows), id_);
  }

  void QueryFunds(const SimAccount& account) {
    BookSteps::Funds funds;
    {
      win32::MutexLock lock(detail::BookSteps::Lock(counter_));
      funds = BookSteps::FundsOf(counter_, account, true);
    }
    macli::CRspOptExpendableFundField row{};
    row.llCustCode = account.custCode;
    row.llCuacctCode = account.cuacctCode;
    row.iIntOrg = account.intOrg;
    SetText(row.szFundPrebln, Money(funds.start));
    SetText(row.szFundBln, Money(funds.cash));
    // Available is cash minus frozen: cash 100000 with 6000 frozen gives "94000.00".
    SetText(row.szFundAvl, Money(funds.cash - funds.frozen));
    SetText(row.szFundFrz, Money(funds.frozen));
    Opt::Answer(channel_, &OptSpi::OnRspQryExpendableFund, kOk,
                CRecordList<macli::CRspOptExpendableFundField>{row}, id_);
  }

  // One row per instrument with a net position from the fills.
  void QueryPositions(const SimAccount& account) {
    // Positions are netted per contract from the fills: buy 5 then sell 2 gives long 3; buy 2 then
    // sell 5 gives short 3. A net of zero is left out.
    std::vector<BookSteps::FillRow> fills;
    {
      win32::MutexLock lock(detail::BookSteps::Lock(counter_));
      fills = BookSteps::Fills(counter_, account, true);
    }
    std::map<std::string, long long> net;
    std::map<std::string, double> cost;
    std::map<std::string, std::string> numbers;
    for (const auto& fill : fills) {
      const bool buy = IsBuy(fill.order.stkBiz);
      net[fill.order.contract] += buy ? fill.quantity : -fill.quantity;
      cost[fill.order.contract] += (buy ? 1 : -1) * BookSteps::Amount(fill.order, fill.quantity);
      numbers[fill.order.contract] = fill.order.code;
    }
    CRecordList<macli::CRspOptExpendableCuField> rows;
    for (const auto& [code, quantity] : net) {
      if (quantity == 0) continue;
      macli::CRspOptExpendableCuField row{};
      row.llCustCode = account.custCode;
      row.llCuacctCode = account.cuacctCode;
      row.chStkex = '1';
      SetText(row.szStkbd, "15");
      SetText(row.szTrdacct, account.trdacct);
      SetText(row.szOptNum, numbers[code]);
      SetText(row.szOptCode, code);
      // The cost is a signed sum of amounts and is reported as its absolute value.
      SetText(row.szOptBcostRlt, Money(cost[code] < 0 ? -cost[code] : cost[code]));
      row.chOptSide = quantity > 0 ? 'L' : 'S';
      row.chOptCvdFlag = '0';
      row.llOptBln = quantity > 0 ? quantity : -quantity;
      row.llOptRealPosi = row.llOptBln;
      row.llOptAvl = row.llOptBln;
      rows.push_back(row);
    }
    Opt::Answer(channel_, &OptSpi::OnRspQryExpendableCu, kOk, std::move(rows), id_);
  }

  void QueryCoveredStock(const SimAccount&) {
    // Covered stock is never kept, so the answer is always an empty success.
    NoRows<Opt>(channel_, &OptSpi::OnRspQryExpendableCvdStk, kOk, id_);
  }

  void QueryInstruments(const SimAccount&) {
    std::vector<SimOption> options;
    std::map<std::string, double> prices;
    {
      win32::MutexLock lock(detail::BookSteps::Lock(counter_));
      // Both are copied under the lock, so the rows are built without holding it.
      options = BookSteps::Options(counter_);
      prices = BookSteps::Prices(counter_);
    }
    CRecordList<macli::CRspOptBaseInfoField> rows;
    for (const SimOption& option : options) {
      macli::CRspOptBaseInfoField row{};
      row.chStkex = '1';
      SetText(row.szStkbd, "15");
      SetText(row.szOptNum, option.number);
      SetText(row.szOptCode, option.code);
      SetText(row.szOptName, option.code);
      row.chOptType = option.kind;
      row.chOptExeType = 'E';
      SetText(row.szOptUndlCode, option.underlying);
      SetText(row.szOptUndlName, option.underlying);
      SetText(row.szExepcisePrice, option.strike);
      row.llOptUnit = SimCounterSettings::kOptionUnit;
      row.iExeRciseDate = option.expiry;
      row.iExpireDate = option.expiry;
      row.iOptExtra3 = option.expiry;
      row.llOptLuplmtQty = 100;
      row.llOptLlwlmtQty = 1;
      row.llOptMuplmtQty = 100;
      row.llOptMlwlmtQty = 1;
      const auto price = prices.find(option.number);
      // Four decimals. An option without a price keeps the zeroed field.
      if (price != prices.end()) SetText(row.szPreSettPrice, Money(price->second, 4));
      rows.push_back(row);
    }
    Opt::Answer(channel_, &OptSpi::OnRspQryBaseInfo, kOk, std::move(rows), id_);
  }

  void Lock(const SimAccount& account) {
    const auto request = RequestOf<macli::CReqOptUndlStkLockField>(call_);
    // Only the quantity is checked, and it reuses the refused-order code and text.
    if (request.llOrderQty <= 0) {
      return NoRecord<Opt>(channel_, &OptSpi::OnRspUndlStkLock, MakeFirstSet(kBadOrder, kBadOrderText), id_);
    }
    macli::CRspOptUndlStkLockField answer{};
    // The id is "L" followed by one more than the orders in the book; with 4 orders it is "L5".
    // Nothing is stored, and OrderCount takes the lock itself.
    SetText(answer.szOrderId, std::string("L") + Number(counter_.OrderCount() + 1));
    answer.llCuacctCode = account.cuacctCode;
    answer.llOrderQty = request.llOrderQty;
    SetText(answer.szStkbd, Text(request.szStkbd));
    SetText(answer.szTrdacct, Text(request.szTrdacct));
    SetText(answer.szOptUndlCode, Text(request.szStkCode));
    answer.iStkBiz = request.iStkBiz;
    answer.iStkBizAction = request.iStkBizAction;
    Opt::Answer(channel_, &OptSpi::OnRspUndlStkLock, kOk, answer, id_, 1, 1);
  }

  void MaxQuantity(const SimAccount& account) {
    const auto request = RequestOf<macli::CReqOptMaxTradeQtyField>(call_);
    macli::CRspOptMaxTradeQtyField answer{};
    answer.chStkex = '1';
    SetText(answer.szStkbd, Text(request.szStkbd));
    SetText(answer.szTrdacct, account.trdacct);
    SetText(answer.szOptNum, Text(request.szOptNum));
    // The maximum quantity answered is always 100, whatever the request.
    answer.llOrderQty = 100;
    Opt::Answer(channel_, &OptSpi::OnRspMaxTradeQty, kOk, answer, id_, 1, 1);
  }

  void InitialMargin(const SimAccount& account) {
    macli::CRspOptIniMarginField answer{};
    answer.llCuacctCode = account.cuacctCode;
    SetText(answer.szIniMargin, "1000.00");
    Opt::Answer(channel_, &OptSpi::OnRspIniMargin, kOk, answer, id_, 1, 1);
  }

  // A statement of three records, each with the number of records and its index.
  void Statement(const SimAccount& account) {
    constexpr int kRecords = 3;
    for (int index = 1; index <= kRecords; ++index) {
      macli::CRspOptSettListField row{};
      row.iTrdDate = 20260105;
      row.iIntOrg = account.intOrg;
      row.llCustCode = account.custCode;
      row.llCuacctCode = account.cuacctCode;
      SetText(row.szCustName, std::string("客户") + Number(index));
      SetText(row.szFundBln, "100000.00");
      SetText(row.szFundAvl, "100000.00");
      // Each record is its own callback, with count 3 and index 1 to 3.
      Opt::Answer(channel_, &OptSpi::OnRspQrySettList, kOk, row, id_, kRecords, index);
    }
  }

  void ConfirmStatement(const SimAccount& account) {
    macli::CRspOptSettListConfirmField answer{};
    answer.iTrdDate = 20260105;
    answer.llCuacctCode = account.cuacctCode;
    Opt::Answer(channel_, &OptSpi::OnRspSettListConfirm, kOk, answer, id_, 1, 1);
  }

  void Transfer(const SimAccount& account) {
    const auto request = RequestOf<macli::CReqOptBankDeriTransField>(call_);
    // The fund password is compared with the session's copy. The amount must read as positive;
    // both failures answer the same password refusal.
    if (Text(request.szFundPwd) != account.password || number_text::LeadingReal(request.szTransAmt) <= 0) {
      return NoRecord<Opt>(channel_, &OptSpi::OnRspBankDeriTrans, MakeFirstSet(kBadPassword, kBadPasswordText), id_);
    }
    macli::CRspOptBankDeriTransField answer{};
    {
      win32::MutexLock lock(detail::BookSteps::Lock(counter_));
      // The amount is stored as the integer LeadingInteger reads. The transfer is recorded but
      // never changes the cash Settle keeps.
      answer.llSerialNo = BookSteps::RecordTransfer(counter_, account,
                                                    number_text::LeadingInteger<long long>(Text(request.szTransAmt)),
                                                    request.chTransType);
    }
    Opt::Answer(channel_, &OptSpi::OnRspBankDeriTrans, kOk, answer, id_, 1, 1);
  }

  void Banks(const SimAccount&) {
    macli::CRspOptUserBankField answer{};
    answer.chCurrency = '0';
    answer.iExtOrg = 7;
    SetText(answer.szExtOrgName, "工商银行");
    Opt::Answer(channel_, &OptSpi::OnRspUserBank, kOk, answer, id_, 1, 1);
  }

  void DeliveryHistory(const SimAccount& account) {
    macli::CRspOptStateDeliHisField row{};
    row.llSerialNo = 1;
    row.iSettDate = 20260105;
    row.llCustCode = account.custCode;
    row.llCuacctCode = account.cuacctCode;
    SetText(row.szTrdacct, account.trdacct);
    Opt::Answer(channel_, &OptSpi::OnRspStateDeliHis, kOk, row, id_, 1, 1);
  }

  // The account's transfers, a row per callback with the number of rows and its index.
  void TransferHistory(const SimAccount& account) {
    const auto transfers = [&] {
      win32::MutexLock lock(detail::BookSteps::Lock(counter_));
      return BookSteps::Transfers(counter_, account);
    }();
    // With no transfers, a single null-record callback with kOk answers.
    if (transfers.empty()) return NoRecord<Opt>(channel_, &OptSpi::OnRspBankDeriTransHis, kOk, id_);
    const int count = static_cast<int>(transfers.size());
    for (int index = 1; index <= count; ++index) {
      const auto& transfer = transfers[static_cast<std::size_t>(index - 1)];
      macli::CRspOptBankDeriTransHisField row{};
      row.llSerialNo = transfer.serial;
      row.iSettDate = 20260105;
      row.llCustCode = account.custCode;
      row.llCuacctCode = account.cuacctCode;
      row.chFlag338 = transfer.kind;
      row.llBizAmt = transfer.amount;
      // Rows are sent in the order the transfers were taken, each with the row count and its
      // index.
      Opt::Answer(channel_, &OptSpi::OnRspBankDeriTransHis, kOk, row, id_, count, index);
    }
  }

  void BankBalance(const SimAccount&) {
    macli::CRspOptBankBalaField answer{};
    answer.llAnsSn = 9001;
    SetText(answer.szBankBala, "50000.00");
    Opt::Answer(channel_, &OptSpi::OnRspBankBala, kOk, answer, id_, 1, 1);
  }

  void ChangePassword(const SimAccount& account) {
    const auto request = RequestOf<macli::CReqOptChangePwdField>(call_);
    // The old password is checked against the session copy, which ChangePassword below also
    // updates.
    if (Text(request.szOldAuthData) != account.password) {
      return NoRecord<Opt>(channel_, &OptSpi::OnRspChangePwd, MakeFirstSet(kBadPassword, kBadPasswordText), id_);
    }
    {
      win32::MutexLock lock(detail::BookSteps::Lock(counter_));
      BookSteps::ChangePassword(counter_, account.acctId, std::string(Text(request.szNewAuthData)));
    }
    macli::CRspOptChangePwdField answer{};
    answer.llUserCode = request.llUserCode;
    SetText(answer.szMsgOk, "ok");
    Opt::Answer(channel_, &OptSpi::OnRspChangePwd, kOk, answer, id_, 1, 1);
  }

  // All references: a handler lives for one Run on the channel's thread, and the call it reads
  // must outlive it.
  SimCounter& counter_;
  Opt::Channel& channel_;
  const RecordedCall& call_;
  const long long id_;
};

// ---------------------------------------------------------------------------------------------
// The stock API's answers: one callback per row, each with the number of rows and its index.

class StkHandler {
 public:
  StkHandler(SimCounter& counter, Stk::Channel& channel, const RecordedCall& call)
      : counter_(counter), channel_(channel), call_(call), id_(call.requestId) {}

  // Stock sessions are looked up by the negated api number, matching the links and Login.
  void Run() {
    const std::string& name = call_.name;
    if (name == "ReqHeartBeat") {
      macli::CRspStkHeartBeatField answer{};
      SetText(answer.szServerSiteIP, "127.0.0.1");
      return Stk::Answer(channel_, &StkSpi::OnRspHeartBeat, kOk, answer, id_, 1, 1);
    }
    if (name == "ReqUserLogin") return Login();
    SimAccount account;
    {
      win32::MutexLock lock(detail::BookSteps::Lock(counter_));
      if (const SimAccount* session = BookSteps::Session(counter_, -channel_.api())) account = *session;
    }
    // When logged in the header is kOk, so the routes that send only NoRecord answer an empty
    // success.
    const CFirstSetField header = account.acctId.empty() ? MakeFirstSet(kNotLoggedIn, kNotLoggedInText) : kOk;
#define MA_STK_SIM_ROUTE(request, handler, answer) \
  if (name == #request) return account.acctId.empty() ? NoRecord<Stk>(channel_, &StkSpi::answer, header, id_) : handler;
    MA_STK_SIM_ROUTE(ReqOrder, Order(account), OnRspOrder)
    MA_STK_SIM_ROUTE(ReqCancelOrder, Cancel(account), OnRspCancelOrder)
    MA_STK_SIM_ROUTE(ReqQryCurrDayOrder, QueryOrders(account), OnRspQryCurrDayOrder)
    MA_STK_SIM_ROUTE(ReqQryExpendableFund, QueryFunds(account), OnRspQryExpendableFund)
    MA_STK_SIM_ROUTE(ReqQryCurrDayFill, QueryFills(account), OnRspQryCurrDayFill)
    // The rest answer with no rows.
    MA_STK_SIM_ROUTE(ReqQryExpendableShares, QueryShares(account), OnRspQryExpendableShares)
    MA_STK_SIM_ROUTE(ReqQryStkInfo, NoRecord<Stk>(channel_, &StkSpi::OnRspQryStkInfoEx, header, id_), OnRspQryStkInfoEx)
    MA_STK_SIM_ROUTE(ReqQryBankTransBasicInfo,
                     NoRecord<Stk>(channel_, &StkSpi::OnRspQryBankTransBasicInfo, header, id_),
                     OnRspQryBankTransBasicInfo)
    MA_STK_SIM_ROUTE(ReqQryFundBala, NoRecord<Stk>(channel_, &StkSpi::OnRspQryFundBala, header, id_), OnRspQryFundBala)
    MA_STK_SIM_ROUTE(ReqQryBankStkTrans, NoRecord<Stk>(channel_, &StkSpi::OnRspQryBankStkTrans, header, id_),
                     OnRspQryBankStkTrans)
    MA_STK_SIM_ROUTE(ReqMaxTradeQty, NoRecord<Stk>(channel_, &StkSpi::OnRspMaxTradeQty, header, id_), OnRspMaxTradeQty)
    MA_STK_SIM_ROUTE(ReqQryCanWithdrawOrder, NoRecord<Stk>(channel_, &StkSpi::OnRspQryCanWithdrawOrder, header, id_),
                     OnRspQryCanWithdrawOrder)
    MA_STK_SIM_ROUTE(ReqBankStkTrans, NoRecord<Stk>(channel_, &StkSpi::OnRspBankStkTrans, header, id_),
                     OnRspBankStkTrans)
    MA_STK_SIM_ROUTE(ReqChgTrdPwd, NoRecord<Stk>(channel_, &StkSpi::OnRspChgTrdPwd, header, id_), OnRspChgTrdPwd)
    MA_STK_SIM_ROUTE(ReqChgFundPwd, NoRecord<Stk>(channel_, &StkSpi::OnRspChgFundPwd, header, id_), OnRspChgFundPwd)
    MA_STK_SIM_ROUTE(ReqQryStatement, NoRecord<Stk>(channel_, &StkSpi::OnRspQryStatement, header, id_), OnRspQryStatement)
#undef MA_STK_SIM_ROUTE
  }

 private:
  void Login() {
    const auto request = RequestOf<macli::CReqStkUserLoginField>(call_);
    SimAccount account;
    bool accepted;
    {
      win32::MutexLock lock(detail::BookSteps::Lock(counter_));
      // Negated api number, as in Run and the stock links.
      accepted = BookSteps::Login(counter_, -channel_.api(), std::string(Text(request.szAcctId)),
                                  std::string(Text(request.szAuthData)), account);
    }
    if (!accepted) {
      return NoRecord<Stk>(channel_, &StkSpi::OnRspUserLogin, MakeFirstSet(kBadLogin, kBadLoginText), id_);
    }
    macli::CRspStkUserLoginField answer{};
    answer.llCustCode = account.custCode;
    answer.llCuacctCode = account.cuacctCode;
    answer.chStkex = '1';
    SetText(answer.szStkbd, "10");
    SetText(answer.szStkTrdacct, account.trdacct);
    answer.iIntOrg = account.intOrg;
    SetText(answer.szAcctType, Text(request.szAcctType));
    SetText(answer.szAcctId, account.acctId);
    Stk::Answer(channel_, &StkSpi::OnRspUserLogin, kOk, answer, id_, 1, 1);
  }

  void Order(const SimAccount& account) {
    const auto request = RequestOf<macli::CReqStkOrderField>(call_);
    NewOrder order{std::string(Text(request.szStkbd)), std::string(Text(request.szTrdacct)),
                   std::string(Text(request.szStkCode)), std::string(Text(request.szOrderPrice)),
                   request.llOrderQty, request.iStkBiz, request.iStkBizAction, request.iOrderBsn};
    SimCounter::Order placed;
    bool crossed = false;
    std::string matchSn;
    bool accepted;
    {
      win32::MutexLock lock(detail::BookSteps::Lock(counter_));
      accepted = BookSteps::Place(counter_, -channel_.api(), false, account, order, placed, crossed, matchSn);
    }
    // Refused orders answer a null record with the bad-order code.
    if (!accepted) return NoRecord<Stk>(channel_, &StkSpi::OnRspOrder, MakeFirstSet(kBadOrder, kBadOrderText), id_);
    macli::CRspStkOrderField answer{};
    answer.iOrderBsn = placed.orderBsn;
    SetText(answer.szOrderId, placed.orderId);
    answer.llCuacctCode = placed.cuacctCode;
    SetText(answer.szOrderPrice, placed.price);
    answer.llOrderQty = placed.quantity;
    SetText(answer.szStkbd, placed.board);
    SetText(answer.szTrdacct, placed.trdacct);
    // The stock answer puts the code into szOptCode.
    SetText(answer.szOptCode, placed.code);
    answer.iStkBiz = placed.stkBiz;
    answer.iStkBizAction = placed.stkBizAction;
    Stk::Answer(channel_, &StkSpi::OnRspOrder, kOk, answer, id_, 1, 1);
    // A stock order that crossed pushes only the fill, with no order push.
    if (crossed) Stk::Answer(channel_, &StkSpi::OnRtnOrderFill, StkFillPush(placed, placed.quantity, matchSn));
  }

  void Cancel(const SimAccount& account) {
    const auto request = RequestOf<macli::CReqStkCancelOrderField>(call_);
    SimCounter::Order cancelled;
    bool done;
    {
      win32::MutexLock lock(detail::BookSteps::Lock(counter_));
      done = BookSteps::Cancel(counter_, account, std::string(Text(request.szOrderId)), cancelled);
    }
    if (!done) {
      return NoRecord<Stk>(channel_, &StkSpi::OnRspCancelOrder, MakeFirstSet(kNotCancellable, kNotCancellableText), id_);
    }
    macli::CRspStkCancelOrderField answer{};
    answer.iOrderBsn = cancelled.orderBsn;
    SetText(answer.szOrderId, cancelled.orderId);
    answer.llCuacctCode = cancelled.cuacctCode;
    answer.llOrderQty = cancelled.quantity - cancelled.filled;
    SetText(answer.szOrderPrice, cancelled.price);
    SetText(answer.szStkbd, cancelled.board);
    SetText(answer.szTrdacct, cancelled.trdacct);
    SetText(answer.szStkCode, cancelled.code);
    // The simulated counter keeps no stock names: a stock is named by its code.
    SetText(answer.szStkName, cancelled.code);
    answer.iStkBiz = cancelled.stkBiz;
    answer.iStkBizAction = cancelled.stkBizAction;
    answer.chCancelStatus = '1';
    // Unlike the option cancel, no order push follows.
    Stk::Answer(channel_, &StkSpi::OnRspCancelOrder, kOk, answer, id_, 1, 1);
  }

  void QueryFills(const SimAccount& account) {
    std::vector<BookSteps::FillRow> fills;
    {
      win32::MutexLock lock(detail::BookSteps::Lock(counter_));
      fills = BookSteps::Fills(counter_, account, false);
    }
    // No fills gives one null-record callback with kOk. Otherwise there is one callback per fill,
    // each with the row count and its index.
    if (fills.empty()) return NoRecord<Stk>(channel_, &StkSpi::OnRspQryCurrDayFill, kOk, id_);
    const int count = static_cast<int>(fills.size());
    for (int index = 1; index <= count; ++index) {
      const BookSteps::FillRow& fill = fills[static_cast<std::size_t>(index - 1)];
      const SimCounter::Order& order = fill.order;
      macli::CRspStkCurrDayFillField row{};
      row.iTrdDate = 20260105;
      row.iOrderDate = 20260105;
      SetText(row.szMatchedTime, "09:30:00");
      row.iOrderBsn = order.orderBsn;
      SetText(row.szOrderId, order.orderId);
      row.iIntOrg = account.intOrg;
      row.llCustCode = order.custCode;
      row.llCuacctCode = order.cuacctCode;
      row.chStkex = order.board.starts_with('1') ? '1' : '0';
      SetText(row.szStkbd, order.board);
      SetText(row.szTrdacct, order.trdacct);
      row.iStkBiz = order.stkBiz;
      row.iStkBizAction = order.stkBizAction;
      SetText(row.szStkCode, order.code);
      SetText(row.szStkName, order.code);
      SetText(row.szOrderPrice, order.price);
      row.llOrderQty = order.quantity;
      SetText(row.szMatchedSn, fill.matchSn);
      SetText(row.szMatchedPrice, order.price);
      // The matched quantity is sent as text.
      SetText(row.szMatchedQty, Number(fill.quantity));
      row.chMatchedType = '0';
      // The status is the order's current one, not the status at that fill.
      row.chOrderStatus = ToldStatus(order);
      Stk::Answer(channel_, &StkSpi::OnRspQryCurrDayFill, kOk, row, id_, count, index);
    }
  }

  void QueryOrders(const SimAccount& account) {
    std::vector<SimCounter::Order> orders;
    {
      win32::MutexLock lock(detail::BookSteps::Lock(counter_));
      orders = BookSteps::Orders(counter_, account, false);
    }
    // No orders gives one null-record callback with kOk.
    if (orders.empty()) return NoRecord<Stk>(channel_, &StkSpi::OnRspQryCurrDayOrder, kOk, id_);
    const int count = static_cast<int>(orders.size());
    for (int index = 1; index <= count; ++index) {
      const SimCounter::Order& order = orders[static_cast<std::size_t>(index - 1)];
      macli::CRspStkCurrDayOrderField row{};
      row.iTrdDate = 20260105;
      row.iOrderDate = 20260105;
      SetText(row.szOrderId, order.orderId);
      row.chOrderStatus = ToldStatus(order);
      row.llCustCode = order.custCode;
      row.llCuacctCode = order.cuacctCode;
      row.iStkBiz = order.stkBiz;
      row.iStkBizAction = order.stkBizAction;
      SetText(row.szStkCode, order.code);
      SetText(row.szOrderPrice, order.price);
      row.llOrderQty = order.quantity;
      row.llOfferQty = order.quantity;
      row.llMatchedQty = order.filled;
      row.llWithdrawnQty = WithdrawnOf(order);
      row.iOrderBsn = order.orderBsn;
      SetText(row.szTrdacct, order.trdacct);
      Stk::Answer(channel_, &StkSpi::OnRspQryCurrDayOrder, kOk, row, id_, count, index);
    }
  }

  // One row per stock held, from the fills: the shares and what they cost.
  void QueryShares(const SimAccount& account) {
    // Holdings are netted per code from the fills. Buying 300 at 10 and selling 100 at 12 leaves
    // 200 shares at a cost of "1800.00". Flat or short positions are left out.
    std::vector<BookSteps::FillRow> fills;
    {
      win32::MutexLock lock(detail::BookSteps::Lock(counter_));
      fills = BookSteps::Fills(counter_, account, false);
    }
    std::map<std::string, std::pair<long long, double>> held;  // code: shares, cost
    std::map<std::string, std::string> boards;
    for (const auto& fill : fills) {
      const bool buy = IsBuy(fill.order.stkBiz);
      auto& [shares, cost] = held[fill.order.code];
      shares += buy ? fill.quantity : -fill.quantity;
      cost += (buy ? 1 : -1) * BookSteps::Amount(fill.order, fill.quantity);
      boards[fill.order.code] = fill.order.board;
    }
    std::vector<macli::CRspStkExpendableSharesField> rows;
    for (const auto& [code, position] : held) {
      if (position.first <= 0) continue;
      macli::CRspStkExpendableSharesField row{};
      row.iIntOrg = account.intOrg;
      row.llCustCode = account.custCode;
      row.llCuacctCode = account.cuacctCode;
      SetText(row.szStkbd, boards[code]);
      SetText(row.szStkCode, code);
      SetText(row.szStkName, code);
      row.llStkBln = position.first;
      row.llStkAvl = position.first;
      SetText(row.szStkBcost, Money(position.second));
      SetText(row.szStkBcostRlt, Money(position.second));
      SetText(row.szTrdacct, account.trdacct);
      rows.push_back(row);
    }
    // If no code is held, one null-record callback with kOk answers. Otherwise each row goes out
    // as its own callback.
    if (rows.empty()) return NoRecord<Stk>(channel_, &StkSpi::OnRspQryExpendableShares, kOk, id_);
    const int count = static_cast<int>(rows.size());
    for (int index = 1; index <= count; ++index) {
      Stk::Answer(channel_, &StkSpi::OnRspQryExpendableShares, kOk, rows[static_cast<std::size_t>(index - 1)], id_,
                  count, index);
    }
  }

  void QueryFunds(const SimAccount& account) {
    BookSteps::Funds funds;
    {
      win32::MutexLock lock(detail::BookSteps::Lock(counter_));
      funds = BookSteps::FundsOf(counter_, account, false);
    }
    macli::CRspStkExpendableFundField row{};
    row.llCustCode = account.custCode;
    row.llCuacctCode = account.cuacctCode;
    SetText(row.szFundPrebln, Money(funds.start));
    SetText(row.szFundBln, Money(funds.cash));
    SetText(row.szFundAvl, Money(funds.cash - funds.frozen));
    SetText(row.szFundFrz, Money(funds.frozen));
    // Funds answer as one record, with count 1 and index 1.
    Stk::Answer(channel_, &StkSpi::OnRspQryExpendableFund, kOk, row, id_, 1, 1);
  }

  SimCounter& counter_;
  Stk::Channel& channel_;
  const RecordedCall& call_;
  const long long id_;
};

}  // namespace

void SimCounter::Access::Handle(SimCounter& counter, Opt::Channel& channel, const RecordedCall& call) {
  // The cue is read only when Take returns Cued.
  vendor::DropCue cue{};
  // Option sessions are keyed by the positive api number. A cued request runs inside HandleCued,
  // so its answers come before or after the drop notices as the cue says.
  switch (counter.Take(channel.api(), call.name, cue)) {
    case Taking::Lost:
      return;  // the connection is down: nothing answers
    case Taking::Plain:
      return OptHandler(counter, channel, call).Run();
    case Taking::Cued:
      // Capturing by reference is sound here because HandleCued runs the handler before it
      // returns.
      return counter.HandleCued(cue, [&] { OptHandler(counter, channel, call).Run(); });
  }
}

void SimCounter::Access::Handle(SimCounter& counter, Stk::Channel& channel, const RecordedCall& call) {
  vendor::DropCue cue{};
  // Stock sessions are keyed by the negated api number, as in Connect and StkHandler.
  switch (counter.Take(-channel.api(), call.name, cue)) {
    case Taking::Lost:
      return;
    case Taking::Plain:
      return StkHandler(counter, channel, call).Run();
    case Taking::Cued:
      return counter.HandleCued(cue, [&] { StkHandler(counter, channel, call).Run(); });
  }
}

}  // namespace ma
