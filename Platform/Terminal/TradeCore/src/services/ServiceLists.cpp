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
  settlement_.clear();
  settlementRequest_ = requestId;
}

void ServiceLists::AddSettlementPiece(int requestId, const CThostFtdcSettlementInfoFieldEx& piece) {
  win32::MutexLock lock(mutex_);
  if (requestId != settlementRequest_ || settlementRequest_ == 0) return;
  settlement_ += fixed_text::Text(piece.Content);
}

std::string ServiceLists::Settlement() const {
  win32::MutexLock lock(mutex_);
  return settlement_;
}

void ServiceLists::ClearStatement() {
  win32::MutexLock lock(mutex_);
  statement_.clear();
}

void ServiceLists::BeginStatement(int requestId) {
  win32::MutexLock lock(mutex_);
  statement_.clear();
  statementRequest_ = requestId;
}

void ServiceLists::AddStatementRow(int requestId, const CRspOptStateDeliHisFieldEx& row) {
  win32::MutexLock lock(mutex_);
  if (requestId != statementRequest_ || statementRequest_ == 0) return;
  statement_.push_back(row);
}

std::vector<CRspOptStateDeliHisFieldEx> ServiceLists::Statement() const {
  win32::MutexLock lock(mutex_);
  return statement_;
}

void ServiceLists::SetPasswordFlag(int flag) {
  win32::MutexLock lock(mutex_);
  passwordFlag_ = flag;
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

void ServiceLists::Reset() {
  win32::MutexLock lock(mutex_);
  settlement_.clear();
  settlementRequest_ = 0;
  statement_.clear();
  statementRequest_ = 0;
  passwordFlag_ = 0;
  authType_ = '0';
}

}  // namespace tradecore
