// The account money bar: creation and registration, TradeCore's messages and the timers that
// drive it, the funds query, the login-time chain and the rule for writing the account record.
#include "TradeDesk/AccountTB.h"

#include "BarParts.h"
#include "TradeDesk/src/Money/AccountMoneyCore.h"
#include "TradeDesk/src/Money/MoneyFigures.h"
#include "TradeDesk/src/AccountViews/TradingAccountPage.h"
#include "TradeDesk/src/Shared/PaintBuffer.h"
#include "TradeDesk/src/Shared/ReceivedRecords.h"
#include "TradeDesk/src/Shared/SyncQuery.h"
#include "TradeCore/CounterKind.h"
#include "TradeCore/AccountBarQueries.h"
#include "TradeCore/OptionServices.h"
#include "TradeCore/PositionQueries.h"
#include "TradeCore/AccountQueries.h"
#include "TradeCore/BankNotices.h"
#include "TradeCore/EditControls.h"
#include "TradeCore/TradeCore.h"
#include "TradeDesk/CommonKeyDefs.h"
#include "TradeDesk/ModuleEntry.h"
#include "TradeDesk/OrderMessages.h"
#include "Win32/Clock.h"
#include "Win32/FixedText.h"
#include "Win32/Sync.h"

namespace {

// Ids registered by name at static initialisation. The same name gives the same id anywhere in the
// process, so whoever registers these names reaches the handlers the message map binds to them.
const UINT g_uMsgPositionInfoUpdateTB = RegisterWindowMessageA(order_messages::kMsgPositionInfoUpdate);
const UINT g_uMsgUseMarginChangeTB = RegisterWindowMessageA(order_messages::kMsgUseMarginChange);
const UINT g_uMsgMarginRateRspTB = RegisterWindowMessageA(order_messages::kMsgMarginRateRsp);
const UINT g_uMsgCommissionRateRspTB = RegisterWindowMessageA(order_messages::kMsgCommissionRateRsp);
const UINT g_uMsgUpdateAccountTB = RegisterWindowMessageA(order_messages::kMsgUpdateAccountTB);

// The refresh button's command id: OnInitialUpdate gives it to button.Make and the message map
// routes it to OnButtonQueryMargin.
constexpr UINT kBarRefreshButton = 32005;
// The column menu item: AccountTBPaint.cpp shows its menu with its own kBarColumnMenuItem of the
// same value, so the two must stay equal or choosing the item never reaches SetColumnInfo.
constexpr UINT kBarColumnMenuCommand = 10001;

// Timers: the funds poll after a login, the refresh watch, the own-rate margin, and the
// login-time chain (funds, orders, trades, position details, positions) with the product table.
constexpr UINT_PTR kFundsPollTimer = 111;
// Re-armed by WatchRefreshQuiet every kChainStepMs for as long as refresh.KeepWatching answers
// true.
constexpr UINT_PTR kRefreshWatchTimer = 113;
// A one-shot timer whose interval comes from ownRateMargin.Arm(); StoreLUseMargin kills it when it
// fires.
constexpr UINT_PTR kLUseMarginTimer = 115;
// The chain ids are not in chain order (funds 10116, orders 10113, trades 10115, details 10117,
// positions 10114). OnTimer passes every id it does not handle itself to StepLoginChain, so none
// may equal 111, 113, 115 or 10119.
constexpr UINT_PTR kChainFundsTimer = 10116;
constexpr UINT_PTR kChainOrdersTimer = 10113;
constexpr UINT_PTR kChainTradesTimer = 10115;
constexpr UINT_PTR kChainDetailsTimer = 10117;
constexpr UINT_PTR kChainPositionsTimer = 10114;
constexpr UINT_PTR kProductClassTimer = 10119;
// The gap between chain steps, between retries of an unanswered step other than funds, and between
// refresh-watch ticks.
constexpr UINT kChainStepMs = 1000;
// The chain's steps after its first, each armed by the one before it. TradeCore arms the first at
// every login, so a chain still under way from an earlier login is ended there (its next step
// killed): one login, one chain.
constexpr UINT_PTR kChainLaterSteps[] = {kChainOrdersTimer, kChainTradesTimer, kChainDetailsTimer,
                                         kChainPositionsTimer};

// Each step kills its own timer before it arms exactly one next timer, so at most one later step
// is pending. Killing all four ends the chain, and a KillTimer on a timer that is not set has no
// effect.
void EndChainUnderWay(CWnd& bar) {
  for (const UINT_PTR step : kChainLaterSteps) bar.KillTimer(step);
}

bool IsBarJzOptions() { return Order_IsJZCounter(); }

}  // namespace

