// Building the rows of the positions page's lists from TradeCore's positions and held opening
// trades.
#include <algorithm>
#include <cstdlib>
#include <limits>
#include <map>
#include <utility>

#include "PositionInfoDlg.h"
#include "PositionRows.h"
#include "PositionRules.h"
#include "FieldCodec/QuotePrice.h"
#include "TradeBackend/BKOrderInterface.h"
#include "TradeCore/CounterKind.h"
#include "TradeCore/AccountQueries.h"
#include "TradeCore/OrderPanelData.h"
#include "TradeCore/OrderPanelQueries.h"
#include "TradeCore/OrderSenderData.h"
#include "TradeCore/PositionQueries.h"
#include "TradeCore/TradeCore.h"
#include "TradeDesk/CommonKeyDefs.h"
#include "TradeDesk/src/Shared/RowTexts.h"
#include "Win32/FixedText.h"
#include "Win32/NumberText.h"

using positions::kGreen;
using positions::kMarketOption;
using positions::kMarketOther;
using positions::kRed;

namespace {

// Takes the field by array reference, so its declared size N goes along to fixed_text::Text.
template <std::size_t N>
CString Field(const char (&field)[N]) {
  return CString(fixed_text::Text(field));
}

CString Number(int value) {
  CString text;
  text.Format("%d", value);
  return text;
}

CString Fixed(const char* format, double value) {
  CString text;
  text.Format(format, value);
  return text;
}

// One of the ma counters' 64-bit quantities within what an int holds, as every volume the page
// shows is: a few of them then add and subtract without overflow.
long long MaQuantity(long long value) {
  // Any value beyond int is pinned to the nearest int limit. For example, 3,000,000,000 becomes
  // 2,147,483,647.
  return std::clamp<long long>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
}

// Product classes '1', '5', '6' and '7' take the option average-price path in FillSummary. Every
// other class takes the futures path.
bool IsOptionClass(char productClass) {
  return productClass == '1' || productClass == '5' || productClass == '6' || productClass == '7';
}

// The same classes as IsOptionClass except '7'. Their rows show "0.0" instead of the counter's
// position profit.
bool ShowsNoPositionProfit(char productClass) {
  return productClass == '1' || productClass == '5' || productClass == '6';
}

// The held opening trades by instrument and direction: the first of each, and what all of them
// tell of the side's prices.
class HeldTrades {
 public:
  struct Prices {
    double settlement = 0.0;  // the pre-settlement price yesterday's lots are valued at
    double todayCost = 0.0;   // price times volume of the trades opened today
    double allCost = 0.0;     // the same of every held trade
    long long todayVolume = 0;
    long long allVolume = 0;
    // The volume-weighted open price of today's trades; of all of them when none is dated today.
    double TodayOpen() const {
      // Example: today's trades of 2 lots at 100 and 3 lots at 110 give todayCost 530 and
      // todayVolume 5, so the open price is 106.
      if (todayVolume > 0) return todayCost / static_cast<double>(todayVolume);
      return allVolume > 0 ? allCost / static_cast<double>(allVolume) : 0.0;
    }
  };

