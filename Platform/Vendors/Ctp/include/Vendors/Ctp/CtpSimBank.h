#pragma once
// The simulated CTP counter's bank side: one contract bank with a balance, transfers both ways
// that move money between the bank and the account's available funds (checking the bank password
// and the account's own password), the serials they leave, and a customer and a trading notice.
#include <functional>
#include <string>
#include <vector>

#include "Vendors/Channel/LibraryChannel.h"
#include "Vendors/Ctp/CtpCall.h"
#include "Vendors/Ctp/CtpTraderApi.h"

namespace ctp {

struct SimBankSettings {
  std::string bankId = "1";
  std::string bankBranchId = "0000";
  std::string bankName = "模拟银行";
  std::string bankPassword = "bank-pw";
  std::string bankAccount = "6222000011112222";
  double bankBalance = 500000.0;
  std::string customerNotice = "<p>客户通知：<b>明日</b>交割月合约请及时平仓&nbsp;&mdash;&nbsp;结算部</p>";
  std::string tradingNotice = "<p>交易通知：今日夜盘<i>正常</i>交易</p>";
};

class SimBank {
 public:
  // Who asks: the connection's login.
  struct Asker {
    std::string brokerId;
    std::string userId;
    std::string password;
    std::string tradingDay;
  };
  // The account's available funds, and the move of money into it (negative: out of it).
  struct Funds {
    std::function<double()> available;
    std::function<void(double)> move;
  };

  explicit SimBank(SimBankSettings settings = {}) : settings_(std::move(settings)), balance_(settings_.bankBalance) {}

  // Answers a bank or notice request; false for any other call.
  bool Handle(vendor::SpiChannel<CThostFtdcTraderSpi>& channel, const RecordedCall& call, const Asker& asker,
              const Funds& funds);

 private:
  template <class Request>
  int Check(const Request& request, const Asker& asker) const;
  void Transfer(vendor::SpiChannel<CThostFtdcTraderSpi>& channel, const RecordedCall& call, const Asker& asker,
                const Funds& funds, bool intoAccount);
  void QueryBalance(vendor::SpiChannel<CThostFtdcTraderSpi>& channel, const RecordedCall& call, const Asker& asker);

  SimBankSettings settings_;
  double balance_;
  int plateSerial_ = 7000;
  std::vector<CThostFtdcTransferSerialField> serials_;
};

}  // namespace ctp
