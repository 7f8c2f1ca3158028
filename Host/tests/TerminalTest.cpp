// The terminal as a user meets it: the login dialog answered with the demo account, then the main
// window with its views, a scripted session through the real controls, and nothing left behind.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "Afx/AfxUi.h"
#include "Host/OrderDesk.h"
#include "Host/Terminal.h"
#include "Host/TerminalFrame.h"
#include "PlotRoot/ChartBaseView.h"
#include "SharedState/SyncInfo.h"
#include "TestSupport/LiveRecords.h"
#include "TestSupport/ManualClock.h"
#include "TestSupport/ModalScript.h"
#include "TestSupport/TempDirTest.h"
#include "TestSupport/UiTest.h"
#include "TradeBackend/BKOrderInterface.h"
#include "TradeCore/TradeCore.h"
#include "TradeDesk/AccountDialogIds.h"
#include "TradeDesk/AmericaOption.h"
#include "TradeDesk/HisSettleInfoDlg.h"
#include "TradeDesk/OrderDlg.h"
#include "TradeDesk/OrderLoginDlg.h"
#include "TradeDesk/OrderSettingsPages.h"
#include "TradeDesk/OrderRtnDlg.h"
#include "TradeDesk/OrderRtnView.h"
#include "TradeDesk/OrderView.h"
#include "TradeDesk/TradeAccountView.h"
#include "TradeDesk/TradeDeskResource.h"
#include "TradeDesk/tests/Support/AccountPages.h"
#include "Vendors/Ctp/CtpControl.h"
#include "Vendors/Ctp/CtpTraderApi.h"
#include "TreePropSheet/TreePropSheet.h"
#include "Vendors/Ma/MaSimCounter.h"
#include "Win32/Files.h"
#include "Win32/FixedText.h"
#include "Win32/Instance.h"
#include "Win32/Window.h"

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

// The texts of `column` of `list`, each checked to be drawn whole: as wide as the text in the
// list's font, side bearings aside, not cut at the column's edge.
std::multiset<std::string> CodesShownWhole(CListCtrl& list, int column) {
  std::multiset<std::string> codes;
  for (int row = 0; row < list.GetItemCount(); ++row) {
    const std::string code = list.GetItemText(row, column).GetString();
    codes.insert(code);
    EXPECT_GE(testing_support::DrawnCellTextWidth(list, row, column),
              testing_support::TextWidthInListFont(list, code.c_str()) - 3)
        << code << " cut at a column " << list.GetColumnWidth(column) << " pixels wide";
  }
  return codes;
}

// A buy of one option at `strike` of the option panel's month, underlying and kind, at `price`:
// the strike picked from its list, price and volume typed, "下单". False without the panel or the
// strike.
bool BuyStrikeAsUser(CTerminalFrame& frame, const char* strike, const char* price) {
  auto* orders = DYNAMIC_DOWNCAST(COrderView, frame.ViewOf("COrderView"));
  if (orders == nullptr || orders->GetOrderDlg() == nullptr) return false;
  COrderDlg& panel = *orders->GetOrderDlg();
  auto* strikes = static_cast<CComboBox*>(panel.GetDlgItem(IDC_CMB_STRIKE));
  if (strikes->SelectString(-1, strike) < 0) return false;
  panel.SendMessage(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(IDC_CMB_STRIKE), CBN_SELCHANGE),
                    reinterpret_cast<LPARAM>(strikes->GetSafeHwnd()));
  testing_support::PumpUntilIdle();
  panel.SetDlgItemText(IDC_EDT_PRICE, price);
  panel.SetDlgItemText(IDC_EDT_VOLUME, "1");
  testing_support::PumpUntilIdle();
  static_cast<CButton*>(panel.GetDlgItem(IDC_BTN_ORDER))->Click();
  return true;
}

// The terminal's time is a manual clock's: its timers (the market's steps, the login-time
// queries' chain) and waits move on only as the terminal waits with its road at rest.
class TerminalTest : public testing_support::RuntimeDirTest {
 protected:
  void TearDown() override {
    CSyncInfo::GetSettingCFG().Reset();
    RuntimeDirTest::TearDown();
  }

 private:
  testing_support::ManualClock clock_;
};

// A buy of cu1912 to open typed into the order panel and sent with its button, as a user does.
void BuyAsUser(COrderDlg& panel, const char* price, const char* volume) {
  for (const auto& [id, index] : {std::pair{IDC_CMB_EXCHANGE, 3}, std::pair{IDC_CMB_DIRECTION, 0},
                                  std::pair{IDC_CMB_OFFSET, 0}}) {
    auto* list = static_cast<CComboBox*>(panel.GetDlgItem(static_cast<int>(id)));
    list->SetCurSel(index);
    panel.SendMessage(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(id), CBN_SELCHANGE),
                      reinterpret_cast<LPARAM>(list->GetSafeHwnd()));
  }
  panel.SetDlgItemText(IDC_CMB_INSTRUMENT, "cu1912");
  testing_support::PumpUntilIdle();
  panel.SetDlgItemText(IDC_EDT_PRICE, price);
  panel.SetDlgItemText(IDC_EDT_VOLUME, volume);
  testing_support::PumpUntilIdle();
  static_cast<CButton*>(panel.GetDlgItem(IDC_BTN_ORDER))->Click();
}

// The user of a whole session, whose notices and confirmations come as the market's timing has
// them (so no fixed script can stand in): logs in with an account of its own (the adapter keeps each
// account's order keys for the process), closes every other dialog with OK, or with its only
// button, and keeps what each message box said.
class SessionUser final : public afx::ModalHandler {
 public:
  explicit SessionUser(const char* account) : account_(account), previous_(afx::SetModalHandler(this)) {}
  ~SessionUser() override { afx::SetModalHandler(previous_); }
  SessionUser(const SessionUser&) = delete;
  SessionUser& operator=(const SessionUser&) = delete;

