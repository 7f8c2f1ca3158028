/*
 * A singleton that holds the service answers under one mutex, except the option statement, which
 * AnswerList locks by itself. Each Begin call records its request id in a ListRequest before the
 * request goes out, and answers pass through Answer() with their id, so answers of other requests
 * are dropped. Login password changes stay keyed by request id until their answer arrives.
 */
#include "ServiceLists.h"

#include "Win32/FixedText.h"

namespace tradecore {

ServiceLists& ServiceLists::Get() {
  static ServiceLists lists;
  return lists;
}

void ServiceLists::ClearSettlement() {
  win32::MutexLock lock(mutex_);
  settlement_.clear();
}

void ServiceLists::BeginSettlement(int requestId) {
  win32::MutexLock lock(mutex_);
  // Clearing here keeps pieces of an earlier statement out of the new one.
  settlement_.clear();
  settlementRequest_.Begin(requestId);
}

void ServiceLists::TakeSettlementPiece(int requestId, const CThostFtdcSettlementInfoFieldEx* piece, bool isLast) {
  win32::MutexLock lock(mutex_);
  // Answer() runs before the null check, so an empty answer still counts toward closing the
  // request; it just adds no text.
  if (!settlementRequest_.Answer(requestId, isLast) || piece == nullptr) return;
  settlement_ += fixed_text::Text(piece->Content);
}

std::string ServiceLists::Settlement() const {
  win32::MutexLock lock(mutex_);
  return settlement_;
}

void ServiceLists::SetPasswordFlag(int flag) {
  win32::MutexLock lock(mutex_);
  passwordFlag_ = flag;
}

void ServiceLists::BeginPasswordChange(int requestId, const CString& newLoginPassword) {
  win32::MutexLock lock(mutex_);
  passwordRequest_.Begin(requestId);
  // An empty password is not recorded, so the answer to that change returns an empty CString.
  if (!newLoginPassword.IsEmpty()) loginPasswordChanges_.insert_or_assign(requestId, newLoginPassword);
}

CString ServiceLists::TakePasswordAnswer(int requestId, bool changed) {
  win32::MutexLock lock(mutex_);
  // One answer per change: a repeat decides nothing.
  if (passwordRequest_.Answer(requestId, true)) passwordFlag_ = changed ? 1 : 0;
  // This lookup happens whether or not Answer() accepted the answer, so a late answer still
  // returns its confirmed password and removes its entry.
  const auto change = loginPasswordChanges_.find(requestId);
  if (change == loginPasswordChanges_.end()) return CString();
  // A refused change also erases its entry but returns an empty CString.
  const CString confirmed = changed ? change->second : CString();
  loginPasswordChanges_.erase(change);
  return confirmed;
}

int ServiceLists::PasswordFlag() const {
  win32::MutexLock lock(mutex_);
  return passwordFlag_;
}

void ServiceLists::SetAuthType(char authType) {
  win32::MutexLock lock(mutex_);
  authType_ = authType;
}

char ServiceLists::AuthType() const {
  win32::MutexLock lock(mutex_);
  return authType_;
}

void ServiceLists::BeginOptionStatement(int requestId) { optionStatement_.Begin(requestId); }

void ServiceLists::TakeOptionStatementRow(int requestId, const CRspOptStateDeliHisFieldEx* row, bool isLast) {
  optionStatement_.Take(requestId, row, isLast);
}

std::vector<CRspOptStateDeliHisFieldEx> ServiceLists::OptionStatement() const { return optionStatement_.Copy(); }

void ServiceLists::ClearOptionStatement() { optionStatement_.Clear(); }

void ServiceLists::Reset() {
  // The option statement is reset outside mutex_, since it takes its own lock.
  optionStatement_.Reset();
  win32::MutexLock lock(mutex_);
  settlement_.clear();
  settlementRequest_.Close();
  passwordFlag_ = 0;
  passwordRequest_.Close();
  loginPasswordChanges_.clear();
  // Goes back to '0', the same as the initial value.
  authType_ = '0';
}

}  // namespace tradecore
