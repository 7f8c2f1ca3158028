/*
 * Presents the client's trader interface over a macli::CCliOptTradeApi counter object held in
 * m_pCounterApi. Most requests go through Send, which hands the client record, the request id and
 * the current login flag to jzcore::Send. HandOn instead copies records laid out as the counter's
 * own and calls the counter method directly, and the requests the counter lacks just return 0.
 * Answers come back through m_sink, a CJZ_TradeSpi that Init links to this object and to the SPI
 * given to RegisterSpi. Its status holds the connected and logged-in state that Refusal and Send
 * read. RegisterFront must come before Init, because Init takes the front address text at the
 * moment it is called.
 */
#include "CounterBridge/Ma/JZ_TradeApi.h"

#include <cstdint>
#include <cstring>
#include <memory>
#include <mutex>
#include <new>
#include <string>
#include <vector>

#include "CounterBridge/Common/FrontAddress.h"
#include "CounterBridge/Common/ModuleObjects.h"
#include "CounterBridge/Ma/ConfigJz.h"
#include "CounterBridge/Ma/JzAdapterCore.h"
#include "CounterBridge/Ma/RequestTable.h"
#include "CounterBridge/Ma/SettlementMarker.h"

// Switches shared with the answer side, where they decide whether detail lines are logged; defined
// here, read in CJZ_TradeSpi.
CounterSwitches g_jzSettings;

namespace {

// Returned when no counter object exists: before Init has made one, or after Release or the
// destructor has dropped it.
constexpr int kNoApi = -11;
// Returned for a null request record. It is checked only after kNoApi, so a null record before
// Init still gives -11.
constexpr int kNoRecord = -12;
// Returned only by Refusal, and only when its caller asks for a login.
constexpr int kNotLoggedIn = -13;

}  // namespace

// Deleter for the counter object: Exit is called on it first, then it is deleted, so each reset of
// the owning pointer does both in that order.
void JzApiRelease::operator()(macli::CCliOptTradeApi* api) const {
  api->Exit();
  delete api;
}

// With nothrow new a failed allocation gives a null pointer instead of an exception; the pointer
// returned is whatever jzcore::Keep gives back for that owner.
CJZ_TradeApi* CJZ_TradeApi::Create() {
  return jzcore::Keep(std::unique_ptr<CJZ_TradeApi>(new (std::nothrow) CJZ_TradeApi()));
}

// The status starts disconnected. The account, broker and password texts start empty until the
// login answer and ReqUserLogin fill them.
CJZ_TradeApi::CJZ_TradeApi() {
  m_sink.Status().SetDisconnected(this);
  SetAccount("");
  SetBrokerID("");
  SetPassword("");
}

CJZ_TradeApi::~CJZ_TradeApi() {
  // The counter's thread is joined before the sink it calls goes.
  m_pCounterApi.reset();
}

// After this, the methods that test m_pCounterApi return kNoApi, and Send hands jzcore::Send a
// null counter pointer.
void CJZ_TradeApi::Release() { m_pCounterApi.reset(); }

// The link callback reads m_pUserSpi when jzcore::Init invokes it, not now. The front address, by
// contrast, is taken as text at this call, so a later RegisterFront does not reach Init.
int CJZ_TradeApi::Init(CString strFlowPath) {
  return jzcore::Init(
      kClassName, jzcore::InitLines{}, strFlowPath, m_pCounterApi, m_sink,
      [this](CJZ_TradeSpi& sink) { sink.Link(this, m_pUserSpi); }, reqfields::TextOf(m_szFrontAddress));
}

// Returns at once; nothing is waited for.
int CJZ_TradeApi::Join() { return 0; }

// strnlen stops at the buffer size, so a source without a terminator is read no further than
// m_szFrontAddress is long. A null pointer stores empty text.
void CJZ_TradeApi::RegisterFront(const char* pszFrontAddress) {
  reqfields::CopyText(m_szFrontAddress, pszFrontAddress ? std::string_view(pszFrontAddress,
                                                                           strnlen(pszFrontAddress, sizeof m_szFrontAddress))
                                                        : std::string_view());
}