  // Read where TradeCore keeps the held trades; none when `read` is false.
  explicit HeldTrades(const CString& tradingDay, bool read = true) {
    // With read false both maps stay empty, so Find gives null and FirstOpen gives 0 for every
    // key.
    if (!read) return;
    Order_ReadOpenClosePositionDetailFieldList([this, &tradingDay](const OpenClosePositionDetailField& detail) {
      const std::pair<std::string, char> key(fixed_text::Text(detail.InstrumentID), detail.Direction);
      // emplace keeps only the first trade seen for each instrument and direction. It runs before
      // the volume check, so a zero-volume trade can still be the first.
      first_.emplace(key, detail.OpenPrice);
      // Trades without volume add nothing to the side's prices.
      if (detail.Volume <= 0) return;
      Prices& prices = prices_[key];
      // The settlement stays at the first positive pre-settlement price met among the side's
      // trades.
      if (prices.settlement <= 0.0) prices.settlement = detail.LastSettlementPrice;
      prices.allCost += detail.OpenPrice * detail.Volume;
      prices.allVolume += detail.Volume;
      // A trade counts as today's when its open date equals the trading day, ignoring case.
      if (CString(fixed_text::Text(detail.OpenDate)).CompareNoCase(tradingDay) == 0) {
        prices.todayCost += detail.OpenPrice * detail.Volume;
        prices.todayVolume += detail.Volume;
      }
    });
  }
  // The open price of the first held trade; 0 when none.
  double FirstOpen(const CString& instrument, char direction) const {
    // The key is the instrument text and the direction, which callers pass as '0' for long and '1'
    // for short.
    const auto found = first_.find({instrument.str(), direction});
    return found == first_.end() ? 0.0 : found->second;
  }
  // Null when no held trade of the side is known.
  const Prices* Find(const CString& instrument, char direction) const {
    const auto found = prices_.find({instrument.str(), direction});
    return found == prices_.end() ? nullptr : &found->second;
  }

 private:
  std::map<std::pair<std::string, char>, double> first_;
  std::map<std::pair<std::string, char>, Prices> prices_;
};

// The average price of a futures row: yesterday's lots at the pre-settlement price and today's at
// their volume-weighted open price, as far as the held trades tell them; the position's own cost
// where they do not (a detail list not yet or no longer known).
double FuturesAverage(const HeldTrades::Prices* prices, double fromCost, long long yesterday, long long today) {
  // It falls back to the position's own cost when there are no held trades for the side, a
  // negative split, or no lots at all.
  if (prices == nullptr || yesterday < 0 || today < 0 || yesterday + today <= 0) return fromCost;
  const double open = prices->TodayOpen();
  // A side that has lots but no usable price (no settlement for yesterday's lots, no open price
  // for today's) also falls back to the cost. Example: 2 lots at settlement 100 plus 3 today at
  // 106 give (200 + 318) / 5 = 103.6.
  if ((yesterday > 0 && prices->settlement <= 0.0) || (today > 0 && open <= 0.0)) return fromCost;
  return (static_cast<double>(yesterday) * prices->settlement + static_cast<double>(today) * open) /
         static_cast<double>(yesterday + today);
}

}  // namespace

