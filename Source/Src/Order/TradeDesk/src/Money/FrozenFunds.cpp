// What working orders and pending exercises hold back: frozen margin and fee, frozen premium,
// declaration fees and the ma counter's frozen margin.
#include <algorithm>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>

#include "MoneyFigures.h"
#include "CounterBridge/OrderStatus.h"
#include "CounterIds.h"
#include "KeptOrders.h"
#include "TradeDesk/src/Shared/MarketCode.h"
#include "TradeBackend/BKOrderInterface.h"
#include "TradeCore/OrderPanelData.h"
#include "TradeCore/OrderPanelQueries.h"
#include "TradeCore/TradeCore.h"
#include "TradeDesk/CommonKeyDefs.h"
#include "Win32/FixedText.h"
#include "Win32/NumberText.h"

namespace {

// Passed when asking for a missing margin or fee rate: the option kind goes with instruments read
// as options, the futures kind with the others.
constexpr int kFuturesRateKind = 9;
constexpr int kOptionRateKind = 109;

// An order whose status holds funds back counts towards the frozen figures.
bool IsWorking(const CThostFtdcOrderFieldEx& order) { return order_status::Holds(order.OrderStatus); }

// Any direction other than '0' counts as a sell, and its opposite is '0'.
const char* SideText(char direction) { return direction == '0' ? "B" : "S"; }
char Opposite(char direction) { return direction == '0' ? '1' : '0'; }

// The one-digit exchange code the calculator takes for a combination.
std::string ExchangeCode(const std::string& exchange) {
  if (exchange == "CFFEX") return "0";
  if (exchange == "SHFE") return "1";
  if (exchange == "CZCE") return "2";
  if (exchange == "DCE") return "3";
  return exchange;
}

// Empty unless the product's algorithm is read and is '1'; an empty result puts the order's margin
// in the ordinary sum. "TF" is filed under "T", so its orders add to T's sums.
std::string LargerSideProduct(const CString& product) {
  char algorithm = '0';
  if (!Order_GetMaxMarginSideAlgorithmType(product, algorithm) || algorithm != '1') return {};
  return product == "TF" ? std::string("T") : product.str();
}

// Whether both legs' margin rates are held; asks for those that are not.
bool LegMarginRatesHeld(const account_core::CombinationLegs& legs) {
  // Both legs are checked even when the first is missing, so one call asks for every missing rate;
  // a false result keeps this order's margin out of this pass.
  bool rated = true;
  for (const std::string& leg : {legs.leg1, legs.leg2}) {
    const CString legId(leg);
    const bool has = legs.option ? Order_IsExistOptMarginRateInfo(legId) : Order_IsExistFutMarginRateInfo(legId);
    if (!has) {
      Order_AddQueryMarginRateInfo(legId, legs.option ? kOptionRateKind : kFuturesRateKind);
      rated = false;
    }
  }
  return rated;
}

}  // namespace

// The day's orders as the frozen figures and the declaration fees read them, kept from call to
// call and brought up to date with the orders TradeCore added or changed since: a message costs
// the orders that changed, not the day's. A long day holds far more finished orders than working
// ones.
struct tradedesk::money::KeptOrders {
  // What an order counts towards the declaration fees: its instrument and how many declarations
  // its status says it made.
  struct Declared {
    std::string instrument;
    double count = 0;
  };

  OrderListMark mark;
  std::vector<Declared> declared;  // by place
  std::unordered_map<std::string, double> declarations;  // by instrument (whole numbers)
  std::map<std::size_t, CThostFtdcOrderFieldEx> working;  // by place: in list order

  void Restart() {
    declared.clear();
    declarations.clear();
    working.clear();
  }
  // A changed order first takes back the count it added under its old instrument, then adds its
  // new one, so `declarations` stays the sum over the orders as they stand. An order that stops
  // holding funds leaves `working`.
  void Take(std::size_t place, const CThostFtdcOrderFieldEx& order) {
    // Places may arrive out of order: the gap is filled with empty entries, whose zero count adds
    // nothing.
    if (place >= declared.size()) declared.resize(place + 1);
    Declared& kept = declared[place];
    if (kept.count != 0) declarations[kept.instrument] -= kept.count;
    kept.instrument.assign(fixed_text::Text(order.InstrumentID));
    kept.count = order_status::MeaningOf(order.OrderStatus).declarations;
    if (kept.count != 0) declarations[kept.instrument] += kept.count;
    if (IsWorking(order)) {
      working[place] = order;
    } else {
      working.erase(place);
    }
  }
};

