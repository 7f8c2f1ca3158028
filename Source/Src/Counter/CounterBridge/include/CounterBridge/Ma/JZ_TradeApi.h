#pragma once
// The option counter adapter: the trader object over the ma option counter's client API, for
// counter type 2.
//
// Life: the client registers its callbacks and the front address; Init reads the switches,
// opens the log when asked, creates the counter's API object, links the inner sink and starts the
// counter; Release stops and deletes the counter's API object only, so the adapter can be started
// again. The client cannot delete the adapter: the module keeps every one it made and ends them
// when it unloads.
//
// Every request writes its entry line first, then refuses with -11 when there is no counter API
// object, -12 for a null record and -13 while not logged in (not for the login), and otherwise
// sends a zeroed counter record filled field by field from the client's and returns the
// counter's result. The settlement-confirmation query is answered here, from marker files.
#include <memory>
#include <string_view>

#include "Afx/CString.h"
#include "CounterBridge/Ma/JZ_TradeSpi.h"
#include "CounterBridge/ThostFtdcTraderApiEx.h"
#include "Vendors/Ma/maCliTradeApi.h"

class CInvestor;

// Ends a counter API object the way it is ended: Exit (which joins its thread), then delete.
struct JzApiRelease {
  void operator()(macli::CCliOptTradeApi* api) const;
};
using JzApiPtr = std::unique_ptr<macli::CCliOptTradeApi, JzApiRelease>;

// Records of the stock-option requests after the destructor; this adapter does not read them.
struct CThostFtdcInputLockFieldEx;
struct CThostFtdcInputCombActionFieldEx;
struct CThostFtdcQryProductExchRateFieldEx;
struct CThostFtdcQryLockFieldEx;
struct CThostFtdcQryLockPositionFieldEx;
struct CThostFtdcQryCombInstrumentGuardFieldEx;
struct CThostFtdcQryCombActionFieldEx;

class CJZ_TradeApi : public CThostFtdcTraderApiEx {
 public:
  static constexpr const char* kClassName = "CJZ_TradeApi";

  // A new adapter, kept by the module until it unloads; null when allocation fails.
  static CJZ_TradeApi* Create();

  CJZ_TradeApi();
  CJZ_TradeApi(const CJZ_TradeApi&) = delete;
  CJZ_TradeApi& operator=(const CJZ_TradeApi&) = delete;

  void Release() override;
  int Init(CString strFlowPath) override;
  int Join() override;
  void RegisterFront(const char* pszFrontAddress) override;
  void RegisterSpi(CThostFtdcTraderSpiEx* pSpi) override;
  void Reserved5(int nReserved) override;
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
  void GetFrontAddress(char* pszHost, int* pnPort) override;
  void UpdateOrderRef(int nOrderRef) override;
  int GetOrderRef() override;
  int RegisterAcct(long long llValue1, long long llValue2, short nValue3, char chValue4,
                   const char* pszValue5) override;
  int ReqMaxTradeQty(const CReqMaxTradeQtyFieldEx* pReq, long long llRequestID) override;
  int ReqQryExpendableCvdStk(const CReqExpendableCvdStkFieldEx* pReq, long long llRequestID) override;
  int ReqUndlStkLock(const CReqUndlStkLockFieldEx* pReq, long long llRequestID) override;
  int ReqQryCanWithdrawOrder(const CReqQryCanWithdrawOrderFieldEx* pReq, long long llRequestID) override;
  int ReqBankDeriTrans(const CReqOptBankDeriTransFieldEx* pReq, int nRequestID) override;
  int ReqStateDeliHis(const CReqOptStateDeliHisFieldEx* pReq, long long llRequestID) override;
  int ReqIniMargin(const CReqIniMarginFieldEx* pReq, long long llRequestID) override;
  int ReqQryStatement(const CReqStkStatementFieldEx* pReq, long long llRequestID) override;

  // Destroys the inner sink; the counter's API object is ended by Release (and here, so that
  // nothing is left running when the module ends the adapter).
  virtual ~CJZ_TradeApi();

  virtual int ReqLockInsert(const CThostFtdcInputLockFieldEx* pInputLock, int nRequestID);
  virtual int ReqCombActionInsert(const CThostFtdcInputCombActionFieldEx* pInputCombAction, int nRequestID);
  virtual int ReqQryProductExchRate(const CThostFtdcQryProductExchRateFieldEx* pQryProductExchRate,
                                    int nRequestID);
  virtual int ReqQryLock(const CThostFtdcQryLockFieldEx* pQryLock, int nRequestID);
  virtual int ReqQryLockPosition(const CThostFtdcQryLockPositionFieldEx* pQryLockPosition, int nRequestID);
  virtual int ReqQryCombInstrumentGuard(const CThostFtdcQryCombInstrumentGuardFieldEx* pQryCombInstrumentGuard,
                                        int nRequestID);
  virtual int ReqQryCombAction(const CThostFtdcQryCombActionFieldEx* pQryCombAction, int nRequestID);

  // The counter's API object (null before Init and after Release) and the inner sink, for tests.
  macli::CCliOptTradeApi* GetCounterApi() const { return m_pCounterApi.get(); }
  CJZ_TradeSpi& GetSink() { return m_sink; }

 private:
  // Sends the request of description Request (jzreq::...); the request id is widened to 64 bits.
  // `prepare` runs after the guards, before the record is copied (the login keeps its password).
  template <class Request, class Prepare>
  int Send(const typename Request::Client* record, long long llRequestID, Prepare prepare);
  template <class Request>
  int Send(const typename Request::Client* record, long long llRequestID);
  // Hands the client's record to the counter as it is (slots 60 to 62).
  template <class CounterRecord, class ClientRecord>
  int HandOn(std::string_view operation, const ClientRecord* record, long long llRequestID,
             int (macli::CCliOptTradeApi::*send)(CounterRecord*, long long));

  // -11, -12 or -13 when the request is refused, else 0.
  int Refusal(const void* record, bool needsLogin) const;

  CThostFtdcTraderSpiEx* m_pUserSpi = nullptr;  // the client's callbacks; not owned
  JzApiPtr m_pCounterApi;                       // owned; null until Init and after Release
  CJZ_TradeSpi m_sink;                          // registered with the counter's API object
  char m_szFrontAddress[50] = {};               // host:port, as registered
};
