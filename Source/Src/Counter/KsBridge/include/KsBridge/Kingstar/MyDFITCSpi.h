/*
 * The sink holds three plain pointers, set through its setters, and the trading day of the last
 * successful login. The order-flow callbacks go beyond a one-to-one conversion. A working order's
 * return reaches the client as the synthesised insert answer and then the return. A cancelled
 * order's return first takes its cancel out of the session's action map, keyed by exchange and
 * OrderSysID, and then sends the synthesised action answer and the return. Order, trade and
 * position-detail records get their option and contract fields from Parse, whose CZCE decade comes
 * from m_tradingDay.
 */
#pragma once
// The sink KsBridge registers with the Kingstar library: it turns each vendor callback into a
// call of the client's CThostFtdcTraderSpiEx in the older slot order, with the client records in
// place of the vendor's. It runs on the vendor's threads.
#include <atomic>
#include <cstddef>

#include "KsBridge/Kingstar/InstrumentParse.h"
#include "KsBridge/ThostFtdcTraderApiEx.h"
#include "Vendors/Kingstar/KsTraderApi.h"

// Only a pointer to CTradeApi is held here, so a declaration is enough.
class CTradeApi;

class CMyDFITCSpi : public KingstarAPI::CThostFtdcTraderSpi {
 public:
  CMyDFITCSpi() = default;
  virtual ~CMyDFITCSpi();
  // Copying is deleted. The atomic member alone would already remove the implicit copy.
  CMyDFITCSpi(const CMyDFITCSpi&) = delete;
  CMyDFITCSpi& operator=(const CMyDFITCSpi&) = delete;

  // The three setters only store the pointer given; none of them takes ownership.
  void SetTraderApi(KingstarAPI::CThostFtdcTraderApi* pTraderApi) { m_pTraderApi = pTraderApi; }
  void SetOwner(CTradeApi* pOwner) { m_pOwner = pOwner; }
  void SetUserSpi(CThostFtdcTraderSpiEx* pUserSpi) { m_pUserSpi = pUserSpi; }

  // Connection and session
  void OnFrontConnected() override;
  void OnFrontDisconnected(int nReason) override;
  // A successful login is where m_tradingDay gets its yyyymmdd, which Parse then uses for CZCE
  // contracts.
  void OnRspUserLogin(KingstarAPI::CThostFtdcRspUserLoginField* pRspUserLogin,
                      KingstarAPI::CThostFtdcRspInfoField* pRspInfo, int nRequestID, bool bIsLast) override;
  void OnRspUserLogout(KingstarAPI::CThostFtdcUserLogoutField* pUserLogout,
                       KingstarAPI::CThostFtdcRspInfoField* pRspInfo, int nRequestID, bool bIsLast) override;
  void OnRspError(KingstarAPI::CThostFtdcRspInfoField* pRspInfo, int nRequestID, bool bIsLast) override;

  // Order flow: the insert and action answers, the returns and their error returns, the order,
  // trade and position-detail queries (SpiOrderFlow.cpp)
  void OnRspOrderInsert(KingstarAPI::CThostFtdcInputOrderField* pInputOrder,
                        KingstarAPI::CThostFtdcRspInfoField* pRspInfo, int nRequestID, bool bIsLast) override;
  void OnRspOrderAction(KingstarAPI::CThostFtdcInputOrderActionField* pInputOrderAction,
                        KingstarAPI::CThostFtdcRspInfoField* pRspInfo, int nRequestID, bool bIsLast) override;
  // The return's status picks the path. A working order ('3') gives the synthesised insert answer
  // followed by the return. A cancelled order ('5') finds its cancel in the action map, which
  // removes the entry, then gives the synthesised action answer and the return.
  void OnRtnOrder(KingstarAPI::CThostFtdcOrderField* pOrder) override;
  void OnRtnTrade(KingstarAPI::CThostFtdcTradeField* pTrade) override;
  void OnErrRtnOrderInsert(KingstarAPI::CThostFtdcInputOrderField* pInputOrder,
                           KingstarAPI::CThostFtdcRspInfoField* pRspInfo) override;
  void OnErrRtnOrderAction(KingstarAPI::CThostFtdcOrderActionField* pOrderAction,
                           KingstarAPI::CThostFtdcRspInfoField* pRspInfo) override;
  void OnRspQryOrder(KingstarAPI::CThostFtdcOrderField* pOrder, KingstarAPI::CThostFtdcRspInfoField* pRspInfo,
                     int nRequestID, bool bIsLast) override;
  void OnRspQryTrade(KingstarAPI::CThostFtdcTradeField* pTrade, KingstarAPI::CThostFtdcRspInfoField* pRspInfo,
                     int nRequestID, bool bIsLast) override;
  void OnRspQryInvestorPositionDetail(KingstarAPI::CThostFtdcInvestorPositionDetailField* pInvestorPositionDetail,
                                      KingstarAPI::CThostFtdcRspInfoField* pRspInfo, int nRequestID,
                                      bool bIsLast) override;

