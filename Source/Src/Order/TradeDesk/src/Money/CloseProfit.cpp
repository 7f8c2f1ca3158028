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

#include "AccountMoneyCore.h"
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

}  // namespace

// The day's trades as the matching reads them: each trade small and side by side, with its
// instrument as a number, and the trades' order in time. Kept between calls and grown by the
// trades TradeCore adds, so that a call reads no trade twice and sorts only the new ones.
struct AccountMoneyCore::TradeBook {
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
  std::unordered_map<std::string, int> instrumentIds;
  std::vector<std::string> instrumentNames;
  std::vector<HeldTrade> held;
  std::vector<TradeOrder> order;  // sorted
  // Per instrument, the money of its buys and of its sells (volume times price, trades of a
  // volume above 0): the premium is these times the multiple.
  std::vector<double> bought;
  std::vector<double> sold;

  void Restart() {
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
    std::inplace_merge(order.begin(), middle, order.end());
  }
};

namespace {

using HeldTrade = AccountMoneyCore::TradeBook::HeldTrade;
using TradeOrder = AccountMoneyCore::TradeBook::TradeOrder;

// Every open of the day, queued by instrument and direction (instrument * 2 + direction) in trade
// order: a close uses the earliest first, whether it came before or after the close.
std::vector<OpenQueue> QueueOpens(const AccountMoneyCore::TradeBook& book) {
  std::vector<OpenQueue> opens(book.instrumentNames.size() * 2);
  for (const TradeOrder& key : book.order) {
    const HeldTrade& trade = book.held[key.index];
    if (trade.offset != '0' || trade.volume <= 0 || (trade.direction != '0' && trade.direction != '1')) continue;
    opens[trade.instrument * 2 + (trade.direction - '0')].opens.push_back({trade.price, trade.volume});
  }
  return opens;
}

// What a close reads of yesterday's position: its side and the volume still left of it.
struct YesterdayPosition {
  char posiDirection;
  int ydPosition;
};

// Yesterday's positions of each traded instrument, in list order, read where TradeCore keeps them.
std::vector<std::vector<YesterdayPosition>> PositionsByInstrument(const AccountMoneyCore::TradeBook& book) {
  std::vector<std::vector<YesterdayPosition>> positionsOf(book.instrumentNames.size());
  std::string instrument;
  Order_ReadQueryPositionFieldList([&](const CThostFtdcInvestorPositionFieldEx& position) {
    if (position.YdPosition <= 0) return;
    instrument.assign(fixed_text::Text(position.InstrumentID));
    const auto id = book.instrumentIds.find(instrument);
    if (id != book.instrumentIds.end()) positionsOf[id->second].push_back({position.PosiDirection, position.YdPosition});
  });
  return positionsOf;
}

// A close against the first opposite position of yesterday with volume left: what it uses of it
// comes off `remaining` and the position; its profit at the pre-settlement price. A missing price
// is read once from the quotes; still none: the volume is used up and adds nothing (valuing it at
// 0 would count the whole price as profit).
double CloseAgainstYesterday(AccountMoneyCore& core, const std::string& instrumentName, const HeldTrade& trade,
                             double multiple, std::vector<YesterdayPosition>& candidates, int& remaining) {
  const bool buy = trade.direction == '0';
  for (YesterdayPosition& position : candidates) {
    const bool opposite = buy ? ShortPosition(position.posiDirection) : LongPosition(position.posiDirection);
    if (position.ydPosition <= 0 || !opposite) continue;
    const CString instrument(instrumentName);
    double pre = 0;
    bool priced = core.FindSettlementPrice(instrument, pre);
    if (!priced) {
      core.FetchSettlementPrice(instrument);
      priced = core.FindSettlementPrice(instrument, pre);
    }
    const int used = std::min(remaining, position.ydPosition);
    position.ydPosition -= used;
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
  const TradeBook& book = KeptTradeBook();
  std::vector<OpenQueue> opens = QueueOpens(book);
  std::vector<std::vector<YesterdayPosition>> positionsOf = PositionsByInstrument(book);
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
    double profit = CloseAgainstYesterday(*this, book.instrumentNames[trade.instrument], trade, multiple,
                                          positionsOf[trade.instrument], remaining);
    CloseAgainstOpens(trade, multiple, opens[trade.instrument * 2 + (buy ? 1 : 0)], remaining, profit);
    total += profit;
  }
  return total;
}

void AccountMoneyCore::DropTradeBook::operator()(TradeBook* book) const { delete book; }

AccountMoneyCore::TradeBook& AccountMoneyCore::KeptTradeBook() {
  if (tradeBook_ == nullptr) tradeBook_.reset(new TradeBook);
  tradeBook_->Update();
  return *tradeBook_;
}

double AccountMoneyCore::GetPremium(double& paid, double& received) {
  paid = 0;
  received = 0;
  const TradeBook& book = KeptTradeBook();
  FactsCache facts;
  for (std::size_t id = 0; id < book.instrumentNames.size(); ++id) {
    const InstrumentFacts& fact = facts.Of(book.instrumentNames[id]);
    if (!fact.Option()) continue;
    paid += book.bought[id] * fact.multiple;
    received += book.sold[id] * fact.multiple;
  }
  return received - paid;
}
