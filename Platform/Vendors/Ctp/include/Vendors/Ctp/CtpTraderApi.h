/*
 * The trader side of the CTP interface: a factory makes the trader object, the caller hands it a
 * callback object, a front address and the topics' starting points, then calls Init and waits for
 * OnFrontConnected before sending requests. Each Req method takes a caller-chosen nRequestID, and
 * the callbacks that answer it carry the same number; the simulated bank, for one, answers with
 * the request's own id. A refused request can be answered twice: once through its OnRsp callback
 * and once through an OnErrRtn callback. Returns (OnRtn) report events and carry no request id.
 */
#pragma once
// The CTP trader API as the adapters use it: the trader object, created with a flow directory,
// and the callback interface that it calls.
//
// The object behaves like a counter reached over a network. A request reads its record during
// the call only and returns 0 when the request was taken, a negative number when it was not.
// Callbacks arrive later, on the library's own thread, never inside a request call; their
// records and response information are valid during the callback only. Release stops and joins
// that thread before it returns, so no callback runs after it.
#include "Vendors/Ctp/CtpFields.h"

// Where a private or public topic starts when the session connects.
enum THOST_TE_RESUME_TYPE : int {
  // The enum's underlying type is fixed to int, so these three values keep their numbers and their
  // size wherever they are stored or passed.
  THOST_TERT_RESTART = 0,
  THOST_TERT_RESUME = 1,
  THOST_TERT_QUICK = 2,
};

// The callbacks. Every one does nothing unless overridden; a record pointer may be null.
class CThostFtdcTraderSpi {
 public:
  // Public and virtual, so a callback class derived from this one can be destroyed through a base
  // pointer.
  virtual ~CThostFtdcTraderSpi() = default;

  // Connection
  virtual void OnFrontConnected() {}
  virtual void OnFrontDisconnected(int nReason) {}
  virtual void OnHeartBeatWarning(int nTimeLapse) {}

  // Answers to session and order requests
  virtual void OnRspUserLogin(CThostFtdcRspUserLoginField* pRspUserLogin, CThostFtdcRspInfoField* pRspInfo,
                              int nRequestID, bool bIsLast) {}
  virtual void OnRspUserLogout(CThostFtdcUserLogoutField* pUserLogout, CThostFtdcRspInfoField* pRspInfo, int nRequestID,
                               bool bIsLast) {}
  virtual void OnRspUserPasswordUpdate(CThostFtdcUserPasswordUpdateField* pUserPasswordUpdate,
                                       CThostFtdcRspInfoField* pRspInfo, int nRequestID, bool bIsLast) {}
  virtual void OnRspTradingAccountPasswordUpdate(
      CThostFtdcTradingAccountPasswordUpdateField* pTradingAccountPasswordUpdate, CThostFtdcRspInfoField* pRspInfo,
      int nRequestID, bool bIsLast) {}
  // The answer echoes the order record that was sent, together with the response information for
  // that request.
  virtual void OnRspOrderInsert(CThostFtdcInputOrderField* pInputOrder, CThostFtdcRspInfoField* pRspInfo,
                                int nRequestID, bool bIsLast) {}
  virtual void OnRspParkedOrderInsert(CThostFtdcParkedOrderField* pParkedOrder, CThostFtdcRspInfoField* pRspInfo,
                                      int nRequestID, bool bIsLast) {}
  virtual void OnRspParkedOrderAction(CThostFtdcParkedOrderActionField* pParkedOrderAction,
                                      CThostFtdcRspInfoField* pRspInfo, int nRequestID, bool bIsLast) {}
  virtual void OnRspOrderAction(CThostFtdcInputOrderActionField* pInputOrderAction, CThostFtdcRspInfoField* pRspInfo,
                                int nRequestID, bool bIsLast) {}
  virtual void OnRspSettlementInfoConfirm(CThostFtdcSettlementInfoConfirmField* pSettlementInfoConfirm,
                                          CThostFtdcRspInfoField* pRspInfo, int nRequestID, bool bIsLast) {}
  virtual void OnRspRemoveParkedOrder(CThostFtdcRemoveParkedOrderField* pRemoveParkedOrder,
                                      CThostFtdcRspInfoField* pRspInfo, int nRequestID, bool bIsLast) {}
  virtual void OnRspRemoveParkedOrderAction(CThostFtdcRemoveParkedOrderActionField* pRemoveParkedOrderAction,
                                            CThostFtdcRspInfoField* pRspInfo, int nRequestID, bool bIsLast) {}
  virtual void OnRspExecOrderInsert(CThostFtdcInputExecOrderField* pInputExecOrder, CThostFtdcRspInfoField* pRspInfo,
                                    int nRequestID, bool bIsLast) {}
  virtual void OnRspExecOrderAction(CThostFtdcInputExecOrderActionField* pInputExecOrderAction,
                                    CThostFtdcRspInfoField* pRspInfo, int nRequestID, bool bIsLast) {}
  virtual void OnRspForQuoteInsert(CThostFtdcInputForQuoteField* pInputForQuote, CThostFtdcRspInfoField* pRspInfo,
                                   int nRequestID, bool bIsLast) {}