void CJZ_TradeApi::RegisterSpi(CThostFtdcTraderSpiEx* pSpi) { m_pUserSpi = pSpi; }

// Accepts and ignores its argument.
void CJZ_TradeApi::Reserved5(int) {}

// ---------------------------------------------------------------------------------------------
// The request mechanism

int CJZ_TradeApi::Refusal(const void* record, bool needsLogin) const {
  // The checks run in this order and the first failure is returned: no counter object (-11), then
  // a null record (-12), then, only if needsLogin, no login (-13). A result of 0 means the request
  // may go out.
  if (!m_pCounterApi) return kNoApi;
  if (record == nullptr) return kNoRecord;
  if (needsLogin && !m_sink.Status().LoggedIn()) return kNotLoggedIn;
  return 0;
}

// The login flag is read from the sink's status at the moment of the call and passed as 1 or 0.
// prepare goes to jzcore::Send with the record; ReqUserLogin uses it to keep the password.
template <class Request, class Prepare>
int CJZ_TradeApi::Send(const typename Request::Client* record, long long llRequestID, Prepare prepare) {
  return jzcore::Send<Request>(kClassName, m_pCounterApi.get(), m_sink.Status().LoggedIn() ? 1 : 0, record, llRequestID, prepare);
}

// The plain form: a prepare that does nothing.
template <class Request>
int CJZ_TradeApi::Send(const typename Request::Client* record, long long llRequestID) {
  return Send<Request>(record, llRequestID, [](const auto&) {});
}

// For requests whose client record is laid out as the counter's. It logs, checks the counter
// object and the record, copies the record into a local counter record and calls the counter
// method through the member pointer. Unlike Refusal with needsLogin, it requires no login.
template <class CounterRecord, class ClientRecord>
int CJZ_TradeApi::HandOn(std::string_view operation, const ClientRecord* record, long long llRequestID,
                         int (macli::CCliOptTradeApi::*send)(CounterRecord*, long long)) {
  // Only the sizes are compared; the byte copy below depends on the two records matching field by
  // field.
  static_assert(sizeof(CounterRecord) == sizeof(ClientRecord), "the client's record is the counter's");
  g_jzApiLog.Line("%s::%s, nRequestID=[%I64d]", kClassName, operation, llRequestID);
  if (!m_pCounterApi) return kNoApi;
  if (record == nullptr) return kNoRecord;
  CounterRecord request;
  // The copy gives the counter the non-const record it takes while leaving the caller's const
  // record untouched.
  std::memcpy(&request, record, sizeof request);
  return (m_pCounterApi.get()->*send)(&request, llRequestID);
}

// ---------------------------------------------------------------------------------------------
// Requests

int CJZ_TradeApi::ReqHeartBeat(void*, int) { return m_pCounterApi ? m_pCounterApi->ReqHeartBeat() : kNoApi; }

// The prepare hook keeps the login's szAuthData as this object's password.
int CJZ_TradeApi::ReqUserLogin(const CThostFtdcReqUserLoginFieldEx* pReqUserLogin, int nRequestID) {
  return Send<jzreq::UserLogin>(pReqUserLogin, nRequestID,
                                [this](const CThostFtdcReqUserLoginFieldEx& login) { SetPassword(login.szAuthData); });
}

int CJZ_TradeApi::ReqUserPasswordUpdate(const CThostFtdcUserPasswordUpdateFieldEx* pUserPasswordUpdate,
                                        int nRequestID) {
  // One ChangePassword request template serves both password updates, parameterised by the client
  // record type.
  return Send<jzreq::ChangePassword<CThostFtdcUserPasswordUpdateFieldEx>>(pUserPasswordUpdate, nRequestID);
}

int CJZ_TradeApi::ReqTradingAccountPasswordUpdate(
    const CThostFtdcTradingAccountPasswordUpdateFieldEx* pTradingAccountPasswordUpdate, int nRequestID) {
  return Send<jzreq::ChangePassword<CThostFtdcTradingAccountPasswordUpdateFieldEx>>(pTradingAccountPasswordUpdate,
                                                                                     nRequestID);
}

