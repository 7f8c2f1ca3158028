/*
 * Keeps one account's orders, order requests, trades, positions, position details, instruments and
 * trading account under a single mutex, and merges the counter's answers into them. AddPending
 * lists a sent order at once with its state unknown. Later order records, insert answers and
 * trades are matched to it by local id, or by the counter's order number together with the
 * exchange, and their blank fields are filled from the kept record and from the instrument list.
 * ends_ judges order ends and cancels, and trade volume summed per local id can end an order as
 * all traded. Readers follow orders, trades and positions through marks that hold a generation and
 * a count taken, and clearing a list bumps its generation so those marks restart. Position and
 * detail queries gather rows and replace their lists only on the last row.
 */
#include "OrderBook.h"

#include <map>
#include <tuple>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "CounterBridge/OrderStatus.h"
#include "Text.h"

namespace tradecore {
namespace {

// The local-id look-ups keep keys of at most kKeyBytes bytes. A wider OrderLocalID in either
// record would not fit a slot, so the build stops instead.
static_assert(sizeof(CThostFtdcOrderFieldEx{}.OrderLocalID) <= PlaceIndex::kKeyBytes &&
                  sizeof(CThostFtdcInputOrderFieldEx{}.OrderLocalID) <= PlaceIndex::kKeyBytes,
              "every local id fits a slot of the look-up");

// The product class that FillFromInstrumentLocked maps to the option kind of an order.
constexpr char kProductClassOptions = '2';

// What tells a trade delivered twice: its exchange, id and direction (the texts end at their
// terminators, so the separators keep the parts apart).
std::string TradeDuplicateKey(const CThostFtdcTradeFieldEx& trade) {
  std::string key(fixed_text::Text(trade.ExchangeID));
  key += '\0';
  key += fixed_text::Text(trade.TradeID);
  key += '\0';
  // Direction is a single char put last, so it needs no separator after it. The same trade id on
  // two exchanges, or in two directions, gives two different keys.
  key += trade.Direction;
  return key;
}

// An order kept as sent that the counter has not confirmed: status unknown, no order number of
// the counter's.
bool NotConfirmed(const CThostFtdcOrderFieldEx& order) {
  // Both tests are needed: a record that carries a counter order number counts as confirmed even
  // while its status is still unknown.
  return order.OrderStatus == order_status::kUnknown && FieldEmpty(order.OrderSysID);
}

// A status text MarkUnconfirmed wrote: the counter did not confirm the order's state in time.
bool SaysUnconfirmed(std::string_view text) {
  return text == order_status::kStateUnconfirmedText || text == order_status::kCancelUnconfirmedText;
}

template <class Record>
void BlankPassword(Record& record) {
  // The kept copy of a request holds no password.
  std::memset(record.Password, 0, sizeof record.Password);
}

template <class Number>
void FillIfZero(Number& field, Number source) {
  // Number{} is zero for numbers and '\0' for char fields, so a char such as Direction counts as
  // empty only at '\0'. A genuine zero in a numeric field is also overwritten by the source.
  if (field == Number{}) field = source;
}

template <class Record, class Match>
Record* FindIf(std::vector<Record>& records, Match match) {
  const auto found = std::find_if(records.begin(), records.end(), match);
  // The pointer points into the vector, so it stays valid only until the next push_back to
  // records.
  return found == records.end() ? nullptr : &*found;
}

}  // namespace

// Lists a sent order before any answer comes. It builds an order record from the request with
// state unknown and all volume outstanding. It keeps a password-blank copy of the request for
// later insert answers. Any order or request already kept under the same local id is overwritten
// in place.
void OrderBook::AddPending(const CThostFtdcInputOrderFieldEx& inputOrder, const char* insertDate) {
  CThostFtdcInputOrderFieldEx request = inputOrder;
  BlankPassword(request);

  CThostFtdcOrderFieldEx order{};
  SetText(order.BrokerID, fixed_text::Text(request.BrokerID));
  SetText(order.InvestorID, fixed_text::Text(request.InvestorID));
  SetText(order.InstrumentID, fixed_text::Text(request.InstrumentID));
  SetText(order.ExchangeID, fixed_text::Text(request.ExchangeID));
  SetText(order.OrderLocalID, fixed_text::Text(request.OrderLocalID));
  SetText(order.CombOffsetFlag, fixed_text::Text(request.CombOffsetFlag));
  SetText(order.CombHedgeFlag, fixed_text::Text(request.CombHedgeFlag));
  SetText(order.GTDDate, fixed_text::Text(request.GTDDate));
  SetText(order.InsertTime, fixed_text::Text(request.InsertTime));
  SetText(order.InsertDate, insertDate);
  order.Direction = request.Direction;
  order.OrderPriceType = request.OrderPriceType;
  order.TimeCondition = request.TimeCondition;
  order.VolumeCondition = request.VolumeCondition;
  order.ContingentCondition = request.ContingentCondition;
  order.LimitPrice = request.LimitPrice;
  order.StopPrice = request.StopPrice;
  order.MinVolume = request.MinVolume;
  order.VolumeTotalOriginal = request.VolumeTotalOriginal;
  // Nothing has traded yet, so the whole original volume is outstanding.
  order.VolumeTotal = request.VolumeTotalOriginal;
  order.StkBiz = request.iStkBiz;
  order.StkBizAction = request.iStkBizAction;
  order.OrderStatus = order_status::kUnknown;

  // The record is built before the lock is taken, because it reads only the caller's request.
  win32::MutexLock lock(mutex_);
  // Exchange, product, strike and kind come from the instrument list, and only where the request
  // left them blank.
  FillFromInstrumentLocked(order);
  const std::string_view localId = fixed_text::Text(request.OrderLocalID);
  ends_.Forget(localId);
  // A request resent under a kept local id overwrites its slot, so requestByLocalId_ keeps
  // pointing at one entry and requests_ gains no duplicate.
  const std::size_t keptRequest = requestByLocalId_.Find(localId);
  if (keptRequest != PlaceIndex::npos) {
    requests_[keptRequest] = request;
  } else {
    PushRequestLocked(request);
  }
  // An empty local id never matches, so each order sent without one gets a new entry.
  if (auto* kept = localId.empty() ? nullptr : FindOrderByLocalIdLocked(localId)) {
    *kept = order;
    // The place is found from the pointer's offset in orders_. Noting it lets TakeChangedOrders
    // readers see the overwrite.
    NoteOrderChangeLocked(static_cast<std::size_t>(kept - orders_.data()));
  } else {
    PushOrderLocked(order);
  }
}

// Appends an order and registers its new place in the local-id look-up, the per-instrument list,
// the order-number index (if it has a number) and the change list. The caller holds mutex_.
void OrderBook::PushOrderLocked(const CThostFtdcOrderFieldEx& order) {
  orders_.push_back(order);
  const std::string_view localId = fixed_text::Text(order.OrderLocalID);
  orderByLocalId_.AddFirst(localId, orders_.size() - 1);
  ordersByInstrument_[std::string(fixed_text::Text(order.InstrumentID))].push_back(orders_.size() - 1);
  IndexSysIdLocked(orders_.size() - 1);
  NoteOrderChangeLocked(orders_.size() - 1);
}

// The change list holds places, not copies, and one place may appear many times. A reader gets the
// order's state at the time it reads.
void OrderBook::NoteOrderChangeLocked(std::size_t place) { orderChanges_.push_back(place); }

// Feeds a reader only the orders changed since its mark, with the callbacks running while the lock
// is held. A mark from another generation (the orders were cleared since), or one past the end of
// the change list, gets restart() and then every order. Its taken count is set to the current end,
// so changes already covered by the full pass are not sent again. Otherwise each noted place after
// mark.taken is sent in turn. With changes [0,2,0,5,2] and taken 3, places 5 and 2 are sent and
// taken becomes 5.
void OrderBook::TakeChangedOrders(OrderListMark& mark, const std::function<void()>& restart,
                                  const std::function<void(std::size_t, const CThostFtdcOrderFieldEx&)>& take) const {
  win32::MutexLock lock(mutex_);
  if (mark.generation != orderGeneration_ || mark.taken > orderChanges_.size()) {
    restart();
    mark.generation = orderGeneration_;
    mark.taken = orderChanges_.size();
    for (std::size_t place = 0; place < orders_.size(); ++place) take(place, orders_[place]);
    return;
  }
  for (; mark.taken < orderChanges_.size(); ++mark.taken) {
    const std::size_t place = orderChanges_[mark.taken];
    take(place, orders_[place]);
  }
}

// Lists a place under the order number it has now. An empty number is not indexed, and the
// duplicate check keeps repeated answers from growing the list.
void OrderBook::IndexSysIdLocked(std::size_t place) {
  const std::string sysId(fixed_text::Text(orders_[place].OrderSysID));
  if (sysId.empty()) return;
  std::vector<std::size_t>& places = ordersBySysId_[sysId];
  if (std::find(places.begin(), places.end(), place) == places.end()) places.push_back(place);
}

template <class Accept>
const CThostFtdcOrderFieldEx* OrderBook::FindOrderBySysIdLocked(std::string_view orderSysID, Accept accept) const {
  if (orderSysID.empty()) return nullptr;
  const auto found = ordersBySysId_.find(std::string(orderSysID));
  if (found == ordersBySysId_.end()) return nullptr;
  for (std::size_t place : found->second) {
    // A place stays listed under the number it had when a later answer changed the number.
    if (fixed_text::Text(orders_[place].OrderSysID) == orderSysID && accept(orders_[place])) return &orders_[place];
  }
  return nullptr;
}

// Copies the order out under the lock. An empty id returns false without locking.
bool OrderBook::FindByLocalId(std::string_view orderLocalID, CThostFtdcOrderFieldEx& found) const {
  if (orderLocalID.empty()) return false;
  win32::MutexLock lock(mutex_);
  const std::size_t place = orderByLocalId_.Find(orderLocalID);
  if (place == PlaceIndex::npos) return false;
  found = orders_[place];
  return true;
}

// Tries three look-ups in turn: the number with a matching local id (any local id when none is
// given), then the number alone, then the local id alone. Suppose number N is listed for orders
// with local ids a and b. Asking with N and b returns b's order. Asking with N and c fails the
// first try, and the second returns the first order listed under N.
bool OrderBook::FindBySysIdOrLocalId(std::string_view orderSysID, std::string_view orderLocalID,
                                     CThostFtdcOrderFieldEx& found) const {
  win32::MutexLock lock(mutex_);
  const CThostFtdcOrderFieldEx* order = FindOrderBySysIdLocked(orderSysID, [&](const CThostFtdcOrderFieldEx& kept) {
    return orderLocalID.empty() || fixed_text::Text(kept.OrderLocalID) == orderLocalID;
  });
  if (order == nullptr) order = FindOrderBySysIdLocked(orderSysID, [](const CThostFtdcOrderFieldEx&) { return true; });
  if (order == nullptr && !orderLocalID.empty()) {
    const std::size_t place = orderByLocalId_.Find(orderLocalID);
    if (place != PlaceIndex::npos) order = &orders_[place];
  }
  if (order == nullptr) return false;
  found = *order;
  return true;
}

// Appends a request and registers it in the local-id look-up of requests. The caller holds mutex_.
void OrderBook::PushRequestLocked(const CThostFtdcInputOrderFieldEx& request) {
  requests_.push_back(request);
  const std::string_view localId = fixed_text::Text(request.OrderLocalID);
  requestByLocalId_.AddFirst(localId, requests_.size() - 1);
}

// Returns a pointer into orders_, valid only until the next order is pushed.
CThostFtdcOrderFieldEx* OrderBook::FindOrderByLocalIdLocked(std::string_view orderLocalID) {
  const std::size_t found = orderByLocalId_.Find(orderLocalID);
  return found == PlaceIndex::npos ? nullptr : &orders_[found];
}

// An exercise request is only kept, with no index and no entry in the order list.
void OrderBook::AddPending(const CThostFtdcAmericaOptionsExecuteFieldEx& execute) {
  win32::MutexLock lock(mutex_);
  executes_.push_back(execute);
}

// Turns a rejected insert into a cancelled order with nothing outstanding and the counter's error
// message as its status text. It notes the end and the change. A request with no local id, or one
// the book does not list, is ignored.
void OrderBook::MarkFailed(const CThostFtdcInputOrderFieldEx& inputOrder, const CThostFtdcRspInfoFieldEx& rsp) {
  if (FieldEmpty(inputOrder.OrderLocalID)) return;
  win32::MutexLock lock(mutex_);
  auto* order = FindOrderByLocalIdLocked(fixed_text::Text(inputOrder.OrderLocalID));
  if (order == nullptr) return;
  order->OrderStatus = order_status::kCancelled;
  order->VolumeTotal = 0;
  SetText(order->StatusMsg, fixed_text::Text(rsp.ErrorMsg));
  ends_.NoteEnd(*order);
  NoteOrderChangeLocked(static_cast<std::size_t>(order - orders_.data()));
}

// Drops every kept exercise request with the same local id. The response info is not read.
void OrderBook::MarkFailed(const CThostFtdcAmericaOptionsExecuteFieldEx& execute, const CThostFtdcRspInfoFieldEx&) {
  if (FieldEmpty(execute.OrderLocalID)) return;
  win32::MutexLock lock(mutex_);
  executes_.erase(std::remove_if(executes_.begin(), executes_.end(),
                                 [&](const auto& kept) { return SameField(kept.OrderLocalID, execute.OrderLocalID); }),
                  executes_.end());
}

// A snapshot of unconfirmed orders' local ids. Orders without a local id cannot be named later, so
// they are left out.
std::vector<std::string> OrderBook::UnconfirmedOrders() const {
  std::vector<std::string> unconfirmed;
  win32::MutexLock lock(mutex_);
  for (const CThostFtdcOrderFieldEx& order : orders_) {
    if (NotConfirmed(order) && !FieldEmpty(order.OrderLocalID)) {
      unconfirmed.emplace_back(fixed_text::Text(order.OrderLocalID));
    }
  }
  return unconfirmed;
}

// The lock is released between UnconfirmedOrders and this call. Each order is checked again, so
// one confirmed in the meantime keeps its state.
void OrderBook::RetireUnconfirmed(const std::vector<std::string>& orderLocalIDs, std::string_view why) {
  win32::MutexLock lock(mutex_);
  for (const std::string& localId : orderLocalIDs) {
    CThostFtdcOrderFieldEx* order = FindOrderByLocalIdLocked(localId);
    if (order == nullptr || !NotConfirmed(*order)) continue;
    order->OrderStatus = order_status::kCancelled;
    order->VolumeTotal = 0;
    SetText(order->StatusMsg, why);
    ends_.NoteEnd(*order);
    NoteOrderChangeLocked(static_cast<std::size_t>(order - orders_.data()));
  }
}

// Fills the blank fields of an insert answer from the kept request with the same local id, while
// the answer's own non-blank fields win. With no such request, the answer comes back unchanged.
// For example, an answer with LimitPrice 0 whose request had 10.5 comes back with 10.5.
CThostFtdcInputOrderFieldEx OrderBook::CompleteInsertAnswer(const CThostFtdcInputOrderFieldEx& answer) {
  CThostFtdcInputOrderFieldEx completed = answer;
  win32::MutexLock lock(mutex_);
  const CThostFtdcInputOrderFieldEx* request = FindRequestLocked(answer.OrderLocalID);
  if (request == nullptr) return completed;
  FillIfEmpty(completed.BrokerID, request->BrokerID);
  FillIfEmpty(completed.InvestorID, request->InvestorID);
  FillIfEmpty(completed.InstrumentID, request->InstrumentID);
  FillIfEmpty(completed.ExchangeID, request->ExchangeID);
  FillIfEmpty(completed.CombOffsetFlag, request->CombOffsetFlag);
  FillIfEmpty(completed.CombHedgeFlag, request->CombHedgeFlag);
  FillIfEmpty(completed.InsertDate, request->InsertDate);
  FillIfEmpty(completed.InsertTime, request->InsertTime);
  FillIfEmpty(completed.szText243, request->szText243);
  FillIfZero(completed.Direction, request->Direction);
  FillIfZero(completed.OrderPriceType, request->OrderPriceType);
  FillIfZero(completed.LimitPrice, request->LimitPrice);
  FillIfZero(completed.VolumeTotalOriginal, request->VolumeTotalOriginal);
  FillIfZero(completed.RequestID, request->RequestID);
  return completed;
}

// Merges an order record from the counter. It finds the kept order by local id, else by number and
// exchange, and fills the record's blanks from that order. ends_.Settle then decides whether the
// record is taken. A refused record changes nothing. A provisional one keeps the kept state plus
// the number and a cancel-sent text. A taken record is stored and re-indexed. Finally, trades
// already counted may end the order as all traded. changed reports whether the kept record
// differs.
OrderBook::AppliedOrder OrderBook::ApplyOrder(const CThostFtdcOrderFieldEx& order, OrderSource source) {
  AppliedOrder applied;
  CThostFtdcOrderFieldEx& completed = applied.order;
  completed = order;
  win32::MutexLock lock(mutex_);
  CThostFtdcOrderFieldEx* kept = FindOrderLocked(order);
  if (kept != nullptr) {
    // A kept order stays under the local id it was listed by: an order query of a later session
    // names it by the counter's own local id, which neither the lists nor the index know.
    if (!FieldEmpty(kept->OrderLocalID)) SetText(completed.OrderLocalID, fixed_text::Text(kept->OrderLocalID));
    FillIfEmpty(completed.InsertDate, kept->InsertDate);
    FillIfEmpty(completed.InsertTime, kept->InsertTime);
    FillIfEmpty(completed.BrokerID, kept->BrokerID);
    FillIfEmpty(completed.InvestorID, kept->InvestorID);
    FillIfEmpty(completed.ExchangeID, kept->ExchangeID);
    FillIfEmpty(completed.InstrumentID, kept->InstrumentID);
    FillIfEmpty(completed.CombOffsetFlag, kept->CombOffsetFlag);
    FillIfEmpty(completed.CombHedgeFlag, kept->CombHedgeFlag);
    FillIfZero(completed.Direction, kept->Direction);
    FillIfZero(completed.VolumeTotalOriginal, kept->VolumeTotalOriginal);
  }
  // Settle is told whether the book already kept the order, as well as the record's source.
  applied.verdict = ends_.Settle(completed, kept != nullptr, source);
  if (!applied.verdict.taken) {
    // The caller gets the kept order as it was, or the record as completed when the book keeps
    // none.
    if (kept != nullptr) completed = *kept;
    return applied;
  }
  // This is asked by the local id the record now carries, which is the kept order's id where there
  // is one.
  const bool cancelAwaited = ends_.CancelAwaited(fixed_text::Text(completed.OrderLocalID));
  if (applied.verdict.provisional) {
    // The counter took a cancel: the order stays as the counter's last record left it (an order
    // the book does not keep is listed with its state unknown) and says that a cancel was sent.
    if (kept != nullptr) {
      const CThostFtdcOrderFieldEx answer = completed;
      completed = *kept;
      // Only the number is taken from the answer, so a later record that names the order by number
      // still finds it.
      FillIfEmpty(completed.OrderSysID, answer.OrderSysID);
    } else {
      completed.OrderStatus = order_status::kUnknown;
    }
    SetText(completed.StatusMsg, order_status::kCancelSentText);
  } else if (cancelAwaited && FieldEmpty(completed.StatusMsg)) {
    // A record that tells the order working after the cancel was taken; the counter said nothing more.
    SetText(completed.StatusMsg, order_status::kCancelSentText);
  }
  FillFromInstrumentLocked(completed);
  // A new order always counts as changed. For a kept one, the whole record is compared byte by
  // byte, so any field altered by the answer or by the fills counts.
  applied.changed = kept == nullptr || std::memcmp(kept, &completed, sizeof completed) != 0;
  if (kept != nullptr) {
    *kept = completed;
    // Re-indexed because the answer may have brought a number, or a different one.
    IndexSysIdLocked(static_cast<std::size_t>(kept - orders_.data()));
    NoteOrderChangeLocked(static_cast<std::size_t>(kept - orders_.data()));
  } else {
    PushOrderLocked(completed);
    kept = &orders_.back();
  }
  // The trades taken before the record cover the order: it ended, whatever the record says.
  if (!applied.verdict.ends && EndIfTradedWholeLocked(*kept, fixed_text::Text(kept->OrderLocalID))) {
    // The caller gets the all-traded state EndIfTradedWholeLocked wrote, not the record as it
    // came.
    completed = *kept;
    applied.verdict = {true, true, true, false};
    applied.changed = true;
  }
  return applied;
}

// Marks an open order whose answer did not come in time. The status text says the cancel is
// unconfirmed when a cancel is awaited, and the state is unconfirmed otherwise. Ended or unknown
// orders and empty ids return false and change nothing. On true, order receives a copy.
bool OrderBook::MarkUnconfirmed(std::string_view orderLocalID, CThostFtdcOrderFieldEx& order) {
  if (orderLocalID.empty()) return false;
  win32::MutexLock lock(mutex_);
  CThostFtdcOrderFieldEx* kept = FindOrderByLocalIdLocked(orderLocalID);
  if (kept == nullptr || order_status::Ended(kept->OrderStatus)) return false;
  SetText(kept->StatusMsg, ends_.CancelAwaited(orderLocalID) ? order_status::kCancelUnconfirmedText
                                                              : order_status::kStateUnconfirmedText);
  NoteOrderChangeLocked(static_cast<std::size_t>(kept - orders_.data()));
  order = *kept;
  return true;
}

// With listed false, it returns every open order that has a local id. With listed true, it returns
// only those awaiting a cancel, in unknown or triggered state, or carrying an unconfirmed text.
// Each entry says whether a cancel is awaited.
std::vector<OrderBook::Unsettled> OrderBook::UnsettledOrders(bool listed) const {
  std::vector<Unsettled> unsettled;
  win32::MutexLock lock(mutex_);
  for (const CThostFtdcOrderFieldEx& order : orders_) {
    const std::string_view localID = fixed_text::Text(order.OrderLocalID);
    if (localID.empty() || order_status::Ended(order.OrderStatus)) continue;
    const bool cancelAwaited = ends_.CancelAwaited(localID);
    if (!listed || cancelAwaited || order.OrderStatus == order_status::kUnknown || order.OrderStatus == order_status::kTriggered ||
        SaysUnconfirmed(fixed_text::Text(order.StatusMsg))) {
      unsettled.push_back({std::string(localID), cancelAwaited});
    }
  }
  return unsettled;
}

// Only ends_ is cleared; the orders keep their states.
void OrderBook::ForgetOrderEnds() {
  win32::MutexLock lock(mutex_);
  ends_.Clear();
}

// Takes a trade unless its key was seen. Trades without a trade id are never held back as repeats.
// A repeat returns taken false with the trade as given. Otherwise the trade borrows the local id
// of the order with the same number and exchange when it has none. Exchange and product details
// are filled in, and the trade is stored and counted. The order is ended if its trades now cover
// it.
OrderBook::AppliedTrade OrderBook::ApplyTrade(const CThostFtdcTradeFieldEx& trade) {
  AppliedTrade applied;
  CThostFtdcTradeFieldEx& completed = applied.trade;
  completed = trade;
  win32::MutexLock lock(mutex_);
  if (!FieldEmpty(trade.TradeID) && tradeKeys_.count(TradeDuplicateKey(trade)) != 0) return applied;
  applied.taken = true;
  const auto* bySysId = FindOrderBySysIdLocked(fixed_text::Text(trade.OrderSysID), [&](const auto& kept) {
    return SameField(kept.ExchangeID, trade.ExchangeID);
  });
  if (FieldEmpty(completed.OrderLocalID) && bySysId != nullptr) {
    SetText(completed.OrderLocalID, fixed_text::Text(bySysId->OrderLocalID));
  }
  FillFromInstrumentLocked(completed);
  trades_.push_back(completed);
  KeepTradeLocked(completed);
  const std::string_view localID = fixed_text::Text(completed.OrderLocalID);
  CThostFtdcOrderFieldEx* order = localID.empty() ? nullptr : FindOrderByLocalIdLocked(localID);
  // The order is found by local id first, and by number and exchange only when that fails. The
  // pointer comes from non-const orders_, so the cast is sound.
  if (order == nullptr) order = const_cast<CThostFtdcOrderFieldEx*>(bySysId);
  // Counts are summed under the trade's local id. An order found by number through a trade that
  // has no local id is therefore never ended here.
  if (order != nullptr && EndIfTradedWholeLocked(*order, localID)) {
    applied.endedOrder = true;
    applied.order = *order;
  }
  return applied;
}

// Ends an open order once the volume summed for tradesLocalID reaches its original volume. For an
// original of 10, trades of 4 and 6 give 10, so it becomes all traded with VolumeTraded 10 and
// VolumeTotal 0, while a single trade of 4 leaves it open. Orders with no positive original
// volume, or no local id, are never ended here.
bool OrderBook::EndIfTradedWholeLocked(CThostFtdcOrderFieldEx& order, std::string_view tradesLocalID) {
  if (order_status::Ended(order.OrderStatus) || order.VolumeTotalOriginal <= 0 || tradesLocalID.empty()) return false;
  const auto traded = tradedByLocalId_.find(std::string(tradesLocalID));
  if (traded == tradedByLocalId_.end() || traded->second < order.VolumeTotalOriginal) return false;
  order.OrderStatus = order_status::kAllTraded;
  order.VolumeTraded = order.VolumeTotalOriginal;
  order.VolumeTotal = 0;
  // TradeCore's own words of a state awaiting the counter's record no longer hold.
  const std::string_view said = fixed_text::Text(order.StatusMsg);
  // Any other status text, such as the counter's own, is kept.
  if (said == order_status::kCancelSentText || SaysUnconfirmed(said)) SetText(order.StatusMsg, "");
  ends_.NoteEnd(order);
  NoteOrderChangeLocked(static_cast<std::size_t>(&order - orders_.data()));
  return true;
}

// Shared by ApplyTrade and ReplaceTrades, so both keep repeat keys and volume counts by the same
// rules.
void OrderBook::KeepTradeLocked(const CThostFtdcTradeFieldEx& trade) {
  if (!FieldEmpty(trade.TradeID)) tradeKeys_.insert(TradeDuplicateKey(trade));
  CountTradeLocked(trade);
}

void OrderBook::CountTradeLocked(const CThostFtdcTradeFieldEx& trade) {
  // Trades without a local id, or with a volume of zero or less, are not counted, so they never
  // end an order.
  if (FieldEmpty(trade.OrderLocalID) || trade.Volume <= 0) return;
  tradedByLocalId_[std::string(fixed_text::Text(trade.OrderLocalID))] += trade.Volume;
}

// Returns 0 for an id with no counted trades, including the empty id.
long long OrderBook::TradedVolume(std::string_view orderLocalID) const {
  win32::MutexLock lock(mutex_);
  const auto found = tradedByLocalId_.find(std::string(orderLocalID));
  return found == tradedByLocalId_.end() ? 0 : found->second;
}

void OrderBook::AddQueryPosition(const CThostFtdcInvestorPositionFieldEx& position) {
  win32::MutexLock lock(mutex_);
  queryPositions_.push_back(position);
}

// Finishes the query with the rows gathered so far, without waiting for a last row.
bool OrderBook::FinishPositionQuery() {
  win32::MutexLock lock(mutex_);
  return FinishPositionQueryLocked();
}

// Drops the rows of any earlier query and opens one under requestId.
void OrderBook::BeginPositionQuery(int requestId) {
  win32::MutexLock lock(mutex_);
  queryPositions_.clear();
  positionQuery_.Begin(requestId);
}

// Rows are accepted only while positionQuery_.Answer approves this request id. A null row with
// isLast closes a query that had no positions. On the last row the gathered rows replace the live
// list, and marginsChanged reports whether any margin moved.
OrderBook::PositionAnswer OrderBook::TakeQueryPosition(int requestId, const CThostFtdcInvestorPositionFieldEx* position,
                                                       bool isLast) {
  win32::MutexLock lock(mutex_);
  PositionAnswer answer;
  // Its last row closes the query: the same answer again would list each position twice.
  if (!positionQuery_.Answer(requestId, isLast)) return answer;
  if (position != nullptr) queryPositions_.push_back(*position);
  if (!isLast) return answer;
  answer.finished = true;
  answer.marginsChanged = FinishPositionQueryLocked();
  return answer;
}

// Replaces positions_ with the gathered rows and reports whether the set of keys (instrument,
// direction, hedge) or any margin differs. Take a kept list of {A long: 100} and query rows {A
// long: 100, B short: 50}: the sizes differ, so the result is true. Two kept rows with the same
// key count once in before, and the size check then reports a change.
bool OrderBook::FinishPositionQueryLocked() {
  auto key = [](const CThostFtdcInvestorPositionFieldEx& position) {
    return std::make_tuple(std::string(fixed_text::Text(position.InstrumentID)), position.PosiDirection,
                           position.HedgeFlag);
  };
  std::map<std::tuple<std::string, char, char>, double> before;
  for (const auto& position : positions_) before.emplace(key(position), position.UseMargin);
  bool changed = before.size() != queryPositions_.size();
  for (const auto& position : queryPositions_) {
    const auto found = before.find(key(position));
    if (found == before.end() || found->second != position.UseMargin) changed = true;
  }
  // The list is replaced even when nothing changed. The new generation makes TakeChangedPositions
  // readers take the whole list again.
  positions_ = queryPositions_;
  NewPositionListLocked();
  RefreshHeldInstruments();
  return changed;
}

// Rebuilds position details from the positions, replacing all kept details. Each position with a
// positive volume yields an older part (YdPosition clamped to 0..Position) and a today part, and a
// zero part is skipped. Both parts get the average cost per unit as their prices. For example,
// Position 5, YdPosition 2 and cost -100 give an average of 20 and details of 2 and 3. Position 5
// with YdPosition 7 gives one older detail of 5.
void OrderBook::HoldingsAsDetails(const std::string& tradingDay) {
  win32::MutexLock lock(mutex_);
  positionDetails_.clear();
  for (const auto& position : positions_) {
    if (position.Position <= 0) continue;
    const double average = std::abs(position.PositionCost) / position.Position;
    const int older = std::clamp(position.YdPosition, 0, position.Position);
    for (const int volume : {older, position.Position - older}) {
      if (volume == 0) continue;
      CThostFtdcInvestorPositionDetailFieldEx detail{};
      SetText(detail.InstrumentID, fixed_text::Text(position.InstrumentID));
      SetText(detail.InvestorID, fixed_text::Text(position.InvestorID));
      SetText(detail.ExchangeID, fixed_text::Text(position.ExchangeID));
      // Held before today: an open date no trading day follows.
      SetText(detail.OpenDate, volume == older ? "" : tradingDay);
      detail.HedgeFlag = '1';
      detail.Direction = '0';
      detail.Volume = volume;
      detail.OpenPrice = average;
      detail.LastSettlementPrice = average;
      detail.SettlementPrice = average;
      positionDetails_.push_back(detail);
    }
  }
  ++detailChanges_;
  RefreshHeldInstruments();
}

void OrderBook::ClearQueryPositions() {
  win32::MutexLock lock(mutex_);
  queryPositions_.clear();
}

// Adds one detail to the live list outside any query and marks its instrument held when its volume
// is positive.
void OrderBook::AddPositionDetail(const CThostFtdcInvestorPositionDetailFieldEx& detail) {
  win32::MutexLock lock(mutex_);
  positionDetails_.push_back(detail);
  if (detail.Volume > 0) heldInstruments_.insert(std::string(fixed_text::Text(detail.InstrumentID)));
  ++detailChanges_;
}

// Drops rows of any earlier detail query and opens one under requestId.
void OrderBook::BeginPositionDetailQuery(int requestId) {
  win32::MutexLock lock(mutex_);
  answeredDetails_.clear();
  detailQuery_.Begin(requestId);
}

// Mirrors TakeQueryPosition for details. It returns false when detailQuery_ refuses the row, and
// true otherwise. The last row replaces the live detail list with the gathered rows.
bool OrderBook::TakePositionDetail(int requestId, const CThostFtdcInvestorPositionDetailFieldEx* detail, bool isLast) {
  win32::MutexLock lock(mutex_);
  // Its last row closes the query: the same answer again would list each trade twice.
  if (!detailQuery_.Answer(requestId, isLast)) return false;
  if (detail != nullptr) answeredDetails_.push_back(*detail);
  if (!isLast) return true;
  positionDetails_ = std::move(answeredDetails_);
  // A moved-from vector has no guaranteed contents, so it is cleared to start the next query
  // empty.
  answeredDetails_.clear();
  ++detailChanges_;
  RefreshHeldInstruments();
  return true;
}

void OrderBook::RestorePositionDetails(const std::vector<CThostFtdcInvestorPositionDetailFieldEx>& details) {
  win32::MutexLock lock(mutex_);
  // Closes the detail query and drops its gathered rows before the list is replaced.
  detailQuery_.Close();
  answeredDetails_.clear();
  positionDetails_ = details;
  ++detailChanges_;
  RefreshHeldInstruments();
}

void OrderBook::AddInstrument(const CThostFtdcInstrumentFieldEx& instrument) {
  win32::MutexLock lock(mutex_);
  // Instruments are keyed by id and exchange together. A later copy of the same pair replaces the
  // kept one.
  auto* kept = FindIf(instruments_, [&](const auto& known) {
    return SameField(known.InstrumentID, instrument.InstrumentID) && SameField(known.ExchangeID, instrument.ExchangeID);
  });
  if (kept != nullptr) {
    *kept = instrument;
  } else {
    instruments_.push_back(instrument);
  }
}

void OrderBook::SetTradingAccount(const CThostFtdcTradingAccountFieldEx& account) {
  win32::MutexLock lock(mutex_);
  tradingAccount_ = account;
}

std::vector<CThostFtdcOrderFieldEx> OrderBook::Orders() const {
  CountWholeCopy();
  win32::MutexLock lock(mutex_);
  return {orders_.begin(), orders_.end()};
}

// Hands each order to read while the lock is held, without copying the list.
void OrderBook::ReadOrders(const std::function<void(const CThostFtdcOrderFieldEx&)>& read) const {
  win32::MutexLock lock(mutex_);
  for (const CThostFtdcOrderFieldEx& order : orders_) read(order);
}

void OrderBook::ReadPositions(const std::function<void(const CThostFtdcInvestorPositionFieldEx&)>& read) const {
  win32::MutexLock lock(mutex_);
  for (const CThostFtdcInvestorPositionFieldEx& position : positions_) read(position);
}

void OrderBook::ReadQueryPositions(const std::function<void(const CThostFtdcInvestorPositionFieldEx&)>& read) const {
  win32::MutexLock lock(mutex_);
  for (const CThostFtdcInvestorPositionFieldEx& position : queryPositions_) read(position);
}

void OrderBook::ReadPositionDetails(
    const std::function<void(const CThostFtdcInvestorPositionDetailFieldEx&)>& read) const {
  win32::MutexLock lock(mutex_);
  for (const CThostFtdcInvestorPositionDetailFieldEx& detail : positionDetails_) read(detail);
}

// Trades are only appended between clears. A restart therefore sets taken to 0 and the loop sends
// every trade, while otherwise only those after mark.taken are sent. With 7 trades and taken 4,
// trades 4 to 6 are sent and taken becomes 7.
void OrderBook::TakeNewTrades(TradeListMark& mark, const std::function<void()>& restart,
                              const std::function<void(const CThostFtdcTradeFieldEx&)>& take) const {
  win32::MutexLock lock(mutex_);
  if (mark.generation != tradeGeneration_ || mark.taken > trades_.size()) {
    restart();
    mark.generation = tradeGeneration_;
    mark.taken = 0;
  }
  for (; mark.taken < trades_.size(); ++mark.taken) take(trades_[mark.taken]);
}

void OrderBook::CopyTrades(std::vector<CThostFtdcTradeFieldEx>& trades) const {
  CountWholeCopy();
  win32::MutexLock lock(mutex_);
  trades.assign(trades_.begin(), trades_.end());
}

void OrderBook::CopyOrders(std::vector<CThostFtdcOrderFieldEx>& orders) const {
  CountWholeCopy();
  win32::MutexLock lock(mutex_);
  orders.assign(orders_.begin(), orders_.end());
}

std::vector<CThostFtdcTradeFieldEx> OrderBook::Trades() const {
  CountWholeCopy();
  win32::MutexLock lock(mutex_);
  return trades_;
}

std::vector<CThostFtdcInvestorPositionFieldEx> OrderBook::Positions() const {
  CountWholeCopy();
  win32::MutexLock lock(mutex_);
  return positions_;
}

std::vector<CThostFtdcInvestorPositionFieldEx> OrderBook::QueryPositions() const {
  CountWholeCopy();
  win32::MutexLock lock(mutex_);
  return queryPositions_;
}

std::vector<CThostFtdcInvestorPositionDetailFieldEx> OrderBook::PositionDetails() const {
  win32::MutexLock lock(mutex_);
  return positionDetails_;
}

std::vector<CThostFtdcInstrumentFieldEx> OrderBook::Instruments() const {
  win32::MutexLock lock(mutex_);
  return instruments_;
}

CThostFtdcTradingAccountFieldEx OrderBook::TradingAccount() const {
  win32::MutexLock lock(mutex_);
  return tradingAccount_;
}

// Every order index holds places in orders_, so all of them are cleared with the list. The
// generation bump makes readers' marks restart. ends_ and the exercise requests are kept.
void OrderBook::ClearOrders() {
  win32::MutexLock lock(mutex_);
  orders_.clear();
  orderChanges_.clear();
  ++orderGeneration_;
  requests_.clear();
  orderByLocalId_.Clear();
  ordersBySysId_.clear();
  ordersByInstrument_.clear();
  requestByLocalId_.Clear();
}

// The repeat keys and volume counts are cleared with the list, so a trade delivered again
// afterwards is taken.
void OrderBook::ClearTrades() {
  win32::MutexLock lock(mutex_);
  trades_.clear();
  tradedByLocalId_.clear();
  tradeKeys_.clear();
  ++tradeGeneration_;
}

void OrderBook::ClearPositionDetails() {
  win32::MutexLock lock(mutex_);
  positionDetails_.clear();
  ++detailChanges_;
  RefreshHeldInstruments();
}

// Rebuilds keys and volume counts from the new list as ApplyTrade would. No trade in the given
// list is refused.
void OrderBook::ReplaceTrades(std::vector<CThostFtdcTradeFieldEx> trades) {
  win32::MutexLock lock(mutex_);
  trades_ = std::move(trades);
  tradedByLocalId_.clear();
  tradeKeys_.clear();
  for (const auto& trade : trades_) KeepTradeLocked(trade);
  ++tradeGeneration_;
}

// Both the live and the query lists get the same rows, and the new generation makes readers take
// the whole list again.
void OrderBook::ReplacePositions(const std::vector<CThostFtdcInvestorPositionFieldEx>& positions) {
  win32::MutexLock lock(mutex_);
  queryPositions_ = positions;
  positions_ = positions;
  NewPositionListLocked();
  RefreshHeldInstruments();
}

unsigned long long OrderBook::DetailChanges() const {
  win32::MutexLock lock(mutex_);
  return detailChanges_;
}

// Takes no lock; every caller already holds mutex_. An instrument is held when any position or
// detail for it has a positive volume.
void OrderBook::RefreshHeldInstruments() {
  heldInstruments_.clear();
  for (const auto& position : positions_) {
    if (position.Position > 0) heldInstruments_.insert(std::string(fixed_text::Text(position.InstrumentID)));
  }
  for (const auto& detail : positionDetails_) {
    if (detail.Volume > 0) heldInstruments_.insert(std::string(fixed_text::Text(detail.InstrumentID)));
  }
}

bool OrderBook::HoldsInstrument(const std::string& instrumentID) const {
  win32::MutexLock lock(mutex_);
  return heldInstruments_.count(instrumentID) != 0;
}

// Empties every list, index and query, including ends_, the instruments and the account.
// detailChanges_ is bumped rather than reset, so readers that compare the count see a change.
void OrderBook::Reset() {
  win32::MutexLock lock(mutex_);
  ++detailChanges_;
  requests_.clear();
  orders_.clear();
  orderChanges_.clear();
  ++orderGeneration_;
  orderByLocalId_.Clear();
  ordersBySysId_.clear();
  ordersByInstrument_.clear();
  requestByLocalId_.Clear();
  ends_.Clear();
  executes_.clear();
  trades_.clear();
  tradedByLocalId_.clear();
  tradeKeys_.clear();
  ++tradeGeneration_;
  positions_.clear();
  NewPositionListLocked();
  queryPositions_.clear();
  positionQuery_.Close();
  positionDetails_.clear();
  detailQuery_.Close();
  answeredDetails_.clear();
  heldInstruments_.clear();
  instruments_.clear();
  tradingAccount_ = {};
}

// Looks up by local id first, then by number with the same exchange. A record that has neither
// finds nothing.
CThostFtdcOrderFieldEx* OrderBook::FindOrderLocked(const CThostFtdcOrderFieldEx& order) {
  if (!FieldEmpty(order.OrderLocalID)) {
    if (auto* kept = FindOrderByLocalIdLocked(fixed_text::Text(order.OrderLocalID))) return kept;
  }
  const auto* kept = FindOrderBySysIdLocked(fixed_text::Text(order.OrderSysID), [&](const auto& known) {
    return SameField(known.ExchangeID, order.ExchangeID);
  });
  return const_cast<CThostFtdcOrderFieldEx*>(kept);
}

const CThostFtdcInputOrderFieldEx* OrderBook::FindRequestLocked(const char* orderLocalID) const {
  if (orderLocalID == nullptr || *orderLocalID == '\0') return nullptr;
  const std::size_t found =
      requestByLocalId_.Find({orderLocalID, strnlen(orderLocalID, sizeof(CThostFtdcInputOrderFieldEx{}.OrderLocalID))});
  return found == PlaceIndex::npos ? nullptr : &requests_[found];
}

const CThostFtdcInstrumentFieldEx* OrderBook::FindInstrumentLocked(const char* instrumentID) const {
  const auto found = std::find_if(instruments_.begin(), instruments_.end(), [&](const auto& known) {
    // Matches by instrument id alone and returns the first instrument listed, whatever its
    // exchange.
    return CString(fixed_text::Text(known.InstrumentID)) == CString(instrumentID);
  });
  return found == instruments_.end() ? nullptr : &*found;
}

void OrderBook::FillFromInstrumentLocked(CThostFtdcOrderFieldEx& order) const {
  const CThostFtdcInstrumentFieldEx* instrument = FindInstrumentLocked(CString(fixed_text::Text(order.InstrumentID)));
  if (instrument == nullptr) return;
  FillIfEmpty(order.ExchangeID, instrument->ExchangeID);
  FillIfEmpty(order.ProductID, instrument->ProductID);
  FillIfZero(order.StrikePrice, instrument->StrikePrice);
  FillIfZero(order.OptionsType, instrument->OptionsType);
  // InstrumentKind becomes '1' for the options product class and '0' otherwise, but only while it
  // is still '\0'.
  FillIfZero(order.InstrumentKind, instrument->ProductClass == kProductClassOptions ? '1' : '0');
}

// Same fills as for orders, except that trades have no instrument kind.
void OrderBook::FillFromInstrumentLocked(CThostFtdcTradeFieldEx& trade) const {
  const CThostFtdcInstrumentFieldEx* instrument = FindInstrumentLocked(CString(fixed_text::Text(trade.InstrumentID)));
  if (instrument == nullptr) return;
  FillIfEmpty(trade.ExchangeID, instrument->ExchangeID);
  FillIfEmpty(trade.ProductID, instrument->ProductID);
  FillIfZero(trade.StrikePrice, instrument->StrikePrice);
  FillIfZero(trade.OptionsType, instrument->OptionsType);
}

// ---- Position edits of the account bar's trade updates

bool OrderBook::EditPositionDetails(
    const std::function<bool(std::vector<CThostFtdcInvestorPositionDetailFieldEx>&)>& edit) {
  // The edit returns whether it changed the details. Only then are the change count bumped and the
  // held instruments refreshed.
  win32::MutexLock lock(mutex_);
  if (!edit(positionDetails_)) return false;
  ++detailChanges_;
  RefreshHeldInstruments();
  return true;
}

// The edit reports the places it changed. They are appended to the change list, so
// TakeChangedPositions readers receive exactly those rows. No reported place means no change.
bool OrderBook::EditPositions(
    const std::function<void(std::vector<CThostFtdcInvestorPositionFieldEx>&, std::vector<std::size_t>& changed)>&
        edit) {
  win32::MutexLock lock(mutex_);
  std::vector<std::size_t> changed;
  edit(positions_, changed);
  if (changed.empty()) return false;
  positionChanges_.insert(positionChanges_.end(), changed.begin(), changed.end());
  RefreshHeldInstruments();
  return true;
}

// Starts a new list: old change places no longer apply, and the generation bump sends readers a
// full copy.
void OrderBook::NewPositionListLocked() {
  positionChanges_.clear();
  ++positionGeneration_;
}

// Works like TakeChangedOrders over positions: a stale mark gets restart() and every row, and
// otherwise only the places noted since the mark are sent.
void OrderBook::TakeChangedPositions(
    PositionListMark& mark, const std::function<void()>& restart,
    const std::function<void(std::size_t, const CThostFtdcInvestorPositionFieldEx&)>& take) const {
  win32::MutexLock lock(mutex_);
  if (mark.generation != positionGeneration_ || mark.taken > positionChanges_.size()) {
    restart();
    mark.generation = positionGeneration_;
    mark.taken = positionChanges_.size();
    for (std::size_t place = 0; place < positions_.size(); ++place) take(place, positions_[place]);
    return;
  }
  for (; mark.taken < positionChanges_.size(); ++mark.taken) {
    const std::size_t place = positionChanges_[mark.taken];
    take(place, positions_[place]);
  }
}

// Bumps the detail change count alone, leaving the details and held instruments as they are.
void OrderBook::NoteDetailChange() {
  win32::MutexLock lock(mutex_);
  ++detailChanges_;
}

}  // namespace tradecore
