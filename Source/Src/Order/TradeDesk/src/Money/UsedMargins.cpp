// Used margin by the counter's figures, own-rate margin by the client's rates, and the margins of
// today's details the counter has not valued yet.
#include <algorithm>
#include <map>
#include <string>
#include <unordered_map>

#include "MoneyFigures.h"
#include "CounterIds.h"
#include "KeptPositions.h"
#include "RunningSum.h"
#include "TradeCore/OrderPanelData.h"
#include "TradeCore/OrderPanelQueries.h"
#include "TradeCore/TradeCore.h"
#include "TradeDesk/CommonKeyDefs.h"
#include "Win32/FixedText.h"

namespace {

constexpr double kUsableMargin = 0.000001;
constexpr int kFuturesKind = 9;
constexpr int kOptionKind = 109;

// The larger-side group of a product: "TF" shares "T"'s.
std::string SideGroup(const CString& product) { return product == "TF" ? std::string("T") : product.str(); }

// The product's larger-side group when the product is charged on its larger side; empty else.
std::string LargerSideGroup(const CString& instrument) {
  CString product;
  Order_GetProductIDByInstrumentID(instrument, product);
  char algorithm = '0';
  if (!Order_GetMaxMarginSideAlgorithmType(product, algorithm) || algorithm != '1') return {};
  return SideGroup(product);
}

// What the used margin reads of a held position (volume above 0).
struct HeldMargin {
  std::string instrument;
  char posiDirection;
  double useMargin;
};

// The held positions' margins, taken out where TradeCore keeps the list.
std::vector<HeldMargin> HeldMargins() {
  std::vector<HeldMargin> held;
  Order_ReadPositionFieldList([&held](const CThostFtdcInvestorPositionFieldEx& position) {
    if (position.Position > 0) {
      held.push_back({std::string(fixed_text::Text(position.InstrumentID)), position.PosiDirection, position.UseMargin});
    }
  });
  return held;
}

}  // namespace

double tradedesk::money::LargerSides(const ProductSums& longSums, const ProductSums& shortSums) {
  double total = 0;
  for (const auto& [product, amount] : longSums) {
    const auto other = shortSums.find(product);
    total += other == shortSums.end() ? amount : std::max(amount, other->second);
  }
  for (const auto& [product, amount] : shortSums) {
    if (longSums.count(product) == 0) total += amount;
  }
  return total;
}

// The positions as the used margin and the exercises read them, by place, and the margin sums
// they make: each change of a position takes its old share out and puts the new one in. What an
// instrument's share goes to (its larger-side group, or the others) is looked up once per
// instrument while TradeCore's instrument records stay as they were.
struct tradedesk::money::KeptPositions {
  struct Share {
    bool held = false;
    char side = 0;          // '2' long, else short
    std::string group;      // empty: outside the larger-side rule
    double margin = 0;
  };
  struct Bucket {
    RunningSum sum;
    std::size_t members = 0;
  };

  PositionListMark mark;
  unsigned long long recordsFrom = ~0ULL;
  std::unordered_map<std::string, std::string> groups;  // by instrument
  std::vector<Share> shares;                              // by place
  RunningSum others;
  std::map<std::string, Bucket> longs;
  std::map<std::string, Bucket> shorts;
  // Positions with an exercise pending, by place: in list order.
  std::map<std::size_t, CThostFtdcInvestorPositionFieldEx> exercising;

  void Restart() {
    shares.clear();
    others = RunningSum();
    longs.clear();
    shorts.clear();
    exercising.clear();
  }
  void Move(const Share& share, double sign) {
    if (!share.held) return;
    if (share.group.empty()) {
      others.Add(sign * share.margin);
      return;
    }
    auto& buckets = share.side == '2' ? longs : shorts;
    Bucket& bucket = buckets[share.group];
    bucket.sum.Add(sign * share.margin);
    if (sign > 0) {
      ++bucket.members;
    } else if (--bucket.members == 0) {
      buckets.erase(share.group);
    }
  }
  const std::string& GroupOf(const std::string& instrument, FactsCache& facts) {
    auto group = groups.find(instrument);
    if (group == groups.end()) {
      const bool outside = instrument.find('&') != std::string::npos || facts.Of(instrument).Option();
      group = groups.emplace(instrument, outside ? std::string() : LargerSideGroup(CString(instrument))).first;
    }
    return group->second;
  }
  void Take(std::size_t place, const CThostFtdcInvestorPositionFieldEx& position, FactsCache& facts) {
    if (place >= shares.size()) shares.resize(place + 1);
    Share& share = shares[place];
    Move(share, -1.0);
    share.held = position.Position > 0;
    if (share.held) {
      share.side = position.PosiDirection;
      share.group = GroupOf(std::string(fixed_text::Text(position.InstrumentID)), facts);
      share.margin = position.UseMargin;
    }
    Move(share, 1.0);
    if (position.StrikeFrozen > 0) {
      exercising[place] = position;
    } else {
      exercising.erase(place);
    }
  }
};

void tradedesk::money::DropKeptPositions::operator()(KeptPositions* positions) const { delete positions; }

