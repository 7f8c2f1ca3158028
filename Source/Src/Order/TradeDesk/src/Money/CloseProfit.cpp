// The day's close profit: closes valued against yesterday's positions at the pre-settlement price
// and against the day's opens, first in first out by trade time.
#include <algorithm>
#include <array>
#include <cstdint>
#include <string_view>
#include <deque>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "InstrumentFacts.h"
#include "TradeBook.h"
#include "TradeCore/AccountQueries.h"
#include "TradeCore/TradeCore.h"
#include "TradeDesk/CommonKeyDefs.h"
#include "Win32/FixedText.h"

namespace {

bool LongPosition(char posiDirection) { return posiDirection == '2' || posiDirection == 'L'; }
bool ShortPosition(char posiDirection) { return posiDirection == '3' || posiDirection == 'S'; }

}  // namespace

// What the kept matching holds (named: a kept member's types must not be file-local).
namespace close_matching {

// The opens of one instrument and direction in trade order, with what is left of each.
struct OpenQueue {
  struct Open {
    double price;
    int volume;
  };
  std::deque<Open> opens;
};

// What a close reads of yesterday's position: its side and the volume still left of it.
struct YesterdayPosition {
  char posiDirection;
  int ydPosition;
  bool operator==(const YesterdayPosition&) const = default;
};

// Yesterday's positions of the traded instruments (by the book's number), in list order.
using YesterdayList = std::vector<std::pair<int, YesterdayPosition>>;

}  // namespace close_matching

using tradedesk::money::FactsCache;
using tradedesk::money::InstrumentFacts;
using tradedesk::money::TradeBook;
using close_matching::OpenQueue;
using close_matching::YesterdayList;
using close_matching::YesterdayPosition;

// The day's trades as the matching reads them: each trade small and side by side, with its
// instrument as a number, and the trades' order in time. Kept between calls and grown by the
// trades TradeCore adds, so that a call reads no trade twice and sorts only the new ones.
struct tradedesk::money::TradeBook {
  // What the matching reads of a trade.
  struct HeldTrade {
    double price;
    int volume;
    int instrument;
    char direction;
    char offset;
  };

  // A trade's place in time: its time and id as big-endian words of zero-padded bytes (so that the
  // words compare as the byte strings do, a shorter text first) and its index in the list.
  struct TradeOrder {
    std::array<std::uint64_t, 5> words{};  // two of the time, three of the id
    std::size_t index = 0;

    static void Pack(std::string_view text, std::uint64_t* words, std::size_t count) {
      for (std::size_t at = 0; at < count * 8; ++at) {
        const auto byte = at < text.size() ? static_cast<unsigned char>(text[at]) : 0u;
        words[at / 8] = (words[at / 8] << 8) | byte;
      }
    }
    static TradeOrder Of(const CThostFtdcTradeFieldEx& trade, std::size_t index) {
      static_assert(sizeof(trade.TradeTime) <= 16 && sizeof(trade.TradeID) <= 24);
      TradeOrder key;
      Pack(fixed_text::Text(trade.TradeTime), key.words.data(), 2);
      Pack(fixed_text::Text(trade.TradeID), key.words.data() + 2, 3);
      key.index = index;
      return key;
    }
    bool operator<(const TradeOrder& other) const {
      if (words != other.words) return words < other.words;
      return index < other.index;  // equal keys keep their list order
    }
  };

  TradeListMark mark;
  // Grows whenever a trade already in `order` may have moved: the list was taken again, or a new
  // trade went in before an old one in time.
  unsigned long long reorders = 0;
  std::unordered_map<std::string, int> instrumentIds;
  std::vector<std::string> instrumentNames;
  std::vector<HeldTrade> held;
  std::vector<TradeOrder> order;  // sorted
  // Per instrument, the money of its buys and of its sells (volume times price, trades of a
  // volume above 0): the premium is these times the multiple.
  std::vector<double> bought;
  std::vector<double> sold;

  void Restart() {
    ++reorders;
    instrumentIds.clear();
    instrumentNames.clear();
    held.clear();
    order.clear();
    bought.clear();
    sold.clear();
  }
  void Take(const CThostFtdcTradeFieldEx& trade) {
    const auto inserted = instrumentIds.emplace(std::string(fixed_text::Text(trade.InstrumentID)),
                                                static_cast<int>(instrumentNames.size()));
    if (inserted.second) {
      instrumentNames.push_back(inserted.first->first);
      bought.push_back(0);
      sold.push_back(0);
    }
    const int instrument = inserted.first->second;
    order.push_back(TradeOrder::Of(trade, held.size()));
    held.push_back({trade.Price, trade.Volume, instrument, trade.Direction, trade.OffsetFlag});
    if (trade.Volume > 0) (trade.Direction == '1' ? sold : bought)[instrument] += trade.Volume * trade.Price;
  }
  // Takes what TradeCore added since and puts the new trades in their places in time.
  void Update() {
    std::size_t sorted = order.size();
    Order_TakeNewTrades(
        mark,
        [this, &sorted] {
          Restart();
          sorted = 0;
        },
        [this](const CThostFtdcTradeFieldEx& trade) { Take(trade); });
    if (sorted == order.size()) return;
    const auto middle = order.begin() + static_cast<std::ptrdiff_t>(sorted);
    std::sort(middle, order.end());
    // New trades later than every trade before (the usual case) are in place already.
    if (sorted == 0 || !(*middle < order[sorted - 1])) return;
    ++reorders;
    std::inplace_merge(order.begin(), middle, order.end());
  }

