// The terminal as a user meets it: the login dialog answered with the demo account, then the main
// window with its views, a scripted session through the real controls, and nothing left behind.
#include <gtest/gtest.h>

#include <QImage>
#include <cmath>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "Host/Terminal.h"
#include "Host/TerminalFrame.h"
#include "SharedState/SyncInfo.h"
#include "TestSupport/LiveRecords.h"
#include "TestSupport/ModalScript.h"
#include "TestSupport/TempDirTest.h"
#include "TestSupport/UiTest.h"
#include "TradeCore/TradeCore.h"
#include "TradeDesk/OrderLoginDlg.h"
#include "TradeDesk/OrderRtnDlg.h"
#include "TradeDesk/OrderRtnView.h"
#include "TradeDesk/OrderView.h"
#include "TradeDesk/TradeAccountView.h"
#include "Positions/PositionInfoDlg.h"

namespace {

namespace columns = order_rtn_columns;

// The returns list as drawn: instrument and status of each row (code page 936).
std::vector<std::string> ReturnRows(CTerminalFrame& frame) {
  std::vector<std::string> rows;
  auto* view = DYNAMIC_DOWNCAST(COrderRtnView, frame.ViewOf("COrderRtnView"));
  if (view == nullptr || view->GetOrderRtnDlg() == nullptr) return rows;
  CListCtrlEx& list = view->GetOrderRtnDlg()->GetList();
  for (int row = 0; row < list.GetItemCount(); ++row) {
    rows.push_back(std::string(list.GetItemText(row, columns::kInstrument).GetString()) + " " +
                   list.GetItemText(row, columns::kStatus).GetString());
  }
  return rows;
}

// How far apart two colours are for the eye: the ratio of their relative luminances (plus 0.05),
// from 1 (the same) to 21 (black on white); text needs 4.5 to be read comfortably.
double ContrastRatio(QRgb first, QRgb second) {
  const auto luminance = [](QRgb colour) {
    const auto channel = [](int value) {
      const double c = value / 255.0;
      return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(qRed(colour)) + 0.7152 * channel(qGreen(colour)) + 0.0722 * channel(qBlue(colour));
  };
  const double a = luminance(first) + 0.05;
  const double b = luminance(second) + 0.05;
  return a > b ? a / b : b / a;
}

// The colour most pixels of `area` have.
QRgb CommonColour(const QImage& image, const QRect& area) {
  std::map<QRgb, int> counts;
  for (int y = area.top(); y <= area.bottom(); ++y) {
    for (int x = area.left(); x <= area.right(); ++x) ++counts[image.pixel(x, y) & 0xFFFFFF];
  }
  QRgb common = 0;
  int most = 0;
  for (const auto& [colour, count] : counts) {
    if (count > most) {
      common = colour;
      most = count;
    }
  }
  return common;
}

// How many pixels of `area` have exactly `colour`.
int CountColour(const QImage& image, const QRect& area, QRgb colour) {
  int count = 0;
  for (int y = area.top(); y <= area.bottom(); ++y) {
    for (int x = area.left(); x <= area.right(); ++x) count += (image.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF);
  }
  return count;
}

class TerminalTest : public testing_support::TempDirTest {
 protected:
  void TearDown() override {
    CSyncInfo::GetSettingCFG().Reset();
    TempDirTest::TearDown();
  }
};

TEST_F(TerminalTest, AScriptedSessionOverTheFuturesCounter) {
  const long before = testing_support::LiveNothrowObjects();
  TerminalOptions options;
  options.counterType = 1;
  options.pictures = (std::filesystem::current_path() / "pictures").string();
  bool inspected = false;
  options.inspect = [&](CTerminalFrame& frame) {
    inspected = true;
    CView* orders = frame.ViewOf("COrderView");
    ASSERT_NE(orders, nullptr);
    EXPECT_TRUE(testing_support::IsDrawn(orders->GetSafeHwnd()));
    const std::vector<std::string> expected = {"cu1912 全部成交", "cu1912 已撤单", "rb2001 已撤单"};
    EXPECT_EQ(ReturnRows(frame), expected);
    CView* chart = frame.ViewOf("JWChartView");
    ASSERT_NE(chart, nullptr);
    EXPECT_TRUE(testing_support::LeavesPixels(chart->GetSafeHwnd()));
    // The trade account view's positions page holds the filled position.
    auto* account = DYNAMIC_DOWNCAST(CTradeAccountView, frame.ViewOf("CTradeAccountView"));
    ASSERT_NE(account, nullptr);
    ASSERT_NE(account->PositionPage(), nullptr);
    CPositionInfoDlg& positions = *account->PositionPage();
    EXPECT_TRUE(testing_support::IsDrawn(positions.m_listPosition));
    EXPECT_EQ(positions.m_listPosition.GetHeaderCtrl()->GetItemCount(), 21) << "the summary's columns, all chosen";
    ASSERT_EQ(positions.m_listPosition.GetItemCount(), 1);
    EXPECT_EQ(positions.m_listPosition.GetItemText(0, 0), "cu1912");
    // The money bar: the filled 2 lots of cu1912 at 48000 (multiplier 5) hold a tenth of their
    // cost, and the available funds are the dynamic equity less that margin.
    CView* bar = frame.ViewOf("CAccountTB");
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(testing_support::LeavesPixels(bar->GetSafeHwnd()));
    // Its grey captions stand out from the background they are drawn on.
    const QImage picture(QString::fromStdString(testing_support::SaveWindowPicture(*bar, "terminal-money-bar")));
    ASSERT_FALSE(picture.isNull());
    const QRect captions(1, 3, picture.width() - 100, 13);
    const QRgb caption = qRgb(200, 200, 200);
    EXPECT_GT(CountColour(picture, captions, caption), 50) << "no caption drawn";
    const QRgb background = CommonColour(picture, captions);
    EXPECT_GE(ContrastRatio(caption, background), 4.5) << "captions over " << std::hex << background;
    AccountAmountInfo money{};
    Order_AcctBankRollGetData(money, 0);
    EXPECT_DOUBLE_EQ(money.UsedMargin, 48000);
    EXPECT_DOUBLE_EQ(money.Available, money.DynamicEquity - money.UsedMargin);
  };
  EXPECT_EQ(RunTerminal(options), 0);
  EXPECT_TRUE(inspected);
  EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(options.pictures) / "terminal-1.png"));
  EXPECT_EQ(testing_support::LiveNothrowObjects(), before) << "every record TradeCore posted was freed";
}