IMPLEMENT_DYNCREATE(CAccountTB, VQDBaseView)

BEGIN_MESSAGE_MAP(CAccountTB, VQDBaseView)
  ON_COMMAND(kBarRefreshButton, &CAccountTB::OnButtonQueryMargin)
  ON_COMMAND(kBarColumnMenuCommand, &CAccountTB::SetColumnInfo)
  ON_WM_TIMER()
  ON_WM_SIZE()
  ON_MESSAGE(WM_RBUTTONDOWN, &CAccountTB::OnRButtonDown)
  ON_WM_DESTROY()
  ON_MESSAGE(WM_ORDERRTN, &CAccountTB::OnOrderRtn)
  ON_MESSAGE(WM_TRADERTN, &CAccountTB::OnTradeRtn)
  ON_MESSAGE(WM_POSITIONFINISHED, &CAccountTB::RspPositionFinishedMsg)
  ON_MESSAGE(WM_POSITIONDETAILFINISHED, &CAccountTB::RspPositionDetailFinishedMsg)
  ON_REGISTERED_MESSAGE(g_uMsgOrderLoginOkUiClean, &CAccountTB::OnCleanOrderUIData)
  ON_REGISTERED_MESSAGE(g_uMsgPositionInfoUpdateTB, &CAccountTB::OnPositionInfoUpdate)
  ON_REGISTERED_MESSAGE(g_uMsgUseMarginChangeTB, &CAccountTB::OnPositionUseMarginChange)
  ON_REGISTERED_MESSAGE(g_uMsgMarginRateRspTB, &CAccountTB::OnHandleMarginRateRspMsg)
  ON_REGISTERED_MESSAGE(g_uMsgCommissionRateRspTB, &CAccountTB::OnHandleCommissionRateRspMsg)
  ON_REGISTERED_MESSAGE(g_uMsgUpdateAccountTB, &CAccountTB::OnReDrawMsg)
END_MESSAGE_MAP()

CAccountTB::CAccountTB()
    : m_pCore(std::make_unique<AccountMoneyCore>()),
      m_pParts(std::make_unique<tradedesk::BarParts>()),
      m_pPaintBuffer(std::make_unique<tradedesk::PaintBuffer>()) {
  m_strViewName = "CAccountTB";
}

CAccountTB::~CAccountTB() = default;

// The order matters. The window is registered with TradeCore first so its messages arrive. The
// fonts come before the button, which takes the caption font. The columns load before vChangeCast
// invalidates the view for its first paint, which draws nothing while the caption font is missing.
void CAccountTB::OnInitialUpdate() {
  VQDBaseView::OnInitialUpdate();
  Order_iAddClientOrderWnd(m_hWnd, GetParentFrame());
  Order_RegisterAccountTBWnd(this);
  m_pParts->fonts.Make(*this);
  m_pParts->button.Make(*this, m_pParts->fonts.Caption(), kBarRefreshButton);
  m_pParts->columns.Load();
  vChangeCast();
}

// The refresh button is fitted again to the new client area on each resize.
void CAccountTB::OnSize(UINT nType, int cx, int cy) {
  VQDBaseView::OnSize(nType, cx, cy);
  CRect client;
  GetClientRect(&client);
  m_pParts->button.Fit(client);
}

// Undoes the symbol registration made by RegisterInstrument and the client window registration,
// before the base class destroys the window.
void CAccountTB::OnDestroy() {
  C_ObserVerUnRegisterSymbol(this, this);
  Order_iRemoveClientOrderWnd(m_hWnd, false);
  Order_UnRegisterPositionWnd(this);
  VQDBaseView::OnDestroy();
}

