/*
 * Declares both sides of a session with the Kingstar counter: an object the adapter drives with
 * calls, and an interface the library calls back. A session goes CreateFtdcTraderApi, RegisterSpi,
 * RegisterFront, the two topic subscriptions, then Init. After that, each Req method is answered
 * through the On callback that KsRequests.h pairs with it, matched by the nRequestID given to the
 * request. Answers and pushes run on the library's thread, so any state a callback shares with the
 * caller's thread needs its own guarding. Once Release returns, no further callback runs.
 */
#pragma once
// The Kingstar trader API as the adapter uses it, in namespace KingstarAPI: the trader object,
// created with a flow path and a UDP switch, and the callback interface that it calls, whose 84
// slots keep the library's order (the ones no adapter overrides are kept as unused slots).
//
// The object behaves like a counter reached over a network: a request reads its record during
// the call only and returns 0 when it was taken; callbacks arrive later on the library's own
// thread, their records valid during the callback only. Release stops and joins that thread.
#include "Vendors/Kingstar/KsFields.h"

namespace KingstarAPI {

// Where a private or public topic starts when the session connects.
enum THOST_TE_RESUME_TYPE : int {
  // These numbers are what the library receives for a subscription. Renumbering them changes where
  // a topic starts, even though every call site still compiles.
  THOST_TERT_RESTART = 0,
  THOST_TERT_RESUME = 1,
  THOST_TERT_QUICK = 2,
};

// The callbacks, at their slot numbers. Every one does nothing unless overridden; a record
// pointer may be null. Objects are not deleted through this interface.
class CThostFtdcTraderSpi {
 public:
  // Arrives on the library's thread after Init reaches the front registered with RegisterFront. A
  // login through ReqUserLogin only makes sense once this has been called.
  virtual void OnFrontConnected() {}  // 0
  virtual void OnFrontDisconnected(int nReason) {}  // 1
  virtual void OnHeartBeatWarning(int nTimeLapse) {}  // 2
  // Unused slots hold later callbacks at their slot numbers. Deleting, adding or reordering any
  // declaration here shifts every later virtual, so the library would call the wrong override with
  // the wrong arguments.
  virtual void OnUnusedSlot03() {}  // 3
  // Answers ReqUserLogin. nRequestID is the number that was passed to the request. pRspInfo
  // carries the counter's verdict, and either pointer may be null.
  virtual void OnRspUserLogin(CThostFtdcRspUserLoginField* pRspUserLogin, CThostFtdcRspInfoField* pRspInfo, int nRequestID, bool bIsLast) {}  // 4
  virtual void OnRspUserLogout(CThostFtdcUserLogoutField* pUserLogout, CThostFtdcRspInfoField* pRspInfo, int nRequestID, bool bIsLast) {}  // 5
  virtual void OnRspUserPasswordUpdate(CThostFtdcUserPasswordUpdateField* pUserPasswordUpdate, CThostFtdcRspInfoField* pRspInfo, int nRequestID, bool bIsLast) {}  // 6
  virtual void OnUnusedSlot07() {}  // 7
  // The direct answer to ReqOrderInsert. A rejection can instead arrive later through
  // OnErrRtnOrderInsert, which carries the same record type but no request id.
  virtual void OnRspOrderInsert(CThostFtdcInputOrderField* pInputOrder, CThostFtdcRspInfoField* pRspInfo, int nRequestID, bool bIsLast) {}  // 8
  virtual void OnUnusedSlot09() {}  // 9
  virtual void OnUnusedSlot10() {}  // 10
  virtual void OnRspOrderAction(CThostFtdcInputOrderActionField* pInputOrderAction, CThostFtdcRspInfoField* pRspInfo, int nRequestID, bool bIsLast) {}  // 11
  virtual void OnUnusedSlot12() {}  // 12
  virtual void OnRspSettlementInfoConfirm(CThostFtdcSettlementInfoConfirmField* pSettlementInfoConfirm, CThostFtdcRspInfoField* pRspInfo, int nRequestID, bool bIsLast) {}  // 13
  virtual void OnUnusedSlot14() {}  // 14
  virtual void OnUnusedSlot15() {}  // 15
  virtual void OnRspExecOrderInsert(CThostFtdcInputExecOrderField* pInputExecOrder, CThostFtdcRspInfoField* pRspInfo, int nRequestID, bool bIsLast) {}  // 16
  virtual void OnRspExecOrderAction(CThostFtdcInputExecOrderActionField* pInputExecOrderAction, CThostFtdcRspInfoField* pRspInfo, int nRequestID, bool bIsLast) {}  // 17
  // A query answer may take several calls for one request. bIsLast is false on each call but the
  // final one, so three matching orders arrive as three calls ending with true. Records must be
  // copied out, since each is valid only during its own call.
  virtual void OnRspQryOrder(CThostFtdcOrderField* pOrder, CThostFtdcRspInfoField* pRspInfo, int nRequestID, bool bIsLast) {}  // 18
  virtual void OnRspQryTrade(CThostFtdcTradeField* pTrade, CThostFtdcRspInfoField* pRspInfo, int nRequestID, bool bIsLast) {}  // 19
  virtual void OnRspQryInvestorPosition(CThostFtdcInvestorPositionField* pInvestorPosition, CThostFtdcRspInfoField* pRspInfo, int nRequestID, bool bIsLast) {}  // 20
  virtual void OnRspQryTradingAccount(CThostFtdcTradingAccountField* pTradingAccount, CThostFtdcRspInfoField* pRspInfo, int nRequestID, bool bIsLast) {}  // 21
  virtual void OnUnusedSlot22() {}  // 22
  virtual void OnRspQryInstrumentMarginRate(CThostFtdcInstrumentMarginRateField* pInstrumentMarginRate, CThostFtdcRspInfoField* pRspInfo, int nRequestID, bool bIsLast) {}  // 23
  virtual void OnRspQryInstrumentCommissionRate(CThostFtdcInstrumentCommissionRateField* pInstrumentCommissionRate, CThostFtdcRspInfoField* pRspInfo, int nRequestID, bool bIsLast) {}  // 24
  virtual void OnUnusedSlot25() {}  // 25
  virtual void OnUnusedSlot26() {}  // 26
  virtual void OnRspQryInstrument(CThostFtdcInstrumentField* pInstrument, CThostFtdcRspInfoField* pRspInfo, int nRequestID, bool bIsLast) {}  // 27
  virtual void OnUnusedSlot28() {}  // 28
  virtual void OnRspQrySettlementInfo(CThostFtdcSettlementInfoField* pSettlementInfo, CThostFtdcRspInfoField* pRspInfo, int nRequestID, bool bIsLast) {}  // 29
  virtual void OnRspQryTransferBank(CThostFtdcTransferBankField* pTransferBank, CThostFtdcRspInfoField* pRspInfo, int nRequestID, bool bIsLast) {}  // 30
  virtual void OnRspQryInvestorPositionDetail(CThostFtdcInvestorPositionDetailField* pInvestorPositionDetail, CThostFtdcRspInfoField* pRspInfo, int nRequestID, bool bIsLast) {}  // 31
  virtual void OnUnusedSlot32() {}  // 32
  virtual void OnRspQrySettlementInfoConfirm(CThostFtdcSettlementInfoConfirmField* pSettlementInfoConfirm, CThostFtdcRspInfoField* pRspInfo, int nRequestID, bool bIsLast) {}  // 33
  virtual void OnUnusedSlot34() {}  // 34
  virtual void OnUnusedSlot35() {}  // 35
  virtual void OnUnusedSlot36() {}  // 36
  virtual void OnUnusedSlot37() {}  // 37
  virtual void OnUnusedSlot38() {}  // 38
  virtual void OnRspQryExecOrder(CThostFtdcExecOrderField* pExecOrder, CThostFtdcRspInfoField* pRspInfo, int nRequestID, bool bIsLast) {}  // 39
  virtual void OnRspQryTransferSerial(CThostFtdcTransferSerialField* pTransferSerial, CThostFtdcRspInfoField* pRspInfo, int nRequestID, bool bIsLast) {}  // 40
  virtual void OnUnusedSlot41() {}  // 41
  // Reports a request the counter could not handle. It has no record of its own, so nRequestID is
  // the only link back to the failed call.
  virtual void OnRspError(CThostFtdcRspInfoField* pRspInfo, int nRequestID, bool bIsLast) {}  // 42
  // A push rather than an answer. It has no nRequestID, so the override has to match it to an
  // order by fields inside the record. It can arrive at any time after login, including between
  // the calls of a query answer.
  virtual void OnRtnOrder(CThostFtdcOrderField* pOrder) {}  // 43
  virtual void OnRtnTrade(CThostFtdcTradeField* pTrade) {}  // 44
  virtual void OnErrRtnOrderInsert(CThostFtdcInputOrderField* pInputOrder, CThostFtdcRspInfoField* pRspInfo) {}  // 45
  virtual void OnErrRtnOrderAction(CThostFtdcOrderActionField* pOrderAction, CThostFtdcRspInfoField* pRspInfo) {}  // 46
  virtual void OnRtnInstrumentStatus(CThostFtdcInstrumentStatusField* pInstrumentStatus) {}  // 47
  virtual void OnUnusedSlot48() {}  // 48
  virtual void OnUnusedSlot49() {}  // 49
  virtual void OnRtnExecOrder(CThostFtdcExecOrderField* pExecOrder) {}  // 50
  virtual void OnErrRtnExecOrderInsert(CThostFtdcInputExecOrderField* pInputExecOrder, CThostFtdcRspInfoField* pRspInfo) {}  // 51
  virtual void OnErrRtnExecOrderAction(CThostFtdcExecOrderActionField* pExecOrderAction, CThostFtdcRspInfoField* pRspInfo) {}  // 52
  virtual void OnRspQryContractBank(CThostFtdcContractBankField* pContractBank, CThostFtdcRspInfoField* pRspInfo, int nRequestID, bool bIsLast) {}  // 53
  virtual void OnUnusedSlot54() {}  // 54
  virtual void OnUnusedSlot55() {}  // 55
  virtual void OnUnusedSlot56() {}  // 56
  virtual void OnUnusedSlot57() {}  // 57
  virtual void OnUnusedSlot58() {}  // 58
  virtual void OnUnusedSlot59() {}  // 59
  virtual void OnUnusedSlot60() {}  // 60
  virtual void OnUnusedSlot61() {}  // 61
  virtual void OnUnusedSlot62() {}  // 62
  // Result pushes for the two bank transfers. These follow the direct answers in slots 75 and 76,
  // and the two kinds can arrive in either order.
  virtual void OnRtnFromBankToFutureByFuture(CThostFtdcRspTransferField* pRspTransfer) {}  // 63
  virtual void OnRtnFromFutureToBankByFuture(CThostFtdcRspTransferField* pRspTransfer) {}  // 64
  virtual void OnUnusedSlot65() {}  // 65
  virtual void OnUnusedSlot66() {}  // 66
  virtual void OnRtnQueryBankBalanceByFuture(CThostFtdcNotifyQueryAccountField* pNotifyQueryAccount) {}  // 67
  virtual void OnErrRtnBankToFutureByFuture(CThostFtdcReqTransferField* pReqTransfer, CThostFtdcRspInfoField* pRspInfo) {}  // 68
  virtual void OnErrRtnFutureToBankByFuture(CThostFtdcReqTransferField* pReqTransfer, CThostFtdcRspInfoField* pRspInfo) {}  // 69
  virtual void OnUnusedSlot70() {}  // 70
  virtual void OnUnusedSlot71() {}  // 71
  virtual void OnErrRtnQueryBankBalanceByFuture(CThostFtdcReqQueryAccountField* pReqQueryAccount, CThostFtdcRspInfoField* pRspInfo) {}  // 72
  virtual void OnUnusedSlot73() {}  // 73
  virtual void OnUnusedSlot74() {}  // 74
  virtual void OnRspFromBankToFutureByFuture(CThostFtdcReqTransferField* pReqTransfer, CThostFtdcRspInfoField* pRspInfo, int nRequestID, bool bIsLast) {}  // 75
  virtual void OnRspFromFutureToBankByFuture(CThostFtdcReqTransferField* pReqTransfer, CThostFtdcRspInfoField* pRspInfo, int nRequestID, bool bIsLast) {}  // 76
  virtual void OnRspQueryBankAccountMoneyByFuture(CThostFtdcReqQueryAccountField* pReqQueryAccount, CThostFtdcRspInfoField* pRspInfo, int nRequestID, bool bIsLast) {}  // 77
  virtual void OnUnusedSlot78() {}  // 78
  virtual void OnUnusedSlot79() {}  // 79
  virtual void OnUnusedSlot80() {}  // 80
  virtual void OnUnusedSlot81() {}  // 81
  virtual void OnUnusedSlot82() {}  // 82
  virtual void OnUnusedSlot83() {}  // 83

