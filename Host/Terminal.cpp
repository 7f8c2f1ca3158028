#include "Terminal.h"

#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Afx/AfxUi.h"
#include "Afx/AfxWin.h"
#include "AccountBarShow.h"
#include "ChartShow.h"
#include "ConnectionWatch.h"
#include "HostConsole/RunFolder.h"
#include "HostPictures.h"
#include "LoginRoad.h"
#include "OrderDesk.h"
#include "TerminalColours.h"
#include "TerminalFrame.h"
#include "TerminalPresence.h"
#include "TerminalSettings.h"
#include "TradeBackend/BKOrderInterface.h"
#include "CounterBridge/ThostFtdcTraderApiEx.h"
#include "TradeCore/AccountBarQueries.h"
#include "TradeCore/TradeCore.h"
#include "TradeCore/TradeCoreControl.h"
#include "TradeDesk/OrderLoginDlg.h"
#include "TradeDesk/OrderRtnView.h"
#include "TradeDesk/OrderView.h"
#include "TradeDesk/TradeAccountView.h"
#include "Win32/CodePage.h"
#include "Win32/FixedText.h"
#include "Win32/MessageLoop.h"
#include "Win32/NumberText.h"
#include "Win32/Window.h"

namespace {

using Area = CTerminalFrame::Area;

// Where each view of the main window goes; a class no loaded library registers is left out.
const std::vector<CTerminalFrame::Pane> kPanes = {
    {"COrderView", Area::Top, nullptr},
    {"COrderRtnView", Area::Left, nullptr},
    {"CTradeAccountView", Area::Tabs, "持仓 资金"},
    {"CAccountInfoView", Area::Tabs, "完整账务"},
    {"JWChartView", Area::Tabs, "分时图"},
    {"CAccountTB", Area::Bottom, nullptr},
};

constexpr UINT kMarketStepMs = 1000;
constexpr int kOpeningChartTicks = 120;

// What the terminal needs of each simulated counter: the server the login dialog lists, the demo
// account it offers, and the symbol whose price the chart follows (none: the chart's own day).
struct CounterProfile {
  const DemoLogin& login;
  const LoginServer& server;
  const char* chartFollows;
};

CounterProfile ProfileOf(int counterType) {
  const DemoLogin& login = DemoLoginOf(counterType);
  return {login, login.server, login.server.counterType == kCounterCtp ? "cu1912" : nullptr};
}

// The scripted user: answers the login dialog with the demo account, every message box and
// every confirmation with OK, and says what each box said.
class ScriptedUser final : public afx::ModalHandler {
 public:
  explicit ScriptedUser(const DemoLogin& login) : login_(login), previous_(afx::SetModalHandler(this)) {}
  ~ScriptedUser() override { afx::SetModalHandler(previous_); }
  ScriptedUser(const ScriptedUser&) = delete;
  ScriptedUser& operator=(const ScriptedUser&) = delete;

  int MessageBox(const afx::MessageBoxInfo& box) override {
    std::printf("TerminalHost: message box \"%s\"\n", win32::ConsoleText(box.text).c_str());
    return IDOK;
  }
  void DialogShown(CDialog& dialog) override {
    if (dynamic_cast<COrderLoginDlg*>(&dialog) != nullptr) TypeDemoAccount(dialog, login_);
    if (CWnd* ok = dialog.GetDlgItem(IDOK)) ok->SendMessage(BM_CLICK);
  }
  int DialogStalled(CDialog&) override { return IDCANCEL; }
  UINT PopupMenu(const afx::PopupMenuInfo&) override { return 0; }

