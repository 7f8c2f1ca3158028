// KsBridge's adapter: configuration, lifecycle, registration, order references and the
// requests.
#include "KsBridge/Kingstar/TradeApi.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <string>

#include "CounterCommon/AnswerFields.h"
#include "Win32/NumberText.h"
#include "KsBridge/Common/ModuleObjects.h"
#include "KsBridge/Kingstar/RequestTable.h"
#include "Win32/Debug.h"
#include "Win32/FixedText.h"

namespace {

constexpr std::size_t kFrontAddressBuffer = 260;  // what Init hands the vendor, terminator included
// GetFrontAddress copies at most kHostBuffer - 1 = 29 host characters and then writes the
// terminator, so a caller's pszHost needs room for 30 bytes.
constexpr std::size_t kHostBuffer = 30;           // GetFrontAddress's host, terminator included

// The detail line of a described request: the stamp, its name and the named fields.
template <class Fields, class Record>
void WriteDetail(std::string_view name, const Fields& fields, const Record& record) {
  // Returning here, before the call below, means ShownFields is never evaluated when detail
  // logging is off or the log file is not open.
  if (!g_ksSettings.DetailWanted() || !g_ksApiLog.IsOpen()) return;
  g_ksApiLog.Detail(true, "%s%s", name, ctpans::ShownFields(fields, record));
}

// The order insert's line: the vendor record as sent.
struct OrderInsertLine {
  using Vendor = KingstarAPI::CThostFtdcInputOrderField;
  // WriteDetail formats this list from the vendor record after all copying and after the OrderRef
  // assignment, so the line shows the reference that is actually sent.
  static constexpr auto kShown = ctpans::FieldList(
      CTP_SHOW(BrokerID), CTP_SHOW(InvestorID), CTP_SHOW(OrderRef), CTP_SHOW(RequestID), CTP_SHOW(InstrumentID),
      CTP_SHOW(OrderPriceType), CTP_SHOW(Direction), CTP_SHOW(CombOffsetFlag), CTP_SHOW(CombHedgeFlag),
      CTP_SHOW(LimitPrice), CTP_SHOW(VolumeTotalOriginal), CTP_SHOW(TimeCondition), CTP_SHOW(GTDDate),
      CTP_SHOW(VolumeCondition), CTP_SHOW(MinVolume), CTP_SHOW(ContingentCondition), CTP_SHOW(StopPrice),
      CTP_SHOW(ForceCloseReason), CTP_SHOW(IsAutoSuspend), CTP_SHOW(RequestID), CTP_SHOW(UserForceClose));
};

// The order action's lines: the client's request, then the vendor record as sent.
struct OrderActionRequestLine {
  using Vendor = CThostFtdcInputOrderActionFieldEx;
  // ReqOrderAction applies this list to the client's record as received, before any translation.
  static constexpr auto kShown = ctpans::FieldList(
      CTP_SHOW(BrokerID), CTP_SHOW(InvestorID), CTP_SHOW(InstrumentID), CTP_SHOW(ExchangeID), CTP_SHOW(ActionFlag),
      CTP_SHOW(VolumeChange), CTP_SHOW(OrderSysID), CTP_SHOW(OrderLocalID));
};
// FrontID, SessionID and OrderRef in this line come from the ID-map lookup in ReqOrderAction. They
// read as zero and empty when that lookup found nothing.
struct OrderActionSentLine {
  using Vendor = KingstarAPI::CThostFtdcInputOrderActionField;
  static constexpr auto kShown = ctpans::FieldList(
      CTP_SHOW(OrderActionRef), CTP_SHOW(RequestID), CTP_SHOW(InstrumentID), CTP_SHOW(ExchangeID),
      CTP_SHOW(OrderSysID), CTP_SHOW(ActionFlag), CTP_SHOW(FrontID), CTP_SHOW(SessionID), CTP_SHOW(OrderRef));
};

}  // namespace

CTradeApi::CTradeApi() = default;

