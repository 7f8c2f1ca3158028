/*
 * Receives the trader callbacks for the bank business and the notices and turns each one into
 * stored data or window messages. A refusal of any request goes through one report that logs it
 * and tells the order windows once per request id; the transfer dialogs are told too when the id
 * is that of the transfer last sent. List answers are kept in BankNoticeData, and each query is
 * closed through QueryAnswered. A done transfer reaches every transfer dialog as a posted copy
 * with its passwords blanked. Notices are stored and announced to the local notice window, and the
 * order windows show them unless they answer the notice request a dialog noted.
 */
#pragma once
// The bank business and the notices: answers and returns of transfers and balance queries, the
// bank list, the transfer serials and the notices.
// The trader spi forwards these callbacks here.
#include "TradeCore/src/AnswerArea.h"

namespace tradecore {

class BankAnswers final : public AnswerArea {
 public:
  using AnswerArea::AnswerArea;

  void OnRspQryContractBank(const CThostFtdcContractBankFieldEx* pContractBank,
                            const CThostFtdcRspInfoFieldEx* pRspInfo, int nRequestID, bool bIsLast);
  // Only a refusal is acted on here; a granted balance query is answered through
  // OnRtnQueryBankBalanceByFuture.
  void OnRspQueryBankAccountMoneyByFuture(const CThostFtdcReqQueryAccountFieldEx* pReqQueryAccount,
                                          const CThostFtdcRspInfoFieldEx* pRspInfo, int nRequestID, bool bIsLast);
  void OnRtnQueryBankBalanceByFuture(const CThostFtdcNotifyQueryAccountFieldEx* pNotifyQueryAccount);
  void OnErrRtnQueryBankBalanceByFuture(const CThostFtdcReqQueryAccountFieldEx* pReqQueryAccount,
                                        const CThostFtdcRspInfoFieldEx* pRspInfo);
  void OnRspFromBankToFutureByFuture(const CThostFtdcReqTransferFieldEx* pReqTransfer,
                                     const CThostFtdcRspInfoFieldEx* pRspInfo, int nRequestID, bool bIsLast);
  void OnRspFromFutureToBankByFuture(const CThostFtdcReqTransferFieldEx* pReqTransfer,
                                     const CThostFtdcRspInfoFieldEx* pRspInfo, int nRequestID, bool bIsLast);
  void OnErrRtnBankToFutureByFuture(const CThostFtdcReqTransferFieldEx* pReqTransfer,
                                    const CThostFtdcRspInfoFieldEx* pRspInfo);
  void OnErrRtnFutureToBankByFuture(const CThostFtdcReqTransferFieldEx* pReqTransfer,
                                    const CThostFtdcRspInfoFieldEx* pRspInfo);
  void OnRtnFromBankToFutureByFuture(const CThostFtdcRspTransferFieldEx* pRspTransfer);
  void OnRtnFromFutureToBankByFuture(const CThostFtdcRspTransferFieldEx* pRspTransfer);
  void OnRspQryTransferSerial(const CThostFtdcTransferSerialFieldEx* pTransferSerial,
                              const CThostFtdcRspInfoFieldEx* pRspInfo, int nRequestID, bool bIsLast);
  // A granted request sends its serial by pointer to the transfer dialogs during the call, using
  // iSNo when llSerialNo is zero.
  void OnRspBankDeriTrans(const CRspOptBankDeriTransFieldEx* pRsp, const CThostFtdcRspInfoFieldEx* pRspInfo,
                          int nRequestID, bool bIsLast);
  void OnRspQryNotice(const CThostFtdcNoticeFieldEx* pNotice, const CThostFtdcRspInfoFieldEx* pRspInfo, int nRequestID,
                      bool bIsLast);
  void OnRspQryTradingNotice(const CThostFtdcTradingNoticeFieldEx* pTradingNotice,
                             const CThostFtdcRspInfoFieldEx* pRspInfo, int nRequestID, bool bIsLast);
  // Passes request id 0, so every trading notice pushed this way is also shown by the order
  // windows.
  void OnRtnTradingNotice(const CThostFtdcTradingNoticeInfoFieldEx* pTradingNoticeInfo);
};

}  // namespace tradecore
