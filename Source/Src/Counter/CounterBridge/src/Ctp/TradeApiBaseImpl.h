/*
 * Implements a template trade adapter that turns client "Ex" request records into zeroed vendor
 * structs and passes them to a vendor trader object that Init creates. Most requests take the
 * table-driven path through Send: an entry log line, Refusal (vendor object, record, login), a
 * field copy from the request's table, a request-specific prepare step, an optional detail log and
 * a call through the request's member pointer. Order insert and cancel are written out because
 * they use the account's session, found in the global investor map, for order references and id
 * maps. RegisterFront and RegisterSpi must come before Init, and any request made before Init
 * returns kNoApi. The traits choose the per-adapter behaviour.
 */
#pragma once
// The member definitions of CtpTradeApiBase. Only the source file of each adapter includes them,
// where it instantiates the template for its traits; every other unit sees the declarations and the
// adapters' extern template declarations. (The shared-adapter test, which instantiates the body
// over traits of its own, is the one unit outside the library that reaches it.)
#include <charconv>
#include <cstdint>
#include <cstring>
#include <string>

#include "CounterBridge/Common/FrontAddress.h"
#include "CounterBridge/Common/ModuleObjects.h"
#include "CounterBridge/Common/OrderKeys.h"
#include "CounterBridge/Ctp/ConfigCtp.h"
#include "CounterBridge/Ctp/RequestTable.h"
#include "CounterBridge/Ctp/TradeApiBase.h"
#include "Win32/Files.h"

namespace ctpadapter {

// Refusal returns these in its check order: no vendor object, null record, not logged in. The
// request methods return them in place of the vendor's result.
inline constexpr int kNoApi = -11;
inline constexpr int kNoRecord = -12;
inline constexpr int kNotLoggedIn = -13;

// The decimal text of `value` in a vendor text field.
template <std::size_t N>
void WriteDecimal(char (&field)[N], int value) {
  // Sixteen chars hold the text of any int (at most eleven, as in "-2147483648"), so to_chars
  // cannot run out of room. For example, 42 becomes the two chars "42", with no terminator, passed
  // on as a view.
  char digits[16];
  const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
  reqfields::CopyText(field, std::string_view(digits, static_cast<std::size_t>(end - digits)));
}

}  // namespace ctpadapter

template <class Traits>
CtpTradeApiBase<Traits>::CtpTradeApiBase() {
  // The adapter starts reported as disconnected, with empty account, broker and password, until
  // Init and a login fill them.
  m_sink.Status().SetDisconnected(this);
  SetAccount("");
  SetBrokerID("");
  SetPassword("");
}

template <class Traits>
CtpTradeApiBase<Traits>::~CtpTradeApiBase() {
  // The vendor object is dropped in the destructor body, before the members, the sink among them,
  // are destroyed.
  m_pTraderApi.reset();
}

template <class Traits>
void CtpTradeApiBase<Traits>::Release() {
  // The object destroys itself, so it must have been made with new and must not be used after this
  // call.
  delete this;
}