// The vendor object exists only after an Init that got past CreateFtdcTraderApi, and the adapter
// releases it only here or on a later Init.
CTradeApi::~CTradeApi() {
  if (m_pTraderApi != nullptr) m_pTraderApi->Release();
}

// Because of delete this, the object must have been created with new and must not be touched after
// this call.
void CTradeApi::Release() { delete this; }

// Settings are read first because DetailWanted and the topic resume types come from them. A log
// that fails to open ends Init with -1 before any vendor object exists. A failed error-message
// load is only reported. RegisterSpi and RegisterFront must come before this call, because their
// values are copied into m_Spi and the vendor here. Returning 0 means only that the vendor's Init
// was called.
int CTradeApi::Init() {
  g_ksSettings.Read();
  if (g_ksSettings.DetailWanted() && !g_ksApiLog.Open("log", "counterbridge_api", true)) {
    OutputDebugStringA("打开日志文件失败\n");
    return -1;
  }
  if (!g_ksErrMsgMap.Load()) OutputDebugStringA("read error message file fail.\n");
  // A repeated Init drops the previous vendor object before creating a new one.
  if (m_pTraderApi != nullptr) {
    m_pTraderApi->Release();
    m_pTraderApi = nullptr;
  }
  m_pTraderApi = KingstarAPI::CThostFtdcTraderApi::CreateFtdcTraderApi("", false);
  if (m_pTraderApi == nullptr) return -1;
  m_Spi.SetTraderApi(m_pTraderApi);
  m_Spi.SetOwner(this);
  // SetUserSpi receives the client spi pointer as it is at this moment, so a RegisterSpi after
  // Init reaches m_Spi only at the next Init.
  m_Spi.SetUserSpi(m_pUserSpi);
  m_pTraderApi->RegisterSpi(&m_Spi);
  m_pTraderApi->SubscribePublicTopic(static_cast<KingstarAPI::THOST_TE_RESUME_TYPE>(g_ksSettings.pubType));
  m_pTraderApi->SubscribePrivateTopic(static_cast<KingstarAPI::THOST_TE_RESUME_TYPE>(g_ksSettings.privType));
  // The buffer is zero-filled so the copied address stays terminated.
  char front[kFrontAddressBuffer] = {};
  fixed_text::SetText(front, std::string_view(m_strFrontAddress.GetString(),
                                              static_cast<std::size_t>(m_strFrontAddress.GetLength())));
  m_pTraderApi->RegisterFront(front);
  m_pTraderApi->Init();
  return 0;
}

// Join does not wait on the vendor. It closes the detail log and reports 0 when Init created a
// vendor object, and -1 otherwise.
int CTradeApi::Join() {
  if (g_ksSettings.DetailWanted()) g_ksApiLog.Close();
  return m_pTraderApi != nullptr ? 0 : -1;
}

// A null address is stored as empty text, which gives GetFrontAddress an empty host and port 0.
void CTradeApi::RegisterFront(char* pszFrontAddress) { m_strFrontAddress = pszFrontAddress ? pszFrontAddress : ""; }

void CTradeApi::RegisterSpi(CThostFtdcTraderSpiEx* pSpi) { m_pUserSpi = pSpi; }

void CTradeApi::GetFrontAddress(char* pszHost, int* pnPort) {
  const std::string_view front(m_strFrontAddress.GetString(), static_cast<std::size_t>(m_strFrontAddress.GetLength()));
  const std::size_t colon = front.rfind(':');
  const bool split = colon != std::string_view::npos && colon != 0;
  const std::string_view host = split ? front.substr(0, colon) : front;
  if (pszHost != nullptr) {
    const std::size_t length = std::min(host.size(), kHostBuffer - 1);
    std::memcpy(pszHost, host.data(), length);
    pszHost[length] = '\0';
  }
  if (pnPort != nullptr) *pnPort = split ? number_text::ParseLeadingDecimal<int>(front.substr(colon + 1)).value : 0;
}

