// The notice dialog's face: caption, page and the close button.
#include <gtest/gtest.h>

#include "Afx/AfxWin.h"
#include "TestSupport/ModalScript.h"
#include "TradeDesk/ExpireNoticeDlg.h"
#include "TradeDesk/TradeDeskResource.h"

namespace {

TEST(ExpireNoticeDlgTest, ShowsTheNoticeUnderItsCaptionUntilClosed) {
  testing_support::ModalScript script;
  CExpireNoticeDlg notice(nullptr);
  // The text carries markup, but this test checks only the view control, the close button's label
  // and the caption, not how the page renders.
  notice.m_strText = "<p>交割提醒</p><script>alert(1)</script>";
  notice.m_strCaption = "交易通知";
  script.OnDialog([](CDialog& dialog) {
    auto& shown = static_cast<CExpireNoticeDlg&>(dialog);
    ASSERT_NE(shown.GetHtmlView(), nullptr);
    EXPECT_EQ(shown.GetHtmlView()->GetDlgCtrlID(), static_cast<int>(IDC_STC_NOTICE_HTML));
    CString close;
    dialog.GetDlgItem(IDCANCEL)->GetWindowText(close);
    EXPECT_EQ(close, "关闭");
    static_cast<CButton*>(dialog.GetDlgItem(IDCANCEL))->Click();
  });
  // DoModal returns only after the script's callback clicks the close button, so IDCANCEL shows
  // the close came through that button, and Shown() keeps one entry per dialog displayed.
  EXPECT_EQ(notice.DoModal(), IDCANCEL);
  ASSERT_EQ(script.Shown().size(), 1u);
  EXPECT_EQ(script.Shown()[0].caption, "交易通知");
  EXPECT_EQ(script.Shown()[0].templateId, IDD_EXPIRE_NOTICE);
}

TEST(ExpireNoticeDlgTest, ThePageWrapsTheTextAndATooShortOneShowsNothing) {
  // BuildPage gives an empty page for text of length 0 or 1; longer text is placed unchanged
  // inside a fixed html, head and body wrapper that declares gb2312.
  EXPECT_EQ(CExpireNoticeDlg::BuildPage(""), "");
  EXPECT_EQ(CExpireNoticeDlg::BuildPage("x"), "");
  EXPECT_EQ(CExpireNoticeDlg::BuildPage("<b>停牌</b>"),
            "<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=gb2312\"></head>"
            "<body><b>停牌</b></body></html>");
}

}  // namespace