template <class Traits>
int CtpTradeApiBase<Traits>::Init(CString strFlowPath) {
  // The switches are read first because EnableLog decides whether the log opens. A log that fails
  // to open ends Init with -1 before any vendor object is touched.
  g_ctpSettings.ReadSwitches();
  if (g_ctpSettings.EnableLog() == 1 && !g_ctpApiLog.Open("log", "counterbridge_api", true)) return -1;

  // Made when missing; the vendor library itself deals with a flow directory it cannot use.
  CreateDirectoryA(strFlowPath.GetString(), nullptr);

  // The product info is logged even when reading it fails. A failure then returns -1 and leaves
  // any vendor object from an earlier Init in place.
  const bool hasProductInfo = g_ctpSettings.ReadUserProductInfo();
  g_ctpApiLog.Stamped("%s::Init, GetPrivateProfileString(g_acUserProductInfo=[%s])", Traits::kClassName,
                      g_acUserProductInfo);
  if (!hasProductInfo) return -1;

  g_errMsgMap.Load();
  g_ctpSettings.ReadTopicTypes();

  // A repeated Init destroys the earlier vendor object and clears the sink's pointer to it. If the
  // new create fails, both stay empty and later requests get kNoApi.
  m_pTraderApi.reset();
  m_sink.SetTraderApi(nullptr);
  // The vendor takes the flow directory with a trailing separator; an empty one stays the
  // current directory rather than becoming the root.
  std::string flowPath = strFlowPath.str();
  if (!flowPath.empty()) flowPath += '/';
  m_pTraderApi.reset(CThostFtdcTraderApi::CreateFtdcTraderApi(flowPath.c_str()));
  if (!m_pTraderApi) return -1;

  // The sink receives the vendor object, this adapter and the user's spi only here, so a
  // RegisterSpi made after Init never reaches the sink.
  m_sink.SetTraderApi(m_pTraderApi.get());
  m_sink.SetOwner(this);
  m_sink.SetUserSpi(m_pUserSpi);

  m_pTraderApi->RegisterSpi(&m_sink);
  m_pTraderApi->SubscribePublicTopic(static_cast<THOST_TE_RESUME_TYPE>(g_ctpSettings.PublicTopicType()));
  m_pTraderApi->SubscribePrivateTopic(static_cast<THOST_TE_RESUME_TYPE>(g_ctpSettings.PrivateTopicType()));

  // The address stored by RegisterFront is copied into a local 260-byte buffer, logged, and then
  // handed to the vendor before it starts.
  char acAddr[260];
  reqfields::CopyText(acAddr, m_szFrontAddress);
  g_ctpApiLog.Stamped("%s::Init, RegisterFront(acAddr=[%s])", Traits::kClassName, acAddr);
  m_pTraderApi->RegisterFront(acAddr);
  m_pTraderApi->Init();
  // A result of 0 means only that the vendor object was made and started.
  return 0;
}

template <class Traits>
int CtpTradeApiBase<Traits>::Join() {
  // Nothing is waited for here. Join closes the log when logging is on and reports whether Init
  // made a vendor object (0) or not (-1).
  if (g_ctpSettings.EnableLog() == 1) g_ctpApiLog.Close();
  return m_pTraderApi ? 0 : -1;
}

template <class Traits>
void CtpTradeApiBase<Traits>::RegisterFront(const char* pszFrontAddress) {
  // strnlen stops at the field size, so an unterminated or overlong address is read no further
  // than the field can hold. A null pointer stores empty text. Init and GetFrontAddress read the
  // stored value.
  reqfields::CopyText(m_szFrontAddress,
                      pszFrontAddress ? std::string_view(pszFrontAddress, strnlen(pszFrontAddress, sizeof m_szFrontAddress))
                                      : std::string_view());
}

template <class Traits>
void CtpTradeApiBase<Traits>::RegisterSpi(CThostFtdcTraderSpiEx* pSpi) {
  // The spi is only stored here and is passed to the sink at the next Init.
  m_pUserSpi = pSpi;
}

// Accepted and ignored.
template <class Traits>
void CtpTradeApiBase<Traits>::Reserved5(int) {}

// ---------------------------------------------------------------------------------------------
// The request mechanism

template <class Traits>
void CtpTradeApiBase<Traits>::EntryLine(std::string_view operation, int nRequestID) const {
  // Every request logs its name and request id on entry, before any check, so refused requests
  // also appear in the log.
  g_ctpApiLog.Line("%s::%s, nRequestID=[%d]", Traits::kClassName, operation, nRequestID);
}

template <class Traits>
int CtpTradeApiBase<Traits>::Refusal(const void* record, bool needsLogin) const {
  // The checks run in this order, so a null record sent before Init reports kNoApi, not kNoRecord.
  // The login test applies only when needsLogin is true.
  if (!m_pTraderApi) return ctpadapter::kNoApi;
  if (record == nullptr) return ctpadapter::kNoRecord;
  if (needsLogin && !m_sink.Status().LoggedIn()) return ctpadapter::kNotLoggedIn;
  return 0;
}

