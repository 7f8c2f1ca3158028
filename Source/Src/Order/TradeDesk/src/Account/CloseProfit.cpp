// The day's close profit: closes valued against yesterday's positions at the pre-settlement price
// and against the day's opens, first in first out by trade time.
#include <algorithm>
#include <array>
#include <cstdint>
#include <string_view>
#include <deque>
#include <string>
#include <unordered_map>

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

}  // namespace

double AccountMoneyCore::GetClosePositionProfit_CTP() {
  // The list's room is kept between calls: a busy day's list is large.
  std::vector<CThostFtdcTradeFieldEx>& trades = tradeCopy_;
  Order_GetTradeList(trades);
  std::vector<CThostFtdcInvestorPositionFieldEx> positions;
  Order_GetQueryPositionFieldList(positions);

  // One pass in list order: what the matching reads of each trade, small and side by side, with
  // its instrument as a number, and the sort keys. The records are not touched again.
  std::unordered_map<std::string, int> instrumentIds;
  std::vector<std::string> instrumentNames;
  std::vector<HeldTrade> held(trades.size());
  std::vector<TradeOrder> order(trades.size());
  for (std::size_t index = 0; index < trades.size(); ++index) {
    const CThostFtdcTradeFieldEx& trade = trades[index];
    const auto inserted = instrumentIds.emplace(std::string(fixed_text::Text(trade.InstrumentID)),
                                                static_cast<int>(instrumentNames.size()));
    if (inserted.second) instrumentNames.push_back(inserted.first->first);
    held[index] = {trade.Price, trade.Volume, inserted.first->second, trade.Direction, trade.OffsetFlag};
    order[index] = TradeOrder::Of(trade, index);
  }
  std::sort(order.begin(), order.end());

  // Every open of the day, queued by instrument and direction in trade order: a close uses the
  // earliest first, whether it came before or after the close.
  std::vector<OpenQueue> opens(instrumentNames.size() * 2);
  for (const TradeOrder& key : order) {
    const HeldTrade& trade = held[key.index];
    if (trade.offset != '0' || trade.volume <= 0 || (trade.direction != '0' && trade.direction != '1')) continue;
    opens[trade.instrument * 2 + (trade.direction - '0')].opens.push_back({trade.price, trade.volume});
  }
  // Yesterday's positions of each traded instrument, in list order.
  std::vector<std::vector<std::size_t>> positionsOf(instrumentNames.size());
  for (std::size_t index = 0; index < positions.size(); ++index) {
    const auto id = instrumentIds.find(std::string(fixed_text::Text(positions[index].InstrumentID)));
    if (id != instrumentIds.end()) positionsOf[id->second].push_back(index);
  }
  FactsCache factsCache;
  std::vector<const InstrumentFacts*> facts(instrumentNames.size());
  for (std::size_t id = 0; id < instrumentNames.size(); ++id) facts[id] = &factsCache.Of(instrumentNames[id]);

  double total = 0;
  for (const TradeOrder& key : order) {
    const HeldTrade& trade = held[key.index];
    const InstrumentFacts& fact = *facts[trade.instrument];
    if (fact.Option() || trade.offset == '0') continue;
    const bool buy = trade.direction == '0';
    const bool sell = trade.direction == '1';
    if (!buy && !sell) continue;
    int remaining = trade.volume;
    const double multiple = fact.multiple;
    double profit = 0;

    for (std::size_t index : positionsOf[trade.instrument]) {
      CThostFtdcInvestorPositionFieldEx& position = positions[index];
      const bool opposite = buy ? ShortPosition(position.PosiDirection) : LongPosition(position.PosiDirection);
      if (position.YdPosition <= 0 || !opposite) continue;
      // A missing pre-settlement price is read once from the quotes; still none: the volume is
      // used up and adds nothing (valuing it at 0 would count the whole price as profit).
      const CString instrument(instrumentNames[trade.instrument]);
      double pre = 0;
      bool priced = FindSettlementPrice(instrument, pre);
      if (!priced) {
        FetchSettlementPrice(instrument);
        priced = FindSettlementPrice(instrument, pre);
      }
      const int used = std::min(remaining, position.YdPosition);
      if (priced) profit = (buy ? pre - trade.price : trade.price - pre) * used * multiple;
      position.YdPosition -= used;
      remaining -= used;
      break;
    }

    auto& queue = opens[trade.instrument * 2 + (buy ? 1 : 0)].opens;
    while (remaining > 0 && !queue.empty()) {
      OpenQueue::Open& open = queue.front();
      const int used = std::min(remaining, open.volume);
      profit += (buy ? open.price - trade.price : trade.price - open.price) * used * multiple;
      open.volume -= used;
      remaining -= used;
      if (open.volume == 0) queue.pop_front();
    }
    total += profit;
  }
  return total;
}
