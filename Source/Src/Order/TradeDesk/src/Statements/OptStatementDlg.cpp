/*
 * A child page that queries option exercise and delivery statement records between two picked
 * dates and lists one row per record. The request is made from the two date numbers, and the list
 * is refilled only when an answer comes. m_bInitialized stays false until the columns and list are
 * set up, so a resize that comes earlier moves nothing. Escape does nothing, and Enter or the
 * query button runs the query.
 */
#include "OptStatementDlg.h"

#include <cstdlib>
#include <vector>

#include "StatementsResource.h"
#include "OptStatementRows.h"
#include "TradeDesk/src/Shared/SyncQuery.h"
#include "TradeDesk/CommonKeyDefs.h"
#include "TradeCore/AccountServices.h"
#include "TradeCore/TradeCore.h"
#include "Win32/FixedText.h"
#include "Win32/TimeText.h"

namespace {

using namespace account_ids;

const afx::DialogTemplateRegistration g_optStatementTemplate({
    kOptStatementTemplate, "", WS_CHILD | DS_SETFONT | DS_CONTROL, 0, 0, 400, 180, "宋体", 9,
    {
        {kOptStatementFromLabel, WC_STATIC, "从", WS_VISIBLE, 3, 4, 10, 10},
        {kOptStatementStart, DATETIMEPICK_CLASS, "", WS_VISIBLE | WS_TABSTOP | DTS_SHORTDATEFORMAT, 15, 2, 70, 14},
        {kOptStatementToLabel, WC_STATIC, "到", WS_VISIBLE, 90, 4, 10, 10},
        {kOptStatementEnd, DATETIMEPICK_CLASS, "", WS_VISIBLE | WS_TABSTOP | DTS_SHORTDATEFORMAT, 102, 2, 70, 14},
        {IDOK, WC_BUTTON, "查询", WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 340, 2, 40, 14},
        {kOptStatementList, WC_LISTVIEW, "", WS_VISIBLE | WS_BORDER | WS_TABSTOP | LVS_REPORT, 2, 20, 396, 158},
    }});

// The array's bound is the column count, so listing more heads than columns would not compile.
constexpr tradedesk::ColumnHead kHeads[tradedesk::kOptStatementColumns] = {
    {"流水序号", 90, 2},     {"清算日期", 90, 2},     {"发生时间", 90, 2},   {"期权合约账户", 90, 2},
    {"交易市场", 90, 2},     {"客户代码", 90, 2},     {"客户姓名", 90, 2},   {"资产账户", 90, 2},
    {"货币代码", 90, 2},     {"业务金额", 90, 1},     {"资金当前余额", 90, 1}, {"资金当前可用", 90, 1},
    {"冻结保证金", 90, 1},   {"解冻保证金", 90, 1},   {"交收标的数量", 90, 1}, {"标的代码", 90, 2},
    {"印花税", 90, 1},       {"经手费", 90, 1},       {"证管费", 90, 1},     {"交易规费", 90, 1},
    {"清算费", 90, 1},       {"风险金", 90, 1},       {"过户费", 90, 1},     {"行权过户费", 90, 1},
    {"净手续费", 90, 1},     {"总费用", 90, 1},       {"业务代码", 120, 2},  {"备注信息", 110, 2},
    {"业务说明", 100, 2},
};

}  // namespace

BEGIN_MESSAGE_MAP(COptStatementDlg, CDialog)
  ON_WM_SIZE()
END_MESSAGE_MAP()

COptStatementDlg::COptStatementDlg(CWnd* pParent) : CDialog(kOptStatementTemplate, pParent) {}

COptStatementDlg::~COptStatementDlg() = default;

void COptStatementDlg::SetOwnerWnd(CWnd* pOwnerWnd) { m_pOwnerWnd = pOwnerWnd; }

void COptStatementDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, kOptStatementStart, m_dtStart);
  DDX_Control(pDX, kOptStatementEnd, m_dtEnd);
  DDX_Control(pDX, kOptStatementList, m_listStatement);
}

// The end picker keeps its initial value, and the start is set to one month before that.
BOOL COptStatementDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  SYSTEMTIME end{};
  m_dtEnd.GetTime(&end);
  const SYSTEMTIME start = win32::MonthBefore(end);
  m_dtStart.SetTime(&start);
  tradedesk::FillColumns(m_columns, kHeads, tradedesk::kOptStatementColumns);
  tradedesk::SetUpAccountList(m_listStatement, m_listFont, m_columns, tradedesk::kOptStatementColumns,
                              "LLLLLLLRRRRRRLL");
  // Set last, so that OnSize only moves controls once the list has its columns.
  m_bInitialized = true;
  return TRUE;
}

// CDialog's OnCancel would end the dialog; left empty, Escape cannot close this embedded page.
void COptStatementDlg::OnCancel() {}

// The request is built before the query runs, and its lambda captures it by reference for the
// synchronous call. The session stops before the read, and the clear step empties TradeCore's list
// right after the session starts. A refused request or a time-out shows its box and leaves the old
// rows on screen.
void COptStatementDlg::OnOK() {
  SYSTEMTIME start{};
  SYSTEMTIME end{};
  m_dtStart.GetTime(&start);
  m_dtEnd.GetTime(&end);
  const CReqOptStateDeliHisFieldEx request =
      tradedesk::MakeOptStatementRequest(win32::DateNumber(start), win32::DateNumber(end));
  tradedesk::SyncQuerySteps steps;
  steps.testBusy = false;
  steps.stop = tradedesk::SyncQuerySteps::Stop::BeforeRead;
  steps.failedCallText = "查询对账单行权交割流水! \r\n调用查询接口失败! ";
  steps.timedOutText = "查询对账单行权交割流水! \r\n等待查询应答超时! ";
  tradedesk::RunSyncQuery(
      *this, steps, [&] { return Order_ReqQryOptStatement(&request); }, [] { Order_ClearOptStatementList(); },
      [this] { FillStatementList(); });
}

// Works on a copy of TradeCore's list. Redraw is off while the old rows are deleted and the new
// ones inserted in the order they were received, from row 0.
void COptStatementDlg::FillStatementList() {
  std::vector<CRspOptStateDeliHisFieldEx> rows;
  Order_GetOptStatementList(rows);
  m_listStatement.SetRedraw(FALSE);
  m_listStatement.DeleteAllItems();
  int row = 0;
  for (const CRspOptStateDeliHisFieldEx& record : rows) {
    const std::vector<CString> cells = tradedesk::OptStatementCells(record);
    tradedesk::InsertListRow(m_listStatement, row++, cells.data(), cells.size());
  }
  m_listStatement.SetRedraw(TRUE);
}

// The button is pinned 40 pixels from the right edge at the top, so a 60-wide button at cx 800
// sits at x 700. The list fills the width below it, starting 5 pixels under the button's height.
void COptStatementDlg::OnSize(UINT nType, int cx, int cy) {
  CDialog::OnSize(nType, cx, cy);
  if (!m_bInitialized) return;
  CWnd* button = GetDlgItem(IDOK);
  if (button == nullptr) return;
  CRect rect;
  button->GetWindowRect(&rect);
  button->MoveWindow(cx - rect.Width() - 40, 0, rect.Width(), rect.Height(), TRUE);
  m_listStatement.MoveWindow(2, rect.Height() + 5, cx, cy - rect.Height() - 5, TRUE);
}
