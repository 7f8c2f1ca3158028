
/*
 * Hosts the account information tabs in a child dialog built from a template registered in code.
 * OnInitDialog makes the positions page and the funds page as hidden children, lays everything out
 * and shows tab 0; the two statement pages are made last, and one becomes the fifth tab's page
 * only through PlaceStatementPage, reached from OnSize and OnCleanOrderUIData. ShowTabPage is the
 * single switch: it shows or hides every page and control for the chosen index and reloads the
 * data of tabs 1 to 3. Trade and order returns go straight to the positions page, and OnDestroy
 * destroys the pages before sending the parent view one unregister message per instrument in the
 * position details.
 */
#include "AccountInfoDlg.h"

#include <vector>

#include "AccountResource.h"
#include "OptionStrategyChart.h"
#include "TradeCore/AccountServices.h"
#include "TradeCore/OrderPanelData.h"
#include "TradeCore/OrderSenderData.h"
#include "TradeCore/PageQueries.h"
#include "TradeCore/StrategyOrders.h"
#include "TradeCore/TradeCore.h"
#include "TradeDesk/AccountInfoView.h"
#include "TradeDesk/CommonKeyDefs.h"
#include "TradeDesk/OrderMessages.h"
#include "TradeDesk/src/Positions/PositionInfoDlg.h"
#include "TradeDesk/src/Positions/PositionsResource.h"
#include "TradeDesk/src/Queries/QueryPage.h"
#include "TradeDesk/src/Queries/QueryRows.h"
#include "TradeDesk/src/Shared/BoldFont.h"
#include "TradeDesk/src/Shared/QueryReserved.h"
#include "TradeDesk/src/Shared/SyncQuery.h"
#include "TradeDesk/src/Statements/OptStatementDlg.h"
#include "TradeDesk/src/Statements/StatementsResource.h"
#include "TradeRows.h"
#include "Win32/Clock.h"
#include "Win32/FixedText.h"
#include "Win32/TimeText.h"

namespace {

using namespace account_ids;

// Lacks WS_VISIBLE, so the pickers, labels and query buttons using it start hidden until
// ShowTabPage shows them.
constexpr DWORD kHiddenChild = WS_TABSTOP;
constexpr DWORD kListStyle = WS_BORDER | WS_TABSTOP | LVS_REPORT;

// Sizes are in dialog units and are replaced at run time by LayoutControls; the three lists share
// one rectangle and the three query buttons share another, so only what ShowTabPage leaves visible
// can be seen.
const afx::DialogTemplateRegistration g_accountInfoTemplate({
    kInfoTemplate, "", WS_CHILD | DS_SETFONT | DS_CONTROL, 0, 0, 400, 200, "宋体", 9,
    {
        {kTab, WC_TABCONTROL, "", WS_VISIBLE | WS_CLIPSIBLINGS, 0, 0, 400, 200},
        {kOrderList, WC_LISTVIEW, "", kListStyle, 3, 30, 394, 160},
        {kTradeList, WC_LISTVIEW, "", kListStyle, 3, 30, 394, 160},
        {kCombo1, WC_COMBOBOX, "", CBS_DROPDOWNLIST | WS_VSCROLL, 240, 14, 60, 100},
        {kStartPicker, DATETIMEPICK_CLASS, "", kHiddenChild | DTS_SHORTDATEFORMAT, 40, 14, 70, 13},
        {kEndPicker, DATETIMEPICK_CLASS, "", kHiddenChild | DTS_SHORTDATEFORMAT, 150, 14, 70, 13},
        {kOrderQuery, WC_BUTTON, "查询", kHiddenChild, 340, 14, 40, 13},
        {kTradeQuery, WC_BUTTON, "查询", kHiddenChild, 340, 14, 40, 13},
        {kStartLabel, WC_STATIC, "起始日期", 0, 3, 16, 34, 10},
        {kEndLabel, WC_STATIC, "结束日期", 0, 113, 16, 34, 10},
        {kCombo2, WC_COMBOBOX, "", CBS_DROPDOWNLIST | WS_VSCROLL, 240, 14, 60, 100},
        {kQuoteList, WC_LISTVIEW, "", kListStyle, 3, 30, 394, 160},
        {kQuoteQuery, WC_BUTTON, "查询", kHiddenChild, 340, 14, 40, 13},
    }});

// Layout metrics, in pixels.
constexpr int kInfoStripHeight = 20;
// kGap separates a query button's row from the list below it; kRightMargin spaces the end-date
// label from the start picker and, doubled, sets the quote button's distance from the right edge.
constexpr int kGap = 5;
constexpr int kLeftMargin = 5;
constexpr int kRightMargin = 20;
constexpr int kPickerWidth = 130;

// Each head holds a title, a width and a third value that is 1 only for price and volume;
// FillColumns copies them into m_tradeColumns in the constructor.
constexpr tradedesk::ColumnHead kTradeHeads[tradedesk::kTradeColumns] = {
    {"成交日期", 70, 0}, {"成交编号", 90, 0}, {"合约", 125, 0},   {"买卖", 60, 0},
    {"开平", 60, 0},     {"成交价格", 70, 1}, {"成交手数", 66, 1}, {"成交时间", 66, 0},
    {"报单编号", 99, 0}, {"投保", 60, 0},     {"交易所", 60, 0},   {"投资者帐号", 80, 0},
};

// Four fixed tabs in the index order 0 to 3 that ShowTabPage expects; a fifth is inserted per
// counter by OnCleanOrderUIData.
constexpr const char* kInfoTabTexts[] = {"持仓", "资金账户", "当日成交", "询价"};

}  // namespace

