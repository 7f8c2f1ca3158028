#pragma once
// The notice list: the customer or the trading notices TradeCore keeps, as plain text; a notice
// that arrives is added to the rows (TradeCore's list only grows), a query asks the counter for
// new ones.
#include <cstddef>
#include <vector>

#include "Afx/AfxWin.h"
#include "TradeCore/BankNotices.h"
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
  void TakeNewNotices();
  // Adds rows for the notices of the shown kind among `notices`, which follow those taken so far.
  void AddNoticeRows(const std::vector<st_LocalNoticeField>& notices);
  CFont m_listFont;
  // What the rows were made from: the kind (-1: the rows follow no list yet) and where they stand
  // in TradeCore's list.
  int m_nShownKind = -1;
  NoticeListMark m_noticeMark;
};
