/*
 * Every operation here has an empty body or returns 0, and none keeps a value it is given. A
 * derived test trader therefore overrides only the calls it plays, and what it leaves alone is
 * never answered. Release frees nothing, so a test trader's lifetime rests on its owner deleting
 * it through the virtual destructor. Because RegisterSpi keeps no pointer, no callback ever comes
 * from this base: a request returns 0 and nothing more follows.
 */
#pragma once
// A trader object whose operations do nothing and answer 0: for tests of what the trader class
// itself does, and the base of test trader objects that override only what they play.
#include "CounterBridge/ThostFtdcTraderApiEx.h"

// A derived class may override any member, a response or a refusal say, while the rest stay
// silent. No state lives here, so several instances behave alike and can be used from any thread.
class NullTraderApi : public CThostFtdcTraderApiEx {
 public:
  // Test traders are owned and deleted by their own type or this one.
  virtual ~NullTraderApi() = default;
  // Calling Release leaves the object alive: it does not delete itself, unlike a trader that ends
  // its own life there, so the test or the owning type must still delete it.
  void Release() override {}
  // The flow path is ignored and no worker thread starts, so nothing runs in the background after
  // Init returns 0.
  int Init(CString strFlowPath) override { return 0; }
  // Returns at once rather than blocking until a worker ends, since Init started none; a caller
  // that joins after Init does not hang.
  int Join() override { return 0; }
  // The address is dropped, so GetFrontAddress below reports nothing of it.
  void RegisterFront(const char* pszFrontAddress) override {}
  // The spi is not stored, so no login, order or query response ever reaches it from this base. A
  // trader that plays responses must override this and keep the pointer itself.
  void RegisterSpi(CThostFtdcTraderSpiEx* pSpi) override {}
  void Reserved5(int nReserved) override {}
  // Every request of this form returns 0 without looking at its record, so a null record passes
  // here too. A derived trader that wants to play a failure overrides the call and returns
  // nonzero.
  int ReqHeartBeat(void* pHeartBeat, int nRequestID) override { return 0; }
  int ReqUserLogin(const CThostFtdcReqUserLoginFieldEx* pReqUserLogin, int nRequestID) override { return 0; }
  int ReqUserLogout(const CThostFtdcUserLogoutFieldEx* pUserLogout, int nRequestID) override { return 0; }
  int ReqUserPasswordUpdate(const CThostFtdcUserPasswordUpdateFieldEx* pUserPasswordUpdate, int nRequestID) override { return 0; }
  int ReqTradingAccountPasswordUpdate(const CThostFtdcTradingAccountPasswordUpdateFieldEx* pTradingAccountPasswordUpdate, int nRequestID) override { return 0; }
  // Order insertion and cancellation, below, are swallowed alike: no order or trade report
  // follows, and the record is not read.
  int ReqOrderInsert(const CThostFtdcInputOrderFieldEx* pInputOrder, int nRequestID) override { return 0; }
  int ReqOrderAction(const CThostFtdcInputOrderActionFieldEx* pInputOrderAction, int nRequestID) override { return 0; }
  int ReqQryOrder(const CThostFtdcQryOrderFieldEx* pQryOrder, int nRequestID) override { return 0; }
  int ReqQryTrade(const CThostFtdcQryTradeFieldEx* pQryTrade, int nRequestID) override { return 0; }
  int ReqQryInvestorPosition(const CThostFtdcQryInvestorPositionFieldEx* pQryInvestorPosition, int nRequestID) override { return 0; }
  int ReqQryInvestorPositionCombineDetail(const CThostFtdcQryInvestorPositionCombineDetailFieldEx* pQryInvestorPositionCombineDetail, int nRequestID) override { return 0; }
  int ReqQryTradingAccount(const CThostFtdcQryTradingAccountFieldEx* pQryTradingAccount, int nRequestID) override { return 0; }
  int ReqQryInvestorPositionDetail(const CThostFtdcQryInvestorPositionDetailFieldEx* pQryInvestorPositionDetail, int nRequestID) override { return 0; }
  // The four reserved calls take two plain ints and no request id; each returns 0.
  int ReqReserved19(int nReserved1, int nReserved2) override { return 0; }
  int ReqReserved20(int nReserved1, int nReserved2) override { return 0; }
  int ReqReserved21(int nReserved1, int nReserved2) override { return 0; }
  int ReqReserved22(int nReserved1, int nReserved2) override { return 0; }
  int ReqQryInstrument(const CThostFtdcQryInstrumentFieldEx* pQryInstrument, int nRequestID) override { return 0; }
  int ReqSettlementInfoConfirm(const CThostFtdcSettlementInfoConfirmFieldEx* pSettlementInfoConfirm, int nRequestID) override { return 0; }
  int ReqQrySettlementInfoConfirm(const CThostFtdcQrySettlementInfoConfirmFieldEx* pQrySettlementInfoConfirm, int nRequestID) override { return 0; }
  int ReqQrySettlementInfo(const CThostFtdcQrySettlementInfoFieldEx* pQrySettlementInfo, int nRequestID) override { return 0; }
  int ReqQryTransferBank(const CThostFtdcQryTransferBankFieldEx* pQryTransferBank, int nRequestID) override { return 0; }
  int ReqQryContractBank(const CThostFtdcQryContractBankFieldEx* pQryContractBank, int nRequestID) override { return 0; }
  // Transfers between bank and futures account get no reply, so a caller waiting on one relies on
  // its own time-out or watch.
  int ReqFromBankToFutureByFuture(const CThostFtdcReqTransferFieldEx* pReqTransfer, int nRequestID) override { return 0; }
  int ReqFromFutureToBankByFuture(const CThostFtdcReqTransferFieldEx* pReqTransfer, int nRequestID) override { return 0; }
  int ReqQueryBankAccountMoneyByFuture(const CThostFtdcReqQueryAccountFieldEx* pReqQueryAccount, int nRequestID) override { return 0; }
  int ReqQryTransferSerial(const CThostFtdcQryTransferSerialFieldEx* pQryTransferSerial, int nRequestID) override { return 0; }
  int ReqQryAccountregister(const CThostFtdcQryAccountregisterFieldEx* pQryAccountregister, int nRequestID) override { return 0; }
  int ReqQryExecOrder(const CThostFtdcQryExecOrderFieldEx* pQryExecOrder, int nRequestID) override { return 0; }
  int ReqExecOrderInsert(const CThostFtdcInputExecOrderFieldEx* pInputExecOrder, int nRequestID) override { return 0; }
  int ReqExecOrderAction(const CThostFtdcInputExecOrderActionFieldEx* pInputExecOrderAction, int nRequestID) override { return 0; }
  int ReqQryNotice(const CThostFtdcQryNoticeFieldEx* pQryNotice, int nRequestID) override { return 0; }
  int ReqQryTradingNotice(const CThostFtdcQryTradingNoticeFieldEx* pQryTradingNotice, int nRequestID) override { return 0; }
  int ReqQryInstrumentMarginRate(const CThostFtdcQryInstrumentMarginRateFieldEx* pQryInstrumentMarginRate, int nRequestID) override { return 0; }
  int ReqQryInstrumentCommissionRate(const CThostFtdcQryInstrumentCommissionRateFieldEx* pQryInstrumentCommissionRate, int nRequestID) override { return 0; }
  int ReqQryOptionInstrCommRate(const CThostFtdcQryOptionInstrCommRateFieldEx* pQryOptionInstrCommRate, int nRequestID) override { return 0; }
  int ReqQryBrokerTradingParams(const CThostFtdcQryBrokerTradingParamsFieldEx* pQryBrokerTradingParams, int nRequestID) override { return 0; }
  int ReqQryOptionInstrTradeCost(const CThostFtdcQryOptionInstrTradeCostFieldEx* pQryOptionInstrTradeCost, int nRequestID) override { return 0; }
  int ReqForQuoteInsert(const CThostFtdcInputForQuoteFieldEx* pInputForQuote, int nRequestID) override { return 0; }
  int ReqQryForQuote(const CThostFtdcQryForQuoteFieldEx* pQryForQuote, int nRequestID) override { return 0; }
  int ReqParkedOrderInsert(const CThostFtdcParkedOrderFieldEx* pParkedOrder, int nRequestID) override { return 0; }
  int ReqParkedOrderAction(const CThostFtdcParkedOrderActionFieldEx* pParkedOrderAction, int nRequestID) override { return 0; }
  int ReqRemoveParkedOrder(const CThostFtdcRemoveParkedOrderFieldEx* pRemoveParkedOrder, int nRequestID) override { return 0; }
  int ReqRemoveParkedOrderAction(const CThostFtdcRemoveParkedOrderActionFieldEx* pRemoveParkedOrderAction, int nRequestID) override { return 0; }
  int ReqQryParkedOrder(const CThostFtdcQryParkedOrderFieldEx* pQryParkedOrder, int nRequestID) override { return 0; }
  int ReqQryParkedOrderAction(const CThostFtdcQryParkedOrderActionFieldEx* pQryParkedOrderAction, int nRequestID) override { return 0; }
  int ReqQryInvestor(const CThostFtdcQryInvestorFieldEx* pQryInvestor, int nRequestID) override { return 0; }
  int ReqQryCFMMCTradingAccountKey(const CThostFtdcQryCFMMCTradingAccountKeyFieldEx* pQryCFMMCTradingAccountKey, int nRequestID) override { return 0; }
  int ReqQueryCFMMCTradingAccountToken(const CThostFtdcQueryCFMMCTradingAccountTokenFieldEx* pQueryCFMMCTradingAccountToken, int nRequestID) override { return 0; }
  // Writes nothing into pszHost or pnPort, so the caller reads back whatever it put there before
  // the call.
  void GetFrontAddress(char* pszHost, int* pnPort) override {}
  // The reference is not kept: GetOrderRef still answers 0 after any UpdateOrderRef.
  void UpdateOrderRef(int nOrderRef) override {}
  int GetOrderRef() override { return 0; }
  // The five values are ignored and 0 is returned; nothing is registered for later calls.
  int RegisterAcct(long long llValue1, long long llValue2, short nValue3, char chValue4, const char* pszValue5) override { return 0; }
  // From here on the request ids are long long, not int. ReqBankDeriTrans below is the one that
  // keeps an int id. The calls still answer 0 without reading the request.
  int ReqMaxTradeQty(const CReqMaxTradeQtyFieldEx* pReq, long long llRequestID) override { return 0; }
  int ReqQryExpendableCvdStk(const CReqExpendableCvdStkFieldEx* pReq, long long llRequestID) override { return 0; }
  int ReqUndlStkLock(const CReqUndlStkLockFieldEx* pReq, long long llRequestID) override { return 0; }
  int ReqQryCanWithdrawOrder(const CReqQryCanWithdrawOrderFieldEx* pReq, long long llRequestID) override { return 0; }
  int ReqBankDeriTrans(const CReqOptBankDeriTransFieldEx* pReq, int nRequestID) override { return 0; }
  int ReqStateDeliHis(const CReqOptStateDeliHisFieldEx* pReq, long long llRequestID) override { return 0; }
  int ReqIniMargin(const CReqIniMarginFieldEx* pReq, long long llRequestID) override { return 0; }
  int ReqQryStatement(const CReqStkStatementFieldEx* pReq, long long llRequestID) override { return 0; }
};