 protected:
  // Protected and non-virtual, so neither the library nor a caller can delete an override through
  // this interface. The adapter owns its callback object and must keep it alive until Release
  // returns.
  ~CThostFtdcTraderSpi() = default;
};

// The trader object. Made by CreateFtdcTraderApi and ended by Release, never by delete.
class CThostFtdcTraderApi {
 public:
  // A new object. pszFlowPath names the directory where the library may keep its own files
  // (this one keeps none); bIsUsingUdp is accepted and not used. Null when no object can be made.
  static CThostFtdcTraderApi* CreateFtdcTraderApi(const char* pszFlowPath = "", bool bIsUsingUdp = false);

  // Stops the library's thread (waiting for a running callback) and destroys the object.
  virtual void Release() = 0;
  // Connects to the registered front; the outcome arrives through OnFrontConnected.
  virtual void Init() = 0;
  // Takes a non-const char pointer, so passing a string literal needs a writable buffer or a cast.
  // Must be called before Init, which connects to the front registered here.
  virtual void RegisterFront(char* pszFrontAddress) = 0;
  // The library keeps this pointer and calls it from its own thread until Release. Freeing the
  // object earlier leaves that thread calling into freed memory.
  virtual void RegisterSpi(CThostFtdcTraderSpi* pSpi) = 0;
  // Takes effect when the session connects, so it belongs before Init.
  virtual void SubscribePrivateTopic(THOST_TE_RESUME_TYPE nResumeType) = 0;
  virtual void SubscribePublicTopic(THOST_TE_RESUME_TYPE nResumeType) = 0;

