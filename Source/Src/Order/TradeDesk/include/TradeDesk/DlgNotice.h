#pragma once
// The notice list: the customer or the trading notices TradeCore keeps, as plain text, refilled
// whenever TradeCore's list grows; a query asks the counter for new ones.
#include "Afx/AfxWin.h"
#include "TradeCore/ListCtrlEx.h"
#include "TradeDesk/TradeDeskExport.h"

class TRADEDESK_EXPORT CDlgNotice : public CDialog {
 public:
  explicit CDlgNotice(CWnd* pParent = nullptr);
  ~CDlgNotice() override;

  // Refills the list with the notices of the chosen kind.
  void Showitem();
  // A notice's HTML fragment as plain text.
  static CString StripHtmlEntities(const CString& strHtml);
  // The category text of a kind: "客户通知" (0), "交易通知" (1), "通知" otherwise.
  static CString CategoryOf(int nKind);

  CListCtrlEx m_listNotice;
  int m_nNoticeKind = -1;  // 0 customer, 1 trading

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  afx_msg void OnDestroy();
  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg void OnButtonQuery();
  afx_msg void OnBnClickedCustomer();
  afx_msg void OnBnClickedTrading();
  afx_msg LRESULT OnLocalNoticeInsert(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

 private:
  void WriteInstrumentsToLog();
  CFont m_listFont;
};