  std::vector<std::string> MessageBoxTexts() const { return texts_; }
  void ClearMessageBoxTexts() { texts_.clear(); }
  // The password the user types from now on.
  void SetPassword(const char* password) { password_ = password; }
  int LoginDialogs() const { return loginDialogs_; }
  // What the user does at the next login dialog before typing in it; IDOK: types and logs in as at
  // any other, IDCANCEL: closes it.
  void AtNextLoginDialog(std::function<int()> act) { atNextLoginDialog_ = std::move(act); }

  int MessageBox(const afx::MessageBoxInfo& box) override {
    texts_.emplace_back(box.text);
    return IDOK;
  }
  void DialogShown(CDialog& dialog) override {
    if (dynamic_cast<COrderLoginDlg*>(&dialog) != nullptr) {
      ++loginDialogs_;
      if (const auto act = std::exchange(atNextLoginDialog_, nullptr); act && act() == IDCANCEL) {
        static_cast<CButton*>(dialog.GetDlgItem(IDCANCEL))->Click();
        return;
      }
      dialog.SetDlgItemText(COrderLoginDlg::IDC_ACCOUNT, account_);
      dialog.SetDlgItemText(COrderLoginDlg::IDC_PASSWORD, password_);
    }
    CWnd* button = dialog.GetDlgItem(IDOK) != nullptr ? dialog.GetDlgItem(IDOK) : dialog.GetDlgItem(IDCANCEL);
    ASSERT_NE(button, nullptr) << "a dialog without OK or close";
    static_cast<CButton*>(button)->Click();
  }
  int DialogStalled(CDialog&) override { return IDCANCEL; }
  UINT PopupMenu(const afx::PopupMenuInfo&) override { return 0; }

 private:
  const char* account_;
  const char* password_ = "any-9";
  afx::ModalHandler* previous_;
  std::vector<std::string> texts_;
  int loginDialogs_ = 0;
  std::function<int()> atNextLoginDialog_;
};

// Another terminal of the same account changes the account's password at the simulated counter.
void ChangePasswordElsewhere(const char* account, const char* from, const char* to) {
  struct Quiet final : CThostFtdcTraderSpi {} spi;
  CThostFtdcTraderApi* api = CThostFtdcTraderApi::CreateFtdcTraderApi("");
  ASSERT_NE(api, nullptr);
  api->RegisterSpi(&spi);
  api->Init();
  CThostFtdcReqUserLoginField login{};
  fixed_text::SetText(login.BrokerID, "9999");
  fixed_text::SetText(login.UserID, account);
  fixed_text::SetText(login.Password, from);
  EXPECT_EQ(api->ReqUserLogin(&login, 1), 0);
  CThostFtdcUserPasswordUpdateField update{};
  fixed_text::SetText(update.BrokerID, "9999");
  fixed_text::SetText(update.UserID, account);
  fixed_text::SetText(update.OldPassword, from);
  fixed_text::SetText(update.NewPassword, to);
  EXPECT_EQ(api->ReqUserPasswordUpdate(&update, 2), 0);
  EXPECT_TRUE(ctp::Control().WaitUntilDrained());
  api->Release();
}

CString TitleOf(CWnd& window) {
  CString title;
  window.GetWindowText(title);
  return title;
}

// The positions page of the trade account view; null without the view or its page.
CWnd* PositionsPage(CTerminalFrame& frame) {
  auto* account = DYNAMIC_DOWNCAST(CTradeAccountView, frame.ViewOf("CTradeAccountView"));
  if (account == nullptr || account->PositionPage() == nullptr) return nullptr;
  return &tradedesk_testing::PageWindow(*account->PositionPage());
}

// The positions page's list of the trade account view, as drawn; null without the view or its page.
CListCtrlEx* HeldPositions(CTerminalFrame& frame) {
  CWnd* page = PositionsPage(frame);
  return page != nullptr ? &tradedesk_testing::PageList(*page, tradedesk_testing::Page::Positions) : nullptr;
}

// "持仓明细" and then "查询" clicked on the positions page, as the user does; the page's list then.
CListCtrlEx& QueryHeldDetails(CWnd& page) {
  tradedesk_testing::ClickPositionList(page, tradedesk_testing::PositionList::Details);
  testing_support::PumpUntilIdle();
  tradedesk_testing::ClickQuery(page, tradedesk_testing::Page::Positions);
  testing_support::PumpUntilIdle();
  return tradedesk_testing::PageList(page, tradedesk_testing::Page::Positions);
}

// "行权" pressed on the trade account view's positions page; the exercise dialogs shown then.
std::vector<CWnd*> PressExercise(CTerminalFrame& frame) {
  CWnd* page = PositionsPage(frame);
  if (page == nullptr) return {};
  tradedesk_testing::ClickExercise(*page);
  testing_support::PumpUntilIdle();
  std::vector<CWnd*> shown;
  for (HWND window : afx::TopLevelWindows()) {
    CWnd* dialog = CWnd::FromHandle(window);
    if (TitleOf(*dialog) == "期权执行" && dialog->IsWindowVisible()) shown.push_back(dialog);
  }
  return shown;
}

