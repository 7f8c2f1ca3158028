/*
 * Adapts a futures-style trader interface onto a stock counter API. Requests that have a
 * counterpart are forwarded to m_pCounterApi, most through jzcore::Send. Those without one return
 * 0 and send nothing. Answers come back through m_sink, a CJZ_STK_TradeSpi that Init links to this
 * object and to the registered user spi. The sink writes login state, account and broker back
 * through its owner pointer. Order references are kept under the account text, which stays empty
 * until a login succeeds.
 */
#include "CounterBridge/Ma/JZ_STK_TradeApi.h"

#include <cstdint>
#include <cstring>

#include "CounterBridge/Common/FrontAddress.h"
#include "CounterBridge/Common/ModuleObjects.h"
#include "CounterBridge/Ma/StkRequestTable.h"

// Construction uses nothrow new, so a failed allocation reaches jzcore::Keep as an empty
// unique_ptr instead of throwing.
CJZ_STK_TradeApi* CJZ_STK_TradeApi::Create() {
  return jzcore::Keep(std::unique_ptr<CJZ_STK_TradeApi>(new (std::nothrow) CJZ_STK_TradeApi()));
}

// Starts disconnected with empty account, broker and password. The account stays empty until
// OnRspUserLogin sets it, so order references taken before login are kept under the empty account
// text.
CJZ_STK_TradeApi::CJZ_STK_TradeApi() {
  m_sink.Status().SetDisconnected(this);
  SetAccount("");
  SetBrokerID("");
  SetPassword("");
}

CJZ_STK_TradeApi::~CJZ_STK_TradeApi() {
  // The counter's thread is joined before the sink it calls goes.
  m_pCounterApi.reset();
}

// Drops only the counter API; sink and status are untouched. Afterwards ReqHeartBeat and
// RegisterAcct return jzcore::kNoApi, and the other forwarding requests hand jzcore::Send a null
// API.
void CJZ_STK_TradeApi::Release() { m_pCounterApi.reset(); }

// The front address text is read at the moment Init runs, so RegisterFront has to come first. The
// link callback hands the sink the user spi this object holds at the moment jzcore::Init invokes
// it.
int CJZ_STK_TradeApi::Init(CString strFlowPath) {
  return jzcore::Init(
      kClassName, jzcore::InitLines{"init success\n", "Init失败\n"}, strFlowPath, m_pCounterApi, m_sink,
      [this](CJZ_STK_TradeSpi& sink) { sink.Link(this, m_pUserSpi); }, reqfields::TextOf(m_szFrontAddress));
}

// Returns 0 at once; nothing waits here for the counter.
int CJZ_STK_TradeApi::Join() { return 0; }

// Only stores the text, which Init later reads. GetFrontAddress splits this same stored text into
// host and port.
void CJZ_STK_TradeApi::RegisterFront(const char* pszFrontAddress) {
  jzcore::StoreFront(m_szFrontAddress, pszFrontAddress);
}

// Stores the pointer only; the sink receives it when Init's link callback runs.
void CJZ_STK_TradeApi::RegisterSpi(CThostFtdcTraderSpiEx* pSpi) { m_pUserSpi = pSpi; }

void CJZ_STK_TradeApi::Reserved5(int) {}

// Shared path for the described requests. It passes the class name, the counter API (possibly
// null), the sink's login state as 1 or 0, the record and a hook that does nothing to
// jzcore::Send. Int request ids from the callers widen to long long here.
template <class Request>
int CJZ_STK_TradeApi::Send(const typename Request::Client* record, long long llRequestID) {
  return jzcore::Send<Request>(kClassName, m_pCounterApi.get(), m_sink.Status().LoggedIn() ? 1 : 0, record, llRequestID,
                               [](const auto&) {});
}

// The caller's record goes on as it is, null included; nothing is checked or logged.
int CJZ_STK_TradeApi::ReqHeartBeat(void* pHeartBeat, int nRequestID) {
  // Unlike Send, this path skips jzcore::Send, so the login state is never consulted for a
  // heartbeat.
  if (!m_pCounterApi) return jzcore::kNoApi;
  return m_pCounterApi->ReqHeartBeat(static_cast<macli::CReqStkHeartBeatField*>(pHeartBeat), nRequestID);
}