void tradedesk::money::DropKeptOrders::operator()(KeptOrders* orders) const { delete orders; }

// The first callback clears everything kept, the second files one order at its place; the returned
// figures are only as current as this take.
tradedesk::money::KeptOrders& tradedesk::money::UpToDate(KeptOrderList& list) {
  if (list == nullptr) list.reset(new KeptOrders);
  KeptOrders& kept = *list;
  Order_TakeChangedOrders(
      kept.mark, [&kept] { kept.Restart(); },
      [&kept](std::size_t place, const CThostFtdcOrderFieldEx& order) { kept.Take(place, order); });
  return kept;
}

// Rates are cached by option-or-futures and product, so instruments of one product share one
// lookup. A failed lookup is cached as not held: each later call with that cache asks for the rate
// again and counts a fee of 0.
double tradedesk::money::FeeOf(const std::string& instrument, const InstrumentFacts& facts, int volume, double price,
                               char offsetFlag, FeeRateCache& rates) {
  // The "O" or "F" before the product keeps an option and a futures product of the same text
  // apart.
  const std::string key = std::string(facts.Option() ? "O\n" : "F\n") + facts.product.str();
  auto found = rates.find(key);
  if (found == rates.end()) {
    FeeRates entry;
    auto take = [&](const auto& rate) {
      const double ratios[6] = {rate.OpenRatioByMoney,       rate.OpenRatioByVolume,     rate.CloseRatioByMoney,
                                rate.CloseRatioByVolume,     rate.CloseTodayRatioByMoney, rate.CloseTodayRatioByVolume};
      std::copy(std::begin(ratios), std::end(ratios), entry.ratios);
    };
    if (facts.Option()) {
      CThostFtdcOptionInstrCommRateFieldEx rate{};
      entry.held = Order_GetOptionInstrCommRate(facts.product, rate) != 0;
      if (entry.held) take(rate);
    } else {
      CThostFtdcInstrumentCommissionRateFieldEx rate{};
      entry.held = Order_GetInstrumentCommissionRate(facts.product, rate) != 0;
      if (entry.held) take(rate);
    }
    found = rates.emplace(key, entry).first;
  }
  if (!found->second.held) {
    Order_AddQueryCommissionRateInfo(CString(instrument), facts.Option() ? kOptionRateKind : kFuturesRateKind);
    return 0.0;
  }
  // Offset '0' reads the open pair, '3' the close-today pair, anything else the close pair. The
  // by-money ratio wins above 1e-6: 2 lots at 3000, multiple 10, ratio 0.0001 give 2 * 3000 * 10 *
  // 0.0001 = 6.
  const std::size_t pair = offsetFlag == '0' ? 0 : offsetFlag == '3' ? 4 : 2;
  const double byMoney = found->second.ratios[pair];
  const double byVolume = found->second.ratios[pair + 1];
  if (byMoney > 1e-6) return volume * price * facts.multiple * byMoney;
  return volume * byVolume;
}

// Fresh caches each call: nothing looked up here is kept for the next one.
double tradedesk::money::GetInstrumentFrzFee(const CString& instrument, int volume, double price, char offsetFlag) {
  FactsCache facts;
  FeeRateCache rates;
  return tradedesk::money::FeeOf(instrument.str(), facts.Of(instrument.str()), volume, price, offsetFlag, rates);
}

