/*
 * Declares TraderSpi, which overrides the library's callback interface and privately inherits
 * AnswerArea. It owns one answer member for each other area, and its constructor gives the base
 * and all five members the same Core. Its private helpers hold the paths that several order
 * callbacks share, so a change to how inserts, cancels or followed orders are handled is made in
 * one place.
 */
#pragma once
// TradeCore as the client of its trader object: takes the callbacks into its lists and session
// and tells the registered windows. Every callback it takes is listed here; the session's and the
// orders' it answers itself (TraderSpi.cpp), each other area's it forwards to that area's answers.
#include <string_view>

#include "CounterBridge/ThostFtdcTraderApiEx.h"
#include "TradeCore/src/AnswerArea.h"
#include "TradeCore/src/account/RateAnswers.h"
#include "TradeCore/src/bank/BankAnswers.h"
#include "TradeCore/src/options/ExerciseAnswers.h"
#include "TradeCore/src/pages/PageAnswers.h"
#include "TradeCore/src/services/ServiceAnswers.h"

namespace tradecore {

// Private inheritance keeps AnswerArea's core_ and QueryAnswered, which TraderSpi.cpp uses without
// declaring them here, inside this class; callers see only the callback interface.
class TraderSpi final : public CThostFtdcTraderSpiEx, private AnswerArea {
 public:
  // Members are built in declaration order, rates_ through exercise_, which this initialiser list
  // matches; each one is given the same Core as the base.
  explicit TraderSpi(Core& core)
      : AnswerArea(core), rates_(core), pages_(core), bank_(core), services_(core), exercise_(core) {}

  void OnFrontConnected() override;
  // The session is marked disconnected before Core hears, so a later login acceptance is treated
  // as coming after a drop.
  void OnFrontDisconnected(int nReason) override;
  // The login answer changes the session only through core_.login.Answered, for the awaited
  // request id.
  void OnRspUserLogin(const CThostFtdcRspUserLoginFieldEx* pRspUserLogin, const CThostFtdcRspInfoFieldEx* pRspInfo,
                      int nRequestID, bool bIsLast) override;
  void OnRspUserLogout(const CThostFtdcUserLogoutFieldEx* pUserLogout, const CThostFtdcRspInfoFieldEx* pRspInfo,
                       int nRequestID, bool bIsLast) override;
  // An insert comes back through this answer or through OnErrRtnOrderInsert; both end in
  // InsertAnswer.
  void OnRspOrderInsert(const CThostFtdcInputOrderFieldEx* pInputOrder, const CThostFtdcRspInfoFieldEx* pRspInfo,
                        int nRequestID, bool bIsLast) override;
  void OnErrRtnOrderInsert(const CThostFtdcInputOrderFieldEx* pInputOrder,
                           const CThostFtdcRspInfoFieldEx* pRspInfo) override;
  // A cancel comes back through this answer or through OnErrRtnOrderAction; both end in
  // ActionAnswer.
  void OnRspOrderAction(const CThostFtdcInputOrderActionFieldEx* pInputOrderAction,
                        const CThostFtdcRspInfoFieldEx* pRspInfo, int nRequestID, bool bIsLast) override;
  void OnErrRtnOrderAction(const CThostFtdcOrderActionFieldEx* pOrderAction,
                           const CThostFtdcRspInfoFieldEx* pRspInfo) override;
  // Returns pass through the book first; a return the book does not take reaches nobody.
  void OnRtnOrder(const CThostFtdcOrderFieldEx* pOrder) override;
  void OnRtnTrade(const CThostFtdcTradeFieldEx* pTrade) override;
  // These query callbacks report their request to QueryAnswered; the position and detail ones do
  // so only on their last row.
  void OnRspQryOrder(const CThostFtdcOrderFieldEx* pOrder, const CThostFtdcRspInfoFieldEx* pRspInfo, int nRequestID,
                     bool bIsLast) override;
  void OnRspQryTrade(const CThostFtdcTradeFieldEx* pTrade, const CThostFtdcRspInfoFieldEx* pRspInfo, int nRequestID,
                     bool bIsLast) override;
  void OnRspQryInvestorPosition(const CThostFtdcInvestorPositionFieldEx* pInvestorPosition,
                                const CThostFtdcRspInfoFieldEx* pRspInfo, int nRequestID, bool bIsLast) override;
  void OnRspQryTradingAccount(const CThostFtdcTradingAccountFieldEx* pTradingAccount,
                              const CThostFtdcRspInfoFieldEx* pRspInfo, int nRequestID, bool bIsLast) override;
  void OnRspQryInvestorPositionDetail(const CThostFtdcInvestorPositionDetailFieldEx* pInvestorPositionDetail,
                                      const CThostFtdcRspInfoFieldEx* pRspInfo, int nRequestID, bool bIsLast) override;
  void OnRspQryInstrument(const CThostFtdcInstrumentFieldEx* pInstrument, const CThostFtdcRspInfoFieldEx* pRspInfo,
                          int nRequestID, bool bIsLast) override;
  // Error answers for any request are logged; on the last row the request id is also handed to the
  // rate lookups and the rate queue.
  void OnRspError(const CThostFtdcRspInfoFieldEx* pRspInfo, int nRequestID, bool bIsLast) override;
  // Rate answers (RateAnswers).
  void OnRspQryInstrumentMarginRate(const CThostFtdcInstrumentMarginRateFieldEx* pInstrumentMarginRate,
                                    const CThostFtdcRspInfoFieldEx* pRspInfo, int nRequestID, bool bIsLast) override;
  // The rate callbacks go to rates_ with every argument unchanged.
  void OnRspQryInstrumentCommissionRate(const CThostFtdcInstrumentCommissionRateFieldEx* pInstrumentCommissionRate,
                                        const CThostFtdcRspInfoFieldEx* pRspInfo, int nRequestID,
                                        bool bIsLast) override;
  void OnRspQryOptionInstrCommRate(const CThostFtdcOptionInstrCommRateFieldEx* pOptionInstrCommRate,
                                   const CThostFtdcRspInfoFieldEx* pRspInfo, int nRequestID, bool bIsLast) override;
  void OnRspQryOptionInstrTradeCost(const CThostFtdcOptionInstrTradeCostFieldEx* pOptionInstrTradeCost,
                                    const CThostFtdcRspInfoFieldEx* pRspInfo, int nRequestID, bool bIsLast) override;
  // The query pages' answers (PageAnswers).
  void OnRspQryForQuote(const CThostFtdcForQuoteFieldEx* pForQuote, const CThostFtdcRspInfoFieldEx* pRspInfo,
                        int nRequestID, bool bIsLast) override;
  // Pages get these answers unchanged.
  void OnRspQryParkedOrder(const CThostFtdcParkedOrderFieldEx* pParkedOrder, const CThostFtdcRspInfoFieldEx* pRspInfo,
                           int nRequestID, bool bIsLast) override;
  void OnRspQryStatement(const CRspStkStatementFieldEx* pRsp, const CThostFtdcRspInfoFieldEx* pRspInfo, int nRequestID,
                         bool bIsLast) override;

