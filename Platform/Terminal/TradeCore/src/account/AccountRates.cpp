/*
 * Holds one process-wide, mutex-guarded store of commission and margin rates, the bookkeeping for
 * background rate queries, and several money-bar figures. Setters overwrite by key, and finders
 * copy the held record out. A background query starts with ClaimQuery, which marks its
 * (instrument, kind) pending for one rate kind. QuerySent then ties it to a request id, and it
 * ends in QueryAnswered, SendFailed, Unsent or Unclaim. An answered key is not claimable again
 * until NewLogin or Reset. Every public method takes the same single mutex, and none calls another
 * public method while holding it.
 */
#include "TradeCore/src/account/AccountRates.h"

namespace tradecore {
namespace {

// Commission picks slot 0 of pending_ and answered_; any other kind (Margin) picks slot 1. The
// same instrument and kind are therefore tracked separately per rate kind.
std::size_t IndexOf(RateKind rate) { return rate == RateKind::Commission ? 0 : 1; }

template <class Map, class Record>
bool FindIn(const Map& map, const std::string& key, Record& found) {
  const auto entry = map.find(key);
  // An empty key always reports not found, even if a setter stored a record under it.
  if (key.empty() || entry == map.end()) return false;
  // The record is copied into the caller's out parameter; when false is returned the out parameter
  // is left as it was.
  found = entry->second;
  return true;
}

// For example, instrument "x1" and side '2' give "x1\n2", so each side of an instrument has its
// own entry in lUseMargin_.
std::string SideKey(const std::string& instrument, char side) { return instrument + '\n' + side; }

}  // namespace

AccountRates& AccountRates::Get() {
  // A function-local static is built once on first call, thread-safely since C++11. The
  // constructor is private, so this is the only instance.
  static AccountRates rates;
  return rates;
}

void AccountRates::SetCommission(const std::string& product, const CThostFtdcInstrumentCommissionRateFieldEx& rate) {
  win32::MutexLock lock(mutex_);
  // operator[] inserts or replaces, so the last rate set under a key wins.
  commission_[product] = rate;
}

void AccountRates::SetOptionCommission(const std::string& product, const CThostFtdcOptionInstrCommRateFieldEx& rate) {
  win32::MutexLock lock(mutex_);
  optionCommission_[product] = rate;
}

bool AccountRates::FindCommission(const std::string& product, CThostFtdcInstrumentCommissionRateFieldEx& rate) const {
  win32::MutexLock lock(mutex_);
  return FindIn(commission_, product, rate);
}

bool AccountRates::FindOptionCommission(const std::string& product, CThostFtdcOptionInstrCommRateFieldEx& rate) const {
  win32::MutexLock lock(mutex_);
  return FindIn(optionCommission_, product, rate);
}

void AccountRates::SetFutMargin(const std::string& instrument, const CThostFtdcInstrumentMarginRateFieldEx& rate) {
  win32::MutexLock lock(mutex_);
  futMargin_[instrument] = rate;
}

void AccountRates::SetOptMargin(const std::string& instrument, const CThostFtdcOptionInstrTradeCostFieldEx& rate) {
  win32::MutexLock lock(mutex_);
  optMargin_[instrument] = rate;
}

bool AccountRates::FindFutMargin(const std::string& instrument, CThostFtdcInstrumentMarginRateFieldEx& rate) const {
  win32::MutexLock lock(mutex_);
  return FindIn(futMargin_, instrument, rate);
}

bool AccountRates::FindOptMargin(const std::string& instrument, CThostFtdcOptionInstrTradeCostFieldEx& rate) const {
  win32::MutexLock lock(mutex_);
  return FindIn(optMargin_, instrument, rate);
}

bool AccountRates::ClaimQuery(const std::string& instrument, int kind, RateKind rate) {
  win32::MutexLock lock(mutex_);
  const QueryKey key(instrument, kind);
  const std::size_t index = IndexOf(rate);
  // The test and the insert run under one lock, so of two threads claiming the same key only one
  // gets true. A key already answered since the login is refused as well as one already pending.
  if (pending_[index].count(key) != 0 || answered_[index].count(key) != 0) return false;
  pending_[index].insert(key);
  return true;
}

void AccountRates::QuerySent(const std::string& instrument, int kind, RateKind rate, int requestId) {
  win32::MutexLock lock(mutex_);
  // The key and rate are kept by request id so that a later answer or failure, which carries only
  // the id, can find the pending slot. A reused id replaces the older entry.
  sentByRequest_[requestId] = Sent{QueryKey(instrument, kind), rate};
  // The text is the kind, a space and the instrument: kind 2 for "x1" gives "2 x1".
  sentQueries_.push_back(std::to_string(kind) + " " + instrument);
}

void AccountRates::SendFailed(int requestId) {
  win32::MutexLock lock(mutex_);
  const auto sent = sentByRequest_.find(requestId);
  if (sent == sentByRequest_.end()) return;
  // The pending mark is dropped, so a later ClaimQuery of the same key succeeds.
  pending_[IndexOf(sent->second.rate)].erase(sent->second.key);
  sentQueries_.pop_back();
  sentByRequest_.erase(sent);
}

void AccountRates::Unsent(int requestId) {
  win32::MutexLock lock(mutex_);
  const auto sent = sentByRequest_.find(requestId);
  if (sent == sentByRequest_.end()) return;
  // Unlike SendFailed, the pending mark stays, so the claim is kept while the query waits to be
  // sent again.
  sentQueries_.pop_back();
  sentByRequest_.erase(sent);
}

void AccountRates::Unclaim(const std::string& instrument, int kind, RateKind rate) {
  win32::MutexLock lock(mutex_);
  // Only the pending mark is touched, because a query that never went out has no request-id entry.
  pending_[IndexOf(rate)].erase(QueryKey(instrument, kind));
}

void AccountRates::RateArrived(int requestId) {
  win32::MutexLock lock(mutex_);
  withRate_.insert(requestId);
}

std::optional<RateKind> AccountRates::QueryAnswered(int requestId, bool) {
  win32::MutexLock lock(mutex_);
  // This runs before the id lookup, so the id is dropped from withRate_ even when it is not a
  // background query.
  withRate_.erase(requestId);
  const auto sent = sentByRequest_.find(requestId);
  if (sent == sentByRequest_.end()) return std::nullopt;
  const std::size_t index = IndexOf(sent->second.rate);
  pending_[index].erase(sent->second.key);
  // Asked once per login, whatever came: an answer whose rate the asker cannot find under its own
  // key (an instrument without its product) would otherwise be asked for again at every answer.
  answered_[index].insert(sent->second.key);
  // Copied before the erase, which invalidates `sent`.
  const RateKind rate = sent->second.rate;
  sentByRequest_.erase(sent);
  return rate;
}

std::string AccountRates::QueriedInstrument(int requestId) const {
  win32::MutexLock lock(mutex_);
  const auto sent = sentByRequest_.find(requestId);
  // key.first is the instrument; an unknown id gives an empty string.
  return sent == sentByRequest_.end() ? std::string() : sent->second.key.first;
}

void AccountRates::NewLogin() {
  win32::MutexLock lock(mutex_);
  // Only the answered marks go. Pending claims, sent entries and held rates stay, so queries
  // already out still resolve normally.
  for (auto& answered : answered_) answered.clear();
}

std::vector<std::string> AccountRates::SentQueries() const {
  win32::MutexLock lock(mutex_);
  return sentQueries_;
}

bool AccountRates::FindLUseMargin(const std::string& instrument, char side, double& perContract) const {
  win32::MutexLock lock(mutex_);
  return FindIn(lUseMargin_, SideKey(instrument, side), perContract);
}

void AccountRates::SetLUseMargin(const std::string& instrument, char side, double perContract) {
  win32::MutexLock lock(mutex_);
  lUseMargin_[SideKey(instrument, side)] = perContract;
}

void AccountRates::SetTodayMargin(const std::string& tradeID, double margin) {
  win32::MutexLock lock(mutex_);
  todayMargin_[tradeID] = margin;
  // The counter grows on every set, even one that repeats the same value; readers compare it with
  // an earlier reading to notice changes.
  ++marginChanges_;
}

std::optional<double> AccountRates::TodayMargin(const std::string& tradeID) const {
  win32::MutexLock lock(mutex_);
  const auto margin = todayMargin_.find(tradeID);
  if (margin == todayMargin_.end()) return std::nullopt;
  return margin->second;
}

bool AccountRates::HasTodayMargins() const {
  win32::MutexLock lock(mutex_);
  return !todayMargin_.empty();
}

unsigned long long AccountRates::MarginChanges() const {
  win32::MutexLock lock(mutex_);
  return marginChanges_;
}

void AccountRates::SetDeclarationFee(const std::string& product, int fee) {
  win32::MutexLock lock(mutex_);
  declarationFee_[product] = fee;
}

int AccountRates::DeclarationFee(const std::string& product) const {
  win32::MutexLock lock(mutex_);
  const auto fee = declarationFee_.find(product);
  // A product without a stored fee counts as fee 0.
  return fee == declarationFee_.end() ? 0 : fee->second;
}

void AccountRates::SetCffexCloseFlag(bool on) {
  win32::MutexLock lock(mutex_);
  cffexCloseFlag_ = on;
}

bool AccountRates::CffexCloseFlag() const {
  win32::MutexLock lock(mutex_);
  return cffexCloseFlag_;
}

void AccountRates::NoteMarginCall(std::vector<std::string> arguments) {
  win32::MutexLock lock(mutex_);
  // The arguments are moved in; MarginCalls returns a copy of the whole list.
  marginCalls_.push_back(std::move(arguments));
}

std::vector<std::vector<std::string>> AccountRates::MarginCalls() const {
  win32::MutexLock lock(mutex_);
  return marginCalls_;
}

void AccountRates::ClearMarginCalls() {
  win32::MutexLock lock(mutex_);
  marginCalls_.clear();
}

void AccountRates::Reset() {
  win32::MutexLock lock(mutex_);
  // Unlike NewLogin, this drops held rates and all query bookkeeping, including claims still
  // pending.
  commission_.clear();
  optionCommission_.clear();
  futMargin_.clear();
  optMargin_.clear();
  for (auto& pending : pending_) pending.clear();
  for (auto& answered : answered_) answered.clear();
  sentByRequest_.clear();
  sentQueries_.clear();
  withRate_.clear();
  lUseMargin_.clear();
  todayMargin_.clear();
  // The counter is bumped rather than zeroed, so a reader holding an older count still sees a
  // change after the margins are cleared.
  ++marginChanges_;
  declarationFee_.clear();
  cffexCloseFlag_ = false;
  marginCalls_.clear();
}

}  // namespace tradecore