template <class Traits>
int CtpTradeApiBase<Traits>::CheckOnly(std::string_view operation, const void* record, int nRequestID) const {
  // Logs and runs the full check with login required, but sends nothing; 0 means the request would
  // have passed.
  EntryLine(operation, nRequestID);
  return Refusal(record, true);
}

template <class Traits>
template <class Request>
constexpr bool CtpTradeApiBase<Traits>::NeedsLogin() {
  // A PasswordUpdate guard needs login only if the traits say so. The trailing true covers any
  // guard value outside the three cases.
  switch (Request::kLoginGuard) {
    case ctpreq::LoginGuard::Required:
      return true;
    case ctpreq::LoginGuard::NotRequired:
      return false;
    case ctpreq::LoginGuard::PasswordUpdate:
      return Traits::kPasswordUpdatesNeedLogin;
  }
  return true;
}

template <class Traits>
template <class Request, class Prepare>
int CtpTradeApiBase<Traits>::Send(const typename Request::Client* record, int nRequestID, Prepare prepare,
                                  bool detailNamesClass) {
  EntryLine(Request::kName, nRequestID);
  // A nonzero refusal code is returned as it is, and nothing is built or sent.
  if (const int refused = Refusal(record, NeedsLogin<Request>())) return refused;

  // The vendor struct starts zeroed, so any field that is neither in kCopied nor set by prepare
  // goes out as zero. Prepare runs after the copy and may overwrite copied fields.
  typename Request::Vendor request{};
  reqfields::CopyFields(Request::kCopied, *record, request);
  prepare(*record, request);

  // The fields are formatted only when detail is wanted and the log is open. detailNamesClass
  // decides whether the class name prefixes the request name.
  if (g_ctpSettings.DetailWanted() && g_ctpApiLog.IsOpen()) {
    const std::string fields = reqfields::LoggedFields(Request::kLogged, request);
    if (detailNamesClass) {
      g_ctpApiLog.Stamped("%s::%s%s", Traits::kClassName, Request::kName, fields);
    } else {
      g_ctpApiLog.Stamped("%s%s", Request::kName, fields);
    }
  }
  // kSend is the vendor member function for this request, called through its pointer. Its result
  // is returned unchanged.
  return (m_pTraderApi.get()->*Request::kSend)(&request, nRequestID);
}

template <class Traits>
template <class Request>
int CtpTradeApiBase<Traits>::Send(const typename Request::Client* record, int nRequestID) {
  // Uses a prepare step that does nothing, for requests whose vendor struct needs only the copied
  // fields.
  return Send<Request>(record, nRequestID, [](const auto&, auto&) {});
}

template <class Traits>
CInvestor* CtpTradeApiBase<Traits>::Session() const {
  // The account field need not be terminated, so it is copied into a zeroed buffer one byte longer
  // before the lookup. A null result means this account has no session.
  char account[sizeof m_szAccount + 1] = {};
  std::memcpy(account, m_szAccount, sizeof m_szAccount);
  return g_mapInvestor.Find(account);
}

// ---------------------------------------------------------------------------------------------
// Session and orders

template <class Traits>
int CtpTradeApiBase<Traits>::ReqUserLogin(const CThostFtdcReqUserLoginFieldEx* pReqUserLogin, int nRequestID) {
  // Prepare fills in the product info read by Init and stores the client's password. This runs
  // after the refusal checks but before the vendor call, so the password is kept even when that
  // call fails.
  return Send<ctpreq::UserLogin>(pReqUserLogin, nRequestID, [this](const auto& client, auto& request) {
    reqfields::CopyText(request.UserProductInfo, g_acUserProductInfo);
    SetPassword(client.Password);  // keeps at most 19 characters
  });
}

template <class Traits>
int CtpTradeApiBase<Traits>::ReqUserLogout(const CThostFtdcUserLogoutFieldEx* pUserLogout, int nRequestID) {
  return Send<ctpreq::UserLogout>(pUserLogout, nRequestID);
}

