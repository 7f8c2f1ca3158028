// The money bar's quote feed: registration of the account's instruments, quote pushes and
// snapshots into the price caches, and the recompute-and-write of the figures a price moves.
#include "BarParts.h"
#include "TradeDesk/src/Money/AccountMoneyCore.h"
#include "TradeDesk/src/Money/MoneyFigures.h"
#include "TradeDesk/src/Shared/MarketCode.h"
#include "FieldCodec/QuotePrice.h"
#include "TradeCore/CounterKind.h"
#include "TradeCore/AccountBarQueries.h"
#include "TradeCore/AccountQueries.h"
#include "TradeCore/OrderPanelData.h"
#include "TradeCore/TradeCore.h"
#include "TradeDesk/AccountTB.h"
#include "TradeDesk/CommonKeyDefs.h"

namespace {

// The quote item number that both quote handlers read as the last price.
constexpr WORD kLastItem = 125;

}  // namespace

// registry.Add returns false for an instrument it already holds, so each instrument is registered
// with the observer and has its prices fetched once.
void CAccountTB::RegisterInstrument(const CString& instrument, const CString& exchangeID) {
  if (!m_pParts->registry.Add(instrument)) return;
  const CString symbol = Order_GetSymbolID(instrument);
  const unsigned char market = tradedesk::MarketCodeByExchange(exchangeID, symbol);
  const std::vector<CSymbolInfo> symbols{CSymbolInfo(market, symbol)};
  C_ObserVerRegisterSymbol(this, this, symbols, {});
  m_pCore->Prices().FetchPrices(instrument, exchangeID);
}

// Only symbols TradeCore reports as positions are handled, and the first last-price item wins. SSE
// and SZE quotes only store the price and recompute on the stock counter. CTP counters take the
// incremental path. Other counters store the price and recompute on Jz counters outside
// kMarketOther.
void CAccountTB::RecvNewMemory(const CMemoryInfo& info) {
  const CString symbol = info.m_strSymbol;
  if (!Order_IsPositionSymbol(symbol)) return;
  const unsigned char market = info.m_cMarket;
  const CString instrument = tradedesk::PriceCaches::InstrumentOfQuote(market, symbol);
  double price = 0;
  for (const K9Format& value : info.m_vecData.GetK9DataVec()) {
    if (value.GetItemNo() != kLastItem) continue;
    price = value.GetDouble();
    break;
  }
  // A push whose last price is no price (0 before the first trade, the feed's empty marker, a bad
  // tick) moves no figure.
  if (!quote::IsPrice(price)) return;
  const bool stockMarket = market == tradedesk::kMarketSse || market == tradedesk::kMarketSze;
  if (stockMarket) {
    m_pCore->Prices().StoreLastPrice(instrument, price);
    if (tradecore::IsStockCounter()) UpdateInfoOfPrice_Stock();
    return;
  }
  if (Order_IsCTPCounter()) {
    // The push path values only what the new price can have moved; its sums equal a full
    // recomputation's.
    const AccountMoneyCore::PositionFigures figures = m_pCore->OnLastPricePush(instrument, price);
    WriteFields({{&Order_SetPositionProfit, figures.profit},
                 {&Order_SetYSOptionMktVal, figures.values.ys},
                 {&Order_SetYBOptionMktVal, figures.values.yb},
                 {&Order_SetSOptionMktVal, figures.values.s},
                 {&Order_SetBOptionMktVal, figures.values.b}});
    // kMarketOther quotes still move the figures but are not added to TradeCore's price-change
    // list.
    if (market != tradedesk::kMarketOther) Order_AddPriceChangeInstrument(instrument);
    return;
  }
  m_pCore->Prices().StoreLastPrice(instrument, price);
  if (market != tradedesk::kMarketOther && Order_IsJZCounter()) UpdateInfoOfPrice_JZSO();
}

// Unlike pushes, snapshots are not filtered by position. Items 129 and 225 both count as
// settlement, and the later one in the data wins. When the last price is no price, the settlement
// takes its place, and it is stored even if it is 0.
void CAccountTB::RecvMemoryRecovery(const CMemoryInfo& info) {
  const CString instrument = tradedesk::PriceCaches::InstrumentOfQuote(info.m_cMarket, info.m_strSymbol);
  double last = 0;
  double settlement = 0;
  for (const K9Format& value : info.m_vecData.GetK9DataVec()) {
    if (value.GetItemNo() == kLastItem) last = value.GetDouble();
    if (value.GetItemNo() == 129 || value.GetItemNo() == 225) settlement = value.GetDouble();
  }
  if (!quote::IsPrice(last)) last = settlement;
  m_pCore->Prices().StoreLastPrice(instrument, last);
  if (Order_IsJZCounter()) {
    double ys = 0, yb = 0, s = 0, b = 0;
    const double margin = tradedesk::money::GetPositionMarginAndOptionMktVal_JZ(m_pCore->Prices(), ys, yb, s, b);
    WriteFields({{&Order_SetPositionMargin, margin},
                 {&Order_SetYSOptionMktVal, ys},
                 {&Order_SetYBOptionMktVal, yb},
                 {&Order_SetSOptionMktVal, s},
                 {&Order_SetBOptionMktVal, b}});
  } else if (!tradecore::IsStockCounter()) {
    UpdateInfoOfPrice_CTPFO();
  } else {
    UpdateInfoOfPrice_Stock();
  }
  // The settlement is stored after the figures are written, so this recomputation used the cached
  // settlement.
  m_pCore->Prices().StoreSettlementIfNew(instrument, settlement);
}

void CAccountTB::UpdateInfoOfPrice_CTPFO() {
  double ys = 0, yb = 0, s = 0, b = 0;
  const double profit = m_pCore->GetPositionProfitAndOptionMktVal_CTP(ys, yb, s, b);
  WriteFields({{&Order_SetPositionProfit, profit},
               {&Order_SetYSOptionMktVal, ys},
               {&Order_SetYBOptionMktVal, yb},
               {&Order_SetSOptionMktVal, s},
               {&Order_SetBOptionMktVal, b}});
}

// Only the S and B option values and the position margin are written; YS and YB keep their last
// written values.
void CAccountTB::UpdateInfoOfPrice_JZSO() {
  double ys = 0, yb = 0, s = 0, b = 0;
  const double margin = tradedesk::money::GetPositionMarginAndOptionMktVal_JZ(m_pCore->Prices(), ys, yb, s, b);
  WriteFields({{&Order_SetSOptionMktVal, s}, {&Order_SetBOptionMktVal, b}, {&Order_SetPositionMargin, margin}});
}

void CAccountTB::UpdateInfoOfPrice_Stock() {
  double marketValue = 0;
  const double profit = tradedesk::money::GetPositionProfit_STK(m_pCore->Prices(), marketValue);
  WriteFields({{&Order_SetPositionProfit, profit}, {&Order_SetStockMktValue, marketValue}});
}