BEGIN_MESSAGE_MAP(CAccountInfoDlg, CDialog)
  ON_WM_SIZE()
  ON_WM_PAINT()
  ON_WM_DESTROY()
  ON_NOTIFY(TCN_SELCHANGE, kTab, &CAccountInfoDlg::OnSelchangeTab)
  ON_BN_CLICKED(kTradeQuery, &CAccountInfoDlg::OnButtonQueryHisTrade)
  ON_BN_CLICKED(kQuoteQuery, &CAccountInfoDlg::OnButtonQueryForQuote)
  ON_MESSAGE(WM_SHOWWAITCURSOR, &CAccountInfoDlg::OnShowWaitCursor)
END_MESSAGE_MAP()

CAccountInfoDlg::CAccountInfoDlg(CAccountInfoView* pParentView)
    : CDialog(kInfoTemplate, pParentView), m_pParentView(pParentView) {
  // Built before the window exists so InitListCtrls can set up the trade list's columns from them.
  tradedesk::FillColumns(m_tradeColumns, kTradeHeads, tradedesk::kTradeColumns);
}

CAccountInfoDlg::~CAccountInfoDlg() = default;

BOOL CAccountInfoDlg::bCreate() {
  // The owner frame must already be set through SetOwnerFrame, since OnInitDialog, run inside
  // Create, hands m_pOwnerFrame to each page.
  if (!Create(kInfoTemplate, m_pParentView)) return FALSE;
  ShowWindow(SW_SHOW);
  return TRUE;
}

void CAccountInfoDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, kTab, m_tabCtrl);
  DDX_Control(pDX, kTradeList, m_listTrade);
  DDX_Control(pDX, kQuoteList, m_listForQuote);
  DDX_Control(pDX, kStartPicker, m_dtStart);
  DDX_Control(pDX, kEndPicker, m_dtEnd);
}

template <class Page>
std::unique_ptr<Page> CAccountInfoDlg::CreatePage(std::unique_ptr<Page> page, UINT templateId) {
  // On failure the passed page is freed when the parameter goes out of scope and the caller gets
  // null, which every later use checks.
  page->SetOwnerWnd(m_pOwnerFrame);
  if (!page->Create(templateId, this)) return nullptr;
  page->ShowWindow(SW_HIDE);
  return page;
}

std::unique_ptr<tradedesk::HostedPage> CAccountInfoDlg::CreateHostedPage(tradedesk::HostedPageKind kind) {
  // MakeHostedPage may give null for a kind, and a page whose Create fails is dropped too, so
  // FundsPage and StatementPage can be null.
  std::unique_ptr<tradedesk::HostedPage> page = tradedesk::MakeHostedPage(kind, nullptr);
  if (page == nullptr) return nullptr;
  page->SetOwnerWnd(m_pOwnerFrame);
  if (!page->Create(this)) return nullptr;
  page->Window().ShowWindow(SW_HIDE);
  return page;
}