int CJZ_TradeApi::ReqOrderInsert(const CThostFtdcInputOrderFieldEx* pInputOrder, int nRequestID) {
  return Send<jzreq::OrderInsert>(pInputOrder, nRequestID);
}

int CJZ_TradeApi::ReqOrderAction(const CThostFtdcInputOrderActionFieldEx* pInputOrderAction, int nRequestID) {
  return Send<jzreq::OrderAction>(pInputOrderAction, nRequestID);
}

int CJZ_TradeApi::ReqQryOrder(const CThostFtdcQryOrderFieldEx* pQryOrder, int nRequestID) {
  return Send<jzreq::QryOrder>(pQryOrder, nRequestID);
}

int CJZ_TradeApi::ReqQryTrade(const CThostFtdcQryTradeFieldEx* pQryTrade, int nRequestID) {
  return Send<jzreq::QryTrade>(pQryTrade, nRequestID);
}

int CJZ_TradeApi::ReqQryInvestorPosition(const CThostFtdcQryInvestorPositionFieldEx* pQryInvestorPosition,
                                         int nRequestID) {
  return Send<jzreq::QryInvestorPosition>(pQryInvestorPosition, nRequestID);
}

int CJZ_TradeApi::ReqQryTradingAccount(const CThostFtdcQryTradingAccountFieldEx* pQryTradingAccount,
                                       int nRequestID) {
  return Send<jzreq::QryTradingAccount>(pQryTradingAccount, nRequestID);
}

int CJZ_TradeApi::ReqQryInstrument(const CThostFtdcQryInstrumentFieldEx* pQryInstrument, int nRequestID) {
  return Send<jzreq::QryInstrument>(pQryInstrument, nRequestID);
}

int CJZ_TradeApi::ReqSettlementInfoConfirm(const CThostFtdcSettlementInfoConfirmFieldEx* pSettlementInfoConfirm,
                                           int nRequestID) {
  return Send<jzreq::SettlementInfoConfirm>(pSettlementInfoConfirm, nRequestID);
}

// Answered here, from the marker files; no callback follows.
int CJZ_TradeApi::ReqQrySettlementInfoConfirm(const CThostFtdcQrySettlementInfoConfirmFieldEx* pQry,
                                              int nRequestID) {
  g_jzApiLog.Line("%s::%s, nRequestID=[%d]", kClassName, "ReqQrySettlementInfoConfirm", nRequestID);
  // A login is required here, and a refusal code wins over the marker check. Otherwise the marker
  // check's result is returned as is; the request id is only logged.
  if (const int refused = Refusal(pQry, true)) return refused;
  return CheckSettlementMarker(reqfields::TextOf(pQry->InvestorID));
}

int CJZ_TradeApi::ReqQrySettlementInfo(const CThostFtdcQrySettlementInfoFieldEx* pQrySettlementInfo,
                                       int nRequestID) {
  return Send<jzreq::QrySettlementInfo>(pQrySettlementInfo, nRequestID);
}

int CJZ_TradeApi::ReqQryContractBank(const CThostFtdcQryContractBankFieldEx* pQryContractBank, int nRequestID) {
  return Send<jzreq::QryContractBank>(pQryContractBank, nRequestID);
}

int CJZ_TradeApi::ReqQueryBankAccountMoneyByFuture(const CThostFtdcReqQueryAccountFieldEx* pReqQueryAccount,
                                                   int nRequestID) {
  return Send<jzreq::QueryBankAccountMoney>(pReqQueryAccount, nRequestID);
}

int CJZ_TradeApi::ReqQryTransferSerial(const CThostFtdcQryTransferSerialFieldEx* pQryTransferSerial,
                                       int nRequestID) {
  return Send<jzreq::QryTransferSerial>(pQryTransferSerial, nRequestID);
}

void CJZ_TradeApi::GetFrontAddress(char* pszHost, int* pnPort) {
  WriteFrontAddress(reqfields::TextOf(m_szFrontAddress), pszHost, pnPort);
}

// Both order-ref calls are keyed by m_szAccount, which the login answer sets. Before a login it
// holds the empty text the constructor stored.
void CJZ_TradeApi::UpdateOrderRef(int nOrderRef) { jzcore::RaiseOrderRef(m_szAccount, nOrderRef); }

