// What working orders and pending exercises hold back: frozen margin and fee, frozen premium,
// declaration fees and the ma counter's frozen margin.
#include <algorithm>
#include <cstdlib>
#include <string>

#include "Account/AccountMoneyCore.h"
#include "Account/CounterIds.h"
#include "Shared/MarketCode.h"
#include "TradeBackend/BKOrderInterface.h"
#include "TradeCore/OrderPanelData.h"
#include "TradeCore/OrderPanelQueries.h"
#include "TradeCore/TradeCore.h"
#include "TradeDesk/CommonKeyDefs.h"
#include "Win32/FixedText.h"

namespace {

// The kind sent with each request for a missing commission or margin rate: the futures kind for
// futures, futures legs and underlyings, and the option kind for options.
constexpr int kFuturesRateKind = 9;
constexpr int kOptionRateKind = 109;

// Any status other than '0', '5' and '6' counts as working, including statuses not named here, so
// such an order is counted as still holding funds.
bool IsWorking(const CThostFtdcOrderFieldEx& order) {
  return order.OrderStatus != '0' && order.OrderStatus != '5' && order.OrderStatus != '6';
}

// Only '0' is read as buy: any other direction gives "S", and Opposite turns any direction other
// than '0' into '0'.
const char* SideText(char direction) { return direction == '0' ? "B" : "S"; }
char Opposite(char direction) { return direction == '0' ? '1' : '0'; }

// The one-digit exchange code the calculator takes for a combination.
std::string ExchangeCode(const std::string& exchange) {
  // Only these four names become digits; any other exchange, such as INE, reaches the calculator
  // unchanged.
  if (exchange == "CFFEX") return "0";
  if (exchange == "SHFE") return "1";
  if (exchange == "CZCE") return "2";
  if (exchange == "DCE") return "3";
  return exchange;
}

// Gives the key under which a product's orders join the larger-side sums. It is empty, so the
// margin counts in full, unless the product's algorithm type is read and is '1'. TF is filed under
// T, so the two products share one pair of sums.
std::string LargerSideProduct(const CString& product) {
  char algorithm = '0';
  if (!Order_GetMaxMarginSideAlgorithmType(product, algorithm) || algorithm != '1') return {};
  return product == "TF" ? std::string("T") : product.str();
}

// The leading decimal number of a text; 0 when there is none.
double LeadingNumber(const CString& text) {
  const char* begin = text.GetString();
  char* end = nullptr;
  const double value = std::strtod(begin, &end);
  // strtod reads the leading number, so "2.5C" gives 2.5; a text with no leading number, such as
  // "C", leaves end at begin and gives 0.
  return end == begin ? 0.0 : value;
}

}  // namespace

// Rates are cached per product and per option-or-futures kind, with the newline keeping the kind
// apart from the product, so each product costs one lookup per cache. A product without a rate is
// cached as not held, and every later call for it requests the rate again and yields 0. Offset '0'
// uses the open pair of ratios, '3' the close-today pair and any other flag the close pair. A
// by-money ratio above 1e-6 takes precedence over the by-volume one. Example: volume 2, price
// 3500, multiple 10 and by-money 0.0001 give 7; by-money 0 and by-volume 3 give 6.
double AccountMoneyCore::FeeOf(const std::string& instrument, const InstrumentFacts& facts, int volume, double price,
                               char offsetFlag, FeeRateCache& rates) {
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
  const std::size_t pair = offsetFlag == '0' ? 0 : offsetFlag == '3' ? 4 : 2;
  const double byMoney = found->second.ratios[pair];
  const double byVolume = found->second.ratios[pair + 1];
  if (byMoney > 1e-6) return volume * price * facts.multiple * byMoney;
  return volume * byVolume;
}

// Both caches are new on each call, so nothing is reused between calls and a missing rate is
// requested every time.
double AccountMoneyCore::GetInstrumentFrzFee(const CString& instrument, int volume, double price, char offsetFlag) {
  FactsCache facts;
  FeeRateCache rates;
  return FeeOf(instrument.str(), facts.Of(instrument.str()), volume, price, offsetFlag, rates);
}

