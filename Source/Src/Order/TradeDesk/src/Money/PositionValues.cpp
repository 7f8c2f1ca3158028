// Position profit, option market values and the JZ position margin, and the push path that keeps
// them per instrument.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "PositionValuation.h"
#include "MoneyFigures.h"
#include "TradeCore/OrderPanelQueries.h"
#include "TradeCore/TradeCore.h"
#include "TradeDesk/CommonKeyDefs.h"
#include "Win32/FixedText.h"

namespace {

// Prices at or below this count as missing: a yesterday's futures detail adds profit only when
// both its last and pre-settlement prices exceed it, a today's detail only when its last price
// does.
constexpr double kUsable = 0.000001;

bool SellSide(char direction) { return direction == '1'; }
// Only '2' and 'L' count as the buy side; every other position direction, '3' included, is added
// to the sell-side values.
bool BuySidePosition(char posiDirection) { return posiDirection == '2' || posiDirection == 'L'; }

// A detail opened before the trading day (the trading day, not the local date: a night session
// belongs to the next day's).
bool OpenedBefore(const OpenClosePositionDetailField& detail, const CString& tradingDay) {
  // The dates are compared as text, so they order correctly only when OpenDate and the trading day
  // use the same digit layout.
  return fixed_text::Text(detail.OpenDate) < std::string_view(tradingDay.str());
}

// One NaN or infinity in any of the five figures makes this false, which sends Revalue to a full
// SumParts.
bool FiguresFinite(const tradedesk::money::PositionFigures& figures) {
  return std::isfinite(figures.profit) && std::isfinite(figures.values.ys) && std::isfinite(figures.values.yb) &&
         std::isfinite(figures.values.s) && std::isfinite(figures.values.b);
}

std::string InstrumentOf(const OpenClosePositionDetailField& detail) {
  return std::string(fixed_text::Text(detail.InstrumentID));
}

}  // namespace

tradedesk::money::PositionValuation::HeldDetail tradedesk::money::PositionValuation::HeldOf(
    const OpenClosePositionDetailField& detail, const CString& tradingDay) {
  HeldDetail held;
  held.openPrice = detail.OpenPrice;
  held.lastSettlement = detail.LastSettlementPrice;
  held.volume = detail.Volume;
  held.direction = detail.Direction;
  // `older` is fixed against the trading day it is given, so every kept HeldDetail goes stale on a
  // new trading day; OnLastPricePush rebuilds when the day changes for that reason.
  held.older = OpenedBefore(detail, tradingDay);
  fixed_text::SetText(held.exchangeID, fixed_text::Text(detail.ExchangeID));
  return held;
}

