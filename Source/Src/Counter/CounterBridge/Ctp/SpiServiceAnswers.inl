// The bank-transfer, exercise, for-quote and parked-order answers of the CTP sinks; included at
// the end of TraderSpiBase.h. Each callback relays its answer as its description in
// ServiceAnswerTable.h says; the stock sink on counter type 5 also translates the instrument id
// and the hedge flags the description marks.
#include <cstring>
#include <string>

#include "Ctp/ServiceAnswerTable.h"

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
      ctpfields::CopyText(to, vendorFlags);
    }
  }
};

template <class Traits>
template <class Answer, class Call>
void CtpTraderSpiBase<Traits>::Relay(const typename Answer::Vendor* vendor, const CThostFtdcRspInfoField* info,
                                     int nRequestID, Call call) {
  if constexpr (Traits::kStockSink && !Answer::kStockSinkAnswers) {
    return;  // as the vendor's own empty callback
  } else {
    switch (Answer::kEntry) {
      case ctpsvc::Entry::RequestId:
        g_ctpApiLog.Line("%s::%s, nRequestID=[%d]", Traits::kClassName, Answer::kName, nRequestID);
        break;
      case ctpsvc::Entry::Into:
        g_ctpApiLog.Line("%s::%s into!", Traits::kClassName, Answer::kName);
        break;
      case ctpsvc::Entry::Bare:
        g_ctpApiLog.Line("%s::%s", Traits::kClassName, Answer::kName);
        break;
    }

    typename Answer::Client record;
    std::memset(&record, 0, sizeof record);
    CThostFtdcRspInfoFieldEx response;
    std::memset(&response, 0, sizeof response);
    if (info != nullptr) {
      response.ErrorID = info->ErrorID;
      ctpfields::CopyText(response.ErrorMsg, info->ErrorMsg);
      ErrorLine(*info);
    }

    if (vendor == nullptr) {
      if (m_pUserSpi != nullptr) {
        call(*m_pUserSpi, Answer::kAbsent == ctpsvc::Absent::Null ? nullptr : &record, &response);
      }
      return;
    }

    ctpanswer::CopyFields(Answer::kCopied, *vendor, record, ClientConversions{*this});
    if (g_ctpSettings.DetailWanted() && g_ctpApiLog.IsOpen()) {
      // The vendor's values, before any translation.
      if constexpr (Traits::kStockSink) {
        g_ctpApiLog.Stamped("%s%s%s", Traits::kDetailPrefix, Answer::kName,
                            ctpanswer::ShownFields(Answer::kShownStock, *vendor));
      } else {
        g_ctpApiLog.Stamped("%s%s%s%s", Traits::kDetailPrefix, Answer::kName,
                            ctpanswer::ShownFields(Answer::kShownFutures, *vendor), Answer::kFuturesEnd);
      }
    }
    if (m_pUserSpi != nullptr) call(*m_pUserSpi, &record, &response);
  }
}

#define CTP_RELAY_RSP(callback, Desc)                                                                           \
  template <class Traits>                                                                                      \
  void CtpTraderSpiBase<Traits>::callback(typename ctpsvc::Desc::Vendor* pRecord, CThostFtdcRspInfoField* pRspInfo, \
                                          int nRequestID, bool bIsLast) {                                      \
    Relay<ctpsvc::Desc>(pRecord, pRspInfo, nRequestID,                                                         \
                        [&](CThostFtdcTraderSpiEx& client, const ctpsvc::Desc::Client* record,                 \
                            const CThostFtdcRspInfoFieldEx* response) {                                        \
                          client.callback(record, response, nRequestID, bIsLast);                             \
                        });                                                                                    \
  }
#define CTP_RELAY_RTN(callback, Desc)                                                                          \
  template <class Traits>                                                                                     \
  void CtpTraderSpiBase<Traits>::callback(typename ctpsvc::Desc::Vendor* pRecord) {                           \
    Relay<ctpsvc::Desc>(pRecord, nullptr, 0,                                                                  \
                        [](CThostFtdcTraderSpiEx& client, const ctpsvc::Desc::Client* record,                 \
                           const CThostFtdcRspInfoFieldEx*) { client.callback(record); });                    \
  }
