#pragma once
// The service answers: settlement pieces, statement rows and password changes.
// The trader spi forwards these callbacks here.
#include "TradeCore/src/AnswerArea.h"

namespace tradecore {

class ServiceAnswers final : public AnswerArea {
 public:
  using AnswerArea::AnswerArea;

  void OnRspQrySettlementInfo(const CThostFtdcSettlementInfoFieldEx* pSettlementInfo,
                              const CThostFtdcRspInfoFieldEx* pRspInfo, int nRequestID, bool bIsLast);
  void OnRspStateDeliHis(const CRspOptStateDeliHisFieldEx* pRsp, const CThostFtdcRspInfoFieldEx* pRspInfo,
                         int nRequestID, bool bIsLast);
  void OnRspUserPasswordUpdate(const CThostFtdcUserPasswordUpdateFieldEx* pUserPasswordUpdate,
                               const CThostFtdcRspInfoFieldEx* pRspInfo, int nRequestID, bool bIsLast);
  void OnRspTradingAccountPasswordUpdate(
      const CThostFtdcTradingAccountPasswordUpdateFieldEx* pTradingAccountPasswordUpdate,
      const CThostFtdcRspInfoFieldEx* pRspInfo, int nRequestID, bool bIsLast);

 private:
  // A password answer is complete: the flag says whether the counter took the change.
  void PasswordAnswered(const CThostFtdcRspInfoFieldEx* pRspInfo, int nRequestID, bool bIsLast);
};

}  // namespace tradecore