  // The matching of the closes, kept between calls and carried on with the trades added after
  // every trade before in time.
  struct CloseMatch;
  struct DropCloseMatch {
    void operator()(CloseMatch* match) const;
  };
  std::unique_ptr<CloseMatch, DropCloseMatch> match;
};

namespace {

using HeldTrade = TradeBook::HeldTrade;
using TradeOrder = TradeBook::TradeOrder;

// Yesterday's positions of the traded instruments, read where TradeCore keeps them.
YesterdayList YesterdayPositions(const TradeBook& book) {
  YesterdayList positions;
  std::string instrument;
  Order_ReadQueryPositionFieldList([&](const CThostFtdcInvestorPositionFieldEx& position) {
    if (position.YdPosition <= 0) return;
    instrument.assign(fixed_text::Text(position.InstrumentID));
    const auto id = book.instrumentIds.find(instrument);
    if (id != book.instrumentIds.end()) {
      positions.push_back({id->second, YesterdayPosition{position.PosiDirection, position.YdPosition}});
    }
  });
  return positions;
}

// A close against the first opposite position of yesterday with volume left: what it uses of it
// comes off `remaining` and the position; its profit at the pre-settlement price. A missing price
// is read once from the quotes; still none: the volume is used up and adds nothing (valuing it at
// 0 would count the whole price as profit).
double CloseAgainstYesterday(tradedesk::PriceCaches& prices, const std::string& instrumentName, const HeldTrade& trade,
                             double multiple, std::vector<YesterdayPosition>& candidates, int& remaining,
                             bool& unpriced) {
  const bool buy = trade.direction == '0';
  for (YesterdayPosition& position : candidates) {
    const bool opposite = buy ? ShortPosition(position.posiDirection) : LongPosition(position.posiDirection);
    if (position.ydPosition <= 0 || !opposite) continue;
    const CString instrument(instrumentName);
    double pre = 0;
    bool priced = prices.FindSettlementPrice(instrument, pre);
    if (!priced) {
      prices.FetchSettlementPrice(instrument);
      priced = prices.FindSettlementPrice(instrument, pre);
    }
    const int used = std::min(remaining, position.ydPosition);
    position.ydPosition -= used;
    remaining -= used;
    if (!priced) unpriced = true;
    return priced ? (buy ? pre - trade.price : trade.price - pre) * used * multiple : 0.0;
  }
  return 0.0;
}

// The rest of a close against the day's opens of the other direction, earliest first.
void CloseAgainstOpens(const HeldTrade& trade, double multiple, OpenQueue& queue, int& remaining, double& profit) {
  const bool buy = trade.direction == '0';
  while (remaining > 0 && !queue.opens.empty()) {
    OpenQueue::Open& open = queue.opens.front();
    const int used = std::min(remaining, open.volume);
    profit += (buy ? open.price - trade.price : trade.price - open.price) * used * multiple;
    open.volume -= used;
    remaining -= used;
    if (open.volume == 0) queue.opens.pop_front();
  }
}

}  // namespace

// The closes matched in time order: each against yesterday's positions, then against the opens
// of the day in their queue, earliest first. A close left with volume waits for the opens that
// come later in time (the day's opens all count, whether before or after the close), and its
// profit goes on from where it stood, so that the figures are those of matching the whole day at
// once. Only trades after every trade matched are carried on with; anything else the matching
// read (the trades' order, yesterday's positions, the instruments' facts, the cached settlement
// prices, a close left unpriced) changed means the day is matched again.
struct TradeBook::CloseMatch {
  struct Waiting {
    std::size_t close;  // its place in `profits`
    double price;
    double multiple;
    int remaining;
    bool buy;
  };

  unsigned long long reorders = ~0ULL;
  unsigned long long records = ~0ULL;
  unsigned long long settlements = ~0ULL;
  bool unpriced = false;
  YesterdayList yesterdayRead;
  std::size_t matched = 0;  // places of the book's order taken
  std::vector<std::vector<YesterdayPosition>> yesterday;  // by instrument: what is left
  std::vector<OpenQueue> opens;                           // by instrument * 2 + direction
  std::vector<std::deque<Waiting>> waiting;               // closes waiting on each queue
  std::vector<double> profits;                            // by close, in time order
  std::vector<InstrumentFacts> facts;                     // by instrument

