#pragma once
// The callback sink of a CTP adapter: the object the adapter registers with the vendor's trader
// API. It turns the vendor's callbacks into the adapter's state (status, account, broker id, the
// account's session) and into calls of the client's CThostFtdcTraderSpiEx. The futures and the
// stock sink share this implementation; Traits gives what differs (the class name of their log
// lines).
//
// The vendor calls it on its own thread. Its links are set by the adapter's Init before the
// vendor object is started, so they never change while a callback runs.
#include <algorithm>
#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "Win32/NumberText.h"
#include "CounterBridge/Common/OrderKeys.h"
#include "CounterBridge/Common/ModuleObjects.h"
#include "CounterBridge/Common/TrimBlanks.h"
#include "CounterCommon/AnswerFields.h"
#include "CounterBridge/Ctp/ConfigCtp.h"
#include "Vendors/Ctp/CtpTraderApi.h"
#include "CounterBridge/Ctp/InstrumentRule.h"
#include "CounterCommon/RequestFields.h"
#include "CounterBridge/Common/AdapterStatus.h"
#include "CounterBridge/Ctp/StockInstrumentTables.h"
#include "CounterBridge/ThostFtdcTraderApiEx.h"

template <class Traits>
class CtpTraderSpiBase : public CThostFtdcTraderSpi {
 public:
  CtpTraderSpiBase() = default;
  ~CtpTraderSpiBase() override = default;
  CtpTraderSpiBase(const CtpTraderSpiBase&) = delete;
  CtpTraderSpiBase& operator=(const CtpTraderSpiBase&) = delete;

  void SetTraderApi(CThostFtdcTraderApi* pTraderApi) { m_pTraderApi = pTraderApi; }
  void SetOwner(CThostFtdcTraderApiEx* pOwner) { m_pOwner = pOwner; }
  void SetUserSpi(CThostFtdcTraderSpiEx* pUserSpi) { m_pUserSpi = pUserSpi; }

  CThostFtdcTraderApi* GetTraderApi() const { return m_pTraderApi; }
  CThostFtdcTraderApiEx* GetOwner() const { return m_pOwner; }
  CThostFtdcTraderSpiEx* GetUserSpi() const { return m_pUserSpi; }
  // The owner's connection and login state, which the session callbacks change.
  const CAdapterStatus& Status() const { return m_status; }
  CAdapterStatus& Status() { return m_status; }

  void OnFrontConnected() override {
    g_ctpApiLog.Line("%s::OnFrontConnected into!", Traits::kClassName);
    if (!Linked()) return;
    m_status.SetConnected(m_pOwner, true);
    m_pUserSpi->OnFrontConnected();
  }

  void OnFrontDisconnected(int nReason) override {
    if (!MarkDisconnected()) return;
    m_pUserSpi->OnFrontDisconnected(nReason);
  }

  // A missed heartbeat counts as a lost connection: every request that needs a login is refused
  // until the next login.
  void OnHeartBeatWarning(int nTimeLapse) override {
    if (!MarkDisconnected()) return;
    m_pUserSpi->OnHeartBeatWarning(nTimeLapse);
  }

  // --- Connection, login and order flow answers ---
  void OnRspUserLogin(CThostFtdcRspUserLoginField* pRspUserLogin, CThostFtdcRspInfoField* pRspInfo,
                      int nRequestID, bool bIsLast) override;
  void OnRspUserLogout(CThostFtdcUserLogoutField* pUserLogout, CThostFtdcRspInfoField* pRspInfo,
                       int nRequestID, bool bIsLast) override;
  void OnRspError(CThostFtdcRspInfoField* pRspInfo, int nRequestID, bool bIsLast) override;
  void OnRspOrderInsert(CThostFtdcInputOrderField* pInputOrder, CThostFtdcRspInfoField* pRspInfo,
                        int nRequestID, bool bIsLast) override;
  void OnRspOrderAction(CThostFtdcInputOrderActionField* pInputOrderAction, CThostFtdcRspInfoField* pRspInfo,
                        int nRequestID, bool bIsLast) override;
  void OnRtnOrder(CThostFtdcOrderField* pOrder) override;
  void OnRtnTrade(CThostFtdcTradeField* pTrade) override;
  void OnErrRtnOrderInsert(CThostFtdcInputOrderField* pInputOrder, CThostFtdcRspInfoField* pRspInfo) override;
  void OnErrRtnOrderAction(CThostFtdcOrderActionField* pOrderAction, CThostFtdcRspInfoField* pRspInfo) override;
  void OnRspQryOrder(CThostFtdcOrderField* pOrder, CThostFtdcRspInfoField* pRspInfo, int nRequestID,
                     bool bIsLast) override;
  void OnRspQryTrade(CThostFtdcTradeField* pTrade, CThostFtdcRspInfoField* pRspInfo, int nRequestID,
                     bool bIsLast) override;

