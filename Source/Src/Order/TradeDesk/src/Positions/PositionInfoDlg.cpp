// The positions page: object, controls, list switching, queries and the hooks of the host views;
// what each does lives in the page's parts.

#include "PositionInfoDlg.h"

#include "PageParts.h"
#include "PageQueries.h"
#include "PaneRoot/VQDBaseView.h"
#include "PositionRules.h"
#include "PositionsResource.h"
#include "SharedState/SyncInfo.h"
#include "StrategyClose.h"
#include "SymbolGroupMenu.h"
#include "TradeCore/OrderPanelData.h"
#include "TradeCore/OrderPanelQueries.h"
#include "TradeCore/OrderSenderData.h"
#include "TradeCore/PositionQueries.h"
#include "TradeCore/TradeCore.h"
#include "TradeDesk/CommonKeyDefs.h"
#include "TradeDesk/OrderMessages.h"
#include "TradeDesk/src/Dialogs/ColumnSetDlg.h"
#include "TradeDesk/src/Shared/ListSetup.h"
#include "TradeDesk/src/Shared/SyncQuery.h"

namespace {

using namespace positions_ids;

// This one-shot timer delays the strategy page's rebuild after a query by 100 ms.
constexpr UINT_PTR kQueryRefreshTimer = 1101;
constexpr UINT kQueryRefreshMs = 100;

// Registered message IDs are the same across the process, so the frame and other windows can
// exchange these messages.
const UINT g_uMsgAmericaOptionExecPos = RegisterWindowMessageA(order_messages::kMsgAmericaOptionExec);
const UINT g_uMsgPositionInfoUpdatePos = RegisterWindowMessageA(order_messages::kMsgPositionInfoUpdate);
const UINT g_uMsgUseMarginChangePos = RegisterWindowMessageA(order_messages::kMsgUseMarginChange);

// The last list kind any page chose; shared by every page of the process.
int s_nLastListKind = PLK_SUMMARY;

constexpr DWORD kRadioStyle = WS_VISIBLE | WS_TABSTOP | BS_AUTORADIOBUTTON;
constexpr DWORD kPushStyle = WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;

// The strategy radio has no WS_VISIBLE and is disabled, and it sits at the same spot as the
// combination radio.
const afx::DialogTemplateRegistration g_positionPageTemplate({
    kPageTemplate, "", WS_CHILD | DS_SETFONT | DS_CONTROL, 0, 0, 304, 138, "宋体", 9,
    {
        {kQueryButton, WC_BUTTON, "查询", kPushStyle, 250, 2, 40, 14},
        {kPositionList, WC_LISTVIEW, "", WS_VISIBLE | WS_BORDER | WS_TABSTOP | LVS_REPORT, 3, 18, 298, 117},
        {kSummaryRadio, WC_BUTTON, "持仓汇总", kRadioStyle | WS_GROUP, 3, 3, 48, 10},
        {kDetailRadio, WC_BUTTON, "持仓明细", kRadioStyle, 55, 3, 48, 10},
        {kStrategyRadio, WC_BUTTON, "策略持仓管理", WS_DISABLED | WS_TABSTOP | BS_AUTORADIOBUTTON, 107, 3, 60, 10},
        {kCombinationRadio, WC_BUTTON, "组合持仓", kRadioStyle, 107, 3, 48, 10},
        {kExerciseButton, WC_BUTTON, "行权", kPushStyle, 170, 2, 40, 14},
    }});

}  // namespace

