/*
 * Keeps the account money record behind one critical section, so writers on any thread and readers
 * on the UI thread see whole values. Set and SetOptionValue write single fields,
 * ApplyTradingAccount overwrites the queried fields from a counter's funds answer, and Get hands
 * out a copy with derived sums filled in. Which sums Get derives depends on counterFigures_, which
 * the last ApplyTradingAccount set: on ma counters equity and available funds stay as given, and
 * only the market sums follow. Reset clears the record, the option parts, that mode and the flag
 * together.
 */
#include "AccountRecord.h"

#include "TradeCore/CounterKind.h"
#include "TradeCore/TradeCore.h"

namespace tradecore {

AccountRecord::AccountRecord() { InitializeCriticalSection(&section_); }

AccountRecord::~AccountRecord() { DeleteCriticalSection(&section_); }

// The pointer to member lets one setter serve each of the 34 doubles, e.g.
// Set(&AccountAmountInfo::Available, 5.0).
void AccountRecord::Set(double AccountAmountInfo::*field, double value) {
  win32::CriticalSectionLock hold(section_);
  info_.*field = value;
}

// A part outside 0..3 is dropped without a word. Each write refreshes both option sums: parts 300,
// 100, 200, 50 give OptionMarketValue 200 and StaticOptionMarketValue 150.
void AccountRecord::SetOptionValue(int part, double value) {
  if (part < 0 || part > 3) return;
  win32::CriticalSectionLock hold(section_);
  optionValues_[part] = value;
  info_.OptionMarketValue = optionValues_[0] - optionValues_[1];
  info_.StaticOptionMarketValue = optionValues_[2] - optionValues_[3];
}

// Only the returned copy gets the derived sums; info_ itself is never changed here, so a later Get
// without recompute returns the stored values again.
AccountAmountInfo AccountRecord::Get(bool recompute) {
  win32::CriticalSectionLock hold(section_);
  AccountAmountInfo info = info_;
  if (counterFigures_) {
    // The counter's balance and available funds stand; the sums over them follow the market.
    info.StaticMarketEquity = info.StaticEquity + info.StaticOptionMarketValue;
    info.DynamicMarketEquity = info.DynamicEquity + info.OptionMarketValue;
    info.TotalAssets = info.DynamicEquity + info.MarketValue;
  } else if (recompute) {
    const double fees = info.FeePart1 + info.FeePart2;
    info.DynamicEquity =
        info.StaticEquity + info.CloseProfit + info.PositionProfit - fees + info.PremiumIn - info.PremiumOut;
    info.Available = info.DynamicEquity - info.UsedMargin - info.FrozenMargin -
                     info.FrozenFee - info.FrozenPremium - info.DeliveryMargin;
    info.StaticMarketEquity = info.StaticEquity + info.StaticOptionMarketValue;
    info.DynamicMarketEquity = info.DynamicEquity + info.OptionMarketValue;
    info.TotalAssets = info.DynamicEquity + info.MarketValue;
  }
  return info;
}

void AccountRecord::ApplyTradingAccount(const CThostFtdcTradingAccountFieldEx& account, int counterType) {
  win32::CriticalSectionLock hold(section_);
  // The mode is decided again on every answer, so a funds answer from another counter type
  // switches how Get treats the record.
  counterFigures_ = IsMaCounter(counterType);
  if (counterFigures_) {
    // The ma adapters' funds answer: the balance before today, the balance now (cash), the
    // available and frozen funds; the option counter's margin in use.
    info_.PreBalance = account.PreCredit;
    // Both the static equity and the balance before today come from PreCredit. The early return
    // below leaves the profits, fees and most margins as they stood.
    info_.StaticEquity = account.PreCredit;
    info_.DynamicEquity = account.Balance;
    info_.Available = account.Available;
    info_.FrozenFunds = account.TotalFrozen;
    info_.WithdrawQuota = Order_IsJZ_STKCounter(counterType) ? account.WithdrawableFund : account.Available;
    // Only the JZ counters overwrite UsedMargin; on other ma counters it keeps its earlier value.
    if (Order_IsJZCounter(counterType)) info_.UsedMargin = account.FrozenMargin;
    return;
  }
  info_.PreBalance = account.PreBalance;
  info_.PreCredit = account.PreCredit;
  info_.PreMortgage = account.PreMortgage;
  // Static equity counts the day's net deposit: PreBalance 1000 and NetDeposit 200 give 1200.
  info_.StaticEquity = account.PreBalance + account.NetDeposit;
  info_.CloseProfit = account.CloseProfit;
  info_.PositionProfit = account.FloatProfit + account.FloatLoss;
  info_.FeePart1 = account.Commission;
  info_.UsedMargin = account.CurrMargin;
  info_.FrozenMargin = account.FrozenMargin;
  info_.FrozenFee = account.FrozenCommission;
  info_.DeliveryMargin = account.DeliveryMargin;
  info_.DynamicEquity = account.Balance;
  info_.Available = account.Available;
  info_.WithdrawQuota = account.WithdrawQuota;
  info_.FrozenFunds = account.TotalFrozen;
}

// Clears the mode as well, so Get recomputes again until the next ma funds answer.
void AccountRecord::Reset() {
  win32::CriticalSectionLock hold(section_);
  info_ = {};
  for (double& value : optionValues_) value = 0;
  counterFigures_ = false;
  flag_ = 0;
}

}  // namespace tradecore