// ---- Writing the account record

void CAccountTB::WriteFields(std::initializer_list<FieldWrite> writes) {
  // Every setter runs under one hold of the record lock, so a reader sees the batch whole. The
  // query-amount flag that OnMyDrawEx passes to Order_AcctBankRollGetData is then cleared and the
  // bar repainted. An empty list still clears the flag and repaints.
  Order_AcctBankRollLock();
  for (const FieldWrite& write : writes) write.set(write.value);
  Order_AcctBankRollUnLock();
  Order_SetQryAmountFlag(0);
  OnMyDraw(nullptr);
}

// ---- Funds query

void CAccountTB::OnButtonQueryMargin() {
  // Only an Answered end recomputes the derived figures and repaints. On a failed call or a
  // timeout nothing is written here.
  tradedesk::SyncQuerySteps steps;
  steps.needSession = true;
  steps.failedCallText = "查询资金失败! \r\n资金条调用查询接口失败! ";
  steps.timedOutText = "查询资金失败! \r\n资金条等待查询应答超时! ";
  const CThostFtdcQryTradingAccountFieldEx query = funds_page::FundsQuery();
  const tradedesk::SyncQueryEnd end = tradedesk::RunSyncQuery(
      *this, steps, [&query] { return Order_ReqQryTradingAccount(&query); }, {},
      [] { Order_SetQryAmountFlag(1); });
  if (end != tradedesk::SyncQueryEnd::Answered) return;
  UpdateOtherTradingAccountData();
  OnMyDraw(nullptr);
}

// On the stock counter it writes nothing. positionMargin is set only on the Jz options path, so on
// every other counter it is written as 0, and the CTP call there fills only the four option
// values. It neither clears the flag nor repaints; its callers do.
void CAccountTB::UpdateOtherTradingAccountData() {
  if (tradecore::IsStockCounter()) return;
  double buy = 0;
  double sell = 0;
  tradedesk::money::GetPremium(m_pCore->Trades(), buy, sell);
  const double frozenPremium = tradedesk::money::GetFrzPremium(m_pCore->Orders(), m_pCore->Prices());
  double ys = 0, yb = 0, s = 0, b = 0;
  double positionMargin = 0;
  if (IsBarJzOptions()) {
    positionMargin = tradedesk::money::GetPositionMarginAndOptionMktVal_JZ(m_pCore->Prices(), ys, yb, s, b);
  } else {
    m_pCore->GetPositionProfitAndOptionMktVal_CTP(ys, yb, s, b);
  }
  Order_AcctBankRollLock();
  Order_SetBPremium(buy);
  Order_SetSPremium(sell);
  Order_SetFrzPremium(frozenPremium);
  // The declaration fees read the order list while the record is held.
  Order_SetSBFee(tradedesk::money::GetOrderSBF(m_pCore->Orders()));
  Order_SetYSOptionMktVal(ys);
  Order_SetYBOptionMktVal(yb);
  Order_SetSOptionMktVal(s);
  Order_SetBOptionMktVal(b);
  Order_SetPositionMargin(positionMargin);
  Order_AcctBankRollUnLock();
}

// ---- Orders and trades

