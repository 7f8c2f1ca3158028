#pragma once
// What TradeCore keeps for the account money bar: commission and margin rates, the background
// rate queries, own-rate margins per contract, today's detail margins, declaration fees and the
// margin calculator's calls.
#include <map>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "CounterBridge/ThostFtdcTraderApiEx.h"
#include "Win32/Mutex.h"

namespace tradecore {

// Which rate a background query asks for.
enum class RateKind { Commission, Margin };

class AccountRates {
 public:
  static AccountRates& Get();

  void SetCommission(const std::string& product, const CThostFtdcInstrumentCommissionRateFieldEx& rate);
  void SetOptionCommission(const std::string& product, const CThostFtdcOptionInstrCommRateFieldEx& rate);
  bool FindCommission(const std::string& product, CThostFtdcInstrumentCommissionRateFieldEx& rate) const;
  bool FindOptionCommission(const std::string& product, CThostFtdcOptionInstrCommRateFieldEx& rate) const;
  void SetFutMargin(const std::string& instrument, const CThostFtdcInstrumentMarginRateFieldEx& rate);
  void SetOptMargin(const std::string& instrument, const CThostFtdcOptionInstrTradeCostFieldEx& rate);
  bool FindFutMargin(const std::string& instrument, CThostFtdcInstrumentMarginRateFieldEx& rate) const;
  bool FindOptMargin(const std::string& instrument, CThostFtdcOptionInstrTradeCostFieldEx& rate) const;

  // A background query of (instrument, kind, rate) may go out: none is pending and none came back
  // empty since the last login. Marks it pending when it may.
  bool ClaimQuery(const std::string& instrument, int kind, RateKind rate);
  // The claimed query goes out with `requestId`.
  void QuerySent(const std::string& instrument, int kind, RateKind rate, int requestId);
  // It could not be sent: it is no longer pending and is not counted as asked.
  void SendFailed(int requestId);
  // It could not be sent and will be asked again: still pending, not counted as asked.
  void Unsent(int requestId);
  // A claimed query that never went out is no longer pending.
  void Unclaim(const std::string& instrument, int kind, RateKind rate);
  // The answer to `requestId` is complete (with a rate or without: either way its instrument and
  // kind are not asked again until the next login). Returns the rate kind of a background query,
  // nothing for another request.
  std::optional<RateKind> QueryAnswered(int requestId, bool gotRate);
  // A rate record of `requestId` came (the answer may continue).
  void RateArrived(int requestId);
  // The instrument a background query asked about.
  std::string QueriedInstrument(int requestId) const;
  void NewLogin();
  std::vector<std::string> SentQueries() const;

  bool FindLUseMargin(const std::string& instrument, char side, double& perContract) const;
  void SetLUseMargin(const std::string& instrument, char side, double perContract);

  void SetTodayMargin(const std::string& tradeID, double margin);
  // The margin given to the detail of `tradeID`, if any.
  std::optional<double> TodayMargin(const std::string& tradeID) const;
  bool HasTodayMargins() const;
  unsigned long long MarginChanges() const;

  void SetDeclarationFee(const std::string& product, int fee);
  int DeclarationFee(const std::string& product) const;
  void SetCffexCloseFlag(bool on);
  bool CffexCloseFlag() const;

  void NoteMarginCall(std::vector<std::string> arguments);
  std::vector<std::vector<std::string>> MarginCalls() const;
  void ClearMarginCalls();

  void Reset();

 private:
  AccountRates() = default;
  using QueryKey = std::pair<std::string, int>;
  struct Sent {
    QueryKey key;
    RateKind rate;
  };

  mutable win32::Mutex mutex_;
  std::unordered_map<std::string, CThostFtdcInstrumentCommissionRateFieldEx> commission_ GUARDED_BY(mutex_);
  std::unordered_map<std::string, CThostFtdcOptionInstrCommRateFieldEx> optionCommission_ GUARDED_BY(mutex_);
  std::unordered_map<std::string, CThostFtdcInstrumentMarginRateFieldEx> futMargin_ GUARDED_BY(mutex_);
  std::unordered_map<std::string, CThostFtdcOptionInstrTradeCostFieldEx> optMargin_ GUARDED_BY(mutex_);
  std::set<QueryKey> pending_[2] GUARDED_BY(mutex_);
  std::set<QueryKey> answered_[2] GUARDED_BY(mutex_);  // asked and answered since the login
  std::unordered_map<int, Sent> sentByRequest_ GUARDED_BY(mutex_);
  std::vector<std::string> sentQueries_ GUARDED_BY(mutex_);
  std::set<int> withRate_ GUARDED_BY(mutex_);
  std::unordered_map<std::string, double> lUseMargin_ GUARDED_BY(mutex_);
  std::unordered_map<std::string, double> todayMargin_ GUARDED_BY(mutex_);
  unsigned long long marginChanges_ GUARDED_BY(mutex_) = 0;
  std::unordered_map<std::string, int> declarationFee_ GUARDED_BY(mutex_);
  bool cffexCloseFlag_ GUARDED_BY(mutex_) = false;
  std::vector<std::vector<std::string>> marginCalls_ GUARDED_BY(mutex_);
};

}  // namespace tradecore
