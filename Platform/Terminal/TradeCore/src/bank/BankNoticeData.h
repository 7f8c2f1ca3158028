#pragma once
// What TradeCore keeps of the bank business and the notices, guarded: read by the dialogs on the
// UI thread, written by the answers on the trader object's thread.
#include <cstddef>
#include <functional>
#include <set>
#include <vector>

#include "TradeCore/BankNotices.h"
#include "TradeCore/src/AnswerList.h"
#include "Win32/Mutex.h"

namespace tradecore {

class BankNoticeData {
 public:
  static BankNoticeData& Get();

  // The contract banks and the transfer serials: each the answer of its last query. A query goes
  // out as `requestId`: the rows kept so far are dropped, and only that query's answer rows join.
  void BeginBankQuery(int requestId);
  void TakeBank(int requestId, const CThostFtdcContractBankFieldEx* bank, bool isLast);
  std::vector<CThostFtdcContractBankFieldEx> Banks() const;
  void ClearBanks();
  void BeginSerialQuery(int requestId);
  void TakeSerial(int requestId, const CThostFtdcTransferSerialFieldEx* serial, bool isLast);
  std::vector<CThostFtdcTransferSerialFieldEx> Serials() const;
  void ClearSerials();

  void SetBalance(double balance);
  double Balance() const;
  void SetEncryption(const CString& type, const CString& key);
  CString EncryptType() const;
  CString EncryptKey() const;
  void AddNotice(const st_LocalNoticeField& notice);
  std::vector<st_LocalNoticeField> Notices() const;
  // The notices added since `mark` (all of them, after `restart`, when the list was emptied since).
  void TakeNewNotices(NoticeListMark& mark, const std::function<void()>& restart,
                      const std::function<void(const st_LocalNoticeField&)>& take) const;
  // True the first time a refusal of the request is reported (a counter answers one twice).
  bool FirstRefusal(int requestId);
  void SetNoticeRequestId(int requestId);
  int NoticeRequestId() const;
  // The request id of the last transfer sent: a refusal of it is told to the transfer dialogs too.
  void SetTransferRequestId(int requestId);
  int TransferRequestId() const;
  void Reset();

 private:
  mutable win32::Mutex mutex_;
  double balance_ GUARDED_BY(mutex_) = 0.0;
  CString encryptType_ GUARDED_BY(mutex_);
  CString encryptKey_ GUARDED_BY(mutex_);
  std::vector<st_LocalNoticeField> notices_ GUARDED_BY(mutex_);
  unsigned long long noticeGeneration_ GUARDED_BY(mutex_) = 0;
  int noticeRequestId_ GUARDED_BY(mutex_) = 0;
  int transferRequestId_ GUARDED_BY(mutex_) = 0;
  std::set<int> refusedRequests_ GUARDED_BY(mutex_);
  // Each locked by itself.
  AnswerList<CThostFtdcContractBankFieldEx> banks_;
  AnswerList<CThostFtdcTransferSerialFieldEx> serials_;
};

}  // namespace tradecore