tradedesk::money::PositionValuation::InstrumentPart tradedesk::money::PositionValuation::ValueDetails(
    const std::string& instrument, const std::vector<HeldDetail>& details, const InstrumentFacts& facts) {
  InstrumentPart part;
  PositionFigures& figures = part.figures;
  for (const HeldDetail& detail : details) {
    // Details with zero or negative volume add nothing and never ask for a price.
    if (detail.volume <= 0) continue;
    // Example: 2 lots with a multiple of 10 give an amount of 20, so each price point moves a
    // figure by 20.
    const double amount = static_cast<double>(detail.volume) * facts.multiple;
    const bool sell = SellSide(detail.direction);
    const bool older = detail.older;
    auto cachedLast = [&](double& price) {
      const double* found = prices_.Last(instrument);
      if (found == nullptr) return false;
      price = *found;
      return true;
    };
    auto requestLast = [&](double& price) {
      // The part is flagged whenever a price is requested, even when the request returns one, so
      // the instrument stays in unpriced_ and is valued again on each push until a cached last
      // price is found.
      part.unpriced = true;
      return prices_.RequestLastPrice(instrument, detail.exchangeID, price);
    };
    double last = 0;
    // A yesterday's option detail never requests a price: with no cached last price it is valued
    // at the pre-settlement price on the s/b side as well as on the ys/yb side.
    if (facts.Option() && older) {
      const double pre = prices_.DetailPreSettlement(instrument, detail.lastSettlement);
      if (!cachedLast(last)) last = pre;
      (sell ? figures.values.ys : figures.values.yb) += amount * pre;
      (sell ? figures.values.s : figures.values.b) += amount * last;
    } else if (facts.Option()) {
      // For a today's option the order is the cached last price, then the cached settlement price,
      // then a request; if the request fails, the value is 0.
      if (!cachedLast(last)) {
        if (const double* pre = prices_.Settlement(instrument)) {
          last = *pre;
        } else if (!requestLast(last)) {
          last = 0;
        }
      }
      (sell ? figures.values.s : figures.values.b) += amount * last;
    } else if (older) {
      const double pre = prices_.DetailPreSettlement(instrument, detail.lastSettlement);
      // Example: a buy of amount 20 with pre 100 and last 103 adds (103 - 100) * 20 = 60; the same
      // sell adds -60.
      if (!cachedLast(last) && !requestLast(last)) last = pre;
      if (last > kUsable && pre > kUsable) figures.profit += (sell ? pre - last : last - pre) * amount;
    } else {
      // For a today's futures detail the order is the cached last price, then a request, then the
      // cached settlement price, then 0; at 0 the kUsable test adds no profit.
      if (!cachedLast(last) && !requestLast(last)) {
        const double* pre = prices_.Settlement(instrument);
        last = pre != nullptr ? *pre : 0.0;
      }
      if (last > kUsable) figures.profit += (sell ? detail.openPrice - last : last - detail.openPrice) * amount;
    }
  }
  return part;
}

std::vector<std::pair<std::string, tradedesk::money::PositionValuation::HeldDetail>>
tradedesk::money::PositionValuation::HeldDetails(const CString& today) {
  std::vector<std::pair<std::string, HeldDetail>> held;
  Order_ReadOpenClosePositionDetailFieldList([&held, &today](const OpenClosePositionDetailField& detail) {
    held.emplace_back(InstrumentOf(detail), HeldOf(detail, today));
  });
  return held;
}

double tradedesk::money::PositionValuation::ValueAll(double& ys, double& yb, double& s, double& b) {
  const CString today = Order_GetTradingDay();
  // The FactsCache is local, so each instrument's facts are fetched once in this call and fetched
  // afresh in the next one.
  FactsCache facts;
  PositionFigures total;
  // Detail by detail in list order, as the cache writes of each depend on those before it.
  std::vector<HeldDetail> one(1);
  for (const auto& [instrument, detail] : HeldDetails(today)) {
    one[0] = detail;
    const InstrumentPart part = ValueDetails(instrument, one, facts.Of(instrument));
    total.profit += part.figures.profit;
    total.values.ys += part.figures.values.ys;
    total.values.yb += part.figures.values.yb;
    total.values.s += part.figures.values.s;
    total.values.b += part.figures.values.b;
  }
  ys = total.values.ys;
  yb = total.values.yb;
  s = total.values.s;
  b = total.values.b;
  return total.profit;
}

void tradedesk::money::PositionValuation::RebuildParts() {
  // The change count and the day are recorded before the list is read; a change made after this
  // point therefore shows up as a mismatch on the next push.
  builtFromChange_ = Order_GetOpenClosePositionDetailChangeCount();
  builtForDay_ = Order_GetTradingDay();
  groups_.clear();
  unpriced_.clear();
  FactsCache facts;
  // Within an instrument's group the details keep list order; groups_ itself is unordered.
  for (const auto& [instrument, detail] : HeldDetails(builtForDay_)) groups_[instrument].details.push_back(detail);
  for (auto& [instrument, group] : groups_) {
    // The facts are copied into the group because the group outlives this local FactsCache.
    group.facts = facts.Of(instrument);
    group.part = ValueDetails(instrument, group.details, group.facts);
    if (group.part.unpriced) unpriced_.insert(instrument);
  }
}

void tradedesk::money::RunningSum::Add(double value) {
  // This is compensated summation: carry gathers what each addition rounds off. Example: sum 1e16
  // plus 1 rounds next to 1e16, and carry gains (1e16 - 1e16) + 1 = 1.
  const double next = sum + value;
  // Past a term that is not finite the rounding step would be NaN and stay so; such a sum is
  // made afresh from its parts instead (PositionValuation::Revalue).
  if (std::isfinite(next)) carry += (std::abs(sum) >= std::abs(value)) ? (sum - next) + value : (value - next) + sum;
  sum = next;
}

