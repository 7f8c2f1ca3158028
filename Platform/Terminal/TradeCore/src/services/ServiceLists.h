#pragma once
// What TradeCore keeps of the service answers: the settlement statement's pieces, the option
// statement rows, the password flag and the authentication type. A statement, and the password
// flag, are the answer to their last request alone: answers of any other request (a late answer
// of a query that timed out, or of an earlier password change) are dropped.
#include <map>
#include <string>
#include <vector>

#include "CounterBridge/ThostFtdcTraderApiEx.h"
#include "TradeCore/src/AnswerList.h"
#include "TradeCore/src/ListRequest.h"
#include "Win32/Mutex.h"

namespace tradecore {

class ServiceLists {
 public:
  static ServiceLists& Get();

  void ClearSettlement();
  // A settlement query goes out as `requestId`: the statement kept so far is dropped.
  void BeginSettlement(int requestId);
  // One answer callback: its piece (none in an empty answer) joins the statement when it answers
  // the last query; its last one closes the statement.
  void TakeSettlementPiece(int requestId, const CThostFtdcSettlementInfoFieldEx* piece, bool isLast);
  std::string Settlement() const;

  // The option statement: the answer of its last query. A query goes out as `requestId`: the
  // rows kept so far are dropped, and only that query's answer rows join.
  void BeginOptionStatement(int requestId);
  void TakeOptionStatementRow(int requestId, const CRspOptStateDeliHisFieldEx* row, bool isLast);
  std::vector<CRspOptStateDeliHisFieldEx> OptionStatement() const;
  void ClearOptionStatement();

  void SetPasswordFlag(int flag);
  // A password change goes out as `requestId`: only its answer sets the flag. `newLoginPassword`
  // is the new login password of a change of it (empty for another password).
  void BeginPasswordChange(int requestId, const CString& newLoginPassword = {});
  // The answer to change `requestId`: it sets the flag unless another change went out since.
  // Returns the new login password the counter confirmed with it, whenever its answer comes (a
  // wait for it that ran out or that a drop ended makes no difference); empty when none.
  CString TakePasswordAnswer(int requestId, bool changed);
  int PasswordFlag() const;

  void SetAuthType(char authType);
  char AuthType() const;

  void Reset();

 private:
  ServiceLists() = default;

  mutable win32::Mutex mutex_;
  std::string settlement_ GUARDED_BY(mutex_);
  ListRequest settlementRequest_ GUARDED_BY(mutex_);  // none sent: every piece is dropped
  int passwordFlag_ GUARDED_BY(mutex_) = 0;
  ListRequest passwordRequest_ GUARDED_BY(mutex_);
  // The login password changes sent and not yet answered, by request id.
  std::map<int, CString> loginPasswordChanges_ GUARDED_BY(mutex_);
  char authType_ GUARDED_BY(mutex_) = '0';
  AnswerList<CRspOptStateDeliHisFieldEx> optionStatement_;  // locked by itself
};

}  // namespace tradecore
