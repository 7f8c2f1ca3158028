// The sink's connection and session callbacks, and the plain answers of AnswerTable.h; the order
// flow is in SpiOrderFlow.cpp.
#include "KsBridge/Kingstar/MyDFITCSpi.h"

#include <cstring>
#include <type_traits>

#include "AnswerTable.h"
#include "SinkResponse.h"
#include "Win32/NumberText.h"
#include "KsBridge/Common/ModuleObjects.h"
#include "KsBridge/Kingstar/TradeApi.h"
#include "Win32/FixedText.h"

namespace {

// The message every success response carries, written by SetSuccess.
constexpr const char* kSuccessText = "正确";

// A null info record counts as success; only a nonzero ErrorID fails, so ErrorID 0 with any
// message is a success.
bool Failed(const KingstarAPI::CThostFtdcRspInfoField* pRspInfo) { return pRspInfo != nullptr && pRspInfo->ErrorID != 0; }

// Used by the login and logout answers when the vendor reports no error; the record must already
// be zeroed, as only these two fields are written.
void SetSuccess(CThostFtdcRspInfoFieldEx& response) {
  response.ErrorID = 0;
  fixed_text::SetText(response.ErrorMsg, kSuccessText);
}

// Nothing of KsBridge's answers is translated on the way: the copies are plain.
struct NoConversions {};

}  // namespace

CMyDFITCSpi::~CMyDFITCSpi() = default;

// Forwarded only when a client spi is attached; nothing else changes here.
void CMyDFITCSpi::OnFrontConnected() {
  if (m_pUserSpi != nullptr) m_pUserSpi->OnFrontConnected();
}

// The login status survives a disconnection: after a reconnect requests go out again and the
// vendor decides.
void CMyDFITCSpi::OnFrontDisconnected(int nReason) {
  if (m_pUserSpi != nullptr) m_pUserSpi->OnFrontDisconnected(nReason);
}

// Both client records start zeroed, so the client always gets two valid pointers; when the vendor
// sends neither record the response stays all zero and reads as a success with an empty message.
void CMyDFITCSpi::OnRspUserLogin(KingstarAPI::CThostFtdcRspUserLoginField* pRspUserLogin,
                                 KingstarAPI::CThostFtdcRspInfoField* pRspInfo, int nRequestID, bool bIsLast) {
  CThostFtdcRspInfoFieldEx response;
  std::memset(&response, 0, sizeof response);
  CThostFtdcRspUserLoginFieldEx login;
  std::memset(&login, 0, sizeof login);
  // The vendor record is copied on failure too, so the client sees whatever the vendor filled in.
  if (pRspUserLogin != nullptr) {
    const KingstarAPI::CThostFtdcRspUserLoginField& vendor = *pRspUserLogin;
    reqfields::CopyText(login.TradingDay, vendor.TradingDay);
    reqfields::CopyText(login.LoginTime, vendor.LoginTime);
    reqfields::CopyText(login.BrokerID, vendor.BrokerID);
    reqfields::CopyText(login.UserID, vendor.UserID);
    reqfields::CopyText(login.SystemName, vendor.SystemName);
    reqfields::CopyText(login.SHFETime, vendor.SHFETime);
    reqfields::CopyText(login.DCETime, vendor.DCETime);
    reqfields::CopyText(login.CZCETime, vendor.CZCETime);
    reqfields::CopyText(login.FFEXTime, vendor.FFEXTime);
    // A failed login clears the owner's login status and passes the vendor's error on.
    if (Failed(pRspInfo)) {
      if (m_pOwner != nullptr) m_pOwner->SetLoginStatus(0);
      response = ResponseOf(pRspInfo);
    } else {
      // Every successful login reseeds the module's one session, whatever its user.
      g_ksInvestor.SetOrderRef(number_text::ParseLeadingDecimal<std::int64_t>(vendor.MaxOrderRef).value);
      // FrontID and SessionID are what the order flow reads back to key its insert answers and
      // error returns, so those are matched against the latest login's session.
      g_ksInvestor.SetFrontID(vendor.FrontID);
      g_ksInvestor.SetSessionID(vendor.SessionID);
      g_ksInvestor.SetUserID(vendor.UserID);
      g_ksInvestor.SetBrokerID(vendor.BrokerID);
      // The trading day is kept as a number that Parse in the order flow turns back into text; a
      // stored value of 0 or less makes Parse pass an empty day.
      m_tradingDay.store(number_text::ParseLeadingDecimal<int>(vendor.TradingDay).value, std::memory_order_relaxed);
      if (m_pOwner != nullptr) m_pOwner->SetLoginStatus(1);
      SetSuccess(response);
      g_ksApiLog.Detail(g_ksSettings.DetailWanted(), "OnRspUserLogin, BrokerID=%s, UserID=%s, MaxOrderRef=%s",
                        vendor.BrokerID, vendor.UserID, vendor.MaxOrderRef);
    }
  } else if (pRspInfo != nullptr) {
    // Without a login record, any info record clears the login status, even one whose ErrorID is
    // 0.
    if (m_pOwner != nullptr) m_pOwner->SetLoginStatus(0);
    response = ResponseOf(pRspInfo);
  }
  // Delivered whether or not the vendor sent anything, with the request id and last flag
  // unchanged.
  if (m_pUserSpi != nullptr) m_pUserSpi->OnRspUserLogin(&login, &response, nRequestID, bIsLast);
}