 private:
  const DemoLogin& login_;
  afx::ModalHandler* previous_;
};

// The login dialog until TradeCore is logged in; false when the user cancels it, or the updater
// asked the application to close. A refused login is told and the dialog comes again.
bool LogInThroughDialog(CWnd* mainWindow, TerminalPresence& presence) {
  while (!presence.CloseAsked()) {
    COrderLoginDlg dialog(mainWindow);
    presence.LoginShown(&dialog);
    const INT_PTR answer = dialog.DoModal();
    presence.LoginShown(nullptr);
    if (answer != IDOK) return false;
    if (dialog.OrderLogin()) return true;
    AfxMessageBox("登录失败, 请检查帐号和密码后重试! ", MB_ICONERROR);
  }
  return false;
}

// One step of the market: new quotes through TradeCore, and the chart's next minute at the new price.
void StepMarket(TradeSession& session, ChartFeed& chart, const CounterProfile& profile) {
  session.StepQuotes(1);
  chart.Next(profile.chartFollows != nullptr ? session.LastPrice(profile.chartFollows) : 0);
}

// The positions TradeCore holds.
std::vector<CThostFtdcInvestorPositionFieldEx> PositionsOfTradeCore() {
  std::vector<CThostFtdcInvestorPositionFieldEx> positions;
  Order_GetPositionFieldList(positions);
  return positions;
}

// Picks the trade account view's "持仓" tab as a click on it does.
void ShowPositionsTab(CTerminalFrame& frame) {
  auto* account = DYNAMIC_DOWNCAST(CTradeAccountView, frame.ViewOf("CTradeAccountView"));
  if (account == nullptr) return;
  constexpr int kPositionsTab = 1;
  account->Tabs().SetCurSel(kPositionsTab);
  NMHDR header{};
  header.hwndFrom = account->Tabs().GetSafeHwnd();
  header.idFrom = CTradeAccountView::kTabCtrlId;
  header.code = TCN_SELCHANGE;
  account->SendMessage(WM_NOTIFY, CTradeAccountView::kTabCtrlId, reinterpret_cast<LPARAM>(&header));
}

// The scripted session over the shown main window; false when a step did not come through.
bool RunScript(CTerminalFrame& frame, TradeSession& session, ChartFeed& chart, const CounterProfile& profile,
               const std::string& pictures, const std::function<void(CTerminalFrame&)>& inspect) {
  // The user starts once the terminal has finished its login-time queries (the money bar's chain).
  constexpr DWORD kLoginQueriesMs = 20000;
  if (!PumpUntil([] { return Order_IsLoginFinished(); }, kLoginQueriesMs)) {
    std::fprintf(stderr, "TerminalHost: the login-time queries did not finish\n");
  }
  bool placed = true;
  if (profile.server.counterType == kCounterCtp) {
    if (!ClearOptionModeAsUser(frame.m_hWnd)) std::fprintf(stderr, "TerminalHost: the order panel has no option box\n");
    afx::PumpUntilIdle();
    placed = PlaceOrdersAsUser(DYNAMIC_DOWNCAST(COrderView, frame.ViewOf("COrderView")));
  } else if (profile.server.counterType == kCounterJzStk) {
    placed = PlaceStockOrdersAsUser(DYNAMIC_DOWNCAST(COrderView, frame.ViewOf("COrderView")));
  } else if (profile.server.counterType == kCounterJz) {
    placed = PlaceOptionOrdersAsUser(DYNAMIC_DOWNCAST(COrderView, frame.ViewOf("COrderView")));
    // On the option counter a trade return leaves the day's premium to the bar's next funds
    // query: the user asks it with the bar's "刷新".
    CView* bar = frame.ViewOf("CAccountTB");
    placed = bar != nullptr && ClickButtonAsUser(bar->m_hWnd, "刷新") && placed;
  }
  if (profile.server.counterType == kCounterCtp) {
    placed = CancelRestingAsUser(DYNAMIC_DOWNCAST(COrderRtnView, frame.ViewOf("COrderRtnView"))) && placed;
  } else {
    const char* resting = profile.server.counterType == kCounterJz ? kOptionRestingPrice : kStockRestingPrice;
    placed = CancelRestingAsUser(DYNAMIC_DOWNCAST(COrderRtnView, frame.ViewOf("COrderRtnView")),
                                 number_text::LeadingReal(resting)) &&
             placed;
  }
  // The fill's position comes with TradeCore's positions query, and the funds after it and after the
  // cancel, each at its turn of the counter's pace behind the session's other queries: the market
  // moves on once the position is there and the turns after it (two more) have passed.
  constexpr DWORD kPositionMs = 10000;
  constexpr DWORD kFollowUpsMs = 2000;
  if (!PumpUntil([] { return !PositionsOfTradeCore().empty(); }, kPositionMs)) {
    std::fprintf(stderr, "TerminalHost: no position came\n");
  }
  const DWORD positionCame = GetTickCount();
  PumpUntil([positionCame] { return GetTickCount() - positionCame >= kFollowUpsMs; }, kPositionMs);
  for (int step = 0; step < 3; ++step) StepMarket(session, chart, profile);
  afx::PumpUntilIdle();
  if (auto* returns = DYNAMIC_DOWNCAST(COrderRtnView, frame.ViewOf("COrderRtnView"))) PrintReturnsAsShown(returns);
  frame.SelectTab(0);
  ShowPositionsTab(frame);
  afx::PumpUntilIdle();
  const std::string path =
      (std::filesystem::path(pictures) / ("terminal-" + std::to_string(profile.server.counterType) + ".png")).string();
  const bool saved = MakePictureFolder(pictures) && afx::SaveWindowImage(frame.m_hWnd, path);
  if (saved) {
    std::printf("TerminalHost: picture %s\n", path.c_str());
  } else {
    std::fprintf(stderr, "TerminalHost: the picture %s could not be written\n", path.c_str());
  }
  std::fflush(stdout);
  if (inspect) inspect(frame);
  return placed && saved;
}

// Tells the counter the user leaves; the session's end then releases the trader object.
void LogOut() {
  CThostFtdcTraderApiEx* trader = Order_GetTradeApi();
  if (trader == nullptr || Order_IsLogin() == 0) return;
  CThostFtdcUserLogoutFieldEx logout{};
  fixed_text::SetText(logout.BrokerID, Order_GetBrokerID().str());
  fixed_text::SetText(logout.UserID, Order_GetUserID().str());
  const int sent = trader->ReqUserLogout(&logout, Order_iGetRequestID(true));
  std::printf("TerminalHost: %s\n", sent == 0 ? "logged out" : "the logout could not be sent");
  std::fflush(stdout);
}

// The installation a run of the terminal works in: its main folder, in whose "DAT" the settlement
// statements are saved, and its system folder "sys" in it, where what the user sets is kept.
struct Installation {
  std::filesystem::path main;
  std::filesystem::path settings;
};

// The user's own installation, or one in the run's folder `work`; none, with `error` saying why,
// when its system folder cannot be had. A "DAT" folder that cannot be made is only told: the
// terminal runs, and its statements are not saved.
std::optional<Installation> OpenInstallation(bool userSettings, const std::filesystem::path& work,
                                             std::string& error) {
  const std::filesystem::path settings =
      userSettings ? TerminalSettingsFolder(error) : TerminalSettingsFolderIn(work, error);
  if (settings.empty()) return std::nullopt;
  Installation installation{settings.parent_path(), settings};
  std::string statementsError;
  if (PrivateFolderBelow(installation.main, "DAT", statementsError).empty()) {
    std::fprintf(stderr, "TerminalHost: the settlement statements cannot be saved: %s\n", statementsError.c_str());
  }
  return installation;
}

// The caller's working folder again when the run ends.
class WorkingFolderKept {
 public:
  WorkingFolderKept() : folder_(std::filesystem::current_path(error_)) {}
  ~WorkingFolderKept() {
    if (!folder_.empty()) std::filesystem::current_path(folder_, error_);
  }
  WorkingFolderKept(const WorkingFolderKept&) = delete;
  WorkingFolderKept& operator=(const WorkingFolderKept&) = delete;