BEGIN_MESSAGE_MAP(CPositionInfoDlg, CDialog)
  ON_WM_SIZE()
  ON_BN_CLICKED(kQueryButton, &CPositionInfoDlg::OnQuery)
  ON_BN_CLICKED(kDetailRadio, &CPositionInfoDlg::OnRadioDetail)
  ON_BN_CLICKED(kSummaryRadio, &CPositionInfoDlg::OnRadioSummary)
  ON_BN_CLICKED(kStrategyRadio, &CPositionInfoDlg::OnRadioStrategy)
  ON_BN_CLICKED(kCombinationRadio, &CPositionInfoDlg::OnRadioCombination)
  ON_MESSAGE(WM_LISTCTRL_SELCHANGE, &CPositionInfoDlg::OnListSelChange)
  ON_MESSAGE(WM_LISTCTRL_DBLCLK, &CPositionInfoDlg::OnListDblClk)
  ON_MESSAGE(WM_LISTCTRL_CELLBTN, &CPositionInfoDlg::OnListCellButton)
  ON_WM_TIMER()
  ON_WM_DESTROY()
  ON_MESSAGE(WM_CONTEXTMENU, &CPositionInfoDlg::OnContextMenu)
  ON_COMMAND(9876, &CPositionInfoDlg::OnEmptyCommand)
  ON_BN_CLICKED(kExerciseButton, &CPositionInfoDlg::OnBtnExercise)
  ON_REGISTERED_MESSAGE(g_uMsgPositionInfoUpdatePos, &CPositionInfoDlg::OnPositionInfoUpdate)
  ON_REGISTERED_MESSAGE(g_uMsgUseMarginChangePos, &CPositionInfoDlg::OnUseMarginChange)
  ON_MESSAGE(WM_RBUTTONDOWN, &CPositionInfoDlg::OnRButtonDown)
  ON_COMMAND(kColumnSettingsCommand, &CPositionInfoDlg::OnColumnSettings)
END_MESSAGE_MAP()

CPositionInfoDlg::CPositionInfoDlg(CWnd* pParentView)
    : CDialog(kPageTemplate, pParentView), m_parts(std::make_unique<positions::PageParts>(*this, *this)) {
  // A new page starts on whichever kind any page chose last.
  m_parts->state.listKind = s_nLastListKind;
  m_parts->state.parentView = pParentView;
}

CPositionInfoDlg::~CPositionInfoDlg() = default;

int CPositionInfoDlg::LastListKind() { return s_nLastListKind; }
void CPositionInfoDlg::SetLastListKind(int nKind) { s_nLastListKind = nKind; }

void CPositionInfoDlg::SetOwnerWnd(CWnd* pOwnerWnd) { m_parts->state.owner = pOwnerWnd; }
CWnd* CPositionInfoDlg::GetOwnerWnd() const { return m_parts->state.owner; }

void CPositionInfoDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, kExerciseButton, m_parts->exerciseButton);
  DDX_Control(pDX, kPositionList, m_parts->list.Control());
  DDX_Control(pDX, kQueryButton, m_parts->queryButton);
}

BOOL CPositionInfoDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  m_parts->columns.Load();
  // An out-of-range stored kind checks the summary radio. The radio checked is kSummaryRadio
  // offset by the kind, so radio IDs must follow the kinds' order.
  const int kind = s_nLastListKind >= PLK_SUMMARY && s_nLastListKind <= PLK_COMBINATION ? s_nLastListKind : PLK_SUMMARY;
  CheckRadioButton(kSummaryRadio, kCombinationRadio, kSummaryRadio + kind);
  InitListCtrl();
  // This flag is set only after the list is built, so OnSize before that does no layout.
  m_parts->state.initialized = true;
  // The page now receives TradeCore's position callbacks until OnDestroy unregisters it.
  Order_RegisterPositionWnd(this);
  return TRUE;
}

// A page never closes on Escape.
void CPositionInfoDlg::OnCancel() {}

void CPositionInfoDlg::InitListCtrl() {
  m_parts->state.listKind = s_nLastListKind;
  // Columns come first so the fill writes into the kind's layout; SetUp runs on the filled list.
  SetupColumns(m_parts->state.listKind);
  FillPositionList(m_parts->state.listKind);
  m_parts->list.SetUp();
}

void CPositionInfoDlg::OnSize(UINT nType, int cx, int cy) {
  CDialog::OnSize(nType, cx, cy);
  // Sizes that arrive before OnInitDialog finishes are ignored.
  if (m_parts->state.initialized) LayoutControls(cx, cy);
}

