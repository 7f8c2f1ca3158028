#pragma once
// The trader interface of CounterBridge, the one header its clients include.
//
// CThostFtdcTraderApiEx is the trader object: the client creates it with CreateFtdcTraderApi for
// a counter type, sets m_nCounterType, registers its CThostFtdcTraderSpiEx, the front address,
// calls Init and then the requests, and ends it with Release. The order of the virtual
// operations of both classes is the contract between the adapters and their clients; new
// operations go after the last one, never between.
#include <atomic>
#include <cstddef>
#include <cstring>
#include <memory>

#include "Afx/CString.h"
#include "Win32/FixedText.h"
#include "CounterBridge/ThostFtdcUserApiStructEx.h"

// The client's callbacks. Every adapter calls them on its vendor library's threads; the records
// live in the adapter's stack frame and are valid only during the call, so the client copies
// what it keeps. Answers come with the response information (never null), the request id and
// whether this is the last answer of the request. Each operation does nothing unless the client
// overrides it.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-parameter"
class CThostFtdcTraderSpiEx {
 public:
  virtual void OnFrontConnected() {}                                                    // 0
  virtual void OnFrontDisconnected(int nReason) {}                                      // 1
  virtual void OnHeartBeatWarning(int nTimeLapse) {}                                    // 2
  virtual void OnReserved3() {}                                                         // 3
  virtual void OnRspUserLogin(const CThostFtdcRspUserLoginFieldEx* pRspUserLogin,       // 4
                              const CThostFtdcRspInfoFieldEx* pRspInfo, int nRequestID, bool bIsLast) {}
  virtual void OnRspUserLogout(const CThostFtdcUserLogoutFieldEx* pUserLogout,          // 5
                               const CThostFtdcRspInfoFieldEx* pRspInfo, int nRequestID, bool bIsLast) {}
  virtual void OnRspUserPasswordUpdate(                                                 // 6
      const CThostFtdcUserPasswordUpdateFieldEx* pUserPasswordUpdate,
      const CThostFtdcRspInfoFieldEx* pRspInfo, int nRequestID, bool bIsLast) {}
  virtual void OnRspTradingAccountPasswordUpdate(                                       // 7
      const CThostFtdcTradingAccountPasswordUpdateFieldEx* pTradingAccountPasswordUpdate,
      const CThostFtdcRspInfoFieldEx* pRspInfo, int nRequestID, bool bIsLast) {}
  virtual void OnRspOrderInsert(const CThostFtdcInputOrderFieldEx* pInputOrder,         // 8
                                const CThostFtdcRspInfoFieldEx* pRspInfo, int nRequestID, bool bIsLast) {}
  virtual void OnRspOrderAction(const CThostFtdcInputOrderActionFieldEx* pInputOrderAction,  // 9
                                const CThostFtdcRspInfoFieldEx* pRspInfo, int nRequestID, bool bIsLast) {}
  virtual void OnReserved10() {}                                                        // 10
  virtual void OnRspQryOrder(const CThostFtdcOrderFieldEx* pOrder,                      // 11
                             const CThostFtdcRspInfoFieldEx* pRspInfo, int nRequestID, bool bIsLast) {}
  virtual void OnRspQryTrade(const CThostFtdcTradeFieldEx* pTrade,                      // 12
                             const CThostFtdcRspInfoFieldEx* pRspInfo, int nRequestID, bool bIsLast) {}
  virtual void OnRspQryInvestorPosition(                                                // 13
      const CThostFtdcInvestorPositionFieldEx* pInvestorPosition,
      const CThostFtdcRspInfoFieldEx* pRspInfo, int nRequestID, bool bIsLast) {}
  virtual void OnRspQryTradingAccount(const CThostFtdcTradingAccountFieldEx* pTradingAccount,  // 14
                                      const CThostFtdcRspInfoFieldEx* pRspInfo, int nRequestID,
                                      bool bIsLast) {}
  virtual void OnRspQryInvestorPositionDetail(                                          // 15
      const CThostFtdcInvestorPositionDetailFieldEx* pInvestorPositionDetail,
      const CThostFtdcRspInfoFieldEx* pRspInfo, int nRequestID, bool bIsLast) {}
  virtual void OnRspQryInvestorPositionCombineDetail(                                   // 16
      const CThostFtdcInvestorPositionCombineDetailFieldEx* pInvestorPositionCombineDetail,
      const CThostFtdcRspInfoFieldEx* pRspInfo, int nRequestID, bool bIsLast) {}
  virtual void OnRspError(const CThostFtdcRspInfoFieldEx* pRspInfo, int nRequestID,     // 17
                          bool bIsLast) {}
  virtual void OnRtnOrder(const CThostFtdcOrderFieldEx* pOrder) {}                      // 18
  virtual void OnRtnTrade(const CThostFtdcTradeFieldEx* pTrade) {}                      // 19
  virtual void OnErrRtnOrderInsert(const CThostFtdcInputOrderFieldEx* pInputOrder,      // 20
                                   const CThostFtdcRspInfoFieldEx* pRspInfo) {}
  virtual void OnErrRtnOrderAction(const CThostFtdcOrderActionFieldEx* pOrderAction,    // 21
                                   const CThostFtdcRspInfoFieldEx* pRspInfo) {}
  virtual void OnReserved22() {}                                                        // 22
  virtual void OnReserved23() {}                                                        // 23
  virtual void OnReserved24() {}                                                        // 24
  virtual void OnReserved25() {}                                                        // 25
  virtual void OnRspQryInstrument(const CThostFtdcInstrumentFieldEx* pInstrument,       // 26
                                  const CThostFtdcRspInfoFieldEx* pRspInfo, int nRequestID,
                                  bool bIsLast) {}
  virtual void OnRspSettlementInfoConfirm(                                              // 27
      const CThostFtdcSettlementInfoConfirmFieldEx* pSettlementInfoConfirm,
      const CThostFtdcRspInfoFieldEx* pRspInfo, int nRequestID, bool bIsLast) {}
  virtual void OnRspQrySettlementInfoConfirm(                                           // 28
      const CThostFtdcSettlementInfoConfirmFieldEx* pSettlementInfoConfirm,
      const CThostFtdcRspInfoFieldEx* pRspInfo, int nRequestID, bool bIsLast) {}
  virtual void OnRspQrySettlementInfo(const CThostFtdcSettlementInfoFieldEx* pSettlementInfo,  // 29
                                      const CThostFtdcRspInfoFieldEx* pRspInfo, int nRequestID,
                                      bool bIsLast) {}
  virtual void OnRtnInstrumentStatus(                                                   // 30
      const CThostFtdcInstrumentStatusFieldEx* pInstrumentStatus) {}
  virtual void OnRspQryTransferBank(const CThostFtdcTransferBankFieldEx* pTransferBank,  // 31
                                    const CThostFtdcRspInfoFieldEx* pRspInfo, int nRequestID,
                                    bool bIsLast) {}
  virtual void OnRspQryContractBank(const CThostFtdcContractBankFieldEx* pContractBank,  // 32
                                    const CThostFtdcRspInfoFieldEx* pRspInfo, int nRequestID,
                                    bool bIsLast) {}
  virtual void OnRtnFromBankToFutureByFuture(const CThostFtdcRspTransferFieldEx* pRspTransfer) {}  // 33
  virtual void OnRtnFromFutureToBankByFuture(const CThostFtdcRspTransferFieldEx* pRspTransfer) {}  // 34
  virtual void OnRtnQueryBankBalanceByFuture(                                           // 35
      const CThostFtdcNotifyQueryAccountFieldEx* pNotifyQueryAccount) {}
  virtual void OnErrRtnBankToFutureByFuture(const CThostFtdcReqTransferFieldEx* pReqTransfer,  // 36
                                            const CThostFtdcRspInfoFieldEx* pRspInfo) {}
  virtual void OnErrRtnFutureToBankByFuture(const CThostFtdcReqTransferFieldEx* pReqTransfer,  // 37
                                            const CThostFtdcRspInfoFieldEx* pRspInfo) {}
  virtual void OnErrRtnQueryBankBalanceByFuture(                                        // 38
      const CThostFtdcReqQueryAccountFieldEx* pReqQueryAccount,
      const CThostFtdcRspInfoFieldEx* pRspInfo) {}
  virtual void OnRspFromBankToFutureByFuture(const CThostFtdcReqTransferFieldEx* pReqTransfer,  // 39
                                             const CThostFtdcRspInfoFieldEx* pRspInfo,
                                             int nRequestID, bool bIsLast) {}
  virtual void OnRspFromFutureToBankByFuture(const CThostFtdcReqTransferFieldEx* pReqTransfer,  // 40
                                             const CThostFtdcRspInfoFieldEx* pRspInfo,
                                             int nRequestID, bool bIsLast) {}
  virtual void OnRspQueryBankAccountMoneyByFuture(                                      // 41
      const CThostFtdcReqQueryAccountFieldEx* pReqQueryAccount,
      const CThostFtdcRspInfoFieldEx* pRspInfo, int nRequestID, bool bIsLast) {}
  virtual void OnRspQryTransferSerial(const CThostFtdcTransferSerialFieldEx* pTransferSerial,  // 42
                                      const CThostFtdcRspInfoFieldEx* pRspInfo, int nRequestID,
                                      bool bIsLast) {}
  virtual void OnRspQryAccountregister(                                                 // 43
      const CThostFtdcAccountregisterFieldEx* pAccountregister,
      const CThostFtdcRspInfoFieldEx* pRspInfo, int nRequestID, bool bIsLast) {}
  virtual void OnRspQryExecOrder(const CThostFtdcExecOrderFieldEx* pExecOrder,          // 44
                                 const CThostFtdcRspInfoFieldEx* pRspInfo, int nRequestID,
                                 bool bIsLast) {}
  virtual void OnRspExecOrderInsert(const CThostFtdcInputExecOrderFieldEx* pInputExecOrder,  // 45
                                    const CThostFtdcRspInfoFieldEx* pRspInfo, int nRequestID,
                                    bool bIsLast) {}
  virtual void OnRspExecOrderAction(                                                    // 46
      const CThostFtdcInputExecOrderActionFieldEx* pInputExecOrderAction,
      const CThostFtdcRspInfoFieldEx* pRspInfo, int nRequestID, bool bIsLast) {}
  virtual void OnRtnExecOrder(const CThostFtdcExecOrderFieldEx* pExecOrder) {}          // 47
  virtual void OnErrRtnExecOrderInsert(const CThostFtdcInputExecOrderFieldEx* pInputExecOrder,  // 48
                                       const CThostFtdcRspInfoFieldEx* pRspInfo) {}
  virtual void OnErrRtnExecOrderAction(const CThostFtdcExecOrderActionFieldEx* pExecOrderAction,  // 49
                                       const CThostFtdcRspInfoFieldEx* pRspInfo) {}
  virtual void OnRspQryNotice(const CThostFtdcNoticeFieldEx* pNotice,                   // 50
                              const CThostFtdcRspInfoFieldEx* pRspInfo, int nRequestID, bool bIsLast) {}
  virtual void OnRtnTradingNotice(const CThostFtdcTradingNoticeInfoFieldEx* pTradingNoticeInfo) {}  // 51
  virtual void OnRspQryTradingNotice(const CThostFtdcTradingNoticeFieldEx* pTradingNotice,  // 52
                                     const CThostFtdcRspInfoFieldEx* pRspInfo, int nRequestID,
                                     bool bIsLast) {}
  virtual void OnRspQryInstrumentMarginRate(                                            // 53
      const CThostFtdcInstrumentMarginRateFieldEx* pInstrumentMarginRate,
      const CThostFtdcRspInfoFieldEx* pRspInfo, int nRequestID, bool bIsLast) {}
  virtual void OnRspQryInstrumentCommissionRate(                                        // 54
      const CThostFtdcInstrumentCommissionRateFieldEx* pInstrumentCommissionRate,
      const CThostFtdcRspInfoFieldEx* pRspInfo, int nRequestID, bool bIsLast) {}
  virtual void OnRspQryOptionInstrCommRate(                                             // 55
      const CThostFtdcOptionInstrCommRateFieldEx* pOptionInstrCommRate,
      const CThostFtdcRspInfoFieldEx* pRspInfo, int nRequestID, bool bIsLast) {}
  virtual void OnRspQryBrokerTradingParams(                                             // 56
      const CThostFtdcBrokerTradingParamsFieldEx* pBrokerTradingParams,
      const CThostFtdcRspInfoFieldEx* pRspInfo, int nRequestID, bool bIsLast) {}
  virtual void OnRspQryOptionInstrTradeCost(                                            // 57
      const CThostFtdcOptionInstrTradeCostFieldEx* pOptionInstrTradeCost,
      const CThostFtdcRspInfoFieldEx* pRspInfo, int nRequestID, bool bIsLast) {}
  virtual void OnRspForQuoteInsert(const CThostFtdcInputForQuoteFieldEx* pInputForQuote,  // 58
                                   const CThostFtdcRspInfoFieldEx* pRspInfo, int nRequestID,
                                   bool bIsLast) {}
  virtual void OnRtnForQuoteRsp(const CThostFtdcForQuoteRspFieldEx* pForQuoteRsp) {}    // 59
  virtual void OnErrRtnForQuoteInsert(const CThostFtdcInputForQuoteFieldEx* pInputForQuote,  // 60
                                      const CThostFtdcRspInfoFieldEx* pRspInfo) {}
  virtual void OnRspQryForQuote(const CThostFtdcForQuoteFieldEx* pForQuote,             // 61
                                const CThostFtdcRspInfoFieldEx* pRspInfo, int nRequestID, bool bIsLast) {}
  virtual void OnRspParkedOrderInsert(const CThostFtdcParkedOrderFieldEx* pParkedOrder,  // 62
                                      const CThostFtdcRspInfoFieldEx* pRspInfo, int nRequestID,
                                      bool bIsLast) {}
  virtual void OnRspParkedOrderAction(                                                  // 63
      const CThostFtdcParkedOrderActionFieldEx* pParkedOrderAction,
      const CThostFtdcRspInfoFieldEx* pRspInfo, int nRequestID, bool bIsLast) {}
  virtual void OnRspRemoveParkedOrder(                                                  // 64
      const CThostFtdcRemoveParkedOrderFieldEx* pRemoveParkedOrder,
      const CThostFtdcRspInfoFieldEx* pRspInfo, int nRequestID, bool bIsLast) {}
  virtual void OnRspRemoveParkedOrderAction(                                            // 65
      const CThostFtdcRemoveParkedOrderActionFieldEx* pRemoveParkedOrderAction,
      const CThostFtdcRspInfoFieldEx* pRspInfo, int nRequestID, bool bIsLast) {}
  virtual void OnRspQryParkedOrder(const CThostFtdcParkedOrderFieldEx* pParkedOrder,    // 66
                                   const CThostFtdcRspInfoFieldEx* pRspInfo, int nRequestID,
                                   bool bIsLast) {}
  virtual void OnRspQryParkedOrderAction(                                               // 67
      const CThostFtdcParkedOrderActionFieldEx* pParkedOrderAction,
      const CThostFtdcRspInfoFieldEx* pRspInfo, int nRequestID, bool bIsLast) {}
  virtual void OnRspQryInvestor(const CThostFtdcInvestorFieldEx* pInvestor,             // 68
                                const CThostFtdcRspInfoFieldEx* pRspInfo, int nRequestID, bool bIsLast) {}
  virtual void OnRtnCFMMCTradingAccountToken(                                           // 69
      const CThostFtdcCFMMCTradingAccountTokenFieldEx* pCFMMCTradingAccountToken) {}
  virtual void OnRspQueryCFMMCTradingAccountToken(                                      // 70
      const CThostFtdcQueryCFMMCTradingAccountTokenFieldEx* pQueryCFMMCTradingAccountToken,
      const CThostFtdcRspInfoFieldEx* pRspInfo, int nRequestID, bool bIsLast) {}
  virtual void OnRspQryCFMMCTradingAccountKey(                                          // 71
      const CThostFtdcCFMMCTradingAccountKeyFieldEx* pCFMMCTradingAccountKey,
      const CThostFtdcRspInfoFieldEx* pRspInfo, int nRequestID, bool bIsLast) {}
  virtual void OnRspQryExpendableCvdStk(const CRsqExpendableCvdStkFieldEx* pRsp,        // 72
                                        const CThostFtdcRspInfoFieldEx* pRspInfo, int nRequestID,
                                        bool bIsLast) {}
  virtual void OnRspMaxTradeQty(const CRspMaxTradeQtyFieldEx* pRsp,                     // 73
                                const CThostFtdcRspInfoFieldEx* pRspInfo, int nRequestID, bool bIsLast) {}
  virtual void OnRspUndlStkLock(const CRspUndlStkLockFieldEx* pRsp,                     // 74
                                const CThostFtdcRspInfoFieldEx* pRspInfo, int nRequestID, bool bIsLast) {}
  virtual void OnRspQryCanWithdrawOrder(const CRspQryCanWithdrawOrderFieldEx* pRsp,     // 75
                                        const CThostFtdcRspInfoFieldEx* pRspInfo, int nRequestID,
                                        bool bIsLast) {}
  virtual void OnRspBankDeriTrans(const CRspOptBankDeriTransFieldEx* pRsp,              // 76
                                  const CThostFtdcRspInfoFieldEx* pRspInfo, int nRequestID,
                                  bool bIsLast) {}
  virtual void OnRspStateDeliHis(const CRspOptStateDeliHisFieldEx* pRsp,                // 77
                                 const CThostFtdcRspInfoFieldEx* pRspInfo, int nRequestID,
                                 bool bIsLast) {}
  virtual void OnRspIniMargin() {}                                                      // 78, never called
  virtual void OnRspQryStatement(const CRspStkStatementFieldEx* pRsp,                   // 79
                                 const CThostFtdcRspInfoFieldEx* pRspInfo, int nRequestID,
                                 bool bIsLast) {}

