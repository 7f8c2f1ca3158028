#pragma once
// What TradeCore keeps of the service answers: the settlement statement's pieces, the option
// statement rows, the password flag and the authentication type. A statement is the answer to its
// last request alone: pieces and rows of any other request (a late answer of a query that timed
// out) are dropped.
#include <string>
#include <vector>

#include "CounterBridge/ThostFtdcTraderApiEx.h"
#include "Win32/Mutex.h"

namespace tradecore {

class ServiceLists {
 public:
  static ServiceLists& Get();

  void ClearSettlement();
  // A settlement query goes out as `requestId`: the statement kept so far is dropped.
  void BeginSettlement(int requestId);
  void AddSettlementPiece(int requestId, const CThostFtdcSettlementInfoFieldEx& piece);
  std::string Settlement() const;

  void ClearStatement();
  // An option statement query goes out as `requestId`: the rows kept so far are dropped.
  void BeginStatement(int requestId);
  void AddStatementRow(int requestId, const CRspOptStateDeliHisFieldEx& row);
  std::vector<CRspOptStateDeliHisFieldEx> Statement() const;

  void SetPasswordFlag(int flag);
  int PasswordFlag() const;

  void SetAuthType(char authType);
  char AuthType() const;

  void Reset();

 private:
  ServiceLists() = default;

  mutable win32::Mutex mutex_;
  std::string settlement_ GUARDED_BY(mutex_);
  int settlementRequest_ GUARDED_BY(mutex_) = 0;  // 0: none sent, every piece is dropped
  std::vector<CRspOptStateDeliHisFieldEx> statement_ GUARDED_BY(mutex_);
  int statementRequest_ GUARDED_BY(mutex_) = 0;
  int passwordFlag_ GUARDED_BY(mutex_) = 0;
  char authType_ GUARDED_BY(mutex_) = '0';
};

}  // namespace tradecore
