#pragma once
// KsBridge's one adapter: the older trader class over the Kingstar trader library. Requests run
// on the client's thread; the sink (CMyDFITCSpi) runs on the vendor's.
#include <atomic>

#include "Afx/CString.h"
#include "KsBridge/Kingstar/MyDFITCSpi.h"
#include "KsBridge/ThostFtdcTraderApiEx.h"
#include "Vendors/Kingstar/KsTraderApi.h"

class CTradeApi final : public CThostFtdcTraderApiEx {
 public:
  CTradeApi();
  virtual ~CTradeApi();
  CTradeApi(const CTradeApi&) = delete;
  CTradeApi& operator=(const CTradeApi&) = delete;

  void Release() override;
  int Init() override;
  int Join() override;
  void RegisterFront(char* pszFrontAddress) override;
  void RegisterSpi(CThostFtdcTraderSpiEx* pSpi) override;
  void Reserved5(int) override {}
  int ReqUserLogin(CThostFtdcReqUserLoginFieldEx* pReqUserLoginField, int nRequestID) override;
  int ReqUserLogout(CThostFtdcUserLogoutFieldEx* pUserLogout, int nRequestID) override;
  int ReqUserPasswordUpdate(CThostFtdcUserPasswordUpdateFieldEx* pUserPasswordUpdate, int nRequestID) override;
  int ReqOrderInsert(CThostFtdcInputOrderFieldEx* pInputOrder, int nRequestID) override;
  int ReqOrderAction(CThostFtdcInputOrderActionFieldEx* pInputOrderAction, int nRequestID) override;
  int ReqQryOrder(CThostFtdcQryOrderFieldEx* pQryOrder, int nRequestID) override;
  int ReqQryTrade(CThostFtdcQryTradeFieldEx* pQryTrade, int nRequestID) override;
  int ReqQryInvestorPosition(CThostFtdcQryInvestorPositionFieldEx* pQryInvestorPosition, int nRequestID) override;
  int ReqQryTradingAccount(CThostFtdcQryTradingAccountFieldEx* pQryTradingAccount, int nRequestID) override;
  int ReqQryInvestorPositionDetail(CThostFtdcQryInvestorPositionDetailFieldEx* pQryInvestorPositionDetail,
                                   int nRequestID) override;
  int ReqReserved19(void*, int) override { return 0; }
  int ReqReserved20(void*, int) override { return 0; }
  int ReqReserved21(void*, int) override { return 0; }
  int ReqReserved22(void*, int) override { return 0; }
  int ReqQryInstrument(CThostFtdcQryInstrumentFieldEx* pQryInstrument, int nRequestID) override;
  int ReqQryInstrumentMarginRate(CThostFtdcQryInstrumentMarginRateFieldEx* pQryInstrumentMarginRate,
                                 int nRequestID) override;
  int ReqQryInstrumentCommissionRate(CThostFtdcQryInstrumentCommissionRateFieldEx* pQryInstrumentCommissionRate,
                                     int nRequestID) override;
  int ReqSettlementInfoConfirm(CThostFtdcSettlementInfoConfirmFieldEx* pSettlementInfoConfirm,
                               int nRequestID) override;
  int ReqQrySettlementInfoConfirm(CThostFtdcQrySettlementInfoConfirmFieldEx* pQrySettlementInfoConfirm,
                                  int nRequestID) override;
  int ReqQrySettlementInfo(CThostFtdcQrySettlementInfoFieldEx* pQrySettlementInfo, int nRequestID) override;
  int ReqQryTransferBank(CThostFtdcQryTransferBankFieldEx* pQryTransferBank, int nRequestID) override;
  int ReqQryContractBank(CThostFtdcQryContractBankFieldEx* pQryContractBank, int nRequestID) override;
  int ReqFromBankToFutureByFuture(CThostFtdcReqTransferFieldEx* pReqTransfer, int nRequestID) override;
  int ReqFromFutureToBankByFuture(CThostFtdcReqTransferFieldEx* pReqTransfer, int nRequestID) override;
  int ReqQueryBankAccountMoneyByFuture(CThostFtdcReqQueryAccountFieldEx* pReqQueryAccount, int nRequestID) override;
  int ReqQryTransferSerial(CThostFtdcQryTransferSerialFieldEx* pQryTransferSerial, int nRequestID) override;
  int ReqQryExecOrder(CThostFtdcQryExecOrderFieldEx* pQryExecOrder, int nRequestID) override;
  int ReqExecOrderInsert(CThostFtdcInputExecOrderFieldEx* pInputExecOrder, int nRequestID) override;
  int ReqExecOrderAction(CThostFtdcInputExecOrderActionFieldEx* pInputExecOrderAction, int nRequestID) override;
  void GetFrontAddress(char* pszHost, int* pnPort) override;
  void UpdateOrderRef(int nOrderRef) override;
  long long GetNextOrderRef() override;

  // The sink's side: 1 after a successful login answer, 0 after a failed one or a logout.
  // Written on the vendor's thread and read on the client's, so atomic.
  void SetLoginStatus(int status) { m_nLoginStatus.store(status, std::memory_order_release); }
  int GetLoginStatus() const { return m_nLoginStatus.load(std::memory_order_acquire); }

 private:
  // Sends one described request (RequestTable.h); -1 when the adapter refuses it.
  template <class Request>
  int Send(const typename Request::Client* client, int nRequestID);
  // -1 when there is no vendor object, no record, or a login is needed and missing; else 0.
  bool Refused(const void* record, bool needsLogin) const;

  CThostFtdcTraderSpiEx* m_pUserSpi = nullptr;               // the client's; not owned
  KingstarAPI::CThostFtdcTraderApi* m_pTraderApi = nullptr;  // owned; ended with its Release
  CMyDFITCSpi m_Spi;
  CString m_strFrontAddress;
  std::atomic<int> m_nLoginStatus{0};
};