int CJZ_TradeApi::GetOrderRef() { return jzcore::OrderRefOf(m_szAccount); }

// Passed straight to the counter with no login check; only a missing counter object is refused.
int CJZ_TradeApi::RegisterAcct(long long llValue1, long long llValue2, short nValue3, char chValue4,
                               const char* pszValue5) {
  g_jzApiLog.Line("CJZ_TradeApi::RegisterAcct into");
  if (!m_pCounterApi) return kNoApi;
  return m_pCounterApi->RegisterAcct(llValue1, llValue2, nValue3, chValue4, pszValue5);
}

int CJZ_TradeApi::ReqMaxTradeQty(const CReqMaxTradeQtyFieldEx* pReq, long long llRequestID) {
  return Send<jzreq::MaxTradeQty>(pReq, llRequestID);
}

int CJZ_TradeApi::ReqQryExpendableCvdStk(const CReqExpendableCvdStkFieldEx* pReq, long long llRequestID) {
  // Each HandOn request names the counter method to call; the operation text only labels the log
  // line.
  return HandOn("ReqQryExpendableCvdStk", pReq, llRequestID, &macli::CCliOptTradeApi::ReqQryExpendableCvdStk);
}

int CJZ_TradeApi::ReqUndlStkLock(const CReqUndlStkLockFieldEx* pReq, long long llRequestID) {
  return HandOn("ReqUndlStkLock", pReq, llRequestID, &macli::CCliOptTradeApi::ReqUndlStkLock);
}

int CJZ_TradeApi::ReqQryCanWithdrawOrder(const CReqQryCanWithdrawOrderFieldEx* pReq, long long llRequestID) {
  return HandOn("ReqQryCanWithdrawOrder", pReq, llRequestID, &macli::CCliOptTradeApi::ReqQryCanWithdrawOrder);
}

int CJZ_TradeApi::ReqBankDeriTrans(const CReqOptBankDeriTransFieldEx* pReq, int nRequestID) {
  return Send<jzreq::BankDeriTrans>(pReq, nRequestID);
}

int CJZ_TradeApi::ReqStateDeliHis(const CReqOptStateDeliHisFieldEx* pReq, long long llRequestID) {
  return Send<jzreq::StateDeliHis>(pReq, llRequestID);
}

int CJZ_TradeApi::ReqIniMargin(const CReqIniMarginFieldEx* pReq, long long llRequestID) {
  return Send<jzreq::IniMargin>(pReq, llRequestID);
}

// ---------------------------------------------------------------------------------------------
// Operations the option counter does not have: nothing is sent, 0 is returned.