// Every working order adds its fee whatever its offset, but margin is added only for opens: for
// product classes '1', '5' and '6' only sell opens count, and class '7' never does. An order whose
// margin rate is missing requests it and is left out of the margin. Plain orders of a larger-side
// product are summed by side and product together with the position sums; all other margin is
// added in full. The frozen margin is the amount by which this total exceeds the margin positions
// already use, and exercise margin and fee are added last.
void AccountMoneyCore::GetFrzDataInfor_CTP(double& frozenMargin, double& frozenFee) {
  frozenMargin = 0;
  frozenFee = 0;
  const CString broker = Order_GetBrokerID();
  const CString user = Order_GetUserID();
  double ordinary = 0;
  ProductSums longOrders;
  ProductSums shortOrders;
  std::vector<CThostFtdcOrderFieldEx> orders;
  Order_GetOrderList(orders);
  FactsCache facts;
  FeeRateCache rates;
  std::unordered_map<std::string, std::string> sideProducts;
  for (const CThostFtdcOrderFieldEx& order : orders) {
    if (!IsWorking(order)) continue;
    CString trimmed(fixed_text::Text(order.InstrumentID));
    trimmed.Trim();
    // An id that is blank after trimming adds neither fee nor margin.
    if (trimmed.IsEmpty()) continue;
    const std::string id = trimmed.str();
    const CString exchange(fixed_text::Text(order.ExchangeID));
    const char offset = order.CombOffsetFlag[0];
    const std::string hedge(fixed_text::Text(order.CombHedgeFlag));
    const int volume = order.VolumeTotal;

    // An '&' marks a combination; one that does not parse into valid legs is skipped before any
    // fee is charged.
    if (id.find('&') != std::string::npos) {
      const account_core::CombinationLegs legs = account_core::ParseCombination(id);
      if (!legs.Valid()) continue;
      const double pre1 = PreSettlementOf(legs.leg1, exchange);
      const double pre2 = PreSettlementOf(legs.leg2, exchange);
      // Combination fees use each leg's pre-settlement price instead of the order's limit price,
      // and they are charged for closes as well as opens.
      frozenFee += FeeOf(legs.leg1, facts.Of(legs.leg1), volume, pre1, offset, rates) +
                   FeeOf(legs.leg2, facts.Of(legs.leg2), volume, pre2, offset, rates);
      if (offset != '0') continue;
      bool rated = true;
      // Both legs are checked before the order is skipped, so that every missing rate is requested
      // in this same pass.
      for (const std::string& leg : {legs.leg1, legs.leg2}) {
        const CString legId(leg);
        const bool has = legs.option ? Order_IsExistOptMarginRateInfo(legId) : Order_IsExistFutMarginRateInfo(legId);
        if (!has) {
          Order_AddQueryMarginRateInfo(legId, legs.option ? kOptionRateKind : kFuturesRateKind);
          rated = false;
        }
      }
      if (!rated) continue;
      // A futures combination is priced by the calculator as one instrument.
      const std::string first = legs.option ? legs.leg1 : id;
      const std::string second = legs.option ? legs.leg2 : std::string();
      const char direction2 = legs.option ? order.Direction : Opposite(order.Direction);
      const std::string code = order.Direction == '0' ? legs.buyCode : legs.sellCode;
      // Only combinations have their exchange turned into a digit code; single orders pass the
      // exchange name unchanged.
      ordinary += Order_lCalcMargin("N", ExchangeCode(exchange.str()).c_str(), broker, user, code.c_str(),
                                    legs.option ? "O" : "F", first.c_str(), SideText(order.Direction), second.c_str(),
                                    SideText(direction2), volume, order.LimitPrice, 0.0,
                                    hedge.c_str(), legs.option ? "Y" : "N", pre1, pre2);
      continue;
    }

    const InstrumentFacts& fact = facts.Of(id);
    frozenFee += FeeOf(id, fact, volume, order.LimitPrice, offset, rates);
    const bool sellOpen = order.Direction == '1' && offset == '0';
    const CString instrument(id);
    // Orders of class '7' carry a fee but no margin.
    if (fact.productClass == '7') continue;
    if (fact.productClass == '1') {
      if (!sellOpen) continue;
      if (!Order_IsExistOptMarginRateInfo(instrument)) {
        Order_AddQueryMarginRateInfo(instrument, kOptionRateKind);
        continue;
      }
      const double pre = PreSettlementOf(id, exchange);
      ordinary += Order_lCalcMargin("N", exchange, broker, user, "", "O", id.c_str(), "S", "", "", volume,
                                    order.LimitPrice, 0.0, hedge.c_str(), "N", pre, 0.0);
      continue;
    }
    if (fact.productClass == '5' || fact.productClass == '6') {
      if (sellOpen) ordinary += Order_lCalcMargin_ETForSpotOption(instrument);  // once per order
      continue;
    }
    // For the remaining classes, margin is frozen only on opens, in either direction.
    if (offset != '0') continue;
    if (!Order_IsExistFutMarginRateInfo(instrument)) {
      Order_AddQueryMarginRateInfo(instrument, kFuturesRateKind);
      continue;
    }
    const double pre = PreSettlementOf(id, exchange);
    const double margin = Order_lCalcMargin("N", exchange, broker, user, "", "F", id.c_str(), SideText(order.Direction),
                                            "", "", volume, order.LimitPrice, 0.0, hedge.c_str(), "N", pre, 0.0);
    // The larger-side product is looked up once per instrument id and kept, whether it is empty or
    // not.
    auto side = sideProducts.find(id);
    if (side == sideProducts.end()) side = sideProducts.emplace(id, LargerSideProduct(fact.product)).first;
    if (side->second.empty()) {
      ordinary += margin;
    } else {
      (order.Direction == '0' ? longOrders : shortOrders)[side->second] += margin;
    }
  }

  ProductSums longSums;
  ProductSums shortSums;
  double otherPositions = 0;
  // longSums, shortSums and otherPositions come back holding the positions' part, and the orders'
  // per-side sums are added to them below, so orders and positions are netted together.
  const double positionMargin = GetUseMargin_CTP(longSums, shortSums, otherPositions);
  for (const auto& [product, amount] : longOrders) longSums[product] += amount;
  for (const auto& [product, amount] : shortOrders) shortSums[product] += amount;
  double contributions = 0;
  // A product held on both sides counts only its larger side: long 100 and short 60 give 100.
  // Erasing the short entry leaves only short-only products for the next loop, so no product is
  // counted twice.
  for (const auto& [product, amount] : longSums) {
    const auto other = shortSums.find(product);
    if (other == shortSums.end()) {
      contributions += amount;
    } else {
      contributions += std::max(amount, other->second);
      shortSums.erase(other);
    }
  }
  for (const auto& [product, amount] : shortSums) contributions += amount;
  const double total = ordinary + contributions + otherPositions;
  // Positions already use their margin, so only the excess is frozen: a total of 500 against 450
  // gives 50, and against 520 it gives 0. The exercise amounts below are added after this floor,
  // so positions never offset them.
  frozenMargin = total - positionMargin > 0 ? total - positionMargin : 0.0;

  double exerciseMargin = 0;
  double exerciseCommission = 0;
  GetExeOptionFrzMarginAndCommission(exerciseMargin, exerciseCommission);
  frozenMargin += exerciseMargin;
  frozenFee += exerciseCommission;
}

