/*
 * Hosts a CAccountInfoDlg that fills the view below its name band, and hands the trading messages
 * this view receives to that dialog. OnInitialUpdate creates the dialog once; if creation fails
 * the pointer is reset, and every handler then finds it null and does nothing. The message map
 * sends trade and order returns, the login clean-up, option execution and position-finished
 * notices to the matching dialog methods, and vRecvMemoryRecovery forwards its record the same
 * way. OnSize keeps the dialog laid out whenever the view changes size.
 */
#include "TradeDesk/AccountInfoView.h"

#include "AccountInfoDlg.h"
#include "PriceBridge/PriceBridge.h"
#include "TradeDesk/src/Shared/ReceivedRecords.h"
#include "TradeDesk/CommonKeyDefs.h"
#include "TradeDesk/ModuleEntry.h"
#include "TradeDesk/OrderMessages.h"

IMPLEMENT_DYNCREATE(CAccountInfoView, VQDBaseView)

BEGIN_MESSAGE_MAP(CAccountInfoView, VQDBaseView)
  ON_WM_SIZE()
  ON_MESSAGE(WM_TRADERTN, &CAccountInfoView::OnTradeRtn)
  ON_MESSAGE(WM_ORDERRTN, &CAccountInfoView::OnOrderRtn)
  ON_REGISTERED_MESSAGE(g_uMsgOrderLoginOkUiClean, &CAccountInfoView::OnCleanOrderUIData)
  ON_MESSAGE(WM_AMERICAOPTIONEXECRTN, &CAccountInfoView::OnAmericaOptionExecRTN)
  ON_MESSAGE(WM_POSITIONFINISHED, &CAccountInfoView::OnPositionFinishedMSG)
END_MESSAGE_MAP()

CAccountInfoView::CAccountInfoView() { m_strViewName = "完整账务"; }

// The body runs before the unique_ptr member is destroyed, so the dialog's window is gone before
// its object is deleted.
CAccountInfoView::~CAccountInfoView() {
  if (m_pAccountInfoDlg != nullptr && m_pAccountInfoDlg->GetSafeHwnd() != nullptr) m_pAccountInfoDlg->DestroyWindow();
}

void CAccountInfoView::OnInitialUpdate() {
  if (m_pAccountInfoDlg == nullptr) {
    // SetOwnerFrame is called before bCreate, so the frame is already stored when the dialog is
    // built.
    m_pAccountInfoDlg = std::make_unique<CAccountInfoDlg>(this);
    m_pAccountInfoDlg->SetOwnerFrame(GetParentFrame());
    // A failed creation clears the pointer and returns early, so the window is neither registered
    // nor passed to the base update.
    if (!m_pAccountInfoDlg->bCreate()) {
      m_pAccountInfoDlg.reset();
      return;
    }
  }
  // The size arguments do not matter for the layout, because OnSize reads the client rectangle
  // itself; this places the new dialog at once.
  OnSize(0, 0, 0);
  // Reached only with a live dialog, so the window is registered with OrderQB_iAddClientOrderWnd
  // only when the forwarders have something to call.
  OrderQB_iAddClientOrderWnd(m_hWnd, GetParentFrame());
  CView::OnInitialUpdate();
}

void CAccountInfoView::OnSize(UINT nType, int cx, int cy) {
  VQDBaseView::OnSize(nType, cx, cy);
  if (m_pAccountInfoDlg == nullptr || m_pAccountInfoDlg->GetSafeHwnd() == nullptr) return;
  CRect client;
  GetClientRect(&client);
  // For a 400x300 client area and a name band 20 high, the dialog gets (0,20)-(400,300).
  client.top += m_nViewNameHeight;
  m_pAccountInfoDlg->MoveWindow(&client);
  m_pAccountInfoDlg->Invalidate();
}

void CAccountInfoView::OnDraw(CDC* pDC) {
  if (!m_bShowViewName) return;
  PaintIcon(pDC);
  vDrawViewName(pDC);
}

void CAccountInfoView::GetCurrSymbolInfo(unsigned char& market, CString& code) {
  CSymbolInfo symbol = GetCurrentSymbol();
  market = symbol.m_cMarket;
  code = symbol.GetSymbol();
}

void CAccountInfoView::vRecvMemoryRecovery(const CMemoryInfo* info) {
  if (m_pAccountInfoDlg != nullptr && m_pAccountInfoDlg->GetSafeHwnd() != nullptr) {
    // SendMessage returns only after the dialog has handled the message, so `info` only has to
    // stay valid for the length of this call.
    m_pAccountInfoDlg->SendMessage(WM_MEMORYRECOVERY, 0, reinterpret_cast<LPARAM>(info));
  }
}

// The dialog keeps its own fonts.
void CAccountInfoView::vChangeCast() { VQDBaseView::vChangeCast(); }

void CAccountInfoView::SaveViewInfo(VQDCfgIO2* cfg, const CString& name, const int& id, const int& index) {
  VQDBaseView::SaveViewInfo(cfg, name, id, index);
}

// The saved settings are not read; only the cast is applied again.
void CAccountInfoView::InitialViewInfo(VQDCfgIO2*, const CString&, const int&, const int&, const CString&) {
  CAccountInfoView::vChangeCast();
}

LRESULT CAccountInfoView::OnTradeRtn(WPARAM wParam, LPARAM lParam) {
  // tradedesk::PassRecords passes the raw wParam and lParam to CAccountInfoDlg::OnTradeRtn, given
  // the dialog pointer, which may be null.
  return tradedesk::PassRecords<WM_TRADERTN>(m_pAccountInfoDlg.get(), &CAccountInfoDlg::OnTradeRtn, wParam, lParam);
}

LRESULT CAccountInfoView::OnOrderRtn(WPARAM wParam, LPARAM lParam) {
  return tradedesk::PassRecords<WM_ORDERRTN>(m_pAccountInfoDlg.get(), &CAccountInfoDlg::OnOrderRtn, wParam, lParam);
}

// These three handlers return 0 and do nothing if the dialog was never created.
LRESULT CAccountInfoView::OnCleanOrderUIData(WPARAM, LPARAM) {
  if (m_pAccountInfoDlg != nullptr) m_pAccountInfoDlg->OnCleanOrderUIData();
  return 0;
}

LRESULT CAccountInfoView::OnAmericaOptionExecRTN(WPARAM, LPARAM) {
  if (m_pAccountInfoDlg != nullptr) m_pAccountInfoDlg->OnAmericaOptionExecRTN();
  return 0;
}

LRESULT CAccountInfoView::OnPositionFinishedMSG(WPARAM, LPARAM) {
  if (m_pAccountInfoDlg != nullptr) m_pAccountInfoDlg->OnPositionFinished();
  return 0;
}
