// How every described answer of the CTP sinks reaches the client (descriptions in
// AccountAnswerTable.h and ServiceAnswerTable.h); included by TraderSpiBaseImpl.h. The
// stock sink on counter type 5 also translates the instrument id and the hedge flags the
// description marks.
#include <cstring>
#include <string>
#include <type_traits>

#include "AccountAnswerTable.h"
#include "ServiceAnswerTable.h"

template <class Traits>
struct CtpTraderSpiBase<Traits>::ClientConversions {
  const CtpTraderSpiBase& sink;

  template <std::size_t N, std::size_t M>
  void InstrumentId(char (&to)[N], const char (&vendorId)[M]) const {
    sink.CopyClientInstrumentId(to, vendorId);
  }
  char HedgeFlag(char vendorFlag) const { return sink.ClientHedgeFlag(vendorFlag); }
  // The stock counter is single-leg: its sink keeps the first flag alone; the futures sink keeps
  // the whole text.
  template <std::size_t N, std::size_t M>
  void CombHedgeFlag(char (&to)[N], const char (&vendorFlags)[M]) const {
    if constexpr (Traits::kStockSink) {
      std::memset(to, 0, N);
      to[0] = sink.ClientHedgeFlag(vendorFlags[0]);
    } else {
      reqfields::CopyText(to, vendorFlags);
    }
  }
};

template <class Traits>
template <class Answer, class Compute>
void CtpTraderSpiBase<Traits>::Pass(const typename Answer::Vendor* vendor, const CThostFtdcRspInfoField* pRspInfo,
                                    int nRequestID, bool bIsLast, Compute compute) {
  if constexpr (Traits::kStockSink && !Answer::kStockSinkAnswers) {
    return;  // as the vendor's own empty callback
  } else {
    switch (Answer::kEntry) {
      case ctpans::Entry::RequestId:
        g_ctpApiLog.Line("%s::%s, nRequestID=[%d]", Traits::kClassName, Answer::kName, nRequestID);
        break;
      case ctpans::Entry::Into:
        g_ctpApiLog.Line("%s::%s into!", Traits::kClassName, Answer::kName);
        break;
      case ctpans::Entry::Bare:
        g_ctpApiLog.Line("%s::%s", Traits::kClassName, Answer::kName);
        break;
    }
    CThostFtdcRspInfoFieldEx response;
    CopyRspInfo(response, pRspInfo);
    typename Answer::Client record;
    std::memset(&record, 0, sizeof record);
    if (vendor != nullptr) {
      ctpans::CopyFields(Answer::kCopied, *vendor, record, ClientConversions{*this});
      compute(*vendor, record);
      // The vendor's values, before any translation.
      if (g_ctpSettings.DetailWanted() && g_ctpApiLog.IsOpen()) WriteDetail<Answer>(*vendor);
    }
    if (m_pUserSpi == nullptr) return;

    typename Answer::Client* passed =
        vendor != nullptr || Answer::kAbsent == ctpans::Absent::Zeroed ? &record : nullptr;
    const bool last = Answer::kLast == ctpans::LastFlag::Always || bIsLast;
    // The slot's form says what the client hears: an answer, an error return or a return.
    using Slot = std::remove_const_t<decltype(Answer::kSlot)>;
    CThostFtdcTraderSpiEx& client = *m_pUserSpi;
    if constexpr (std::is_invocable_v<Slot, CThostFtdcTraderSpiEx&, decltype(passed), CThostFtdcRspInfoFieldEx*,
                                      int, bool>) {
      (client.*Answer::kSlot)(passed, &response, nRequestID, last);
    } else if constexpr (std::is_invocable_v<Slot, CThostFtdcTraderSpiEx&, decltype(passed),
                                             CThostFtdcRspInfoFieldEx*>) {
      (client.*Answer::kSlot)(passed, &response);
    } else {
      (client.*Answer::kSlot)(passed);
    }
  }
}

template <class Traits>
template <class Answer>
void CtpTraderSpiBase<Traits>::WriteDetail(const typename Answer::Vendor& vendor) const {
  if constexpr (requires { Answer::kShownFutures; }) {
    if constexpr (Traits::kStockSink) {
      g_ctpApiLog.Stamped("%s%s%s", Traits::kDetailPrefix, Answer::kName,
                          ctpans::ShownFields(Answer::kShownStock, vendor));
    } else {
      g_ctpApiLog.Stamped("%s%s%s%s", Traits::kDetailPrefix, Answer::kName,
                          ctpans::ShownFields(Answer::kShownFutures, vendor), Answer::kFuturesEnd);
    }
  } else {
    Answer::Detail({Traits::kClassName, Traits::kDetailPrefix}, vendor);
  }
}

// The callbacks that pass their answer as it is described: answers with response, request id
// and last-record flag, returns with the record alone, error returns with record and response.
#define CTP_PASS_RSP(callback, Desc)                                                                                \
  template <class Traits>                                                                                           \
  void CtpTraderSpiBase<Traits>::callback(typename ctpans::Desc::Vendor* pRecord, CThostFtdcRspInfoField* pRspInfo, \
                                          int nRequestID, bool bIsLast) {                                           \
    Pass<ctpans::Desc>(pRecord, pRspInfo, nRequestID, bIsLast);                                                     \
  }
#define CTP_PASS_RTN(callback, Desc)                                                \
  template <class Traits>                                                           \
  void CtpTraderSpiBase<Traits>::callback(typename ctpans::Desc::Vendor* pRecord) { \
    Pass<ctpans::Desc>(pRecord, nullptr, 0, false);                                 \
  }
