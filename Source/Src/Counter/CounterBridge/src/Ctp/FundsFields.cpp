/*
 * Derives the client account's computed fund fields from the vendor record, then writes four
 * client amounts as two-decimal text. FillComputedFunds must run before FillStockFundTexts,
 * because szFundFrz reads the TotalFrozen that it sets.
 */
#include "CounterBridge/Ctp/FundsFields.h"

#include <charconv>
#include <cstring>

namespace ctpfunds {
namespace {

// "%.2f" without the locale; a value too wide for the field leaves it empty rather than cut.
template <std::size_t N>
void WriteAmount(char (&to)[N], double value) {
  std::memset(to, 0, N);
  // Stops one byte short, so the terminator left by memset survives; for example, 1234.5 becomes
  // "1234.50".
  const auto result = std::to_chars(to, to + N - 1, value, std::chars_format::fixed, 2);
  // After a failed to_chars the buffer may hold a partial write, so it is cleared again.
  if (result.ec != std::errc()) std::memset(to, 0, N);
}

}  // namespace

void FillComputedFunds(const CThostFtdcTradingAccountField& vendor, CThostFtdcTradingAccountFieldEx& client) {
  client.NetDeposit = vendor.Deposit - vendor.Withdraw;
  client.TotalFrozen = vendor.FrozenCash + vendor.FrozenCommission + vendor.FrozenMargin;
  // A positive PositionProfit goes to FloatProfit and anything else to FloatLoss; for example, -30
  // gives profit 0 and loss -30.
  client.FloatProfit = vendor.PositionProfit > 0 ? vendor.PositionProfit : 0.0;
  client.FloatLoss = vendor.PositionProfit > 0 ? 0.0 : vendor.PositionProfit;
  client.WithdrawableFund = vendor.WithdrawQuota;
}

void FillStockFundTexts(CThostFtdcTradingAccountFieldEx& client) {
  WriteAmount(client.szMarketValue, client.Balance);
  WriteAmount(client.szFundBln, client.Available);
  WriteAmount(client.szFundAvl, client.WithdrawQuota);
  WriteAmount(client.szFundFrz, client.TotalFrozen);
}

}  // namespace ctpfunds