// The flags of the grid item in the chart's context menu, opened with a right click in the middle of
// the chart; the menu is answered with the item `choose` (0: dismissed).
UINT GridItemFlags(CView& chart, UINT choose) {
  CRect client;
  chart.GetClientRect(&client);
  testing_support::ModalScript script;
  script.ChooseMenuItem(choose);
  testing_support::RightClick(chart, client.CenterPoint());
  testing_support::PumpUntilIdle();
  if (script.Shown().empty()) return 0;
  for (const afx::MenuItemInfo& item : script.Shown().back().menu) {
    if (item.id == chart_commands::kGrid) return item.flags;
  }
  return 0;
}

// The order settings sheet opened with the order panel's "设置", its page `page` picked in its
// tree, and handed to `act`, which ends the sheet.
void WorkOrderSettings(CTerminalFrame& frame, int page, const std::function<void(CTreePropSheet&, CWnd&)>& act) {
  auto* orders = DYNAMIC_DOWNCAST(COrderView, frame.ViewOf("COrderView"));
  ASSERT_NE(orders, nullptr);
  testing_support::ModalScript script;
  script.OnSheet([&](CPropertySheet& sheet) {
    auto* tree = dynamic_cast<CTreePropSheet*>(&sheet);
    ASSERT_NE(tree, nullptr);
    CRect item;
    ASSERT_TRUE(tree->GetPageTreeControl()->GetItemRect(tree->GetPageItem(page), &item, TRUE));
    testing_support::Click(*tree->GetPageTreeControl(), item.CenterPoint());
    ASSERT_EQ(tree->GetActiveIndex(), page);
    act(*tree, *tree->GetActivePage());
  });
  static_cast<CButton*>(orders->GetOrderDlg()->GetDlgItem(IDC_BTN_SETTING))->Click();
  testing_support::PumpUntilIdle();
  EXPECT_EQ(script.StepsLeft(), 0u);
}

// A scripted session over counter `counterType`, whose pictures go into the test's folder.
TerminalOptions ScriptedSession(int counterType) {
  TerminalOptions options;
  options.counterType = counterType;
  options.pictures = (std::filesystem::current_path() / "pictures").string();
  return options;
}

constexpr char kCtpTitle[] = "交易终端 - 模拟期货柜台";
constexpr char kDroppedLogsInBox[] = "与交易服务器的连接已断开! \r\n连接恢复后将自动重新登录。";
constexpr char kDroppedAsksBox[] = "与交易服务器的连接已断开! \r\n连接恢复后请在登录窗口中重新登录。";

// The logins sent to the simulated CTP counter since its calls were last cleared.
std::size_t LoginsSent() { return ctp::Control().CallsOf(ctp::CallKind::ReqUserLogin).size(); }

// The ma adapters are made with the non-throwing new and kept by CounterBridge until it unloads:
// a login on a ma counter leaves that one object, which is no posted record.
constexpr long kKeptMaAdapter = 1;

