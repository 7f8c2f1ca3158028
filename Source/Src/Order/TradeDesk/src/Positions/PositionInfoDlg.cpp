// The positions page: object, controls, columns and their settings, list switching, queries,
// the hooks of the host views and the rebuild timers.
#include "PositionInfoDlg.h"

#include "TradeDesk/src/Dialogs/ColumnSetDlg.h"
#include "PositionsResource.h"
#include "TradeDesk/src/Shared/ListSetup.h"
#include "TradeDesk/src/Shared/SyncQuery.h"
#include "TradeCore/PositionQueries.h"
#include "TradeCore/TradeCore.h"
#include "TradeDesk/CommonKeyDefs.h"
#include "TradeDesk/OrderMessages.h"
#include "Win32/Clock.h"
#include "Win32/FixedText.h"

namespace {

using namespace positions_ids;

constexpr UINT_PTR kTradeRefreshTimer = 1001;
constexpr UINT kTradeQuietMs = 1500;
constexpr UINT kTradeRearmMs = 1000;
constexpr DWORD kTradeCapMs = 5000;
constexpr UINT_PTR kQueryRefreshTimer = 1101;
constexpr UINT kQueryRefreshMs = 100;

const UINT g_uMsgAmericaOptionExecPos = RegisterWindowMessageA(order_messages::kMsgAmericaOptionExec);
const UINT g_uMsgUpdateSymbolGroupPos = RegisterWindowMessageA(order_messages::kMsgUpdateSymbolGroup);
const UINT g_uMsgSendOrderPos = RegisterWindowMessageA(order_messages::kMsgSendOrder);
const UINT g_uMsgPositionInfoUpdatePos = RegisterWindowMessageA(order_messages::kMsgPositionInfoUpdate);
const UINT g_uMsgUseMarginChangePos = RegisterWindowMessageA(order_messages::kMsgUseMarginChange);

// The last list kind any page chose; shared by every page of the process.
int s_nLastListKind = PLK_SUMMARY;

constexpr DWORD kRadioStyle = WS_VISIBLE | WS_TABSTOP | BS_AUTORADIOBUTTON;
constexpr DWORD kPushStyle = WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;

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

CPositionInfoDlg::CPositionInfoDlg(CWnd* pParentView) : CDialog(kPageTemplate, pParentView) {
  m_bRefreshPending = 0;
  m_dwLastTradeTick = 0;
  m_dwFirstPendingTick = 0;
  m_bInitialized = 0;
  m_nListKind = s_nLastListKind;
  m_pParentView = pParentView;
  InitColumnDefs();
}

CPositionInfoDlg::~CPositionInfoDlg() = default;

int CPositionInfoDlg::LastListKind() { return s_nLastListKind; }
void CPositionInfoDlg::SetLastListKind(int nKind) { s_nLastListKind = nKind; }

void CPositionInfoDlg::InitColumnDefs() {
  m_colSummary = positions::DefaultSummaryColumns();
  m_colDetail = positions::DefaultDetailColumns();
  m_colStrategy = positions::DefaultStrategyColumns();
}

void CPositionInfoDlg::SetOwnerWnd(CWnd* pOwnerWnd) { m_pOwnerWnd = pOwnerWnd; }

void CPositionInfoDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, kExerciseButton, m_btnExercise);
  DDX_Control(pDX, kPositionList, m_listPosition);
  DDX_Control(pDX, kQueryButton, m_btnQuery);
}

BOOL CPositionInfoDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  LoadColumnSettings();
  const int kind = s_nLastListKind >= PLK_SUMMARY && s_nLastListKind <= PLK_COMBINATION ? s_nLastListKind : PLK_SUMMARY;
  CheckRadioButton(kSummaryRadio, kCombinationRadio, kSummaryRadio + kind);
  InitListCtrl();
  m_bInitialized = 1;
  Order_RegisterPositionWnd(this);
  return TRUE;
}

// A page never closes on Escape.
void CPositionInfoDlg::OnCancel() {}