// Like the login answer, zeroed records always reach the client, but the login status is cleared
// only by a successful logout that carries a record.
void CMyDFITCSpi::OnRspUserLogout(KingstarAPI::CThostFtdcUserLogoutField* pUserLogout,
                                  KingstarAPI::CThostFtdcRspInfoField* pRspInfo, int nRequestID, bool bIsLast) {
  CThostFtdcRspInfoFieldEx response;
  std::memset(&response, 0, sizeof response);
  CThostFtdcUserLogoutFieldEx logout;
  std::memset(&logout, 0, sizeof logout);
  if (pUserLogout != nullptr) {
    reqfields::CopyText(logout.BrokerID, pUserLogout->BrokerID);
    reqfields::CopyText(logout.UserID, pUserLogout->UserID);
    // A failed logout leaves the login status as it was.
    if (Failed(pRspInfo)) {
      response = ResponseOf(pRspInfo);
    } else {
      if (m_pOwner != nullptr) m_pOwner->SetLoginStatus(0);
      SetSuccess(response);
      g_ksApiLog.Detail(g_ksSettings.DetailWanted(), "OnRspUserLogout, BrokerID=%s, UserID=%s",
                        pUserLogout->BrokerID, pUserLogout->UserID);
    }
  } else if (pRspInfo != nullptr) {
    // Without a logout record the status is left untouched, unlike the login answer.
    response = ResponseOf(pRspInfo);
  }
  if (m_pUserSpi != nullptr) m_pUserSpi->OnRspUserLogout(&logout, &response, nRequestID, bIsLast);
}

void CMyDFITCSpi::OnRspError(KingstarAPI::CThostFtdcRspInfoField* pRspInfo, int nRequestID, bool bIsLast) {
  // With no info record the response is all zero and the line below is skipped.
  const CThostFtdcRspInfoFieldEx response = ResponseOf(pRspInfo);
  if (pRspInfo != nullptr) {
    g_ksApiLog.Detail(g_ksSettings.DetailWanted(), "OnRspError, nRequestID=%d, ErrorID=%d, ErrorMsg=%s", nRequestID,
                      pRspInfo->ErrorID, pRspInfo->ErrorMsg);
  }
  if (m_pUserSpi != nullptr) m_pUserSpi->OnRspError(&response, nRequestID, bIsLast);
}