// Adds to margin and commission without zeroing them first, so the caller's starting values are
// kept. For each position with exercise-frozen volume, it charges the exercise fee by money at the
// option's pre-settlement price when that ratio is above 1e-6, and otherwise by volume; a missing
// rate is requested and charges nothing. It then charges the margin of buying the frozen volume of
// the underlying at the underlying's pre-settlement price, plus the out-of-the-money amount.
void AccountMoneyCore::GetExeOptionFrzMarginAndCommission(double& margin, double& commission) {
  const CString broker = Order_GetBrokerID();
  const CString user = Order_GetUserID();
  std::vector<CThostFtdcInvestorPositionFieldEx> positions;
  Order_GetPositionFieldList(positions);
  for (const CThostFtdcInvestorPositionFieldEx& position : positions) {
    const CString instrument(fixed_text::Text(position.InstrumentID));
    if (position.StrikeFrozen <= 0 || instrument.IsEmpty()) continue;
    const double multiple = Order_GetContractPCost(instrument);
    const CString symbol = Order_GetSymbolID(instrument);

    CString product = "";
    Order_GetProductIDByInstrumentID(instrument, product);
    CThostFtdcOptionInstrCommRateFieldEx rate{};
    if (!Order_GetOptionInstrCommRate(product, rate)) {
      Order_AddQueryCommissionRateInfo(instrument, kOptionRateKind);
    } else if (rate.StrikeRatioByMoney > 1e-6) {
      double pre = 0;
      // A missing price is read once from the quotes; if there is still none, pre stays 0 and the
      // fee by money is 0.
      if (!FindSettlementPrice(instrument, pre)) {
        UpdateSettlementPrice(instrument, GetHQData_PreSettlement(tradedesk::kMarketOption, symbol));
        FindSettlementPrice(instrument, pre);
      }
      commission += position.StrikeFrozen * multiple * pre * rate.StrikeRatioByMoney;
    } else {
      commission += position.StrikeFrozen * rate.StrikeRatioByVolume;
    }

    if (symbol.IsEmpty()) continue;
    unsigned char underlyingMarket = tradedesk::kMarketOther;
    CString underlyingSymbol;
    BKOrderInterface::GetBKInterface().bGetObjectInfo(tradedesk::kMarketOption, symbol, underlyingMarket,
                                                      underlyingSymbol);
    if (underlyingSymbol.IsEmpty()) continue;
    const CString underlying = Order_GetInstrumentID(underlyingSymbol);
    if (!Order_IsExistFutMarginRateInfo(underlying)) {
      // An underlying with an empty instrument id gets no rate request, but the position is still
      // skipped.
      if (!underlying.IsEmpty()) Order_AddQueryMarginRateInfo(underlying, kFuturesRateKind);
      continue;
    }
    double underlyingPre = 0;
    if (!FindSettlementPrice(underlying, underlyingPre)) {
      UpdateSettlementPrice(underlying, GetHQData_PreSettlement(tradedesk::kMarketOther, underlyingSymbol));
      FindSettlementPrice(underlying, underlyingPre);
    }
    CString underlyingExchange;
    Order_GetExchangeIDByInstrumentID(underlying, underlyingExchange);
    const char hedge[2] = {position.HedgeFlag, '\0'};
    margin += Order_lCalcMargin("N", underlyingExchange, broker, user, "", "F", underlying, "B", "", "",
                                position.StrikeFrozen, underlyingPre, 0.0, hedge, "N", underlyingPre, 0.0);
    const CString strike = Order_GetExepcisePrice(instrument);
    CString strikeText = strike;
    strikeText.Trim();
    // atof reads only the leading number of the strike text, while the trimmed copy is used to
    // tell call from put. Example: a call struck at 3000 with the underlying at 2900 adds 100
    // times the underlying's multiple; a put struck at 2800 with the underlying at 2900 adds the
    // same.
    const double strikePrice = std::atof(strike);
    const char type = account_core::OptionTypeOf(instrument.str(), strikeText.str());
    const double underlyingMultiple = Order_GetContractPCost(underlying);
    // Once per position, whatever its frozen volume.
    if (type == 'C' && strikePrice - underlyingPre > 0) margin += (strikePrice - underlyingPre) * underlyingMultiple;
    if (type == 'P' && strikePrice - underlyingPre < 0) margin += (underlyingPre - strikePrice) * underlyingMultiple;
  }
}