// Same path as Send, except that the hook hands the login record's szAuthData to SetPassword
// whenever jzcore::Send invokes it.
int CJZ_STK_TradeApi::ReqUserLogin(const CThostFtdcReqUserLoginFieldEx* pReqUserLogin, int nRequestID) {
  return jzcore::Send<jzstk::UserLogin>(
      kClassName, m_pCounterApi.get(), m_sink.Status().LoggedIn() ? 1 : 0, pReqUserLogin, nRequestID,
      [this](const CThostFtdcReqUserLoginFieldEx& login) { SetPassword(login.szAuthData); });
}

// Splits the text stored by RegisterFront into host and port through WriteFrontAddress.
void CJZ_STK_TradeApi::GetFrontAddress(char* pszHost, int* pnPort) {
  WriteFrontAddress(reqfields::TextOf(m_szFrontAddress), pszHost, pnPort);
}

// Order references are keyed by m_szAccount. OnRspUserLogin sets it to the customer code as
// decimal text and clears it on a failed login. After a failure, later calls here and in
// GetOrderRef go back to the empty-account entry.
void CJZ_STK_TradeApi::UpdateOrderRef(int nOrderRef) { jzcore::RaiseOrderRef(m_szAccount, nOrderRef); }

int CJZ_STK_TradeApi::GetOrderRef() { return jzcore::OrderRefOf(m_szAccount); }

// The first three arguments are ignored; only the fourth and fifth reach the counter. Without a
// counter API the entry line is still logged before jzcore::kNoApi is returned.
int CJZ_STK_TradeApi::RegisterAcct(long long, long long, short, char chValue4, const char* pszValue5) {
  g_jzApiLog.Line("CJZ_STK_TradeApi::RegisterAcct into");
  if (!m_pCounterApi) return jzcore::kNoApi;
  return m_pCounterApi->RegisterAcct(chValue4, pszValue5);
}

// ---------------------------------------------------------------------------------------------
// Requests by description

int CJZ_STK_TradeApi::ReqUserPasswordUpdate(const CThostFtdcUserPasswordUpdateFieldEx* pUserPasswordUpdate, int nRequestID) {
  return Send<jzstk::UserPasswordUpdate>(pUserPasswordUpdate, nRequestID);
}

int CJZ_STK_TradeApi::ReqTradingAccountPasswordUpdate(const CThostFtdcTradingAccountPasswordUpdateFieldEx* pTradingAccountPasswordUpdate, int nRequestID) {
  return Send<jzstk::TradingAccountPasswordUpdate>(pTradingAccountPasswordUpdate, nRequestID);
}

int CJZ_STK_TradeApi::ReqOrderInsert(const CThostFtdcInputOrderFieldEx* pInputOrder, int nRequestID) {
  return Send<jzstk::OrderInsert>(pInputOrder, nRequestID);
}

int CJZ_STK_TradeApi::ReqOrderAction(const CThostFtdcInputOrderActionFieldEx* pInputOrderAction, int nRequestID) {
  return Send<jzstk::OrderAction>(pInputOrderAction, nRequestID);
}

int CJZ_STK_TradeApi::ReqQryOrder(const CThostFtdcQryOrderFieldEx* pQryOrder, int nRequestID) {
  return Send<jzstk::QryOrder>(pQryOrder, nRequestID);
}

int CJZ_STK_TradeApi::ReqQryTrade(const CThostFtdcQryTradeFieldEx* pQryTrade, int nRequestID) {
  return Send<jzstk::QryTrade>(pQryTrade, nRequestID);
}

int CJZ_STK_TradeApi::ReqQryInvestorPosition(const CThostFtdcQryInvestorPositionFieldEx* pQryInvestorPosition, int nRequestID) {
  return Send<jzstk::QryInvestorPosition>(pQryInvestorPosition, nRequestID);
}

