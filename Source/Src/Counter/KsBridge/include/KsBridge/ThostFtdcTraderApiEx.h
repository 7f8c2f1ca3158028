#pragma once
// The trader interface of KsBridge, the one header its clients include: the older, narrower form
// of the trader class (38 operations) and of the client callback interface (47 slots), over the
// Kingstar trader library.
//
// The client creates the trader object with CreateFtdcTraderApi, registers its
// CThostFtdcTraderSpiEx and the front address, calls Init and then the requests, and ends the
// object with Release. The order of the virtual operations of both classes is the contract
// between KsBridge and its clients.
//
// CounterBridge's header has classes and records of the same names with other layouts; a module
// includes one of the two, never both.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "KsBridge/ThostFtdcOrderStructEx.h"
#include "KsBridge/ThostFtdcUserApiStructEx.h"

// The client's callbacks, called on the vendor library's threads. Records live in the adapter's
// stack frame and are valid only during the call. Answers come with the response information
// (never null), the request id and whether this is the last answer. Slots marked "never" are not
// called by KsBridge; they keep the order. Each does nothing unless the client overrides it.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-parameter"
class CThostFtdcTraderSpiEx {
 public:
  virtual void OnFrontConnected() {}                 // 0
  virtual void OnFrontDisconnected(int nReason) {}   // 1
  virtual void OnHeartBeatWarning(int nTimeLapse) {}  // 2, never
  virtual void OnRspUserLogin(const CThostFtdcRspUserLoginFieldEx* pRspUserLogin,  // 3
                              const CThostFtdcRspInfoFieldEx* pRspInfo, int nRequestID, bool bIsLast) {}
  virtual void OnRspUserLogout(const CThostFtdcUserLogoutFieldEx* pUserLogout,  // 4
                               const CThostFtdcRspInfoFieldEx* pRspInfo, int nRequestID, bool bIsLast) {}
  virtual void OnRspUserPasswordUpdate(const CThostFtdcUserPasswordUpdateFieldEx* pUserPasswordUpdate,  // 5, never
                                       const CThostFtdcRspInfoFieldEx* pRspInfo, int nRequestID, bool bIsLast) {}
  virtual void OnRspOrderInsert(const CThostFtdcInputOrderFieldEx* pInputOrder,  // 6
                                const CThostFtdcRspInfoFieldEx* pRspInfo, int nRequestID, bool bIsLast) {}
  virtual void OnRspOrderAction(const CThostFtdcInputOrderActionFieldEx* pInputOrderAction,  // 7
                                const CThostFtdcRspInfoFieldEx* pRspInfo, int nRequestID, bool bIsLast) {}
  virtual void OnRspQryOrder(const CThostFtdcOrderFieldEx* pOrder,  // 8
                             const CThostFtdcRspInfoFieldEx* pRspInfo, int nRequestID, bool bIsLast) {}
  virtual void OnRspQryTrade(const CThostFtdcTradeFieldEx* pTrade,  // 9
                             const CThostFtdcRspInfoFieldEx* pRspInfo, int nRequestID, bool bIsLast) {}
  virtual void OnRspQryInvestorPosition(const CThostFtdcInvestorPositionFieldEx* pInvestorPosition,  // 10
                                        const CThostFtdcRspInfoFieldEx* pRspInfo, int nRequestID, bool bIsLast) {}
  virtual void OnRspQryTradingAccount(const CThostFtdcTradingAccountFieldEx* pTradingAccount,  // 11
                                      const CThostFtdcRspInfoFieldEx* pRspInfo, int nRequestID, bool bIsLast) {}
  virtual void OnRspQryInvestorPositionDetail(  // 12
      const CThostFtdcInvestorPositionDetailFieldEx* pInvestorPositionDetail, const CThostFtdcRspInfoFieldEx* pRspInfo,
      int nRequestID, bool bIsLast) {}
  virtual void OnRspError(const CThostFtdcRspInfoFieldEx* pRspInfo, int nRequestID, bool bIsLast) {}  // 13
  virtual void OnRtnOrder(const CThostFtdcOrderFieldEx* pOrder) {}                                    // 14
  virtual void OnRtnTrade(const CThostFtdcTradeFieldEx* pTrade) {}                                    // 15
  virtual void OnErrRtnOrderInsert(const CThostFtdcInputOrderFieldEx* pInputOrder,                    // 16
                                   const CThostFtdcRspInfoFieldEx* pRspInfo) {}
  virtual void OnErrRtnOrderAction(const CThostFtdcOrderActionFieldEx* pOrderAction,  // 17
                                   const CThostFtdcRspInfoFieldEx* pRspInfo) {}
  virtual void OnReserved22() {}  // 18, never
  virtual void OnReserved23() {}  // 19, never
  virtual void OnReserved24() {}  // 20, never
  virtual void OnReserved25() {}  // 21, never
  virtual void OnRspQryInstrument(const CThostFtdcInstrumentFieldEx* pInstrument,  // 22
                                  const CThostFtdcRspInfoFieldEx* pRspInfo, int nRequestID, bool bIsLast) {}
  // 23 and 24 answer the rate queries, whose answers KsBridge does not pass on: never.
  virtual void OnRspQryInstrumentMarginRate(const void* pInstrumentMarginRate,  // 23, never
                                            const CThostFtdcRspInfoFieldEx* pRspInfo, int nRequestID, bool bIsLast) {}
  virtual void OnRspQryInstrumentCommissionRate(const void* pInstrumentCommissionRate,  // 24, never
                                                const CThostFtdcRspInfoFieldEx* pRspInfo, int nRequestID,
                                                bool bIsLast) {}
  virtual void OnRspSettlementInfoConfirm(const CThostFtdcSettlementInfoConfirmFieldEx* pSettlementInfoConfirm,  // 25
                                          const CThostFtdcRspInfoFieldEx* pRspInfo, int nRequestID, bool bIsLast) {}
  virtual void OnRspQrySettlementInfoConfirm(  // 26
      const CThostFtdcSettlementInfoConfirmFieldEx* pSettlementInfoConfirm, const CThostFtdcRspInfoFieldEx* pRspInfo,
      int nRequestID, bool bIsLast) {}
  virtual void OnRspQrySettlementInfo(const CThostFtdcSettlementInfoFieldEx* pSettlementInfo,  // 27
                                      const CThostFtdcRspInfoFieldEx* pRspInfo, int nRequestID, bool bIsLast) {}
  virtual void OnRtnInstrumentStatus(const CThostFtdcInstrumentStatusFieldEx* pInstrumentStatus) {}  // 28
  virtual void OnRspQryTransferBank(const CThostFtdcTransferBankFieldEx* pTransferBank,              // 29
                                    const CThostFtdcRspInfoFieldEx* pRspInfo, int nRequestID, bool bIsLast) {}
  virtual void OnRspQryContractBank(const CThostFtdcContractBankFieldEx* pContractBank,  // 30
                                    const CThostFtdcRspInfoFieldEx* pRspInfo, int nRequestID, bool bIsLast) {}
  virtual void OnRtnFromBankToFutureByFuture(const CThostFtdcRspTransferFieldEx* pRspTransfer) {}  // 31
  virtual void OnRtnFromFutureToBankByFuture(const CThostFtdcRspTransferFieldEx* pRspTransfer) {}  // 32
  virtual void OnRtnQueryBankBalanceByFuture(const CThostFtdcNotifyQueryAccountFieldEx* pNotifyQueryAccount) {}  // 33
  virtual void OnErrRtnBankToFutureByFuture(const CThostFtdcReqTransferFieldEx* pReqTransfer,  // 34
                                            const CThostFtdcRspInfoFieldEx* pRspInfo) {}
  virtual void OnErrRtnFutureToBankByFuture(const CThostFtdcReqTransferFieldEx* pReqTransfer,  // 35
                                            const CThostFtdcRspInfoFieldEx* pRspInfo) {}
  virtual void OnErrRtnQueryBankBalanceByFuture(const CThostFtdcReqQueryAccountFieldEx* pReqQueryAccount,  // 36
                                                const CThostFtdcRspInfoFieldEx* pRspInfo) {}
  virtual void OnRspFromBankToFutureByFuture(const CThostFtdcReqTransferFieldEx* pReqTransfer,  // 37
                                             const CThostFtdcRspInfoFieldEx* pRspInfo, int nRequestID, bool bIsLast) {}
  virtual void OnRspFromFutureToBankByFuture(const CThostFtdcReqTransferFieldEx* pReqTransfer,  // 38
                                             const CThostFtdcRspInfoFieldEx* pRspInfo, int nRequestID, bool bIsLast) {}
  virtual void OnRspQueryBankAccountMoneyByFuture(const CThostFtdcReqQueryAccountFieldEx* pReqQueryAccount,  // 39
                                                  const CThostFtdcRspInfoFieldEx* pRspInfo, int nRequestID,
                                                  bool bIsLast) {}
  virtual void OnRspQryTransferSerial(const CThostFtdcTransferSerialFieldEx* pTransferSerial,  // 40
                                      const CThostFtdcRspInfoFieldEx* pRspInfo, int nRequestID, bool bIsLast) {}
  virtual void OnRspQryExecOrder(const CThostFtdcExecOrderFieldEx* pExecOrder,  // 41
                                 const CThostFtdcRspInfoFieldEx* pRspInfo, int nRequestID, bool bIsLast) {}
  virtual void OnRspExecOrderInsert(const CThostFtdcInputExecOrderFieldEx* pInputExecOrder,  // 42
                                    const CThostFtdcRspInfoFieldEx* pRspInfo, int nRequestID, bool bIsLast) {}
  virtual void OnRspExecOrderAction(const CThostFtdcInputExecOrderActionFieldEx* pInputExecOrderAction,  // 43
                                    const CThostFtdcRspInfoFieldEx* pRspInfo, int nRequestID, bool bIsLast) {}
  virtual void OnRtnExecOrder(const CThostFtdcExecOrderFieldEx* pExecOrder) {}                      // 44
  virtual void OnErrRtnExecOrderInsert(const CThostFtdcInputExecOrderFieldEx* pInputExecOrder,       // 45
                                       const CThostFtdcRspInfoFieldEx* pRspInfo) {}
  virtual void OnErrRtnExecOrderAction(const CThostFtdcExecOrderActionFieldEx* pExecOrderAction,  // 46
                                       const CThostFtdcRspInfoFieldEx* pRspInfo) {}