TEST_F(TerminalTest, AScriptedSessionOverTheFuturesCounter) {
  const long before = testing_support::LiveNothrowObjects();
  TerminalOptions options = ScriptedSession(1);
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
    CListCtrlEx* heldList = HeldPositions(frame);
    ASSERT_NE(heldList, nullptr) << "no positions page in the trade account view";
    CListCtrlEx& positions = *heldList;
    EXPECT_TRUE(testing_support::IsDrawn(positions));
    EXPECT_EQ(positions.GetHeaderCtrl()->GetItemCount(), 21) << "the summary's columns, all chosen";
    ASSERT_EQ(positions.GetItemCount(), 1);
    EXPECT_EQ(positions.GetItemText(0, 0), "cu1912");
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

// The front drops while two orders rest and comes back: the title says so and a box says it once;
// the terminal logs in again by itself, the returns list holds each order once, and a resting
// order is cancelled from its row as before the drop.
TEST_F(TerminalTest, WhenTheFrontReturnsTheTerminalLogsInAgainAndListsEachOrderOnce) {
  SessionUser user("relogin-1");
  TerminalOptions options = ScriptedSession(1);
  const CString title = kCtpTitle;
  const auto sorted = [](std::vector<std::string> rows) {
    std::sort(rows.begin(), rows.end());
    return rows;
  };
  options.inspect = [&](CTerminalFrame& frame) {
    auto* orders = DYNAMIC_DOWNCAST(COrderView, frame.ViewOf("COrderView"));
    ASSERT_NE(orders, nullptr);
    BuyAsUser(*orders->GetOrderDlg(), "40000", "1");
    BuyAsUser(*orders->GetOrderDlg(), "40500", "2");
    ASSERT_TRUE(PumpUntil([] {
      std::vector<CThostFtdcOrderFieldEx> kept;
      Order_GetOrderList(kept);
      return std::count_if(kept.begin(), kept.end(), [](const auto& order) {
               return order.OrderStatus == '3' && (order.LimitPrice == 40000 || order.LimitPrice == 40500);
             }) == 2;
    }));
    testing_support::PumpUntilIdle();
    const std::vector<std::string> before = ReturnRows(frame);
    const std::string resting = "cu1912 委托成功";
    const auto restingBefore = std::count(before.begin(), before.end(), resting);
    ASSERT_EQ(restingBefore, 2);
    EXPECT_EQ(TitleOf(frame), title);
    {
      user.ClearMessageBoxTexts();
      ctp::Control().ClearCalls();
      const auto sim = ctp::Control().InstalledSim();
      ASSERT_NE(sim, nullptr);
      sim->DropFronts();
      EXPECT_TRUE(PumpUntil([&] { return TitleOf(frame) == title + " [连接断开]"; }));
      EXPECT_EQ(Order_IsConnect(), 0);
      // The library tells each failed attempt to connect again: no box more.
      ASSERT_TRUE(ctp::Control().Post(&CThostFtdcTraderSpi::OnFrontDisconnected, 0x1001));
      ASSERT_TRUE(ctp::Control().WaitUntilDrained());
      testing_support::PumpUntilIdle();

      sim->RestoreFronts();
      EXPECT_TRUE(PumpUntil([&] { return TitleOf(frame) == title && Order_IsLogin() == 1; }));
      testing_support::PumpUntilIdle();
      EXPECT_EQ(user.MessageBoxTexts(),
                std::vector<std::string>{kDroppedLogsInBox});
      EXPECT_EQ(LoginsSent(), 1u);
      EXPECT_EQ(user.LoginDialogs(), 1) << "only the first login's";
      EXPECT_EQ(Order_GetUserID(), "relogin-1");
    }
    const std::vector<std::string> after = ReturnRows(frame);
    EXPECT_EQ(sorted(after), sorted(before)) << "each order once, as before the drop";
    EXPECT_EQ(std::count(after.begin(), after.end(), resting), restingBefore) << "each resting order once";
    EXPECT_TRUE(CancelRestingAsUser(DYNAMIC_DOWNCAST(COrderRtnView, frame.ViewOf("COrderRtnView"))))
        << "a resting order is cancelled from its row after the login again";

    // The front drops again and the password changes elsewhere meanwhile: the counter refuses the
    // kept one, and the login dialog asks; the user types the new one.
    testing_support::PumpUntilIdle();
    const std::vector<std::string> beforeSecond = ReturnRows(frame);
    user.ClearMessageBoxTexts();
    ctp::Control().InstalledSim()->DropFronts();
    EXPECT_TRUE(PumpUntil([&] { return TitleOf(frame) == title + " [连接断开]"; }));
    ChangePasswordElsewhere("relogin-1", "any-9", "new-7");
    user.SetPassword("new-7");
    ctp::Control().InstalledSim()->RestoreFronts();
    EXPECT_TRUE(PumpUntil([&] { return user.LoginDialogs() == 2 && TitleOf(frame) == title && Order_IsLogin() == 1; },
                          10000));
    testing_support::PumpUntilIdle();
    EXPECT_EQ(user.MessageBoxTexts(),
              std::vector<std::string>{kDroppedLogsInBox});
    EXPECT_EQ(sorted(ReturnRows(frame)), sorted(beforeSecond)) << "each order once";
  };
  EXPECT_EQ(RunTerminal(options), 0);
}

// Outages as they come over one session (a session for each would double the suite's time):
// - The front drops and comes back twice before the terminal hears of the first return: a box for
//   each outage, and one login again, which the second return leaves standing.
// - The counter refuses the kept password and the user cancels the login dialog: the next drop's
//   box says that the login dialog will ask, and it does. While the user is still typing in it, the
//   front drops and comes back again: no second dialog opens, and the user's answer logs in once.
TEST_F(TerminalTest, QuickOutagesAndAnOpenLoginDialogLogInOnceEach) {
  SessionUser user("relogin-2");
  TerminalOptions options = ScriptedSession(1);
  const CString title = kCtpTitle;
  options.inspect = [&](CTerminalFrame& frame) {
    const auto sim = ctp::Control().InstalledSim();
    ASSERT_NE(sim, nullptr);
    const int dialogsAtStart = user.LoginDialogs();
    user.ClearMessageBoxTexts();
    ctp::Control().ClearCalls();
    for (int outage = 0; outage < 2; ++outage) {
      sim->DropFronts();
      sim->RestoreFronts();
    }
    EXPECT_TRUE(PumpUntil(
        [&] { return user.MessageBoxTexts().size() == 2 && TitleOf(frame) == title && Order_IsLogin() == 1; }, 10000));
    ASSERT_TRUE(ctp::Control().WaitUntilDrained());
    testing_support::PumpUntilIdle();
    EXPECT_EQ(LoginsSent(), 1u);
    EXPECT_EQ(user.MessageBoxTexts(), (std::vector<std::string>{kDroppedLogsInBox, kDroppedLogsInBox}));
    EXPECT_EQ(user.LoginDialogs(), dialogsAtStart) << "the kept password was good";
    EXPECT_EQ(TitleOf(frame), title);

    user.ClearMessageBoxTexts();
    sim->DropFronts();
    EXPECT_TRUE(PumpUntil([&] { return TitleOf(frame) == title + " [连接断开]"; }));
    ChangePasswordElsewhere("relogin-2", "any-9", "new-7");
    ctp::Control().ClearCalls();
    user.AtNextLoginDialog([] { return IDCANCEL; });
    sim->RestoreFronts();
    EXPECT_TRUE(PumpUntil([&] { return user.LoginDialogs() == dialogsAtStart + 1; }, 10000));
    EXPECT_EQ(TitleOf(frame), title + " [未登录]");

    sim->DropFronts();
    EXPECT_TRUE(PumpUntil([&] { return user.MessageBoxTexts().size() == 2; }));
    user.SetPassword("new-7");
    user.AtNextLoginDialog([&] {
      // The user is still typing.
      sim->DropFronts();
      EXPECT_TRUE(PumpUntil([&] { return TitleOf(frame) == title + " [连接断开]"; }));
      sim->RestoreFronts();
      EXPECT_TRUE(PumpUntil([&] { return TitleOf(frame) != title + " [连接断开]"; }));
      return IDOK;
    });
    sim->RestoreFronts();
    EXPECT_TRUE(PumpUntil([&] { return TitleOf(frame) == title && Order_IsLogin() == 1; }, 10000));
    ASSERT_TRUE(ctp::Control().WaitUntilDrained());
    testing_support::PumpUntilIdle();
    EXPECT_EQ(user.MessageBoxTexts(),
              (std::vector<std::string>{kDroppedLogsInBox, kDroppedAsksBox, kDroppedAsksBox}));
    EXPECT_EQ(user.LoginDialogs(), dialogsAtStart + 2) << "the cancelled one, then one for both returns";
    EXPECT_EQ(LoginsSent(), 2u) << "the refused kept password, then the user's answer";
    EXPECT_EQ(Order_GetUserID(), "relogin-2");
  };
  EXPECT_EQ(RunTerminal(options), 0);
}

// The ma stock counter: a buy of 1000 601398 that fills at 5.01, a buy of 100 at 4.50 that rests
// and is cancelled from its row, the stock held and the money bar moved by the fill.
TEST_F(TerminalTest, AScriptedSessionOverTheStockCounter) {
  const long before = testing_support::LiveNothrowObjects();
  TerminalOptions options = ScriptedSession(3);
  bool inspected = false;
  options.inspect = [&](CTerminalFrame& frame) {
    inspected = true;
    const std::vector<std::string> expected = {"601398 全部成交", "601398 已撤单"};
    EXPECT_EQ(ReturnRows(frame), expected);
    CListCtrlEx* heldList = HeldPositions(frame);
    ASSERT_NE(heldList, nullptr) << "no positions page in the trade account view";
    CListCtrlEx& positions = *heldList;
    ASSERT_EQ(positions.GetItemCount(), 1);
    EXPECT_EQ(positions.GetItemText(0, 0), "601398");
    EXPECT_EQ(positions.GetItemText(0, 2), "买") << "a held stock is bought";
    EXPECT_EQ(positions.GetItemText(0, 3), "1000");
    EXPECT_EQ(positions.GetItemText(0, 6), "1000") << "every share can be sold";
    // The money bar over the simulated account: 100,000 of cash less 1000 x 5.01 paid; the
    // cancelled buy freezes nothing; the shares are worth 1000 at the last quote.
    std::vector<K9Format> quote;
    ASSERT_TRUE(BKOrderInterface::GetBKInterface().bGetItemDataByItemNo(27, "601398", {125}, quote));
    const double last = quote.at(0).GetDouble();
    AccountAmountInfo money{};
    Order_AcctBankRollGetData(money, 0);
    EXPECT_DOUBLE_EQ(money.DynamicEquity, 100000 - 5010);
    EXPECT_DOUBLE_EQ(money.Available, 100000 - 5010);
    EXPECT_DOUBLE_EQ(money.FrozenFunds, 0);
    EXPECT_NEAR(money.MarketValue, 1000 * last, 1e-6);
    EXPECT_NEAR(money.TotalAssets, 100000 - 5010 + 1000 * last, 1e-6);
    // The stock counter trades no options: "行权" says so, and opens nothing.
    testing_support::ModalScript script;
    script.AnswerMessageBox(IDOK);
    EXPECT_TRUE(PressExercise(frame).empty());
    EXPECT_EQ(script.MessageBoxTexts(), std::vector<std::string>{"当前柜台只交易股票, 没有可行权的期权。"});
  };
  EXPECT_EQ(RunTerminal(options), 0);
  EXPECT_TRUE(inspected);
  EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(options.pictures) / "terminal-3.png"));
  // Every record TradeCore posted was freed; what stays is the ma adapter the login made, which
  // CounterBridge keeps until it unloads (the client cannot delete one).
  EXPECT_EQ(testing_support::LiveNothrowObjects(), before + kKeptMaAdapter);
}