// Sums the premium held back by working orders in every direction but '1'. A single option freezes
// its remaining volume times its limit price times its multiple, and a single futures order adds
// nothing. Among combinations only ids containing STD or STG count, and each of their legs is
// valued at its pre-settlement price, not at the order price.
double AccountMoneyCore::GetFrzPremium() {
  std::vector<CThostFtdcOrderFieldEx> orders;
  Order_GetOrderList(orders);
  FactsCache facts;
  double premium = 0;
  for (const CThostFtdcOrderFieldEx& order : orders) {
    if (!IsWorking(order) || order.Direction == '1') continue;
    const std::string id(fixed_text::Text(order.InstrumentID));
    if (id.find('&') == std::string::npos) {
      const InstrumentFacts& fact = facts.Of(id);
      if (fact.Option()) premium += order.VolumeTotal * order.LimitPrice * fact.multiple;
      continue;
    }
    if (id.find("STD") == std::string::npos && id.find("STG") == std::string::npos) continue;
    const std::string_view view(id);
    const std::size_t amp = view.find('&');
    // The first leg is the text from index 3 up to the '&' with leading blanks dropped, and the
    // second is everything after the '&'; if either is empty, the order adds nothing.
    const std::string leg1(account_core::TrimLeftBlanks(account_core::Cut(view, 3, amp)));
    const std::string leg2(account_core::Cut(view, amp + 1, view.size()));
    if (leg1.empty() || leg2.empty()) continue;
    const CString exchange(fixed_text::Text(order.ExchangeID));
    for (const std::string& leg : {leg1, leg2}) {
      premium += order.VolumeTotal * facts.Of(leg).multiple * PreSettlementOf(leg, exchange);
    }
  }
  return premium;
}