  // Answers to queries: one callback per record, the last one with bIsLast
  virtual void OnRspQryOrder(CThostFtdcOrderField* pOrder, CThostFtdcRspInfoField* pRspInfo, int nRequestID,
                             bool bIsLast) {}
  // Query answers come as a run of callbacks sharing one nRequestID, and each record is valid only
  // during its callback. A caller building a list must therefore copy every record and treat the
  // list as complete only when bIsLast arrives.
  virtual void OnRspQryTrade(CThostFtdcTradeField* pTrade, CThostFtdcRspInfoField* pRspInfo, int nRequestID,
                             bool bIsLast) {}
  virtual void OnRspQryInvestorPosition(CThostFtdcInvestorPositionField* pInvestorPosition,
                                        CThostFtdcRspInfoField* pRspInfo, int nRequestID, bool bIsLast) {}
  virtual void OnRspQryTradingAccount(CThostFtdcTradingAccountField* pTradingAccount, CThostFtdcRspInfoField* pRspInfo,
                                      int nRequestID, bool bIsLast) {}
  virtual void OnRspQryInvestor(CThostFtdcInvestorField* pInvestor, CThostFtdcRspInfoField* pRspInfo, int nRequestID,
                                bool bIsLast) {}
  virtual void OnRspQryInstrumentMarginRate(CThostFtdcInstrumentMarginRateField* pInstrumentMarginRate,
                                            CThostFtdcRspInfoField* pRspInfo, int nRequestID, bool bIsLast) {}
  // The simulated counter answers from its commission table. It looks for the instrument's own row
  // first and falls back to the row of the instrument's product.
  virtual void OnRspQryInstrumentCommissionRate(CThostFtdcInstrumentCommissionRateField* pInstrumentCommissionRate,
                                                CThostFtdcRspInfoField* pRspInfo, int nRequestID, bool bIsLast) {}
  virtual void OnRspQryInstrument(CThostFtdcInstrumentField* pInstrument, CThostFtdcRspInfoField* pRspInfo,
                                  int nRequestID, bool bIsLast) {}
  virtual void OnRspQrySettlementInfo(CThostFtdcSettlementInfoField* pSettlementInfo, CThostFtdcRspInfoField* pRspInfo,
                                      int nRequestID, bool bIsLast) {}
  virtual void OnRspQryTransferBank(CThostFtdcTransferBankField* pTransferBank, CThostFtdcRspInfoField* pRspInfo,
                                    int nRequestID, bool bIsLast) {}
  virtual void OnRspQryInvestorPositionDetail(CThostFtdcInvestorPositionDetailField* pInvestorPositionDetail,
                                              CThostFtdcRspInfoField* pRspInfo, int nRequestID, bool bIsLast) {}
  virtual void OnRspQryNotice(CThostFtdcNoticeField* pNotice, CThostFtdcRspInfoField* pRspInfo, int nRequestID,
                              bool bIsLast) {}
  virtual void OnRspQrySettlementInfoConfirm(CThostFtdcSettlementInfoConfirmField* pSettlementInfoConfirm,
                                             CThostFtdcRspInfoField* pRspInfo, int nRequestID, bool bIsLast) {}
  virtual void OnRspQryInvestorPositionCombineDetail(
      CThostFtdcInvestorPositionCombineDetailField* pInvestorPositionCombineDetail, CThostFtdcRspInfoField* pRspInfo,
      int nRequestID, bool bIsLast) {}
  virtual void OnRspQryCFMMCTradingAccountKey(CThostFtdcCFMMCTradingAccountKeyField* pCFMMCTradingAccountKey,
                                              CThostFtdcRspInfoField* pRspInfo, int nRequestID, bool bIsLast) {}
  virtual void OnRspQryOptionInstrTradeCost(CThostFtdcOptionInstrTradeCostField* pOptionInstrTradeCost,
                                            CThostFtdcRspInfoField* pRspInfo, int nRequestID, bool bIsLast) {}
  // Answered from the simulated counter's option table, with the same lookup order: the instrument
  // first, then its product.
  virtual void OnRspQryOptionInstrCommRate(CThostFtdcOptionInstrCommRateField* pOptionInstrCommRate,
                                           CThostFtdcRspInfoField* pRspInfo, int nRequestID, bool bIsLast) {}
  virtual void OnRspQryExecOrder(CThostFtdcExecOrderField* pExecOrder, CThostFtdcRspInfoField* pRspInfo, int nRequestID,
                                 bool bIsLast) {}
  virtual void OnRspQryForQuote(CThostFtdcForQuoteField* pForQuote, CThostFtdcRspInfoField* pRspInfo, int nRequestID,
                                bool bIsLast) {}
  virtual void OnRspQryTransferSerial(CThostFtdcTransferSerialField* pTransferSerial, CThostFtdcRspInfoField* pRspInfo,
                                      int nRequestID, bool bIsLast) {}
  virtual void OnRspQryAccountregister(CThostFtdcAccountregisterField* pAccountregister,
                                       CThostFtdcRspInfoField* pRspInfo, int nRequestID, bool bIsLast) {}