// The futures counter's opening trades whole: after the session's fill of 2 cu1912, the positions
// page's "持仓明细" and "查询" list the trade the counter holds, and the money bar keeps valuing it:
// its 持仓盈亏 comes to (last - fill price) x 2 x 5 at the moving quote, worked by hand.
TEST_F(TerminalTest, TheFuturesCountersDetailsKeepTheBarsPositionProfitWhole) {
  TerminalOptions options = ScriptedSession(1);
  bool inspected = false;
  options.inspect = [&](CTerminalFrame& frame) {
    inspected = true;
    CWnd* page = PositionsPage(frame);
    ASSERT_NE(page, nullptr);
    std::vector<CThostFtdcTradeFieldEx> trades;
    Order_GetTradeList(trades);
    ASSERT_EQ(trades.size(), 1u) << "the session's fill";
    const double fill = trades[0].Price;
    testing_support::ModalScript script;  // nothing may ask the user
    CListCtrlEx& rows = QueryHeldDetails(*page);
    EXPECT_TRUE(script.Shown().empty());
    EXPECT_EQ(rows.GetItemCount(), 1) << "the opening trade held is not listed";
    if (rows.GetItemCount() == 1) {
      EXPECT_EQ(rows.GetItemText(0, 0), CString(std::string(fixed_text::Text(trades[0].TradeID)).c_str()));
      EXPECT_EQ(rows.GetItemText(0, 3), "2");
    }
    tradedesk_testing::ClickPositionList(*page, tradedesk_testing::PositionList::Summary);
    const auto last = [] {
      std::vector<K9Format> quote;
      return BKOrderInterface::GetBKInterface().bGetItemDataByItemNo(9, "cu1912", {125}, quote)
                 ? quote.at(0).GetDouble()
                 : 0.0;
    };
    // The bar prices again at the market's next move, which every view sees at once.
    const double before = last();
    ASSERT_TRUE(PumpUntil([&] { return last() != before; }, 10000)) << "the market did not move";
    AccountAmountInfo money{};
    Order_AcctBankRollGetData(money, 0);
    EXPECT_NEAR(money.PositionProfit, (last() - fill) * 2 * 5, 1e-6) << "the bar's position profit at " << last();
  };
  EXPECT_EQ(RunTerminal(options), 0);
  EXPECT_TRUE(inspected);
}

