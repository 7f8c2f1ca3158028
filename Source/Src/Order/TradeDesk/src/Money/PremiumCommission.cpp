// The day's option premium and the commission of one trade.
#include <string>

#include "MoneyFigures.h"
#include "TradeBook.h"
#include "TradeCore/OrderPanelQueries.h"
#include "TradeCore/TradeCore.h"
#include "TradeDesk/CommonKeyDefs.h"
#include "TradeDesk/src/Shared/SyncQuery.h"
#include "Win32/Clock.h"
#include "Win32/FixedText.h"

namespace {

// The pause, in milliseconds, before each synchronous rate query.
constexpr DWORD kRateQueryPause = 1000;

// A pair of ratios: by money applies to the turnover, by volume is an amount per contract.
struct RatePair {
  double byMoney = 0;
  double byVolume = 0;
};
struct CommissionRates {
  RatePair open;
  RatePair close;
  RatePair closeToday;
};

template <class Rate>
CommissionRates PairsOf(const Rate& rate) {
  return {{rate.OpenRatioByMoney, rate.OpenRatioByVolume},
          {rate.CloseRatioByMoney, rate.CloseRatioByVolume},
          {rate.CloseTodayRatioByMoney, rate.CloseTodayRatioByVolume}};
}

// Rates are looked up by product, while the queries below ask by instrument. An option reads the
// option rate table, and anything else reads the futures commission table.
bool FindRates(bool option, const CString& product, CommissionRates& rates) {
  if (option) {
    CThostFtdcOptionInstrCommRateFieldEx rate{};
    if (!Order_GetOptionInstrCommRate(product, rate)) return false;
    rates = PairsOf(rate);
    return true;
  }
  CThostFtdcInstrumentCommissionRateFieldEx rate{};
  if (!Order_GetInstrumentCommissionRate(product, rate)) return false;
  rates = PairsOf(rate);
  return true;
}

// The synchronous rate query, a pause first: no busy test, no box (no window asks it).
template <class Query>
void QueryRateNow(const CString& instrument, int (*request)(const Query*)) {
  // The pause blocks the calling thread for the full second before the query is sent.
  Sleep(kRateQueryPause);
  Query query{};
  fixed_text::SetText(query.BrokerID, Order_GetBrokerID().str());
  fixed_text::SetText(query.InvestorID, Order_GetUserID().str());
  fixed_text::SetText(query.InstrumentID, instrument.str());
  tradedesk::SyncQuerySteps steps;
  steps.testBusy = false;
  tradedesk::RunSyncQuery(steps, [&] { return request(&query); });
}

double Charge(int contracts, double price, double multiple, const RatePair& pair) {
  // By money wins when above 1e-6. Example: 3 contracts at 4000 with a multiple of 10 and 0.0001
  // give 12; otherwise a by-volume rate of 2.5 gives 7.5.
  if (pair.byMoney > 1e-6) return contracts * price * multiple * pair.byMoney;
  return contracts * pair.byVolume;
}

}  // namespace

double tradedesk::money::GetPremium(KeptTradeBook& kept) {
  double paid = 0;
  double received = 0;
  // The paid and received figures are dropped; only the returned total is kept.
  return GetPremium(kept, paid, received);
}

double tradedesk::money::GetCommission(const CThostFtdcTradeFieldEx* trade,
                                       const std::vector<OpenClosePositionDetailField>& details) {
  if (trade == nullptr) return 0.0;
  const CString instrument(fixed_text::Text(trade->InstrumentID));
  const char productClass = Order_GetProductClassTypeByInstrumentID(instrument);
  const bool option = productClass == '1' || productClass == '5' || productClass == '6';
  const double multiple = Order_GetContractPCost(instrument);
  CString product = "";
  Order_GetProductIDByInstrumentID(instrument, product);
  CommissionRates rates;
  // With no rates known, one synchronous query is made and the lookup is tried again; if the rates
  // are still missing, the commission is 0.
  if (!FindRates(option, product, rates)) {
    if (option) {
      QueryRateNow(instrument, &Order_ReqQryOptionInstrCommRate);
    } else {
      QueryRateNow(instrument, &Order_ReqQryInstrumentCommissionRate);
    }
    if (!FindRates(option, product, rates)) return 0.0;
  }
  const int volume = trade->Volume;
  const double price = trade->Price;
  // Offset flag '0' is charged entirely at the open rates; every other flag is treated as a close.
  if (trade->OffsetFlag == '0') return Charge(volume, price, multiple, rates.open);

  // A trade with direction '0' closes details of direction '1', and any other direction closes
  // details of direction '0'.
  const char closedDirection = trade->Direction == '0' ? '1' : '0';
  const CString tradingDay = Order_GetTradingDay();
  int yesterday = 0;
  int today = 0;
  // Any open date that differs from the trading day, ignoring case, counts toward yesterday's
  // volume.
  for (const OpenClosePositionDetailField& detail : details) {
    if (detail.Volume <= 0 || detail.Direction != closedDirection) continue;
    if (CString(fixed_text::Text(detail.InstrumentID)) != instrument) continue;
    (CString(fixed_text::Text(detail.OpenDate)).CompareNoCase(tradingDay) != 0 ? yesterday : today) += detail.Volume;
  }
  // Splits the volume: `first` contracts at `firstPair`, the rest at `restPair`.
  auto split = [&](int first, const RatePair& firstPair, const RatePair& restPair) {
    // Example: volume 5 with first 3 gives 3 contracts at firstPair plus 2 at restPair.
    if (first >= volume) return Charge(volume, price, multiple, firstPair);
    if (first <= 0) return Charge(volume, price, multiple, restPair);
    return Charge(first, price, multiple, firstPair) + Charge(volume - first, price, multiple, restPair);
  };
  const CString exchange(fixed_text::Text(trade->ExchangeID));
  // When the CFFEX flag is set and the exchange is CFFEX, today's volume is charged first at the
  // close-today rates; if Order_GetTodayClosePositionVol_CFFEX returns 0, the whole volume is
  // charged at them.
  if (Order_GetClosePositionFlag_CFFEX() != 0 && exchange.CompareNoCase("CFFEX") == 0) {
    if (Order_GetTodayClosePositionVol_CFFEX(trade, today, yesterday) == 0) {
      return Charge(volume, price, multiple, rates.closeToday);
    }
    return split(today, rates.closeToday, rates.close);
  }
  // Elsewhere yesterday's volume is charged first at the close rates, and the remainder at the
  // close-today rates.
  return split(yesterday, rates.close, rates.closeToday);
}