template <class Traits>
int CtpTradeApiBase<Traits>::ReqUserPasswordUpdate(const CThostFtdcUserPasswordUpdateFieldEx* pUserPasswordUpdate,
                                                   int nRequestID) {
  return Send<ctpreq::UserPasswordUpdate>(pUserPasswordUpdate, nRequestID);
}

template <class Traits>
int CtpTradeApiBase<Traits>::ReqTradingAccountPasswordUpdate(
    const CThostFtdcTradingAccountPasswordUpdateFieldEx* pTradingAccountPasswordUpdate, int nRequestID) {
  // Takes the plain send path, but the traits choose whether its detail line names the class.
  return Send<ctpreq::TradingAccountPasswordUpdate>(pTradingAccountPasswordUpdate, nRequestID,
                                                    [](const auto&, auto&) {},
                                                    Traits::kAccountPasswordDetailNamesClass);
}

// The order gets the next reference of the account's session, and the session maps the order's
// key back to the client's local id for the answers.
template <class Traits>
int CtpTradeApiBase<Traits>::ReqOrderInsert(const CThostFtdcInputOrderFieldEx* pInputOrder, int nRequestID) {
  using Request = ctpreq::OrderInsert;
  // Written out rather than sent through Send because it needs the session. Login is always
  // required here, whatever the request's guard says.
  EntryLine(Request::kName, nRequestID);
  if (const int refused = Refusal(pInputOrder, true)) return refused;
  // A logout or failed login answer may have emptied the account since the login test.
  CInvestor* session = Session();
  if (session == nullptr) return ctpadapter::kNotLoggedIn;

  // The vendor order starts zeroed and receives the table-copied fields; OrderRef is then
  // overwritten from the session.
  CThostFtdcInputOrderField order{};
  reqfields::CopyFields(Request::kCopied, *pInputOrder, order);
  // The next reference is read as a 32-bit unsigned value, then as an int, and written as decimal
  // text; a reference of 15 becomes OrderRef "15".
  ctpadapter::WriteDecimal(order.OrderRef, static_cast<int>(static_cast<std::uint32_t>(session->GetNextOrderRef())));

  // The key joins the session's front and session ids with the reference just written, and it is
  // added to the session's map before the vendor call.
  CTHKey key{};
  key.FrontID = session->GetFrontID();
  key.SessionID = session->GetSessionID();
  reqfields::CopyText(key.OrderRef, order.OrderRef);
  CTEKey identity{};
  reqfields::CopyText(identity.m_szTEKey, pInputOrder->OrderLocalID);
  reqfields::CopyText(identity.ExchangeID, pInputOrder->ExchangeID);
  session->GetIDMap().Add(key, identity);  // an order without a local id is sent unmapped

  // The detail line shows the struct as sent. Its RequestID is the struct's own field, not
  // nRequestID, and only the first char of each combined flag field is printed.
  g_ctpApiLog.Detail(g_ctpSettings.DetailWanted(),
                     "ReqOrderInsert, BrokerID=%s, InvestorID=%s, OrderRef=%s;  RequestID=%d; InstrumentID=%s, "
                     "OrderPriceType=%c; Direction=%c, CombOffsetFlag=%c, CombHedgeFlag=%c; LimitPrice=%f, "
                     "VolumeTotalOriginal=%d, TimeCondition=%c; GTDDate=%s,  VolumeCondition=%c, MinVolume=%d, "
                     "ContingentCondition=%c; StopPrice=%f, ForceCloseReason=%c, IsAutoSuspend=%d,  "
                     "UserForceClose=%d",
                     order.BrokerID, order.InvestorID, order.OrderRef, order.RequestID, order.InstrumentID,
                     order.OrderPriceType, order.Direction, order.CombOffsetFlag[0], order.CombHedgeFlag[0],
                     order.LimitPrice, order.VolumeTotalOriginal, order.TimeCondition, order.GTDDate,
                     order.VolumeCondition, order.MinVolume, order.ContingentCondition, order.StopPrice,
                     order.ForceCloseReason, order.IsAutoSuspend, order.UserForceClose);
  // The id mapping stays in place even when the vendor returns nonzero.
  return m_pTraderApi->ReqOrderInsert(&order, nRequestID);
}