BOOL CAccountInfoDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  // The two tab pages are made before layout so LayoutControls can place them; the statement pages
  // come after it, so the first PlaceStatementPage call finds none and the fifth page stays unset
  // until the next resize or OnCleanOrderUIData.
  m_pPositionPage = CreatePage(std::make_unique<CPositionInfoDlg>(m_pParentView), positions_ids::kPageTemplate);
  m_pTradingAccountPage = CreateHostedPage(tradedesk::HostedPageKind::Funds);
  InitTabCtrl();
  CRect client;
  GetClientRect(&client);
  m_tabCtrl.MoveWindow(&client);
  InitListCtrls();
  LayoutControls(client);
  ShowTabPage(0);
  m_pStrategyChart = std::make_unique<COptionStrategyChart>();
  m_pStrategyChart->LoadBreakEvenIcon(kBreakEvenIcon);
  m_pStrategyChart->LoadStrikeIcon(kStrikeIcon);
  m_pStrategyChart->SetRect(CRect());
  m_pStatementPage = CreateHostedPage(tradedesk::HostedPageKind::Statement);
  m_pOptStatementPage = CreatePage(std::make_unique<COptStatementDlg>(nullptr), kOptStatementTemplate);
  return TRUE;
}

void CAccountInfoDlg::InitTabCtrl() {
  // Created once and kept as a member, since SetFont only hands the control the font's handle.
  if (m_tabFont.GetSafeHandle() == nullptr) {
    CClientDC dc(this);
    tradedesk::CreateBoldSongFont(m_tabFont, dc, 9);
  }
  m_tabCtrl.SetFont(&m_tabFont);
  for (int i = 0; i < 4; ++i) m_tabCtrl.InsertItem(i, kInfoTabTexts[i]);
  m_tabCtrl.SetCurSel(0);
}

void CAccountInfoDlg::InitListCtrls() {
  const auto& quoteColumns = query_pages::ForQuoteColumns();
  tradedesk::SetUpAccountList(m_listForQuote, m_forQuoteListFont, quoteColumns.data(), quoteColumns.size(),
                              query_pages::kForQuoteAlignment);
  tradedesk::SetUpAccountList(m_listTrade, m_tradeListFont, m_tradeColumns, tradedesk::kTradeColumns, "LLLLLRRLLLL");
}

void CAccountInfoDlg::LayoutControls(const CRect& client) {
  // Gives an empty rect when the control is missing, so a missing button yields zero width and
  // height in the placements below.
  const auto sizeOf = [this](UINT id) {
    CRect rect;
    if (CWnd* control = GetDlgItem(id)) control->GetWindowRect(&rect);
    return rect;
  };
  // Pages start 5 pixels in and keep the client's full width: an 800×400 client gives (5, 20, 805,
  // 400).
  const CRect pageRect(kLeftMargin, kInfoStripHeight, kLeftMargin + client.Width(), client.Height());
  if (m_pPositionPage != nullptr) m_pPositionPage->MoveWindow(&pageRect);
  if (m_pTradingAccountPage != nullptr) m_pTradingAccountPage->Window().MoveWindow(&pageRect);

  const CRect quoteButton = sizeOf(kQuoteQuery);
  if (CWnd* button = GetDlgItem(kQuoteQuery)) {
    // The button's right edge sits 40 pixels (twice kRightMargin) from the client's right, at y 22
    // whatever the strip height.
    button->MoveWindow(client.right - 2 * kRightMargin - quoteButton.Width(), 22, quoteButton.Width(), quoteButton.Height());
  }
  // The list begins below the button: with a 20-pixel button, quoteTop is 20 + 5 + 20 = 45 and the
  // list is client.bottom - 45 high.
  const int quoteTop = kInfoStripHeight + kGap + quoteButton.Height();
  m_listForQuote.MoveWindow(kLeftMargin, quoteTop, client.Width(), client.bottom - quoteTop);

  // The date row goes left to right from x = 5; with a 60-pixel start label the picker starts at
  // 67 and the end label at 67 + 130 + 20 = 217.
  int x = kLeftMargin;
  if (CWnd* label = GetDlgItem(kStartLabel)) {
    const CRect own = sizeOf(kStartLabel);
    label->MoveWindow(x, kInfoStripHeight, own.Width(), own.Height());
    x += own.Width() + 2;
  }
  CRect pickerClient;
  m_dtStart.GetClientRect(&pickerClient);
  // Both pickers take the start picker's client height plus 4.
  m_dtStart.MoveWindow(x, kInfoStripHeight, kPickerWidth, pickerClient.Height() + 4);
  x += kPickerWidth + kRightMargin;
  if (CWnd* label = GetDlgItem(kEndLabel)) {
    const CRect own = sizeOf(kEndLabel);
    label->MoveWindow(x, kInfoStripHeight, own.Width(), own.Height());
    x += own.Width() + 2;
  }
  m_dtEnd.MoveWindow(x, kInfoStripHeight, kPickerWidth, pickerClient.Height() + 4);
  const CRect tradeButton = sizeOf(kTradeQuery);
  if (CWnd* button = GetDlgItem(kTradeQuery)) {
    // Same right offset as the quote button, as 2 * kRightMargin is also 40; both buttons share
    // the spot and only one is shown at a time.
    button->MoveWindow(client.right - 40 - tradeButton.Width(), 22, tradeButton.Width(), tradeButton.Height());
  }
  const int tradeTop = kInfoStripHeight + kGap + tradeButton.Height();
  m_listTrade.MoveWindow(kLeftMargin, tradeTop, client.Width(), client.bottom - tradeTop);
  PlaceStatementPage(client);
}