tradedesk::money::KeptPositions& tradedesk::money::UpToDate(KeptPositionList& list) {
  if (list == nullptr) list.reset(new KeptPositions);
  KeptPositions& kept = *list;
  const unsigned long long records = Order_GetInstrumentRecordChangeCount();
  if (kept.recordsFrom != records) {
    // The groups looked up before may have changed: every position is taken again.
    kept.recordsFrom = records;
    kept.groups.clear();
    kept.mark = PositionListMark();
  }
  FactsCache facts;
  Order_TakeChangedPositions(
      kept.mark, [&kept] { kept.Restart(); },
      [&kept, &facts](std::size_t place, const CThostFtdcInvestorPositionFieldEx& position) {
        kept.Take(place, position, facts);
      });
  return kept;
}

const std::map<std::size_t, CThostFtdcInvestorPositionFieldEx>& tradedesk::money::ExercisePending(
    KeptPositionList& list) {
  return UpToDate(list).exercising;
}

double tradedesk::money::GetUseMargin_CTP(KeptPositionList& list, ProductSums& longSums, ProductSums& shortSums,
                                          double& otherMargin) {
  longSums.clear();
  shortSums.clear();
  const KeptPositions& kept = UpToDate(list);
  for (const auto& [group, bucket] : kept.longs) longSums[group] = bucket.sum.Value();
  for (const auto& [group, bucket] : kept.shorts) shortSums[group] = bucket.sum.Value();
  otherMargin = kept.others.Value();
  return otherMargin + tradedesk::money::LargerSides(longSums, shortSums);
}

double tradedesk::money::WalkUseMargin_CTP(ProductSums& longSums, ProductSums& shortSums, double& otherMargin) {
  longSums.clear();
  shortSums.clear();
  FactsCache facts;
  std::unordered_map<std::string, std::string> groups;
  double total = 0;
  for (const HeldMargin& position : HeldMargins()) {
    const std::string& instrument = position.instrument;
    if (instrument.find('&') != std::string::npos || facts.Of(instrument).Option()) {
      total += position.useMargin;
      continue;
    }
    auto group = groups.find(instrument);
    if (group == groups.end()) group = groups.emplace(instrument, LargerSideGroup(CString(instrument))).first;
    if (group->second.empty()) {
      total += position.useMargin;
    } else {
      (position.posiDirection == '2' ? longSums : shortSums)[group->second] += position.useMargin;
    }
  }
  otherMargin = total;
  return total + tradedesk::money::LargerSides(longSums, shortSums);
}

double tradedesk::money::GetUseMarginFromPosition_CTP(KeptPositionList& list) {
  ProductSums longSums;
  ProductSums shortSums;
  double other = 0;
  return GetUseMargin_CTP(list, longSums, shortSums, other);
}

double tradedesk::money::GetUseMargin_JZ() {
  double total = 0;
  Order_ReadPositionFieldList(
      [&total](const CThostFtdcInvestorPositionFieldEx& position) { total += position.UseMargin; });
  return total;
}

namespace {

// The volumes by which short combinations cover their legs, by leg.
using LegVolumes = std::unordered_map<std::string, int>;

void AddCoveredLegs(const CThostFtdcInvestorPositionFieldEx& position, LegVolumes& legVolumes) {
  const std::string_view id = fixed_text::Text(position.InstrumentID);
  if (id.find('&') == std::string_view::npos) return;
  const account_core::CoveredLegs legs = account_core::ParsePositionLegs(id, position.PosiDirection == '3');
  if (!legs.first.empty()) legVolumes[legs.first] += position.Position;
  if (!legs.second.empty()) legVolumes[legs.second] += position.Position;
}

// What a short single position's volume loses to the combinations that cover it.
int CoveredVolume(const std::string& id, char posiDirection, const LegVolumes& legVolumes) {
  if (legVolumes.empty() || id.find('&') != std::string::npos || posiDirection != '3') return 0;
  const auto covered = legVolumes.find(id);
  return covered == legVolumes.end() ? 0 : covered->second;
}

}  // namespace

void tradedesk::money::FilterComPosition(std::vector<CThostFtdcInvestorPositionFieldEx>& positions) {
  LegVolumes legVolumes;
  for (const CThostFtdcInvestorPositionFieldEx& position : positions) AddCoveredLegs(position, legVolumes);
  for (CThostFtdcInvestorPositionFieldEx& position : positions) {
    position.Position -= CoveredVolume(std::string(fixed_text::Text(position.InstrumentID)), position.PosiDirection,
                                       legVolumes);
  }
}

namespace {

// What the own-rate margin reads of a position.
struct OwnRatePosition {
  std::string instrument;
  char posiDirection = 0;
  char hedgeFlag = 0;
  int volume = 0;
  double useMargin = 0;
};

// The own-rate margin of one position (its counter figure when no own rate can be had yet).
double OwnRateMargin(tradedesk::PriceCaches& prices, const OwnRatePosition& position, bool option,
                     const CString& broker, const CString& user);

}  // namespace

