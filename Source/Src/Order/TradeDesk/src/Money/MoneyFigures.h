#pragma once
// The money computations that keep nothing between calls: each reads TradeCore's records (and
// the price caches where it prices) and returns numbers. UI thread only.
#include <vector>

#include "CounterBridge/ThostFtdcTraderApiEx.h"
#include "TradeCore/AccountQueries.h"
#include "PriceCaches.h"

namespace tradedesk::money {

// The ma option counter: the sell side's position margin, and the four option market values
// (yesterday's sell and buy side at the pre-settlement price, all sell and buy side at the last).
double GetPositionMarginAndOptionMktVal_JZ(PriceCaches& prices, double& ys, double& yb, double& s, double& b);
// The stock profit; `marketValue` receives the volume times the last price.
double GetPositionProfit_STK(PriceCaches& prices, double& marketValue);

// The ma option counter's used margin: the positions' own figures added up.
double GetUseMargin_JZ();
// Takes off the single positions' volumes the short combinations cover.
void FilterComPosition(std::vector<CThostFtdcInvestorPositionFieldEx>& positions);
// The own-rate margin of the held positions (a position's counter figure where no own rate can
// be had yet; rates missing are asked for).
double GetLUseMargin(PriceCaches& prices);
// Today's details without a margin get one computed at their own rates.
void UpdateTodayPositinMargin();

// The commission of one trade; a close splits its volume between yesterday's and today's held
// `details` of the instrument.
double GetCommission(const CThostFtdcTradeFieldEx* trade, const std::vector<OpenClosePositionDetailField>& details);
// The fee an order of `volume` at `price` holds back.
double GetInstrumentFrzFee(const CString& instrument, int volume, double price, char offsetFlag);

}  // namespace tradedesk::money