 protected:
  ~CThostFtdcTraderSpiEx() = default;
};

// The trader object. Its one data member, the order-ref-map flag, follows the vtable pointer.
class CThostFtdcTraderApiEx {
 public:
  // A new trader object, or null when memory runs out. The arguments are not used.
  static CThostFtdcTraderApiEx* CreateFtdcTraderApi(const char* pszFlowPath = "", bool bIsUsingUdp = false);
  // Writes a new order local id: 16 upper-case hexadecimal digits and a terminator. Writes
  // nothing when the buffer is null or nLen is 16 or less; nLen zero bytes when no GUID can be
  // made.
  static void GetOrderLocalID(char* pOrderLocalID, int nLen);

  CThostFtdcTraderApiEx() = default;
  // Copies take the flag only.
  CThostFtdcTraderApiEx(const CThostFtdcTraderApiEx& other) : m_bOrderRefMapFlag(other.m_bOrderRefMapFlag) {}
  CThostFtdcTraderApiEx& operator=(const CThostFtdcTraderApiEx& other) {
    m_bOrderRefMapFlag = other.m_bOrderRefMapFlag;
    return *this;
  }

  virtual void Release() = 0;                                    // 0
  virtual int Init() = 0;                                        // 1
  virtual int Join() = 0;                                        // 2
  virtual void RegisterFront(char* pszFrontAddress) = 0;         // 3
  virtual void RegisterSpi(CThostFtdcTraderSpiEx* pSpi) = 0;     // 4
  virtual void Reserved5(int nReserved) = 0;                     // 5
  virtual int ReqUserLogin(CThostFtdcReqUserLoginFieldEx* pReqUserLoginField, int nRequestID) = 0;  // 6
  virtual int ReqUserLogout(CThostFtdcUserLogoutFieldEx* pUserLogout, int nRequestID) = 0;          // 7
  virtual int ReqUserPasswordUpdate(CThostFtdcUserPasswordUpdateFieldEx* pUserPasswordUpdate,       // 8
                                    int nRequestID) = 0;
  virtual int ReqOrderInsert(CThostFtdcInputOrderFieldEx* pInputOrder, int nRequestID) = 0;              // 9
  virtual int ReqOrderAction(CThostFtdcInputOrderActionFieldEx* pInputOrderAction, int nRequestID) = 0;  // 10
  virtual int ReqQryOrder(CThostFtdcQryOrderFieldEx* pQryOrder, int nRequestID) = 0;                     // 11
  virtual int ReqQryTrade(CThostFtdcQryTradeFieldEx* pQryTrade, int nRequestID) = 0;                     // 12
  virtual int ReqQryInvestorPosition(CThostFtdcQryInvestorPositionFieldEx* pQryInvestorPosition,        // 13
                                     int nRequestID) = 0;
  virtual int ReqQryTradingAccount(CThostFtdcQryTradingAccountFieldEx* pQryTradingAccount,  // 14
                                   int nRequestID) = 0;
  virtual int ReqQryInvestorPositionDetail(  // 15
      CThostFtdcQryInvestorPositionDetailFieldEx* pQryInvestorPositionDetail, int nRequestID) = 0;
  virtual int ReqReserved19(void* pReserved, int nRequestID) = 0;  // 16
  virtual int ReqReserved20(void* pReserved, int nRequestID) = 0;  // 17
  virtual int ReqReserved21(void* pReserved, int nRequestID) = 0;  // 18
  virtual int ReqReserved22(void* pReserved, int nRequestID) = 0;  // 19
  virtual int ReqQryInstrument(CThostFtdcQryInstrumentFieldEx* pQryInstrument, int nRequestID) = 0;  // 20
  virtual int ReqQryInstrumentMarginRate(  // 21
      CThostFtdcQryInstrumentMarginRateFieldEx* pQryInstrumentMarginRate, int nRequestID) = 0;
  virtual int ReqQryInstrumentCommissionRate(  // 22
      CThostFtdcQryInstrumentCommissionRateFieldEx* pQryInstrumentCommissionRate, int nRequestID) = 0;
  virtual int ReqSettlementInfoConfirm(CThostFtdcSettlementInfoConfirmFieldEx* pSettlementInfoConfirm,  // 23
                                       int nRequestID) = 0;
  virtual int ReqQrySettlementInfoConfirm(  // 24
      CThostFtdcQrySettlementInfoConfirmFieldEx* pQrySettlementInfoConfirm, int nRequestID) = 0;
  virtual int ReqQrySettlementInfo(CThostFtdcQrySettlementInfoFieldEx* pQrySettlementInfo,  // 25
                                   int nRequestID) = 0;
  virtual int ReqQryTransferBank(CThostFtdcQryTransferBankFieldEx* pQryTransferBank, int nRequestID) = 0;  // 26
  virtual int ReqQryContractBank(CThostFtdcQryContractBankFieldEx* pQryContractBank, int nRequestID) = 0;  // 27
  virtual int ReqFromBankToFutureByFuture(CThostFtdcReqTransferFieldEx* pReqTransfer, int nRequestID) = 0;  // 28
  virtual int ReqFromFutureToBankByFuture(CThostFtdcReqTransferFieldEx* pReqTransfer, int nRequestID) = 0;  // 29
  virtual int ReqQueryBankAccountMoneyByFuture(CThostFtdcReqQueryAccountFieldEx* pReqQueryAccount,  // 30
                                               int nRequestID) = 0;
  virtual int ReqQryTransferSerial(CThostFtdcQryTransferSerialFieldEx* pQryTransferSerial,  // 31
                                   int nRequestID) = 0;
  virtual int ReqQryExecOrder(CThostFtdcQryExecOrderFieldEx* pQryExecOrder, int nRequestID) = 0;  // 32
  virtual int ReqExecOrderInsert(CThostFtdcInputExecOrderFieldEx* pInputExecOrder, int nRequestID) = 0;  // 33
  virtual int ReqExecOrderAction(CThostFtdcInputExecOrderActionFieldEx* pInputExecOrderAction,  // 34
                                 int nRequestID) = 0;
  // The registered front split at its last ':' (not the first character): the host, at most 29
  // characters and a terminator, into a 30-byte buffer, and the port; otherwise the whole text
  // and port 0.
  virtual void GetFrontAddress(char* pszHost, int* pnPort) = 0;  // 35
  // Draws one order reference; raises the sequence to nOrderRef when that is larger.
  virtual void UpdateOrderRef(int nOrderRef) = 0;  // 36
  // The session's order reference; the sequence then moves on by one.
  virtual long long GetNextOrderRef() = 0;  // 37

  void SetOrderRefMapFlag(bool bFlag) { m_bOrderRefMapFlag = bFlag; }
  bool GetOrderRefMapFlag() const { return m_bOrderRefMapFlag; }

  // When set, live orders that the order query returns are entered into the order-key map.
  bool m_bOrderRefMapFlag = false;

 protected:
  // Objects are ended with Release, never deleted through this class.
  ~CThostFtdcTraderApiEx() = default;
};

// Ends a trader object the one way it may be ended (its Release, which joins its threads) when a
// std::unique_ptr lets it go.
struct TraderApiRelease {
  void operator()(CThostFtdcTraderApiEx* api) const { api->Release(); }
};
using TraderApiPtr = std::unique_ptr<CThostFtdcTraderApiEx, TraderApiRelease>;
#pragma GCC diagnostic pop

// The flag lies right after the vtable pointer (at 4 in the 32-bit layout). offsetof on a class
// with a vtable is conditionally supported; the compilers we build with support it.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
static_assert(offsetof(CThostFtdcTraderApiEx, m_bOrderRefMapFlag) == sizeof(void*));
#pragma GCC diagnostic pop
static_assert(sizeof(CThostFtdcTraderApiEx) == 2 * sizeof(void*));
