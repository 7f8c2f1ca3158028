// The trader object's answers of the option services: exercise orders and their answers, the ma
// counter's cover stock and lock answers.
#include "OptionBook.h"
#include "TradeCore/src/Core.h"
#include "TradeCore/src/options/ExerciseAnswers.h"

namespace tradecore {

using order_messages::Family;

void ExerciseAnswers::OnRspQryExecOrder(const CThostFtdcExecOrderFieldEx* pExecOrder, const CThostFtdcRspInfoFieldEx*,
                                        int nRequestID, bool bIsLast) {
  // A null row adds nothing, but the query still completes on the last call.
  if (pExecOrder != nullptr) OptionBook::Get().ApplyExecOrder(*pExecOrder);
  // Completion depends only on bIsLast, so an empty or failed answer still releases the waiting
  // query.
  if (bIsLast) core_.query.AnswerComplete(nRequestID);
}

void ExerciseAnswers::OnRtnExecOrder(const CThostFtdcExecOrderFieldEx* pExecOrder) {
  if (pExecOrder == nullptr) return;
  OptionBook::Get().ApplyExecOrder(*pExecOrder);
  // The message carries no data; the exercise dialogs re-read the list from the book.
  core_.Post(Family::OptionExec, WM_AMERICAOPTIONEXECRTN, 0, 0);
  // The positions carry what exercise orders freeze: ask for them again, as after a trade.
  core_.positionFollower.Changed();
}

void ExerciseAnswers::OnRspExecOrderInsert(const CThostFtdcInputExecOrderFieldEx*, const CThostFtdcRspInfoFieldEx*, int,
                                           bool) {
  // The answer and the error return post the same message with no payload, so a dialog learns only
  // that a reply came back.
  core_.Post(Family::OptionExec, WM_AMERICAOPTIONEXECINSERT, 0, 0);
}

void ExerciseAnswers::OnErrRtnExecOrderInsert(const CThostFtdcInputExecOrderFieldEx*, const CThostFtdcRspInfoFieldEx*) {
  core_.Post(Family::OptionExec, WM_AMERICAOPTIONEXECINSERT, 0, 0);
}

void ExerciseAnswers::OnRspExecOrderAction(const CThostFtdcInputExecOrderActionFieldEx*,
                                           const CThostFtdcRspInfoFieldEx*, int, bool) {
  core_.Post(Family::OptionExec, WM_AMERICAOPTIONEXECACTION, 0, 0);
}

void ExerciseAnswers::OnErrRtnExecOrderAction(const CThostFtdcExecOrderActionFieldEx*,
                                              const CThostFtdcRspInfoFieldEx*) {
  core_.Post(Family::OptionExec, WM_AMERICAOPTIONEXECACTION, 0, 0);
}

void ExerciseAnswers::OnRspQryExpendableCvdStk(const CRsqExpendableCvdStkFieldEx* pRsp, const CThostFtdcRspInfoFieldEx*,
                                               int nRequestID, bool bIsLast) {
  // The book keeps these rows only when they belong to the query begun through
  // BeginCoverStockQuery.
  OptionBook::Get().TakeCoverStock(nRequestID, pRsp, bIsLast);
  if (bIsLast) core_.query.AnswerComplete(nRequestID);
}

void ExerciseAnswers::OnRspUndlStkLock(const CRspUndlStkLockFieldEx*, const CThostFtdcRspInfoFieldEx*, int nRequestID,
                                       bool bIsLast) {
  // The lock answer's record is not kept; the callback only ends the wait for its request.
  if (bIsLast) core_.query.AnswerComplete(nRequestID);
}

void ExerciseAnswers::ExerciseOrderReturned(const CThostFtdcOrderFieldEx& order, bool fromQuery) {
  // Only returns are posted. Rows of an order query update the list quietly, and an order the book
  // does not take posts nothing.
  if (OptionBook::Get().ApplyExerciseOrder(order) && !fromQuery) {
    core_.Post(Family::OptionExec, WM_AMERICAOPTIONEXECRTN, 0, 0);
  }
}

}  // namespace tradecore
