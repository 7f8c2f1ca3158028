/*
 * Hosts four pages in a tab control and routes TradeCore's messages to them: order returns,
 * positions, funds and for-quote. OnInitialUpdate builds the pages once through SetUpPages, and
 * later calls only lay them out again. OnSize and tab changes show the selected page and hide the
 * rest, and OnDestroy destroys each page window before releasing its object. PageWindow maps a tab
 * index to its page's window, and setup, layout, showing and teardown all rely on it. The message
 * handlers wrap wParam and lParam in ReceivedRecords or PassRecords and pass the records to the
 * pages that show them.
 */
#include "TradeDesk/TradeAccountView.h"

#include "HostedPages.h"
#include "TradeDesk/src/Positions/PositionInfoDlg.h"
#include "TradeDesk/src/Positions/PositionsResource.h"
#include "TradeDesk/src/Shared/BoldFont.h"
#include "PriceBridge/PriceBridge.h"
#include "TradeDesk/src/Shared/ReceivedRecords.h"
#include "TradeDesk/CommonKeyDefs.h"
#include "TradeDesk/ModuleEntry.h"
#include "TradeDesk/OrderMessages.h"
#include "TradeDesk/OrderRtnDlg.h"

namespace {

// Tab captions in tab index order; the order must match PageWindow's cases, and kTabCount must
// equal the number of captions.
constexpr const char* kTabTexts[] = {"回报", "持仓", "资金", "询价"};
constexpr int kTabCount = 4;
// Height of the tab strip; pages are placed at this y offset, below the tabs.
constexpr int kStripHeight = 22;

}  // namespace

IMPLEMENT_DYNCREATE(CTradeAccountView, VQDBaseView)

BEGIN_MESSAGE_MAP(CTradeAccountView, VQDBaseView)
  ON_NOTIFY(TCN_SELCHANGE, CTradeAccountView::kTabCtrlId, &CTradeAccountView::OnSelchangeTab)
  ON_WM_SIZE()
  ON_WM_DESTROY()
  ON_REGISTERED_MESSAGE(g_uMsgOrderLoginOkUiClean, &CTradeAccountView::OnCleanOrderUIData)
  ON_MESSAGE(WM_POSITIONFINISHED, &CTradeAccountView::OnPositionFinishedMSG)
  ON_MESSAGE(WM_TRADERTN, &CTradeAccountView::OnTradeRtn)
  ON_MESSAGE(WM_ORDERRTN, &CTradeAccountView::OnOrderRtn)
  ON_MESSAGE(WM_ORDERINSERTREQ, &CTradeAccountView::OnOrderInsertReq)
  ON_MESSAGE(WM_ORDERINSERTRSP, &CTradeAccountView::OnOrderInsertRsp)
  ON_MESSAGE(WM_CATCHPRICEORDERINSERTRSP, &CTradeAccountView::OnOrderInsertRsp)
  ON_MESSAGE(WM_AMERICAOPTEXECINSERTREQ, &CTradeAccountView::OnAmericaOptExecInsertReq)
  ON_MESSAGE(WM_AMERICAOPTEXECINSERTRSP, &CTradeAccountView::OnAmericaOptExecInsertRsp)
  ON_MESSAGE(WM_AMERICAOPTEXECCANCELREQ, &CTradeAccountView::OnAmericaOptExecCancelReq)
  ON_MESSAGE(WM_AMERICAOPTEXECCANCELRSP, &CTradeAccountView::OnAmericaOptExecCancelRsp)
  ON_MESSAGE(WM_AMERICAOPTIONEXECRTN, &CTradeAccountView::OnAmericaOptionExecRTN)
  ON_MESSAGE(WM_ORDERACTIONREQ, &CTradeAccountView::OnOrderActionReq)
  ON_MESSAGE(WM_ORDERACTIONRSP, &CTradeAccountView::OnOrderActionRsp)
END_MESSAGE_MAP()

CTradeAccountView::CTradeAccountView() = default;

