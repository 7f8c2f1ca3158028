#pragma once
// The lists TradeCore keeps: today's orders (kept before they are sent, then updated by the
// counter's returns and query answers), trades, positions, position details, instruments and the
// last funds answer.
#include <atomic>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "CounterBridge/ThostFtdcTraderApiEx.h"
#include "TradeCore/TradeCore.h"
#include "TradeCore/TradeCoreRecords.h"
#include "ListRequest.h"
#include "OrderEnds.h"
#include "PlaceIndex.h"
#include "Win32/LargePages.h"
#include "Win32/Mutex.h"

namespace tradecore {

class OrderBook {
 public:
  // An order about to be sent; waits as status 'a' (unknown) for the counter. The record is kept
  // without its password. An earlier order's end under the same local id is not the new one's.
  void AddPending(const CThostFtdcInputOrderFieldEx& inputOrder, const char* insertDate);
  void AddPending(const CThostFtdcAmericaOptionsExecuteFieldEx& execute);
  // The request of a kept order failed: it is marked cancelled ('5') with the response's text, and
  // ended.
  void MarkFailed(const CThostFtdcInputOrderFieldEx& inputOrder, const CThostFtdcRspInfoFieldEx& rsp);
  void MarkFailed(const CThostFtdcAmericaOptionsExecuteFieldEx& execute, const CThostFtdcRspInfoFieldEx& rsp);

  // The local ids of the orders kept as sent that the counter has not confirmed (status unknown,
  // no order number of the counter's).
  std::vector<std::string> UnconfirmedOrders() const;
  // Of those orders, the ones still unconfirmed after the counter listed its orders of the day
  // never reached it: each is marked cancelled ('5'), nothing left, with `why` as its status text,
  // and ended.
  void RetireUnconfirmed(const std::vector<std::string>& orderLocalIDs, std::string_view why);

  // Completes an insert answer with what the kept request holds and the adapter left empty.
  CThostFtdcInputOrderFieldEx CompleteInsertAnswer(const CThostFtdcInputOrderFieldEx& answer);
  // What a record of an order came to: the order as the book keeps it now, and the verdict of the
  // rule of the orders' ends (OrderEnds.h).
  struct AppliedOrder {
    CThostFtdcOrderFieldEx order{};
    OrderEnds::Verdict verdict;
    bool changed = false;  // the list holds a new order, or a kept one changed
  };
  // Takes an order return or query answer from `source` into the list, completed with what the
  // kept order and the instrument list know and the adapter left empty, unless the rule of the
  // orders' ends keeps the order as it is.
  AppliedOrder ApplyOrder(const CThostFtdcOrderFieldEx& order, OrderSource source);
  // The counter did not answer TradeCore's queries of the kept order of `orderLocalID` within their
  // wait: the order keeps its last confirmed state, and its status text says the state is
  // unconfirmed. False, and `order` untouched, for an order the book does not keep or that ended.
  bool MarkUnconfirmed(std::string_view orderLocalID, CThostFtdcOrderFieldEx& order);
  // A kept order whose state the counter has not confirmed: it has not ended, and a cancel the
  // counter took awaits its end, or its state is unknown ('a'), triggered ('c') or marked
  // unconfirmed; or any that has not ended when the counter did not list its orders (`listed`
  // false: it may have filled or been cancelled meanwhile).
  struct Unsettled {
    std::string localID;
    bool cancelAwaited = false;
  };
  std::vector<Unsettled> UnsettledOrders(bool listed) const;
  // The orders of a new session are listed afresh: no end known of an order before stands.
  void ForgetOrderEnds();
  // What a trade came to.
  struct AppliedTrade {
    bool taken = false;       // false: the list holds the trade already (a counter may deliver one twice)
    CThostFtdcTradeFieldEx trade{};  // completed with its order's local id and the instrument's fields
    bool endedOrder = false;  // it brought its order's traded volume to the order's whole volume
    CThostFtdcOrderFieldEx order{};  // that order, ended all traded, as the book keeps it now
  };
  // Takes a trade. Trades that cover an order's whole volume end the order at once (all traded)
  // for every reader, whatever record of the counter's is still to come.
  AppliedTrade ApplyTrade(const CThostFtdcTradeFieldEx& trade);