// The ma option counter knows one demo account: a wrong password is refused, told, and the dialog
// comes again; the right one opens the main window with the option panel.
TEST_F(TerminalTest, ARefusedLoginIsToldAndTheDialogComesAgain) {
  testing_support::ModalScript script;
  const auto answer = [](const char* password) {
    return [password](CDialog& dialog) {
      dialog.SetDlgItemText(COrderLoginDlg::IDC_PASSWORD, password);
      static_cast<CButton*>(dialog.GetDlgItem(IDOK))->Click();
    };
  };
  script.OnDialog(answer("000000")).AnswerMessageBox(IDOK).OnDialog(answer("111111"));
  TerminalOptions options;
  options.counterType = 2;
  options.pictures = (std::filesystem::current_path() / "pictures").string();
  CString account;
  options.inspect = [&](CTerminalFrame& frame) {
    auto* orders = DYNAMIC_DOWNCAST(COrderView, frame.ViewOf("COrderView"));
    ASSERT_NE(orders, nullptr);
    account = Order_GetUserID();
  };
  EXPECT_EQ(RunTerminal(options), 0);
  EXPECT_EQ(script.MessageBoxTexts(), std::vector<std::string>{"登录失败, 请检查帐号和密码后重试! "});
  EXPECT_EQ(account, "10001") << "the offered account, logged in with the right password";
  EXPECT_EQ(script.StepsLeft(), 0u);
}

}  // namespace