// Every order except those with status '6' pays its product's declaration fee once, and orders
// with status '5' pay it twice; the fee is looked up once per instrument id. Example: three orders
// of one id at a fee of 1, one of them with status '5', give 4.
double AccountMoneyCore::GetOrderSBF() {
  std::vector<CThostFtdcOrderFieldEx> orders;
  Order_GetOrderList(orders);
  std::unordered_map<std::string, int> fees;
  double total = 0;
  for (const CThostFtdcOrderFieldEx& order : orders) {
    if (order.OrderStatus == '6') continue;
    const std::string id(fixed_text::Text(order.InstrumentID));
    auto fee = fees.find(id);
    if (fee == fees.end()) {
      CString product;
      Order_GetProductIDByInstrumentID(CString(id), product);
      fee = fees.emplace(id, Order_GetSBFLByInstrumentID(product)).first;
    }
    total += (order.OrderStatus == '5' ? 2.0 : 1.0) * fee->second;
  }
  return total;
}

// Freezes margin for working sell opens, leaving out business type 404. An id containing C or c
// anywhere is taken as a call, and any other id as a put. For a call, x is the larger of 12% of
// the underlying minus the out-of-the-money amount and 7% of the underlying. For a put, the floor
// is 7% of the strike instead, and price plus x is capped at the strike. Each order adds the
// per-unit amount times volume, multiple and 1.2.
void AccountMoneyCore::GetFrzMargin_JZ(double& frozenMargin) {
  frozenMargin = 0;
  std::vector<CThostFtdcOrderFieldEx> orders;
  Order_GetOrderList(orders);
  for (const CThostFtdcOrderFieldEx& order : orders) {
    if (!IsWorking(order) || order.Direction != '1' || order.CombOffsetFlag[0] != '0' || order.StkBiz == 404) continue;
    const CString instrument(fixed_text::Text(order.InstrumentID));
    const double volume = order.VolumeTotal;
    const double price = order.LimitPrice;
    const double multiple = Order_GetContractPCost(instrument);
    const double underlying = Order_GetUndlClsPrice(instrument);
    const double strike = LeadingNumber(Order_GetExepcisePrice(instrument));
    const bool call = instrument.FindOneOf("Cc") >= 0;
    double perUnit = 0;
    // Example: underlying 3.0, strike 3.2, price 0.05 give an out-of-the-money amount of 0.2; 0.36
    // − 0.2 = 0.16 is below 0.21, so x is 0.21 and perUnit is 0.26. One lot at multiple 10000 then
    // gives 0.26 × 10000 × 1.2 = 3120.
    if (call) {
      const double out = std::max(strike - underlying, 0.0);
      const double x = 0.12 * underlying - out > 0.07 * underlying ? 0.12 * underlying - out : 0.07 * underlying;
      perUnit = price + x;
    } else {
      // Example: underlying 3.0, strike 2.8, price 0.03 give an out-of-the-money amount of 0.2;
      // 0.16 is below 0.196 (7% of 2.8), so x is 0.196 and perUnit is 0.226, which is under the
      // 2.8 cap.
      const double out = std::max(underlying - strike, 0.0);
      const double x = 0.12 * underlying - out > 0.07 * strike ? 0.12 * underlying - out : 0.07 * strike;
      perUnit = price + x < strike ? price + x : strike;
    }
    frozenMargin += perUnit * volume * multiple * 1.2;
  }
}