int CJZ_STK_TradeApi::ReqQryTradingAccount(const CThostFtdcQryTradingAccountFieldEx* pQryTradingAccount, int nRequestID) {
  return Send<jzstk::QryTradingAccount>(pQryTradingAccount, nRequestID);
}

int CJZ_STK_TradeApi::ReqQryInstrument(const CThostFtdcQryInstrumentFieldEx* pQryInstrument, int nRequestID) {
  return Send<jzstk::QryInstrument>(pQryInstrument, nRequestID);
}

int CJZ_STK_TradeApi::ReqQryContractBank(const CThostFtdcQryContractBankFieldEx* pQryContractBank, int nRequestID) {
  return Send<jzstk::QryContractBank>(pQryContractBank, nRequestID);
}

int CJZ_STK_TradeApi::ReqQueryBankAccountMoneyByFuture(const CThostFtdcReqQueryAccountFieldEx* pReqQueryAccount, int nRequestID) {
  return Send<jzstk::QueryBankAccountMoney>(pReqQueryAccount, nRequestID);
}

int CJZ_STK_TradeApi::ReqQryTransferSerial(const CThostFtdcQryTransferSerialFieldEx* pQryTransferSerial, int nRequestID) {
  return Send<jzstk::QryTransferSerial>(pQryTransferSerial, nRequestID);
}

// This request keeps the full long long id on the way out. Answers reach the client with the id
// passed through Low32 by the spi.
int CJZ_STK_TradeApi::ReqMaxTradeQty(const CReqMaxTradeQtyFieldEx* pReq, long long llRequestID) {
  return Send<jzstk::MaxTradeQty>(pReq, llRequestID);
}

int CJZ_STK_TradeApi::ReqQryCanWithdrawOrder(const CReqQryCanWithdrawOrderFieldEx* pReq, long long llRequestID) {
  return Send<jzstk::QryCanWithdrawOrder>(pReq, llRequestID);
}

int CJZ_STK_TradeApi::ReqBankDeriTrans(const CReqOptBankDeriTransFieldEx* pReq, int nRequestID) {
  return Send<jzstk::BankDeriTrans>(pReq, nRequestID);
}

int CJZ_STK_TradeApi::ReqQryStatement(const CReqStkStatementFieldEx* pReq, long long llRequestID) {
  return Send<jzstk::QryStatement>(pReq, llRequestID);
}

// ---------------------------------------------------------------------------------------------
// Operations the stock counter does not have: nothing is sent, 0 is returned.