void CPositionInfoDlg::InitListCtrl() {
  m_nListKind = s_nLastListKind;
  SetupColumns(m_nListKind);
  FillPositionList(m_nListKind);
  // The list draws its cells itself again once its styles are set.
  m_listPosition.m_bOwnDraw = 0;
  tradedesk::ListLook look;
  look.addedExtendedStyle = LVS_EX_GRIDLINES;
  look.background = tradedesk::kListPageBackground;
  tradedesk::SetUpList(m_listPosition, m_listFont, nullptr, 0, look);
  m_listPosition.ModifyStyle(0, LVS_OWNERDRAWFIXED);
  m_listPosition.m_bOwnDraw = 1;
  m_listPosition.m_bFullRowSelect = 1;
  m_listPosition.m_bCellEdit = 0;
}

void CPositionInfoDlg::OnSize(UINT nType, int cx, int cy) {
  CDialog::OnSize(nType, cx, cy);
  if (m_bInitialized) LayoutControls(cx, cy);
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
  const int detailX = summary.Width() + 25;
  place(kDetailRadio, detailX, 5);
  const CRect detail = rectOf(kDetailRadio);
  const int combinationX = detailX + detail.Width() + 20;
  place(kCombinationRadio, combinationX, 5);
  const CRect exercise = rectOf(kExerciseButton);
  place(kExerciseButton, combinationX + exercise.Width() + 40, 2);
  const CRect query = rectOf(kQueryButton);
  place(kQueryButton, cx - query.Width() - 40, 2);
  const int h = query.Height();
  if (m_listPosition.GetSafeHwnd() != nullptr) {
    m_listPosition.SetWindowPos(nullptr, 5, h + 5, cx - 8, cy - (h + 5) - 8, SWP_NOZORDER | SWP_NOACTIVATE);
  }
}

BOOL CPositionInfoDlg::IsColumnChosen(const CStringArray& titles, const CString& title) {
  return positions::IsColumnChosen(titles, title.GetString()) ? TRUE : FALSE;
}

void CPositionInfoDlg::SetupColumns(int nKind) {
  m_listPosition.SetRedraw(FALSE);
  m_listPosition.DeleteAllItems();
  m_rowsByInstrument.clear();
  if (CHeaderCtrl* header = m_listPosition.GetHeaderCtrl()) {
    for (int count = header->GetItemCount(); count > 0; --count) m_listPosition.DeleteColumn(0);
  }
  m_listPosition.SetCellAlignText(positions::AlignmentText(nKind));
  // A chosen column shows at its default width, any other is hidden; without a choice (the
  // strategy list) every column keeps its table width.
  auto insert = [this](auto& table, const auto& defaults, const CStringArray* chosen, bool combination) {
    for (std::size_t i = 0; i < table.size(); ++i) {
      ListColumnDef& column = table[i];
      if (chosen != nullptr) {
        column.nWidth = IsColumnChosen(*chosen, column.szTitle) ? defaults[i].nWidth : 0;
        if (combination && positions::IsHiddenInCombination(static_cast<int>(i))) column.nWidth = 0;
      }
      m_listPosition.InsertColumn(static_cast<int>(i), column.szTitle, column.nFormat == 1 ? LVCFMT_RIGHT : LVCFMT_LEFT,
                                  column.nWidth);
    }
  };
  switch (nKind) {
    case PLK_SUMMARY:
      insert(m_colSummary, positions::DefaultSummaryColumns(), &m_arrCheckedColumn[0], false);
      break;
    case PLK_DETAIL:
      insert(m_colDetail, positions::DefaultDetailColumns(), &m_arrCheckedColumn[1], false);
      break;
    case PLK_STRATEGY:
      insert(m_colStrategy, positions::DefaultStrategyColumns(), nullptr, false);
      break;
    case PLK_COMBINATION:
      insert(m_colSummary, positions::DefaultSummaryColumns(), &m_arrCheckedColumn[2], true);
      break;
    default:
      break;
  }
  m_listPosition.SetRedraw(TRUE);
}