  // An error not tied to an answer of its own
  virtual void OnRspError(CThostFtdcRspInfoField* pRspInfo, int nRequestID, bool bIsLast) {}

  // Returns and error returns
  virtual void OnRtnOrder(CThostFtdcOrderField* pOrder) {}
  // A return pushed by the counter, not an answer to a request, so it has no nRequestID or
  // bIsLast.
  virtual void OnRtnTrade(CThostFtdcTradeField* pTrade) {}
  // Carries the refused request's record and an info whose ErrorID gives the reason. It can follow
  // the matching OnRsp answer for the same refusal.
  virtual void OnErrRtnOrderInsert(CThostFtdcInputOrderField* pInputOrder, CThostFtdcRspInfoField* pRspInfo) {}
  virtual void OnErrRtnOrderAction(CThostFtdcOrderActionField* pOrderAction, CThostFtdcRspInfoField* pRspInfo) {}
  // Pushed without any request, so several of these may arrive between the answers to the caller's
  // own requests.
  virtual void OnRtnInstrumentStatus(CThostFtdcInstrumentStatusField* pInstrumentStatus) {}
  virtual void OnRtnTradingNotice(CThostFtdcTradingNoticeInfoField* pTradingNoticeInfo) {}
  virtual void OnRtnExecOrder(CThostFtdcExecOrderField* pExecOrder) {}
  virtual void OnErrRtnExecOrderInsert(CThostFtdcInputExecOrderField* pInputExecOrder,
                                       CThostFtdcRspInfoField* pRspInfo) {}
  virtual void OnErrRtnExecOrderAction(CThostFtdcExecOrderActionField* pExecOrderAction,
                                       CThostFtdcRspInfoField* pRspInfo) {}
  virtual void OnErrRtnForQuoteInsert(CThostFtdcInputForQuoteField* pInputForQuote, CThostFtdcRspInfoField* pRspInfo) {}
  // Like the other returns, its record is valid only during the callback.
  virtual void OnRtnForQuoteRsp(CThostFtdcForQuoteRspField* pForQuoteRsp) {}
  virtual void OnRtnCFMMCTradingAccountToken(CThostFtdcCFMMCTradingAccountTokenField* pCFMMCTradingAccountToken) {}