// The steps of the funds held back by working orders and exercises (named: not file-local, so
// that no name of theirs meets another file's in a unity batch).
namespace frozen_funds {

using tradedesk::PriceCaches;
using tradedesk::money::FactsCache;
using tradedesk::money::FeeRateCache;
using tradedesk::money::InstrumentFacts;
using tradedesk::money::KeptPositionList;
using tradedesk::money::ProductSums;

// What one pass over the working orders holds back, and what it looks up once per pass.
struct FrozenPass {
  CString broker = Order_GetBrokerID();
  CString user = Order_GetUserID();
  FactsCache facts;
  FeeRateCache rates;
  // LargerSideProduct's result by instrument id, so each instrument's algorithm is read once per
  // pass.
  std::unordered_map<std::string, std::string> sideProducts;
  double fee = 0;
  double ordinary = 0;  // margins outside the larger-side rule
  // Margins under the larger-side rule, by product and split by order direction; they are merged
  // with the positions' own sums before the larger side is chosen.
  ProductSums longOrders;
  ProductSums shortOrders;
};

// The fee is charged on both legs, each at its pre-settlement price, whatever the offset; margin
// only for opens whose two leg rates are both held. A missing rate leaves the margin out until a
// later pass finds it.
void FreezeCombinationOrder(PriceCaches& prices, const CThostFtdcOrderFieldEx& order, const std::string& id,
                            FrozenPass& pass) {
  const account_core::CombinationLegs legs = account_core::ParseCombination(id);
  if (!legs.Valid()) return;
  const CString exchange(fixed_text::Text(order.ExchangeID));
  const char offset = order.CombOffsetFlag[0];
  const int volume = order.VolumeTotal;
  const double pre1 = prices.PreSettlementOf(legs.leg1, exchange);
  const double pre2 = prices.PreSettlementOf(legs.leg2, exchange);
  pass.fee += tradedesk::money::FeeOf(legs.leg1, pass.facts.Of(legs.leg1), volume, pre1, offset, pass.rates) +
              tradedesk::money::FeeOf(legs.leg2, pass.facts.Of(legs.leg2), volume, pre2, offset, pass.rates);
  if (offset != '0' || !LegMarginRatesHeld(legs)) return;
  // A futures combination is priced by the calculator as one instrument.
  const std::string hedge(fixed_text::Text(order.CombHedgeFlag));
  // An option combination sends its two legs; a futures one sends the whole id as the first
  // instrument and no second.
  const std::string first = legs.option ? legs.leg1 : id;
  const std::string second = legs.option ? legs.leg2 : std::string();
  // Option legs share the order's direction; a futures combination's second side is the opposite
  // one.
  const char direction2 = legs.option ? order.Direction : Opposite(order.Direction);
  // The "SP" prefixes carry empty codes, so futures combinations pass an empty code.
  const std::string code = order.Direction == '0' ? legs.buyCode : legs.sellCode;
  pass.ordinary += Order_lCalcMargin("N", ExchangeCode(exchange.str()).c_str(), pass.broker, pass.user, code.c_str(),
                                     legs.option ? "O" : "F", first.c_str(), SideText(order.Direction), second.c_str(),
                                     SideText(direction2), volume, order.LimitPrice, 0.0, hedge.c_str(),
                                     legs.option ? "Y" : "N", pre1, pre2);
}

// Every order pays its fee at its limit price. Margin depends on the product class: none for '7',
// the option calculator for sell opens of '1', one call per order for sell opens of '5' or '6',
// and otherwise the futures calculator for opens only.
void FreezeSingleOrder(PriceCaches& prices, const CThostFtdcOrderFieldEx& order, const std::string& id,
                       FrozenPass& pass) {
  const CString exchange(fixed_text::Text(order.ExchangeID));
  const char offset = order.CombOffsetFlag[0];
  const std::string hedge(fixed_text::Text(order.CombHedgeFlag));
  const int volume = order.VolumeTotal;
  const InstrumentFacts& fact = pass.facts.Of(id);
  pass.fee += tradedesk::money::FeeOf(id, fact, volume, order.LimitPrice, offset, pass.rates);
  const bool sellOpen = order.Direction == '1' && offset == '0';
  const CString instrument(id);
  if (fact.productClass == '7') return;
  if (fact.productClass == '1') {
    if (!sellOpen) return;
    // A missing option rate is asked for and this order adds no margin in this pass.
    if (!Order_IsExistOptMarginRateInfo(instrument)) {
      Order_AddQueryMarginRateInfo(instrument, kOptionRateKind);
      return;
    }
    const double pre = prices.PreSettlementOf(id, exchange);
    pass.ordinary += Order_lCalcMargin("N", exchange, pass.broker, pass.user, "", "O", id.c_str(), "S", "", "", volume,
                                       order.LimitPrice, 0.0, hedge.c_str(), "N", pre, 0.0);
    return;
  }
  if (fact.productClass == '5' || fact.productClass == '6') {
    if (sellOpen) pass.ordinary += Order_lCalcMargin_ETForSpotOption(instrument);  // once per order
    return;
  }
  // Closes of futures free margin rather than hold it, so only opens go on.
  if (offset != '0') return;
  if (!Order_IsExistFutMarginRateInfo(instrument)) {
    Order_AddQueryMarginRateInfo(instrument, kFuturesRateKind);
    return;
  }
  const double pre = prices.PreSettlementOf(id, exchange);
  const double margin = Order_lCalcMargin("N", exchange, pass.broker, pass.user, "", "F", id.c_str(),
                                          SideText(order.Direction), "", "", volume, order.LimitPrice, 0.0,
                                          hedge.c_str(), "N", pre, 0.0);
  // An empty product puts the margin in the ordinary sum; otherwise it goes to the product's long
  // or short sum by the order's direction.
  auto side = pass.sideProducts.find(id);
  if (side == pass.sideProducts.end()) side = pass.sideProducts.emplace(id, LargerSideProduct(fact.product)).first;
  if (side->second.empty()) {
    pass.ordinary += margin;
  } else {
    (order.Direction == '0' ? pass.longOrders : pass.shortOrders)[side->second] += margin;
  }
}

// The orders' margin beyond what the positions already hold (never below 0).
double MarginBeyondPositions(KeptPositionList& positions, const FrozenPass& pass) {
  ProductSums longSums;
  ProductSums shortSums;
  double otherPositions = 0;
  const double positionMargin = tradedesk::money::GetUseMargin_CTP(positions, longSums, shortSums, otherPositions);
  for (const auto& [product, amount] : pass.longOrders) longSums[product] += amount;
  for (const auto& [product, amount] : pass.shortOrders) shortSums[product] += amount;
  const double total = pass.ordinary + tradedesk::money::LargerSides(longSums, shortSums) + otherPositions;
  return total - positionMargin > 0 ? total - positionMargin : 0.0;
}

// A missing rate is asked for and adds nothing this time. By money above 1e-6: frozen volume *
// multiple * price * ratio; else frozen volume * the by-volume ratio.
void AddExerciseCommission(PriceCaches& prices, const CThostFtdcInvestorPositionFieldEx& position,
                           const CString& instrument, const CString& symbol, double multiple, double& commission) {
  CString product = "";
  Order_GetProductIDByInstrumentID(instrument, product);
  CThostFtdcOptionInstrCommRateFieldEx rate{};
  if (!Order_GetOptionInstrCommRate(product, rate)) {
    Order_AddQueryCommissionRateInfo(instrument, kOptionRateKind);
  } else if (rate.StrikeRatioByMoney > 1e-6) {
    const double pre = prices.SettlementOrQuote(instrument, tradedesk::kMarketOption, symbol);
    commission += position.StrikeFrozen * multiple * pre * rate.StrikeRatioByMoney;
  } else {
    commission += position.StrikeFrozen * rate.StrikeRatioByVolume;
  }
}

// The underlying comes from the option's symbol; with no underlying symbol, or no futures rate for
// it, nothing is added. The rate is asked for only when the underlying id is known.
void AddExerciseMargin(PriceCaches& prices, const CThostFtdcInvestorPositionFieldEx& position,
                       const CString& instrument, const CString& symbol, const CString& broker, const CString& user,
                       double& margin) {
  unsigned char underlyingMarket = tradedesk::kMarketOther;
  CString underlyingSymbol;
  BKOrderInterface::GetBKInterface().bGetObjectInfo(tradedesk::kMarketOption, symbol, underlyingMarket,
                                                    underlyingSymbol);
  if (underlyingSymbol.IsEmpty()) return;
  const CString underlying = Order_GetInstrumentID(underlyingSymbol);
  if (!Order_IsExistFutMarginRateInfo(underlying)) {
    if (!underlying.IsEmpty()) Order_AddQueryMarginRateInfo(underlying, kFuturesRateKind);
    return;
  }
  const double underlyingPre = prices.SettlementOrQuote(underlying, tradedesk::kMarketOther, underlyingSymbol);
  CString underlyingExchange;
  Order_GetExchangeIDByInstrumentID(underlying, underlyingExchange);
  const char hedge[2] = {position.HedgeFlag, '\0'};
  // The frozen volume is valued as a futures buy of the underlying at its price, used both as the
  // order price and as the pre-settlement price.
  margin += Order_lCalcMargin("N", underlyingExchange, broker, user, "", "F", underlying, "B", "", "",
                              position.StrikeFrozen, underlyingPre, 0.0, hedge, "N", underlyingPre, 0.0);
  const CString strike = Order_GetExepcisePrice(instrument);
  CString strikeText = strike;
  strikeText.Trim();
  // The number is read from the untrimmed strike text; the letter search uses the trimmed one.
  const double strikePrice = number_text::LeadingReal(strike.GetString());
  const char type = account_core::OptionTypeOf(instrument.str(), strikeText.str());
  const double underlyingMultiple = Order_GetContractPCost(underlying);
  // Once per position, whatever its frozen volume.
  if (type == 'C' && strikePrice - underlyingPre > 0) margin += (strikePrice - underlyingPre) * underlyingMultiple;
  if (type == 'P' && strikePrice - underlyingPre < 0) margin += (underlyingPre - strikePrice) * underlyingMultiple;
}

}  // namespace frozen_funds