  // The bank business and the notices (BankAnswers).
  void OnRspQryContractBank(const CThostFtdcContractBankFieldEx* pContractBank,
                            const CThostFtdcRspInfoFieldEx* pRspInfo, int nRequestID, bool bIsLast) override;
  void OnRspQueryBankAccountMoneyByFuture(const CThostFtdcReqQueryAccountFieldEx* pReqQueryAccount,
                                          const CThostFtdcRspInfoFieldEx* pRspInfo, int nRequestID,
                                          bool bIsLast) override;
  // Bank returns carry no request id, so only the record goes on.
  void OnRtnQueryBankBalanceByFuture(const CThostFtdcNotifyQueryAccountFieldEx* pNotifyQueryAccount) override;
  void OnErrRtnQueryBankBalanceByFuture(const CThostFtdcReqQueryAccountFieldEx* pReqQueryAccount,
                                        const CThostFtdcRspInfoFieldEx* pRspInfo) override;
  void OnRspFromBankToFutureByFuture(const CThostFtdcReqTransferFieldEx* pReqTransfer,
                                     const CThostFtdcRspInfoFieldEx* pRspInfo, int nRequestID, bool bIsLast) override;
  void OnRspFromFutureToBankByFuture(const CThostFtdcReqTransferFieldEx* pReqTransfer,
                                     const CThostFtdcRspInfoFieldEx* pRspInfo, int nRequestID, bool bIsLast) override;
  void OnErrRtnBankToFutureByFuture(const CThostFtdcReqTransferFieldEx* pReqTransfer,
                                    const CThostFtdcRspInfoFieldEx* pRspInfo) override;
  void OnErrRtnFutureToBankByFuture(const CThostFtdcReqTransferFieldEx* pReqTransfer,
                                    const CThostFtdcRspInfoFieldEx* pRspInfo) override;
  // The transfer returns go to bank_ like the rest of the bank business.
  void OnRtnFromBankToFutureByFuture(const CThostFtdcRspTransferFieldEx* pRspTransfer) override;
  void OnRtnFromFutureToBankByFuture(const CThostFtdcRspTransferFieldEx* pRspTransfer) override;
  void OnRspQryTransferSerial(const CThostFtdcTransferSerialFieldEx* pTransferSerial,
                              const CThostFtdcRspInfoFieldEx* pRspInfo, int nRequestID, bool bIsLast) override;
  void OnRspBankDeriTrans(const CRspOptBankDeriTransFieldEx* pRsp, const CThostFtdcRspInfoFieldEx* pRspInfo,
                          int nRequestID, bool bIsLast) override;
  void OnRspQryNotice(const CThostFtdcNoticeFieldEx* pNotice, const CThostFtdcRspInfoFieldEx* pRspInfo, int nRequestID,
                      bool bIsLast) override;
  void OnRspQryTradingNotice(const CThostFtdcTradingNoticeFieldEx* pTradingNotice,
                             const CThostFtdcRspInfoFieldEx* pRspInfo, int nRequestID, bool bIsLast) override;
  // The trading-notice return also goes to bank_.
  void OnRtnTradingNotice(const CThostFtdcTradingNoticeInfoFieldEx* pTradingNoticeInfo) override;
  // Service answers (ServiceAnswers).
  void OnRspQrySettlementInfo(const CThostFtdcSettlementInfoFieldEx* pSettlementInfo,
                              const CThostFtdcRspInfoFieldEx* pRspInfo, int nRequestID, bool bIsLast) override;
  // The service answers go to services_ unchanged.
  void OnRspStateDeliHis(const CRspOptStateDeliHisFieldEx* pRsp, const CThostFtdcRspInfoFieldEx* pRspInfo,
                         int nRequestID, bool bIsLast) override;
  void OnRspUserPasswordUpdate(const CThostFtdcUserPasswordUpdateFieldEx* pUserPasswordUpdate,
                               const CThostFtdcRspInfoFieldEx* pRspInfo, int nRequestID, bool bIsLast) override;
  void OnRspTradingAccountPasswordUpdate(
      const CThostFtdcTradingAccountPasswordUpdateFieldEx* pTradingAccountPasswordUpdate,
      const CThostFtdcRspInfoFieldEx* pRspInfo, int nRequestID, bool bIsLast) override;