LRESULT CAccountTB::OnOrderRtn(WPARAM wParam, LPARAM lParam) {
  // The ids are copied out inside the block, so the received records are released before the money
  // calls below run.
  CString exchangeID;
  CString instrument;
  {
    const tradedesk::ReceivedRecords<WM_ORDERRTN> records(wParam, lParam);
    const CThostFtdcOrderFieldEx* order = records.LParamRecord();
    if (order == nullptr) return 0;
    exchangeID = CString(std::string(fixed_text::Text(order->ExchangeID)).c_str());
    instrument = CString(std::string(fixed_text::Text(order->InstrumentID)).c_str());
  }
  // The last price is fetched before any branch, so the frozen premium below reads it. Jz stock
  // counters get the fetch but no writes.
  m_pCore->Prices().FetchLastPrice(instrument, exchangeID);
  if (IsBarJzOptions()) {
    double margin = 0;
    tradedesk::money::GetFrzMargin_JZ(m_pCore->Orders(), margin);
    const double premium = tradedesk::money::GetFrzPremium(m_pCore->Orders(), m_pCore->Prices());
    WriteFields({{&Order_SetFrzMargin, margin}, {&Order_SetFrzPremium, premium}});
    return 0;
  }
  if (Order_IsJZ_STKCounter()) return 0;
  double margin = 0;
  double fee = 0;
  tradedesk::money::GetFrzDataInfor_CTP(m_pCore->Orders(), m_pCore->Positions(), m_pCore->Prices(), margin, fee);
  const double premium = tradedesk::money::GetFrzPremium(m_pCore->Orders(), m_pCore->Prices());
  const double declaration = tradedesk::money::GetOrderSBF(m_pCore->Orders());
  WriteFields({{&Order_SetFrzMargin, margin},
               {&Order_SetFrzPremium, premium},
               {&Order_SetFrzTrdFee, fee},
               {&Order_SetSBFee, declaration}});
  return 0;
}

LRESULT CAccountTB::OnTradeRtn(WPARAM wParam, LPARAM lParam) {
  // closing is true for any offset flag other than '0'. Jz options zero both premiums and write
  // the used margin. Jz stock writes no figure. Order_UpdateYestodayPositionList runs for every
  // counter.
  const tradedesk::ReceivedRecords<WM_TRADERTN> records(0, lParam);
  const CThostFtdcTradeFieldEx* trade = records.LParamRecord();
  if (trade == nullptr) return 0;
  const CString exchangeID(std::string(fixed_text::Text(trade->ExchangeID)).c_str());
  const CString instrument(std::string(fixed_text::Text(trade->InstrumentID)).c_str());
  const bool closing = trade->OffsetFlag != '0';
  // The held opening trades of the instrument, as the commission reads them (only the trade's own
  // instrument counts): taken out where TradeCore keeps them, not the whole list.
  std::vector<OpenClosePositionDetailField> details;
  // The held details are taken before Order_UpdateOpenClosePositionDetailFieldList changes the
  // list for this trade, so the commission sees the openings this close draws on. They stay empty
  // when the CFFEX close flag is set for a CFFEX trade.
  if (closing && !(Order_GetClosePositionFlag_CFFEX() != 0 && exchangeID.CompareNoCase("CFFEX") == 0)) {
    const std::string_view id = fixed_text::Text(trade->InstrumentID);
    Order_ReadPositionDetailFieldList([&](const CThostFtdcInvestorPositionDetailFieldEx& detail) {
      if (detail.Volume <= 0 || fixed_text::Text(detail.InstrumentID) != id) return;
      OpenClosePositionDetailField held{};
      static_cast<CThostFtdcInvestorPositionDetailFieldEx&>(held) = detail;
      details.push_back(held);
    });
  }
  // After registration, later pushes for this instrument reach RecvNewMemory. If no settlement
  // price is found, 0 is passed on.
  RegisterInstrument(instrument, exchangeID);
  m_pCore->Prices().FetchSettlementPrice(instrument);
  double settlement = 0;
  m_pCore->Prices().FindSettlementPrice(instrument, settlement);
  if (IsBarJzOptions()) {
    Order_UpdatePositionFieldList_JZ(trade);
  } else if (!Order_IsJZ_STKCounter()) {
    Order_UpdateOpenClosePositionDetailFieldList(trade, settlement, static_cast<int>(wParam));
  }
  if (IsBarJzOptions()) {
    const double used = tradedesk::money::GetUseMargin_JZ();
    WriteFields({{&Order_SetSPremium, 0}, {&Order_SetBPremium, 0}, {&Order_SetUseMargin, used}});
  } else if (!Order_IsJZ_STKCounter()) {
    double buy = 0;
    double sell = 0;
    tradedesk::money::GetPremium(m_pCore->Trades(), buy, sell);
    const double fee = tradedesk::money::GetCommission(trade, details);
    if (closing) {
      const double closeProfit = tradedesk::money::GetClosePositionProfit_CTP(m_pCore->Trades(), m_pCore->Prices());
      WriteFields({{&Order_SetClosePositionProfit, closeProfit},
                   {&Order_SetSPremium, sell},
                   {&Order_SetBPremium, buy},
                   {&Order_SetTrdFee, Order_GetTrdFee() + fee}});
    } else {
      // The trade's fee is added to the running total read from the record, so each fee must be
      // counted once per trade.
      WriteFields({{&Order_SetSPremium, sell}, {&Order_SetBPremium, buy}, {&Order_SetTrdFee, Order_GetTrdFee() + fee}});
    }
  }
  Order_UpdateYestodayPositionList(trade);
  return 0;
}

