/*
 * Exposes the client-side trader interface for the ma stock counter and turns each client request
 * into a call on the counter's own API object through one templated Send, driven by the stock
 * request descriptors. The adapter owns three things: the counter's API object, which exists only
 * between Init and Release; an inner sink, a member registered with that object, which carries the
 * counter's answers back to the client; and the client's callback pointer and front address, which
 * are recorded for later use. Requests therefore make sense only after Init has created the
 * counter object. Teardown must end that object before the sink goes away.
 */
#pragma once
// The stock counter adapter: the trader object over the ma stock counter's client API, for
// counter type 3. It shares its life and its request mechanism with the option adapter
// (JzAdapterCore.h); it differs in its requests (StkRequestTable.h), in what Init prints
// ("init success" or "Init失败") and in the trading-account password update, which answers -1
// while logged out. The heartbeat hands the caller's record on as it is, null included.
// Like the option adapter it is kept by the module until the module unloads.
#include "CounterBridge/Ma/JZ_STK_TradeSpi.h"
#include "CounterBridge/Ma/JzAdapterCore.h"
#include "CounterBridge/ThostFtdcTraderApiEx.h"
#include "Vendors/Ma/maCliTradeApi.h"


// Every request here overrides the client interface and returns an int status to the caller; the
// answers themselves arrive later through the sink, on the counter's side.
class CJZ_STK_TradeApi : public CThostFtdcTraderApiEx {
 public:
  static constexpr const char* kClassName = "CJZ_STK_TradeApi";

  // A new adapter, kept by the module until it unloads; null when allocation fails.
  static CJZ_STK_TradeApi* Create();

  // Builds the sink as a member and leaves the counter's API object unset; nothing is sent until
  // Init.
  CJZ_STK_TradeApi();
  // Copying is deleted because the counter holds the address of m_sink and m_pCounterApi owns its
  // object, so a copy would either alias or double-own both.
  CJZ_STK_TradeApi(const CJZ_STK_TradeApi&) = delete;
  CJZ_STK_TradeApi& operator=(const CJZ_STK_TradeApi&) = delete;