// Both figures are added to, not reset: the caller starts them at 0. Commission needs no symbol;
// margin does.
void tradedesk::money::GetExeOptionFrzMarginAndCommission(KeptPositionList& positions, PriceCaches& prices,
                                                          double& margin, double& commission) {
  const CString broker = Order_GetBrokerID();
  const CString user = Order_GetUserID();
  // Only positions with an exercise pending, as kept from the list.
  for (const auto& [place, position] : tradedesk::money::ExercisePending(positions)) {
    const CString instrument(fixed_text::Text(position.InstrumentID));
    if (instrument.IsEmpty()) continue;
    const double multiple = Order_GetContractPCost(instrument);
    const CString symbol = Order_GetSymbolID(instrument);
    frozen_funds::AddExerciseCommission(prices, position, instrument, symbol, multiple, commission);
    if (!symbol.IsEmpty()) frozen_funds::AddExerciseMargin(prices, position, instrument, symbol, broker, user, margin);
  }
}

void tradedesk::money::GetFrzDataInfor_CTP(KeptOrderList& orders, KeptPositionList& positions, PriceCaches& prices,
                                           double& frozenMargin, double& frozenFee) {
  frozenMargin = 0;
  frozenFee = 0;
  frozen_funds::FrozenPass pass;
  // Working orders come in list order, as the map is keyed by place; an id with "&" is read as a
  // combination.
  for (const auto& [place, order] : UpToDate(orders).working) {
    CString trimmed(fixed_text::Text(order.InstrumentID));
    trimmed.Trim();
    if (trimmed.IsEmpty()) continue;
    const std::string id = trimmed.str();
    if (id.find('&') != std::string::npos) {
      frozen_funds::FreezeCombinationOrder(prices, order, id, pass);
    } else {
      frozen_funds::FreezeSingleOrder(prices, order, id, pass);
    }
  }
  frozenFee = pass.fee;
  // The exercise figures are added after the margin beyond positions, so they never offset the
  // positions' margin.
  frozenMargin = frozen_funds::MarginBeyondPositions(positions, pass);

  double exerciseMargin = 0;
  double exerciseCommission = 0;
  GetExeOptionFrzMarginAndCommission(positions, prices, exerciseMargin, exerciseCommission);
  frozenMargin += exerciseMargin;
  frozenFee += exerciseCommission;
}