// The value goes to the shared investor state g_ksInvestor, which is also where ReqOrderInsert
// draws each new reference through GetNextOrderRef.
void CTradeApi::UpdateOrderRef(int nOrderRef) { g_ksInvestor.RaiseOrderRef(nOrderRef); }

long long CTradeApi::GetNextOrderRef() { return g_ksInvestor.GetNextOrderRef(); }

// A request is refused when Init produced no vendor object, when the record is null, or when the
// request needs a login and GetLoginStatus() reports 0.
bool CTradeApi::Refused(const void* record, bool needsLogin) const {
  return m_pTraderApi == nullptr || record == nullptr || (needsLogin && GetLoginStatus() == 0);
}

// This is the generic path behind the KS_SEND requests. The ksreq description supplies the login
// guard, the fields to copy, the fields to log, the name and the vendor member to call. Fields
// outside kCopied are sent as zero because of the memset. The result is the vendor's return value,
// or -1 when the request is refused.
template <class Request>
int CTradeApi::Send(const typename Request::Client* client, int nRequestID) {
  if (Refused(client, Request::kLoginGuard == ksreq::LoginGuard::Required)) return -1;
  typename Request::Vendor vendor;
  std::memset(&vendor, 0, sizeof vendor);
  reqfields::CopyFields(Request::kCopied, *client, vendor);
  if (g_ksSettings.DetailWanted() && g_ksApiLog.IsOpen()) {
    g_ksApiLog.Detail(true, "%s%s", Request::kName, reqfields::LoggedFields(Request::kLogged, vendor));
  }
  // The request goes out through the description's pointer to a member of the vendor trader API.
  return (m_pTraderApi->*Request::kSend)(&vendor, nRequestID);
}

// The vendor record is built field by field. A fresh OrderRef is assigned, and the pair (FrontID,
// SessionID, OrderRef) to (OrderLocalID, ExchangeID) is recorded in the ID map. That mapping is
// how ReqOrderAction later finds the vendor's identity for a client local id.
int CTradeApi::ReqOrderInsert(CThostFtdcInputOrderFieldEx* pInputOrder, int nRequestID) {
  if (Refused(pInputOrder, true)) return -1;
  const CThostFtdcInputOrderFieldEx& client = *pInputOrder;
  KingstarAPI::CThostFtdcInputOrderField vendor;
  std::memset(&vendor, 0, sizeof vendor);
  reqfields::CopyText(vendor.BrokerID, client.BrokerID);
  reqfields::CopyText(vendor.InvestorID, client.InvestorID);
  reqfields::CopyText(vendor.InstrumentID, client.InstrumentID);
  vendor.OrderPriceType = client.OrderPriceType;
  vendor.Direction = client.Direction;
  // The rest of the vendor's text stays zero from the memset, so the single flag is terminated.
  vendor.CombOffsetFlag[0] = client.CombOffsetFlag;  // the client's one flag leads the vendor's text
  vendor.CombHedgeFlag[0] = client.CombHedgeFlag;
  vendor.LimitPrice = client.LimitPrice;
  vendor.VolumeTotalOriginal = client.VolumeTotalOriginal;
  vendor.TimeCondition = client.TimeCondition;
  reqfields::CopyText(vendor.GTDDate, client.GTDDate);
  vendor.VolumeCondition = client.VolumeCondition;
  vendor.MinVolume = client.MinVolume;
  vendor.ContingentCondition = client.ContingentCondition;
  vendor.StopPrice = client.StopPrice;
  vendor.ForceCloseReason = client.ForceCloseReason;
  vendor.IsAutoSuspend = client.IsAutoSuspend;
  // The record's RequestID is copied from the client record and is independent of the nRequestID
  // argument.
  vendor.RequestID = client.RequestID;
  vendor.UserForceClose = client.UserForceClose;

  // The reference is consumed even when the vendor then refuses the call.
  const auto orderRef = static_cast<int>(static_cast<std::uint32_t>(g_ksInvestor.GetNextOrderRef()));
  // The longest text is "-2147483648" at 11 characters. to_chars writes no terminator, so the
  // length is passed explicitly from the returned pointer.
  char orderRefText[16];  // an int's decimal text; no heap text on this path
  const auto written = std::to_chars(orderRefText, orderRefText + sizeof orderRefText, orderRef).ptr;
  reqfields::CopyText(vendor.OrderRef, std::string_view(orderRefText, static_cast<std::size_t>(written - orderRefText)));

  // FrontID and SessionID are taken from the investor state as it is at the time of this insert.
  CTHKey key{};
  key.FrontID = g_ksInvestor.GetFrontID();
  key.SessionID = g_ksInvestor.GetSessionID();
  reqfields::CopyText(key.OrderRef, vendor.OrderRef);
  // The identity is zeroed so both copied texts stay terminated.
  CTEKey identity;
  std::memset(&identity, 0, sizeof identity);
  reqfields::CopyText(identity.m_szTEKey, client.OrderLocalID);
  reqfields::CopyText(identity.ExchangeID, client.ExchangeID);
  g_ksInvestor.GetIDMap().Add(key, identity);  // a refused pair (an empty text) is no reason to stop

  WriteDetail("ReqOrderInsert", OrderInsertLine::kShown, vendor);
  // The mapping above is already stored when the vendor call runs, whatever the vendor returns.
  return m_pTraderApi->ReqOrderInsert(&vendor, nRequestID);
}