void CPositionInfoDlg::LoadColumnSettings() {
  const CString path = positions::ColumnSettingsPath();
  for (int g = 0; g < positions::kGroupCount; ++g) {
    m_arrCheckColumn[g].RemoveAll();
    m_arrCheckedColumn[g].RemoveAll();
  }
  for (int g = 0; g < positions::kGroupCount; ++g) {
    CString section;
    section.Format("CheckColumn_%s", positions::GroupName(g));
    positions::ReadTitles(path, section, "CheckCount", m_arrCheckColumn[g]);
    section.Format("CheckedColumn_%s", positions::GroupName(g));
    positions::ReadTitles(path, section, "CheckedCount", m_arrCheckedColumn[g]);
  }
}

void CPositionInfoDlg::SaveColumnSettings(int nGroup) {
  if (Order_IsCTP_STKCounter() || Order_IsJZ_STKCounter()) return;
  if (nGroup < 0 || nGroup >= positions::kGroupCount) return;
  CString section;
  section.Format("CheckedColumn_%s", positions::GroupName(nGroup));
  positions::WriteTitles(positions::ColumnSettingsPath(), section, "CheckedCount", m_arrCheckedColumn[nGroup]);
}

LRESULT CPositionInfoDlg::OnRButtonDown(WPARAM wParam, LPARAM lParam) {
  tradedesk::ShowColumnMenu(*this, kColumnMenuItem, wParam, lParam);
  return Default();
}

LRESULT CPositionInfoDlg::OnContextMenu(WPARAM, LPARAM) { return 0; }

void CPositionInfoDlg::OnEmptyCommand() {}

void CPositionInfoDlg::OnColumnSettings() {
  CColumnSetDlg chooser(this);
  const int group = positions::GroupOfKind(m_nListKind);
  if (group >= 0) {
    chooser.m_arrCheckColumn.Copy(m_arrCheckColumn[group]);
    chooser.m_arrCheckedColumn.Copy(m_arrCheckedColumn[group]);
  }
  if (chooser.DoModal() != IDOK || group < 0) return;
  m_arrCheckedColumn[group].Copy(chooser.m_arrCheckedColumn);
  SaveColumnSettings(group);
  Rebuild();
}

void CPositionInfoDlg::Rebuild() {
  SetupColumns(m_nListKind);
  FillPositionList(m_nListKind);
}

void CPositionInfoDlg::SwitchTo(int nKind) {
  if (m_nListKind == nKind) return;
  m_nListKind = nKind;
  s_nLastListKind = nKind;
  Rebuild();
}

void CPositionInfoDlg::OnRadioSummary() { SwitchTo(PLK_SUMMARY); }
void CPositionInfoDlg::OnRadioDetail() { SwitchTo(PLK_DETAIL); }
void CPositionInfoDlg::OnRadioCombination() { SwitchTo(PLK_COMBINATION); }

void CPositionInfoDlg::OnRadioStrategy() {
  if (m_nListKind == PLK_STRATEGY) return;
  m_nListKind = PLK_STRATEGY;
  s_nLastListKind = PLK_STRATEGY;
  SetupColumns(m_nListKind);
  OnQuery();
}

void CPositionInfoDlg::OnQuery() {
  if (Order_IsQuerying()) {
    MessageBox("一个查询操作未完成, 请稍后再试! ", "提示信息", MB_ICONINFORMATION);
    return;
  }
  if (!Order_IsConnect() || !Order_IsLogin()) return;
  switch (m_nListKind) {
    case PLK_SUMMARY:
      QueryPositions();
      break;
    case PLK_DETAIL: {
      CThostFtdcTraderApiEx* trader = Order_GetTradeApi();
      if (trader != nullptr && Order_IsJZCounter(trader->m_nCounterType)) return;
      if (QueryPositionDetail()) Rebuild();
      break;
    }
    case PLK_COMBINATION:
      if (Order_IsJZCounter()) return;
      QueryPositions();
      break;
    default:
      SetTimer(kQueryRefreshTimer, kQueryRefreshMs, nullptr);
      break;
  }
}

