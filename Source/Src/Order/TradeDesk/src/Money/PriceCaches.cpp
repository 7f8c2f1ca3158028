// The money bar's two price caches and the quote reads that fill them.
#include "AccountMoneyCore.h"
#include "CounterIds.h"
#include "TradeDesk/src/Shared/MarketCode.h"
#include "TradeBackend/BKOrderInterface.h"
#include "TradeCore/OrderPanelData.h"
#include "TradeCore/OrderPanelQueries.h"
#include "TradeDesk/CommonKeyDefs.h"
#include "Win32/FixedText.h"

namespace {

constexpr double kCacheFloor = 1e-7;
constexpr WORD kLastPriceItem = 125;
constexpr WORD kPreSettlementItem = 129;
constexpr WORD kPreSettlementAltItem = 225;

std::vector<K9Format> ReadItems(unsigned char market, const CString& symbol, std::vector<WORD> items) {
  std::vector<K9Format> values;
  BKOrderInterface::GetBKInterface().bGetItemDataByItemNo(market, symbol, items, values, true, nullptr, false);
  return values;
}

bool IsSettlementItem(WORD item) { return item == kPreSettlementItem || item == kPreSettlementAltItem; }

}  // namespace

std::vector<K9Format> AccountMoneyCore::GetHQData(unsigned char market, const CString& symbol) {
  return ReadItems(market, symbol, {kLastPriceItem, kPreSettlementItem});
}

std::vector<K9Format> AccountMoneyCore::GetHQData_NewPrice(unsigned char market, const CString& symbol) {
  return ReadItems(market, symbol, {kLastPriceItem});
}

std::vector<K9Format> AccountMoneyCore::GetHQData_PreSettlement(unsigned char market, const CString& symbol) {
  return ReadItems(market, symbol, {kPreSettlementItem});
}

void AccountMoneyCore::UpdatePrice(const CString& instrument, const std::vector<K9Format>& values) {
  double last = 0;
  double settlement = 0;
  for (const K9Format& value : values) {
    if (value.GetItemNo() == kLastPriceItem) last = value.GetDouble();
    if (IsSettlementItem(value.GetItemNo())) settlement = value.GetDouble();
  }
  if (last > kCacheFloor) {
    lastPrices_[instrument.str()] = last;
    NoteCacheChange(instrument.str());
  }
  if (settlement > kCacheFloor) SetSettlementPrice(instrument.str(), settlement);
}

void AccountMoneyCore::UpdateNewPrice(const CString& instrument, const std::vector<K9Format>& values) {
  for (const K9Format& value : values) {
    if (value.GetItemNo() != kLastPriceItem) continue;
    if (value.GetDouble() > kCacheFloor) {
      lastPrices_[instrument.str()] = value.GetDouble();
      NoteCacheChange(instrument.str());
    }
    return;
  }
}

void AccountMoneyCore::UpdateSettlementPrice(const CString& instrument, const std::vector<K9Format>& values) {
  for (const K9Format& value : values) {
    if (!IsSettlementItem(value.GetItemNo())) continue;
    if (value.GetDouble() > kCacheFloor) SetSettlementPrice(instrument.str(), value.GetDouble());
    return;
  }
}

void AccountMoneyCore::FetchLastPrice(const CString& instrument, const CString& exchangeID) {
  if (instrument.Find('&') >= 0 || lastPrices_.count(instrument.str()) != 0) return;
  const CString symbol = Order_GetSymbolID(instrument);
  UpdateNewPrice(instrument, GetHQData_NewPrice(tradedesk::MarketCodeByExchange(exchangeID, symbol), symbol));
}

void AccountMoneyCore::FetchPrices(const CString& instrument, const CString& exchangeID) {
  const CString symbol = Order_GetSymbolID(instrument);
  UpdatePrice(instrument, GetHQData(tradedesk::MarketCodeByExchange(exchangeID, symbol), symbol));
}

void AccountMoneyCore::FetchSettlementPrice(const CString& instrument) {
  if (settlementPrices_.count(instrument.str()) != 0) return;
  const CString symbol = Order_GetSymbolID(instrument);
  UpdateSettlementPrice(instrument, GetHQData_PreSettlement(tradedesk::MarketCodeOptionOrOther(symbol), symbol));
}

CString AccountMoneyCore::InstrumentOfQuote(unsigned char market, const CString& symbol) {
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

bool AccountMoneyCore::StoreLastPrice(const CString& instrument, double price) {
  if (!(price > kCacheFloor)) return false;
  lastPrices_[instrument.str()] = price;
  NoteCacheChange(instrument.str());
  return true;
}

void AccountMoneyCore::StoreSettlementIfNew(const CString& instrument, double price) {
  if (!(price > kCacheFloor) || settlementPrices_.count(instrument.str()) != 0) return;
  SetSettlementPrice(instrument.str(), price);
}

bool AccountMoneyCore::FindLastPrice(const CString& instrument, double& price) const {
  const auto found = lastPrices_.find(instrument.str());
  if (found == lastPrices_.end()) return false;
  price = found->second;
  return true;
}

bool AccountMoneyCore::FindSettlementPrice(const CString& instrument, double& price) const {
  const auto found = settlementPrices_.find(instrument.str());
  if (found == settlementPrices_.end()) return false;
  price = found->second;
  return true;
}

void AccountMoneyCore::SetSettlementPrice(const std::string& instrument, double price) {
  const auto [kept, added] = settlementPrices_.emplace(instrument, price);
  if (!added) {
    if (kept->second == price) return;
    kept->second = price;
  }
  ++settlementChanges_;
  NoteCacheChange(instrument);
}

void AccountMoneyCore::NoteCacheChange(const std::string& instrument) {
  // A change made while the parts are being recomputed is that recomputation's own.
  if (!recomputing_) changedPrices_.insert(instrument);
}

bool AccountMoneyCore::RequestLastPrice(const std::string& instrument, const char (&exchangeID)[9], double& price) {
  const CString id(instrument);
  const CString symbol = Order_GetSymbolID(id);
  const CString exchange(fixed_text::Text(exchangeID));
  UpdateNewPrice(id, GetHQData_NewPrice(tradedesk::MarketCodeByExchange(exchange, symbol), symbol));
  const auto found = lastPrices_.find(instrument);
  if (found == lastPrices_.end()) return false;
  price = found->second;
  return true;
}

double AccountMoneyCore::PreSettlementOf(const std::string& instrument, const CString& exchangeID) {
  auto found = settlementPrices_.find(instrument);
  if (found != settlementPrices_.end()) return found->second;
  const CString id(instrument);
  const CString symbol = Order_GetSymbolID(id);
  UpdateSettlementPrice(id, GetHQData_PreSettlement(tradedesk::MarketCodeByExchange(exchangeID, symbol), symbol));
  found = settlementPrices_.find(instrument);
  return found == settlementPrices_.end() ? 0.0 : found->second;
}

const AccountMoneyCore::InstrumentFacts& AccountMoneyCore::FactsCache::Of(const std::string& instrument) {
  auto found = facts_.find(instrument);
  if (found != facts_.end()) return found->second;
  const CString id(instrument);
  InstrumentFacts facts;
  facts.productClass = Order_GetProductClassTypeByInstrumentID(id);
  facts.multiple = Order_GetContractPCost(id);
  Order_GetProductIDByInstrumentID(id, facts.product);
  return facts_.emplace(instrument, facts).first->second;
}