  // More answers to queries
  virtual void OnRspQryContractBank(CThostFtdcContractBankField* pContractBank, CThostFtdcRspInfoField* pRspInfo,
                                    int nRequestID, bool bIsLast) {}
  // A query answer like the others: one record per callback, the last one marked by bIsLast.
  virtual void OnRspQryParkedOrder(CThostFtdcParkedOrderField* pParkedOrder, CThostFtdcRspInfoField* pRspInfo,
                                   int nRequestID, bool bIsLast) {}
  virtual void OnRspQryParkedOrderAction(CThostFtdcParkedOrderActionField* pParkedOrderAction,
                                         CThostFtdcRspInfoField* pRspInfo, int nRequestID, bool bIsLast) {}
  virtual void OnRspQryTradingNotice(CThostFtdcTradingNoticeField* pTradingNotice, CThostFtdcRspInfoField* pRspInfo,
                                     int nRequestID, bool bIsLast) {}
  virtual void OnRspQryBrokerTradingParams(CThostFtdcBrokerTradingParamsField* pBrokerTradingParams,
                                           CThostFtdcRspInfoField* pRspInfo, int nRequestID, bool bIsLast) {}
  virtual void OnRspQueryCFMMCTradingAccountToken(
      CThostFtdcQueryCFMMCTradingAccountTokenField* pQueryCFMMCTradingAccountToken, CThostFtdcRspInfoField* pRspInfo,
      int nRequestID, bool bIsLast) {}

  // Bank-futures transfer
  virtual void OnRtnFromBankToFutureByFuture(CThostFtdcRspTransferField* pRspTransfer) {}
  // A successful transfer is reported only here, or through OnRtnFromBankToFutureByFuture, and not
  // through OnRsp. In the simulated bank the record's PlateSerial is one higher than that of the
  // bank's previous transfer.
  virtual void OnRtnFromFutureToBankByFuture(CThostFtdcRspTransferField* pRspTransfer) {}
  virtual void OnRtnQueryBankBalanceByFuture(CThostFtdcNotifyQueryAccountField* pNotifyQueryAccount) {}
  // In the simulated bank this follows the refused request's OnRsp answer. It echoes the request
  // with its BankPassWord and Password fields zeroed.
  virtual void OnErrRtnBankToFutureByFuture(CThostFtdcReqTransferField* pReqTransfer,
                                            CThostFtdcRspInfoField* pRspInfo) {}
  // Same pattern as the bank-to-futures error return: it comes after the OnRsp refusal, and both
  // password fields are cleared in the echoed record.
  virtual void OnErrRtnFutureToBankByFuture(CThostFtdcReqTransferField* pReqTransfer,
                                            CThostFtdcRspInfoField* pRspInfo) {}
  // Sent when the balance query is refused, with the echoed query record stripped of its two
  // passwords.
  virtual void OnErrRtnQueryBankBalanceByFuture(CThostFtdcReqQueryAccountField* pReqQueryAccount,
                                                CThostFtdcRspInfoField* pRspInfo) {}
  // In the simulated bank this comes only for a refused transfer, as a single answer with bIsLast
  // true. A transfer that succeeds goes to OnRtnFromBankToFutureByFuture instead.
  virtual void OnRspFromBankToFutureByFuture(CThostFtdcReqTransferField* pReqTransfer, CThostFtdcRspInfoField* pRspInfo,
                                             int nRequestID, bool bIsLast) {}
  // Only for a refused transfer in the simulated bank. Success is reported by
  // OnRtnFromFutureToBankByFuture.
  virtual void OnRspFromFutureToBankByFuture(CThostFtdcReqTransferField* pReqTransfer, CThostFtdcRspInfoField* pRspInfo,
                                             int nRequestID, bool bIsLast) {}
  // Only on refusal in the simulated bank. A successful balance query is answered by
  // OnRtnQueryBankBalanceByFuture.
  virtual void OnRspQueryBankAccountMoneyByFuture(CThostFtdcReqQueryAccountField* pReqQueryAccount,
                                                  CThostFtdcRspInfoField* pRspInfo, int nRequestID, bool bIsLast) {}
};

// The trader object. Made by CreateFtdcTraderApi and ended by Release, never by delete.
class CThostFtdcTraderApi {
 public:
  // A new object. pszFlowPath names the directory (ending with the path separator) where the
  // library may keep its own files; this one keeps none. Null when no object can be made.
  static CThostFtdcTraderApi* CreateFtdcTraderApi(const char* pszFlowPath = "");

