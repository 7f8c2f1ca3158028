#pragma once
// The trader object over the CTP trader API. The futures adapter CTradeApi and the stock adapter
// share this implementation; Traits gives what differs between them: the class name of their log
// lines, their callback sink, and a few guards (see TradeApi.h for the futures adapter's).
//
// Life: the client registers its callbacks and the front address, Init reads the settings, opens
// the log, creates and starts the vendor object and links the sink; Release destroys the adapter.
// Every request writes its entry line first, then refuses with -11 when there is no vendor
// object, -12 for a null record and -13 while not logged in (not for login and logout), and
// otherwise sends a zeroed vendor record filled from the client's and returns the vendor's result.
#include <memory>
#include <string_view>

#include "Afx/CString.h"
#include "CounterBridge/Common/Investor.h"
#include "Vendors/Ctp/CtpTraderApi.h"
#include "CounterBridge/ThostFtdcTraderApiEx.h"

// Records of the stock-option requests after the destructor; no adapter reads them.
struct CThostFtdcInputLockFieldEx;
struct CThostFtdcInputCombActionFieldEx;
struct CThostFtdcQryProductExchRateFieldEx;
struct CThostFtdcQryLockFieldEx;
struct CThostFtdcQryLockPositionFieldEx;
struct CThostFtdcQryCombInstrumentGuardFieldEx;
struct CThostFtdcQryCombActionFieldEx;

// Ends a vendor object the only way it may be ended; its thread is joined before this returns.
struct CtpApiRelease {
  void operator()(CThostFtdcTraderApi* api) const { api->Release(); }
};
using CtpApiPtr = std::unique_ptr<CThostFtdcTraderApi, CtpApiRelease>;

template <class Traits>
class CtpTradeApiBase : public CThostFtdcTraderApiEx {
 public:
  using Sink = typename Traits::Sink;

  CtpTradeApiBase();
  CtpTradeApiBase(const CtpTradeApiBase&) = delete;
  CtpTradeApiBase& operator=(const CtpTradeApiBase&) = delete;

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

  // Reached through Release: releases the vendor object (joining its thread) before the sink
  // goes, so no callback reaches a destroyed sink.
  virtual ~CtpTradeApiBase();

  // The stock-option requests every adapter declares after its destructor.
  virtual int ReqLockInsert(const CThostFtdcInputLockFieldEx* pInputLock, int nRequestID);
  virtual int ReqCombActionInsert(const CThostFtdcInputCombActionFieldEx* pInputCombAction, int nRequestID);
  virtual int ReqQryProductExchRate(const CThostFtdcQryProductExchRateFieldEx* pQryProductExchRate,
                                    int nRequestID);
  virtual int ReqQryLock(const CThostFtdcQryLockFieldEx* pQryLock, int nRequestID);
  virtual int ReqQryLockPosition(const CThostFtdcQryLockPositionFieldEx* pQryLockPosition, int nRequestID);
  virtual int ReqQryCombInstrumentGuard(const CThostFtdcQryCombInstrumentGuardFieldEx* pQryCombInstrumentGuard,
                                        int nRequestID);
  virtual int ReqQryCombAction(const CThostFtdcQryCombActionFieldEx* pQryCombAction, int nRequestID);

  // The vendor object (null before the first successful Init) and the sink, for tests.
  CThostFtdcTraderApi* GetTraderApi() const { return m_pTraderApi.get(); }
  Sink& GetSink() { return m_sink; }

 private:
  // Sends the request of description Request. `prepare` fills what the copy does not
  // (const Client&, Vendor&); `detailNamesClass` puts the class name before the request's name in
  // the detail line.
  template <class Request, class Prepare>
  int Send(const typename Request::Client* record, int nRequestID, Prepare prepare, bool detailNamesClass = false);
  template <class Request>
  int Send(const typename Request::Client* record, int nRequestID);

  template <class Request>
  static constexpr bool NeedsLogin();

  void EntryLine(std::string_view operation, int nRequestID) const;
  // -11, -12 or -13 when the request is refused, else 0.
  int Refusal(const void* record, bool needsLogin) const;
  // Log and guards only; nothing is sent (the stock adapter's stock-option requests).
  int CheckOnly(std::string_view operation, const void* record, int nRequestID) const;
  // The session of the logged-in account; null when it has none (never created here).
  CInvestor* Session() const;

  CThostFtdcTraderSpiEx* m_pUserSpi = nullptr;  // the client's callbacks; not owned
  CtpApiPtr m_pTraderApi;                       // owned; null until Init succeeds
  Sink m_sink;                                  // registered with the vendor object
  char m_szFrontAddress[50] = {};               // host:port, as registered
};
