// The parked-order page.
#include "ParkedOrderDlg.h"

#include <utility>
#include <vector>

#include "TradeDesk/src/Shared/ListSetup.h"
#include "QueryPage.h"
#include "TradeCore/PageQueries.h"
#include "TradeCore/TradeCore.h"
#include "TradeDesk/CommonKeyDefs.h"
#include "Win32/FixedText.h"

namespace {

// Same layout as the for-quote page, registered for template 19633.
const afx::DialogTemplateRegistration g_parkedOrderTemplate({
    query_pages::kParkedOrderTemplate, "", WS_CHILD | DS_SETFONT | DS_CONTROL, 0, 0, 304, 138, "宋体", 9,
    {
        {query_pages::kQueryButton, WC_BUTTON, "查询", WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 250, 2, 40, 14},
        {query_pages::kQueryList, WC_LISTVIEW, "", WS_VISIBLE | WS_BORDER | WS_TABSTOP | LVS_REPORT, 3, 18, 298, 117},
    }});

}  // namespace

// Resize, query button and destroy; other commands fall through to CDialog.
BEGIN_MESSAGE_MAP(CParkedOrderDlg, CDialog)
  ON_WM_SIZE()
  ON_BN_CLICKED(query_pages::kQueryButton, &CParkedOrderDlg::OnQuery)
  ON_WM_DESTROY()
END_MESSAGE_MAP()

CParkedOrderDlg::CParkedOrderDlg(CWnd* pParent)
    : CDialog(query_pages::kParkedOrderTemplate, pParent), m_pParent(pParent), m_columns(query_pages::ParkedOrderColumns()) {
  m_bInitialized = 0;
}

CParkedOrderDlg::~CParkedOrderDlg() = default;

void CParkedOrderDlg::SetOwnerWnd(CWnd* pOwnerWnd) { m_pOwnerWnd = pOwnerWnd; }

// The list and button are bound by the template's ids, so these ids and the registration must
// agree.
void CParkedOrderDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, query_pages::kQueryList, m_listParked);
  DDX_Control(pDX, query_pages::kQueryButton, m_btnQuery);
}

// Order matters: the list's look first, then its columns. The flag comes last, so OnSize only
// places controls that are ready.
BOOL CParkedOrderDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  tradedesk::SetUpGridList(m_listParked, m_listFont);
  InitColumns();
  m_bInitialized = 1;
  return TRUE;
}

void CParkedOrderDlg::OnCancel() {}

void CParkedOrderDlg::InitColumns() {
  query_pages::ResetColumns(m_listParked, m_columns.data(), m_columns.size(), query_pages::kParkedOrderAlignment);
}

// Skipped until OnInitDialog has run; the default layout puts the button at top 2 and the list at
// left 5.
void CParkedOrderDlg::OnSize(UINT nType, int cx, int cy) {
  CDialog::OnSize(nType, cx, cy);
  if (m_bInitialized) query_pages::PlaceQueryControls(m_btnQuery, m_listParked, cx, cy, {});
}

// The request reads the account from the current login: broker and investor id.
void CParkedOrderDlg::OnQuery() {
  CThostFtdcQryParkedOrderFieldEx query{};
  fixed_text::SetText(query.BrokerID, Order_GetBrokerID().str());
  fixed_text::SetText(query.InvestorID, Order_GetUserID().str());
  // The request lambda holds `query` by reference, so it must run before OnQuery returns. The
  // first text is shown when the call fails, the second when the answer times out.
  query_pages::RunCtpListQuery(*this, {"查询预埋单失败! \r\n调用查询接口失败! ", "查询预埋单失败! \r\n等待查询应答超时!",
                                       [&query] { return Order_ReqQryParkedOrder(&query); },
                                       &Order_ClearQueryParkedOrderList, [this] { FillList(); }});
}

// Copies TradeCore's parked orders, sorts them latest first by insert time and adds them from the
// end, so the earliest is the top row.
void CParkedOrderDlg::FillList() {
  std::vector<CThostFtdcParkedOrderFieldEx> orders;
  Order_GetQueryParkedOrderList(orders);
  query_pages::FillEarliestFirst(m_listParked, std::move(orders), &greater_ParkedOrder_InsertTime,
                                 &query_pages::ParkedOrderCells);
}

// Rebuilds columns and rows from TradeCore's current list without a new query; the column reset
// empties the rows first.
void CParkedOrderDlg::OnCleanOrderUIData() {
  InitColumns();
  FillList();
}

// Unregisters this window's symbol pushes as both page and observer once the dialog is destroyed.
void CParkedOrderDlg::OnDestroy() {
  CDialog::OnDestroy();
  C_ObserVerUnRegisterSymbol(this, this);
}