  // Option services (ExerciseAnswers).
  void OnRspQryExecOrder(const CThostFtdcExecOrderFieldEx* pExecOrder, const CThostFtdcRspInfoFieldEx* pRspInfo,
                         int nRequestID, bool bIsLast) override;
  // Exercise-order returns go to exercise_ as received.
  void OnRtnExecOrder(const CThostFtdcExecOrderFieldEx* pExecOrder) override;
  void OnRspExecOrderInsert(const CThostFtdcInputExecOrderFieldEx* pInputExecOrder,
                            const CThostFtdcRspInfoFieldEx* pRspInfo, int nRequestID, bool bIsLast) override;
  void OnErrRtnExecOrderInsert(const CThostFtdcInputExecOrderFieldEx* pInputExecOrder,
                               const CThostFtdcRspInfoFieldEx* pRspInfo) override;
  void OnRspExecOrderAction(const CThostFtdcInputExecOrderActionFieldEx* pInputExecOrderAction,
                            const CThostFtdcRspInfoFieldEx* pRspInfo, int nRequestID, bool bIsLast) override;
  void OnErrRtnExecOrderAction(const CThostFtdcExecOrderActionFieldEx* pExecOrderAction,
                               const CThostFtdcRspInfoFieldEx* pRspInfo) override;
  // Covered-stock and underlying-lock answers also go to exercise_.
  void OnRspQryExpendableCvdStk(const CRsqExpendableCvdStkFieldEx* pRsp, const CThostFtdcRspInfoFieldEx* pRspInfo,
                                int nRequestID, bool bIsLast) override;
  void OnRspUndlStkLock(const CRspUndlStkLockFieldEx* pRsp, const CThostFtdcRspInfoFieldEx* pRspInfo, int nRequestID,
                        bool bIsLast) override;

 private:
  // An ma exercise order (business code 406 or 407) enters the exercise-order list; a return
  // also tells the exercise dialogs.
  void ExerciseOrderReturned(const CThostFtdcOrderFieldEx& order, bool fromQuery) {
    // fromQuery is true only for a query row that was not news; returns pass false.
    exercise_.ExerciseOrderReturned(order, fromQuery);
  }
  // Takes a reference, so callbacks that can get a null record must first check it or resolve it
  // by request id.
  void InsertAnswer(const CThostFtdcInputOrderFieldEx& inputOrder, const CThostFtdcRspInfoFieldEx* pRspInfo);
  // As InsertAnswer, for cancels; an error return's record is converted by ActionOf before it
  // arrives here.
  void ActionAnswer(const CThostFtdcInputOrderActionFieldEx& action, const CThostFtdcRspInfoFieldEx* pRspInfo);
  // On the ma counters, follows the kept order of that number or local id (Core::FollowOrder).
  void FollowKeptOrder(std::string_view orderSysID, std::string_view orderLocalID, OrderFollower::Awaited awaited);

  // Each area member receives its area's callbacks unchanged.
  RateAnswers rates_;
  PageAnswers pages_;
  BankAnswers bank_;
  ServiceAnswers services_;
  // Besides its own callbacks, it receives ordinary order returns through ExerciseOrderReturned.
  ExerciseAnswers exercise_;
};

}  // namespace tradecore
