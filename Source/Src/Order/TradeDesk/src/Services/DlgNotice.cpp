/*
 * A dialog that lists TradeCore's local notices of one category, customer or trading, picked with
 * two radios. It registers its window, so TradeCore posts WM_LOCALNOTICEINSERT when its list
 * grows; m_noticeMark records how far the dialog has read. Showitem resets the mark and rebuilds
 * the rows for the chosen kind, while TakeNewNotices appends only what has come since. The query
 * button just sends a request, and its results come back through those inserts. On opening it also
 * writes TradeCore's instruments to the log.
 */
#include "TradeDesk/DlgNotice.h"

#include <vector>

#include "NoticeText.h"
#include "TradeDesk/src/Shared/ListSetup.h"
#include "TradeCore/BankNotices.h"
#include "TradeCore/OrderPanelQueries.h"
#include "TradeCore/TradeCore.h"
#include "TradeDesk/CommonKeyDefs.h"
#include "TradeDesk/OrderMessages.h"
#include "TradeDesk/TradeDeskResource.h"
#include "Win32/FixedText.h"

namespace {

// Four exchanges times six product classes come to 24 lookups, each made when the dialog opens.
constexpr const char* kInstrumentLogExchanges[] = {"CFFEX", "DCE", "CZCE", "SHFE"};
// TradeCore files instruments by exchange and product class: every class is walked.
constexpr char kProductClasses[] = {'1', '2', '3', '4', '5', '6'};

// Columns 0 to 2 are the ones AddNoticeRows fills: category, time and text.
const tradedesk::ListColumnDef kNoticeColumns[] = {
    {0, "类别", 65, 0},
    {1, "时间", 76, 0},
    {2, "信息", 360, 0},
};

// WS_THICKFRAME makes the window resizable; OnSize only forwards, so the list keeps the size set
// here.
const afx::DialogTemplateRegistration g_noticeListTemplate({
    IDD_DLG_NOTICE, "通知消息", WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | DS_SETFONT, 0, 0, 340, 220,
    "宋体", 9,
    {
        {IDC_RDO_CUSTOMER_NOTICE, WC_BUTTON, "客户通知", WS_VISIBLE | WS_TABSTOP | WS_GROUP | BS_AUTORADIOBUTTON, 5, 5,
         60, 12},
        {IDC_RDO_TRADING_NOTICE, WC_BUTTON, "交易通知", WS_VISIBLE | BS_AUTORADIOBUTTON, 70, 5, 60, 12},
        {IDC_BTN_NOTICE_QUERY, WC_BUTTON, "查询", WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 140, 4, 40, 14},
        {IDC_LST_NOTICES, WC_LISTVIEW, "", WS_VISIBLE | WS_BORDER | WS_TABSTOP | LVS_REPORT, 5, 22, 330, 193},
    }});

}  // namespace

BEGIN_MESSAGE_MAP(CDlgNotice, CDialog)
  ON_WM_DESTROY()
  ON_WM_SIZE()
  ON_BN_CLICKED(IDC_BTN_NOTICE_QUERY, &CDlgNotice::OnButtonQuery)
  ON_MESSAGE(WM_LOCALNOTICEINSERT, &CDlgNotice::OnLocalNoticeInsert)
  ON_BN_CLICKED(IDC_RDO_CUSTOMER_NOTICE, &CDlgNotice::OnBnClickedCustomer)
  ON_BN_CLICKED(IDC_RDO_TRADING_NOTICE, &CDlgNotice::OnBnClickedTrading)
END_MESSAGE_MAP()

CDlgNotice::CDlgNotice(CWnd* pParent) : CDialog(IDD_DLG_NOTICE, pParent) {}

CDlgNotice::~CDlgNotice() = default;

void CDlgNotice::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_LST_NOTICES, m_listNotice);
}

// The text is compared with each notice's strCategory, so it must match TradeCore's category
// strings exactly; any kind other than 0 or 1 gets a text of its own.
CString CDlgNotice::CategoryOf(int nKind) {
  if (nKind == 0) return "客户通知";
  if (nKind == 1) return "交易通知";
  return "通知";
}

CString CDlgNotice::StripHtmlEntities(const CString& strHtml) {
  return CString(tradedesk::StripNoticeHtml(strHtml.GetString()));
}

BOOL CDlgNotice::OnInitDialog() {
  CDialog::OnInitDialog();
  tradedesk::ListLook look;
  look.addedExtendedStyle = LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT;
  look.background = tradedesk::kListPageBackground;
  m_listNotice.SetRedraw(FALSE);
  m_listNotice.DeleteAllItems();
  // Deletes column 0 until the call fails, so no column is left over before SetUpList adds its
  // own.
  while (m_listNotice.DeleteColumn(0)) {
  }
  tradedesk::SetUpList(m_listNotice, m_listFont, kNoticeColumns, std::size(kNoticeColumns), look);
  m_listNotice.ModifyStyle(0, LVS_OWNERDRAWFIXED);
  m_listNotice.SetRedraw(TRUE);

  // Registered before the first read, so notices that arrive while the rows are being built still
  // post an insert.
  Order_iAddLocalNoticeDlgHwnd(m_hWnd, this);
  m_nNoticeKind = 0;
  CheckRadioButton(IDC_RDO_CUSTOMER_NOTICE, IDC_RDO_TRADING_NOTICE, IDC_RDO_CUSTOMER_NOTICE);
  Showitem();
  // Runs on every opening, after the rows are shown.
  WriteInstrumentsToLog();
  return TRUE;
}