  // A return of 0 means the request was taken and its answer will come through the paired
  // callback. The record is read during the call only, so a stack record is enough. Request ids
  // let answers be told apart, which makes reusing an id while an earlier answer is outstanding
  // ambiguous.
  virtual int ReqUserLogin(CThostFtdcReqUserLoginField* pReqUserLogin, int nRequestID) = 0;
  virtual int ReqUserLogout(CThostFtdcUserLogoutField* pUserLogout, int nRequestID) = 0;
  virtual int ReqUserPasswordUpdate(CThostFtdcUserPasswordUpdateField* pUserPasswordUpdate, int nRequestID) = 0;
  // Its answer is OnRspOrderInsert. Later state changes of the order come through OnRtnOrder and
  // its fills through OnRtnTrade.
  virtual int ReqOrderInsert(CThostFtdcInputOrderField* pInputOrder, int nRequestID) = 0;
  virtual int ReqOrderAction(CThostFtdcInputOrderActionField* pInputOrderAction, int nRequestID) = 0;
  // Each Qry request is marked as a query in KsRequests.h. Its answer can span several callback
  // calls ended by bIsLast.
  virtual int ReqQryOrder(CThostFtdcQryOrderField* pQryOrder, int nRequestID) = 0;
  virtual int ReqQryTrade(CThostFtdcQryTradeField* pQryTrade, int nRequestID) = 0;
  virtual int ReqQryInvestorPosition(CThostFtdcQryInvestorPositionField* pQryInvestorPosition, int nRequestID) = 0;
  virtual int ReqQryTradingAccount(CThostFtdcQryTradingAccountField* pQryTradingAccount, int nRequestID) = 0;
  virtual int ReqQryInvestorPositionDetail(CThostFtdcQryInvestorPositionDetailField* pQryInvestorPositionDetail, int nRequestID) = 0;
  virtual int ReqQryInstrument(CThostFtdcQryInstrumentField* pQryInstrument, int nRequestID) = 0;
  virtual int ReqQryInstrumentMarginRate(CThostFtdcQryInstrumentMarginRateField* pQryInstrumentMarginRate, int nRequestID) = 0;
  virtual int ReqQryInstrumentCommissionRate(CThostFtdcQryInstrumentCommissionRateField* pQryInstrumentCommissionRate, int nRequestID) = 0;
  virtual int ReqSettlementInfoConfirm(CThostFtdcSettlementInfoConfirmField* pSettlementInfoConfirm, int nRequestID) = 0;
  virtual int ReqQrySettlementInfoConfirm(CThostFtdcQrySettlementInfoConfirmField* pQrySettlementInfoConfirm, int nRequestID) = 0;
  virtual int ReqQrySettlementInfo(CThostFtdcQrySettlementInfoField* pQrySettlementInfo, int nRequestID) = 0;
  virtual int ReqQryTransferBank(CThostFtdcQryTransferBankField* pQryTransferBank, int nRequestID) = 0;
  virtual int ReqQryContractBank(CThostFtdcQryContractBankField* pQryContractBank, int nRequestID) = 0;
  // Both transfer directions use the same record type. Only the method chosen sets the direction,
  // so passing a record to the wrong one moves money the other way.
  virtual int ReqFromBankToFutureByFuture(CThostFtdcReqTransferField* pReqTransfer, int nRequestID) = 0;
  virtual int ReqFromFutureToBankByFuture(CThostFtdcReqTransferField* pReqTransfer, int nRequestID) = 0;
  // The direct answer comes in slot 77. The balance itself arrives through
  // OnRtnQueryBankBalanceByFuture, or a failure through OnErrRtnQueryBankBalanceByFuture.
  virtual int ReqQueryBankAccountMoneyByFuture(CThostFtdcReqQueryAccountField* pReqQueryAccount, int nRequestID) = 0;
  virtual int ReqQryTransferSerial(CThostFtdcQryTransferSerialField* pQryTransferSerial, int nRequestID) = 0;
  virtual int ReqQryExecOrder(CThostFtdcQryExecOrderField* pQryExecOrder, int nRequestID) = 0;
  virtual int ReqExecOrderInsert(CThostFtdcInputExecOrderField* pInputExecOrder, int nRequestID) = 0;
  virtual int ReqExecOrderAction(CThostFtdcInputExecOrderActionField* pInputExecOrderAction, int nRequestID) = 0;

 protected:
  // Protected, so code outside the library cannot delete the object and Release stays the only way
  // to end it. Because this destructor is virtual, Release can destroy whatever derived object
  // CreateFtdcTraderApi returned.
  virtual ~CThostFtdcTraderApi() = default;
};

}  // namespace KingstarAPI