  // Queries, transfers and exercise: plain conversions (AnswerTable.h)
#define KS_ANSWER_OVERRIDE(callback, ...) void callback(__VA_ARGS__) override;
  // Each macro line expands to one override declaration, "void callback(args) override;". The
  // macro is undefined after the list so it does not leak out of the class.
  KS_ANSWER_OVERRIDE(OnRspQryInvestorPosition, KingstarAPI::CThostFtdcInvestorPositionField* p,
                     KingstarAPI::CThostFtdcRspInfoField* r, int id, bool last)
  KS_ANSWER_OVERRIDE(OnRspQryTradingAccount, KingstarAPI::CThostFtdcTradingAccountField* p,
                     KingstarAPI::CThostFtdcRspInfoField* r, int id, bool last)
  KS_ANSWER_OVERRIDE(OnRspQryInstrument, KingstarAPI::CThostFtdcInstrumentField* p,
                     KingstarAPI::CThostFtdcRspInfoField* r, int id, bool last)
  KS_ANSWER_OVERRIDE(OnRspSettlementInfoConfirm, KingstarAPI::CThostFtdcSettlementInfoConfirmField* p,
                     KingstarAPI::CThostFtdcRspInfoField* r, int id, bool last)
  KS_ANSWER_OVERRIDE(OnRspQrySettlementInfoConfirm, KingstarAPI::CThostFtdcSettlementInfoConfirmField* p,
                     KingstarAPI::CThostFtdcRspInfoField* r, int id, bool last)
  KS_ANSWER_OVERRIDE(OnRspQrySettlementInfo, KingstarAPI::CThostFtdcSettlementInfoField* p,
                     KingstarAPI::CThostFtdcRspInfoField* r, int id, bool last)
  KS_ANSWER_OVERRIDE(OnRtnInstrumentStatus, KingstarAPI::CThostFtdcInstrumentStatusField* p)
  KS_ANSWER_OVERRIDE(OnRspQryTransferBank, KingstarAPI::CThostFtdcTransferBankField* p,
                     KingstarAPI::CThostFtdcRspInfoField* r, int id, bool last)
  KS_ANSWER_OVERRIDE(OnRspQryContractBank, KingstarAPI::CThostFtdcContractBankField* p,
                     KingstarAPI::CThostFtdcRspInfoField* r, int id, bool last)
  KS_ANSWER_OVERRIDE(OnRtnFromBankToFutureByFuture, KingstarAPI::CThostFtdcRspTransferField* p)
  KS_ANSWER_OVERRIDE(OnRtnFromFutureToBankByFuture, KingstarAPI::CThostFtdcRspTransferField* p)
  KS_ANSWER_OVERRIDE(OnRtnQueryBankBalanceByFuture, KingstarAPI::CThostFtdcNotifyQueryAccountField* p)
  KS_ANSWER_OVERRIDE(OnErrRtnBankToFutureByFuture, KingstarAPI::CThostFtdcReqTransferField* p,
                     KingstarAPI::CThostFtdcRspInfoField* r)
  KS_ANSWER_OVERRIDE(OnErrRtnFutureToBankByFuture, KingstarAPI::CThostFtdcReqTransferField* p,
                     KingstarAPI::CThostFtdcRspInfoField* r)
  KS_ANSWER_OVERRIDE(OnErrRtnQueryBankBalanceByFuture, KingstarAPI::CThostFtdcReqQueryAccountField* p,
                     KingstarAPI::CThostFtdcRspInfoField* r)
  KS_ANSWER_OVERRIDE(OnRspFromBankToFutureByFuture, KingstarAPI::CThostFtdcReqTransferField* p,
                     KingstarAPI::CThostFtdcRspInfoField* r, int id, bool last)
  KS_ANSWER_OVERRIDE(OnRspFromFutureToBankByFuture, KingstarAPI::CThostFtdcReqTransferField* p,
                     KingstarAPI::CThostFtdcRspInfoField* r, int id, bool last)
  KS_ANSWER_OVERRIDE(OnRspQueryBankAccountMoneyByFuture, KingstarAPI::CThostFtdcReqQueryAccountField* p,
                     KingstarAPI::CThostFtdcRspInfoField* r, int id, bool last)
  KS_ANSWER_OVERRIDE(OnRspQryTransferSerial, KingstarAPI::CThostFtdcTransferSerialField* p,
                     KingstarAPI::CThostFtdcRspInfoField* r, int id, bool last)
  KS_ANSWER_OVERRIDE(OnRspQryExecOrder, KingstarAPI::CThostFtdcExecOrderField* p,
                     KingstarAPI::CThostFtdcRspInfoField* r, int id, bool last)
  KS_ANSWER_OVERRIDE(OnRspExecOrderInsert, KingstarAPI::CThostFtdcInputExecOrderField* p,
                     KingstarAPI::CThostFtdcRspInfoField* r, int id, bool last)
  KS_ANSWER_OVERRIDE(OnRspExecOrderAction, KingstarAPI::CThostFtdcInputExecOrderActionField* p,
                     KingstarAPI::CThostFtdcRspInfoField* r, int id, bool last)
  KS_ANSWER_OVERRIDE(OnRtnExecOrder, KingstarAPI::CThostFtdcExecOrderField* p)
  KS_ANSWER_OVERRIDE(OnErrRtnExecOrderInsert, KingstarAPI::CThostFtdcInputExecOrderField* p,
                     KingstarAPI::CThostFtdcRspInfoField* r)
  KS_ANSWER_OVERRIDE(OnErrRtnExecOrderAction, KingstarAPI::CThostFtdcExecOrderActionField* p,
                     KingstarAPI::CThostFtdcRspInfoField* r)
#undef KS_ANSWER_OVERRIDE