  void Restart(YesterdayList read) {
    yesterdayRead = std::move(read);
    unpriced = false;
    matched = 0;
    yesterday.clear();
    opens.clear();
    waiting.clear();
    profits.clear();
    facts.clear();
  }
  void Grow(const TradeBook& book, FactsCache& factsCache) {
    const std::size_t count = book.instrumentNames.size();
    if (facts.size() >= count) return;
    const std::size_t from = facts.size();
    yesterday.resize(count);
    opens.resize(count * 2);
    waiting.resize(count * 2);
    for (std::size_t id = from; id < count; ++id) facts.push_back(factsCache.Of(book.instrumentNames[id]));
    for (const auto& [id, position] : yesterdayRead) {
      if (static_cast<std::size_t>(id) >= from) yesterday[static_cast<std::size_t>(id)].push_back(position);
    }
  }
  // The closes waiting on a queue take the opens it holds now.
  void Release(std::size_t queueIndex) {
    std::deque<Waiting>& closes = waiting[queueIndex];
    OpenQueue& queue = opens[queueIndex];
    while (!closes.empty() && !queue.opens.empty()) {
      Waiting& close = closes.front();
      double& profit = profits[close.close];
      while (close.remaining > 0 && !queue.opens.empty()) {
        OpenQueue::Open& open = queue.opens.front();
        const int used = std::min(close.remaining, open.volume);
        profit += (close.buy ? open.price - close.price : close.price - open.price) * used * close.multiple;
        open.volume -= used;
        close.remaining -= used;
        if (open.volume == 0) queue.opens.pop_front();
      }
      if (close.remaining == 0) closes.pop_front();
    }
  }
  void Take(tradedesk::PriceCaches& prices, const TradeBook& book, const HeldTrade& trade) {
    const auto id = static_cast<std::size_t>(trade.instrument);
    const bool buy = trade.direction == '0';
    if (trade.offset == '0') {
      if (trade.volume <= 0 || (!buy && trade.direction != '1')) return;
      const std::size_t queueIndex = id * 2 + (buy ? 0 : 1);
      opens[queueIndex].opens.push_back({trade.price, trade.volume});
      Release(queueIndex);
      return;
    }
    const InstrumentFacts& fact = facts[id];
    if (fact.Option() || (!buy && trade.direction != '1')) return;
    int remaining = trade.volume;
    const double multiple = fact.multiple;
    double profit =
        CloseAgainstYesterday(prices, book.instrumentNames[id], trade, multiple, yesterday[id], remaining, unpriced);
    const std::size_t queueIndex = id * 2 + (buy ? 1 : 0);
    CloseAgainstOpens(trade, multiple, opens[queueIndex], remaining, profit);
    profits.push_back(profit);
    if (remaining > 0) waiting[queueIndex].push_back({profits.size() - 1, trade.price, multiple, remaining, buy});
  }
};

void TradeBook::DropCloseMatch::operator()(CloseMatch* closeMatch) const { delete closeMatch; }

double tradedesk::money::GetClosePositionProfit_CTP(KeptTradeBook& kept, PriceCaches& prices) {
  TradeBook& book = UpToDate(kept);
  if (book.match == nullptr) book.match.reset(new TradeBook::CloseMatch);
  TradeBook::CloseMatch& match = *book.match;
  YesterdayList yesterday = YesterdayPositions(book);
  const unsigned long long records = Order_GetInstrumentRecordChangeCount();
  if (match.reorders != book.reorders || match.records != records || match.settlements != prices.SettlementChanges() ||
      match.unpriced || match.yesterdayRead != yesterday) {
    match.Restart(std::move(yesterday));
    match.reorders = book.reorders;
    match.records = records;
  }
  FactsCache factsCache;
  match.Grow(book, factsCache);
  for (; match.matched < book.order.size(); ++match.matched) {
    match.Take(prices, book, book.held[book.order[match.matched].index]);
  }
  // Fetches of missing prices made here are the matching's own.
  match.settlements = prices.SettlementChanges();
  double total = 0;
  for (const double profit : match.profits) total += profit;
  return total;
}

void tradedesk::money::DropTradeBook::operator()(TradeBook* book) const { delete book; }

TradeBook& tradedesk::money::UpToDate(KeptTradeBook& kept) {
  if (kept == nullptr) kept.reset(new TradeBook);
  kept->Update();
  return *kept;
}

double tradedesk::money::GetPremium(KeptTradeBook& kept, double& paid, double& received) {
  paid = 0;
  received = 0;
  const TradeBook& book = UpToDate(kept);
  FactsCache facts;
  for (std::size_t id = 0; id < book.instrumentNames.size(); ++id) {
    const InstrumentFacts& fact = facts.Of(book.instrumentNames[id]);
    if (!fact.Option()) continue;
    paid += book.bought[id] * fact.multiple;
    received += book.sold[id] * fact.multiple;
  }
  return received - paid;
}
