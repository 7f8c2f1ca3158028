// Tooltips: the text of the tool the mouse rests on, while the control is active.
#include <QToolTip>

#include <gtest/gtest.h>

#include "Afx/AfxWin.h"
#include "TestSupport/UiTest.h"

namespace {

// kAreaTool is the id of the rectangle tool on the panel, and also the id the panel's message map
// listens on for TTN_GETDISPINFO.
constexpr UINT IDC_PRICE = 201;
constexpr UINT kAreaTool = 7;

// A panel whose price edit asks it for its tip each time.
class CTipPanel : public CWnd {
 public:
  int asked = 0;

 protected:
  // Called each time a callback tool is about to show. It counts the calls and writes the text
  // into the bounded szText buffer: 3501 on the first call, 3502 on the second.
  afx_msg void OnTipText(NMHDR* pNMHDR, LRESULT* pResult) {
    auto* info = reinterpret_cast<NMTTDISPINFO*>(pNMHDR);
    ++asked;
    std::snprintf(info->szText, sizeof info->szText, "最新价 %d", 3500 + asked);
    *pResult = 0;
  }
  DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CTipPanel, CWnd)
  ON_NOTIFY(TTN_GETDISPINFO, kAreaTool, &CTipPanel::OnTipText)
END_MESSAGE_MAP()

class ToolTipTest : public testing::Test {
 protected:
  // Builds the panel, a button, a drop-down combo and the tooltip control, then pumps until idle
  // so every window is ready before a test hovers.
  void SetUp() override {
    ASSERT_TRUE(panel.CreateEx(0, nullptr, "面板", WS_OVERLAPPED | WS_VISIBLE, CRect(0, 0, 300, 120), nullptr, 0));
    ASSERT_TRUE(buy.Create("买入", WS_CHILD | WS_VISIBLE, CRect(10, 10, 90, 40), &panel, IDOK));
    ASSERT_TRUE(price.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWN, CRect(100, 10, 180, 200), &panel, IDC_PRICE));
    ASSERT_TRUE(tips.Create(&panel));
    testing_support::PumpUntilIdle();
  }
  // Hides any tip left over, so the next test does not start with one already shown.
  void TearDown() override { QToolTip::hideText(); }

  // The tip shown after the mouse rests on the point; empty for none. (A hidden tip fades out
  // on Qt's timer, so a tip shown before marks "nothing new shown".)
  std::string TipAt(CWnd& window, POINT at) {
    QToolTip::showText(QPoint(0, 0), QStringLiteral("-"));
    testing_support::Hover(window, at);
    const std::string shown = win32::FromUtf8(QToolTip::text().toStdString());
    // The marker still showing means no tool answered the hover, so an empty string is returned.
    return shown == "-" ? std::string() : shown;
  }

  CTipPanel panel;
  CButton buy;
  CComboBox price;
  CToolTipCtrl tips;
};

TEST_F(ToolTipTest, TheToolUnderTheMouseShowsItsText) {
  ASSERT_TRUE(tips.AddTool(&buy, "买入开仓"));
  const CRect area(200, 10, 260, 60);
  // A rectangle tool: it belongs to the panel, covers only the area given, and is known by
  // kAreaTool instead of a window handle.
  ASSERT_TRUE(tips.AddTool(&panel, "持仓区", &area, kAreaTool));
  EXPECT_EQ(tips.GetToolCount(), 2);

  ASSERT_TRUE(tips.AddTool(&price, "价格"));
  EXPECT_EQ(TipAt(buy, {20, 10}), "买入开仓");
  // The point lies over the combo's edit part, which still has to resolve to the tool added for
  // the combo.
  EXPECT_EQ(TipAt(price, {10, 10}), "价格") << "on the combo box's edit part";
  EXPECT_EQ(TipAt(panel, {230, 30}), "持仓区") << "inside the rectangle tool";
  EXPECT_EQ(TipAt(panel, {230, 90}), "") << "outside every tool";

  tips.UpdateTipText("买入平仓", &buy);
  CString text;
  tips.GetText(text, &buy);
  EXPECT_EQ(text, "买入平仓");
  EXPECT_EQ(TipAt(buy, {20, 10}), "买入平仓");

  // While the control is inactive, hovering shows nothing even over a registered tool;
  // Activate(TRUE) brings tips back.
  tips.Activate(FALSE);
  EXPECT_EQ(TipAt(buy, {20, 10}), "") << "an inactive control shows no tip";
  tips.Activate(TRUE);
  tips.DelTool(&buy);
  // Deleting the button's tool leaves two: the price combo and the rectangle area.
  EXPECT_EQ(tips.GetToolCount(), 2);
  EXPECT_EQ(TipAt(buy, {20, 10}), "");
  EXPECT_EQ(TipAt(panel, {230, 30}), "持仓区");
}

TEST_F(ToolTipTest, ACallbackToolAsksItsOwnerEachTimeItShows) {
  const CRect area(200, 10, 260, 60);
  // LPSTR_TEXTCALLBACK stores no text; the panel is asked through OnTipText each time the tip
  // shows.
  ASSERT_TRUE(tips.AddTool(&panel, LPSTR_TEXTCALLBACK, &area, kAreaTool));
  EXPECT_EQ(TipAt(panel, {230, 30}), "最新价 3501");
  EXPECT_EQ(TipAt(panel, {230, 30}), "最新价 3502");
  EXPECT_EQ(panel.asked, 2);
}

TEST_F(ToolTipTest, AToolOfAWindowThatIsGoneIsRefused) {
  CButton gone;
  // The button is created and then destroyed, so the handle kept below no longer names a window.
  ASSERT_TRUE(gone.Create("撤单", WS_CHILD, CRect(0, 0, 10, 10), &panel, 9));
  const HWND handle = gone.m_hWnd;
  gone.DestroyWindow();
  TOOLINFO info{};
  info.cbSize = sizeof info;
  // TTF_IDISHWND marks uId as a window handle, here the stale one.
  info.uFlags = TTF_IDISHWND;
  info.hwnd = panel.m_hWnd;
  info.uId = reinterpret_cast<UINT_PTR>(handle);
  info.lpszText = const_cast<LPSTR>("撤单");
  // The add fails on the dead handle and no tool is counted.
  EXPECT_EQ(tips.SendMessage(TTM_ADDTOOL, 0, reinterpret_cast<LPARAM>(&info)), FALSE);
  EXPECT_EQ(tips.GetToolCount(), 0);
}

}  // namespace