void CAccountInfoDlg::PlaceStatementPage(const CRect& client) {
  // The previous fifth page is hidden first, so after a counter change the old statement page is
  // not left showing.
  if (m_pFifthPage != nullptr) m_pFifthPage->ShowWindow(SW_HIDE);
  const CRect pageRect(kLeftMargin, kInfoStripHeight, kLeftMargin + client.Width(), client.Height());
  CWnd* page = nullptr;
  // The JZ_STK test comes first, so such a counter gets the hosted statement page even if it would
  // also pass Order_IsJZCounter; on any other counter the function returns with the old page
  // hidden.
  if (Order_IsJZ_STKCounter() && m_pStatementPage != nullptr) {
    page = &m_pStatementPage->Window();
  } else if (Order_IsJZCounter() && m_pOptStatementPage != nullptr) {
    page = m_pOptStatementPage.get();
  }
  if (page == nullptr) return;
  page->MoveWindow(&pageRect);
  m_pFifthPage = page;
  // Shown here only when tab 4 is already selected; otherwise ShowTabPage shows it once that tab
  // is chosen.
  if (m_tabCtrl.GetCurSel() == 4) m_pFifthPage->ShowWindow(SW_SHOW);
}

void CAccountInfoDlg::ShowControl(UINT id, bool show) {
  if (CWnd* control = GetDlgItem(id)) control->ShowWindow(show ? SW_SHOW : SW_HIDE);
}

// Every call sets each page and control for the index, so an index outside 0 to 4, such as -1 from
// an empty selection, hides them all and reloads nothing.
void CAccountInfoDlg::ShowTabPage(int index) {
  // Never shown: the pickers and their labels, the order list and its button.
  for (UINT id : {kStartPicker, kEndPicker, kStartLabel, kEndLabel, kOrderList, kOrderQuery}) ShowControl(id, false);
  const auto showPage = [](CWnd* page, bool show) {
    if (page != nullptr && page->GetSafeHwnd() != nullptr) page->ShowWindow(show ? SW_SHOW : SW_HIDE);
  };
  showPage(m_pPositionPage.get(), index == 0);
  showPage(m_pTradingAccountPage != nullptr ? &m_pTradingAccountPage->Window() : nullptr, index == 1);
  ShowControl(kTradeList, index == 2);
  ShowControl(kTradeQuery, index == 2);
  ShowControl(kQuoteList, index == 3);
  ShowControl(kQuoteQuery, index == 3);
  showPage(m_pFifthPage, index == 4);
  // Tabs 1 to 3 reload their data on every show, each resize through OnSize included; the
  // positions and statement pages are only shown.
  if (index == 1) {
    RefreshFundsPage();
  } else if (index == 2) {
    FillTradeList();
  } else if (index == 3) {
    FillForQuoteList();
  }
}

void CAccountInfoDlg::RefreshFundsPage() {
  if (m_pTradingAccountPage != nullptr) m_pTradingAccountPage->Refresh(true);
}

