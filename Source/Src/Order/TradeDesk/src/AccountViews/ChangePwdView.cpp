/*
 * Hosts a CChangePwdDlg in a view, with the view as its host window and the name band's height as
 * the top offset. OnSize moves the dialog below the band but keeps its current size, then posts it
 * a WM_SIZE so that the dialog's own OnSize stretches it over the view. Font changes and settings
 * saves are passed on to the dialog.
 */
#include "TradeDesk/ChangePwdDlg.h"

#include <algorithm>
#include "TradeDesk/CommonKeyDefs.h"

IMPLEMENT_DYNCREATE(CChangePwdView, VQDBaseView)

BEGIN_MESSAGE_MAP(CChangePwdView, VQDBaseView)
  ON_WM_SIZE()
END_MESSAGE_MAP()

CChangePwdView::CChangePwdView() { m_strViewName = "CChangePwdView"; }

// The dialog's window is destroyed before the unique_ptr member deletes the object.
CChangePwdView::~CChangePwdView() {
  if (m_pDlg != nullptr && m_pDlg->GetSafeHwnd() != nullptr) m_pDlg->DestroyWindow();
}

void CChangePwdView::OnInitialUpdate() {
  if (m_pDlg == nullptr) {
    m_pDlg = std::make_unique<CChangePwdDlg>(this);
    // The view is the dialog's host: the dialog fills it below the name band.
    m_pDlg->SetHostWnd(this, m_nViewNameHeight);
    if (!m_pDlg->bCreate()) {
      m_pDlg.reset();
      return;
    }
  }
  OnSize(0, 0, 0);
  VQDBaseView::OnInitialUpdate();
}

void CChangePwdView::OnSize(UINT nType, int cx, int cy) {
  VQDBaseView::OnSize(nType, cx, cy);
  if (m_pDlg == nullptr || m_pDlg->GetSafeHwnd() == nullptr) return;
  CRect client;
  GetClientRect(&client);
  CRect own;
  m_pDlg->GetWindowRect(&own);
  // The top cannot go above 0; with a name band 20 high the dialog moves to y = 20.
  const int top = std::max(0, static_cast<int>(client.top) + m_nViewNameHeight);
  m_pDlg->MoveWindow(client.left, top, std::max(0, own.Width()), std::max(0, own.Height()), TRUE);
  // The message is posted, so the dialog resizes to its host after this handler returns, not
  // inside it.
  m_pDlg->PostMessage(WM_SIZE, SIZE_RESTORED,
                      MAKELPARAM(static_cast<WORD>(std::max(0, own.Width())), static_cast<WORD>(std::max(0, own.Height()))));
}

void CChangePwdView::OnDraw(CDC* pDC) {
  if (!m_bShowViewName) return;
  PaintIcon(pDC);
  vDrawViewName(pDC);
}

void CChangePwdView::vChangeCast() {
  VQDBaseView::vChangeCast();
  // The dialog is given the view's current font.
  if (m_pDlg != nullptr) m_pDlg->vChangeCast(GetViewFont());
}

void CChangePwdView::SaveViewInfo(VQDCfgIO2* cfg, const CString& name, const int& id, const int& index) {
  VQDBaseView::SaveViewInfo(cfg, name, id, index);
  // The dialog saves its own settings alongside the view's.
  if (m_pDlg != nullptr) m_pDlg->SaveSetting();
}

void CChangePwdView::InitialViewInfo(VQDCfgIO2*, const CString&, const int&, const int&, const CString&) {
  CChangePwdView::vChangeCast();
}