// The cancel finds the order's key again by its local id (an unknown one goes out by ExchangeID
// and OrderSysID alone) and records the action for its answers.
template <class Traits>
int CtpTradeApiBase<Traits>::ReqOrderAction(const CThostFtdcInputOrderActionFieldEx* pInputOrderAction,
                                            int nRequestID) {
  using Request = ctpreq::OrderAction;
  // Follows the same written-out path and session test as ReqOrderInsert.
  EntryLine(Request::kName, nRequestID);
  if (const int refused = Refusal(pInputOrderAction, true)) return refused;
  CInvestor* session = Session();
  if (session == nullptr) return ctpadapter::kNotLoggedIn;

  CThostFtdcInputOrderActionField action{};
  reqfields::CopyFields(Request::kCopied, *pInputOrderAction, action);

  // The local id is copied into a std::string so the lookup gets terminated text even when the
  // field fills its whole array.
  const std::string localId(reqfields::TextOf(pInputOrderAction->OrderLocalID));
  CTHKey key{};
  if (session->GetIDMap().FindByOrderLocalID(localId.c_str(), key)) {
    action.FrontID = key.FrontID;
    action.SessionID = key.SessionID;
    reqfields::CopyText(action.OrderRef, key.OrderRef);
  }

  // The action is recorded under its exchange and system ids before the vendor call, whether or
  // not the local id was found.
  ST_OrderID identity{};
  reqfields::CopyText(identity.m_szTEKey, pInputOrderAction->OrderLocalID);
  reqfields::CopyText(identity.ExchangeID, pInputOrderAction->ExchangeID);
  reqfields::CopyText(identity.OrderSysID, pInputOrderAction->OrderSysID);
  session->GetOrderActionIDMap().Add(OrderActionKey(identity.ExchangeID, identity.OrderSysID), identity);

  g_ctpApiLog.Detail(g_ctpSettings.DetailWanted(),
                     "ReqOrderAction, OrderActionRef=%d, RequestID=%d, InstrumentID=%s, ExchangeID=%s, "
                     "OrderSysID=%s, ActionFlag=%c, FrontID=%d, SessionID=%d, OrderRef=%s",
                     action.OrderActionRef, action.RequestID, action.InstrumentID, action.ExchangeID,
                     action.OrderSysID, action.ActionFlag, action.FrontID, action.SessionID, action.OrderRef);
  return m_pTraderApi->ReqOrderAction(&action, nRequestID);
}

template <class Traits>
int CtpTradeApiBase<Traits>::ReqExecOrderInsert(const CThostFtdcInputExecOrderFieldEx* pInputExecOrder,
                                                int nRequestID) {
  // ExecOrderRef becomes the request id in decimal, overwriting whatever the copy left there;
  // request 7 gives "7".
  return Send<ctpreq::ExecOrderInsert>(pInputExecOrder, nRequestID, [nRequestID](const auto&, auto& request) {
    ctpadapter::WriteDecimal(request.ExecOrderRef, nRequestID);
  });
}

template <class Traits>
int CtpTradeApiBase<Traits>::ReqExecOrderAction(const CThostFtdcInputExecOrderActionFieldEx* pInputExecOrderAction,
                                                int nRequestID) {
  return Send<ctpreq::ExecOrderAction>(pInputExecOrderAction, nRequestID);
}

template <class Traits>
int CtpTradeApiBase<Traits>::ReqParkedOrderInsert(const CThostFtdcParkedOrderFieldEx* pParkedOrder, int nRequestID) {
  return Send<ctpreq::ParkedOrderInsert>(pParkedOrder, nRequestID);
}