namespace positions {

void PositionRows::Fill(int kind) {
  // Redraw stays off while the list is emptied and refilled, and is turned back on only after the
  // kind's pass ends.
  list_.Control().SetRedraw(FALSE);
  list_.ForgetRows();
  switch (kind) {
    case PLK_SUMMARY:
      FillSummary(false);
      // The second pass reads cells that FillSummary wrote, so it must run after it.
      SummarySecondPass();
      break;
    case PLK_DETAIL:
      FillDetail();
      // The detail rows must exist and be watched before prices are walked over them.
      figures_.WalkPrices(kind);
      break;
    case PLK_STRATEGY:
      figures_.WalkPrices(kind);
      break;
    case PLK_COMBINATION:
      FillSummary(true);
      figures_.WalkPrices(kind);
      break;
    // An unknown kind leaves the list empty.
    default:
      break;
  }
  list_.Control().SetRedraw(TRUE);
}

void PositionRows::FillSummary(bool combination) {
  // The held positions in the list's sort order, read where they are kept.
  std::vector<const CThostFtdcInvestorPositionFieldEx*> positions;
  for (const auto& position : kept_.Current()) {
    // Only records with a positive position become rows.
    if (position.Position > 0) positions.push_back(&position);
  }
  // stable_sort keeps records that less_Position ranks equal in the order they were kept.
  std::stable_sort(positions.begin(), positions.end(),
                   [](const auto* left, const auto* right) { return less_Position(*left, *right); });
  const bool jz = tradecore::IsMaCounter();
  // On the ma counter the combination page lists every held position as a jz row, with no '&'
  // filter.
  if (combination && jz) {
    for (const auto* position : positions) FillJzRow(*position);
    return;
  }
  // Held trades are read only for non-ma counters; jz rows never use them.
  const HeldTrades held(Order_GetTradingDay(), !jz);
  for (const auto* shown : positions) {
    const CThostFtdcInvestorPositionFieldEx& position = *shown;
    if (jz) {
      FillJzRow(position);
      continue;
    }
    // An instrument containing '&' is a combination. The summary page skips combinations, and the
    // combination page takes only them.
    const bool isCombination = Field(position.InstrumentID).Find('&') >= 0;
    if (isCombination != combination) continue;
    FillCtpRow(position, combination);
    if (combination) continue;
    // Average price of the row just added.
    const int row = list_.Rows() - 1;
    const CString instrument = Field(position.InstrumentID);
    const char productClass = Order_GetProductClassTypeByInstrumentID(instrument);
    // The short side '3' looks up held trades of direction '1'; every other side looks up '0'.
    const bool shortSide = position.PosiDirection == '3';
    double average = 0.0;
    if (IsOptionClass(productClass)) {
      average = Order_GetPositionDetailOptionBuyOpenPrice(instrument, shortSide ? '1' : '0');
    } else {
      const int multiplier = Order_GetContractPCost(instrument);
      // The split is read back from cells 4 and 5, so it is the clamped split the row shows.
      const long long yesterday = number_text::LeadingInteger<int>(CellText(row, 4));
      const long long today = number_text::LeadingInteger<int>(CellText(row, 5));
      average = FuturesAverage(held.Find(instrument, shortSide ? '1' : '0'),
                               positions::AverageFromCost(position.PositionCost, multiplier, position.Position),
                               yesterday, today);
    }
    // Column 13 holds the average price to 4 decimals.
    SetCell(row, 13, Fixed("%.4lf", average));
  }
}

void PositionRows::FillCtpRow(const CThostFtdcInvestorPositionFieldEx& position, bool combination) {
  const CString instrument = Field(position.InstrumentID);
  // The row is keyed and indexed by instrument, so later price updates can find it.
  const int row = list_.Append(instrument);
  list_.IndexRow(instrument, row);
  // Combination rows are not watched for quotes.
  if (!combination) watch_.List(instrument, Field(position.ExchangeID));
  const bool shortSide = position.PosiDirection == '3';
  SetCell(row, 2, shortSide ? "卖" : "买");
  list_.SetColour(row, 2, shortSide ? kGreen : kRed);
  SetCell(row, 3, Number(position.Position));
  // The counter's volumes worked out in 64 bits: whatever it answers, no volume shows below 0,
  // and neither a split nor the closeable volume shows more than is held.
  const long long held = position.Position;
  const long long ydPosition = position.YdPosition;
  const long long closeVolume = position.CloseVolume;
  const long long openVolume = position.OpenVolume;
  long long excess = 0;
  long long yesterday = 0;
  // Example: YdPosition 5 and CloseVolume 7 give excess 2 and yesterday 0. With OpenVolume 4 that
  // makes today 2. With CloseVolume 3 instead, yesterday is 2 and today stays 4.
  if (closeVolume > ydPosition) {
    excess = closeVolume - ydPosition;
  } else {
    yesterday = ydPosition - closeVolume;
  }
  const long long today = excess > 0 && openVolume > 0 ? openVolume - excess : openVolume;
  SetCell(row, 4, tradedesk::VolumeText(yesterday, held));
  SetCell(row, 5, tradedesk::VolumeText(today, held));
  long long closeable = held;
  // A long position ('2') loses its short-frozen volume from what can be closed, and a short
  // position ('3') loses its long-frozen volume.
  if (position.PosiDirection == '2') closeable -= position.ShortFrozen;
  if (position.PosiDirection == '3') closeable -= position.LongFrozen;
  // The cast makes the abandon and strike frozen volumes add in 64 bits.
  closeable -= static_cast<long long>(position.AbandonFrozen) + position.StrikeFrozen;
  SetCell(row, 6, tradedesk::VolumeText(closeable, held));
  SetCell(row, 7, tradedesk::VolumeText(position.StrikeFrozen));
  // Column 8 always shows 0 on CTP rows.
  SetCell(row, 8, "0");
  if (!combination) {
    // Classes that show no position profit get "0.0" and keep their default colour.
    if (ShowsNoPositionProfit(Order_GetProductClassTypeByInstrumentID(instrument))) {
      SetCell(row, 10, "0.0");
    } else {
      SetCell(row, 10, Fixed("%.1lf", position.PositionProfit));
      list_.SetColour(row, 10, positions::ProfitColor(position.PositionProfit));
    }
  }
  SetCell(row, 11, Fixed("%.2lf", position.UseMargin));
  SetCell(row, 12, positions::HedgeText(position.HedgeFlag, false));
  SetCell(row, 14, Field(position.InvestorID));
  CString exchange = Field(position.ExchangeID);
  if (combination) {
    // The exchange of the last leg.
    const int last = instrument.ReverseFind('&');
    exchange.Empty();
    Order_GetExchangeIDByInstrumentID(instrument.Mid(last + 1), exchange);
  }
  SetCell(row, 15, Order_ExchangeEngNameToChsName(exchange));
}

void PositionRows::FillJzRow(const CThostFtdcInvestorPositionFieldEx& position) {
  const CString instrument = Field(position.InstrumentID);
  const int row = list_.Append(instrument);
  list_.IndexRow(instrument, row);
  watch_.List(instrument, Field(position.ExchangeID));
  // A stock is only ever held: its record carries no side, and its free shares are the stock
  // counter's own field.
  const bool stock = Order_IsJZ_STKCounter();
  // Stocks, and sides '2' or 'L', are long; any other side is short.
  const bool longSide = stock || position.PosiDirection == '2' || position.PosiDirection == 'L';
  SetCell(row, 2, longSide ? "买" : "卖");
  list_.SetColour(row, 2, longSide ? kRed : kGreen);
  SetCell(row, 3, Number(position.Position));
  // As on the CTP rows: no volume below 0, no split nor closeable volume beyond what is held.
  const long long held = position.Position;
  // Each quantity is clamped to int before the subtraction, so the arithmetic stays in range.
  // Example: prebln 10, trdufz 6 and trdbln 4 give 10 − (6 − 4) = 8.
  const int yesterday = tradedesk::ClampedVolume(
      MaQuantity(position.llOptPrebln) - (MaQuantity(position.llOptTrdUfz) - MaQuantity(position.llOptTrdBln)), held);
  SetCell(row, 4, Number(yesterday));
  // Today's volume is whatever of the held volume is not yesterday's.
  SetCell(row, 5, tradedesk::VolumeText(held - yesterday, held));
  const long long available = MaQuantity(stock ? position.llStkAvl : position.llOptAvl);
  const long long closeable = available - position.AbandonFrozen - position.StrikeFrozen;
  SetCell(row, 6, tradedesk::VolumeText(closeable, held));
  SetCell(row, 7, tradedesk::VolumeText(position.StrikeFrozen));
  SetCell(row, 8, "0");
  const int multiplier = Order_GetContractPCost(instrument);
  // The jz average comes only from the position cost, because no held trades are read for the ma
  // counter.
  SetCell(row, 13, Fixed("%.4lf", positions::AverageFromCost(position.PositionCost, multiplier, position.Position)));
  const CString floatProfit = Field(position.szOptFloatProfit);
  SetCell(row, 10, floatProfit);
  const double profit = number_text::LeadingReal(floatProfit.GetString());
  // The colour follows the leading number of the profit text. Above 1e-7 is red, below 0 is green,
  // and 0 or any value up to 1e-7 is black.
  list_.SetColour(row, 10, profit > 1e-7 ? kRed : (profit < 0 ? kGreen : positions::kBlack));
  SetCell(row, 11, Fixed("%.2lf", position.UseMargin));
  SetCell(row, 12, positions::HedgeText(position.HedgeFlag, true));
  SetCell(row, 14, Field(position.InvestorID));
  SetCell(row, 15, Order_ExchangeEngNameToChsName(Field(position.ExchangeID)));
}

void PositionRows::SummarySecondPass() {
  // This always reads held trades, whatever the counter. It runs only for the summary page.
  const HeldTrades held(Order_GetTradingDay());
  BKOrderInterface& backend = BKOrderInterface::GetBKInterface();
  const int rows = list_.Rows();
  for (int row = 0; row < rows; ++row) {
    const CString instrument = CellText(row, 0);
    // Combination rows get no second-pass figures.
    if (instrument.Find('&') >= 0) continue;
    const CString symbol = Order_GetSymbolID(instrument);
    CString exchange;
    Order_GetExchangeIDByInstrumentID(instrument, exchange);
    const unsigned char market = tradedesk::MarketCodeByExchange(exchange, symbol);
    unsigned char underlyingMarket = 0;
    CString underlyingCode;
    // This fills underlyingMarket and underlyingCode, whose last price is fetched next.
    backend.bGetObjectInfo(market, symbol, underlyingMarket, underlyingCode);
    std::vector<K9Format> underlying;
    backend.bGetItemDataByItemNo(underlyingMarket, underlyingCode, {quote_items::kLastPrice}, underlying, true, nullptr,
                                 false);
    CString name;
    double strike = 0.0;
    positions::InstrumentOfQuote(market, symbol, name, strike);
    CString expiryDate;
    const int days = Order_GetExpireDateAndDays(name, expiryDate);
    const CString mark = positions::ExpiryMark(days);
    // Futures rows get only the expiry text, and only when the row's instrument matches the
    // quote's name.
    if (market == kMarketOther) {
      if (instrument == name) SetCell(row, 1, positions::FuturesExpiryText(days));
      continue;
    }
    if (market != kMarketOption) continue;
    // Each underlying value rewrites column 1, so the last one wins. A strike below 1e-6 or a name
    // mismatch leaves column 1 as it was.
    for (const K9Format& value : underlying) {
      if (strike >= 1e-6 && instrument == name) {
        const double underlyingPrice = quote::PriceOr(value.GetDouble(), 0.0);
        SetCell(row, 1, positions::MoneynessText(positions::OptionLetter(name), underlyingPrice, strike, mark));
      }
    }
    const bool buyRow = CellText(row, 2) == "买";
    // The open price is that of the first held trade on the row's side: '0' for a buy row, '1' for
    // a sell row.
    FillOptionFigures(row, instrument, symbol, held.FirstOpen(name, buyRow ? '0' : '1'));
  }
}

void PositionRows::FillOptionFigures(int row, const CString& instrument, const CString& symbol, double openPrice) {
  std::vector<K9Format> own;
  BKOrderInterface::GetBKInterface().bGetItemDataByItemNo(
      kMarketOption, symbol,
      {quote_items::kLastPrice, quote_items::kDelta, quote_items::kGamma, quote_items::kVega, quote_items::kTheta,
       quote_items::kRho},
      own, true, nullptr, false);
  const bool buyRow = CellText(row, 2) == "买";
  // The side and total volume are read back from cells 2 and 3 written by the row fill.
  const int total = number_text::LeadingInteger<int>(CellText(row, 3));
  const int multiplier = Order_GetContractPCost(instrument);
  const double last = positions::PriceValue(own, quote_items::kLastPrice);
  // Example: a buy row with last 0.25, open 0.20, multiplier 10000 and 3 lots gives 0.05 × 10000 ×
  // 3 = 1500.
  const double profit = (buyRow ? last - openPrice : openPrice - last) * multiplier * total;
  SetCell(row, 9, Fixed("%.2lf", profit));
  list_.SetColour(row, 9, positions::ProfitColor(profit));
  const WORD greeks[] = {quote_items::kDelta, quote_items::kGamma, quote_items::kVega, quote_items::kTheta,
                         quote_items::kRho};
  // The five greeks are scaled by the row's volume, not the multiplier, and go into columns 16 to
  // 20.
  for (int i = 0; i < 5; ++i) SetCell(row, 16 + i, Fixed("%lf", total * positions::ItemValue(own, greeks[i])));
}

void PositionRows::FillDetail() {
  std::vector<OpenClosePositionDetailField> details;
  Order_GetOpenClosePositionDetailFieldList(details);
  const CString tradingDay = Order_GetTradingDay();
  // Details are walked from last to first, so the list shows them in reverse of TradeCore's order.
  for (auto it = details.rbegin(); it != details.rend(); ++it) {
    const OpenClosePositionDetailField& detail = *it;
    // Details with no volume left are not shown.
    if (detail.Volume <= 0) continue;
    const CString instrument = Field(detail.InstrumentID);
    // Detail rows are keyed by trade ID. The instrument goes in column 1, which is why the page
    // reads the instrument from column 1 outside the summary layout.
    const int row = list_.Append(Field(detail.TradeID));
    list_.SetWholeCell(row, 1, instrument);
    list_.IndexRow(instrument, row);
    watch_.List(instrument, Field(detail.ExchangeID));
    const bool buy = detail.Direction == '0';
    // Directions other than '0' and '1' leave the side cell blank.
    if (buy || detail.Direction == '1') {
      SetCell(row, 2, buy ? "买" : "卖");
      list_.SetColour(row, 2, buy ? kRed : kGreen);
    }
    SetCell(row, 3, Number(detail.Volume));
    double tick = 0.0;
    // The prices in columns 4 and 12 are formatted to the contract's decimal count. The tick
    // filled in here is not used.
    const int decimals = Order_GetContractPreci(instrument, tick);
    CString price;
    price.Format("%.*f", decimals, detail.OpenPrice);
    SetCell(row, 4, price);
    SetCell(row, 5, Fixed("%.2lf", detail.Margin));
    const CString openDate = Field(detail.OpenDate);
    // A detail opened on the trading day is marked as today's position, otherwise as yesterday's.
    SetCell(row, 6, openDate.CompareNoCase(tradingDay) == 0 ? "今仓" : "昨仓");
    SetCell(row, 7, positions::HedgeText(detail.HedgeFlag, Order_IsJZCounter()));
    SetCell(row, 8, Fixed("%.2lf", detail.PositionProfitByTrade));
    list_.SetColour(row, 8, positions::ProfitColor(detail.PositionProfitByTrade));
    const char productClass = Order_GetProductClassTypeByInstrumentID(instrument);
    SetCell(row, 9, ShowsNoPositionProfit(productClass) ? CString("0.0") : Fixed("%.2lf", detail.PositionProfitByDate));
    SetCell(row, 10, Order_ExchangeEngNameToChsName(Field(detail.ExchangeID)));
    SetCell(row, 11, openDate);
    // Column 12 shows the open price for bought options and the last settlement price for
    // everything else.
    const bool optionBuy = buy && tradedesk::MarketCodeByExchange(Field(detail.ExchangeID), Order_GetSymbolID(instrument)) == kMarketOption;
    price.Format("%.*f", decimals, optionBuy ? detail.OpenPrice : detail.LastSettlementPrice);
    SetCell(row, 12, price);
    SetCell(row, 13, Field(detail.InvestorID));
  }
}

void LiveFigures::WalkPrices(int kind) {
  // Each watched instrument's quote is fetched once and passed to the current kind's updater.
  // Summary, combination and any other kind all use the summary updater.
  for (const auto& entry : watch_.Prices()) {
    const CString& instrument = entry.first;
    const CString symbol = Order_GetSymbolID(instrument);
    const unsigned char market = positions::MarketCodeOfInstrument(instrument);
    std::vector<K9Format> values;
    Order_GetHQData(market, symbol, values);
    switch (kind) {
      case PLK_DETAIL:
        UpdateDetailProfit(instrument, values, market);
        break;
      case PLK_STRATEGY:
        UpdateStrategyProfit(instrument, values);
        break;
      default:
        UpdateSummaryProfit(instrument, values, market);
        break;
    }
  }
}

}  // namespace positions
