#pragma once
// What an order's OrderStatus means, written once for every reader: the adapters' order flow, the
// data layer's rule of the orders' ends, the returns list (its working filter, "撤", "追" and
// "全部撤单"), the senders' resting and closeable sets and the money bar's frozen funds. Each
// reader keeps its own texts; what a status means is read here.

namespace order_status {

struct Meaning {
  char status;
  bool ended;        // done with: it never works again
  bool works;        // rests at the exchange (the counter sent it there) and may trade now
  bool cancellable;  // the user may cancel or chase it
  bool holds;        // the counter holds back what it may take: funds for a buy or an open, the
                     // position for a close
};

// Every status the counters and the data layer use. An untriggered condition order ('b') waits at
// the counter: it may be cancelled, but holds nothing back until it is triggered. An order sent and
// not yet answered ('a') may already rest: it holds back, but has no number of the counter's to
// cancel it by.
inline constexpr Meaning kMeanings[] = {
    //  status  ended  works  cancellable  holds
    {'0', true, false, false, false},   // all traded
    {'1', false, true, true, true},     // part traded, queueing
    {'2', true, false, false, false},   // part traded, the rest no longer queueing
    {'3', false, true, true, true},     // nothing traded, queueing
    {'4', true, false, false, false},   // nothing traded, not queueing
    {'5', true, false, false, false},   // cancelled
    {'6', true, false, false, false},   // refused by the counter (the ma counters' void order)
    {'a', false, false, false, true},   // unknown: sent, not yet answered
    {'b', false, false, true, false},   // not touched: a condition order waiting for its trigger
    {'c', false, true, true, true},     // touched: sent on to the exchange
};

// The meaning of `status`; a status the table does not know means none of it.
constexpr Meaning MeaningOf(char status) {
  for (const Meaning& meaning : kMeanings) {
    if (meaning.status == status) return meaning;
  }
  return {status, false, false, false, false};
}

constexpr bool Ended(char status) { return MeaningOf(status).ended; }
constexpr bool Works(char status) { return MeaningOf(status).works; }
constexpr bool Cancellable(char status) { return MeaningOf(status).cancellable; }
constexpr bool Holds(char status) { return MeaningOf(status).holds; }

// What works or may be cancelled has not ended; what works holds back.
constexpr bool Consistent() {
  for (const Meaning& meaning : kMeanings) {
    if (meaning.ended && (meaning.works || meaning.cancellable || meaning.holds)) return false;
    if (meaning.works && !meaning.holds) return false;
  }
  return true;
}
static_assert(Consistent());

}  // namespace order_status