// The ma stock counter gives no position details: on the positions page "持仓明细" and then "查询"
// wait for no answer, tell nothing and list at once what TradeCore holds, the 1000 shares of
// 601398 bought in the session.
TEST_F(TerminalTest, TheStockCountersDetailListWaitsForNoAnswer) {
  TerminalOptions options = ScriptedSession(3);
  bool inspected = false;
  options.inspect = [&](CTerminalFrame& frame) {
    inspected = true;
    CWnd* page = PositionsPage(frame);
    ASSERT_NE(page, nullptr);
    testing_support::ModalScript script;  // nothing may ask the user
    CListCtrlEx& rows = QueryHeldDetails(*page);
    EXPECT_EQ(script.MessageBoxTexts(), std::vector<std::string>{});
    EXPECT_EQ(Order_IsQuerying(), 0);
    ASSERT_EQ(rows.GetItemCount(), 1);
    EXPECT_EQ(rows.GetItemText(0, 1), "601398");
    EXPECT_EQ(rows.GetItemText(0, 3), "1000");
    tradedesk_testing::ClickPositionList(*page, tradedesk_testing::PositionList::Summary);
    testing_support::PumpUntilIdle();
  };
  EXPECT_EQ(RunTerminal(options), 0);
  EXPECT_TRUE(inspected);
}

// The ma option counter: its listed contracts reach the option panel's lists; a buy of one
// 510050C2601M03000 at 0.08 fills, one at 0.05 rests and is cancelled from its row; the option
// is held and the money bar tells the premium paid and the option's worth at its quote. A buy of
// the month's other strike then lists both codes whole.
TEST_F(TerminalTest, AScriptedSessionOverTheOptionCounter) {
  const long before = testing_support::LiveNothrowObjects();
  TerminalOptions options = ScriptedSession(2);
  bool inspected = false;
  options.inspect = [&](CTerminalFrame& frame) {
    inspected = true;
    const std::vector<std::string> expected = {"510050C2601M03000 全部成交", "510050C2601M03000 已撤单"};
    EXPECT_EQ(ReturnRows(frame), expected);
    CListCtrlEx* heldList = HeldPositions(frame);
    ASSERT_NE(heldList, nullptr) << "no positions page in the trade account view";
    CListCtrlEx& positions = *heldList;
    ASSERT_EQ(positions.GetItemCount(), 1);
    EXPECT_EQ(positions.GetItemText(0, 0), "510050C2601M03000");
    EXPECT_EQ(positions.GetItemText(0, 2), "买");
    EXPECT_EQ(positions.GetItemText(0, 3), "1");
    EXPECT_EQ(positions.GetItemText(0, 6), "1") << "the bought option can be closed";
    // The money bar over the simulated account: 100,000 of cash less the premium of one
    // contract of 10,000 units at 0.08 (800); the cancelled buy freezes nothing; the option is
    // worth 10,000 units at its last quote.
    std::string number;
    for (const ma::SimOption& option : ma::DefaultSimOptions()) {
      if (option.code == "510050C2601M03000") number = option.number;
    }
    std::vector<K9Format> quote;
    ASSERT_TRUE(BKOrderInterface::GetBKInterface().bGetItemDataByItemNo('m', ("m;" + number).c_str(), {125}, quote));
    const double last = quote.at(0).GetDouble();
    EXPECT_NE(last, 0.08) << "the market has moved since the fill";
    AccountAmountInfo money{};
    Order_AcctBankRollGetData(money, 0);
    EXPECT_DOUBLE_EQ(money.StaticEquity, 100000);
    EXPECT_DOUBLE_EQ(money.DynamicEquity, 100000 - 800);
    EXPECT_DOUBLE_EQ(money.Available, 100000 - 800);
    EXPECT_DOUBLE_EQ(money.FrozenFunds, 0);
    EXPECT_DOUBLE_EQ(money.PremiumIn - money.PremiumOut, -800);
    EXPECT_NEAR(money.OptionMarketValue, 10000 * last, 1e-6);
    EXPECT_NEAR(money.DynamicMarketEquity, 100000 - 800 + 10000 * last, 1e-6);

    // "行权" opens the exercise dialog over the held option.
    const std::vector<CWnd*> exercise = PressExercise(frame);
    ASSERT_EQ(exercise.size(), 1u);
    auto* dialog = dynamic_cast<CAmericaOption*>(exercise.front());
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(testing_support::IsDrawn(dialog->m_listPosition));
    ASSERT_EQ(dialog->m_listPosition.GetItemCount(), 1);
    EXPECT_EQ(dialog->m_listPosition.GetItemText(0, 2), "510050C2601M03000");
    EXPECT_EQ(dialog->m_listPosition.GetItemText(0, 5), "1");
    testing_support::SaveWindowPicture(*dialog, "terminal-exercise-dialog");
    dialog->SendMessage(WM_CLOSE);
    testing_support::PumpUntilIdle();

    // The other strike of the same month, bought from the panel: the two codes differ only in
    // their last digits, and each shows whole in the returns list and on the positions page.
    ASSERT_TRUE(BuyStrikeAsUser(frame, "2.900", "0.2000"));
    ASSERT_TRUE(PumpUntil([&] { return positions.GetItemCount() == 2; }, 10000));
    testing_support::PumpUntilIdle();
    auto* returnsView = DYNAMIC_DOWNCAST(COrderRtnView, frame.ViewOf("COrderRtnView"));
    ASSERT_NE(returnsView, nullptr);
    EXPECT_EQ(CodesShownWhole(returnsView->GetOrderRtnDlg()->GetList(), columns::kInstrument),
              (std::multiset<std::string>{"510050C2601M02900", "510050C2601M03000", "510050C2601M03000"}));
    EXPECT_EQ(CodesShownWhole(positions, 0), (std::multiset<std::string>{"510050C2601M02900", "510050C2601M03000"}));
  };
  EXPECT_EQ(RunTerminal(options), 0);
  EXPECT_TRUE(inspected);
  EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(options.pictures) / "terminal-2.png"));
  EXPECT_EQ(testing_support::LiveNothrowObjects(), before + kKeptMaAdapter);
}