// The font goes after the tab control's window, which the base's destruction has ended.
CTradeAccountView::~CTradeAccountView() = default;

// The hosted pages may be null, so cases 2 and 3 check before taking the window; an index outside
// 0..3 gives null, and every caller skips null.
CWnd* CTradeAccountView::PageWindow(int index) const {
  switch (index) {
    case 0: return m_pOrderRtnDlg.get();
    case 1: return m_pPositionDlg.get();
    case 2: return m_pTradingAccountPage != nullptr ? &m_pTradingAccountPage->Window() : nullptr;
    case 3: return m_pForQuoteDlg != nullptr ? &m_pForQuoteDlg->Window() : nullptr;
    default: return nullptr;
  }
}

void CTradeAccountView::OnInitialUpdate() {
  CView::OnInitialUpdate();
  // Set up once: a later call lays the pages out again and makes nothing new.
  if (m_tabCtrl.GetSafeHwnd() != nullptr) {
    CRect client;
    GetClientRect(&client);
    OnSize(0, client.Width(), client.Height());
    return;
  }
  SetUpPages();
}

void CTradeAccountView::SetUpPages() {
  m_pOrderRtnDlg = std::make_unique<COrderRtnDlg>(this);
  m_pPositionDlg = std::make_unique<CPositionInfoDlg>(this);
  // The funds page is made with a null parent and the for-quote page with this view; both may come
  // back null, and the later steps check them.
  m_pTradingAccountPage = tradedesk::MakeHostedPage(tradedesk::HostedPageKind::Funds, nullptr);
  m_pForQuoteDlg = tradedesk::MakeHostedPage(tradedesk::HostedPageKind::ForQuote, this);

  {
    // The client DC lives only inside this block, so it is released as soon as the font is made.
    CClientDC dc(this);
    m_pTabFont = std::make_unique<CFont>();
    tradedesk::CreateBoldSongFont(*m_pTabFont, dc, 9);
  }
  CRect client;
  GetClientRect(&client);
  m_tabCtrl.Create(WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, client, this, kTabCtrlId);
  m_tabCtrl.SetFont(m_pTabFont.get());
  for (int i = 0; i < kTabCount; ++i) m_tabCtrl.InsertItem(i, kTabTexts[i]);

  // Every page is created as a child of the tab control, not of the view, so the pages move and
  // hide with it.
  m_pOrderRtnDlg->Create(IDD_ORDER_RTN, &m_tabCtrl);
  m_pPositionDlg->Create(positions_ids::kPageTemplate, &m_tabCtrl);
  if (m_pTradingAccountPage != nullptr) m_pTradingAccountPage->Create(&m_tabCtrl);
  if (m_pForQuoteDlg != nullptr) m_pForQuoteDlg->Create(&m_tabCtrl);

  CFrameWnd* frame = GetParentFrame();
  m_pOrderRtnDlg->SetOwnerWnd(frame);
  m_pPositionDlg->SetOwnerWnd(frame);
  if (m_pTradingAccountPage != nullptr) m_pTradingAccountPage->SetOwnerWnd(frame);
  if (m_pForQuoteDlg != nullptr) m_pForQuoteDlg->SetOwnerWnd(frame);

  for (int i = 0; i < kTabCount; ++i) {
    CWnd* page = PageWindow(i);
    if (page != nullptr && page->GetSafeHwnd() != nullptr) {
      // Initial placement is inset 4 px at each side: a 400x300 client gives a page at (4,22) of
      // size 392x274. OnSize later uses the full width instead.
      page->MoveWindow(4, kStripHeight, client.Width() - 8, client.Height() - 26, TRUE);
    }
  }
  m_tabCtrl.SetCurSel(0);
  // Starts on tab 0, so only the order return page is visible at first.
  InitTabCtrlControls(0);
  // Passes the view's window and its frame to TradeCore's OrderQB_iAddClientOrderWnd.
  OrderQB_iAddClientOrderWnd(m_hWnd, frame);
}