 private:
  // The session of a record's investor; the adapter's own session when that investor has none
  // (the login's UserID and the records' InvestorID may differ). Null without either.
  template <std::size_t N>
  CInvestor* SessionOf(const char (&investorId)[N]) const;
  // Zeroes `to`, copies the vendor's error into it and writes the error line.
  void CopyRspInfo(CThostFtdcRspInfoFieldEx& to, const CThostFtdcRspInfoField* from, bool trimText = false) const;
  // The client's local id of an order: its cancel through this adapter, else its insert, else
  // the vendor's own local id.
  void RestoreOrderLocalId(const CThostFtdcOrderField& order, CInvestor* session, char (&localId)[32]) const;
  // The first character of a hedge-flag text as the client sees it (stock sink: one character).
  template <std::size_t N, std::size_t M>
  void CopyHedgeFlags(char (&to)[N], const char (&from)[M]) const;
  void FillInstrumentFields(const char* clientInstrumentId, const char (&exchangeId)[9], InstrumentRuleUse use,
                            CThostFtdcOrderFieldEx& order) const;
  void SynthesiseInsertAnswer(const CThostFtdcOrderField& order, CInvestor* session,
                              const CThostFtdcRspInfoFieldEx& rsp);
  void SynthesiseActionAnswer(const CThostFtdcOrderField& order, CInvestor* session);
  // The rebuild of the order-key map from the order query after a login.
  void RegisterQueriedOrder(const CThostFtdcOrderField& order);