  virtual ~CThostFtdcTraderSpiEx() = default;
};
#pragma GCC diagnostic pop

// The trader object. Its data members are byte-packed right after the vtable pointer, because
// the order views read m_nCounterType at its offset; the adapters derive from it without
// touching this part. Requests return 0 when sent, -11 without a vendor API object, -12 for a
// null record, -13 when not logged in, or the vendor's own negative code; an operation an
// adapter does not support returns 0. Request records are read during the call only.
#pragma pack(push, 1)
class CThostFtdcTraderApiEx {
 public:
  // A new adapter for the counter type: 1 CTP futures, 2 ma option, 3 ma stock, 4 and 5 CTP
  // stock and option. Null for any other type or when the allocation fails. The text and the
  // flag are not read. The creator sets m_nCounterType and, if wanted, the order-ref-map flag.
  static CThostFtdcTraderApiEx* CreateFtdcTraderApi(int nType, const char* pszFlowPath = "",
                                                    bool bIsUsingUdp = false);

  // Writes a fresh order local id for the counter type into buf, whose capacity is len bytes:
  // 16 upper-case hex digits for types 1, 4 and 5 (len at least 17), at least nine decimal
  // digits for types 2 and 3 (len at least 11). Nothing is written for another type, a null
  // buffer or a smaller len; if no GUID can be made, the len bytes are zeroed.
  static void GetOrderLocalID(int nType, char* buf, int len);

