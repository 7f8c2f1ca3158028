#pragma once
// The notice dialog: shows one notice text that TradeCore sends as HTML, then, when closed,
// reminds the user of held contracts near their expiry. The page runs no script, follows no link
// and loads nothing: the HTML control shows the document handed to it only.
#include <memory>

#include "Afx/AfxWin.h"
#include "TradeCore/HtmlCtrl.h"

class CExpireNoticeDlg : public CDialog {
 public:
  explicit CExpireNoticeDlg(CWnd* pParent = nullptr);
  ~CExpireNoticeDlg() override;

  CString m_strText;     // the notice, an HTML fragment shown as the page's body
  CString m_strCaption;  // the window caption

  // The page shown for the notice text: a gb2312 page around the text, unchanged; empty for a
  // text of fewer than 2 characters, which shows an empty page.
  static CString BuildPage(const CString& text);
  // The reminder's lines for the held positions near expiry; empty when none is, and on the ma
  // counters.
  static CString ExpireReminderText();
  CHtmlView* GetHtmlView() const { return m_pHtml.get(); }

 protected:
  BOOL OnInitDialog() override;
  void OnCancel() override;
  afx_msg void OnTimer(UINT_PTR nIDEvent);
  afx_msg void OnSize(UINT nType, int cx, int cy);
  DECLARE_MESSAGE_MAP()

 private:
  void ShowHtml();
  void BuildExpireText();

  std::unique_ptr<CHtmlCtrl> m_pHtml;
  HWND m_hPlaceholder = nullptr;  // the static standing where the page goes, until closing
};