  void AddQueryPosition(const CThostFtdcInvestorPositionFieldEx& position);
  // The position query is complete: its answer becomes the position list.
  // Takes the answered positions as the position list; true when a position's used margin changed
  // (or a position came or went).
  bool FinishPositionQuery();
  void ClearQueryPositions();
  // A position query goes out as `requestId`: the answered positions kept so far are dropped, and
  // only that request's answer fills them (a query sent before it, or timed out, fills nothing).
  void BeginPositionQuery(int requestId);
  // What one answer callback of a position query came to.
  struct PositionAnswer {
    bool finished = false;        // the last query's last: its positions became the position list
    bool marginsChanged = false;  // as FinishPositionQuery tells
  };
  PositionAnswer TakeQueryPosition(int requestId, const CThostFtdcInvestorPositionFieldEx* position, bool isLast);
  // The stock counter keeps no opening details: each holding of the position list stands as its
  // own, bought at its average cost, the shares held before today opened before `tradingDay`
  // (yyyymmdd), so the money bar values the holdings at their quotes.
  void HoldingsAsDetails(const std::string& tradingDay);
  void AddPositionDetail(const CThostFtdcInvestorPositionDetailFieldEx& detail);
  // A position detail query goes out as `requestId`: only its answer fills the detail list.
  void BeginPositionDetailQuery(int requestId);
  // One answer callback of a detail query, taken when the answer is the last query's (false when
  // it is not). Its rows are gathered aside and replace the detail list whole at its last one: the
  // details known stay until then, however long the answer takes or if it never comes.
  bool TakePositionDetail(int requestId, const CThostFtdcInvestorPositionDetailFieldEx* detail, bool isLast);
  // Puts a known detail list back (a query that failed): no answer adds to it until the next query.
  void RestorePositionDetails(const std::vector<CThostFtdcInvestorPositionDetailFieldEx>& details);
  void AddInstrument(const CThostFtdcInstrumentFieldEx& instrument);
  void SetTradingAccount(const CThostFtdcTradingAccountFieldEx& account);

  // The volume of the distinct trades the list holds for the order of a local id, in 64 bits.
  long long TradedVolume(std::string_view orderLocalID) const;
  std::vector<CThostFtdcOrderFieldEx> Orders() const;
  // The same into `orders`, whose room is reused.
  void CopyOrders(std::vector<CThostFtdcOrderFieldEx>& orders) const;
  std::vector<CThostFtdcTradeFieldEx> Trades() const;
  // The same into `trades`, whose room is reused: a long list costs no fresh allocation each time.
  void CopyTrades(std::vector<CThostFtdcTradeFieldEx>& trades) const;
  // The lists read in place under the book's lock; `read` must not call the book.
  void ReadOrders(const std::function<void(const CThostFtdcOrderFieldEx&)>& read) const;
  void ReadPositions(const std::function<void(const CThostFtdcInvestorPositionFieldEx&)>& read) const;
  void ReadQueryPositions(const std::function<void(const CThostFtdcInvestorPositionFieldEx&)>& read) const;
  void ReadPositionDetails(const std::function<void(const CThostFtdcInvestorPositionDetailFieldEx&)>& read) const;
  // The orders changed or added since `mark`, with their places (all of them, after `restart`,
  // when the list was cleared since).
  void TakeChangedOrders(OrderListMark& mark, const std::function<void()>& restart,
                         const std::function<void(std::size_t, const CThostFtdcOrderFieldEx&)>& take) const;
  // The trades added since `mark` (all of them, after `restart`, when the list was replaced or
  // cleared since).
  void TakeNewTrades(TradeListMark& mark, const std::function<void()>& restart,
                     const std::function<void(const CThostFtdcTradeFieldEx&)>& take) const;
  // The positions changed or added since `mark`, with their places (all of them, after `restart`,
  // when the list was replaced or cleared since).
  void TakeChangedPositions(
      PositionListMark& mark, const std::function<void()>& restart,
      const std::function<void(std::size_t, const CThostFtdcInvestorPositionFieldEx&)>& take) const;
  std::vector<CThostFtdcInvestorPositionFieldEx> Positions() const;
  // How many times the order, trade or position list was copied whole.
  unsigned long long WholeCopies() const { return wholeCopies_.load(std::memory_order_relaxed); }
  std::vector<CThostFtdcInvestorPositionFieldEx> QueryPositions() const;
  std::vector<CThostFtdcInvestorPositionDetailFieldEx> PositionDetails() const;
  // Whether a position or a held opening trade holds the instrument.
  bool HoldsInstrument(const std::string& instrumentID) const;
  std::vector<CThostFtdcInstrumentFieldEx> Instruments() const;
  CThostFtdcTradingAccountFieldEx TradingAccount() const;
  // Grows with every change of the position detail list.
  unsigned long long DetailChanges() const;
  // The kept order of a local id; false, and `found` untouched, when none.
  bool FindByLocalId(std::string_view orderLocalID, CThostFtdcOrderFieldEx& found) const;
  // The kept order with the counter's order number (of that local id when one has both), else
  // the one of the local id; false when neither is kept.
  bool FindBySysIdOrLocalId(std::string_view orderSysID, std::string_view orderLocalID,
                            CThostFtdcOrderFieldEx& found) const;
  // A resting order of those details, preferring one with `volume` lots open; false when none.
  bool FindResting(std::string_view instrumentID, char direction, char offset, char hedge, int volume,
                   CThostFtdcOrderFieldEx& found) const;