void CAccountInfoDlg::OnSelchangeTab(NMHDR*, LRESULT* pResult) {
  ShowTabPage(m_tabCtrl.GetCurSel());
  *pResult = 0;
}

void CAccountInfoDlg::FillTradeList() { m_tradeRows.Fill(); }

void CAccountInfoDlg::FillForQuoteList() { query_pages::FillForQuoteList(m_listForQuote); }

void CAccountInfoDlg::OnButtonQueryHisTrade() {
  SYSTEMTIME start{};
  SYSTEMTIME end{};
  m_dtStart.GetTime(&start);
  m_dtEnd.GetTime(&end);
  const CString today = Order_strGetTodayString();
  const CString startDate(win32::DateText(start).c_str());
  const CString endDate(win32::DateText(end).c_str());
  // The date check comes after the busy and session tests, which the query itself makes.
  if (Order_IsQuerying() == 0 && Order_IsConnect() != 0 && Order_IsLogin() != 0 && endDate == today &&
      startDate != today) {
    // Rejected case: a range ending today but starting earlier. A range wholly of today, or ending
    // before today, goes on to the query.
    MessageBox("历史查询需要和当日查询做区分处理, 请调整日期再试! ", "提示信息", MB_ICONINFORMATION);
    m_dtStart.SetFocus();
    return;
  }
  // Zero-initialised so every field not set below stays empty; the date range and the after-dates
  // flag go into reserved text fields rather than named members.
  CThostFtdcQryTradeFieldEx query{};
  fixed_text::SetText(query.BrokerID, Order_GetBrokerID().GetString());
  fixed_text::SetText(query.InvestorID, Order_GetUserID().GetString());
  tradedesk::SetReservedText(query, tradedesk::kQueryStartDate, startDate.GetString());
  tradedesk::SetReservedText(query, tradedesk::kQueryEndDate, endDate.GetString());
  tradedesk::SetReservedText(query, tradedesk::kTradeQueryAfterDates, "0");
  query.chQueryFlag = 'a';
  query.llCustCode = Order_GetCustCode();
  query.llCuacctCode = Order_GetCuacctCode();
  // RunSyncQuery gets the session and today flags, the texts for a failed call and for a timed-out
  // answer, then three callbacks: the request, the clearing of the history trade list and the
  // refill of the trade list.
  tradedesk::SyncQuerySteps steps;
  steps.needSession = true;
  steps.today = true;
  steps.failedCallText = "查询成交失败! \r\n调用查询接口失败! ";
  steps.timedOutText = "查询成交失败! \r\n等待查询应答超时! ";
  tradedesk::RunSyncQuery(
      *this, steps, [&] { return Order_ReqQryTrade(&query); }, [] { Order_ClearHistoryTradeList(); },
      [this] { FillTradeList(); });
}

void CAccountInfoDlg::OnButtonQueryForQuote() {
  // The ma counters answer no requests for quote: nothing is asked there (a running query still
  // gets its notice first).
  query_pages::RunForQuoteQuery(*this, [this] { FillForQuoteList(); });
}

LRESULT CAccountInfoDlg::OnShowWaitCursor(WPARAM, LPARAM) {
  // Shows the wait cursor for a fixed second by sleeping on the UI thread, so the dialog does not
  // respond meanwhile, then restores the arrow.
  SetCursor(LoadCursor(nullptr, IDC_WAIT));
  Sleep(1000);
  SetCursor(LoadCursor(nullptr, IDC_ARROW));
  return 0;
}

void CAccountInfoDlg::OnSize(UINT nType, int cx, int cy) {
  CDialog::OnSize(nType, cx, cy);
  // Skips sizes sent before DoDataExchange attaches the tab control; after that the whole layout
  // is redone and the current tab shown again, which also reloads its data.
  if (m_pParentView == nullptr || m_tabCtrl.GetSafeHwnd() == nullptr) return;
  CRect client;
  GetClientRect(&client);
  m_tabCtrl.MoveWindow(&client);
  LayoutControls(client);
  ShowTabPage(m_tabCtrl.GetCurSel());
}

void CAccountInfoDlg::OnPaint() {
  CPaintDC dc(this);
  // The chart draws on the dialog's own surface, into the rect OnInitDialog gave it.
  if (m_pStrategyChart != nullptr) m_pStrategyChart->Draw(&dc);
}