  // Stops the library's thread (waiting for a running callback) and destroys the object.
  virtual void Release() = 0;
  // Connects to the registered front; the outcome arrives through OnFrontConnected.
  virtual void Init() = 0;
  // Takes a non-const pointer, so a string literal cannot be passed directly in C++; copy the
  // address into a char buffer first. It must come before Init, because Init connects to the front
  // registered here.
  virtual void RegisterFront(char* pszFrontAddress) = 0;
  // Register the callback object before Init: the connection outcome and every later answer are
  // reported through it.
  virtual void RegisterSpi(CThostFtdcTraderSpi* pSpi) = 0;
  // Set before Init, since the starting point applies when the session connects.
  virtual void SubscribePrivateTopic(THOST_TE_RESUME_TYPE nResumeType) = 0;
  virtual void SubscribePublicTopic(THOST_TE_RESUME_TYPE nResumeType) = 0;

  // Session
  virtual int ReqUserLogin(CThostFtdcReqUserLoginField* pReqUserLoginField, int nRequestID) = 0;
  virtual int ReqUserLogout(CThostFtdcUserLogoutField* pUserLogout, int nRequestID) = 0;
  virtual int ReqUserPasswordUpdate(CThostFtdcUserPasswordUpdateField* pUserPasswordUpdate, int nRequestID) = 0;
  virtual int ReqTradingAccountPasswordUpdate(
      CThostFtdcTradingAccountPasswordUpdateField* pTradingAccountPasswordUpdate, int nRequestID) = 0;

  // Orders
  virtual int ReqOrderInsert(CThostFtdcInputOrderField* pInputOrder, int nRequestID) = 0;
  // The outcome arrives later: OnRspOrderAction on refusal, or returns describing the order.
  virtual int ReqOrderAction(CThostFtdcInputOrderActionField* pInputOrderAction, int nRequestID) = 0;
  virtual int ReqParkedOrderInsert(CThostFtdcParkedOrderField* pParkedOrder, int nRequestID) = 0;
  virtual int ReqParkedOrderAction(CThostFtdcParkedOrderActionField* pParkedOrderAction, int nRequestID) = 0;
  virtual int ReqRemoveParkedOrder(CThostFtdcRemoveParkedOrderField* pRemoveParkedOrder, int nRequestID) = 0;
  virtual int ReqRemoveParkedOrderAction(CThostFtdcRemoveParkedOrderActionField* pRemoveParkedOrderAction,
                                         int nRequestID) = 0;
  virtual int ReqExecOrderInsert(CThostFtdcInputExecOrderField* pInputExecOrder, int nRequestID) = 0;
  virtual int ReqExecOrderAction(CThostFtdcInputExecOrderActionField* pInputExecOrderAction, int nRequestID) = 0;
  virtual int ReqForQuoteInsert(CThostFtdcInputForQuoteField* pInputForQuote, int nRequestID) = 0;
  virtual int ReqSettlementInfoConfirm(CThostFtdcSettlementInfoConfirmField* pSettlementInfoConfirm,
                                       int nRequestID) = 0;