// Sells are skipped. A single option is valued at its limit price; an "STD" or "STG" combination
// values each leg at its pre-settlement price, not at the order's price.
double tradedesk::money::GetFrzPremium(KeptOrderList& orders, PriceCaches& prices) {
  FactsCache facts;
  double premium = 0;
  for (const auto& [place, order] : UpToDate(orders).working) {
    if (order.Direction == '1') continue;
    const std::string id(fixed_text::Text(order.InstrumentID));
    if (id.find('&') == std::string::npos) {
      const InstrumentFacts& fact = facts.Of(id);
      if (fact.Option()) premium += order.VolumeTotal * order.LimitPrice * fact.multiple;
      continue;
    }
    if (id.find("STD") == std::string::npos && id.find("STG") == std::string::npos) continue;
    const std::string_view view(id);
    const std::size_t amp = view.find('&');
    // Leg 1 is cut from the fourth character, as for the "STD" and "STG" prefixes, and an empty
    // leg drops the order.
    const std::string leg1(account_core::TrimLeftBlanks(account_core::Cut(view, 3, amp)));
    const std::string leg2(account_core::Cut(view, amp + 1, view.size()));
    if (leg1.empty() || leg2.empty()) continue;
    const CString exchange(fixed_text::Text(order.ExchangeID));
    for (const std::string& leg : {leg1, leg2}) {
      premium +=
          static_cast<double>(order.VolumeTotal) * facts.Of(leg).multiple * prices.PreSettlementOf(leg, exchange);
    }
  }
  return premium;
}

