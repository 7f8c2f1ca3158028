#pragma once
// The option services' answers: exercise orders, cover stock and locks.
// The trader spi forwards these callbacks here.
#include "TradeCore/src/AnswerArea.h"

namespace tradecore {

class ExerciseAnswers final : public AnswerArea {
 public:
  using AnswerArea::AnswerArea;

  void OnRspQryExecOrder(const CThostFtdcExecOrderFieldEx* pExecOrder, const CThostFtdcRspInfoFieldEx* pRspInfo,
                         int nRequestID, bool bIsLast);
  void OnRtnExecOrder(const CThostFtdcExecOrderFieldEx* pExecOrder);
  void OnRspExecOrderInsert(const CThostFtdcInputExecOrderFieldEx* pInputExecOrder,
                            const CThostFtdcRspInfoFieldEx* pRspInfo, int nRequestID, bool bIsLast);
  void OnErrRtnExecOrderInsert(const CThostFtdcInputExecOrderFieldEx* pInputExecOrder,
                               const CThostFtdcRspInfoFieldEx* pRspInfo);
  void OnRspExecOrderAction(const CThostFtdcInputExecOrderActionFieldEx* pInputExecOrderAction,
                            const CThostFtdcRspInfoFieldEx* pRspInfo, int nRequestID, bool bIsLast);
  void OnErrRtnExecOrderAction(const CThostFtdcExecOrderActionFieldEx* pExecOrderAction,
                               const CThostFtdcRspInfoFieldEx* pRspInfo);
  void OnRspQryExpendableCvdStk(const CRsqExpendableCvdStkFieldEx* pRsp, const CThostFtdcRspInfoFieldEx* pRspInfo,
                                int nRequestID, bool bIsLast);
  void OnRspUndlStkLock(const CRspUndlStkLockFieldEx* pRsp, const CThostFtdcRspInfoFieldEx* pRspInfo, int nRequestID,
                        bool bIsLast);
  // An ma exercise order (business code 406 or 407) enters the exercise-order list; a return
  // also tells the exercise dialogs.
  void ExerciseOrderReturned(const CThostFtdcOrderFieldEx& order, bool fromQuery);
};

}  // namespace tradecore