// What the views ask of the main window reaches it, and the dialogs it owns close with it: the
// chart's context menu, whose command goes to the main window, works on the chart the user pressed
// in; "行权" opens the exercise dialog (a second "行权" brings the same one forward); a chase ("追")
// of a resting order opens; and both dialogs, still open when the user closes the main window, go
// with it.
TEST_F(TerminalTest, TheMainWindowAnswersItsViewsAndItsDialogsCloseWithIt) {
  TerminalOptions options = ScriptedSession(1);
  HWND chase = nullptr;
  HWND exercise = nullptr;
  options.inspect = [&](CTerminalFrame& frame) {
    frame.SelectTab(2);
    testing_support::PumpUntilIdle();
    CView* chart = frame.ViewOf("JWChartView");
    ASSERT_NE(chart, nullptr);
    EXPECT_EQ(GridItemFlags(*chart, chart_commands::kGrid) & MF_CHECKED, static_cast<UINT>(MF_CHECKED));
    EXPECT_EQ(GridItemFlags(*chart, 0) & MF_CHECKED, 0u) << "the grid command did not reach the chart";
    frame.SelectTab(0);

    auto* orders = DYNAMIC_DOWNCAST(COrderView, frame.ViewOf("COrderView"));
    ASSERT_NE(orders, nullptr);
    BuyAsUser(*orders->GetOrderDlg(), "40000", "1");
    ASSERT_TRUE(PumpUntil([&] {
      const std::vector<std::string> rows = ReturnRows(frame);
      return std::count(rows.begin(), rows.end(), "cu1912 委托成功") == 1;
    }));
    const std::vector<std::string> rows = ReturnRows(frame);
    const int resting = static_cast<int>(std::find(rows.begin(), rows.end(), "cu1912 委托成功") - rows.begin());
    auto* returns = DYNAMIC_DOWNCAST(COrderRtnView, frame.ViewOf("COrderRtnView"));
    ASSERT_NE(returns, nullptr);
    ASSERT_TRUE(
        testing_support::ClickListCellButton(returns->GetOrderRtnDlg()->GetList(), resting, columns::kAction, 1, 2));
    testing_support::PumpUntilIdle();
    CWnd* shown = CWnd::FindWindow(nullptr, "改价追单");
    ASSERT_NE(shown, nullptr);
    chase = shown->GetSafeHwnd();
    EXPECT_TRUE(testing_support::IsDrawn(chase));

    const std::vector<CWnd*> opened = PressExercise(frame);
    ASSERT_EQ(opened.size(), 1u);
    exercise = opened.front()->GetSafeHwnd();
    EXPECT_TRUE(testing_support::IsDrawn(exercise));
    const std::vector<CWnd*> again = PressExercise(frame);
    ASSERT_EQ(again.size(), 1u) << "one exercise dialog at a time";
    EXPECT_EQ(again.front()->GetSafeHwnd(), exercise);
  };
  EXPECT_EQ(RunTerminal(options), 0);
  ASSERT_NE(chase, nullptr);
  EXPECT_FALSE(IsWindow(chase)) << "the chase dialog outlived the main window";
  ASSERT_NE(exercise, nullptr);
  EXPECT_FALSE(IsWindow(exercise)) << "the exercise dialog outlived the main window";
  EXPECT_EQ(CSyncInfo::GetSettingCFG().CApi_GetStaticFrameWnd(), nullptr) << "no frame named once it is gone";
  EXPECT_EQ(CSyncInfo::GetSettingCFG().CApi_GetActiveFrameWnd(), nullptr);
}

// What the user sets stays for the next start: "鼠标双击撤单" ticked in the order settings is ticked
// again when the terminal starts the next time.
TEST_F(TerminalTest, AnOrderSettingIsThereAgainAtTheNextStart) {
  constexpr int kCancelPage = 3;  // "撤单及改单"
  TerminalOptions first = ScriptedSession(2);
  first.inspect = [](CTerminalFrame& frame) {
    WorkOrderSettings(frame, kCancelPage, [](CTreePropSheet& sheet, CWnd& page) {
      EXPECT_EQ(page.IsDlgButtonChecked(order_settings::IDC_DBLCLICK_CANCEL), 0u);
      page.GetDlgItem(order_settings::IDC_DBLCLICK_CANCEL)->SendMessage(BM_CLICK);
      sheet.GetDlgItem(IDOK)->SendMessage(BM_CLICK);
    });
    EXPECT_EQ(Order_bIsDblClickCancel(), 1);
  };
  ASSERT_EQ(RunTerminal(first), 0);

  TerminalOptions second = ScriptedSession(2);
  bool shown = false;
  second.inspect = [&](CTerminalFrame& frame) {
    WorkOrderSettings(frame, kCancelPage, [&](CTreePropSheet& sheet, CWnd& page) {
      shown = true;
      EXPECT_EQ(page.IsDlgButtonChecked(order_settings::IDC_DBLCLICK_CANCEL), 1u) << "the setting was lost";
      sheet.GetDlgItem(IDCANCEL)->SendMessage(BM_CLICK);
    });
  };
  ASSERT_EQ(RunTerminal(second), 0);
  EXPECT_TRUE(shown);
}

