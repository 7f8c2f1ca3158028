/*
 * Tracks what simulated trades did to positions and money. Apply folds each trade into one
 * position keyed by broker, investor, instrument, position side and hedge flag, creating the
 * position on its first trade. A close removes its average-cost share and credits the difference
 * as profit, both to the position and to a running total per broker and investor. SetLastPrice
 * records mark prices, which Positions and Account read each time they value open positions. The
 * volume-multiple callback given at construction scales every money amount.
 */
#include "SimLedger.h"

#include <algorithm>

#include "Vendors/Ctp/CtpText.h"

namespace ctp::detail {

namespace {
// Every account this ledger builds is stamped with this currency.
constexpr const char* kCurrency = "CNY";
}

bool IsOpenOffset(char offset) { return offset == OffsetFlag::Open; }

// Close, close-today and close-yesterday all count as closes.
bool IsCloseOffset(char offset) {
  return offset == OffsetFlag::Close || offset == OffsetFlag::CloseToday || offset == OffsetFlag::CloseYesterday;
}

// A buy open gives Long and a sell open gives Short. A sell close gives Long because it reduces
// the long side, and a buy close gives Short.
char PositionSide(char direction, char offset) {
  const bool buy = direction == Direction::Buy;
  return IsOpenOffset(offset) == buy ? PosiDirection::Long : PosiDirection::Short;
}

SimLedger::SimLedger(std::string tradingDay, std::function<int(std::string_view)> volumeMultiple)
    : tradingDay_(std::move(tradingDay)), volumeMultiple_(std::move(volumeMultiple)) {}

void SimLedger::Apply(const CThostFtdcTradeField& trade) {
  const char side = PositionSide(trade.Direction, trade.OffsetFlag);
  const PositionKey key{Text(trade.BrokerID), Text(trade.InvestorID), Text(trade.InstrumentID), side, trade.HedgeFlag};
  // A newly added position is value-initialized, so all of its counters and costs start at zero.
  auto [entry, added] = positions_.try_emplace(key);
  CThostFtdcInvestorPositionField& position = entry->second;
  // Identity fields are filled only on creation. Every position is dated Today with settlement id
  // 1.
  if (added) {
    SetText(position.InstrumentID, Text(trade.InstrumentID));
    SetText(position.BrokerID, Text(trade.BrokerID));
    SetText(position.InvestorID, Text(trade.InvestorID));
    position.PosiDirection = side;
    position.HedgeFlag = trade.HedgeFlag;
    position.PositionDate = PositionDate::Today;
    SetText(position.TradingDay, tradingDay_);
    position.SettlementID = 1;
  }
  // For example, price 3500 × volume 2 × multiple 10 gives an amount of 70000.
  const double amount = trade.Price * trade.Volume * volumeMultiple_(Text(trade.InstrumentID));
  if (IsOpenOffset(trade.OffsetFlag)) {
    position.Position += trade.Volume;
    position.TodayPosition += trade.Volume;
    position.OpenVolume += trade.Volume;
    position.OpenAmount += amount;
    position.PositionCost += amount;
    position.OpenCost += amount;
    return;
  }
  // Average-cost share: with Position 4, a cost of 140000 and 1 lot closed, share is 0.25, so cost
  // is 35000. Closing a long at 3600 with multiple 10 brings 36000, a profit of 1000. An empty
  // position gives share 0, so the whole amount counts as profit or loss.
  const double share = position.Position > 0 ? static_cast<double>(trade.Volume) / position.Position : 0.0;
  const double cost = position.PositionCost * share;
  const double profit = side == PosiDirection::Long ? amount - cost : cost - amount;
  position.PositionCost -= cost;
  position.OpenCost -= position.OpenCost * share;
  // Volumes clamp at zero when more is closed than is held. TodayPosition falls by the same volume
  // whatever the close flag.
  position.Position = std::max(0, position.Position - trade.Volume);
  position.TodayPosition = std::max(0, position.TodayPosition - trade.Volume);
  position.CloseVolume += trade.Volume;
  position.CloseAmount += amount;
  position.CloseProfit += profit;
  position.CloseProfitByDate += profit;
  position.CloseProfitByTrade += profit;
  // This per-investor total is what Account reports as close profit.
  closeProfit_[{std::string(Text(trade.BrokerID)), std::string(Text(trade.InvestorID))}] += profit;
}

// A later price for the same instrument replaces the earlier one.
void SimLedger::SetLastPrice(std::string_view instrumentId, double price) {
  lastPrice_[std::string(instrumentId)] = price;
}

// Lookup needs an exact key. The side is a position side such as PositionSide returns, not the
// trade's direction.
int SimLedger::OpenVolume(std::string_view brokerId, std::string_view investorId, std::string_view instrumentId,
                          char side, char hedgeFlag) const {
  auto found = positions_.find(PositionKey{brokerId, investorId, instrumentId, side, hedgeFlag});
  return found == positions_.end() ? 0 : found->second.Position;
}

// Profit is 0 with no known price or a flat position. For example, a long of 3 at last price 3600
// with multiple 10 is worth 108000, and against a cost of 105000 shows 3000.
double SimLedger::PositionProfit(const CThostFtdcInvestorPositionField& position) const {
  auto price = lastPrice_.find(Text(position.InstrumentID));
  if (price == lastPrice_.end() || position.Position == 0) {
    return 0.0;
  }
  const double value = price->second * position.Position * volumeMultiple_(Text(position.InstrumentID));
  return position.PosiDirection == PosiDirection::Long ? value - position.PositionCost : position.PositionCost - value;
}

// Every position is scanned, and the broker must match exactly. The copies carry a freshly
// computed PositionProfit; the stored positions are left unchanged.
std::vector<CThostFtdcInvestorPositionField> SimLedger::Positions(std::string_view brokerId,
                                                                  std::string_view investorId,
                                                                  std::string_view instrumentId) const {
  std::vector<CThostFtdcInvestorPositionField> found;
  for (const auto& [key, position] : positions_) {
    if (Text(position.BrokerID) == brokerId && (investorId.empty() || Text(position.InvestorID) == investorId) &&
        (instrumentId.empty() || Text(position.InstrumentID) == instrumentId)) {
      found.push_back(position);
      found.back().PositionProfit = PositionProfit(position);
    }
  }
  return found;
}

// PreBalance comes from the caller. Commission is never set here, so it stays zero in the balance.
CThostFtdcTradingAccountField SimLedger::Account(std::string_view brokerId, std::string_view investorId,
                                                 double preBalance) const {
  CThostFtdcTradingAccountField account{};
  SetText(account.BrokerID, brokerId);
  SetText(account.AccountID, investorId);
  account.PreBalance = preBalance;
  auto closed = closeProfit_.find({std::string(brokerId), std::string(investorId)});
  account.CloseProfit = closed == closeProfit_.end() ? 0.0 : closed->second;
  // An empty instrument id gathers every instrument of this investor.
  for (const CThostFtdcInvestorPositionField& position : Positions(brokerId, investorId, {})) {
    account.PositionProfit += position.PositionProfit;
  }
  account.Balance = account.PreBalance + account.CloseProfit + account.PositionProfit - account.Commission;
  // No margin is held back: the available funds and the withdraw quota both equal the balance.
  account.Available = account.Balance;
  account.WithdrawQuota = account.Available;
  SetText(account.TradingDay, tradingDay_);
  account.SettlementID = 1;
  SetText(account.CurrencyID, kCurrency);
  return account;
}

}  // namespace ctp::detail