 private:
  std::error_code error_;
  std::filesystem::path folder_;
};

}  // namespace

int RunTerminal(const TerminalOptions& options) {
  // As the installation's application, the window holds its product from the start: a second
  // start is refused before it makes anything.
  TerminalPresence presence(options.productId);
  if (presence.Refused()) return 1;
  const WorkingFolderKept callerFolder;
  const hostconsole::RunFolder work("TerminalHost");
  if (!work.Enter()) {
    std::fprintf(stderr, "TerminalHost: no working folder: %s\n", work.error().c_str());
    return 1;
  }
  if (LoadTradeDesk() == nullptr) return 1;
  if (!LoadQuoteViewModules()) std::fprintf(stderr, "TerminalHost: the chart module could not be loaded\n");
  std::string settingsError;
  const std::optional<Installation> installation = OpenInstallation(options.userSettings, work.path(), settingsError);
  if (!installation) {
    std::fprintf(stderr, "TerminalHost: no settings folder: %s\n", settingsError.c_str());
    return 1;
  }
  const std::filesystem::path& settings = installation->settings;
  const CounterProfile profile = ProfileOf(options.counterType);
  TradeSession session(work.path(), profile.server.counterType);
  // What the user set stays in the system folder from one run to the next (a session shown to
  // nobody has one of its own); the host adds there only what a fresh installation would hold and
  // the user has not changed.
  if (!WriteLoginSettings(settings, profile.server) || !PrepareColumnSettings(settings)) {
    std::fprintf(stderr, "TerminalHost: the settings files could not be written\n");
    return 1;
  }
  BKOrderInterface::GetBKInterface().SetSysPath(settings.string().c_str());
  BKOrderInterface::GetBKInterface().SetMainPath(installation->main.string().c_str());
  tradecore::ReloadSettings();
  // The scripted session answers the boxes itself, unless a caller already does.
  std::unique_ptr<ScriptedUser> user;
  const bool scripted = !options.pictures.empty();
  if (scripted && afx::GetModalHandler() == nullptr) user = std::make_unique<ScriptedUser>(profile.login);
  // The main window comes up first, as the terminal's does; the login dialog stands over it and
  // the views hear of the login as it happens.
  ChartFeed chart(kOpeningChartTicks);
  UseTerminalColours();
  auto* frame = new CTerminalFrame;  // deletes itself with its window
  const CString title = CString("交易终端 - ") + profile.server.name;
  if (!frame->CreateTerminal(title, kPanes, CRect(0, 0, 1280, 860))) return 1;
  const HWND window = frame->m_hWnd;
  if (CView* view = frame->ViewOf("JWChartView")) chart.Prepare(view);
  frame->InitialUpdateFrame(nullptr, TRUE);
  presence.Serve(*frame);
  afx::PumpUntilIdle();
  if (!LogInThroughDialog(frame, presence)) {
    frame->DestroyWindow();
    return 0;
  }
  std::printf("TerminalHost: logged in as %s\n", Order_GetUserID().GetString());
  // The option counter's contracts come with its instrument answer, as the terminal asks it after
  // the login; the order panel lists them from there.
  if (profile.server.counterType == kCounterJz && !Order_OtherLoginQurey_Instrument()) {
    std::fprintf(stderr, "TerminalHost: the option counter's instruments could not be asked\n");
  }
  // From now on the title tells the connection's state, and a return of the front logs in again.
  const ConnectionWatch connection(*frame, title,
                                   [&presence](CWnd& mainWindow) { return LogInThroughDialog(&mainWindow, presence); });
  frame->SetTicker([&] { StepMarket(session, chart, profile); }, kMarketStepMs);
  afx::PumpUntilIdle();

  // The window until the user closes it, or the updater's close message does.
  const auto runWindow = [&presence, window] {
    presence.TellRunning();
    win32::RunMessageLoop([&presence, window] {
      presence.CloseWhenFree();
      return IsWindow(window) == FALSE;
    });
  };
  int result = 0;
  if (scripted) {
    result = RunScript(*frame, session, chart, profile, options.pictures, options.inspect) ? 0 : 1;
    // As the installation's application it stays after its session, as the order road does.
    if (result == 0 && !options.productId.empty()) {
      runWindow();
    } else {
      frame->DestroyWindow();
    }
  } else {
    runWindow();
  }
  std::printf("TerminalHost: the main window closed\n");
  LogOut();
  return result;
}