// As an installation's running application the window holds the product's marker; "raise" through
// the command channel brings it back from the task bar, and the updater's close message, asked while
// the session still works, closes the window once the session is done, as its user does.
TEST_F(TerminalTest, AsAnInstallationsApplicationTheWindowComesToTheFrontAndClosesOnTheUpdatersWord) {
  TerminalOptions options = ScriptedSession(1);
  options.productId = "TerminalProduct";
  HWND window = nullptr;
  options.inspect = [&](CTerminalFrame& frame) {
    window = frame.m_hWnd;
    EXPECT_TRUE(win32::InstanceMarker::IsHeld(options.productId));
    // The user puts it in the task bar and works in another window.
    frame.SendMessage(WM_SYSCOMMAND, SC_MINIMIZE);
    CWnd other;
    EXPECT_TRUE(
        other.CreateEx(0, nullptr, "other", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 200, 100), nullptr, 0));
    testing_support::PumpUntilIdle();
    EXPECT_TRUE(IsIconic(window));
    EXPECT_TRUE(win32::RaiseRunningInstance(options.productId));
    testing_support::PumpUntilIdle();
    EXPECT_FALSE(IsIconic(window)) << "still in the task bar";
    EXPECT_EQ(QApplication::activeWindow(), afx::WidgetOf(window)) << "not in front";
    other.DestroyWindow();
    // Always asked, so that the window does not wait for ever when a step above failed.
    EXPECT_TRUE(win32::PostToRunningInstance(options.productId, "MSG_DIRECT_CLOSE_QVT", 0));
    testing_support::PumpUntilIdle();
    EXPECT_TRUE(IsWindow(window)) << "closed in the middle of a step";
  };
  EXPECT_EQ(RunTerminal(options), 0);
  ASSERT_NE(window, nullptr);
  EXPECT_FALSE(IsWindow(window));
  EXPECT_FALSE(win32::InstanceMarker::IsHeld(options.productId));
}

// The updater's close message while the login dialog waits for its user cancels the dialog, as the
// user's Cancel does, and the terminal ends.
TEST_F(TerminalTest, TheUpdatersCloseAtTheLoginDialogCancelsIt) {
  class CloseAtLogin final : public afx::ModalHandler {
   public:
    CloseAtLogin() : previous_(afx::SetModalHandler(this)) {}
    ~CloseAtLogin() override { afx::SetModalHandler(previous_); }
    CloseAtLogin(const CloseAtLogin&) = delete;
    CloseAtLogin& operator=(const CloseAtLogin&) = delete;
    int MessageBox(const afx::MessageBoxInfo&) override { return IDOK; }
    void DialogShown(CDialog& dialog) override {
      logins += dynamic_cast<COrderLoginDlg*>(&dialog) != nullptr ? 1 : 0;
      EXPECT_TRUE(win32::PostToRunningInstance("TerminalProduct", "MSG_DIRECT_CLOSE_QVT", 0));
    }
    int DialogStalled(CDialog&) override {
      stalled = true;
      return IDCANCEL;
    }
    UINT PopupMenu(const afx::PopupMenuInfo&) override { return 0; }
    int logins = 0;
    bool stalled = false;

   private:
    afx::ModalHandler* previous_;
  } user;
  TerminalOptions options;
  options.productId = "TerminalProduct";
  EXPECT_EQ(RunTerminal(options), 0);
  EXPECT_EQ(user.logins, 1);
  EXPECT_FALSE(user.stalled) << "the login dialog waited on";
  EXPECT_FALSE(Order_IsLogin());
  EXPECT_FALSE(win32::InstanceMarker::IsHeld(options.productId));
}

// The settlement statement's "保存到文件" over the terminal's window writes the statement shown into
// the installation's "DAT" folder, beside its settings folder.
TEST_F(TerminalTest, TheSettlementStatementIsSavedInTheInstallationsStatementFolder) {
  TerminalOptions options = ScriptedSession(1);
  std::string shown;
  std::string mainPath;
  options.inspect = [&](CTerminalFrame& frame) {
    CHisSettleInfoDlg dialog(&frame);
    ASSERT_TRUE(dialog.Create(account_ids::kSettleTemplate, &frame));
    dialog.ShowWindow(SW_SHOW);
    const CTime june15(2024, 6, 15, 10, 0, 0);  // as the user picks it
    dialog.m_dtDate.SetTime(&june15);
    ASSERT_TRUE(testing_support::ClickDialogItem(dialog, account_ids::kSettleDaily));
    CString text;
    dialog.m_editText.GetWindowText(text);
    shown = text.GetString();
    ASSERT_TRUE(testing_support::ClickDialogItem(dialog, account_ids::kSettleSave));
    mainPath = BKOrderInterface::GetBKInterface().PathGetMainPath().GetString();
    dialog.DestroyWindow();
  };
  EXPECT_EQ(RunTerminal(options), 0);
  ASSERT_NE(shown.find("结算期间: 20240615\r\n"), std::string::npos) << shown;
  EXPECT_EQ(std::filesystem::path(mainPath), dir() / "data" / "tk-terminal");
  const std::string file = mainPath + "\\DAT\\20240615_host_交易结算单.txt";
  EXPECT_EQ(ReadFile(win32::NativePath(file.c_str())), shown);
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
  // Then the scripted session: the confirmation of the cancel from the returns list.
  const auto confirm = [](CDialog& dialog) { static_cast<CButton*>(dialog.GetDlgItem(IDOK))->Click(); };
  script.OnDialog(answer("000000")).AnswerMessageBox(IDOK).OnDialog(answer("111111")).OnDialog(confirm);
  TerminalOptions options = ScriptedSession(2);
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