tradedesk::money::PositionFigures tradedesk::money::PositionValuation::Totals() const {
  // The totals_ indices follow the AddPart order: profit, ys, yb, s, b.
  return {totals_[0].Value(), {totals_[1].Value(), totals_[2].Value(), totals_[3].Value(), totals_[4].Value()}};
}

void tradedesk::money::PositionValuation::AddPart(const PositionFigures& part, double sign) {
  totals_[0].Add(sign * part.profit);
  totals_[1].Add(sign * part.values.ys);
  totals_[2].Add(sign * part.values.yb);
  totals_[3].Add(sign * part.values.s);
  totals_[4].Add(sign * part.values.b);
}

void tradedesk::money::PositionValuation::SumParts() {
  for (RunningSum& total : totals_) total = RunningSum();
  for (const auto& [instrument, group] : groups_) AddPart(group.part.figures, 1.0);
}

tradedesk::money::PositionFigures tradedesk::money::PositionValuation::OnLastPricePush(const CString& instrument,
                                                                                       double price) {
  // Change noting is off from here and is turned back on before each return.
  prices_.NoteChanges(false);
  prices_.StoreLastPrice(instrument, price);
  // builtFromChange_ starts at ~0ULL, so a first push with any other count rebuilds.
  if (builtFromChange_ != Order_GetOpenClosePositionDetailChangeCount() || builtForDay_ != Order_GetTradingDay()) {
    RebuildParts();
    SumParts();
    // After a rebuild every part is freshly valued, so the price changes noted so far are dropped.
    prices_.Changed().clear();
    prices_.NoteChanges(true);
    return Totals();
  }
  // The parts that can have changed: the pushed one, those still asking for a price (each push
  // asks again) and those whose cached prices moved since.
  Revalue(instrument.str());
  if (!unpriced_.empty() || !prices_.Changed().empty()) {
    // The ids are copied into a vector first because Revalue erases from unpriced_, which would
    // break a loop over that set.
    std::vector<std::string> stale(unpriced_.begin(), unpriced_.end());
    stale.insert(stale.end(), prices_.Changed().begin(), prices_.Changed().end());
    prices_.Changed().clear();
    // Sorting and deduplicating means an instrument that is both unpriced and changed is revalued
    // only once.
    std::sort(stale.begin(), stale.end());
    stale.erase(std::unique(stale.begin(), stale.end()), stale.end());
    for (const std::string& id : stale) {
      // The pushed instrument was already revalued above, so it is skipped here.
      if (id != instrument.str()) Revalue(id);
    }
  }
  prices_.NoteChanges(true);
  return Totals();
}

void tradedesk::money::PositionValuation::Revalue(const std::string& instrument) {
  const auto group = groups_.find(instrument);
  // A pushed instrument with no held details has no part and changes no total.
  if (group == groups_.end()) return;
  const PositionFigures old = group->second.part.figures;
  group->second.part = ValueDetails(instrument, group->second.details, group->second.facts);
  if (group->second.part.unpriced) {
    unpriced_.insert(instrument);
  } else if (!unpriced_.empty()) {
    unpriced_.erase(instrument);
  }
  // A part that is not finite cannot be taken out of a running total again: the totals are
  // summed afresh while one was or is.
  if (!FiguresFinite(old) || !FiguresFinite(group->second.part.figures)) {
    SumParts();
    return;
  }
  // Taking out the old part and adding the new one moves each total by the part's difference
  // without summing every group.
  AddPart(old, -1.0);
  AddPart(group->second.part.figures, 1.0);
}