void CTradeAccountView::InitTabCtrlControls(int index) {
  // GetCurSel gives -1 when no tab is selected; this and any other out-of-range index leave every
  // page's visibility unchanged.
  if (index < 0 || index >= kTabCount) return;
  for (int i = 0; i < kTabCount; ++i) {
    CWnd* page = PageWindow(i);
    if (page != nullptr && page->GetSafeHwnd() != nullptr) page->ShowWindow(i == index ? SW_SHOW : SW_HIDE);
  }
  // The funds page is refreshed each time its tab is shown, not only when it is created.
  if (index == 2 && m_pTradingAccountPage != nullptr) m_pTradingAccountPage->Refresh(false);
}

void CTradeAccountView::OnSelchangeTab(NMHDR*, LRESULT* pResult) {
  InitTabCtrlControls(m_tabCtrl.GetCurSel());
  *pResult = 0;
}

void CTradeAccountView::OnSize(UINT nType, int cx, int cy) {
  VQDBaseView::OnSize(nType, cx, cy);
  // WM_SIZE can arrive before SetUpPages has made the tab control; the base handler still runs,
  // but there is nothing to lay out.
  if (m_tabCtrl.GetSafeHwnd() == nullptr) return;
  CRect client;
  GetClientRect(&client);
  m_tabCtrl.MoveWindow(&client, TRUE);
  for (int i = 0; i < kTabCount; ++i) {
    CWnd* page = PageWindow(i);
    if (page != nullptr && page->GetSafeHwnd() != nullptr) {
      // Each page fills the client area below the strip: a 400x300 client gives a page at (0,22)
      // of size 400x278.
      page->MoveWindow(0, kStripHeight, client.Width(), client.Height() - kStripHeight, TRUE);
    }
  }
  // Reapplies show and hide for the current tab after the pages are moved.
  InitTabCtrlControls(m_tabCtrl.GetCurSel());
}

void CTradeAccountView::OnDraw(CDC*) {}

void CTradeAccountView::GetCurrSymbolInfo(unsigned char& market, CString& code) {
  CSymbolInfo symbol = GetCurrentSymbol();
  market = symbol.m_cMarket;
  code = symbol.GetSymbol();
}

void CTradeAccountView::OnDestroy() {
  // Each page's window is destroyed before its object is released, in PageWindow's index order;
  // the default case handles index 3.
  VQDBaseView::OnDestroy();
  for (int i = 0; i < kTabCount; ++i) {
    CWnd* page = PageWindow(i);
    if (page != nullptr && page->GetSafeHwnd() != nullptr) page->DestroyWindow();
    switch (i) {
      case 0: m_pOrderRtnDlg.reset(); break;
      case 1: m_pPositionDlg.reset(); break;
      case 2: m_pTradingAccountPage.reset(); break;
      default: m_pForQuoteDlg.reset(); break;
    }
  }
}

// ---------------------------------------------------------------------------------------------
// TradeCore's messages: handed to the page that shows them, then freed, page or not.

LRESULT CTradeAccountView::OnCleanOrderUIData(WPARAM, LPARAM) {
  // The order return page is told only if its window exists; the hosted pages get LoginCleanup
  // whenever they exist.
  if (m_pOrderRtnDlg != nullptr && m_pOrderRtnDlg->GetSafeHwnd() != nullptr) m_pOrderRtnDlg->OnCleanOrderUIData();
  if (m_pTradingAccountPage != nullptr) m_pTradingAccountPage->LoginCleanup();
  if (m_pForQuoteDlg != nullptr) m_pForQuoteDlg->LoginCleanup();
  return 0;
}

LRESULT CTradeAccountView::OnPositionFinishedMSG(WPARAM, LPARAM) {
  if (m_pPositionDlg != nullptr) m_pPositionDlg->OnPositionFinished();
  return 0;
}