  CThostFtdcTraderApiEx();
  CThostFtdcTraderApiEx(const CThostFtdcTraderApiEx& other);
  CThostFtdcTraderApiEx& operator=(const CThostFtdcTraderApiEx& other);

  virtual void Release() = 0;                                                           // 0
  virtual int Init(CString strFlowPath) = 0;                                            // 1
  virtual int Join() = 0;                                                               // 2
  // The front address: host, a colon and the port.
  virtual void RegisterFront(const char* pszFrontAddress) = 0;                          // 3
  virtual void RegisterSpi(CThostFtdcTraderSpiEx* pSpi) = 0;                            // 4
  virtual void Reserved5(int nReserved) = 0;                                            // 5
  virtual int ReqHeartBeat(void* pHeartBeat, int nRequestID) = 0;                       // 6
  virtual int ReqUserLogin(const CThostFtdcReqUserLoginFieldEx* pReqUserLogin,          // 7
                           int nRequestID) = 0;
  virtual int ReqUserLogout(const CThostFtdcUserLogoutFieldEx* pUserLogout,             // 8
                            int nRequestID) = 0;
  virtual int ReqUserPasswordUpdate(                                                    // 9
      const CThostFtdcUserPasswordUpdateFieldEx* pUserPasswordUpdate, int nRequestID) = 0;
  virtual int ReqTradingAccountPasswordUpdate(                                          // 10
      const CThostFtdcTradingAccountPasswordUpdateFieldEx* pTradingAccountPasswordUpdate,
      int nRequestID) = 0;
  virtual int ReqOrderInsert(const CThostFtdcInputOrderFieldEx* pInputOrder,            // 11
                             int nRequestID) = 0;
  virtual int ReqOrderAction(const CThostFtdcInputOrderActionFieldEx* pInputOrderAction,  // 12
                             int nRequestID) = 0;
  virtual int ReqQryOrder(const CThostFtdcQryOrderFieldEx* pQryOrder, int nRequestID) = 0;  // 13
  virtual int ReqQryTrade(const CThostFtdcQryTradeFieldEx* pQryTrade, int nRequestID) = 0;  // 14
  virtual int ReqQryInvestorPosition(                                                   // 15
      const CThostFtdcQryInvestorPositionFieldEx* pQryInvestorPosition, int nRequestID) = 0;
  virtual int ReqQryInvestorPositionCombineDetail(                                      // 16
      const CThostFtdcQryInvestorPositionCombineDetailFieldEx* pQryInvestorPositionCombineDetail,
      int nRequestID) = 0;
  virtual int ReqQryTradingAccount(                                                     // 17
      const CThostFtdcQryTradingAccountFieldEx* pQryTradingAccount, int nRequestID) = 0;
  virtual int ReqQryInvestorPositionDetail(                                             // 18
      const CThostFtdcQryInvestorPositionDetailFieldEx* pQryInvestorPositionDetail,
      int nRequestID) = 0;
  virtual int ReqReserved19(int nReserved1, int nReserved2) = 0;                        // 19
  virtual int ReqReserved20(int nReserved1, int nReserved2) = 0;                        // 20
  virtual int ReqReserved21(int nReserved1, int nReserved2) = 0;                        // 21
  virtual int ReqReserved22(int nReserved1, int nReserved2) = 0;                        // 22
  virtual int ReqQryInstrument(const CThostFtdcQryInstrumentFieldEx* pQryInstrument,    // 23
                               int nRequestID) = 0;
  virtual int ReqSettlementInfoConfirm(                                                 // 24
      const CThostFtdcSettlementInfoConfirmFieldEx* pSettlementInfoConfirm, int nRequestID) = 0;
  virtual int ReqQrySettlementInfoConfirm(                                              // 25
      const CThostFtdcQrySettlementInfoConfirmFieldEx* pQrySettlementInfoConfirm,
      int nRequestID) = 0;
  virtual int ReqQrySettlementInfo(                                                     // 26
      const CThostFtdcQrySettlementInfoFieldEx* pQrySettlementInfo, int nRequestID) = 0;
  virtual int ReqQryTransferBank(const CThostFtdcQryTransferBankFieldEx* pQryTransferBank,  // 27
                                 int nRequestID) = 0;
  virtual int ReqQryContractBank(const CThostFtdcQryContractBankFieldEx* pQryContractBank,  // 28
                                 int nRequestID) = 0;
  virtual int ReqFromBankToFutureByFuture(const CThostFtdcReqTransferFieldEx* pReqTransfer,  // 29
                                          int nRequestID) = 0;
  virtual int ReqFromFutureToBankByFuture(const CThostFtdcReqTransferFieldEx* pReqTransfer,  // 30
                                          int nRequestID) = 0;
  virtual int ReqQueryBankAccountMoneyByFuture(                                         // 31
      const CThostFtdcReqQueryAccountFieldEx* pReqQueryAccount, int nRequestID) = 0;
  virtual int ReqQryTransferSerial(                                                     // 32
      const CThostFtdcQryTransferSerialFieldEx* pQryTransferSerial, int nRequestID) = 0;
  virtual int ReqQryAccountregister(                                                    // 33
      const CThostFtdcQryAccountregisterFieldEx* pQryAccountregister, int nRequestID) = 0;
  virtual int ReqQryExecOrder(const CThostFtdcQryExecOrderFieldEx* pQryExecOrder,       // 34
                              int nRequestID) = 0;
  virtual int ReqExecOrderInsert(const CThostFtdcInputExecOrderFieldEx* pInputExecOrder,  // 35
                                 int nRequestID) = 0;
  virtual int ReqExecOrderAction(                                                       // 36
      const CThostFtdcInputExecOrderActionFieldEx* pInputExecOrderAction, int nRequestID) = 0;
  virtual int ReqQryNotice(const CThostFtdcQryNoticeFieldEx* pQryNotice, int nRequestID) = 0;  // 37
  virtual int ReqQryTradingNotice(const CThostFtdcQryTradingNoticeFieldEx* pQryTradingNotice,  // 38
                                  int nRequestID) = 0;
  virtual int ReqQryInstrumentMarginRate(                                               // 39
      const CThostFtdcQryInstrumentMarginRateFieldEx* pQryInstrumentMarginRate,
      int nRequestID) = 0;
  virtual int ReqQryInstrumentCommissionRate(                                           // 40
      const CThostFtdcQryInstrumentCommissionRateFieldEx* pQryInstrumentCommissionRate,
      int nRequestID) = 0;
  virtual int ReqQryOptionInstrCommRate(                                                // 41
      const CThostFtdcQryOptionInstrCommRateFieldEx* pQryOptionInstrCommRate,
      int nRequestID) = 0;
  virtual int ReqQryBrokerTradingParams(                                                // 42
      const CThostFtdcQryBrokerTradingParamsFieldEx* pQryBrokerTradingParams,
      int nRequestID) = 0;
  virtual int ReqQryOptionInstrTradeCost(                                               // 43
      const CThostFtdcQryOptionInstrTradeCostFieldEx* pQryOptionInstrTradeCost,
      int nRequestID) = 0;
  virtual int ReqForQuoteInsert(const CThostFtdcInputForQuoteFieldEx* pInputForQuote,   // 44
                                int nRequestID) = 0;
  virtual int ReqQryForQuote(const CThostFtdcQryForQuoteFieldEx* pQryForQuote,          // 45
                             int nRequestID) = 0;
  virtual int ReqParkedOrderInsert(const CThostFtdcParkedOrderFieldEx* pParkedOrder,    // 46
                                   int nRequestID) = 0;
  virtual int ReqParkedOrderAction(                                                     // 47
      const CThostFtdcParkedOrderActionFieldEx* pParkedOrderAction, int nRequestID) = 0;
  virtual int ReqRemoveParkedOrder(                                                     // 48
      const CThostFtdcRemoveParkedOrderFieldEx* pRemoveParkedOrder, int nRequestID) = 0;
  virtual int ReqRemoveParkedOrderAction(                                               // 49
      const CThostFtdcRemoveParkedOrderActionFieldEx* pRemoveParkedOrderAction,
      int nRequestID) = 0;
  virtual int ReqQryParkedOrder(const CThostFtdcQryParkedOrderFieldEx* pQryParkedOrder,  // 50
                                int nRequestID) = 0;
  virtual int ReqQryParkedOrderAction(                                                  // 51
      const CThostFtdcQryParkedOrderActionFieldEx* pQryParkedOrderAction, int nRequestID) = 0;
  virtual int ReqQryInvestor(const CThostFtdcQryInvestorFieldEx* pQryInvestor,          // 52
                             int nRequestID) = 0;
  virtual int ReqQryCFMMCTradingAccountKey(                                             // 53
      const CThostFtdcQryCFMMCTradingAccountKeyFieldEx* pQryCFMMCTradingAccountKey,
      int nRequestID) = 0;
  virtual int ReqQueryCFMMCTradingAccountToken(                                         // 54
      const CThostFtdcQueryCFMMCTradingAccountTokenFieldEx* pQueryCFMMCTradingAccountToken,
      int nRequestID) = 0;
  // Splits the registered front address at its last ':': the host text (terminated) to pszHost,
  // the port after it to pnPort (0 without a ':'). pszHost must hold the front address, at
  // most 49 characters and its terminator; nothing past the host text's terminator is written.
  virtual void GetFrontAddress(char* pszHost, int* pnPort) = 0;                         // 55
  // Raises the account's order-reference sequence to nOrderRef when that is larger.
  virtual void UpdateOrderRef(int nOrderRef) = 0;                                       // 56
  // The order reference the next order insert will use.
  virtual int GetOrderRef() = 0;                                                        // 57
  // The ma counters' own account registration; the values are passed on in order.
  virtual int RegisterAcct(long long llValue1, long long llValue2, short nValue3,       // 58
                           char chValue4, const char* pszValue5) = 0;
  virtual int ReqMaxTradeQty(const CReqMaxTradeQtyFieldEx* pReq, long long llRequestID) = 0;  // 59
  virtual int ReqQryExpendableCvdStk(const CReqExpendableCvdStkFieldEx* pReq,           // 60
                                     long long llRequestID) = 0;
  virtual int ReqUndlStkLock(const CReqUndlStkLockFieldEx* pReq, long long llRequestID) = 0;  // 61
  virtual int ReqQryCanWithdrawOrder(const CReqQryCanWithdrawOrderFieldEx* pReq,        // 62
                                     long long llRequestID) = 0;
  virtual int ReqBankDeriTrans(const CReqOptBankDeriTransFieldEx* pReq, int nRequestID) = 0;  // 63
  virtual int ReqStateDeliHis(const CReqOptStateDeliHisFieldEx* pReq,                   // 64
                              long long llRequestID) = 0;
  virtual int ReqIniMargin(const CReqIniMarginFieldEx* pReq, long long llRequestID) = 0;  // 65
  virtual int ReqQryStatement(const CReqStkStatementFieldEx* pReq, long long llRequestID) = 0;  // 66