// ---- Positions and rates

void CAccountTB::WritePositionMargins() {
  // The used margin comes from the positions for every counter. Only the frozen figures written
  // alongside it differ by counter.
  const double used = tradedesk::money::GetUseMarginFromPosition_CTP(m_pCore->Positions());
  // The ma option counter's orders hold margin by its own rule, the stock counter's none: a
  // position event writes the same frozen figure an order return does.
  if (IsBarJzOptions()) {
    double margin = 0;
    tradedesk::money::GetFrzMargin_JZ(m_pCore->Orders(), margin);
    WriteFields({{&Order_SetUseMargin, used}, {&Order_SetFrzMargin, margin}});
  } else if (Order_IsJZ_STKCounter()) {
    WriteFields({{&Order_SetUseMargin, used}});
  } else {
    double margin = 0;
    double fee = 0;
    tradedesk::money::GetFrzDataInfor_CTP(m_pCore->Orders(), m_pCore->Positions(), m_pCore->Prices(), margin, fee);
    WriteFields({{&Order_SetUseMargin, used}, {&Order_SetFrzMargin, margin}, {&Order_SetFrzTrdFee, fee}});
  }
}

void CAccountTB::WriteFrozenFigures() {
  if (IsBarJzOptions()) {
    double margin = 0;
    tradedesk::money::GetFrzMargin_JZ(m_pCore->Orders(), margin);
    WriteFields({{&Order_SetFrzMargin, margin}});
  } else if (Order_IsJZ_STKCounter()) {
    // Writes no figure, but still clears the flag and repaints through WriteFields.
    WriteFields({});
  } else {
    double margin = 0;
    double fee = 0;
    tradedesk::money::GetFrzDataInfor_CTP(m_pCore->Orders(), m_pCore->Positions(), m_pCore->Prices(), margin, fee);
    WriteFields({{&Order_SetFrzMargin, margin}, {&Order_SetFrzTrdFee, fee}});
  }
}

void CAccountTB::ArmLUseMarginTimer() {
  // SetTimer with an id that is already pending replaces it. A burst of position or margin-rate
  // events inside the interval therefore ends in one StoreLUseMargin.
  SetTimer(kLUseMarginTimer, m_pParts->ownRateMargin.Arm(), nullptr);
}

// The instruments are gathered first and registered only after TradeCore's list read returns, so
// the price fetches and observer calls do not run inside that read. Names containing '&' are never
// registered.
LRESULT CAccountTB::RspPositionFinishedMsg(WPARAM, LPARAM) {
  // The instruments not registered yet, taken out where TradeCore keeps the list.
  std::vector<std::pair<CString, CString>> unregistered;
  Order_ReadPositionFieldList([&](const CThostFtdcInvestorPositionFieldEx& position) {
    const CString instrument(std::string(fixed_text::Text(position.InstrumentID)).c_str());
    if (instrument.Find('&') >= 0 || m_pParts->registry.Has(instrument)) return;
    unregistered.emplace_back(instrument, CString(std::string(fixed_text::Text(position.ExchangeID)).c_str()));
  });
  for (const auto& [instrument, exchangeID] : unregistered) RegisterInstrument(instrument, exchangeID);
  ArmLUseMarginTimer();
  return 0;
}