#define CTP_RELAY_ERR(callback, Desc)                                                                          \
  template <class Traits>                                                                                     \
  void CtpTraderSpiBase<Traits>::callback(typename ctpsvc::Desc::Vendor* pRecord, CThostFtdcRspInfoField* pRspInfo) { \
    Relay<ctpsvc::Desc>(pRecord, pRspInfo, 0,                                                                 \
                        [](CThostFtdcTraderSpiEx& client, const ctpsvc::Desc::Client* record,                 \
                           const CThostFtdcRspInfoFieldEx* response) { client.callback(record, response); });  \
  }

CTP_RELAY_RSP(OnRspQryTransferBank, QryTransferBank)
CTP_RELAY_RSP(OnRspQryContractBank, QryContractBank)
CTP_RELAY_RTN(OnRtnFromBankToFutureByFuture, RtnFromBankToFutureByFuture)
CTP_RELAY_RTN(OnRtnFromFutureToBankByFuture, RtnFromFutureToBankByFuture)
CTP_RELAY_RTN(OnRtnQueryBankBalanceByFuture, RtnQueryBankBalanceByFuture)
CTP_RELAY_ERR(OnErrRtnBankToFutureByFuture, ErrRtnBankToFutureByFuture)
CTP_RELAY_ERR(OnErrRtnFutureToBankByFuture, ErrRtnFutureToBankByFuture)
CTP_RELAY_ERR(OnErrRtnQueryBankBalanceByFuture, ErrRtnQueryBankBalanceByFuture)
CTP_RELAY_RSP(OnRspFromBankToFutureByFuture, RspFromBankToFutureByFuture)
CTP_RELAY_RSP(OnRspFromFutureToBankByFuture, RspFromFutureToBankByFuture)
CTP_RELAY_RSP(OnRspQueryBankAccountMoneyByFuture, RspQueryBankAccountMoneyByFuture)
CTP_RELAY_RSP(OnRspQryTransferSerial, QryTransferSerial)
CTP_RELAY_RSP(OnRspQryAccountregister, QryAccountregister)

CTP_RELAY_RSP(OnRspQryExecOrder, QryExecOrder)
CTP_RELAY_RSP(OnRspExecOrderInsert, RspExecOrderInsert)
CTP_RELAY_RSP(OnRspExecOrderAction, RspExecOrderAction)
CTP_RELAY_RTN(OnRtnExecOrder, RtnExecOrder)
CTP_RELAY_ERR(OnErrRtnExecOrderInsert, ErrRtnExecOrderInsert)
CTP_RELAY_ERR(OnErrRtnExecOrderAction, ErrRtnExecOrderAction)

CTP_RELAY_RSP(OnRspForQuoteInsert, RspForQuoteInsert)
CTP_RELAY_RTN(OnRtnForQuoteRsp, RtnForQuoteRsp)
CTP_RELAY_ERR(OnErrRtnForQuoteInsert, ErrRtnForQuoteInsert)
CTP_RELAY_RSP(OnRspQryForQuote, QryForQuote)
CTP_RELAY_RSP(OnRspParkedOrderInsert, RspParkedOrderInsert)
CTP_RELAY_RSP(OnRspParkedOrderAction, RspParkedOrderAction)
CTP_RELAY_RSP(OnRspRemoveParkedOrder, RspRemoveParkedOrder)
CTP_RELAY_RSP(OnRspRemoveParkedOrderAction, RspRemoveParkedOrderAction)
CTP_RELAY_RSP(OnRspQryParkedOrder, QryParkedOrder)
CTP_RELAY_RSP(OnRspQryParkedOrderAction, QryParkedOrderAction)

#undef CTP_RELAY_RSP
#undef CTP_RELAY_RTN
#undef CTP_RELAY_ERR
