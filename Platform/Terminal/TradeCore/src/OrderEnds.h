#pragma once
// The ends of the orders the book keeps, and the one rule a record of an order is taken by: an
// order the counter's own record ended (all traded, cancelled, refused) never works again. A
// record that says it works after that is older than the end (an order query's answer taken
// before it, a return that came late), and the end stands. An order query's answer that nobody
// awaits any more (a refresh's whose wait ran out, or after a later refresh went out) tells of an
// earlier moment: it adds an order the book does not keep and may end one, but changes a kept
// order in no other way. On the ma counters the cancelled return their adapters build from a
// cancel's answer says only that the counter took the cancel: the order keeps the state the
// counter's last record gave it, and the cancel is noted beside it until the counter's record
// tells the end. Kept under the lock of the book it guards.
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "CounterBridge/ThostFtdcTraderApiEx.h"

namespace tradecore {

// Where a record of an order comes from.
enum class OrderSource {
  Return,        // a return of the counter's own
  CancelAnswer,  // the cancelled return the ma counters' adapters build from a cancel's answer
  AwaitedQuery,  // a row of the answer of an order query awaited now (a refresh's) or of TradeCore's
                 // own order query, which is a record of the moment it was answered
  LateQuery,     // a row of a refresh's answer that nobody awaits
};

// The source of an order return on a counter of `counterType`: the ma counters' adapters pass on no
// return the counter pushes, so a cancelled one there is the one built from a cancel's answer.
OrderSource SourceOfReturn(int counterType, char status);

class OrderEnds {
 public:
  // What the book makes of a record of an order.
  struct Verdict {
    bool taken = false;        // false: the book keeps the order as it is, and nobody is told
    bool ends = false;         // the record is the counter's own word that the order ended
    bool endedNow = false;     // and the order of its local id was not known ended before
    bool provisional = false;  // a ma cancel's answer: the order keeps its state, the cancel is noted
  };
  // Settles `record` of an order the book keeps already (`kept`) or not. An ended order the book
  // no longer keeps (a refresh cleared its list) is listed as it ended: the record takes the end's
  // status, volumes and status text.
  Verdict Settle(CThostFtdcOrderFieldEx& record, bool kept, OrderSource source);
  // An end TradeCore notes itself: the order's request refused, or the order found never to have
  // reached the counter.
  void NoteEnd(const CThostFtdcOrderFieldEx& order);
  // Whether the counter took a cancel of the order of `localID` whose end its record has not told.
  bool CancelAwaited(std::string_view localID) const;
  // A new order is kept under `localID`: what an earlier order of that id ended as is not its.
  void Forget(std::string_view localID);
  // Forgets every end (the orders of a new session are listed afresh).
  void Clear();

 private:
  // The record that ended the order of `localID`, unless `sysID` numbers another order (a record
  // before the counter numbered the order has no number yet); null when none.
  const CThostFtdcOrderFieldEx* Find(std::string_view localID, std::string_view sysID) const;
  // Keeps the record as its order's end; false for a record without a local id, which is not kept.
  bool Keep(const CThostFtdcOrderFieldEx& record);

  std::unordered_map<std::string, CThostFtdcOrderFieldEx> ends_;  // the ending records, by local id
  std::unordered_set<std::string> cancelsAwaited_;  // local ids of orders with a cancel taken, not yet ended
};

}  // namespace tradecore