LRESULT CAccountTB::RspPositionDetailFinishedMsg(WPARAM, LPARAM) {
  // The detail list is rebuilt only while TradeCore's time-query flag is set.
  if (Order_GetTimeQryFlag()) Order_InitOpenClosePositionDetailFieldList();
  return 0;
}

LRESULT CAccountTB::OnPositionInfoUpdate(WPARAM, LPARAM) {
  WritePositionMargins();
  ArmLUseMarginTimer();
  return 0;
}

// Unlike a position info update, a use-margin change leaves the own-rate margin timer as it is.
LRESULT CAccountTB::OnPositionUseMarginChange(WPARAM, LPARAM) {
  WritePositionMargins();
  return 0;
}

LRESULT CAccountTB::OnHandleCommissionRateRspMsg(WPARAM, LPARAM) {
  WriteFrozenFigures();
  return 0;
}

// A margin rate answer changes the frozen margin, the own-rate margin and today's position margin,
// so it rewrites all three.
LRESULT CAccountTB::OnHandleMarginRateRspMsg(WPARAM, LPARAM) {
  WriteFrozenFigures();
  ArmLUseMarginTimer();
  tradedesk::money::UpdateTodayPositinMargin();
  return 0;
}

// Posted by StoreLUseMargin: it writes nothing itself, only clears the flag and repaints.
LRESULT CAccountTB::OnReDrawMsg(WPARAM, LPARAM) {
  Order_SetQryAmountFlag(0);
  OnMyDraw(nullptr);
  return 0;
}

// ---- Timers and the login-time chain

void CAccountTB::OnTimer(UINT_PTR nIDEvent) {
  // The four fixed timers are handled here. Any other id goes to StepLoginChain, and the base
  // class gets only ids the chain does not know.
  switch (nIDEvent) {
    case kFundsPollTimer:
      PollLoginFinished();
      return;
    case kRefreshWatchTimer:
      WatchRefreshQuiet();
      return;
    case kLUseMarginTimer:
      StoreLUseMargin();
      return;
    case kProductClassTimer:
      KillTimer(kProductClassTimer);
      CreateProClsInstrumentList();
      return;
    default:
      if (!StepLoginChain(nIDEvent)) VQDBaseView::OnTimer(nIDEvent);
      return;
  }
}

void CAccountTB::PollLoginFinished() {
  // Kept as it is until the session is up, idle and the login done; then the funds once more. The
  // chain ran for this login already: it does not start again from here.
  if (Order_IsConnect() == 1 && Order_IsLogin() == 1 && Order_IsQuerying() == 0 && Order_IsLoginFinished()) {
    KillTimer(kFundsPollTimer);
    OnButtonQueryMargin();
  }
}

// The timer is killed first, so each tick re-arms it explicitly, and only while KeepWatching with
// the current tick count asks for more.
void CAccountTB::WatchRefreshQuiet() {
  KillTimer(kRefreshWatchTimer);
  if (m_pParts->refresh.KeepWatching(GetTickCount())) SetTimer(kRefreshWatchTimer, kChainStepMs, nullptr);
}

// The margin is computed outside the lock, then only the setter is held. The repaint is posted
// rather than drawn here, so it runs later through OnReDrawMsg.
void CAccountTB::StoreLUseMargin() {
  KillTimer(kLUseMarginTimer);
  const double margin = tradedesk::money::GetLUseMargin(m_pCore->Prices());
  Order_AcctBankRollLock();
  Order_SetLUseMargin(margin);
  Order_AcctBankRollUnLock();
  PostMessage(g_uMsgUpdateAccountTB, 0, 0);
  m_pParts->ownRateMargin.Ran();
}

