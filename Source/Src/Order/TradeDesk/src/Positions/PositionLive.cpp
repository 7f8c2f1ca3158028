// Keeping the positions page's figures current between rebuilds: quote pushes and the used-margin
// notice.
#include <cstdlib>

#include "LiveFigures.h"
#include "PaneRoot/VQDBaseView.h"
#include "PositionInfoDlg.h"
#include "PositionRules.h"
#include "PriceBridge/PriceBridge.h"
#include "SharedState/SyncInfo.h"
#include "TradeBackend/BKOrderInterface.h"
#include "TradeCore/AccountQueries.h"
#include "TradeCore/OrderPanelData.h"
#include "TradeCore/OrderPanelQueries.h"
#include "TradeCore/OrderSenderData.h"
#include "TradeCore/PositionQueries.h"
#include "TradeCore/TradeCore.h"
#include "TradeDesk/CommonKeyDefs.h"
#include "Win32/FixedText.h"
#include "Win32/NumberText.h"

using positions::kMarketOption;
using positions::kMarketOther;

namespace {

// The price an update uses: the last price, else the pre-settlement price; false with neither.
bool UpdatePrice(const std::vector<K9Format>& values, double& price) {
  const double last = positions::PriceValue(values, quote_items::kLastPrice);
  const double preSettlement = positions::PriceValue(values, quote_items::kPreSettlementPrice);
  // Example: last price 0 and pre-settlement 3500 gives 3500; both 0 (or absent) returns false and
  // the caller skips the whole update.
  if (last > 0) {
    price = last;
  } else if (preSettlement > 0) {
    price = preSettlement;
  } else {
    return false;
  }
  return true;
}

// Option rows of a counter other than the ma option counter get no position profit here.
bool SkipsOptionProfit(unsigned char market) {
  CThostFtdcTraderApiEx* trader = Order_GetTradeApi();
  // With no trade API nothing is skipped; otherwise only option-market quotes on a counter
  // Order_IsJZCounter rejects are skipped.
  return trader != nullptr && !Order_IsJZCounter(trader->m_nCounterType) && market == kMarketOption;
}

}  // namespace