// The client's request is logged as received. The original order's FrontID, SessionID and OrderRef
// are then looked up by OrderLocalID in the map filled by ReqOrderInsert. An entry is also added
// to the action map under (ExchangeID, OrderSysID) before the vendor call.
int CTradeApi::ReqOrderAction(CThostFtdcInputOrderActionFieldEx* pInputOrderAction, int nRequestID) {
  if (Refused(pInputOrderAction, true)) return -1;
  const CThostFtdcInputOrderActionFieldEx& client = *pInputOrderAction;
  WriteDetail("ReqOrderAction", OrderActionRequestLine::kShown, client);

  KingstarAPI::CThostFtdcInputOrderActionField vendor;
  std::memset(&vendor, 0, sizeof vendor);
  reqfields::CopyText(vendor.BrokerID, client.BrokerID);
  reqfields::CopyText(vendor.InvestorID, client.InvestorID);
  vendor.OrderActionRef = client.OrderActionRef;
  vendor.RequestID = client.RequestID;
  reqfields::CopyText(vendor.ExchangeID, client.ExchangeID);
  reqfields::CopyText(vendor.OrderSysID, client.OrderSysID);
  vendor.ActionFlag = client.ActionFlag;
  vendor.LimitPrice = client.LimitPrice;
  vendor.VolumeChange = client.VolumeChange;
  reqfields::CopyText(vendor.InstrumentID, client.InstrumentID);

  char localId[sizeof client.OrderLocalID + 1] = {};  // terminated even when the field is full
  reqfields::CopyText(localId, client.OrderLocalID);
  CTHKey key{};
  // When no insert recorded this local id, FrontID and SessionID stay 0 and OrderRef stays empty,
  // so the action relies on ExchangeID and OrderSysID alone.
  if (g_ksInvestor.GetIDMap().FindByOrderLocalID(localId, key)) {
    vendor.FrontID = key.FrontID;
    vendor.SessionID = key.SessionID;
    reqfields::CopyText(vendor.OrderRef, key.OrderRef);
  }

  ST_OrderID action;
  std::memset(&action, 0, sizeof action);
  reqfields::CopyText(action.m_szTEKey, client.OrderLocalID);
  reqfields::CopyText(action.ExchangeID, client.ExchangeID);
  reqfields::CopyText(action.OrderSysID, client.OrderSysID);
  // An entry is added on every call, even one the vendor then refuses.
  g_ksInvestor.GetOrderActionIDMap().Add(counter::OrderActionKey(client.ExchangeID, client.OrderSysID), action);

  // The vendor record is logged after the lookup, so the line shows the FrontID, SessionID and
  // OrderRef that were actually sent.
  WriteDetail("ReqOrderAction", OrderActionSentLine::kShown, vendor);
  return m_pTraderApi->ReqOrderAction(&vendor, nRequestID);
}