 private:
  // One described answer (AnswerTable.h) on its way to the client.
  template <class Answer>
  void Pass(const typename Answer::Vendor* vendor, const KingstarAPI::CThostFtdcRspInfoField* pRspInfo,
            int nRequestID, bool bIsLast);

  // The answers an order return stands for: the insert answer (with the rejection's response, or
  // none) and the cancel answer.
  void SynthesiseInsertAnswer(const KingstarAPI::CThostFtdcOrderField& order, const CThostFtdcRspInfoFieldEx& response);
  // Builds the client's cancel answer from a cancelled order's return, since the return stands for
  // that answer.
  void SynthesiseActionAnswer(const KingstarAPI::CThostFtdcOrderField& order);
  // The option and contract fields of an instrument id, a CZCE contract's decade taken from the
  // trading day of the last successful login (the local date before one).
  KsInstrumentFields Parse(const char* instrumentId, std::size_t idWidth, const char* exchangeId,
                           std::size_t exchangeWidth) const;
  // Passes each array's full width, so an id filling its array with no terminator is still read
  // only up to the array's end.
  template <std::size_t N, std::size_t M>
  KsInstrumentFields Parse(const char (&instrumentId)[N], const char (&exchangeId)[M]) const {
    return Parse(instrumentId, N, exchangeId, M);
  }

  KingstarAPI::CThostFtdcTraderApi* m_pTraderApi = nullptr;  // not owned
  CTradeApi* m_pOwner = nullptr;
  // Set with SetUserSpi, and may be set to null.
  CThostFtdcTraderSpiEx* m_pUserSpi = nullptr;  // the client's; may be null
  // Atomic because a login callback writes it while other callbacks may read it in Parse on the
  // vendor's threads. It is 0 before any login, and then Parse takes the local date instead.
  std::atomic<int> m_tradingDay{0};              // yyyymmdd of the last successful login
};