  // Replace the trade list, and the position lists (query answer and list), whole.
  void ReplaceTrades(std::vector<CThostFtdcTradeFieldEx> trades);
  void ReplacePositions(const std::vector<CThostFtdcInvestorPositionFieldEx>& positions);

  void ClearOrders();
  void ClearTrades();
  void ClearPositionDetails();
  void Reset();

  // Changes the position details or the positions in place under the book's lock (a trade that
  // opens or closes); the edit returns whether it changed anything, and only then the held
  // instruments are taken again and the detail change count grows. A position edit notes the
  // places it changed or added in `changed` instead (nothing noted: nothing changed).
  bool EditPositionDetails(const std::function<bool(std::vector<CThostFtdcInvestorPositionDetailFieldEx>&)>& edit);
  bool EditPositions(
      const std::function<void(std::vector<CThostFtdcInvestorPositionFieldEx>&, std::vector<std::size_t>& changed)>&
          edit);
  // Counts a change of the detail list without one (its derived lists are to be built again).
  void NoteDetailChange();

 private:
  CThostFtdcOrderFieldEx* FindOrderLocked(const CThostFtdcOrderFieldEx& order) REQUIRES(mutex_);
  const CThostFtdcInputOrderFieldEx* FindRequestLocked(const char* orderLocalID) const REQUIRES(mutex_);
  const CThostFtdcInstrumentFieldEx* FindInstrumentLocked(const char* instrumentID) const REQUIRES(mutex_);
  void FillFromInstrumentLocked(CThostFtdcOrderFieldEx& order) const REQUIRES(mutex_);
  void FillFromInstrumentLocked(CThostFtdcTradeFieldEx& trade) const REQUIRES(mutex_);

  mutable win32::Mutex mutex_;
  // Appends an order or a request and notes its place by its local id.
  void PushOrderLocked(const CThostFtdcOrderFieldEx& order) REQUIRES(mutex_);
  void PushRequestLocked(const CThostFtdcInputOrderFieldEx& request) REQUIRES(mutex_);
  // Notes that the order at `place` was added or changed.
  void NoteOrderChangeLocked(std::size_t place) REQUIRES(mutex_);
  CThostFtdcOrderFieldEx* FindOrderByLocalIdLocked(std::string_view orderLocalID) REQUIRES(mutex_);
  // The first kept order with the counter's order number that `accept` takes; null when none.
  template <class Accept>
  const CThostFtdcOrderFieldEx* FindOrderBySysIdLocked(std::string_view orderSysID, Accept accept) const
      REQUIRES(mutex_);
  // Notes the place of an order under its counter's order number once it has one.
  void IndexSysIdLocked(std::size_t place) REQUIRES(mutex_);