// Each step asks TradeCore whether its query is done. On true the next step is armed, otherwise
// the same step again. For example: funds true at T, then orders at T+1s false, orders again at
// T+2s true, then trades at T+3s. Funds retries wait Order_GetSyncWaitTimeLogin() instead. Jz
// options skip the details step.
bool CAccountTB::StepLoginChain(UINT_PTR timer) {
  switch (timer) {
    case kChainFundsTimer:
      KillTimer(kChainFundsTimer);
      // The funds step starts a chain, so any step still pending from an earlier login is dropped
      // here.
      EndChainUnderWay(*this);
      if (Order_OtherLoginQurey_TradingAccount()) {
        SetTimer(kChainOrdersTimer, kChainStepMs, nullptr);
      } else {
        SetTimer(kChainFundsTimer, Order_GetSyncWaitTimeLogin(), nullptr);
      }
      return true;
    case kChainOrdersTimer:
      KillTimer(kChainOrdersTimer);
      SetTimer(Order_OtherLoginQurey_Order() ? kChainTradesTimer : kChainOrdersTimer, kChainStepMs, nullptr);
      return true;
    case kChainTradesTimer:
      KillTimer(kChainTradesTimer);
      if (Order_OtherLoginQurey_Trade()) {
        SetTimer(IsBarJzOptions() ? kChainPositionsTimer : kChainDetailsTimer, kChainStepMs, nullptr);
      } else {
        SetTimer(kChainTradesTimer, kChainStepMs, nullptr);
      }
      return true;
    case kChainDetailsTimer:
      KillTimer(kChainDetailsTimer);
      SetTimer(Order_OtherLoginQurey_PositionDetail() ? kChainPositionsTimer : kChainDetailsTimer, kChainStepMs,
               nullptr);
      return true;
    case kChainPositionsTimer:
      KillTimer(kChainPositionsTimer);
      if (Order_OtherLoginQurey_Position()) {
        FinishLoginChain();
      } else {
        SetTimer(kChainPositionsTimer, kChainStepMs, nullptr);
      }
      return true;
    default:
      return false;
  }
}

// Clearing loginPositionPending tells the next OnCleanOrderUIData that this chain finished. The
// two Sleep calls hold the UI thread for about two seconds before the exec-order and notice
// queries.
void CAccountTB::FinishLoginChain() {
  m_pParts->loginPositionPending = false;
  if (!IsBarJzOptions()) {
    Sleep(1000);
    QueryOptionExec();
    Sleep(1000);
    int notices = 0;
    Order_ReqQryNotice(notices);
  }
  Order_MyPostMessage_Order();
}

// A still-set loginPositionPending means the earlier login's chain never reached FinishLoginChain,
// so its position details are cleared and queried again here, synchronously. The flag is then set
// for this login until its own chain finishes.
LRESULT CAccountTB::OnCleanOrderUIData(WPARAM, LPARAM) {
  // The new login's chain starts at TradeCore's timer; an earlier login's goes no further.
  EndChainUnderWay(*this);
  if (Order_CounterAnswersPositionDetail() && m_pParts->loginPositionPending) {
    Order_ClearPositionDetailFieldList();
    tradedesk::SyncQuerySteps steps;
    steps.testBusy = false;
    CThostFtdcQryInvestorPositionDetailFieldEx query{};
    fixed_text::SetText(query.BrokerID, Order_GetBrokerID().str());
    fixed_text::SetText(query.InvestorID, Order_GetUserID().str());
    tradedesk::RunSyncQuery(*this, steps, [&query] { return Order_ReqQryInvestorPositionDetail(&query); });
  }
  m_pParts->loginPositionPending = true;
  UpdateOtherTradingAccountData();
  OnMyDraw(nullptr);
  return 0;
}

// Ma and stock counters skip this. The list is cleared before the query so the answers rebuild it.
void CAccountTB::QueryOptionExec() {
  if (tradecore::IsMaCounter() || tradecore::IsStockCounter()) return;
  Order_ClearOptionExecOrderList();
  tradedesk::SyncQuerySteps steps;
  steps.testBusy = false;
  CThostFtdcQryExecOrderFieldEx query{};
  fixed_text::SetText(query.BrokerID, Order_GetBrokerID().str());
  fixed_text::SetText(query.InvestorID, Order_GetUserID().str());
  tradedesk::RunSyncQuery(*this, steps, [&query] { return Order_ReqQryExecOrder(&query); });
}