  // Queries
  virtual int ReqQryOrder(CThostFtdcQryOrderField* pQryOrder, int nRequestID) = 0;
  // Each query is answered by a run of OnRspQry callbacks with this nRequestID. A negative return
  // means none will come.
  virtual int ReqQryTrade(CThostFtdcQryTradeField* pQryTrade, int nRequestID) = 0;
  virtual int ReqQryInvestorPosition(CThostFtdcQryInvestorPositionField* pQryInvestorPosition, int nRequestID) = 0;
  virtual int ReqQryTradingAccount(CThostFtdcQryTradingAccountField* pQryTradingAccount, int nRequestID) = 0;
  virtual int ReqQryInvestor(CThostFtdcQryInvestorField* pQryInvestor, int nRequestID) = 0;
  virtual int ReqQryInstrumentMarginRate(CThostFtdcQryInstrumentMarginRateField* pQryInstrumentMarginRate,
                                         int nRequestID) = 0;
  // The simulated counter answers from its commission-rate table, first by instrument and then by
  // product.
  virtual int ReqQryInstrumentCommissionRate(CThostFtdcQryInstrumentCommissionRateField* pQryInstrumentCommissionRate,
                                             int nRequestID) = 0;
  virtual int ReqQryInstrument(CThostFtdcQryInstrumentField* pQryInstrument, int nRequestID) = 0;
  virtual int ReqQrySettlementInfo(CThostFtdcQrySettlementInfoField* pQrySettlementInfo, int nRequestID) = 0;
  virtual int ReqQryTransferBank(CThostFtdcQryTransferBankField* pQryTransferBank, int nRequestID) = 0;
  virtual int ReqQryInvestorPositionDetail(CThostFtdcQryInvestorPositionDetailField* pQryInvestorPositionDetail,
                                           int nRequestID) = 0;
  virtual int ReqQryNotice(CThostFtdcQryNoticeField* pQryNotice, int nRequestID) = 0;
  virtual int ReqQrySettlementInfoConfirm(CThostFtdcQrySettlementInfoConfirmField* pQrySettlementInfoConfirm,
                                          int nRequestID) = 0;
  virtual int ReqQryInvestorPositionCombineDetail(
      CThostFtdcQryInvestorPositionCombineDetailField* pQryInvestorPositionCombineDetail, int nRequestID) = 0;
  virtual int ReqQryCFMMCTradingAccountKey(CThostFtdcQryCFMMCTradingAccountKeyField* pQryCFMMCTradingAccountKey,
                                           int nRequestID) = 0;
  virtual int ReqQryOptionInstrTradeCost(CThostFtdcQryOptionInstrTradeCostField* pQryOptionInstrTradeCost,
                                         int nRequestID) = 0;
  // Answered from the option commission table, with the same lookup order as the futures rates.
  virtual int ReqQryOptionInstrCommRate(CThostFtdcQryOptionInstrCommRateField* pQryOptionInstrCommRate,
                                        int nRequestID) = 0;
  virtual int ReqQryExecOrder(CThostFtdcQryExecOrderField* pQryExecOrder, int nRequestID) = 0;
  virtual int ReqQryForQuote(CThostFtdcQryForQuoteField* pQryForQuote, int nRequestID) = 0;
  // The simulated bank answers with every transfer it recorded for the asking broker and user, in
  // the order the transfers happened.
  virtual int ReqQryTransferSerial(CThostFtdcQryTransferSerialField* pQryTransferSerial, int nRequestID) = 0;
  virtual int ReqQryAccountregister(CThostFtdcQryAccountregisterField* pQryAccountregister, int nRequestID) = 0;
  // The simulated bank answers with one record for its configured bank, null response information
  // and bIsLast set.
  virtual int ReqQryContractBank(CThostFtdcQryContractBankField* pQryContractBank, int nRequestID) = 0;
  virtual int ReqQryParkedOrder(CThostFtdcQryParkedOrderField* pQryParkedOrder, int nRequestID) = 0;
  virtual int ReqQryParkedOrderAction(CThostFtdcQryParkedOrderActionField* pQryParkedOrderAction, int nRequestID) = 0;
  // The simulated bank answers with one notice, with SequenceNo 1 and the local time as SendTime.
  virtual int ReqQryTradingNotice(CThostFtdcQryTradingNoticeField* pQryTradingNotice, int nRequestID) = 0;
  virtual int ReqQryBrokerTradingParams(CThostFtdcQryBrokerTradingParamsField* pQryBrokerTradingParams,
                                        int nRequestID) = 0;
  virtual int ReqQueryCFMMCTradingAccountToken(
      CThostFtdcQueryCFMMCTradingAccountTokenField* pQueryCFMMCTradingAccountToken, int nRequestID) = 0;

  // Bank-futures transfer
  virtual int ReqFromBankToFutureByFuture(CThostFtdcReqTransferField* pReqTransfer, int nRequestID) = 0;
  // The simulated bank accepts an amount only if it is above 0 and at most the account's available
  // funds. For example, with 500 available, 500 passes and 500.01 is refused.
  virtual int ReqFromFutureToBankByFuture(CThostFtdcReqTransferField* pReqTransfer, int nRequestID) = 0;
  // The simulated bank checks the bank id, then the bank password, then the account password, and
  // refuses on the first one that fails.
  virtual int ReqQueryBankAccountMoneyByFuture(CThostFtdcReqQueryAccountField* pReqQueryAccount, int nRequestID) = 0;

 protected:
  // Protected, so delete on a CThostFtdcTraderApi pointer does not compile outside the class;
  // Release is the only way to end the object.
  virtual ~CThostFtdcTraderApi() = default;
};