  // Ends the counter's API object; afterwards GetCounterApi returns null and further requests have
  // no counter to reach.
  void Release() override;
  // Like every ma adapter's Init it rereads config_jz.ini, so the module-wide log and instrument
  // switches follow whichever adapter ran Init last.
  int Init(CString strFlowPath) override;
  int Join() override;
  void RegisterFront(const char* pszFrontAddress) override;
  // The pointer is kept but not owned, so the client's callback object must outlive this adapter
  // or be replaced first.
  void RegisterSpi(CThostFtdcTraderSpiEx* pSpi) override;
  void Reserved5(int nReserved) override;
  // The record is untyped, so no field of it is checked here.
  int ReqHeartBeat(void* pHeartBeat, int nRequestID) override;
  int ReqUserLogin(const CThostFtdcReqUserLoginFieldEx* pReqUserLogin, int nRequestID) override;
  int ReqUserLogout(const CThostFtdcUserLogoutFieldEx* pUserLogout, int nRequestID) override;
  int ReqUserPasswordUpdate(const CThostFtdcUserPasswordUpdateFieldEx* pUserPasswordUpdate,
                            int nRequestID) override;
  int ReqTradingAccountPasswordUpdate(
      const CThostFtdcTradingAccountPasswordUpdateFieldEx* pTradingAccountPasswordUpdate,
      int nRequestID) override;
  int ReqOrderInsert(const CThostFtdcInputOrderFieldEx* pInputOrder, int nRequestID) override;
  int ReqOrderAction(const CThostFtdcInputOrderActionFieldEx* pInputOrderAction, int nRequestID) override;
  int ReqQryOrder(const CThostFtdcQryOrderFieldEx* pQryOrder, int nRequestID) override;
  int ReqQryTrade(const CThostFtdcQryTradeFieldEx* pQryTrade, int nRequestID) override;
  int ReqQryInvestorPosition(const CThostFtdcQryInvestorPositionFieldEx* pQryInvestorPosition,
                             int nRequestID) override;
  int ReqQryInvestorPositionCombineDetail(
      const CThostFtdcQryInvestorPositionCombineDetailFieldEx* pQryInvestorPositionCombineDetail,
      int nRequestID) override;
  int ReqQryTradingAccount(const CThostFtdcQryTradingAccountFieldEx* pQryTradingAccount,
                           int nRequestID) override;
  int ReqQryInvestorPositionDetail(
      const CThostFtdcQryInvestorPositionDetailFieldEx* pQryInvestorPositionDetail, int nRequestID) override;
  // Placeholder slots of the interface, kept so the virtual table lines up with the client's
  // declaration.
  int ReqReserved19(int nReserved1, int nReserved2) override;
  int ReqReserved20(int nReserved1, int nReserved2) override;
  int ReqReserved21(int nReserved1, int nReserved2) override;
  int ReqReserved22(int nReserved1, int nReserved2) override;
  int ReqQryInstrument(const CThostFtdcQryInstrumentFieldEx* pQryInstrument, int nRequestID) override;
  int ReqSettlementInfoConfirm(const CThostFtdcSettlementInfoConfirmFieldEx* pSettlementInfoConfirm,
                               int nRequestID) override;
  int ReqQrySettlementInfoConfirm(
      const CThostFtdcQrySettlementInfoConfirmFieldEx* pQrySettlementInfoConfirm, int nRequestID) override;
  int ReqQrySettlementInfo(const CThostFtdcQrySettlementInfoFieldEx* pQrySettlementInfo,
                           int nRequestID) override;
  int ReqQryTransferBank(const CThostFtdcQryTransferBankFieldEx* pQryTransferBank, int nRequestID) override;
  int ReqQryContractBank(const CThostFtdcQryContractBankFieldEx* pQryContractBank, int nRequestID) override;
  int ReqFromBankToFutureByFuture(const CThostFtdcReqTransferFieldEx* pReqTransfer, int nRequestID) override;
  int ReqFromFutureToBankByFuture(const CThostFtdcReqTransferFieldEx* pReqTransfer, int nRequestID) override;
  int ReqQueryBankAccountMoneyByFuture(const CThostFtdcReqQueryAccountFieldEx* pReqQueryAccount,
                                       int nRequestID) override;
  int ReqQryTransferSerial(const CThostFtdcQryTransferSerialFieldEx* pQryTransferSerial,
                           int nRequestID) override;
  int ReqQryAccountregister(const CThostFtdcQryAccountregisterFieldEx* pQryAccountregister,
                            int nRequestID) override;
  int ReqQryExecOrder(const CThostFtdcQryExecOrderFieldEx* pQryExecOrder, int nRequestID) override;
  int ReqExecOrderInsert(const CThostFtdcInputExecOrderFieldEx* pInputExecOrder, int nRequestID) override;
  int ReqExecOrderAction(const CThostFtdcInputExecOrderActionFieldEx* pInputExecOrderAction,
                         int nRequestID) override;
  int ReqQryNotice(const CThostFtdcQryNoticeFieldEx* pQryNotice, int nRequestID) override;
  int ReqQryTradingNotice(const CThostFtdcQryTradingNoticeFieldEx* pQryTradingNotice, int nRequestID) override;
  int ReqQryInstrumentMarginRate(const CThostFtdcQryInstrumentMarginRateFieldEx* pQryInstrumentMarginRate,
                                 int nRequestID) override;
  int ReqQryInstrumentCommissionRate(
      const CThostFtdcQryInstrumentCommissionRateFieldEx* pQryInstrumentCommissionRate, int nRequestID) override;
  int ReqQryOptionInstrCommRate(const CThostFtdcQryOptionInstrCommRateFieldEx* pQryOptionInstrCommRate,
                                int nRequestID) override;
  int ReqQryBrokerTradingParams(const CThostFtdcQryBrokerTradingParamsFieldEx* pQryBrokerTradingParams,
                                int nRequestID) override;
  int ReqQryOptionInstrTradeCost(const CThostFtdcQryOptionInstrTradeCostFieldEx* pQryOptionInstrTradeCost,
                                 int nRequestID) override;
  int ReqForQuoteInsert(const CThostFtdcInputForQuoteFieldEx* pInputForQuote, int nRequestID) override;
  int ReqQryForQuote(const CThostFtdcQryForQuoteFieldEx* pQryForQuote, int nRequestID) override;
  int ReqParkedOrderInsert(const CThostFtdcParkedOrderFieldEx* pParkedOrder, int nRequestID) override;
  int ReqParkedOrderAction(const CThostFtdcParkedOrderActionFieldEx* pParkedOrderAction, int nRequestID) override;
  int ReqRemoveParkedOrder(const CThostFtdcRemoveParkedOrderFieldEx* pRemoveParkedOrder, int nRequestID) override;
  int ReqRemoveParkedOrderAction(const CThostFtdcRemoveParkedOrderActionFieldEx* pRemoveParkedOrderAction,
                                 int nRequestID) override;
  int ReqQryParkedOrder(const CThostFtdcQryParkedOrderFieldEx* pQryParkedOrder, int nRequestID) override;
  int ReqQryParkedOrderAction(const CThostFtdcQryParkedOrderActionFieldEx* pQryParkedOrderAction,
                              int nRequestID) override;
  int ReqQryInvestor(const CThostFtdcQryInvestorFieldEx* pQryInvestor, int nRequestID) override;
  int ReqQryCFMMCTradingAccountKey(const CThostFtdcQryCFMMCTradingAccountKeyFieldEx* pQryCFMMCTradingAccountKey,
                                   int nRequestID) override;
  int ReqQueryCFMMCTradingAccountToken(
      const CThostFtdcQueryCFMMCTradingAccountTokenFieldEx* pQueryCFMMCTradingAccountToken,
      int nRequestID) override;
  // Fills caller-provided buffers, so pszHost must have room for the host text recorded by
  // RegisterFront.
  void GetFrontAddress(char* pszHost, int* pnPort) override;
  // Order references are plain int here, although the client interface elsewhere carries 64-bit
  // values.
  void UpdateOrderRef(int nOrderRef) override;
  int GetOrderRef() override;
  int RegisterAcct(long long llValue1, long long llValue2, short nValue3, char chValue4,
                   const char* pszValue5) override;
  // These extension requests take 64-bit request ids; ReqBankDeriTrans below keeps an int id,
  // which widens without loss into Send's long long parameter.
  int ReqMaxTradeQty(const CReqMaxTradeQtyFieldEx* pReq, long long llRequestID) override;
  int ReqQryExpendableCvdStk(const CReqExpendableCvdStkFieldEx* pReq, long long llRequestID) override;
  int ReqUndlStkLock(const CReqUndlStkLockFieldEx* pReq, long long llRequestID) override;
  int ReqQryCanWithdrawOrder(const CReqQryCanWithdrawOrderFieldEx* pReq, long long llRequestID) override;
  // The one extension request with an int request id.
  int ReqBankDeriTrans(const CReqOptBankDeriTransFieldEx* pReq, int nRequestID) override;
  int ReqStateDeliHis(const CReqOptStateDeliHisFieldEx* pReq, long long llRequestID) override;
  int ReqIniMargin(const CReqIniMarginFieldEx* pReq, long long llRequestID) override;
  int ReqQryStatement(const CReqStkStatementFieldEx* pReq, long long llRequestID) override;

