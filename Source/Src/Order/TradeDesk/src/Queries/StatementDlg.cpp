// The account statement page.
#include "StatementDlg.h"

#include <vector>

#include "TradeDesk/src/Shared/ListSetup.h"
#include "QueryPage.h"
#include "TradeDesk/src/Shared/SyncQuery.h"
#include "TradeCore/OrderSenderData.h"
#include "TradeCore/PageQueries.h"
#include "TradeCore/TradeCore.h"
#include "TradeDesk/CommonKeyDefs.h"
#include "Win32/TimeText.h"

namespace {

// The query button takes the IDOK id, so clicking it reaches OnOK just as Enter on the default
// button does.
constexpr UINT kQueryOk = IDOK;

// The page's layout in dialog units: two date pickers with their labels, the query button and a
// report-style list, on a child control template with no caption.
const afx::DialogTemplateRegistration g_statementTemplate({
    query_pages::kStatementTemplate, "", WS_CHILD | DS_SETFONT | DS_CONTROL, 0, 0, 304, 138, "宋体", 9,
    {
        {0, WC_STATIC, "从", WS_VISIBLE | SS_LEFT, 3, 5, 10, 8},
        {query_pages::kStartPicker, DATETIMEPICK_CLASS, "", WS_VISIBLE | WS_TABSTOP | DTS_SHORTDATEFORMAT, 15, 2, 62, 14},
        {0, WC_STATIC, "到", WS_VISIBLE | SS_LEFT, 82, 5, 10, 8},
        {query_pages::kEndPicker, DATETIMEPICK_CLASS, "", WS_VISIBLE | WS_TABSTOP | DTS_SHORTDATEFORMAT, 94, 2, 62, 14},
        {kQueryOk, WC_BUTTON, "查询", WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 250, 2, 40, 14},
        {query_pages::kStatementList, WC_LISTVIEW, "", WS_VISIBLE | WS_BORDER | WS_TABSTOP | LVS_REPORT, 3, 18, 298, 117},
    }});

}  // namespace

BEGIN_MESSAGE_MAP(CStatementDlg, CDialog)
  ON_WM_SIZE()
END_MESSAGE_MAP()

CStatementDlg::CStatementDlg(CWnd* pParent) : CDialog(query_pages::kStatementTemplate, pParent), m_columns(query_pages::StatementColumns()) {
  m_bInitialized = 0;
}

CStatementDlg::~CStatementDlg() = default;

void CStatementDlg::SetOwnerWnd(CWnd* pOwnerWnd) { m_pOwnerWnd = pOwnerWnd; }

void CStatementDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, kQueryOk, m_btnQuery);
  DDX_Control(pDX, query_pages::kEndPicker, m_dtpEnd);
  DDX_Control(pDX, query_pages::kStartPicker, m_dtpStart);
  DDX_Control(pDX, query_pages::kStatementList, m_listStatement);
}

BOOL CStatementDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  SYSTEMTIME end{};
  // The end picker starts at the control's own default, the current date, and the start is then
  // set one month before it.
  m_dtpEnd.GetTime(&end);
  const SYSTEMTIME start = win32::MonthBefore(end);
  m_dtpStart.SetTime(&start);
  InitListCtrl();
  // Set last so that OnSize, which can run during creation, leaves the controls alone until DDX
  // has attached them and the columns exist.
  m_bInitialized = 1;
  return TRUE;
}

void CStatementDlg::OnCancel() {}

void CStatementDlg::InitListCtrl() {
  tradedesk::SetUpGridList(m_listStatement, m_listFont);
  query_pages::ResetColumns(m_listStatement, m_columns.data(), m_columns.size(), query_pages::kStatementAlignment);
}

void CStatementDlg::OnSize(UINT nType, int cx, int cy) {
  CDialog::OnSize(nType, cx, cy);
  if (!m_bInitialized) return;
  query_pages::QueryLayout layout;
  // Offsets used by this page: the button row at 0 and the list 2 from the left, repainted after
  // each move.
  layout.buttonTop = 0;
  layout.listLeft = 2;
  layout.repaint = true;
  query_pages::PlaceQueryControls(m_btnQuery, m_listStatement, cx, cy, layout);
}

void CStatementDlg::OnOK() {
  SYSTEMTIME start{};
  SYSTEMTIME end{};
  m_dtpStart.GetTime(&start);
  m_dtpEnd.GetTime(&end);
  CReqStkStatementFieldEx query{};
  // Both dates go out as the integers win32::DateNumber makes from the picked days.
  query.iStrDate = win32::DateNumber(start);
  query.iEndDate = win32::DateNumber(end);
  // The account code comes from TradeCore's login values, not from this page.
  query.llCuacctCode = Order_GetCuacctCode();
  // This page asks even while another query runs, and without a session test.
  tradedesk::SyncQuerySteps steps;
  steps.testBusy = false;
  steps.stop = tradedesk::SyncQuerySteps::Stop::BeforeRead;
  steps.failedCallText = "查询对帐单! \r\n调用查询接口失败! ";
  steps.timedOutText = "查询对帐单! \r\n等待查询应答超时! ";
  // The request callable, TradeCore's clear function for its kept statement list and FillList are
  // handed over together; the two texts above are the messages for a failed call and for a
  // timed-out answer.
  tradedesk::RunSyncQuery(*this, steps, [&query] { return Order_ReqQryStatement(&query); },
                          &Order_ClearStatementOfAccountList, [this] { FillList(); });
}

void CStatementDlg::FillList() {
  std::vector<CRspStkStatementFieldEx> entries;
  Order_GetStatementOfAccountList(entries);
  // Redraw is held off while the list is emptied and refilled, so it paints once; an empty result
  // leaves the list empty.
  m_listStatement.SetRedraw(FALSE);
  m_listStatement.DeleteAllItems();
  for (const auto& entry : entries) query_pages::AppendRow(m_listStatement, query_pages::StatementCells(entry));
  m_listStatement.SetRedraw(TRUE);
}