template <class Traits>
int CtpTradeApiBase<Traits>::ReqParkedOrderAction(const CThostFtdcParkedOrderActionFieldEx* pParkedOrderAction,
                                                  int nRequestID) {
  return Send<ctpreq::ParkedOrderAction>(pParkedOrderAction, nRequestID);
}

// ---------------------------------------------------------------------------------------------
// Plain translations

#define CTP_PLAIN_REQUEST(operation, description, client)                                     \
  template <class Traits>                                                              \
  int CtpTradeApiBase<Traits>::operation(const client* pRecord, int nRequestID) {      \
    return Send<ctpreq::description>(pRecord, nRequestID);                                    \
  }

// Each line defines a method that only forwards its record to Send with the named request
// description. Login need and logged fields therefore come from that description.
CTP_PLAIN_REQUEST(ReqQryOrder, QryOrder, CThostFtdcQryOrderFieldEx)
CTP_PLAIN_REQUEST(ReqQryTrade, QryTrade, CThostFtdcQryTradeFieldEx)
CTP_PLAIN_REQUEST(ReqQryInvestorPosition, QryInvestorPosition, CThostFtdcQryInvestorPositionFieldEx)
CTP_PLAIN_REQUEST(ReqQryInvestorPositionCombineDetail, QryInvestorPositionCombineDetail,
                  CThostFtdcQryInvestorPositionCombineDetailFieldEx)
CTP_PLAIN_REQUEST(ReqQryTradingAccount, QryTradingAccount, CThostFtdcQryTradingAccountFieldEx)
CTP_PLAIN_REQUEST(ReqQryInvestorPositionDetail, QryInvestorPositionDetail, CThostFtdcQryInvestorPositionDetailFieldEx)
CTP_PLAIN_REQUEST(ReqQryInstrument, QryInstrument, CThostFtdcQryInstrumentFieldEx)
CTP_PLAIN_REQUEST(ReqSettlementInfoConfirm, SettlementInfoConfirm, CThostFtdcSettlementInfoConfirmFieldEx)
CTP_PLAIN_REQUEST(ReqQrySettlementInfoConfirm, QrySettlementInfoConfirm, CThostFtdcQrySettlementInfoConfirmFieldEx)
CTP_PLAIN_REQUEST(ReqQrySettlementInfo, QrySettlementInfo, CThostFtdcQrySettlementInfoFieldEx)
CTP_PLAIN_REQUEST(ReqQryTransferBank, QryTransferBank, CThostFtdcQryTransferBankFieldEx)
CTP_PLAIN_REQUEST(ReqQryContractBank, QryContractBank, CThostFtdcQryContractBankFieldEx)
CTP_PLAIN_REQUEST(ReqFromBankToFutureByFuture, FromBankToFutureByFuture, CThostFtdcReqTransferFieldEx)
CTP_PLAIN_REQUEST(ReqFromFutureToBankByFuture, FromFutureToBankByFuture, CThostFtdcReqTransferFieldEx)
CTP_PLAIN_REQUEST(ReqQueryBankAccountMoneyByFuture, QueryBankAccountMoneyByFuture, CThostFtdcReqQueryAccountFieldEx)
CTP_PLAIN_REQUEST(ReqQryTransferSerial, QryTransferSerial, CThostFtdcQryTransferSerialFieldEx)
CTP_PLAIN_REQUEST(ReqQryAccountregister, QryAccountregister, CThostFtdcQryAccountregisterFieldEx)
CTP_PLAIN_REQUEST(ReqQryExecOrder, QryExecOrder, CThostFtdcQryExecOrderFieldEx)
CTP_PLAIN_REQUEST(ReqQryNotice, QryNotice, CThostFtdcQryNoticeFieldEx)
CTP_PLAIN_REQUEST(ReqQryTradingNotice, QryTradingNotice, CThostFtdcQryTradingNoticeFieldEx)
CTP_PLAIN_REQUEST(ReqQryInstrumentMarginRate, QryInstrumentMarginRate, CThostFtdcQryInstrumentMarginRateFieldEx)
CTP_PLAIN_REQUEST(ReqQryInstrumentCommissionRate, QryInstrumentCommissionRate,
                  CThostFtdcQryInstrumentCommissionRateFieldEx)