namespace positions {

// Quotes of non-position symbols are dropped. The instrument, and for options the strike, comes
// from the quote's symbol; profit columns change only for instruments the watch holds, picked by
// list kind.
void LiveFigures::OnQuote(int kind, const CMemoryInfo& info) {
  const CString& symbol = info.m_strSymbol;
  const unsigned char market = info.m_cMarket;
  if (!Order_IsPositionSymbol(symbol)) return;
  CString instrument;
  double strike = 0.0;
  positions::InstrumentOfQuote(market, symbol, instrument, strike);
  CString expiryDate;
  const int days = Order_GetExpireDateAndDays(instrument, expiryDate);
  if (watch_.Holds(instrument)) {
    const std::vector<K9Format>& values = info.m_vecData.GetK9DataVec();
    switch (kind) {
      case PLK_SUMMARY:
      case PLK_COMBINATION:
        UpdateSummaryProfit(instrument, values, market);
        break;
      case PLK_DETAIL:
        UpdateDetailProfit(instrument, values, market);
        break;
      case PLK_STRATEGY:
        UpdateStrategyProfit(instrument, values);
        UpdateStrategyHeaderSums();
        break;
      default:
        break;
    }
  }
  // Runs even when the watch doesn't hold the instrument; UpdateOptionColumns returns by itself
  // when the list has no rows for it.
  if (kind == PLK_SUMMARY) UpdateOptionColumns(instrument, symbol, market, strike, days);
}

void LiveFigures::UpdateOptionColumns(const CString& instrument, const CString& symbol, unsigned char market,
                                      double strike, int days) {
  const std::vector<int>& rows = list_.RowsOf(instrument);
  if (rows.empty()) return;
  if (market == kMarketOther) {
    // Futures rows get only the expiry text in column 1, which is blank unless the days left are
    // 0.
    for (int row : rows) SetCell(row, 1, positions::FuturesExpiryText(days));
    return;
  }
  if (market != kMarketOption) return;
  BKOrderInterface& backend = BKOrderInterface::GetBKInterface();
  unsigned char underlyingMarket = 0;
  CString underlyingCode;
  // The option's underlying market and code come from the backend, then the underlying's last
  // price is fetched; a missing price reads 0.
  backend.bGetObjectInfo(kMarketOption, symbol, underlyingMarket, underlyingCode);
  std::vector<K9Format> underlying;
  backend.bGetItemDataByItemNo(underlyingMarket, underlyingCode, {quote_items::kLastPrice}, underlying, true, nullptr,
                               false);
  const double underlyingPrice = positions::PriceValue(underlying, quote_items::kLastPrice);
  // A strike below 1e-6 leaves column 1 as it was rather than showing a moneyness computed against
  // strike 0.
  if (strike >= 1e-6) {
    const CString text =
        positions::MoneynessText(positions::OptionLetter(instrument), underlyingPrice, strike, positions::ExpiryMark(days));
    for (int row : rows) SetCell(row, 1, text);
  }
  std::vector<K9Format> greeks;
  const WORD items[] = {quote_items::kDelta, quote_items::kGamma, quote_items::kVega, quote_items::kTheta,
                        quote_items::kRho};
  // All five greeks come in one request; columns 16 to 20 take them in the order of `items`.
  backend.bGetItemDataByItemNo(kMarketOption, symbol, {items, items + 5}, greeks, true, nullptr, false);
  for (int row : rows) {
    // Each greek is scaled by the row's volume from column 3; e.g. volume 3 and delta 0.5 writes
    // 1.500000 (%lf prints six decimals), and a missing greek gives 0.
    const int volume = number_text::LeadingInteger<int>(CellText(row, 3));
    for (int i = 0; i < 5; ++i) {
      CString text;
      text.Format("%lf", volume * positions::ItemValue(greeks, items[i]));
      SetCell(row, 16 + i, text);
    }
  }
}

void LiveFigures::UpdateSummaryProfit(const CString& strInstrumentID, const std::vector<K9Format>& values,
                                      unsigned char market) {
  if (SkipsOptionProfit(market)) return;
  double price = 0.0;
  if (!UpdatePrice(values, price)) return;
  watch_.SetPrice(strInstrumentID, price);
  const int multiplier = Order_GetContractPCost(strInstrumentID);
  const char productClass = Order_GetProductClassTypeByInstrumentID(strInstrumentID);
  // Product classes '1', '5', '6' and '7' write their profit into column 9, every other class into
  // column 10.
  const bool openProfit = productClass == '1' || productClass == '5' || productClass == '6' || productClass == '7';
  for (int row : list_.RowsOf(strInstrumentID)) {
    const int volume = number_text::LeadingInteger<int>(CellText(row, 3));
    const double average = number_text::LeadingReal(CellText(row, 13).GetString());
    // Example: price 3520, average 3500 from column 13, 2 lots and multiplier 10 gives 400; a row
    // whose side text in column 2 matches the sell text becomes -400.
    double profit = (price - average) * volume * multiplier;
    if (CellText(row, 2) == "卖") profit = -profit;
    const int column = openProfit ? 9 : 10;
    SetCell(row, column, positions::MoneyText(profit));
    list_.SetColour(row, column, positions::ProfitColor(profit));
  }
}

void LiveFigures::UpdateDetailProfit(const CString& strInstrumentID, const std::vector<K9Format>& values,
                                     unsigned char market) {
  double price = 0.0;
  if (!UpdatePrice(values, price)) return;
  watch_.SetPrice(strInstrumentID, price);
  const int multiplier = Order_GetContractPCost(strInstrumentID);
  const bool positionProfit = !SkipsOptionProfit(market);
  const CString tradingDay = Order_GetTradingDay();
  for (int row : list_.RowsOf(strInstrumentID)) {
    const int volume = number_text::LeadingInteger<int>(CellText(row, 3));
    const bool sell = CellText(row, 2) == "卖";
    // Open profit is measured from the row's open price in column 4, e.g. price 3520, open 3500,
    // multiplier 10 and 1 lot gives 200, negated on sell rows.
    double open = (price - number_text::LeadingReal(CellText(row, 4).GetString())) * multiplier * volume;
    if (sell) open = -open;
    SetCell(row, 8, positions::MoneyText(open));
    list_.SetColour(row, 8, positions::ProfitColor(open));
    // Rows SkipsOptionProfit selects keep their new open profit in column 8 but column 9 is left
    // unchanged.
    if (!positionProfit) continue;
    double held = open;
    // A row whose column 11 date equals the trading day reuses the open profit; an older row is
    // measured from column 12's price instead.
    if (CellText(row, 11) != tradingDay) {
      held = (price - number_text::LeadingReal(CellText(row, 12).GetString())) * multiplier * volume;
      if (sell) held = -held;
    }
    SetCell(row, 9, positions::MoneyText(held));
    list_.SetColour(row, 9, positions::ProfitColor(held));
  }
}

// Returns false when TradeCore lists no positions, leaving the list untouched; otherwise column 11
// of each matching row gets its side's margin.
bool LiveFigures::ShowMargins() {
  // Each side's first margin per instrument, read where TradeCore keeps the list.
  std::map<CString, double> longMargin;
  std::map<CString, double> shortMargin;
  bool anyPosition = false;
  Order_ReadPositionFieldList([&](const CThostFtdcInvestorPositionFieldEx& position) {
    anyPosition = true;
    // Direction '2' or 'L' counts as long; any other direction goes to the short map.
    auto& side = position.PosiDirection == '2' || position.PosiDirection == 'L' ? longMargin : shortMargin;
    side.emplace(CString(fixed_text::Text(position.InstrumentID)), position.UseMargin);
  });
  if (!anyPosition) return false;
  const int rows = list_.Rows();
  for (int row = 0; row < rows; ++row) {
    const CString instrument = CellText(row, 0);
    const CString side = CellText(row, 2);
    // Rows match on the instrument in column 0 and the side text in column 2: long margins reach
    // only buy rows, short margins only sell rows; other rows keep their column 11.
    if (const auto found = longMargin.find(instrument); found != longMargin.end() && side == "买") {
      SetCell(row, 11, positions::MoneyText(found->second));
    } else if (const auto other = shortMargin.find(instrument); other != shortMargin.end() && side == "卖") {
      SetCell(row, 11, positions::MoneyText(other->second));
    }
  }
  return true;
}

}  // namespace positions
