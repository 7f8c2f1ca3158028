// The day's close profit: closes valued against yesterday's positions at the pre-settlement price
// and against the day's opens, first in first out by trade time.
#include <algorithm>
#include <deque>
#include <string>
#include <unordered_map>

#include "Account/AccountMoneyCore.h"
#include "TradeCore/TradeCore.h"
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

std::string QueueKey(std::string_view instrument, char direction) {
  std::string key(instrument);
  key += '\n';
  key += direction;
  return key;
}

}  // namespace

double AccountMoneyCore::GetClosePositionProfit_CTP() {
  std::vector<CThostFtdcTradeFieldEx> trades;
  Order_GetTradeList(trades);
  std::stable_sort(trades.begin(), trades.end(), [](const CThostFtdcTradeFieldEx& a, const CThostFtdcTradeFieldEx& b) {
    const auto timeA = fixed_text::Text(a.TradeTime);
    const auto timeB = fixed_text::Text(b.TradeTime);
    if (timeA != timeB) return timeA < timeB;
    return fixed_text::Text(a.TradeID) < fixed_text::Text(b.TradeID);
  });
  std::vector<CThostFtdcInvestorPositionFieldEx> positions;
  Order_GetQueryPositionFieldList(positions);

  // Every open of the day, queued by instrument and direction: a close uses the earliest first,
  // whether it came before or after the close.
  std::unordered_map<std::string, OpenQueue> opens;
  for (const CThostFtdcTradeFieldEx& trade : trades) {
    if (trade.OffsetFlag != '0' || trade.Volume <= 0) continue;
    opens[QueueKey(fixed_text::Text(trade.InstrumentID), trade.Direction)].opens.push_back({trade.Price, trade.Volume});
  }
  // Yesterday's positions of each instrument, in list order.
  std::unordered_map<std::string, std::vector<std::size_t>> positionsOf;
  for (std::size_t index = 0; index < positions.size(); ++index) {
    positionsOf[std::string(fixed_text::Text(positions[index].InstrumentID))].push_back(index);
  }

  FactsCache facts;
  double total = 0;
  for (const CThostFtdcTradeFieldEx& trade : trades) {
    const std::string instrument(fixed_text::Text(trade.InstrumentID));
    const InstrumentFacts& fact = facts.Of(instrument);
    if (fact.Option() || trade.OffsetFlag == '0') continue;
    const bool buy = trade.Direction == '0';
    const bool sell = trade.Direction == '1';
    if (!buy && !sell) continue;
    int remaining = trade.Volume;
    const double multiple = fact.multiple;
    double profit = 0;

    const auto held = positionsOf.find(instrument);
    if (held != positionsOf.end()) {
      for (std::size_t index : held->second) {
        CThostFtdcInvestorPositionFieldEx& position = positions[index];
        const bool opposite = buy ? ShortPosition(position.PosiDirection) : LongPosition(position.PosiDirection);
        if (position.YdPosition <= 0 || !opposite) continue;
        // A missing pre-settlement price is read once from the quotes; still none: the volume is
        // used up and adds nothing (valuing it at 0 would count the whole price as profit).
        double pre = 0;
        const bool priced = FindSettlementPrice(CString(instrument), pre) ||
                            (FetchSettlementPrice(CString(instrument)), FindSettlementPrice(CString(instrument), pre));
        const int used = std::min(remaining, position.YdPosition);
        if (priced) profit = (buy ? pre - trade.Price : trade.Price - pre) * used * multiple;
        position.YdPosition -= used;
        remaining -= used;
        break;
      }
    }

    if (remaining > 0) {
      const auto queue = opens.find(QueueKey(instrument, buy ? '1' : '0'));
      if (queue != opens.end()) {
        auto& list = queue->second.opens;
        while (remaining > 0 && !list.empty()) {
          OpenQueue::Open& open = list.front();
          const int used = std::min(remaining, open.volume);
          profit += (buy ? open.price - trade.Price : trade.Price - open.price) * used * multiple;
          open.volume -= used;
          remaining -= used;
          if (open.volume == 0) list.pop_front();
        }
      }
    }
    total += profit;
  }
  return total;
}