  void SetOrderRefMapFlag(bool bFlag);
  bool GetOrderRefMapFlag() const;
  // The member texts themselves; each setter clears the member and keeps at most its width
  // less one characters, so the text stays terminated. A null text leaves it empty.
  char* GetAccount();
  char* GetBrokerID();
  char* GetPassword();
  void SetAccount(const char* pszAccount);
  void SetBrokerID(const char* pszBrokerID);
  void SetPassword(const char* pszPassword);

  // Rebuild the order-local-id map from the order query after login. The client's thread sets it
  // while the library's thread may be reading it for an order-query answer: one byte, atomic.
  std::atomic<bool> m_bOrderRefMapFlag;
  char m_szAccount[30];         // account of the logged-in session
  char m_szBrokerID[10];        // broker id of the session
  char m_szPassword[20];        // password of the last login request
  int m_nLoginStatus;           // 1 while logged in
  int m_nConnectStatus;         // 1 while the front is connected
  int m_nCounterType;           // 1 to 5, set by the creator

 protected:
  // Not virtual: the object ends only through Release.
  ~CThostFtdcTraderApiEx();
};

// Ends a trader object the one way it may be ended (its Release, which joins its threads) when a
// std::unique_ptr lets it go.
struct TraderApiRelease {
  void operator()(CThostFtdcTraderApiEx* api) const { api->Release(); }
};
using TraderApiPtr = std::unique_ptr<CThostFtdcTraderApiEx, TraderApiRelease>;
#pragma pack(pop)