double tradedesk::money::GetLUseMargin(PriceCaches& prices) {
  const CString broker = Order_GetBrokerID();
  const CString user = Order_GetUserID();
  // What the margin reads of each position that holds one, taken out where TradeCore keeps the
  // list, with the legs the combinations cover; the legs' volumes are taken off afterwards, as
  // the combinations may come after them.
  LegVolumes legVolumes;
  std::vector<OwnRatePosition> positions;
  Order_ReadPositionFieldList([&](const CThostFtdcInvestorPositionFieldEx& position) {
    AddCoveredLegs(position, legVolumes);
    if (position.UseMargin < kUsableMargin) return;
    positions.push_back({std::string(fixed_text::Text(position.InstrumentID)), position.PosiDirection,
                         position.HedgeFlag, position.Position, position.UseMargin});
  });
  FactsCache facts;
  std::unordered_map<std::string, std::string> groups;
  ProductSums longSums;
  ProductSums shortSums;
  double total = 0;
  for (OwnRatePosition& position : positions) {
    position.volume -= CoveredVolume(position.instrument, position.posiDirection, legVolumes);
    if (position.volume <= 0) continue;
    const std::string& instrument = position.instrument;
    if (instrument.find('&') != std::string::npos) {
      total += position.useMargin;
      continue;
    }
    const bool option = facts.Of(instrument).Option();
    const double margin = OwnRateMargin(prices, position, option, broker, user);
    auto group = groups.end();
    if (!option) {
      group = groups.find(instrument);
      if (group == groups.end()) group = groups.emplace(instrument, LargerSideGroup(CString(instrument))).first;
    }
    if (option || group->second.empty()) {
      total += margin;
    } else {
      (position.posiDirection == '2' ? longSums : shortSums)[group->second] += margin;
    }
  }
  return total + tradedesk::money::LargerSides(longSums, shortSums);
}

namespace {

double OwnRateMargin(tradedesk::PriceCaches& prices, const OwnRatePosition& position, bool option,
                     const CString& broker, const CString& user) {
  const CString id(position.instrument);
  const char side = position.posiDirection == '2' ? 'B' : 'S';
  double perContract = 0;
  if (Order_FindLUseMargin(id, side, perContract)) return position.volume * perContract;
  if (!(option ? Order_IsExistOptMarginRateInfo(id) : Order_IsExistFutMarginRateInfo(id))) {
    Order_AddQueryMarginRateInfo(id, option ? kOptionKind : kFuturesKind);
    return position.useMargin;
  }
  CString exchange;
  Order_GetExchangeIDByInstrumentID(id, exchange);
  // The quote market follows the instrument (a future is not on market 109).
  const double pre = prices.PreSettlementOf(position.instrument, exchange);
  const char hedge[2] = {position.hedgeFlag, '\0'};
  const char sideText[2] = {side, '\0'};
  perContract = Order_lCalcMargin("N", exchange, broker, user, "", option ? "O" : "F", position.instrument.c_str(),
                                  sideText, "", "", 1, pre, 0.0, hedge, "N", pre, 0.0);
  if (!(perContract > kUsableMargin)) return position.useMargin;
  Order_SetLUseMargin(id, side, perContract);
  return position.volume * perContract;
}

}  // namespace

void tradedesk::money::UpdateTodayPositinMargin() {
  const CString broker = Order_GetBrokerID();
  const CString user = Order_GetUserID();
  const CString today = Order_GetTradingDay();
  // Only today's details without a margin, taken out where TradeCore keeps the list.
  std::vector<OpenClosePositionDetailField> details;
  Order_ReadOpenClosePositionDetailFieldList([&details, &today](const OpenClosePositionDetailField& detail) {
    if (detail.Margin > kUsableMargin || detail.TradeType != '0') return;
    if (fixed_text::Text(detail.OpenDate) != std::string_view(today.str())) return;
    details.push_back(detail);
  });
  FactsCache facts;
  for (const OpenClosePositionDetailField& detail : details) {
    const std::string instrument(fixed_text::Text(detail.InstrumentID));
    const CString id(instrument);
    const bool option = facts.Of(instrument).Option();
    if (option && detail.Direction != '1') continue;
    // Each detail starts from no margin: a missing rate must not hand it the previous one's.
    double margin = 0;
    if (!(option ? Order_IsExistOptMarginRateInfo(id) : Order_IsExistFutMarginRateInfo(id))) {
      Order_AddQueryMarginRateInfo(id, option ? kOptionKind : kFuturesKind);
    } else {
      const char* side = option || detail.Direction != '0' ? "S" : "B";
      const char hedge[2] = {detail.HedgeFlag, '\0'};
      const std::string exchange(fixed_text::Text(detail.ExchangeID));
      margin = Order_lCalcMargin("N", exchange.c_str(), broker, user, "", option ? "O" : "F", instrument.c_str(), side,
                                 "", "", detail.Volume, detail.OpenPrice, 0.0, hedge, "N",
                                 detail.LastSettlementPrice, 0.0);
    }
    if (margin > kUsableMargin) Order_UpdateTodayPositionMargin(CString(fixed_text::Text(detail.TradeID)), margin);
  }
}