 public:
  // --- Position, funds, instrument, settlement, rate, notice, investor and CFMMC answers ---
  void OnRspQryInvestorPosition(CThostFtdcInvestorPositionField* pInvestorPosition, CThostFtdcRspInfoField* pRspInfo,
                                int nRequestID, bool bIsLast) override;
  void OnRspQryInvestorPositionDetail(CThostFtdcInvestorPositionDetailField* pInvestorPositionDetail,
                                      CThostFtdcRspInfoField* pRspInfo, int nRequestID, bool bIsLast) override;
  void OnRspQryInvestorPositionCombineDetail(CThostFtdcInvestorPositionCombineDetailField* pDetail,
                                             CThostFtdcRspInfoField* pRspInfo, int nRequestID, bool bIsLast) override;
  void OnRspQryTradingAccount(CThostFtdcTradingAccountField* pTradingAccount, CThostFtdcRspInfoField* pRspInfo,
                              int nRequestID, bool bIsLast) override;
  void OnRspQryInstrument(CThostFtdcInstrumentField* pInstrument, CThostFtdcRspInfoField* pRspInfo, int nRequestID,
                          bool bIsLast) override;
  void OnRtnInstrumentStatus(CThostFtdcInstrumentStatusField* pInstrumentStatus) override;
  void OnRspSettlementInfoConfirm(CThostFtdcSettlementInfoConfirmField* pConfirm, CThostFtdcRspInfoField* pRspInfo,
                                  int nRequestID, bool bIsLast) override;
  void OnRspQrySettlementInfoConfirm(CThostFtdcSettlementInfoConfirmField* pConfirm,
                                     CThostFtdcRspInfoField* pRspInfo, int nRequestID, bool bIsLast) override;
  void OnRspQrySettlementInfo(CThostFtdcSettlementInfoField* pSettlementInfo, CThostFtdcRspInfoField* pRspInfo,
                              int nRequestID, bool bIsLast) override;
  void OnRspQryNotice(CThostFtdcNoticeField* pNotice, CThostFtdcRspInfoField* pRspInfo, int nRequestID,
                      bool bIsLast) override;
  void OnRtnTradingNotice(CThostFtdcTradingNoticeInfoField* pTradingNoticeInfo) override;
  void OnRspQryTradingNotice(CThostFtdcTradingNoticeField* pTradingNotice, CThostFtdcRspInfoField* pRspInfo,
                             int nRequestID, bool bIsLast) override;
  void OnRspQryInstrumentMarginRate(CThostFtdcInstrumentMarginRateField* pRate, CThostFtdcRspInfoField* pRspInfo,
                                    int nRequestID, bool bIsLast) override;
  void OnRspQryInstrumentCommissionRate(CThostFtdcInstrumentCommissionRateField* pRate,
                                        CThostFtdcRspInfoField* pRspInfo, int nRequestID, bool bIsLast) override;
  void OnRspQryOptionInstrCommRate(CThostFtdcOptionInstrCommRateField* pRate, CThostFtdcRspInfoField* pRspInfo,
                                   int nRequestID, bool bIsLast) override;
  void OnRspQryBrokerTradingParams(CThostFtdcBrokerTradingParamsField* pParams, CThostFtdcRspInfoField* pRspInfo,
                                   int nRequestID, bool bIsLast) override;
  void OnRspQryOptionInstrTradeCost(CThostFtdcOptionInstrTradeCostField* pCost, CThostFtdcRspInfoField* pRspInfo,
                                    int nRequestID, bool bIsLast) override;
  void OnRspQryInvestor(CThostFtdcInvestorField* pInvestor, CThostFtdcRspInfoField* pRspInfo, int nRequestID,
                        bool bIsLast) override;
  void OnRspUserPasswordUpdate(CThostFtdcUserPasswordUpdateField* pUpdate, CThostFtdcRspInfoField* pRspInfo,
                               int nRequestID, bool bIsLast) override;
  void OnRspTradingAccountPasswordUpdate(CThostFtdcTradingAccountPasswordUpdateField* pUpdate,
                                         CThostFtdcRspInfoField* pRspInfo, int nRequestID, bool bIsLast) override;
  void OnRtnCFMMCTradingAccountToken(CThostFtdcCFMMCTradingAccountTokenField* pToken) override;
  void OnRspQueryCFMMCTradingAccountToken(CThostFtdcQueryCFMMCTradingAccountTokenField* pQuery,
                                          CThostFtdcRspInfoField* pRspInfo, int nRequestID, bool bIsLast) override;
  void OnRspQryCFMMCTradingAccountKey(CThostFtdcCFMMCTradingAccountKeyField* pKey, CThostFtdcRspInfoField* pRspInfo,
                                      int nRequestID, bool bIsLast) override;

  // What the stock sink's instrument answers delivered, for its position details.
  const StockInstrumentTables& InstrumentTables() const { return m_instrumentTables; }

 protected:
  // One described answer (AccountAnswerTable.h, ServiceAnswerTable.h): entry and error lines,
  // the client's record (copied, then `compute`d), the detail line and the client's slot. A
  // record-less answer gives the client null or a zeroed record, as the answer says; the stock
  // sink leaves the answers it does not serve to the vendor's default.
  template <class Answer, class Compute = ctpans::NothingComputed>
  void Pass(const typename Answer::Vendor* vendor, const CThostFtdcRspInfoField* pRspInfo, int nRequestID,
            bool bIsLast, Compute compute = {});
  template <class Answer>
  void WriteDetail(const typename Answer::Vendor& vendor) const;
  // What the client sees of the vendor's instrument id and hedge flags (see src/Ctp/SpiAnswerPass.inl).
  struct ClientConversions;
  void DeriveDetailFields(const CThostFtdcInvestorPositionDetailField& vendor,
                          CThostFtdcInvestorPositionDetailFieldEx& client) const;

  StockInstrumentTables m_instrumentTables;  // filled by the stock sink's instrument answers

