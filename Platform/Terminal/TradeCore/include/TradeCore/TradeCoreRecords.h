#pragma once
// TradeCore's own records: the account money record and the American exercise record. Their
// layouts are shared with the order views, which zero, copy and read them by offset.
#include <cstddef>

// The account record: 34 doubles, read whole by Order_AcctBankRollGetData and written field by
// field through TradeCore's setters between Order_AcctBankRollLock and Order_AcctBankRollUnLock.
struct AccountAmountInfo {
  double StaticEquity;             // 0
  double CloseProfit;              // 8
  double PositionProfit;           // 16
  double FeePart1;                 // 24   trade commission
  double FeePart2;                 // 32   stock buy/sell fees
  double PremiumIn;                // 40
  double PremiumOut;               // 48
  double StaticMarketEquity;       // 56
  double DynamicEquity;            // 64
  double UsedMargin;               // 72
  double FrozenMargin;             // 80
  double FrozenFee;                // 88
  double DeliveryMargin;           // 96
  double FrozenPremium;            // 104
  double CreditAmount;             // 112
  double DynamicMarketEquity;      // 120
  double Available;                // 128
  double PreBalance;               // 136
  double PreCredit;                // 144
  double PreMortgage;              // 152
  double Mortgage;                 // 160
  double Withdraw;                 // 168
  double Deposit;                  // 176
  double CurrencyMortgageIn;       // 184
  double CurrencyMortgageOut;      // 192
  double UnshownAmount;            // 200
  double PositionMargin;           // 208
  double MarketValue;              // 216
  double TotalAssets;              // 224
  double FrozenFunds;              // 232
  double WithdrawQuota;            // 240
  double OptionMarketValue;        // 248
  double StaticOptionMarketValue;  // 256
  double ReferenceRiskBase;        // 264
};
static_assert(sizeof(AccountAmountInfo) == 34 * sizeof(double));
static_assert(offsetof(AccountAmountInfo, StaticEquity) == 0);
static_assert(offsetof(AccountAmountInfo, Available) == 128);
static_assert(offsetof(AccountAmountInfo, ReferenceRiskBase) == 264);

// An American option exercise or its cancel, as the order panel and the returns list build it.
struct CThostFtdcAmericaOptionsExecuteFieldEx {
  char BrokerID[20];        // 0
  char InvestorID[17];      // 20
  char ExchangeID[9];       // 37
  char ProductID[35];       // 46   product text of the option
  char ExpireMonth[9];      // 81   "20" + yymm
  char OptionsType;         // 90   'C' or 'P'
  char Reserved91[5];       // 91
  double StrikePrice;       // 96
  char HedgeFlag;           // 104
  char Direction;           // 105
  char Reserved106[2];      // 106
  int Volume;               // 108
  char Reserved112[12];     // 112
  char OrderLocalID[19];    // 124
  char szText143[17];       // 143  "001" from the order panel
};
static_assert(sizeof(CThostFtdcAmericaOptionsExecuteFieldEx) == 160);
static_assert(offsetof(CThostFtdcAmericaOptionsExecuteFieldEx, InvestorID) == 20);
static_assert(offsetof(CThostFtdcAmericaOptionsExecuteFieldEx, ExchangeID) == 37);
static_assert(offsetof(CThostFtdcAmericaOptionsExecuteFieldEx, ProductID) == 46);
static_assert(offsetof(CThostFtdcAmericaOptionsExecuteFieldEx, ExpireMonth) == 81);
static_assert(offsetof(CThostFtdcAmericaOptionsExecuteFieldEx, OptionsType) == 90);
static_assert(offsetof(CThostFtdcAmericaOptionsExecuteFieldEx, StrikePrice) == 96);
static_assert(offsetof(CThostFtdcAmericaOptionsExecuteFieldEx, HedgeFlag) == 104);
static_assert(offsetof(CThostFtdcAmericaOptionsExecuteFieldEx, Direction) == 105);
static_assert(offsetof(CThostFtdcAmericaOptionsExecuteFieldEx, Volume) == 108);
static_assert(offsetof(CThostFtdcAmericaOptionsExecuteFieldEx, OrderLocalID) == 124);
static_assert(offsetof(CThostFtdcAmericaOptionsExecuteFieldEx, szText143) == 143);
