#pragma once
// What TradeCore keeps of the service answers: the settlement statement's pieces, the option
// statement rows, the password flag and the authentication type.
#include <string>
#include <vector>

#include "CounterBridge/ThostFtdcTraderApiEx.h"
#include "Win32/Mutex.h"

namespace tradecore {

class ServiceLists {
 public:
  static ServiceLists& Get();

  void ClearSettlement();
  void AddSettlementPiece(const CThostFtdcSettlementInfoFieldEx& piece);
  std::string Settlement() const;

  void ClearStatement();
  void AddStatementRow(const CRspOptStateDeliHisFieldEx& row);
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
  std::vector<CRspOptStateDeliHisFieldEx> statement_ GUARDED_BY(mutex_);
  int passwordFlag_ GUARDED_BY(mutex_) = 0;
  char authType_ GUARDED_BY(mutex_) = '0';
};

}  // namespace tradecore