BOOL CPositionInfoDlg::QueryPositions() {
  Order_SendReqQryInvestorPosition();
  return FALSE;
}

namespace {

// The detail and combination-detail queries: the list was cleared, the busy test is the caller's.
template <typename Record>
BOOL QueryInvestorList(CWnd& page, int (*request)(const Record*), const char* failedCall, const char* timedOut) {
  Record query{};
  fixed_text::SetText(query.BrokerID, Order_GetBrokerID().str());
  fixed_text::SetText(query.InvestorID, Order_GetUserID().str());
  tradedesk::SyncQuerySteps steps;
  steps.testBusy = false;
  steps.failedCallText = failedCall;
  steps.timedOutText = timedOut;
  return tradedesk::RunSyncQuery(page, steps, [&] { return request(&query); }) == tradedesk::SyncQueryEnd::Answered;
}

}  // namespace

BOOL CPositionInfoDlg::QueryPositionDetail() {
  // The held opening trades price the summary too (its average price): a query that fails keeps
  // what was known instead of leaving the list empty.
  std::vector<CThostFtdcInvestorPositionDetailFieldEx> known;
  Order_GetPositionDetailFieldList(known);
  Order_ClearPositionDetailFieldList();
  const BOOL answered = QueryInvestorList<CThostFtdcQryInvestorPositionDetailFieldEx>(
      *this, &Order_ReqQryInvestorPositionDetail, "查询持仓明细失败! \r\n调用查询接口失败! ",
      "查询持仓明细失败! \r\n等待查询应答超时! ");
  if (!answered) Order_RestorePositionDetailFieldList(known);
  return answered;
}

BOOL CPositionInfoDlg::QueryPositionCombineDetail() {
  Order_ClearPositionCombineDetailList();
  return QueryInvestorList<CThostFtdcQryInvestorPositionCombineDetailFieldEx>(
      *this, &Order_ReqQryInvestorPositionCombineDetail, "查询组合持仓失败! \r\n调用查询接口失败! ",
      "查询组合持仓失败! \r\n等待查询应答超时! ");
}

void CPositionInfoDlg::OnTradeRtn(const CThostFtdcTradeFieldEx*) {
  if (m_nListKind == PLK_SUMMARY) return;
  m_dwLastTradeTick = GetTickCount();
  if (m_bRefreshPending) return;
  m_bRefreshPending = 1;
  m_dwFirstPendingTick = m_dwLastTradeTick;
  SetTimer(kTradeRefreshTimer, kTradeQuietMs, nullptr);
}

void CPositionInfoDlg::OnOrderRtn(const CThostFtdcOrderFieldEx*) {}

void CPositionInfoDlg::OnAmericaOptionExecRTN() {}

void CPositionInfoDlg::OnPositionFinished() { Rebuild(); }

LRESULT CPositionInfoDlg::OnPositionInfoUpdate(WPARAM, LPARAM) {
  if (m_nListKind == PLK_SUMMARY || m_nListKind == PLK_COMBINATION) Rebuild();
  return 0;
}

void CPositionInfoDlg::OnTimer(UINT_PTR nIDEvent) {
  if (nIDEvent == kTradeRefreshTimer) {
    KillTimer(kTradeRefreshTimer);
    const DWORD now = GetTickCount();
    if (now - m_dwLastTradeTick <= kTradeQuietMs && now - m_dwFirstPendingTick <= kTradeCapMs) {
      SetTimer(kTradeRefreshTimer, kTradeRearmMs, nullptr);
      return;
    }
    m_bRefreshPending = 0;
    Rebuild();
    return;
  }
  if (nIDEvent == kQueryRefreshTimer) {
    KillTimer(kQueryRefreshTimer);
    Rebuild();
    return;
  }
  CDialog::OnTimer(nIDEvent);
}