CTP_PLAIN_REQUEST(ReqQryOptionInstrCommRate, QryOptionInstrCommRate, CThostFtdcQryOptionInstrCommRateFieldEx)
CTP_PLAIN_REQUEST(ReqQryBrokerTradingParams, QryBrokerTradingParams, CThostFtdcQryBrokerTradingParamsFieldEx)
CTP_PLAIN_REQUEST(ReqQryOptionInstrTradeCost, QryOptionInstrTradeCost, CThostFtdcQryOptionInstrTradeCostFieldEx)
CTP_PLAIN_REQUEST(ReqForQuoteInsert, ForQuoteInsert, CThostFtdcInputForQuoteFieldEx)
CTP_PLAIN_REQUEST(ReqQryForQuote, QryForQuote, CThostFtdcQryForQuoteFieldEx)
CTP_PLAIN_REQUEST(ReqRemoveParkedOrder, RemoveParkedOrder, CThostFtdcRemoveParkedOrderFieldEx)
CTP_PLAIN_REQUEST(ReqRemoveParkedOrderAction, RemoveParkedOrderAction, CThostFtdcRemoveParkedOrderActionFieldEx)
CTP_PLAIN_REQUEST(ReqQryParkedOrder, QryParkedOrder, CThostFtdcQryParkedOrderFieldEx)
CTP_PLAIN_REQUEST(ReqQryParkedOrderAction, QryParkedOrderAction, CThostFtdcQryParkedOrderActionFieldEx)
CTP_PLAIN_REQUEST(ReqQryInvestor, QryInvestor, CThostFtdcQryInvestorFieldEx)
#undef CTP_PLAIN_REQUEST

// The stock adapter answers the two margin-monitoring-centre requests with 0 at once.
template <class Traits>
int CtpTradeApiBase<Traits>::ReqQryCFMMCTradingAccountKey(
    const CThostFtdcQryCFMMCTradingAccountKeyFieldEx* pQryCFMMCTradingAccountKey, int nRequestID) {
  // With the switch off, the Send branch is not instantiated, so the record is not checked for
  // null and nothing is logged.
  if constexpr (Traits::kSendsCfmmcRequests) {
    return Send<ctpreq::QryCFMMCTradingAccountKey>(pQryCFMMCTradingAccountKey, nRequestID);
  } else {
    return 0;
  }
}

template <class Traits>
int CtpTradeApiBase<Traits>::ReqQueryCFMMCTradingAccountToken(
    const CThostFtdcQueryCFMMCTradingAccountTokenFieldEx* pQueryCFMMCTradingAccountToken, int nRequestID) {
  // Uses the same switch as the key query above: either a full Send or 0 at once.
  if constexpr (Traits::kSendsCfmmcRequests) {
    return Send<ctpreq::QueryCFMMCTradingAccountToken>(pQueryCFMMCTradingAccountToken, nRequestID);
  } else {
    return 0;
  }
}

// ---------------------------------------------------------------------------------------------
// Front address and order references

template <class Traits>
void CtpTradeApiBase<Traits>::GetFrontAddress(char* pszHost, int* pnPort) {
  // The stored address text is handed to WriteFrontAddress, which fills the caller's host and port
  // outputs.
  WriteFrontAddress(reqfields::TextOf(m_szFrontAddress), pszHost, pnPort);
}

// Without a session (no login of this account yet, or it was logged out) there is no sequence
// to raise, and none is created.
template <class Traits>
void CtpTradeApiBase<Traits>::UpdateOrderRef(int nOrderRef) {
  if (CInvestor* session = Session()) session->RaiseOrderRef(nOrderRef);
}