// The other requests: one described send each.
#define KS_SEND(operation, description, Client)                           \
  int CTradeApi::operation(Client* pRequest, int nRequestID) {            \
    return Send<ksreq::description>(pRequest, nRequestID);                \
  }
// Each line defines CTradeApi::operation as a call to Send with the ksreq description of the same
// name. The login guard, the copied and logged fields, and the vendor call all come from that
// description.
KS_SEND(ReqUserLogin, UserLogin, CThostFtdcReqUserLoginFieldEx)
KS_SEND(ReqUserLogout, UserLogout, CThostFtdcUserLogoutFieldEx)
KS_SEND(ReqUserPasswordUpdate, UserPasswordUpdate, CThostFtdcUserPasswordUpdateFieldEx)
KS_SEND(ReqQryOrder, QryOrder, CThostFtdcQryOrderFieldEx)
KS_SEND(ReqQryTrade, QryTrade, CThostFtdcQryTradeFieldEx)
KS_SEND(ReqQryInvestorPosition, QryInvestorPosition, CThostFtdcQryInvestorPositionFieldEx)
KS_SEND(ReqQryTradingAccount, QryTradingAccount, CThostFtdcQryTradingAccountFieldEx)
KS_SEND(ReqQryInvestorPositionDetail, QryInvestorPositionDetail, CThostFtdcQryInvestorPositionDetailFieldEx)
KS_SEND(ReqQryInstrument, QryInstrument, CThostFtdcQryInstrumentFieldEx)
KS_SEND(ReqQryInstrumentMarginRate, QryInstrumentMarginRate, CThostFtdcQryInstrumentMarginRateFieldEx)
KS_SEND(ReqQryInstrumentCommissionRate, QryInstrumentCommissionRate, CThostFtdcQryInstrumentCommissionRateFieldEx)
KS_SEND(ReqSettlementInfoConfirm, SettlementInfoConfirm, CThostFtdcSettlementInfoConfirmFieldEx)
KS_SEND(ReqQrySettlementInfoConfirm, QrySettlementInfoConfirm, CThostFtdcQrySettlementInfoConfirmFieldEx)
KS_SEND(ReqQrySettlementInfo, QrySettlementInfo, CThostFtdcQrySettlementInfoFieldEx)
KS_SEND(ReqQryTransferBank, QryTransferBank, CThostFtdcQryTransferBankFieldEx)
KS_SEND(ReqQryContractBank, QryContractBank, CThostFtdcQryContractBankFieldEx)
KS_SEND(ReqFromBankToFutureByFuture, FromBankToFutureByFuture, CThostFtdcReqTransferFieldEx)
KS_SEND(ReqFromFutureToBankByFuture, FromFutureToBankByFuture, CThostFtdcReqTransferFieldEx)
KS_SEND(ReqQueryBankAccountMoneyByFuture, QueryBankAccountMoneyByFuture, CThostFtdcReqQueryAccountFieldEx)
KS_SEND(ReqQryTransferSerial, QryTransferSerial, CThostFtdcQryTransferSerialFieldEx)
KS_SEND(ReqQryExecOrder, QryExecOrder, CThostFtdcQryExecOrderFieldEx)
KS_SEND(ReqExecOrderInsert, ExecOrderInsert, CThostFtdcInputExecOrderFieldEx)
KS_SEND(ReqExecOrderAction, ExecOrderAction, CThostFtdcInputExecOrderActionFieldEx)
#undef KS_SEND
