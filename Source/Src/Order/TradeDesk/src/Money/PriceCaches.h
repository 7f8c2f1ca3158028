#pragma once
// The money bar's two price caches, last and pre-settlement price by instrument, and the quote
// reads that fill them. Only a value that is a price (quote::IsPrice) is cached. The caches note which
// instruments' prices changed, for the position valuation to value again. UI thread only.
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "Afx/CString.h"
#include "FieldCodec/K9Format.h"

namespace tradedesk {

class PriceCaches {
 public:
  // Quote items read into the caches: last and pre-settlement price, one or both.
  void UpdatePrice(const CString& instrument, const std::vector<K9Format>& values);
  void UpdateNewPrice(const CString& instrument, const std::vector<K9Format>& values);
  void UpdateSettlementPrice(const CString& instrument, const std::vector<K9Format>& values);
  // The last-price fetch of an order return (no combination, only when not cached).
  void FetchLastPrice(const CString& instrument, const CString& exchangeID);
  // The price fetch of a registration: both prices.
  void FetchPrices(const CString& instrument, const CString& exchangeID);
  // The settlement fetch of a trade return (only when not cached).
  void FetchSettlementPrice(const CString& instrument);
  // The instrument id of a quote record's market and symbol.
  static CString InstrumentOfQuote(unsigned char market, const CString& symbol);
  // A pushed last price: stored when it is a price; false when it was not.
  bool StoreLastPrice(const CString& instrument, double price);
  // Stores a snapshot's settlement price when none is cached and it is a price.
  void StoreSettlementIfNew(const CString& instrument, double price);
  bool FindLastPrice(const CString& instrument, double& price) const;
  bool FindSettlementPrice(const CString& instrument, double& price) const;

  // The pre-settlement price of a detail: cached, else the detail's own when it is a price
  // (then cached), else 0.
  double DetailPreSettlement(const std::string& instrument, double ownPrice);
  // The cached prices (null: none).
  const double* Last(const std::string& instrument) const;
  const double* Settlement(const std::string& instrument) const;
  // Caches a settlement price; counts a change of the cache (a new price or another value).
  void CacheSettlement(const std::string& instrument, double price);
  // How many times the settlement cache changed.
  unsigned long long SettlementChanges() const { return settlementChanges_; }
  // The last price of an instrument read from the quotes into the cache; the cached value after
  // it (false: none).
  bool RequestLastPrice(const std::string& instrument, const char (&exchangeID)[9], double& price);
  // The pre-settlement price of an instrument: cached, else read from the quotes with the market
  // of `exchangeID` and its symbol; 0 when still none.
  double PreSettlementOf(const std::string& instrument, const CString& exchangeID);
  // The cached pre-settlement price of an instrument, else read from the quotes of `market`.
  double SettlementOrQuote(const CString& instrument, unsigned char market, const CString& symbol);

  // The instruments whose cached prices changed since the reader cleared the set. Changes made
  // while noting is off (the valuation's own reads) are not noted.
  std::unordered_set<std::string>& Changed() { return changed_; }
  void NoteChanges(bool on) { noting_ = on; }

 private:
  void NoteChange(const std::string& instrument);

  std::unordered_map<std::string, double> lastPrices_;
  std::unordered_map<std::string, double> settlementPrices_;
  unsigned long long settlementChanges_ = 0;
  std::unordered_set<std::string> changed_;
  bool noting_ = true;
};

}  // namespace tradedesk