#define CTP_PASS_ERR_RTN(callback, Desc)                                                                              \
  template <class Traits>                                                                                             \
  void CtpTraderSpiBase<Traits>::callback(typename ctpans::Desc::Vendor* pRecord, CThostFtdcRspInfoField* pRspInfo) { \
    Pass<ctpans::Desc>(pRecord, pRspInfo, 0, false);                                                                  \
  }

// Positions, instruments, settlement, rates, notices, investor, passwords, CFMMC
CTP_PASS_RSP(OnRspQryInvestorPosition, QryInvestorPosition)
CTP_PASS_RSP(OnRspQryInvestorPositionCombineDetail, QryInvestorPositionCombineDetail)
CTP_PASS_RTN(OnRtnInstrumentStatus, RtnInstrumentStatus)
CTP_PASS_RSP(OnRspSettlementInfoConfirm, SettlementInfoConfirm)
CTP_PASS_RSP(OnRspQrySettlementInfoConfirm, QrySettlementInfoConfirm)
CTP_PASS_RSP(OnRspQrySettlementInfo, QrySettlementInfo)
CTP_PASS_RSP(OnRspQryNotice, QryNotice)
CTP_PASS_RTN(OnRtnTradingNotice, RtnTradingNotice)
CTP_PASS_RSP(OnRspQryTradingNotice, QryTradingNotice)
CTP_PASS_RSP(OnRspQryInstrumentMarginRate, QryInstrumentMarginRate)
CTP_PASS_RSP(OnRspQryInstrumentCommissionRate, QryInstrumentCommissionRate)
CTP_PASS_RSP(OnRspQryOptionInstrCommRate, QryOptionInstrCommRate)
CTP_PASS_RSP(OnRspQryBrokerTradingParams, QryBrokerTradingParams)
CTP_PASS_RSP(OnRspQryOptionInstrTradeCost, QryOptionInstrTradeCost)
CTP_PASS_RSP(OnRspQryInvestor, QryInvestor)
CTP_PASS_RSP(OnRspUserPasswordUpdate, UserPasswordUpdate)
CTP_PASS_RSP(OnRspTradingAccountPasswordUpdate, TradingAccountPasswordUpdate)
CTP_PASS_RTN(OnRtnCFMMCTradingAccountToken, RtnCFMMCTradingAccountToken)
CTP_PASS_RSP(OnRspQueryCFMMCTradingAccountToken, QueryCFMMCTradingAccountToken)
CTP_PASS_RSP(OnRspQryCFMMCTradingAccountKey, QryCFMMCTradingAccountKey)

// Bank transfers
CTP_PASS_RSP(OnRspQryTransferBank, QryTransferBank)
CTP_PASS_RSP(OnRspQryContractBank, QryContractBank)
CTP_PASS_RTN(OnRtnFromBankToFutureByFuture, RtnFromBankToFutureByFuture)
CTP_PASS_RTN(OnRtnFromFutureToBankByFuture, RtnFromFutureToBankByFuture)
CTP_PASS_RTN(OnRtnQueryBankBalanceByFuture, RtnQueryBankBalanceByFuture)
CTP_PASS_ERR_RTN(OnErrRtnBankToFutureByFuture, ErrRtnBankToFutureByFuture)
CTP_PASS_ERR_RTN(OnErrRtnFutureToBankByFuture, ErrRtnFutureToBankByFuture)
CTP_PASS_ERR_RTN(OnErrRtnQueryBankBalanceByFuture, ErrRtnQueryBankBalanceByFuture)
CTP_PASS_RSP(OnRspFromBankToFutureByFuture, RspFromBankToFutureByFuture)
CTP_PASS_RSP(OnRspFromFutureToBankByFuture, RspFromFutureToBankByFuture)
CTP_PASS_RSP(OnRspQueryBankAccountMoneyByFuture, RspQueryBankAccountMoneyByFuture)
CTP_PASS_RSP(OnRspQryTransferSerial, QryTransferSerial)
CTP_PASS_RSP(OnRspQryAccountregister, QryAccountregister)

// Exercise, for-quote, parked orders
CTP_PASS_RSP(OnRspQryExecOrder, QryExecOrder)
CTP_PASS_RSP(OnRspExecOrderInsert, RspExecOrderInsert)
CTP_PASS_RSP(OnRspExecOrderAction, RspExecOrderAction)
CTP_PASS_RTN(OnRtnExecOrder, RtnExecOrder)
CTP_PASS_ERR_RTN(OnErrRtnExecOrderInsert, ErrRtnExecOrderInsert)
CTP_PASS_ERR_RTN(OnErrRtnExecOrderAction, ErrRtnExecOrderAction)
CTP_PASS_RSP(OnRspForQuoteInsert, RspForQuoteInsert)
CTP_PASS_RTN(OnRtnForQuoteRsp, RtnForQuoteRsp)
CTP_PASS_ERR_RTN(OnErrRtnForQuoteInsert, ErrRtnForQuoteInsert)
CTP_PASS_RSP(OnRspQryForQuote, QryForQuote)
CTP_PASS_RSP(OnRspParkedOrderInsert, RspParkedOrderInsert)
CTP_PASS_RSP(OnRspParkedOrderAction, RspParkedOrderAction)
CTP_PASS_RSP(OnRspRemoveParkedOrder, RspRemoveParkedOrder)
CTP_PASS_RSP(OnRspRemoveParkedOrderAction, RspRemoveParkedOrderAction)
CTP_PASS_RSP(OnRspQryParkedOrder, QryParkedOrder)
CTP_PASS_RSP(OnRspQryParkedOrderAction, QryParkedOrderAction)

#undef CTP_PASS_RSP
#undef CTP_PASS_RTN
#undef CTP_PASS_ERR_RTN