// The members lie right after the vtable pointer, without gaps: at 4, 5, 35, 45, 65, 69 and 73
// in the 32-bit layout, here moved by the wider vtable pointer. offsetof on a class with a vtable
// is conditionally supported; the compilers we build with support it.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
static_assert(offsetof(CThostFtdcTraderApiEx, m_bOrderRefMapFlag) == sizeof(void*) + 0);
static_assert(offsetof(CThostFtdcTraderApiEx, m_szAccount) == sizeof(void*) + 1);
static_assert(offsetof(CThostFtdcTraderApiEx, m_szBrokerID) == sizeof(void*) + 31);
static_assert(offsetof(CThostFtdcTraderApiEx, m_szPassword) == sizeof(void*) + 41);
static_assert(offsetof(CThostFtdcTraderApiEx, m_nLoginStatus) == sizeof(void*) + 61);
static_assert(offsetof(CThostFtdcTraderApiEx, m_nConnectStatus) == sizeof(void*) + 65);
static_assert(offsetof(CThostFtdcTraderApiEx, m_nCounterType) == sizeof(void*) + 69);
#pragma GCC diagnostic pop
static_assert(sizeof(CThostFtdcTraderApiEx) == sizeof(void*) + 73);
static_assert(std::atomic<bool>::is_always_lock_free && sizeof(std::atomic<bool>) == sizeof(bool));