// Turns one vendor answer into its client form from the Answer description: Vendor and Client name
// the records, kCopied the fields to copy, kShown and kName the detail line, kAbsent what a
// missing record becomes, kIds the request id and last flag, kSlot the client method, and an
// optional Compute what a plain copy cannot fill.
template <class Answer>
void CMyDFITCSpi::Pass(const typename Answer::Vendor* vendor, const KingstarAPI::CThostFtdcRspInfoField* pRspInfo,
                       int nRequestID, bool bIsLast) {
  CThostFtdcRspInfoFieldEx response = ResponseOf(pRspInfo);
  typename Answer::Client record;
  // Zeroed so fields outside kCopied reach the client as zero.
  std::memset(&record, 0, sizeof record);
  if (vendor != nullptr) {
    ctpans::CopyFields(Answer::kCopied, *vendor, record, NoConversions{});
    // Compute runs only when the description defines it for these arguments, and after the copy,
    // so it can overwrite copied fields.
    if constexpr (requires { Answer::Compute(*vendor, record); }) Answer::Compute(*vendor, record);
    if (g_ksSettings.DetailWanted() && g_ksApiLog.IsOpen()) {
      g_ksApiLog.Detail(true, "%s%s", Answer::kName, ctpans::ShownFields(Answer::kShown, *vendor));
    }
  }
  // The copy and the detail line happen even without a client; only delivery needs one.
  if (m_pUserSpi == nullptr) return;

  // A missing vendor record reaches the client as null unless the description asks for a zeroed
  // record instead.
  const typename Answer::Client* passed =
      vendor != nullptr || Answer::kAbsent == ctpans::Absent::Zeroed ? &record : nullptr;
  // Descriptions not marked Vendor report request id 0, and ZeroLast ones also report last as
  // true: a vendor answer with id 7 and last false becomes id 0, last true.
  const int requestId = Answer::kIds == ksans::Ids::Vendor ? nRequestID : 0;
  const bool last = Answer::kIds == ksans::Ids::ZeroLast || bIsLast;
  // The slot's form says what the client hears: an answer, an error return or a return.
  using Slot = std::remove_const_t<decltype(Answer::kSlot)>;
  CThostFtdcTraderSpiEx& client = *m_pUserSpi;
  // The client slot's own signature picks the call: four arguments for an answer, record and
  // response for an error return, the record alone for a return.
  if constexpr (std::is_invocable_v<Slot, CThostFtdcTraderSpiEx&, decltype(passed), CThostFtdcRspInfoFieldEx*, int,
                                    bool>) {
    (client.*Answer::kSlot)(passed, &response, requestId, last);
  } else if constexpr (std::is_invocable_v<Slot, CThostFtdcTraderSpiEx&, decltype(passed),
                                           CThostFtdcRspInfoFieldEx*>) {
    (client.*Answer::kSlot)(passed, &response);
  } else {
    (client.*Answer::kSlot)(passed);
  }
}

// One line per answer: its vendor callback hands its record to Pass with its description.
#define KS_PASS_ANSWER(description, callback, Record)                                                       \
  void CMyDFITCSpi::callback(KingstarAPI::Record* p, KingstarAPI::CThostFtdcRspInfoField* r, int id, bool last) { \
    Pass<ksans::description>(p, r, id, last);                                                                \
  }
// Error returns carry no request id or last flag from the vendor, so Pass gets 0 and true.
#define KS_PASS_ERROR_RETURN(description, callback, Record)                                 \
  void CMyDFITCSpi::callback(KingstarAPI::Record* p, KingstarAPI::CThostFtdcRspInfoField* r) { \
    Pass<ksans::description>(p, r, 0, true);                                                 \
  }
// Returns carry no info record, so the response Pass builds is all zero.
#define KS_PASS_RETURN(description, callback, Record) \
  void CMyDFITCSpi::callback(KingstarAPI::Record* p) { Pass<ksans::description>(p, nullptr, 0, true); }