int CJZ_STK_TradeApi::ReqUserLogout(const CThostFtdcUserLogoutFieldEx*, int) { return 0; }
int CJZ_STK_TradeApi::ReqQryInvestorPositionCombineDetail(const CThostFtdcQryInvestorPositionCombineDetailFieldEx*, int) { return 0; }
int CJZ_STK_TradeApi::ReqQryInvestorPositionDetail(const CThostFtdcQryInvestorPositionDetailFieldEx*, int) { return 0; }
int CJZ_STK_TradeApi::ReqReserved19(int, int) { return 0; }
int CJZ_STK_TradeApi::ReqReserved20(int, int) { return 0; }
int CJZ_STK_TradeApi::ReqReserved21(int, int) { return 0; }
int CJZ_STK_TradeApi::ReqReserved22(int, int) { return 0; }
int CJZ_STK_TradeApi::ReqSettlementInfoConfirm(const CThostFtdcSettlementInfoConfirmFieldEx*, int) { return 0; }
int CJZ_STK_TradeApi::ReqQrySettlementInfoConfirm(const CThostFtdcQrySettlementInfoConfirmFieldEx*, int) { return 0; }
int CJZ_STK_TradeApi::ReqQrySettlementInfo(const CThostFtdcQrySettlementInfoFieldEx*, int) { return 0; }
int CJZ_STK_TradeApi::ReqQryTransferBank(const CThostFtdcQryTransferBankFieldEx*, int) { return 0; }
int CJZ_STK_TradeApi::ReqFromBankToFutureByFuture(const CThostFtdcReqTransferFieldEx*, int) { return 0; }
int CJZ_STK_TradeApi::ReqFromFutureToBankByFuture(const CThostFtdcReqTransferFieldEx*, int) { return 0; }
int CJZ_STK_TradeApi::ReqQryAccountregister(const CThostFtdcQryAccountregisterFieldEx*, int) { return 0; }
int CJZ_STK_TradeApi::ReqQryExecOrder(const CThostFtdcQryExecOrderFieldEx*, int) { return 0; }
int CJZ_STK_TradeApi::ReqExecOrderInsert(const CThostFtdcInputExecOrderFieldEx*, int) { return 0; }
int CJZ_STK_TradeApi::ReqExecOrderAction(const CThostFtdcInputExecOrderActionFieldEx*, int) { return 0; }
int CJZ_STK_TradeApi::ReqQryNotice(const CThostFtdcQryNoticeFieldEx*, int) { return 0; }
int CJZ_STK_TradeApi::ReqQryTradingNotice(const CThostFtdcQryTradingNoticeFieldEx*, int) { return 0; }
int CJZ_STK_TradeApi::ReqQryInstrumentMarginRate(const CThostFtdcQryInstrumentMarginRateFieldEx*, int) { return 0; }
int CJZ_STK_TradeApi::ReqQryInstrumentCommissionRate(const CThostFtdcQryInstrumentCommissionRateFieldEx*, int) { return 0; }
int CJZ_STK_TradeApi::ReqQryOptionInstrCommRate(const CThostFtdcQryOptionInstrCommRateFieldEx*, int) { return 0; }
int CJZ_STK_TradeApi::ReqQryBrokerTradingParams(const CThostFtdcQryBrokerTradingParamsFieldEx*, int) { return 0; }
int CJZ_STK_TradeApi::ReqQryOptionInstrTradeCost(const CThostFtdcQryOptionInstrTradeCostFieldEx*, int) { return 0; }
int CJZ_STK_TradeApi::ReqForQuoteInsert(const CThostFtdcInputForQuoteFieldEx*, int) { return 0; }
int CJZ_STK_TradeApi::ReqQryForQuote(const CThostFtdcQryForQuoteFieldEx*, int) { return 0; }
int CJZ_STK_TradeApi::ReqParkedOrderInsert(const CThostFtdcParkedOrderFieldEx*, int) { return 0; }
int CJZ_STK_TradeApi::ReqParkedOrderAction(const CThostFtdcParkedOrderActionFieldEx*, int) { return 0; }
int CJZ_STK_TradeApi::ReqRemoveParkedOrder(const CThostFtdcRemoveParkedOrderFieldEx*, int) { return 0; }
int CJZ_STK_TradeApi::ReqRemoveParkedOrderAction(const CThostFtdcRemoveParkedOrderActionFieldEx*, int) { return 0; }
int CJZ_STK_TradeApi::ReqQryParkedOrder(const CThostFtdcQryParkedOrderFieldEx*, int) { return 0; }
int CJZ_STK_TradeApi::ReqQryParkedOrderAction(const CThostFtdcQryParkedOrderActionFieldEx*, int) { return 0; }
int CJZ_STK_TradeApi::ReqQryInvestor(const CThostFtdcQryInvestorFieldEx*, int) { return 0; }
int CJZ_STK_TradeApi::ReqQryCFMMCTradingAccountKey(const CThostFtdcQryCFMMCTradingAccountKeyFieldEx*, int) { return 0; }
int CJZ_STK_TradeApi::ReqQueryCFMMCTradingAccountToken(const CThostFtdcQueryCFMMCTradingAccountTokenFieldEx*, int) { return 0; }
int CJZ_STK_TradeApi::ReqQryExpendableCvdStk(const CReqExpendableCvdStkFieldEx*, long long) { return 0; }
int CJZ_STK_TradeApi::ReqUndlStkLock(const CReqUndlStkLockFieldEx*, long long) { return 0; }
int CJZ_STK_TradeApi::ReqStateDeliHis(const CReqOptStateDeliHisFieldEx*, long long) { return 0; }
int CJZ_STK_TradeApi::ReqIniMargin(const CReqIniMarginFieldEx*, long long) { return 0; }