  // On large pages where the system gives them: the returns of a long day read orders at random.
  std::vector<CThostFtdcInputOrderFieldEx, large_pages::Allocator<CThostFtdcInputOrderFieldEx>> requests_
      GUARDED_BY(mutex_);
  std::vector<CThostFtdcOrderFieldEx, large_pages::Allocator<CThostFtdcOrderFieldEx>> orders_ GUARDED_BY(mutex_);
  // Places in the lists by order local id (the first order of an id): a lookup costs the same
  // however many orders the day holds.
  PlaceIndex requestByLocalId_ GUARDED_BY(mutex_);
  PlaceIndex orderByLocalId_ GUARDED_BY(mutex_);
  // Places of the orders by the counter's order number, in arrival order (one number may come
  // from two exchanges).
  std::unordered_map<std::string, std::vector<std::size_t>> ordersBySysId_ GUARDED_BY(mutex_);
  // Places of the orders of each instrument, in arrival order.
  std::unordered_map<std::string, std::vector<std::size_t>> ordersByInstrument_ GUARDED_BY(mutex_);
  // The places of the orders in the order they were added or changed, and the list's generation
  // (it grows when the list is cleared).
  std::vector<std::size_t> orderChanges_ GUARDED_BY(mutex_);
  unsigned long long orderGeneration_ GUARDED_BY(mutex_) = 0;
  // The ends of the orders, kept when the list is cleared for a refresh: its answer may have been
  // taken before an end.
  OrderEnds ends_ GUARDED_BY(mutex_);
  std::vector<CThostFtdcAmericaOptionsExecuteFieldEx> executes_ GUARDED_BY(mutex_);
  std::vector<CThostFtdcTradeFieldEx> trades_ GUARDED_BY(mutex_);
  // The volume of the kept trades by their order's local id; kept with the trade list.
  std::unordered_map<std::string, long long> tradedByLocalId_ GUARDED_BY(mutex_);
  void CountTradeLocked(const CThostFtdcTradeFieldEx& trade) REQUIRES(mutex_);
  // Ends a working order whose kept trades (counted under `tradesLocalID`) cover its whole volume:
  // all traded, nothing left. False, and the order untouched, otherwise.
  bool EndIfTradedWholeLocked(CThostFtdcOrderFieldEx& order, std::string_view tradesLocalID) REQUIRES(mutex_);
  // The keys (exchange, trade id, direction) of the kept trades with an id, kept with the trade
  // list: a trade delivered again is known without reading the day's trades.
  std::unordered_set<std::string> tradeKeys_ GUARDED_BY(mutex_);
  void KeepTradeLocked(const CThostFtdcTradeFieldEx& trade) REQUIRES(mutex_);
  // Grows whenever trades are replaced or removed.
  unsigned long long tradeGeneration_ GUARDED_BY(mutex_) = 0;
  std::vector<CThostFtdcInvestorPositionFieldEx> positions_ GUARDED_BY(mutex_);
  std::vector<CThostFtdcInvestorPositionFieldEx> queryPositions_ GUARDED_BY(mutex_);
  ListRequest positionQuery_ GUARDED_BY(mutex_);
  ListRequest detailQuery_ GUARDED_BY(mutex_);
  // The rows of the detail query's answer so far, the detail list once its last has come.
  std::vector<CThostFtdcInvestorPositionDetailFieldEx> answeredDetails_ GUARDED_BY(mutex_);
  bool FinishPositionQueryLocked() REQUIRES(mutex_);
  // The places of the positions in the order they were added or changed since the list was last
  // replaced or cleared, which grows its generation.
  std::vector<std::size_t> positionChanges_ GUARDED_BY(mutex_);
  unsigned long long positionGeneration_ GUARDED_BY(mutex_) = 0;
  void NewPositionListLocked() REQUIRES(mutex_);
  std::vector<CThostFtdcInvestorPositionDetailFieldEx> positionDetails_ GUARDED_BY(mutex_);
  // Instruments a position (above 0) or a held opening trade holds; kept with the two lists.
  std::unordered_set<std::string> heldInstruments_ GUARDED_BY(mutex_);
  void RefreshHeldInstruments() REQUIRES(mutex_);
  std::vector<CThostFtdcInstrumentFieldEx> instruments_ GUARDED_BY(mutex_);
  CThostFtdcTradingAccountFieldEx tradingAccount_ GUARDED_BY(mutex_){};
  unsigned long long detailChanges_ GUARDED_BY(mutex_) = 0;
  mutable std::atomic<unsigned long long> wholeCopies_{0};
  void CountWholeCopy() const { wholeCopies_.fetch_add(1, std::memory_order_relaxed); }
};

}  // namespace tradecore
