#pragma once
// TradeCore's confirmation dialog: a heading, two lines of text and a box that stops further
// confirmations. The caller sets the heading and the lines, runs DoModal and, on IDOK, reads
// m_bNotAgain.
#include "Afx/CDialog.h"

class CDlgConfirm : public CDialog {
 public:
  static constexpr UINT IDD = 30101;
  static constexpr UINT IDC_LINE1 = 30102;
  static constexpr UINT IDC_LINE2 = 30103;
  static constexpr UINT IDC_NOTAGAIN = 30104;

  explicit CDlgConfirm(CWnd* pParent = nullptr);

  // The heading, shown as the dialog's caption.
  void SetTitle(CString strTitle) { m_strTitle = strTitle; }

  CString m_strLine1;
  CString m_strLine2;
  int m_bNotAgain = 0;  // non-zero when the user ticked the box

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;

 private:
  CString m_strTitle;
};