double tradedesk::money::GetOrderSBF(KeptOrderList& orders) {
  // Each instrument's declarations times its fee. The fees are whole numbers: the sum is the same
  // in any order.
  double total = 0;
  for (const auto& [instrument, count] : UpToDate(orders).declarations) {
    // A count that fell back to 0 after its orders changed adds nothing, and skipping it spares
    // the product lookups.
    if (count == 0) continue;
    CString product;
    Order_GetProductIDByInstrumentID(CString(instrument), product);
    total += count * Order_GetSBFLByInstrumentID(product);
  }
  return total;
}

void tradedesk::money::GetFrzMargin_JZ(KeptOrderList& orders, double& frozenMargin) {
  frozenMargin = 0;
  for (const auto& [place, order] : UpToDate(orders).working) {
    // Only sell opens count, and orders with StkBiz 404 are left out.
    if (order.Direction != '1' || order.CombOffsetFlag[0] != '0' || order.StkBiz == 404) continue;
    const CString instrument(fixed_text::Text(order.InstrumentID));
    const double volume = order.VolumeTotal;
    const double price = order.LimitPrice;
    const double multiple = Order_GetContractPCost(instrument);
    const double underlying = Order_GetUndlClsPrice(instrument);
    const double strike = number_text::LeadingReal(Order_GetExepcisePrice(instrument).GetString());
    // A "C" or "c" anywhere in the id makes it a call.
    const bool call = instrument.FindOneOf("Cc") >= 0;
    double perUnit = 0;
    if (call) {
      const double out = std::max(strike - underlying, 0.0);
      // Call at price 0.5, underlying 3, strike 3.2: out = 0.2, and 0.36 - 0.2 = 0.16 is below
      // 0.21, so x = 0.21 and perUnit = 0.71; with multiple 10000 and one lot, 0.71 * 10000 * 1.2
      // = 8520.
      const double x = 0.12 * underlying - out > 0.07 * underlying ? 0.12 * underlying - out : 0.07 * underlying;
      perUnit = price + x;
    } else {
      const double out = std::max(underlying - strike, 0.0);
      const double x = 0.12 * underlying - out > 0.07 * strike ? 0.12 * underlying - out : 0.07 * strike;
      // Put, same figures: out = 0, and 0.36 beats 0.224, so perUnit = 0.86, capped by the strike
      // 3.2.
      perUnit = price + x < strike ? price + x : strike;
    }
    frozenMargin += perUnit * volume * multiple * 1.2;
  }
}
