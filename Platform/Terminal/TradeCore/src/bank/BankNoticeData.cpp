/*
 * Holds the bank and notice state shared between the trader callbacks and the UI calls: balance,
 * encryption texts, notices, the noted notice and transfer request ids, and the set of refused
 * request ids. Each plain value is read and written under one mutex, while the bank and serial
 * lists are handled by their own members. Notices are append-only until Reset, which bumps a
 * generation number so readers holding a mark start over.
 */
#include "BankNoticeData.h"

#include <algorithm>

namespace tradecore {

// A function-local static, so one instance is shared by every caller.
BankNoticeData& BankNoticeData::Get() {
  static BankNoticeData data;
  return data;
}

void BankNoticeData::SetBalance(double balance) {
  win32::MutexLock lock(mutex_);
  balance_ = balance;
}
double BankNoticeData::Balance() const {
  win32::MutexLock lock(mutex_);
  return balance_;
}
void BankNoticeData::SetEncryption(const CString& type, const CString& key) {
  win32::MutexLock lock(mutex_);
  encryptType_ = type;
  encryptKey_ = key;
}
CString BankNoticeData::EncryptType() const {
  win32::MutexLock lock(mutex_);
  return encryptType_;
}
CString BankNoticeData::EncryptKey() const {
  win32::MutexLock lock(mutex_);
  return encryptKey_;
}
void BankNoticeData::AddNotice(const st_LocalNoticeField& notice) {
  win32::MutexLock lock(mutex_);
  notices_.push_back(notice);
}
std::vector<st_LocalNoticeField> BankNoticeData::Notices() const {
  win32::MutexLock lock(mutex_);
  return notices_;
}
void BankNoticeData::TakeNewNotices(NoticeListMark& mark, const std::function<void()>& restart,
                                    const std::function<void(const st_LocalNoticeField&)>& take) const {
  win32::MutexLock lock(mutex_);
  // A mark is stale when Reset has changed the generation, or when it claims more notices than
  // exist. Example: mark {generation 1, taken 5}; Reset makes it 2 and two notices then arrive, so
  // restart runs and both are taken from index 0.
  if (mark.generation != noticeGeneration_ || mark.taken > notices_.size()) {
    restart();
    mark.generation = noticeGeneration_;
    mark.taken = 0;
  }
  for (; mark.taken < notices_.size(); ++mark.taken) take(notices_[mark.taken]);
}
// The insert fails on a duplicate, so only the first call for an id returns true. Id 0 counts like
// any other id.
bool BankNoticeData::FirstRefusal(int requestId) {
  win32::MutexLock lock(mutex_);
  return refusedRequests_.insert(requestId).second;
}
void BankNoticeData::SetNoticeRequestId(int requestId) {
  win32::MutexLock lock(mutex_);
  noticeRequestId_ = requestId;
}
int BankNoticeData::NoticeRequestId() const {
  win32::MutexLock lock(mutex_);
  return noticeRequestId_;
}
void BankNoticeData::SetTransferRequestId(int requestId) {
  win32::MutexLock lock(mutex_);
  transferRequestId_ = requestId;
}
int BankNoticeData::TransferRequestId() const {
  win32::MutexLock lock(mutex_);
  return transferRequestId_;
}
void BankNoticeData::BeginBankQuery(int requestId) { banks_.Begin(requestId); }

void BankNoticeData::TakeBank(int requestId, const CThostFtdcContractBankFieldEx* bank, bool isLast) {
  banks_.Take(requestId, bank, isLast);
}

std::vector<CThostFtdcContractBankFieldEx> BankNoticeData::Banks() const { return banks_.Copy(); }

void BankNoticeData::ClearBanks() { banks_.Clear(); }

void BankNoticeData::BeginSerialQuery(int requestId) { serials_.Begin(requestId); }

void BankNoticeData::TakeSerial(int requestId, const CThostFtdcTransferSerialFieldEx* serial, bool isLast) {
  serials_.Take(requestId, serial, isLast);
}

std::vector<CThostFtdcTransferSerialFieldEx> BankNoticeData::Serials() const { return serials_.Copy(); }

void BankNoticeData::ClearSerials() { serials_.Clear(); }

// Incrementing noticeGeneration_ makes every existing mark stale, so its next TakeNewNotices
// restarts from the cleared list.
void BankNoticeData::Reset() {
  banks_.Reset();
  serials_.Reset();
  win32::MutexLock lock(mutex_);
  balance_ = 0.0;
  encryptType_.Empty();
  encryptKey_.Empty();
  notices_.clear();
  ++noticeGeneration_;
  noticeRequestId_ = 0;
  transferRequestId_ = 0;
  refusedRequests_.clear();
}

}  // namespace tradecore