 public:
  // --- Bank transfer, exercise, for-quote and parked-order answers ---
  // Answers with a response, nRequestID and bIsLast.
  void OnRspQryTransferBank(CThostFtdcTransferBankField* pRecord, CThostFtdcRspInfoField* pRspInfo, int nRequestID, bool bIsLast) override;
  void OnRspQryContractBank(CThostFtdcContractBankField* pRecord, CThostFtdcRspInfoField* pRspInfo, int nRequestID, bool bIsLast) override;
  void OnRspFromBankToFutureByFuture(CThostFtdcReqTransferField* pRecord, CThostFtdcRspInfoField* pRspInfo, int nRequestID, bool bIsLast) override;
  void OnRspFromFutureToBankByFuture(CThostFtdcReqTransferField* pRecord, CThostFtdcRspInfoField* pRspInfo, int nRequestID, bool bIsLast) override;
  void OnRspQueryBankAccountMoneyByFuture(CThostFtdcReqQueryAccountField* pRecord, CThostFtdcRspInfoField* pRspInfo, int nRequestID, bool bIsLast) override;
  void OnRspQryTransferSerial(CThostFtdcTransferSerialField* pRecord, CThostFtdcRspInfoField* pRspInfo, int nRequestID, bool bIsLast) override;
  void OnRspQryAccountregister(CThostFtdcAccountregisterField* pRecord, CThostFtdcRspInfoField* pRspInfo, int nRequestID, bool bIsLast) override;
  void OnRspQryExecOrder(CThostFtdcExecOrderField* pRecord, CThostFtdcRspInfoField* pRspInfo, int nRequestID, bool bIsLast) override;
  void OnRspExecOrderInsert(CThostFtdcInputExecOrderField* pRecord, CThostFtdcRspInfoField* pRspInfo, int nRequestID, bool bIsLast) override;
  void OnRspExecOrderAction(CThostFtdcInputExecOrderActionField* pRecord, CThostFtdcRspInfoField* pRspInfo, int nRequestID, bool bIsLast) override;
  void OnRspForQuoteInsert(CThostFtdcInputForQuoteField* pRecord, CThostFtdcRspInfoField* pRspInfo, int nRequestID, bool bIsLast) override;
  void OnRspQryForQuote(CThostFtdcForQuoteField* pRecord, CThostFtdcRspInfoField* pRspInfo, int nRequestID, bool bIsLast) override;
  void OnRspParkedOrderInsert(CThostFtdcParkedOrderField* pRecord, CThostFtdcRspInfoField* pRspInfo, int nRequestID, bool bIsLast) override;
  void OnRspParkedOrderAction(CThostFtdcParkedOrderActionField* pRecord, CThostFtdcRspInfoField* pRspInfo, int nRequestID, bool bIsLast) override;
  void OnRspRemoveParkedOrder(CThostFtdcRemoveParkedOrderField* pRecord, CThostFtdcRspInfoField* pRspInfo, int nRequestID, bool bIsLast) override;
  void OnRspRemoveParkedOrderAction(CThostFtdcRemoveParkedOrderActionField* pRecord, CThostFtdcRspInfoField* pRspInfo, int nRequestID, bool bIsLast) override;
  void OnRspQryParkedOrder(CThostFtdcParkedOrderField* pRecord, CThostFtdcRspInfoField* pRspInfo, int nRequestID, bool bIsLast) override;
  void OnRspQryParkedOrderAction(CThostFtdcParkedOrderActionField* pRecord, CThostFtdcRspInfoField* pRspInfo, int nRequestID, bool bIsLast) override;
  // Returns: the record alone.
  void OnRtnFromBankToFutureByFuture(CThostFtdcRspTransferField* pRecord) override;
  void OnRtnFromFutureToBankByFuture(CThostFtdcRspTransferField* pRecord) override;
  void OnRtnQueryBankBalanceByFuture(CThostFtdcNotifyQueryAccountField* pRecord) override;
  void OnRtnExecOrder(CThostFtdcExecOrderField* pRecord) override;
  void OnRtnForQuoteRsp(CThostFtdcForQuoteRspField* pRecord) override;
  // Error returns: the record and a response.
  void OnErrRtnBankToFutureByFuture(CThostFtdcReqTransferField* pRecord, CThostFtdcRspInfoField* pRspInfo) override;
  void OnErrRtnFutureToBankByFuture(CThostFtdcReqTransferField* pRecord, CThostFtdcRspInfoField* pRspInfo) override;
  void OnErrRtnQueryBankBalanceByFuture(CThostFtdcReqQueryAccountField* pRecord, CThostFtdcRspInfoField* pRspInfo) override;
  void OnErrRtnExecOrderInsert(CThostFtdcInputExecOrderField* pRecord, CThostFtdcRspInfoField* pRspInfo) override;
  void OnErrRtnExecOrderAction(CThostFtdcExecOrderActionField* pRecord, CThostFtdcRspInfoField* pRspInfo) override;
  void OnErrRtnForQuoteInsert(CThostFtdcInputForQuoteField* pRecord, CThostFtdcRspInfoField* pRspInfo) override;
 protected:
  bool Linked() const { return m_pUserSpi != nullptr && m_pOwner != nullptr; }

