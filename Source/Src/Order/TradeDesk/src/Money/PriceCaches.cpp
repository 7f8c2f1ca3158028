// The money bar's two price caches and the quote reads that fill them.
#include "PriceCaches.h"

#include "TradeDesk/src/Shared/MarketCode.h"
#include "FieldCodec/QuotePrice.h"
#include "TradeBackend/BKOrderInterface.h"
#include "TradeCore/OrderPanelData.h"
#include "TradeCore/OrderPanelQueries.h"
#include "TradeDesk/CommonKeyDefs.h"
#include "Win32/FixedText.h"

namespace {

// Quote item numbers asked of the backend. The settlement cache accepts either of the two
// settlement numbers (see IsSettlementItem).
constexpr WORD kLastPriceItem = 125;
constexpr WORD kPreSettlementItem = 129;
constexpr WORD kPreSettlementAltItem = 225;

// Returns whatever the backend put into `values`. The call's bool result is not checked, so a
// failed read gives an empty vector, and the Update methods then cache nothing.
std::vector<K9Format> ReadItems(unsigned char market, const CString& symbol, std::vector<WORD> items) {
  std::vector<K9Format> values;
  BKOrderInterface::GetBKInterface().bGetItemDataByItemNo(market, symbol, items, values, true, nullptr, false);
  return values;
}

// Either item number counts as the pre-settlement price, so a value vector carrying either one
// fills the settlement cache.
bool IsSettlementItem(WORD item) { return item == kPreSettlementItem || item == kPreSettlementAltItem; }

std::vector<K9Format> ReadBothPrices(unsigned char market, const CString& symbol) {
  return ReadItems(market, symbol, {kLastPriceItem, kPreSettlementItem});
}

std::vector<K9Format> ReadLastPrice(unsigned char market, const CString& symbol) {
  return ReadItems(market, symbol, {kLastPriceItem});
}

std::vector<K9Format> ReadPreSettlement(unsigned char market, const CString& symbol) {
  return ReadItems(market, symbol, {kPreSettlementItem});
}

}  // namespace