// The instruments TradeCore holds for the four futures exchanges, one log line each.
void CDlgNotice::WriteInstrumentsToLog() {
  for (const char* exchange : kInstrumentLogExchanges) {
    for (const char productClass : kProductClasses) {
    tradecore::InstrumentRecords instruments;
    Order_GetInstrumentByExh(exchange, productClass, instruments);
    for (const CThostFtdcInstrumentFieldEx& instrument : instruments) {
      CString line;
      line.Format("%s,%s,%s", std::string(fixed_text::Text(instrument.ExchangeID)).c_str(),
                  std::string(fixed_text::Text(instrument.InstrumentID)).c_str(),
                  std::string(fixed_text::Text(instrument.InstrumentName)).c_str());
      Order_WriteLog(line);
    }
    }
  }
}

void CDlgNotice::Showitem() {
  // The kind is recorded with the rows, so OnLocalNoticeInsert can tell when the radios have moved
  // on.
  m_nShownKind = m_nNoticeKind;
  // A reset mark makes the next take start from the beginning of TradeCore's list.
  m_noticeMark = NoticeListMark{};
  TakeNewNotices();
}

// The notices that came since the rows were made are added to them; all of them, into an emptied
// list, after TradeCore's list was emptied. They are copied out first: TradeCore's lock is held
// while they are shown.
void CDlgNotice::TakeNewNotices() {
  bool restarted = false;
  std::vector<st_LocalNoticeField> arrived;
  Order_TakeNewNotices(
      m_noticeMark,
      [&] {
        restarted = true;
        arrived.clear();
      },
      [&](const st_LocalNoticeField& notice) { arrived.push_back(notice); });
  // Rows are dropped only on a restart; otherwise the new notices are appended after the existing
  // ones.
  if (restarted) m_listNotice.DeleteAllItems();
  AddNoticeRows(arrived);
}

void CDlgNotice::AddNoticeRows(const std::vector<st_LocalNoticeField>& notices) {
  const CString category = CategoryOf(m_nShownKind);
  m_listNotice.SetRedraw(FALSE);
  int row = m_listNotice.GetItemCount();
  for (const st_LocalNoticeField& notice : notices) {
    // Notices of other categories are skipped, never shown.
    if (notice.strCategory != category) continue;
    m_listNotice.InsertItem(row, notice.strCategory);
    m_listNotice.SetItemText(row, 1, notice.strTime);
    m_listNotice.SetItemText(row, 2, StripHtmlEntities(notice.strText));
    ++row;
  }
  m_listNotice.SetRedraw(TRUE);
}

void CDlgNotice::OnButtonQuery() {
  m_nNoticeKind = GetCheckedRadioButton(IDC_RDO_CUSTOMER_NOTICE, IDC_RDO_TRADING_NOTICE) == IDC_RDO_TRADING_NOTICE ? 1 : 0;
  // Not connected or not logged in: no request and no box.
  if (Order_IsConnect() == 0 || Order_IsLogin() == 0) return;
  Order_StartQuery();
  int requestID = 0;
  const int result = m_nNoticeKind == 0 ? Order_ReqQryNotice(requestID) : Order_ReqQryTradingNotice(requestID);
  // The id is stored even when the call fails.
  Order_SetNoticeRequestID(requestID);
  // A call that failed says so: no answer will come.
  if (result != 0) {
    MessageBox("查询通知失败! \r\n调用查询接口失败! ", "错误提示", MB_ICONERROR);
  } else {
    MessageBox("发送查询通知成功! \r\n请等待查询结果!", "提示", MB_ICONINFORMATION);
  }
  // Both boxes are modal, so the query flag stays on until the user closes the box.
  Order_StopQuery();
}

void CDlgNotice::OnBnClickedCustomer() {
  m_nNoticeKind = GetCheckedRadioButton(IDC_RDO_CUSTOMER_NOTICE, IDC_RDO_TRADING_NOTICE) == IDC_RDO_TRADING_NOTICE ? 1 : 0;
  Showitem();
}

// Both radios share one handler, which reads whichever radio is checked.
void CDlgNotice::OnBnClickedTrading() { OnBnClickedCustomer(); }

// TradeCore's list grew: the notices after those taken are added. Another kind chosen meanwhile
// (the query reads the radios) makes the rows anew.
LRESULT CDlgNotice::OnLocalNoticeInsert(WPARAM, LPARAM) {
  // A negative shown kind also rebuilds the rows from scratch.
  if (m_nShownKind < 0 || m_nShownKind != m_nNoticeKind) {
    Showitem();
  } else {
    TakeNewNotices();
  }
  return 0;
}

void CDlgNotice::OnSize(UINT nType, int cx, int cy) { CDialog::OnSize(nType, cx, cy); }

void CDlgNotice::OnDestroy() {
  CDialog::OnDestroy();
  Order_iRemoveLocalNoticeDlgWnd(m_hWnd);
}
