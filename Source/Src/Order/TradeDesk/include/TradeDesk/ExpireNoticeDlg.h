#pragma once
// The notice dialog: shows one notice text that TradeCore sends as HTML. The page runs no script,
// follows no link and loads nothing: the HTML view shows the document handed to it only.
#include <memory>

#include "Afx/AfxWin.h"

class CExpireNoticeDlg : public CDialog {
 public:
  explicit CExpireNoticeDlg(CWnd* pParent = nullptr);
  ~CExpireNoticeDlg() override;

  CString m_strText;     // the notice, an HTML fragment shown as the page's body
  CString m_strCaption;  // the window caption

  // The page shown for the notice text; empty when the text is too short to show.
  static CString BuildPage(const CString& text);
  CHtmlView* GetHtmlView() const { return m_pHtml.get(); }

 protected:
  BOOL OnInitDialog() override;
  void OnCancel() override;
  afx_msg void OnTimer(UINT_PTR nIDEvent);
  afx_msg void OnSize(UINT nType, int cx, int cy);
  DECLARE_MESSAGE_MAP()

 private:
  void ShowHtml();

  std::unique_ptr<CHtmlView> m_pHtml;
};