LRESULT CTradeAccountView::OnTradeRtn(WPARAM wParam, LPARAM lParam) {
  // Both pages receive the same lParam record: the position page first, then the order return
  // page.
  const tradedesk::ReceivedRecords<WM_TRADERTN> records(wParam, lParam);
  if (m_pPositionDlg != nullptr) m_pPositionDlg->OnTradeRtn(records.LParamRecord());
  if (m_pOrderRtnDlg != nullptr) m_pOrderRtnDlg->OnTradeRtn(records.LParamRecord());
  return 0;
}

LRESULT CTradeAccountView::OnOrderRtn(WPARAM wParam, LPARAM lParam) {
  const tradedesk::ReceivedRecords<WM_ORDERRTN> records(wParam, lParam);
  if (m_pPositionDlg != nullptr) m_pPositionDlg->OnOrderRtn(records.LParamRecord());
  if (m_pOrderRtnDlg != nullptr) m_pOrderRtnDlg->OnOrderRtn(records.LParamRecord());
  return 0;
}

LRESULT CTradeAccountView::OnOrderInsertReq(WPARAM wParam, LPARAM lParam) {
  // PassRecords receives the page pointer, which may be null, together with the member to call.
  return tradedesk::PassRecords<WM_ORDERINSERTREQ>(m_pOrderRtnDlg.get(), &COrderRtnDlg::OnOrderInsertReq, wParam, lParam);
}

LRESULT CTradeAccountView::OnOrderInsertRsp(WPARAM wParam, LPARAM lParam) {
  return tradedesk::PassRecords<WM_ORDERINSERTRSP>(m_pOrderRtnDlg.get(), &COrderRtnDlg::OnOrderInsertRsp, wParam, lParam);
}

LRESULT CTradeAccountView::OnAmericaOptExecInsertReq(WPARAM wParam, LPARAM lParam) {
  return tradedesk::PassRecords<WM_AMERICAOPTEXECINSERTREQ>(m_pOrderRtnDlg.get(), &COrderRtnDlg::OnAmericaOptExecInsertReq,
                                                            wParam, lParam);
}

LRESULT CTradeAccountView::OnAmericaOptExecInsertRsp(WPARAM wParam, LPARAM lParam) {
  return tradedesk::PassRecords<WM_AMERICAOPTEXECINSERTRSP>(m_pOrderRtnDlg.get(), &COrderRtnDlg::OnAmericaOptExecInsertRsp,
                                                            wParam, lParam);
}

LRESULT CTradeAccountView::OnAmericaOptExecCancelReq(WPARAM wParam, LPARAM lParam) {
  return tradedesk::PassRecords<WM_AMERICAOPTEXECCANCELREQ>(m_pOrderRtnDlg.get(), &COrderRtnDlg::OnAmericaOptExecCancelReq,
                                                            wParam, lParam);
}

LRESULT CTradeAccountView::OnAmericaOptExecCancelRsp(WPARAM wParam, LPARAM lParam) {
  return tradedesk::PassRecords<WM_AMERICAOPTEXECCANCELRSP>(m_pOrderRtnDlg.get(), &COrderRtnDlg::OnAmericaOptExecCancelRsp,
                                                            wParam, lParam);
}

LRESULT CTradeAccountView::OnAmericaOptionExecRTN(WPARAM, LPARAM) {
  // This message's parameters are not read; the position page is only notified.
  if (m_pPositionDlg != nullptr) m_pPositionDlg->OnAmericaOptionExecRTN();
  return 0;
}

LRESULT CTradeAccountView::OnOrderActionReq(WPARAM wParam, LPARAM lParam) {
  return tradedesk::PassRecords<WM_ORDERACTIONREQ>(m_pOrderRtnDlg.get(), &COrderRtnDlg::OnOrderActionReq, wParam, lParam);
}

LRESULT CTradeAccountView::OnOrderActionRsp(WPARAM wParam, LPARAM lParam) {
  return tradedesk::PassRecords<WM_ORDERACTIONRSP>(m_pOrderRtnDlg.get(), &COrderRtnDlg::OnOrderActionRsp, wParam, lParam);
}
