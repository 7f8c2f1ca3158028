// The day's close profit: closes valued against yesterday's positions at the pre-settlement price
// and against the day's opens, first in first out by trade time.
#include <algorithm>
#include <array>
#include <cstdint>
#include <string_view>
#include <deque>
#include <string>
#include <unordered_map>
#include <vector>

#include "Account/AccountMoneyCore.h"
#include "TradeCore/TradeCore.h"
#include "TradeDesk/CommonKeyDefs.h"
#include "Win32/FixedText.h"

namespace {

bool LongPosition(char posiDirection) { return posiDirection == '2' || posiDirection == 'L'; }
bool ShortPosition(char posiDirection) { return posiDirection == '3' || posiDirection == 'S'; }

// The opens of one instrument and direction in trade order, with what is left of each.
struct OpenQueue {
  struct Open {
    double price;
    int volume;
  };
  std::deque<Open> opens;
};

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

// The day's trades as the matching reads them: each trade small and side by side, with its
// instrument as a number, and the trades' order in time.
struct TradeBook {
  std::unordered_map<std::string, int> instrumentIds;
  std::vector<std::string> instrumentNames;
  std::vector<HeldTrade> held;
  std::vector<TradeOrder> order;  // sorted
};

// One pass in list order; the records are not touched again.
TradeBook ReadTradeBook(const std::vector<CThostFtdcTradeFieldEx>& trades) {
  TradeBook book;
  book.held.resize(trades.size());
  book.order.resize(trades.size());
  for (std::size_t index = 0; index < trades.size(); ++index) {
    const CThostFtdcTradeFieldEx& trade = trades[index];
    const auto inserted = book.instrumentIds.emplace(std::string(fixed_text::Text(trade.InstrumentID)),
                                                     static_cast<int>(book.instrumentNames.size()));
    if (inserted.second) book.instrumentNames.push_back(inserted.first->first);
    book.held[index] = {trade.Price, trade.Volume, inserted.first->second, trade.Direction, trade.OffsetFlag};
    book.order[index] = TradeOrder::Of(trade, index);
  }
  std::sort(book.order.begin(), book.order.end());
  return book;
}

// Every open of the day, queued by instrument and direction (instrument * 2 + direction) in trade
// order: a close uses the earliest first, whether it came before or after the close.
std::vector<OpenQueue> QueueOpens(const TradeBook& book) {
  std::vector<OpenQueue> opens(book.instrumentNames.size() * 2);
  for (const TradeOrder& key : book.order) {
    const HeldTrade& trade = book.held[key.index];
    if (trade.offset != '0' || trade.volume <= 0 || (trade.direction != '0' && trade.direction != '1')) continue;
    opens[trade.instrument * 2 + (trade.direction - '0')].opens.push_back({trade.price, trade.volume});
  }
  return opens;
}

// Yesterday's positions of each traded instrument, in list order.
std::vector<std::vector<std::size_t>> PositionsByInstrument(
    const TradeBook& book, const std::vector<CThostFtdcInvestorPositionFieldEx>& positions) {
  std::vector<std::vector<std::size_t>> positionsOf(book.instrumentNames.size());
  for (std::size_t index = 0; index < positions.size(); ++index) {
    const auto id = book.instrumentIds.find(std::string(fixed_text::Text(positions[index].InstrumentID)));
    if (id != book.instrumentIds.end()) positionsOf[id->second].push_back(index);
  }
  return positionsOf;
}

// A close against the first opposite position of yesterday with volume left: what it uses of it
// comes off `remaining` and the position; its profit at the pre-settlement price. A missing price
// is read once from the quotes; still none: the volume is used up and adds nothing (valuing it at
// 0 would count the whole price as profit).
double CloseAgainstYesterday(AccountMoneyCore& core, const std::string& instrumentName, const HeldTrade& trade,
                             double multiple, std::vector<CThostFtdcInvestorPositionFieldEx>& positions,
                             const std::vector<std::size_t>& candidates, int& remaining) {
  const bool buy = trade.direction == '0';
  for (std::size_t index : candidates) {
    CThostFtdcInvestorPositionFieldEx& position = positions[index];
    const bool opposite = buy ? ShortPosition(position.PosiDirection) : LongPosition(position.PosiDirection);
    if (position.YdPosition <= 0 || !opposite) continue;
    const CString instrument(instrumentName);
    double pre = 0;
    bool priced = core.FindSettlementPrice(instrument, pre);
    if (!priced) {
      core.FetchSettlementPrice(instrument);
      priced = core.FindSettlementPrice(instrument, pre);
    }
    const int used = std::min(remaining, position.YdPosition);
    position.YdPosition -= used;
    remaining -= used;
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

double AccountMoneyCore::GetClosePositionProfit_CTP() {
  // The list's room is kept between calls: a busy day's list is large.
  std::vector<CThostFtdcTradeFieldEx>& trades = tradeCopy_;
  Order_GetTradeList(trades);
  std::vector<CThostFtdcInvestorPositionFieldEx> positions;
  Order_GetQueryPositionFieldList(positions);

  const TradeBook book = ReadTradeBook(trades);
  std::vector<OpenQueue> opens = QueueOpens(book);
  const std::vector<std::vector<std::size_t>> positionsOf = PositionsByInstrument(book, positions);
  FactsCache factsCache;
  std::vector<const InstrumentFacts*> facts(book.instrumentNames.size());
  for (std::size_t id = 0; id < book.instrumentNames.size(); ++id) facts[id] = &factsCache.Of(book.instrumentNames[id]);

  double total = 0;
  for (const TradeOrder& key : book.order) {
    const HeldTrade& trade = book.held[key.index];
    const InstrumentFacts& fact = *facts[trade.instrument];
    if (fact.Option() || trade.offset == '0') continue;
    const bool buy = trade.direction == '0';
    if (!buy && trade.direction != '1') continue;
    int remaining = trade.volume;
    const double multiple = fact.multiple;
    double profit = CloseAgainstYesterday(*this, book.instrumentNames[trade.instrument], trade, multiple, positions,
                                          positionsOf[trade.instrument], remaining);
    CloseAgainstOpens(trade, multiple, opens[trade.instrument * 2 + (buy ? 1 : 0)], remaining, profit);
    total += profit;
  }
  return total;
}