  // Entry line, then both status members to 0 when a client is linked; false when none is.
  bool MarkDisconnected() {
    g_ctpApiLog.Line("%s::OnFrontDisconnected into!", Traits::kClassName);
    if (!Linked()) return false;
    m_status.SetDisconnected(m_pOwner);
    return true;
  }

  void LoggedIn(const CThostFtdcRspUserLoginField& login) {
    const std::string userID(reqfields::TextOf(login.UserID));
    const std::string brokerID(reqfields::TextOf(login.BrokerID));
    CInvestor& session = g_mapInvestor.FindOrAdd(userID.c_str());
    session.SetOrderRef(number_text::ParseLeadingDecimal<std::int64_t>(login.MaxOrderRef).value);
    session.SetFrontID(login.FrontID);
    session.SetSessionID(login.SessionID);
    session.SetUserID(userID.c_str());
    session.SetBrokerID(brokerID.c_str());
    // The account before the status: a request that sees the login finds its session.
    m_pOwner->SetAccount(userID.c_str());
    m_pOwner->SetBrokerID(brokerID.c_str());
    m_status.SetLoggedIn(m_pOwner, true);
    g_ctpApiLog.Detail(g_ctpSettings.DetailWanted(),
                       "%sOnRspUserLogin, TradingDay=%s, LoginTime=%s, BrokerID=%s, UserID=%s, "
                       "SystemName=%s, FrontID=%d, SessionID=%d, MaxOrderRef=%s",
                       Traits::kDetailPrefix, login.TradingDay, login.LoginTime, login.BrokerID,
                       login.UserID, login.SystemName, login.FrontID, login.SessionID, login.MaxOrderRef);
  }

  // Counter type 5 is the stock adapter with option behaviour; only the stock sink serves it.
  bool IsCounterType5() const {
    return Traits::kStockSink && m_pOwner != nullptr && m_pOwner->m_nCounterType == 5;
  }

  // The hedge flag the client sees: counter type 5 reports the vendor's '1' as '5'.
  char ClientHedgeFlag(char vendorFlag) const {
    return IsCounterType5() && vendorFlag == '1' ? '5' : vendorFlag;
  }

  // The instrument id the client sees. Counter type 5 passes the vendor's id through the
  // instrument-id table; a miss, and every other counter type, keeps the vendor's id. The look-up
  // never adds an entry, so a record never reaches the client with its id blanked.
  template <std::size_t N, std::size_t M>
  void CopyClientInstrumentId(char (&to)[N], const char (&vendorId)[M]) const {
    if (IsCounterType5()) {
      const auto found = m_mapInstrumentID.find(reqfields::TextOf(vendorId));
      if (found != m_mapInstrumentID.end()) {
        reqfields::CopyText(to, std::string_view(found->second));
        return;
      }
    }
    reqfields::CopyText(to, vendorId);
  }

  // Instrument-id table of counter type 5, vendor id to client id; read on the vendor's thread.
  std::map<std::string, std::string, std::less<>> m_mapInstrumentID;

  CThostFtdcTraderApi* m_pTraderApi = nullptr;  // the vendor object that calls this sink
  CThostFtdcTraderApiEx* m_pOwner = nullptr;     // the adapter that owns this sink
  CAdapterStatus m_status;
  CThostFtdcTraderSpiEx* m_pUserSpi = nullptr;   // the client's callbacks; may be null
  char m_szTradingDay[9] = {};                   // of the last login answer with a login record
};