void CAccountInfoDlg::OnTradeRtn(const CThostFtdcTradeFieldEx* pTrade) {
  // Forwarded only to the positions page; the trade list is not updated from these returns.
  if (m_pPositionPage != nullptr) m_pPositionPage->OnTradeRtn(pTrade);
}

void CAccountInfoDlg::OnOrderRtn(const CThostFtdcOrderFieldEx* pOrder) {
  if (m_pPositionPage != nullptr) m_pPositionPage->OnOrderRtn(pOrder);
}

void CAccountInfoDlg::OnAmericaOptionExecRTN() {
  if (m_pPositionPage != nullptr) m_pPositionPage->OnAmericaOptionExecRTN();
}

void CAccountInfoDlg::OnPositionFinished() {
  if (m_pPositionPage != nullptr) m_pPositionPage->OnPositionFinished();
}

void CAccountInfoDlg::OnCleanOrderUIData() {
  // The trade rows are forgotten even when the tab control has no window and the rest is skipped.
  m_tradeRows.Forget();
  if (m_tabCtrl.GetSafeHwnd() == nullptr) return;
  const int selected = m_tabCtrl.GetCurSel();
  // Tab 4 is dropped and re-added by counter, so repeated logins keep at most one fifth tab; a
  // counter that is neither JZ_STK nor JZ ends with four tabs.
  if (m_tabCtrl.GetItemCount() > 4) m_tabCtrl.DeleteItem(4);
  if (Order_IsJZ_STKCounter()) {
    m_tabCtrl.InsertItem(4, "资金流水");
  } else if (Order_IsJZCounter()) {
    m_tabCtrl.InsertItem(4, "行权历史交割流水明细");
  }
  // Removing the fifth tab while it showed moved the selection, without a notice: the tab chosen
  // now shows its page. After a login that brings a fifth tab again, that tab stays chosen.
  if (selected == 4 && m_tabCtrl.GetItemCount() > 4) m_tabCtrl.SetCurSel(4);
  // GetCurSel gives -1 when no tab is selected; tab 0 is chosen then.
  if (m_tabCtrl.GetCurSel() < 0) m_tabCtrl.SetCurSel(0);
  ShowTabPage(m_tabCtrl.GetCurSel());  // refreshes the funds page and the two lists as well
  // Runs after ShowTabPage, which may have shown the previous fifth page; PlaceStatementPage hides
  // it and shows the current counter's page if tab 4 is selected.
  if (m_pParentView != nullptr) {
    CRect client;
    GetClientRect(&client);
    PlaceStatementPage(client);
  }
}

void CAccountInfoDlg::OnDestroy() {
  CWnd::OnDestroy();
  C_ObserVerUnRegisterSymbol(this, this);
  // Each page's window is destroyed before its owner is reset, and m_pFifthPage is cleared because
  // it pointed at one of them.
  m_pStrategyChart.reset();
  const auto endPage = [](CWnd* page) {
    if (page != nullptr && page->GetSafeHwnd() != nullptr) page->DestroyWindow();
  };
  endPage(m_pPositionPage.get());
  m_pPositionPage.reset();
  if (m_pTradingAccountPage != nullptr) endPage(&m_pTradingAccountPage->Window());
  m_pTradingAccountPage.reset();
  if (m_pStatementPage != nullptr) endPage(&m_pStatementPage->Window());
  m_pStatementPage.reset();
  endPage(m_pOptStatementPage.get());
  m_pOptStatementPage.reset();
  m_pFifthPage = nullptr;
  // Without a live parent view window no unregister message is sent.
  if (m_pParentView == nullptr || m_pParentView->GetSafeHwnd() == nullptr) return;
  std::vector<CString> instruments;
  Order_GetAllInstrumentByPositionDetail(instruments);
  // One message per instrument, carrying its text: the views read WM_UNREGISTERINSTRUMENT so.
  for (const CString& instrument : instruments) {
    // SendMessage returns only after the view has handled the message, so the pointer to the
    // vector's CString stays valid for the whole call.
    m_pParentView->SendMessage(WM_UNREGISTERINSTRUMENT, 0, reinterpret_cast<LPARAM>(&instrument));
  }
}
