#pragma once
// The trade-account panel: a tab control of its own with the returns, positions, funds and
// for-quote pages. It receives TradeCore's order-entry, return and position messages, hands each
// to the page that shows it and frees the records they carry, wParam's before lParam's, page or
// not.
#include <memory>

#include "Afx/AfxWin.h"
#include "PaneRoot/VQDBaseView.h"
#include "TradeDesk/TradeDeskExport.h"

class COrderRtnDlg;
class CPositionInfoDlg;
namespace tradedesk {
class HostedPage;
}

class TRADEDESK_EXPORT CTradeAccountView : public VQDBaseView {
  DECLARE_DYNCREATE(CTradeAccountView)

 public:
  // The tab control's id (its notifications are matched by it).
  static constexpr UINT kTabCtrlId = 2160;

  CTradeAccountView();
  ~CTradeAccountView() override;

  void OnInitialUpdate() override;
  void OnDraw(CDC* pDC) override;
  void GetCurrSymbolInfo(unsigned char& market, CString& code) override;

  // Shows the page of tab `index` and hides the others; 4 and above do nothing.
  void InitTabCtrlControls(int index);

  CTabCtrl& Tabs() { return m_tabCtrl; }
  CFont* TabFont() const { return m_pTabFont.get(); }
  COrderRtnDlg* OrderRtnPage() const { return m_pOrderRtnDlg.get(); }
  CPositionInfoDlg* PositionPage() const { return m_pPositionDlg.get(); }
  tradedesk::HostedPage* FundsPage() const { return m_pTradingAccountPage.get(); }
  tradedesk::HostedPage* ForQuotePage() const { return m_pForQuoteDlg.get(); }

 protected:
  afx_msg void OnSelchangeTab(NMHDR* pNMHDR, LRESULT* pResult);
  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg void OnDestroy();

 private:
  afx_msg LRESULT OnCleanOrderUIData(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnPositionFinishedMSG(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnTradeRtn(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnOrderRtn(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnOrderInsertReq(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnOrderInsertRsp(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnAmericaOptExecInsertReq(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnAmericaOptExecInsertRsp(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnAmericaOptExecCancelReq(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnAmericaOptExecCancelRsp(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnAmericaOptionExecRTN(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnOrderActionReq(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnOrderActionRsp(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

  void SetUpPages();
  // The page windows there are, in tab order (null where a page is missing).
  CWnd* PageWindow(int index) const;

  std::unique_ptr<CFont> m_pTabFont;
  CTabCtrl m_tabCtrl;
  std::unique_ptr<COrderRtnDlg> m_pOrderRtnDlg;
  std::unique_ptr<CPositionInfoDlg> m_pPositionDlg;
  std::unique_ptr<tradedesk::HostedPage> m_pTradingAccountPage;
  std::unique_ptr<tradedesk::HostedPage> m_pForQuoteDlg;
};