int CJZ_TradeApi::ReqUserLogout(const CThostFtdcUserLogoutFieldEx*, int) { return 0; }
int CJZ_TradeApi::ReqQryInvestorPositionCombineDetail(const CThostFtdcQryInvestorPositionCombineDetailFieldEx*, int) {
  return 0;
}
int CJZ_TradeApi::ReqQryInvestorPositionDetail(const CThostFtdcQryInvestorPositionDetailFieldEx*, int) { return 0; }
int CJZ_TradeApi::ReqReserved19(int, int) { return 0; }
int CJZ_TradeApi::ReqReserved20(int, int) { return 0; }
int CJZ_TradeApi::ReqReserved21(int, int) { return 0; }
int CJZ_TradeApi::ReqReserved22(int, int) { return 0; }
int CJZ_TradeApi::ReqQryTransferBank(const CThostFtdcQryTransferBankFieldEx*, int) { return 0; }
int CJZ_TradeApi::ReqFromBankToFutureByFuture(const CThostFtdcReqTransferFieldEx*, int) { return 0; }
int CJZ_TradeApi::ReqFromFutureToBankByFuture(const CThostFtdcReqTransferFieldEx*, int) { return 0; }
int CJZ_TradeApi::ReqQryAccountregister(const CThostFtdcQryAccountregisterFieldEx*, int) { return 0; }
int CJZ_TradeApi::ReqQryExecOrder(const CThostFtdcQryExecOrderFieldEx*, int) { return 0; }
int CJZ_TradeApi::ReqExecOrderInsert(const CThostFtdcInputExecOrderFieldEx*, int) { return 0; }
int CJZ_TradeApi::ReqExecOrderAction(const CThostFtdcInputExecOrderActionFieldEx*, int) { return 0; }
int CJZ_TradeApi::ReqQryNotice(const CThostFtdcQryNoticeFieldEx*, int) { return 0; }
int CJZ_TradeApi::ReqQryTradingNotice(const CThostFtdcQryTradingNoticeFieldEx*, int) { return 0; }
int CJZ_TradeApi::ReqQryInstrumentMarginRate(const CThostFtdcQryInstrumentMarginRateFieldEx*, int) { return 0; }
int CJZ_TradeApi::ReqQryInstrumentCommissionRate(const CThostFtdcQryInstrumentCommissionRateFieldEx*, int) {
  return 0;
}
int CJZ_TradeApi::ReqQryOptionInstrCommRate(const CThostFtdcQryOptionInstrCommRateFieldEx*, int) { return 0; }
int CJZ_TradeApi::ReqQryBrokerTradingParams(const CThostFtdcQryBrokerTradingParamsFieldEx*, int) { return 0; }
int CJZ_TradeApi::ReqQryOptionInstrTradeCost(const CThostFtdcQryOptionInstrTradeCostFieldEx*, int) { return 0; }
int CJZ_TradeApi::ReqForQuoteInsert(const CThostFtdcInputForQuoteFieldEx*, int) { return 0; }
int CJZ_TradeApi::ReqQryForQuote(const CThostFtdcQryForQuoteFieldEx*, int) { return 0; }
int CJZ_TradeApi::ReqParkedOrderInsert(const CThostFtdcParkedOrderFieldEx*, int) { return 0; }
int CJZ_TradeApi::ReqParkedOrderAction(const CThostFtdcParkedOrderActionFieldEx*, int) { return 0; }
int CJZ_TradeApi::ReqRemoveParkedOrder(const CThostFtdcRemoveParkedOrderFieldEx*, int) { return 0; }
int CJZ_TradeApi::ReqRemoveParkedOrderAction(const CThostFtdcRemoveParkedOrderActionFieldEx*, int) { return 0; }
int CJZ_TradeApi::ReqQryParkedOrder(const CThostFtdcQryParkedOrderFieldEx*, int) { return 0; }
int CJZ_TradeApi::ReqQryParkedOrderAction(const CThostFtdcQryParkedOrderActionFieldEx*, int) { return 0; }
int CJZ_TradeApi::ReqQryInvestor(const CThostFtdcQryInvestorFieldEx*, int) { return 0; }
int CJZ_TradeApi::ReqQryCFMMCTradingAccountKey(const CThostFtdcQryCFMMCTradingAccountKeyFieldEx*, int) { return 0; }
int CJZ_TradeApi::ReqQueryCFMMCTradingAccountToken(const CThostFtdcQueryCFMMCTradingAccountTokenFieldEx*, int) {
  return 0;
}
// Takes a long long request id like the counter-only requests above, yet nothing is sent.
int CJZ_TradeApi::ReqQryStatement(const CReqStkStatementFieldEx*, long long) { return 0; }
int CJZ_TradeApi::ReqLockInsert(const CThostFtdcInputLockFieldEx*, int) { return 0; }
int CJZ_TradeApi::ReqCombActionInsert(const CThostFtdcInputCombActionFieldEx*, int) { return 0; }
int CJZ_TradeApi::ReqQryProductExchRate(const CThostFtdcQryProductExchRateFieldEx*, int) { return 0; }
int CJZ_TradeApi::ReqQryLock(const CThostFtdcQryLockFieldEx*, int) { return 0; }
int CJZ_TradeApi::ReqQryLockPosition(const CThostFtdcQryLockPositionFieldEx*, int) { return 0; }
int CJZ_TradeApi::ReqQryCombInstrumentGuard(const CThostFtdcQryCombInstrumentGuardFieldEx*, int) { return 0; }
int CJZ_TradeApi::ReqQryCombAction(const CThostFtdcQryCombActionFieldEx*, int) { return 0; }
