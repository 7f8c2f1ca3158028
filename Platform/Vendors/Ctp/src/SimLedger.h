#pragma once
// What the simulated counter's trades did to positions and money.
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "Vendors/Ctp/CtpFields.h"

namespace ctp::detail {

bool IsOpenOffset(char offset);
bool IsCloseOffset(char offset);
// The side of the position an order or trade changes: an open adds to its own side, a close
// takes from the opposite one.
char PositionSide(char direction, char offset);

// Positions are kept at average cost: a close takes its share of the position's cost, and what
// it brought beyond that share is its close profit. Open positions are valued at the last price
// of their instrument (amounts count the instrument's volume multiple).
class SimLedger {
 public:
  SimLedger(std::string tradingDay, std::function<int(std::string_view instrumentId)> volumeMultiple);

  void Apply(const CThostFtdcTradeField& trade);
  void SetLastPrice(std::string_view instrumentId, double price);

  // The open volume of one position; 0 when there is none.
  int OpenVolume(std::string_view brokerId, std::string_view investorId, std::string_view instrumentId, char side,
                 char hedgeFlag) const;
  // The positions of the broker's investors, valued; an empty investor or instrument matches all.
  std::vector<CThostFtdcInvestorPositionField> Positions(std::string_view brokerId, std::string_view investorId,
                                                         std::string_view instrumentId) const;
  CThostFtdcTradingAccountField Account(std::string_view brokerId, std::string_view investorId,
                                        double preBalance) const;

 private:
  // Broker, investor, instrument, side, hedge flag.
  using PositionKey = std::tuple<std::string, std::string, std::string, char, char>;

  double PositionProfit(const CThostFtdcInvestorPositionField& position) const;

  std::string tradingDay_;
  std::function<int(std::string_view)> volumeMultiple_;
  std::map<PositionKey, CThostFtdcInvestorPositionField> positions_;
  std::map<std::pair<std::string, std::string>, double> closeProfit_;  // by broker and investor
  std::map<std::string, double, std::less<>> lastPrice_;
};

}  // namespace ctp::detail
