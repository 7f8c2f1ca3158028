// The requests-for-quote page.
#include "ForQuoteDlg.h"

#include "TradeDesk/src/Shared/ListSetup.h"
#include "QueryPage.h"
#include "TradeCore/TradeCore.h"
#include "TradeDesk/CommonKeyDefs.h"

namespace {

// Registers the in-memory template for id 19632, in dialog units: the query button at the top
// right and the report-style list under it.
const afx::DialogTemplateRegistration g_forQuoteTemplate({
    query_pages::kForQuoteTemplate, "", WS_CHILD | DS_SETFONT | DS_CONTROL, 0, 0, 304, 138, "宋体", 9,
    {
        {query_pages::kQueryButton, WC_BUTTON, "查询", WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 250, 2, 40, 14},
        {query_pages::kQueryList, WC_LISTVIEW, "", WS_VISIBLE | WS_BORDER | WS_TABSTOP | LVS_REPORT, 3, 18, 298, 117},
    }});

}  // namespace

// Handles resizing, the query button and destroy; the message map does not route Escape anywhere
// else.
BEGIN_MESSAGE_MAP(CForQuoteDlg, CDialog)
  ON_WM_SIZE()
  ON_BN_CLICKED(query_pages::kQueryButton, &CForQuoteDlg::OnQuery)
  ON_WM_DESTROY()
END_MESSAGE_MAP()

CForQuoteDlg::CForQuoteDlg(CWnd* pParent) : CDialog(query_pages::kForQuoteTemplate, pParent), m_columns(query_pages::ForQuoteColumns()) {
  m_bInitialized = 0;
}

CForQuoteDlg::~CForQuoteDlg() = default;

void CForQuoteDlg::SetOwnerWnd(CWnd* pOwnerWnd) { m_pOwnerWnd = pOwnerWnd; }

// Subclasses the list and button by the template's ids, so the ids here must match the
// registration above.
void CForQuoteDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, query_pages::kQueryList, m_listQuote);
  DDX_Control(pDX, query_pages::kQueryButton, m_btnQuery);
}

BOOL CForQuoteDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  InitListCtrl();
  // Set only after the columns exist; until then OnSize leaves the controls where the template put
  // them.
  m_bInitialized = 1;
  return TRUE;
}

void CForQuoteDlg::OnCancel() {}

void CForQuoteDlg::InitListCtrl() {
  tradedesk::SetUpGridList(m_listQuote, m_listFont);
  InitColumns();
}

void CForQuoteDlg::InitColumns() { query_pages::ResetColumns(m_listQuote, m_columns.data(), m_columns.size(), query_pages::kForQuoteAlignment); }

void CForQuoteDlg::OnSize(UINT nType, int cx, int cy) {
  CDialog::OnSize(nType, cx, cy);
  // Default layout: button top 2, list left 5, no forced repaint.
  if (m_bInitialized) query_pages::PlaceQueryControls(m_btnQuery, m_listQuote, cx, cy, {});
}

// The list is refilled through the lambda once the query run reaches its fill step.
void CForQuoteDlg::OnQuery() { query_pages::RunForQuoteQuery(*this, [this] { FillList(); }); }

void CForQuoteDlg::FillList() { query_pages::FillForQuoteList(m_listQuote); }

// Resetting the columns also deletes every row, so the fill starts from an empty list.
void CForQuoteDlg::OnCleanOrderUIData() {
  InitColumns();
  FillList();
}

void CForQuoteDlg::OnDestroy() {
  CDialog::OnDestroy();
  // Ends the quote pushes registered with this window as both page and observer, after the window
  // is gone.
  C_ObserVerUnRegisterSymbol(this, this);
}
