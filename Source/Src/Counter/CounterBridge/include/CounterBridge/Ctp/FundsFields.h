#pragma once
// The funds values the client reads from a trading-account answer that the vendor's record
// does not hold as such: net deposit, total frozen, float profit and loss, the withdrawable fund,
// and, for the stock sink, the counters' text amounts.
#include "Vendors/Ctp/CtpTraderApi.h"
#include "CounterBridge/ThostFtdcQueryStructEx.h"

namespace ctpfunds {

// NetDeposit, TotalFrozen, FloatProfit, FloatLoss and WithdrawableFund from the vendor's values.
void FillComputedFunds(const CThostFtdcTradingAccountField& vendor, CThostFtdcTradingAccountFieldEx& client);

// The stock counter's text amounts, two decimals each: market value (Balance), fund balance
// (Available), available fund (WithdrawQuota) and frozen fund (TotalFrozen, computed first).
void FillStockFundTexts(CThostFtdcTradingAccountFieldEx& client);

}  // namespace ctpfunds
