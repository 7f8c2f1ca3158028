#pragma once
// What an order's OrderStatus means, written once for every reader: the ma adapters' reading of
// the counter's codes, the adapters' order flow, the data layer's rule of the orders' ends, its
// status texts and its exercise list, the returns list (its texts, colours and filters, "撤", "追",
// "全部撤单" and the chase's reading of its new order), the senders' resting and closeable sets and
// the money bar's frozen funds and declaration fees. A new status is one row here.
#include <string_view>

namespace order_status {

// The colour class of the returns list's status cell.
enum class Shade { Plain, AllTraded, PartTradedQueueing, PartTradedEnded, Queueing, Cancelled, Void };

// How a chase reads the first word of its new order: not yet the counter's word (it waits), the
// counter did not take the order (it stays and says so), or the counter took it (the chase is done).
enum class Chase { Awaits, Refused, Taken };

// How the exercise list shows an exercise order of the ma counters in this status.
enum class Exercise { Pending, Executed, Cancelled, Refused };

struct Meaning {
  char status;
  const char* text;          // the status as the lists show it
  std::string_view codes;    // the ma counters' status codes that mean it
  bool ended;                // done with: it never works again
  bool works;                // rests at the exchange (the counter sent it there) and may trade now
  bool cancellable;          // the user may cancel or chase it
  bool holds;                // the counter holds back what it may take: funds for a buy or an open,
                             // the position for a close
  bool traded;               // some of it traded: listed under "已成交"
  bool withdrawn;            // ended with a part never traded: listed under "已撤单"
  Shade shade;
  Chase chase;
  Exercise exercise;
  int declarations;          // the declarations it costs at the exchange (the declaration fees)
};

// The text of a status the table does not know.
inline constexpr const char* kUnknownText = "未知状态";

// The statuses by name, for the code that writes one or asks for one.
inline constexpr char kAllTraded = '0';
inline constexpr char kPartTradedQueueing = '1';
inline constexpr char kPartTradedEnded = '2';
inline constexpr char kQueueing = '3';
inline constexpr char kNotQueueing = '4';
inline constexpr char kCancelled = '5';
inline constexpr char kVoid = '6';
inline constexpr char kUnknown = 'a';
inline constexpr char kNotTriggered = 'b';
inline constexpr char kTriggered = 'c';

// The detail texts of an order whose state the counter has not confirmed: a cancel the counter took
// whose end its record has not told yet, and that (or any other state) not told within the wait.
inline constexpr const char* kCancelSentText = "撤单已报";
inline constexpr const char* kStateUnconfirmedText = "状态未确认";
inline constexpr const char* kCancelUnconfirmedText = "撤单已报, 状态未确认";

// Every status the counters and the data layer use. An untriggered condition order ('b') waits at
// the counter: it may be cancelled, but holds nothing back until it is triggered. An order sent and
// not yet answered ('a') may already rest: it holds back, but has no number of the counter's to
// cancel it by. An order that ended with a part never traded is listed as withdrawn, whether a
// cancel, the exchange or the counter's refusal ended it (a refused order reads so on every
// counter). A cancel costs a second declaration; an order the counter refused, none.
inline constexpr Meaning kMeanings[] = {
    // status             text               codes ended  works  cancel holds  traded withdrawn shade                       chase           exercise             declarations
    {kAllTraded,          "全部成交",         "8",  true,  false, false, false, true,  false, Shade::AllTraded,          Chase::Taken,   Exercise::Executed,  1},
    {kPartTradedQueueing, "部分成交",         "4",  false, true,  true,  true,  true,  false, Shade::PartTradedQueueing, Chase::Taken,   Exercise::Pending,   1},
    {kPartTradedEnded,    "部成部撤",         "7",  true,  false, false, false, true,  true,  Shade::PartTradedEnded,    Chase::Taken,   Exercise::Cancelled, 1},
    {kQueueing,           "委托成功",         "3",  false, true,  true,  true,  false, false, Shade::Queueing,           Chase::Taken,   Exercise::Pending,   1},
    {kNotQueueing,        "未成交不在队列中", "5",  true,  false, false, false, false, true,  Shade::Plain,              Chase::Refused, Exercise::Refused,   1},
    {kCancelled,          "已撤单",           "6",  true,  false, false, false, false, true,  Shade::Cancelled,          Chase::Refused, Exercise::Cancelled, 2},
    {kVoid,               "废单",             "9",  true,  false, false, false, false, true,  Shade::Void,               Chase::Refused, Exercise::Refused,   0},
    {kUnknown,            "未知",             "01", false, false, false, true,  false, false, Shade::Plain,              Chase::Awaits,  Exercise::Pending,   1},
    {kNotTriggered,       "尚未触发",         "A",  false, false, true,  false, false, false, Shade::Plain,              Chase::Taken,   Exercise::Pending,   1},
    {kTriggered,          "已触发",           "2",  false, true,  true,  true,  false, false, Shade::Plain,              Chase::Taken,   Exercise::Pending,   1},
    // No counter here sends '7'; the returns list has always shown it grey, beside the void order.
    {'7',                 kUnknownText,       "",   false, false, false, false, false, false, Shade::Void,               Chase::Awaits,  Exercise::Pending,   1},
};

// The meaning of `status`. A status the table does not know means none of it: nothing ended,
// works or holds back; a chase waits on it and an exercise in it is pending; it was declared once.
constexpr Meaning MeaningOf(char status) {
  for (const Meaning& meaning : kMeanings) {
    if (meaning.status == status) return meaning;
  }
  return {status, kUnknownText, {}, false, false, false, false, false, false,
          Shade::Plain, Chase::Awaits, Exercise::Pending, 1};
}

constexpr bool Ended(char status) { return MeaningOf(status).ended; }
constexpr bool Works(char status) { return MeaningOf(status).works; }
constexpr bool Cancellable(char status) { return MeaningOf(status).cancellable; }
constexpr bool Holds(char status) { return MeaningOf(status).holds; }

// The status a ma counter's status code means; a blank for a code no status has.
constexpr char OfCounterCode(char code) {
  for (const Meaning& meaning : kMeanings) {
    if (meaning.codes.find(code) != std::string_view::npos) return meaning.status;
  }
  return ' ';
}

// What works or may be cancelled has not ended; what works holds back; only what ended is
// withdrawn; a chase's new order that ended untraded was not taken; an exercise is pending exactly
// while its order has not ended; no counter code means two statuses.
constexpr bool Consistent() {
  for (const Meaning& meaning : kMeanings) {
    if (meaning.ended && (meaning.works || meaning.cancellable || meaning.holds)) return false;
    if (meaning.works && !meaning.holds) return false;
    if (meaning.withdrawn && !meaning.ended) return false;
    if (meaning.ended && !meaning.traded && meaning.chase != Chase::Refused) return false;
    if ((meaning.exercise == Exercise::Pending) == meaning.ended) return false;
    for (const char code : meaning.codes) {
      if (OfCounterCode(code) != meaning.status) return false;
    }
  }
  return true;
}
static_assert(Consistent());

}  // namespace order_status