template <class Traits>
int CtpTradeApiBase<Traits>::GetOrderRef() {
  // Reads the session's current reference the same 32-bit way as ReqOrderInsert. Without a session
  // it returns 0, which cannot be told apart from a real reference of 0.
  const CInvestor* session = Session();
  return session ? static_cast<int>(static_cast<std::uint32_t>(session->GetOrderRef())) : 0;
}

// ---------------------------------------------------------------------------------------------
// Operations answered with 0

template <class Traits>
int CtpTradeApiBase<Traits>::ReqHeartBeat(void*, int) { return 0; }
// Like ReqHeartBeat, these ignore their arguments, write no log line and return 0, even before
// Init.
template <class Traits>
int CtpTradeApiBase<Traits>::ReqReserved19(int, int) { return 0; }
template <class Traits>
int CtpTradeApiBase<Traits>::ReqReserved20(int, int) { return 0; }
template <class Traits>
int CtpTradeApiBase<Traits>::ReqReserved21(int, int) { return 0; }
template <class Traits>
int CtpTradeApiBase<Traits>::ReqReserved22(int, int) { return 0; }
template <class Traits>
int CtpTradeApiBase<Traits>::RegisterAcct(long long, long long, short, char, const char*) { return 0; }
template <class Traits>
int CtpTradeApiBase<Traits>::ReqMaxTradeQty(const CReqMaxTradeQtyFieldEx*, long long) { return 0; }
template <class Traits>
int CtpTradeApiBase<Traits>::ReqQryExpendableCvdStk(const CReqExpendableCvdStkFieldEx*, long long) { return 0; }
template <class Traits>
int CtpTradeApiBase<Traits>::ReqUndlStkLock(const CReqUndlStkLockFieldEx*, long long) { return 0; }
template <class Traits>
int CtpTradeApiBase<Traits>::ReqQryCanWithdrawOrder(const CReqQryCanWithdrawOrderFieldEx*, long long) { return 0; }
template <class Traits>
int CtpTradeApiBase<Traits>::ReqBankDeriTrans(const CReqOptBankDeriTransFieldEx*, int) { return 0; }
template <class Traits>
int CtpTradeApiBase<Traits>::ReqStateDeliHis(const CReqOptStateDeliHisFieldEx*, long long) { return 0; }
template <class Traits>
int CtpTradeApiBase<Traits>::ReqIniMargin(const CReqIniMarginFieldEx*, long long) { return 0; }
template <class Traits>
int CtpTradeApiBase<Traits>::ReqQryStatement(const CReqStkStatementFieldEx*, long long) { return 0; }

// The stock-option requests: 0 at once, or (stock adapter) logged and guarded, never sent.
#define CTP_UNSENT_REQUEST(operation, client)                                               \
  template <class Traits>                                                                   \
  int CtpTradeApiBase<Traits>::operation(const client* pRecord, int nRequestID) {           \
    if constexpr (Traits::kChecksStockOptionRequests) {                                     \
      return CheckOnly(#operation, pRecord, nRequestID);                                    \
    } else {                                                                                \
      return 0;                                                                             \
    }                                                                                       \
  }

// #operation turns each method name into the logged operation text, such as "ReqLockInsert". With
// the check on, a refusal code or 0 comes back, but the vendor is never called.
CTP_UNSENT_REQUEST(ReqLockInsert, CThostFtdcInputLockFieldEx)
CTP_UNSENT_REQUEST(ReqCombActionInsert, CThostFtdcInputCombActionFieldEx)
CTP_UNSENT_REQUEST(ReqQryProductExchRate, CThostFtdcQryProductExchRateFieldEx)
CTP_UNSENT_REQUEST(ReqQryLock, CThostFtdcQryLockFieldEx)
CTP_UNSENT_REQUEST(ReqQryLockPosition, CThostFtdcQryLockPositionFieldEx)
CTP_UNSENT_REQUEST(ReqQryCombInstrumentGuard, CThostFtdcQryCombInstrumentGuardFieldEx)
CTP_UNSENT_REQUEST(ReqQryCombAction, CThostFtdcQryCombActionFieldEx)
#undef CTP_UNSENT_REQUEST