void CPositionInfoDlg::LayoutControls(int cx, int cy) {
  auto rectOf = [this](UINT id) {
    CRect rect;
    if (CWnd* control = GetDlgItem(id)) {
      control->GetWindowRect(&rect);
      ScreenToClient(&rect);
    }
    return rect;
  };
  auto place = [this](UINT id, int x, int y) {
    if (CWnd* control = GetDlgItem(id)) control->SetWindowPos(nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  };
  const CRect summary = rectOf(kSummaryRadio);
  place(kSummaryRadio, 5, 5);
  // Radios are laid out left to right from each one's current width. For example, a summary radio
  // 60 wide puts the detail radio at x = 85.
  const int detailX = summary.Width() + 25;
  place(kDetailRadio, detailX, 5);
  const CRect detail = rectOf(kDetailRadio);
  const int combinationX = detailX + detail.Width() + 20;
  place(kCombinationRadio, combinationX, 5);
  const CRect exercise = rectOf(kExerciseButton);
  place(kExerciseButton, combinationX + exercise.Width() + 40, 2);
  const CRect query = rectOf(kQueryButton);
  // The query button keeps 40 pixels clear of the right edge.
  place(kQueryButton, cx - query.Width() - 40, 2);
  const int h = query.Height();
  CListCtrlEx& list = m_parts->list.Control();
  if (list.GetSafeHwnd() != nullptr) {
    // The list sits under the buttons with an 8-pixel right and bottom margin. Example: cx 600, cy
    // 300 and button height 20 give the list (5, 25) at 592 × 267.
    list.SetWindowPos(nullptr, 5, h + 5, cx - 8, cy - (h + 5) - 8, SWP_NOZORDER | SWP_NOACTIVATE);
  }
}

void CPositionInfoDlg::SetupColumns(int nKind) { m_parts->columns.Apply(m_parts->list, nKind); }

void CPositionInfoDlg::FillPositionList(int nKind) {
  BeginWaitCursor();
  m_parts->rows.Fill(nKind);
  EndWaitCursor();
}

void CPositionInfoDlg::FillStrategyRow(int nRow, const CombineContract& leg) {
  m_parts->rows.FillStrategyCells(nRow, leg, false);
}

void CPositionInfoDlg::FillStrategyMergedRow(int nRow, const CombineContract& leg) {
  m_parts->rows.FillStrategyCells(nRow, leg, true);
}

LRESULT CPositionInfoDlg::OnRButtonDown(WPARAM wParam, LPARAM lParam) {
  tradedesk::ShowColumnMenu(*this, kColumnMenuItem, wParam, lParam);
  // The column menu is shown first, then default handling still runs.
  return Default();
}

// Returning 0 leaves the context-menu message unhandled beyond this point.
LRESULT CPositionInfoDlg::OnContextMenu(WPARAM, LPARAM) { return 0; }

void CPositionInfoDlg::OnEmptyCommand() {}

void CPositionInfoDlg::OnColumnSettings() {
  // The list is rebuilt only when Choose reports a change.
  if (m_parts->columns.Choose(*this, m_parts->state.listKind)) Rebuild();
}

void CPositionInfoDlg::Rebuild() {
  // Columns are applied before the rows so cells land in the new layout.
  SetupColumns(m_parts->state.listKind);
  FillPositionList(m_parts->state.listKind);
}

void CPositionInfoDlg::SwitchTo(int nKind) {
  // Clicking the kind already shown does nothing, which avoids a needless rebuild.
  if (m_parts->state.listKind == nKind) return;
  m_parts->state.listKind = nKind;
  s_nLastListKind = nKind;
  Rebuild();
}

void CPositionInfoDlg::OnRadioSummary() { SwitchTo(PLK_SUMMARY); }
void CPositionInfoDlg::OnRadioDetail() { SwitchTo(PLK_DETAIL); }
void CPositionInfoDlg::OnRadioCombination() { SwitchTo(PLK_COMBINATION); }

void CPositionInfoDlg::OnRadioStrategy() {
  if (m_parts->state.listKind == PLK_STRATEGY) return;
  m_parts->state.listKind = PLK_STRATEGY;
  s_nLastListKind = PLK_STRATEGY;
  SetupColumns(m_parts->state.listKind);
  // The strategy list is filled by OnQuery's timer, not here.
  OnQuery();
}

void CPositionInfoDlg::OnQuery() {
  // Only one query may run at a time; otherwise the user is asked to retry.
  if (Order_IsQuerying()) {
    MessageBox("一个查询操作未完成, 请稍后再试! ", "提示信息", MB_ICONINFORMATION);
    return;
  }
  // Without a connection and login nothing is queried or shown.
  if (!Order_IsConnect() || !Order_IsLogin()) return;
  switch (m_parts->state.listKind) {
    case PLK_SUMMARY:
      positions::QueryPositions();
      break;
    case PLK_DETAIL:
      // A counter that gives no details never answers their query: the list shows at once what
      // TradeCore holds.
      if (!Order_CounterAnswersPositionDetail() || positions::QueryPositionDetail(*this)) Rebuild();
      break;
    case PLK_COMBINATION:
      // The combination page sends no query on the JZ counter.
      if (Order_IsJZCounter()) return;
      positions::QueryPositions();
      break;
    default:
      // The strategy page and any other kind rebuild once the 100 ms timer fires.
      SetTimer(kQueryRefreshTimer, kQueryRefreshMs, nullptr);
      break;
  }
}

void CPositionInfoDlg::OnTradeRtn(const CThostFtdcTradeFieldEx*) {
  // The summary page ignores trade returns; the other kinds let the refresh schedule a rebuild.
  if (m_parts->state.listKind == PLK_SUMMARY) return;
  m_parts->refresh.OnTrade(*this);
}

void CPositionInfoDlg::OnOrderRtn(const CThostFtdcOrderFieldEx*) {}

void CPositionInfoDlg::OnAmericaOptionExecRTN() {}

void CPositionInfoDlg::OnPositionFinished() { Rebuild(); }

LRESULT CPositionInfoDlg::OnPositionInfoUpdate(WPARAM, LPARAM) {
  // Position updates rebuild only pages in the summary layout.
  if (m_parts->state.SummaryLayout()) Rebuild();
  return 0;
}

void CPositionInfoDlg::OnTimer(UINT_PTR nIDEvent) {
  // The trade refresh sees the timer first. Only a NotMine tick falls through to this page's own
  // timer.
  switch (m_parts->refresh.OnTimer(*this, nIDEvent)) {
    case positions::TradeRefresh::Tick::Rebuild:
      Rebuild();
      return;
    case positions::TradeRefresh::Tick::Waiting:
      return;
    case positions::TradeRefresh::Tick::NotMine:
      break;
  }
  if (nIDEvent == kQueryRefreshTimer) {
    // The timer is killed before the rebuild, so it fires once per query.
    KillTimer(kQueryRefreshTimer);
    Rebuild();
    return;
  }
  CDialog::OnTimer(nIDEvent);
}

void CPositionInfoDlg::RecvNewMemory(const CMemoryInfo& info) {
  m_parts->figures.OnQuote(m_parts->state.listKind, info);
}

void CPositionInfoDlg::RecvMemoryRecovery(const CMemoryInfo& info) {
  // A recovery is handled as a new quote, then passed to the click handler.
  RecvNewMemory(info);
  m_parts->click.OnRecovery(info);
}

LRESULT CPositionInfoDlg::OnUseMarginChange(WPARAM, LPARAM) {
  if (!m_parts->state.SummaryLayout()) return 0;
  // Non-summary layouts return 0. The summary layout returns 0 when the margins were shown and 1
  // otherwise.
  return m_parts->figures.ShowMargins() ? 0 : 1;
}

LRESULT CPositionInfoDlg::OnListSelChange(WPARAM wParam, LPARAM) {
  // wParam points at the row index; 0 means no row.
  const int row = wParam != 0 ? *reinterpret_cast<const int*>(wParam) : -1;
  if (row < 0) return 0;
  positions::PageState& state = m_parts->state;
  // The instrument is in column 0 in the summary layout and in column 1 otherwise.
  const CString instrument = m_parts->list.CellText(row, state.SummaryLayout() ? 0 : 1);
  state.curSymbol = Order_GetSymbolID(instrument);
  CString exchange;
  Order_GetExchangeIDByInstrumentID(instrument, exchange);
  state.curMarket = tradedesk::MarketCodeByExchange(exchange, state.curSymbol);
  // The symbol is synced only when the parent is a VQDBaseView.
  if (auto* view = dynamic_cast<VQDBaseView*>(state.parentView)) {
    view->SetCurrentSymbol(state.curMarket, state.curSymbol);
    view->SendChangeSymbol(view, view->GetSyncType());
  }
  return 0;
}

LRESULT CPositionInfoDlg::OnListDblClk(WPARAM wParam, LPARAM) {
  if (!m_parts->state.SummaryLayout()) return 0;
  const int row = wParam != 0 ? *reinterpret_cast<const int*>(wParam) : -1;
  if (row >= 0) m_parts->click.Prepare(row);
  return 0;
}

LRESULT CPositionInfoDlg::OnListCellButton(WPARAM wParam, LPARAM lParam) {
  const auto* caption = reinterpret_cast<const char*>(lParam);
  // Only the close-position cell button acts, and only with both a row pointer and a caption.
  if (wParam == 0 || caption == nullptr || CString(caption) != "平仓") return 0;
  const int row = *reinterpret_cast<const int*>(wParam);
  positions::SendStrategyOrder(m_parts->list.CellText(row, 0), m_parts->state.owner);
  return 0;
}

void CPositionInfoDlg::OnBtnExercise() {
  // The exercise request goes to the static frame window and is dropped when there is none.
  CFrameWnd* frame = CSyncInfo::GetSettingCFG().CApi_GetStaticFrameWnd();
  if (frame == nullptr || frame->GetSafeHwnd() == nullptr) return;
  frame->PostMessage(g_uMsgAmericaOptionExecPos, 0, 0);
}

void CPositionInfoDlg::GetSelectedSymbols(std::vector<CSymbolInfo>& symbols) {
  const int row = m_parts->list.Control().GetNextItem(-1, LVNI_SELECTED);
  if (row < 0) return;
  positions::PageState& state = m_parts->state;
  state.curSymbol = Order_GetSymbolID(m_parts->list.CellText(row, state.SummaryLayout() ? 0 : 1));
  // Unlike OnListSelChange, the market here comes from the symbol alone: option when it contains
  // ';', other markets otherwise.
  state.curMarket = state.curSymbol.Find(';') >= 0 ? positions::kMarketOption : positions::kMarketOther;
  symbols.emplace_back(state.curMarket, state.curSymbol);
}

void CPositionInfoDlg::AppendSymbolGroupMenu(CMenu* pMenu, int& nPosition) {
  positions::AppendSymbolGroupMenu(pMenu, nPosition);
}

void CPositionInfoDlg::SaveUserSymbolGroup(UINT nCommandID) {
  // Commands outside the symbol-group range are ignored.
  if (!positions::IsSymbolGroupCommand(nCommandID)) return;
  std::vector<CSymbolInfo> chosen;
  GetSelectedSymbols(chosen);
  positions::SaveUserSymbolGroup(nCommandID, chosen);
}

void CPositionInfoDlg::OnDestroy() {
  CDialog::OnDestroy();
  // Quote watches stop before the page unregisters from TradeCore.
  m_parts->watch.StopAll();
  Order_UnRegisterPositionWnd(this);
}