// Each line defines one vendor callback; the description name selects the ksans entry whose fields
// and slot Pass uses.
KS_PASS_ANSWER(QryInvestorPosition, OnRspQryInvestorPosition, CThostFtdcInvestorPositionField)
KS_PASS_ANSWER(QryTradingAccount, OnRspQryTradingAccount, CThostFtdcTradingAccountField)
KS_PASS_ANSWER(QryInstrument, OnRspQryInstrument, CThostFtdcInstrumentField)
KS_PASS_ANSWER(SettlementInfoConfirm, OnRspSettlementInfoConfirm, CThostFtdcSettlementInfoConfirmField)
KS_PASS_ANSWER(QrySettlementInfoConfirm, OnRspQrySettlementInfoConfirm, CThostFtdcSettlementInfoConfirmField)
KS_PASS_ANSWER(QrySettlementInfo, OnRspQrySettlementInfo, CThostFtdcSettlementInfoField)
KS_PASS_RETURN(InstrumentStatus, OnRtnInstrumentStatus, CThostFtdcInstrumentStatusField)
KS_PASS_ANSWER(QryTransferBank, OnRspQryTransferBank, CThostFtdcTransferBankField)
KS_PASS_ANSWER(QryContractBank, OnRspQryContractBank, CThostFtdcContractBankField)
KS_PASS_RETURN(RtnFromBankToFutureByFuture, OnRtnFromBankToFutureByFuture, CThostFtdcRspTransferField)
KS_PASS_RETURN(RtnFromFutureToBankByFuture, OnRtnFromFutureToBankByFuture, CThostFtdcRspTransferField)
KS_PASS_RETURN(RtnQueryBankBalanceByFuture, OnRtnQueryBankBalanceByFuture, CThostFtdcNotifyQueryAccountField)
KS_PASS_ERROR_RETURN(ErrRtnBankToFutureByFuture, OnErrRtnBankToFutureByFuture, CThostFtdcReqTransferField)
KS_PASS_ERROR_RETURN(ErrRtnFutureToBankByFuture, OnErrRtnFutureToBankByFuture, CThostFtdcReqTransferField)
KS_PASS_ERROR_RETURN(ErrRtnQueryBankBalanceByFuture, OnErrRtnQueryBankBalanceByFuture,
                     CThostFtdcReqQueryAccountField)
KS_PASS_ANSWER(FromBankToFutureByFuture, OnRspFromBankToFutureByFuture, CThostFtdcReqTransferField)
KS_PASS_ANSWER(FromFutureToBankByFuture, OnRspFromFutureToBankByFuture, CThostFtdcReqTransferField)
KS_PASS_ANSWER(QueryBankAccountMoneyByFuture, OnRspQueryBankAccountMoneyByFuture, CThostFtdcReqQueryAccountField)
KS_PASS_ANSWER(QryTransferSerial, OnRspQryTransferSerial, CThostFtdcTransferSerialField)
KS_PASS_ANSWER(QryExecOrder, OnRspQryExecOrder, CThostFtdcExecOrderField)
KS_PASS_ANSWER(ExecOrderInsert, OnRspExecOrderInsert, CThostFtdcInputExecOrderField)
KS_PASS_ANSWER(ExecOrderAction, OnRspExecOrderAction, CThostFtdcInputExecOrderActionField)
KS_PASS_RETURN(RtnExecOrder, OnRtnExecOrder, CThostFtdcExecOrderField)
KS_PASS_ERROR_RETURN(ErrRtnExecOrderInsert, OnErrRtnExecOrderInsert, CThostFtdcInputExecOrderField)
KS_PASS_ERROR_RETURN(ErrRtnExecOrderAction, OnErrRtnExecOrderAction, CThostFtdcExecOrderActionField)

#undef KS_PASS_ANSWER
#undef KS_PASS_ERROR_RETURN
#undef KS_PASS_RETURN