  // Tears down the inner sink; the counter's API object is ended first, so nothing still calls it.
  virtual ~CJZ_STK_TradeApi();

  // The counter's API object (null before Init and after Release) and the inner sink, for tests.
  macli::CCliStkTradeApi* GetCounterApi() const { return m_pCounterApi.get(); }
  CJZ_STK_TradeSpi& GetSink() { return m_sink; }

 private:
  // One path for every request. Request names a descriptor whose nested Client type is the
  // client's record, so each Req method only picks its descriptor and passes the record and id on.
  // Because the id parameter is long long, the int-id and 64-bit-id requests share this code.
  template <class Request>
  int Send(const typename Request::Client* record, long long llRequestID);

  CThostFtdcTraderSpiEx* m_pUserSpi = nullptr;              // the client's callbacks; not owned
  // Declared before m_sink, so the implicit member teardown destroys the sink first; the
  // destructor's ending of the counter object beforehand is what keeps the counter from calling a
  // destroyed sink.
  jzcore::CounterPtr<macli::CCliStkTradeApi> m_pCounterApi;  // owned; null until Init and after Release
  // A member rather than a heap object, so its address stays fixed for as long as the adapter
  // lives, which the registration relies on.
  CJZ_STK_TradeSpi m_sink;                                  // registered with the counter's API object
  // Holds at most 49 characters plus the terminator.
  char m_szFrontAddress[50] = {};                           // host:port, as registered
};