// The members' accessors are inline, so that code that only holds or fakes a trader object
// (the data layer, test doubles) needs the headers and not the adapters' library.

// The adapters' constructors set the members again; starting from zero leaves nothing
// undefined in between.
inline CThostFtdcTraderApiEx::CThostFtdcTraderApiEx()
    : m_bOrderRefMapFlag(false),
      m_szAccount{},
      m_szBrokerID{},
      m_szPassword{},
      m_nLoginStatus(0),
      m_nConnectStatus(0),
      m_nCounterType(0) {}

inline CThostFtdcTraderApiEx::CThostFtdcTraderApiEx(const CThostFtdcTraderApiEx& other) { *this = other; }

inline CThostFtdcTraderApiEx& CThostFtdcTraderApiEx::operator=(const CThostFtdcTraderApiEx& other) {
  if (this == &other) return *this;
  m_bOrderRefMapFlag = other.m_bOrderRefMapFlag.load();
  // Full width: the bytes after a terminator travel too.
  std::memcpy(m_szAccount, other.m_szAccount, sizeof m_szAccount);
  std::memcpy(m_szBrokerID, other.m_szBrokerID, sizeof m_szBrokerID);
  std::memcpy(m_szPassword, other.m_szPassword, sizeof m_szPassword);
  m_nLoginStatus = other.m_nLoginStatus;
  m_nConnectStatus = other.m_nConnectStatus;
  m_nCounterType = other.m_nCounterType;
  return *this;
}

inline CThostFtdcTraderApiEx::~CThostFtdcTraderApiEx() = default;

inline void CThostFtdcTraderApiEx::SetOrderRefMapFlag(bool bFlag) { m_bOrderRefMapFlag = bFlag; }
inline bool CThostFtdcTraderApiEx::GetOrderRefMapFlag() const { return m_bOrderRefMapFlag; }

inline char* CThostFtdcTraderApiEx::GetAccount() { return m_szAccount; }
inline char* CThostFtdcTraderApiEx::GetBrokerID() { return m_szBrokerID; }
inline char* CThostFtdcTraderApiEx::GetPassword() { return m_szPassword; }

inline void CThostFtdcTraderApiEx::SetAccount(const char* pszAccount) { fixed_text::SetText(m_szAccount, pszAccount); }
inline void CThostFtdcTraderApiEx::SetBrokerID(const char* pszBrokerID) { fixed_text::SetText(m_szBrokerID, pszBrokerID); }
inline void CThostFtdcTraderApiEx::SetPassword(const char* pszPassword) { fixed_text::SetText(m_szPassword, pszPassword); }