namespace tradedesk {

// Scans every item. A later item of the same number overwrites an earlier one. A last price that
// passes quote::IsPrice is always written and noted, even when equal to the cached value. A
// settlement price goes through CacheSettlement, which ignores an unchanged value.
void PriceCaches::UpdatePrice(const CString& instrument, const std::vector<K9Format>& values) {
  double last = 0;
  double settlement = 0;
  for (const K9Format& value : values) {
    if (value.GetItemNo() == kLastPriceItem) last = value.GetDouble();
    if (IsSettlementItem(value.GetItemNo())) settlement = value.GetDouble();
  }
  if (quote::IsPrice(last)) {
    lastPrices_[instrument.str()] = last;
    NoteChange(instrument.str());
  }
  if (quote::IsPrice(settlement)) CacheSettlement(instrument.str(), settlement);
}

// Only the first last-price item is looked at. The method returns after it whether or not it was a
// price, so a later item of that number is never used.
void PriceCaches::UpdateNewPrice(const CString& instrument, const std::vector<K9Format>& values) {
  for (const K9Format& value : values) {
    if (value.GetItemNo() != kLastPriceItem) continue;
    if (quote::IsPrice(value.GetDouble())) {
      lastPrices_[instrument.str()] = value.GetDouble();
      NoteChange(instrument.str());
    }
    return;
  }
}

// Like UpdateNewPrice: only the first settlement item (either number) decides, stored or not.
void PriceCaches::UpdateSettlementPrice(const CString& instrument, const std::vector<K9Format>& values) {
  for (const K9Format& value : values) {
    if (!IsSettlementItem(value.GetItemNo())) continue;
    if (quote::IsPrice(value.GetDouble())) CacheSettlement(instrument.str(), value.GetDouble());
    return;
  }
}

// A combination id (containing '&') and an instrument already in the last-price cache cause no
// quote read at all.
void PriceCaches::FetchLastPrice(const CString& instrument, const CString& exchangeID) {
  if (instrument.Find('&') >= 0 || lastPrices_.count(instrument.str()) != 0) return;
  const CString symbol = Order_GetSymbolID(instrument);
  UpdateNewPrice(instrument, ReadLastPrice(tradedesk::MarketCodeByExchange(exchangeID, symbol), symbol));
}

// Always reads both items, with no cache check, so cached values are replaced by any valid new
// ones.
void PriceCaches::FetchPrices(const CString& instrument, const CString& exchangeID) {
  const CString symbol = Order_GetSymbolID(instrument);
  UpdatePrice(instrument, ReadBothPrices(tradedesk::MarketCodeByExchange(exchangeID, symbol), symbol));
}

// The market comes from the symbol alone (option or other), not from an exchange. This differs
// from PreSettlementOf, which uses the exchange.
void PriceCaches::FetchSettlementPrice(const CString& instrument) {
  if (settlementPrices_.count(instrument.str()) != 0) return;
  const CString symbol = Order_GetSymbolID(instrument);
  UpdateSettlementPrice(instrument, ReadPreSettlement(tradedesk::MarketCodeOptionOrOther(symbol), symbol));
}

// Market "other" looks the instrument up by symbol. Market option parses the option symbol and
// keeps only its instrument part; an empty symbol yields an empty id before parsing. Any other
// market uses the symbol itself as the id.
CString PriceCaches::InstrumentOfQuote(unsigned char market, const CString& symbol) {
  if (market == tradedesk::kMarketOther) return Order_GetInstrumentID(symbol);
  if (market == tradedesk::kMarketOption) {
    CString key;
    CString instrument;
    char callPut = 0;
    CString strike;
    CString month;
    if (symbol.IsEmpty()) return CString();
    Order_ParseOptionsSymbol(symbol, key, instrument, callPut, strike, month);
    return instrument;
  }
  return symbol;
}

// Unlike the Update methods, tells the caller whether the value was taken.
bool PriceCaches::StoreLastPrice(const CString& instrument, double price) {
  if (!quote::IsPrice(price)) return false;
  lastPrices_[instrument.str()] = price;
  NoteChange(instrument.str());
  return true;
}

void PriceCaches::StoreSettlementIfNew(const CString& instrument, double price) {
  if (!quote::IsPrice(price) || settlementPrices_.count(instrument.str()) != 0) return;
  CacheSettlement(instrument.str(), price);
}

bool PriceCaches::FindLastPrice(const CString& instrument, double& price) const {
  const auto found = lastPrices_.find(instrument.str());
  if (found == lastPrices_.end()) return false;
  price = found->second;
  return true;
}

bool PriceCaches::FindSettlementPrice(const CString& instrument, double& price) const {
  const auto found = settlementPrices_.find(instrument.str());
  if (found == settlementPrices_.end()) return false;
  price = found->second;
  return true;
}

// Adds or overwrites, counting and noting only a real change. For example, caching 3500 for a new
// instrument adds it (count +1). Caching 3500 again returns at the equality test with no count.
// Caching 3510 then overwrites the entry (count +1).
void PriceCaches::CacheSettlement(const std::string& instrument, double price) {
  const auto [kept, added] = settlementPrices_.emplace(instrument, price);
  if (!added) {
    if (kept->second == price) return;
    kept->second = price;
  }
  ++settlementChanges_;
  NoteChange(instrument);
}

// Nothing is recorded while noting is off, so the set stays as the reader left it.
void PriceCaches::NoteChange(const std::string& instrument) {
  // A change made while the parts are being recomputed is that recomputation's own.
  if (noting_) changed_.insert(instrument);
}

// Always reads the quote, unlike FetchLastPrice. The answer comes from the cache afterwards, so a
// read that yields no price still returns an earlier cached value. `exchangeID` is a fixed 9-byte
// field turned into text first.
bool PriceCaches::RequestLastPrice(const std::string& instrument, const char (&exchangeID)[9], double& price) {
  const CString id(instrument);
  const CString symbol = Order_GetSymbolID(id);
  const CString exchange(fixed_text::Text(exchangeID));
  UpdateNewPrice(id, ReadLastPrice(tradedesk::MarketCodeByExchange(exchange, symbol), symbol));
  const auto found = lastPrices_.find(instrument);
  if (found == lastPrices_.end()) return false;
  price = found->second;
  return true;
}

// Reads only on a cache miss, with the market worked out from `exchangeID` and the symbol. It
// returns 0.0 when even the read leaves the instrument uncached.
double PriceCaches::PreSettlementOf(const std::string& instrument, const CString& exchangeID) {
  auto found = settlementPrices_.find(instrument);
  if (found != settlementPrices_.end()) return found->second;
  const CString id(instrument);
  const CString symbol = Order_GetSymbolID(id);
  UpdateSettlementPrice(id, ReadPreSettlement(tradedesk::MarketCodeByExchange(exchangeID, symbol), symbol));
  found = settlementPrices_.find(instrument);
  return found == settlementPrices_.end() ? 0.0 : found->second;
}

// Points into the map's entry. unordered_map keeps element addresses across inserts, and the shown
// code never erases.
const double* PriceCaches::Last(const std::string& instrument) const {
  const auto found = lastPrices_.find(instrument);
  return found == lastPrices_.end() ? nullptr : &found->second;
}

const double* PriceCaches::Settlement(const std::string& instrument) const {
  const auto found = settlementPrices_.find(instrument);
  return found == settlementPrices_.end() ? nullptr : &found->second;
}

double PriceCaches::DetailPreSettlement(const std::string& instrument, double ownPrice) {
  if (const double* cached = Settlement(instrument)) return *cached;
  // Only a price is cached: a 0 here would stand for the instrument from now on. A detail whose
  // own is no price (the counter's empty marker) has none.
  if (!quote::IsPrice(ownPrice)) return 0.0;
  CacheSettlement(instrument, ownPrice);
  return ownPrice;
}

// The caller supplies the market, so no exchange lookup is done here. `pre` stays 0 when neither
// the cache nor the read gives a price.
double PriceCaches::SettlementOrQuote(const CString& instrument, unsigned char market, const CString& symbol) {
  double pre = 0;
  if (!FindSettlementPrice(instrument, pre)) {
    UpdateSettlementPrice(instrument, ReadPreSettlement(market, symbol));
    FindSettlementPrice(instrument, pre);
  }
  return pre;
}

}  // namespace tradedesk
