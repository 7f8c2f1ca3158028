#pragma once
// The account information tab dialog: one page per tab (positions, funds, today's trades, the
// requests for quote and, after a login on a ma counter, the statement of that counter), the two
// lists and queries of its own, and the payoff chart it paints.
#include <memory>

#include "TradeDesk/src/Shared/ListSetup.h"
#include "HostedPages.h"
#include "TradeRows.h"
#include "Afx/AfxWin.h"
#include "CounterBridge/ThostFtdcTraderApiEx.h"
#include "TradeCore/SymbolQuoteDataObserver.h"

class CAccountInfoView;
class COptionStrategyChart;
class COptStatementDlg;
class CPositionInfoDlg;

class CAccountInfoDlg : public CDialog, public SymbolQuoteDataObserver {
 public:
  explicit CAccountInfoDlg(CAccountInfoView* pParentView);
  ~CAccountInfoDlg() override;

  // Creates the dialog as a child of its view and shows it; false when it could not be made.
  BOOL bCreate();
  void SetOwnerFrame(CWnd* pOwnerFrame) { m_pOwnerFrame = pOwnerFrame; }

  // TradeCore's news for the positions page; the records stay the caller's.
  void OnTradeRtn(const CThostFtdcTradeFieldEx* pTrade);
  void OnOrderRtn(const CThostFtdcOrderFieldEx* pOrder);
  void OnAmericaOptionExecRTN();
  void OnPositionFinished();
  // After a new trading login: the fifth tab by counter, then the selected tab refreshed.
  void OnCleanOrderUIData();

  void ShowTabPage(int index);
  void FillTradeList();
  void FillForQuoteList();
  void OnButtonQueryHisTrade();
  void OnButtonQueryForQuote();

  CTabCtrl& Tabs() { return m_tabCtrl; }
  CListCtrlEx& TradeList() { return m_listTrade; }
  CListCtrlEx& ForQuoteList() { return m_listForQuote; }
  CPositionInfoDlg* PositionPage() const { return m_pPositionPage.get(); }
  tradedesk::HostedPage* FundsPage() const { return m_pTradingAccountPage.get(); }
  tradedesk::HostedPage* StatementPage() const { return m_pStatementPage.get(); }
  COptStatementDlg* OptStatementPage() const { return m_pOptStatementPage.get(); }
  CWnd* FifthPage() const { return m_pFifthPage; }
  COptionStrategyChart* StrategyChart() const { return m_pStrategyChart.get(); }

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  void OnSize(UINT nType, int cx, int cy);
  void OnPaint();
  void OnDestroy();
  void OnSelchangeTab(NMHDR* pNMHDR, LRESULT* pResult);
  LRESULT OnShowWaitCursor(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

 private:
  void InitTabCtrl();
  void InitListCtrls();
  void LayoutControls(const CRect& client);
  void PlaceStatementPage(const CRect& client);
  // Creates a page of ours from its template, hidden, with the owner frame; null on failure.
  template <class Page>
  std::unique_ptr<Page> CreatePage(std::unique_ptr<Page> page, UINT templateId);
  std::unique_ptr<tradedesk::HostedPage> CreateHostedPage(tradedesk::HostedPageKind kind);
  void ShowControl(UINT id, bool show);
  void RefreshFundsPage();

  CAccountInfoView* m_pParentView;
  CWnd* m_pOwnerFrame = nullptr;
  std::unique_ptr<CPositionInfoDlg> m_pPositionPage;
  std::unique_ptr<tradedesk::HostedPage> m_pTradingAccountPage;
  std::unique_ptr<tradedesk::HostedPage> m_pStatementPage;
  std::unique_ptr<COptStatementDlg> m_pOptStatementPage;
  CWnd* m_pFifthPage = nullptr;  // whichever statement page serves tab 4; not owned
  std::unique_ptr<COptionStrategyChart> m_pStrategyChart;

  CTabCtrl m_tabCtrl;
  CListCtrlEx m_listTrade;
  tradedesk::TradeListRows m_tradeRows{m_listTrade};
  CListCtrlEx m_listForQuote;
  CDateTimeCtrl m_dtStart;
  CDateTimeCtrl m_dtEnd;
  // The dialog owns its fonts.
  CFont m_tabFont;
  CFont m_tradeListFont;
  CFont m_forQuoteListFont;
  tradedesk::ListColumnDef m_tradeColumns[12] = {};
};