double tradedesk::money::GetPositionMarginAndOptionMktVal_JZ(PriceCaches& prices, double& ys, double& yb, double& s,
                                                             double& b) {
  ys = yb = s = b = 0;
  double margin = 0;
  // The held positions, taken out where TradeCore keeps the list.
  std::vector<CThostFtdcInvestorPositionFieldEx> positions;
  Order_ReadPositionFieldList([&positions](const CThostFtdcInvestorPositionFieldEx& position) {
    // Positions with zero volume are not copied and add nothing.
    if (position.Position > 0) positions.push_back(position);
  });
  for (const CThostFtdcInvestorPositionFieldEx& position : positions) {
    const CString instrument(fixed_text::Text(position.InstrumentID));
    const double multiple = Order_GetContractPCost(instrument);
    const double pre = Order_GetContractPreSettPrice(instrument);
    // The last price starts at the pre-settlement price, which stays unless FindLastPrice
    // overwrites it.
    double last = pre;
    prices.FindLastPrice(instrument, last);
    const bool buy = BuySidePosition(position.PosiDirection);
    std::int64_t remainder = position.llOptPrebln - position.llOptTrdUfz + position.llOptTrdBln;
    if (remainder < 0) remainder = 0;
    const auto y = static_cast<double>(remainder);
    if (remainder > 0) {
      (buy ? yb : ys) += multiple * y * pre;
      (buy ? b : s) += multiple * y * last;
    }
    const std::int64_t today = position.llOptBln - remainder;
    if (today > 0) (buy ? b : s) += static_cast<double>(today) * multiple * last;
    if (position.PosiDirection == '3' && position.chOptCvdFlag != '1') {
      // The volume is the low 32 bits of llOptRealPosi, read as unsigned and then stored in an
      // int.
      const int volume = static_cast<int>(static_cast<std::uint32_t>(position.llOptRealPosi & 0xffffffff));
      margin += Order_CalcMargin_JZ(instrument, last, volume);
    }
  }
  return margin;
}

double tradedesk::money::GetPositionProfit_STK(PriceCaches& prices, double& marketValue) {
  marketValue = 0;
  double profit = 0;
  std::vector<OpenClosePositionDetailField> details;
  // The stock profit uses the raw volume with no multiple, and it applies no kUsable test, so an
  // unpriced detail still adds to the profit.
  Order_GetOpenClosePositionDetailFieldList(details);
  const CString today = Order_GetTradingDay();
  for (const OpenClosePositionDetailField& detail : details) {
    if (detail.Volume <= 0) continue;
    const std::string instrument = InstrumentOf(detail);
    Order_GetProductClassTypeByInstrumentID(CString(instrument));  // read, as the bar does; not used
    const double volume = detail.Volume;
    const bool sell = SellSide(detail.Direction);
    double last = 0;
    const double* cached = prices.Last(instrument);
    const bool priced = cached != nullptr ? (last = *cached, true)
                                                     : prices.RequestLastPrice(instrument, detail.ExchangeID, last);
    if (OpenedBefore(detail, today)) {
      const double pre = prices.DetailPreSettlement(instrument, detail.LastSettlementPrice);
      // With no price, a yesterday's detail is valued at pre-settlement, which gives it 0 profit;
      // a today's detail falls back to the cached settlement price, or to 0.
      if (!priced) last = pre;
      profit += (sell ? pre - last : last - pre) * volume;
    } else {
      if (!priced) {
        const double* pre = prices.Settlement(instrument);
        last = pre != nullptr ? *pre : 0.0;
      }
      profit += (sell ? detail.OpenPrice - last : last - detail.OpenPrice) * volume;
    }
    // The market value uses whatever last price the fallbacks left, including 0.
    marketValue += volume * last;
  }
  return profit;
}

const tradedesk::money::InstrumentFacts& tradedesk::money::FactsCache::Of(const std::string& instrument) {
  auto found = facts_.find(instrument);
  // Looked-up facts are cached even when the lookups return zeros; references into the
  // unordered_map stay valid as it grows.
  if (found != facts_.end()) return found->second;
  const CString id(instrument);
  InstrumentFacts facts;
  facts.productClass = Order_GetProductClassTypeByInstrumentID(id);
  facts.multiple = Order_GetContractPCost(id);
  Order_GetProductIDByInstrumentID(id, facts.product);
  return facts_.emplace(instrument, facts).first->second;
}
