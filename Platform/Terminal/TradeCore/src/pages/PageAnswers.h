#pragma once
// The query pages' answers: each row joins its page's list when it answers the page's last query.
// The trader spi forwards these callbacks here.
#include "TradeCore/src/AnswerArea.h"

namespace tradecore {

class PageAnswers final : public AnswerArea {
 public:
  using AnswerArea::AnswerArea;

  void OnRspQryForQuote(const CThostFtdcForQuoteFieldEx* pForQuote, const CThostFtdcRspInfoFieldEx* pRspInfo,
                        int nRequestID, bool bIsLast);
  void OnRspQryParkedOrder(const CThostFtdcParkedOrderFieldEx* pParkedOrder, const CThostFtdcRspInfoFieldEx* pRspInfo,
                           int nRequestID, bool bIsLast);
  void OnRspQryStatement(const CRspStkStatementFieldEx* pRsp, const CThostFtdcRspInfoFieldEx* pRspInfo, int nRequestID,
                         bool bIsLast);
};

}  // namespace tradecore
