#include "LoginRoad.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>

#include "Afx/AfxUi.h"
#include "Afx/AfxWin.h"
#include "CounterBridge/ThostFtdcTraderApiEx.h"
#include "TradeBackend/BKOrderInterface.h"
#include "TradeCore/TradeCore.h"
#include "TradeCore/TradeCoreControl.h"
#include "TradeDesk/OrderLoginDlg.h"
#include "Vendors/Ctp/CtpControl.h"
#include "HostConsole/RunFolder.h"
#include "Win32/CodePage.h"

namespace {

// The simulated counter's front and broker, as the settings file lists them.
constexpr const char kSimFront[] = "127.0.0.1";
constexpr const char kSimPort[] = "41205";
constexpr const char kSimBroker[] = "9999";
// The demo account: the simulated counter takes any account with any password, so the password
// is made afresh for each run and exists nowhere else.
constexpr const char kDemoAccount[] = "host";

std::string FreshPassword() {
  std::random_device random;
  char text[17];
  std::snprintf(text, sizeof text, "%08x%08x", random(), random());
  return text;
}

// Stands in for the user at the dialog: the listed server, the demo account, OK.
class DemoAnswer final : public afx::ModalHandler {
 public:
  explicit DemoAnswer(std::string pictures) : pictures_(std::move(pictures)), previous_(afx::SetModalHandler(this)) {}
  ~DemoAnswer() override { afx::SetModalHandler(previous_); }
  DemoAnswer(const DemoAnswer&) = delete;
  DemoAnswer& operator=(const DemoAnswer&) = delete;

  int MessageBox(const afx::MessageBoxInfo& box) override {
    std::printf("TerminalHost: message box \"%s\"\n", win32::ConsoleText(box.text).c_str());
    return IDOK;
  }
  void DialogShown(CDialog& dialog) override {
    dialog.SetDlgItemText(COrderLoginDlg::IDC_ACCOUNT, kDemoAccount);
    std::string password = FreshPassword();
    dialog.SetDlgItemText(COrderLoginDlg::IDC_PASSWORD, password.c_str());
    password.assign(password.size(), '\0');
    if (!pictures_.empty()) {
      std::error_code error;
      std::filesystem::create_directories(pictures_, error);
      const std::string path = (std::filesystem::path(pictures_) / "login-dialog.png").string();
      if (afx::SaveWindowImage(dialog.m_hWnd, path)) std::printf("TerminalHost: picture %s\n", path.c_str());
    }
    dialog.GetDlgItem(IDOK)->SendMessage(BM_CLICK);
  }
  int DialogStalled(CDialog&) override { return IDCANCEL; }
  UINT PopupMenu(const afx::PopupMenuInfo&) override { return 0; }

 private:
  std::string pictures_;
  afx::ModalHandler* previous_;
};

}  // namespace

int RunLoginRoad(const LoginRoadOptions& options) {
  const auto sim = ctp::Control().StartSimCounter();
  // A folder of its own for the settings file, private and removed afterwards.
  const hostconsole::RunFolder settings("TerminalHostLogin");
  if (!settings.valid() || !WriteLoginSettings(settings.path(), {kCounterCtp, kSimFront, kSimPort, kSimBroker, "模拟柜台"})) {
    std::fprintf(stderr, "TerminalHost: the login settings file could not be written\n");
    return 1;
  }
  BKOrderInterface::GetBKInterface().SetSysPath(settings.path().string().c_str());
  tradecore::SetLogFolder(settings.path().string().c_str());
  tradecore::SetTraderFactory([](int counterType) { return CThostFtdcTraderApiEx::CreateFtdcTraderApi(counterType); });
  tradecore::SetOrderLocalIdMaker(&CThostFtdcTraderApiEx::GetOrderLocalID);

  std::printf("-> the trading login dialog\n");
  std::fflush(stdout);
  bool loggedIn = false;
  {
    std::unique_ptr<DemoAnswer> answer;
    if (options.demoAnswer) answer = std::make_unique<DemoAnswer>(options.pictures);
    COrderLoginDlg dialog;
    if (dialog.DoModal() == IDOK) loggedIn = dialog.OrderLogin();
  }
  std::printf("TerminalHost: login through the dialog %s (connected=%d, logged in=%d)\n",
              loggedIn ? "succeeded" : "failed", Order_IsConnect(), Order_IsLogin());
  std::fflush(stdout);
  tradecore::Reset();
  tradecore::SetTraderFactory(nullptr);
  tradecore::SetOrderLocalIdMaker(nullptr);
  return loggedIn ? 0 : 1;
}

bool WriteLoginSettings(const std::filesystem::path& folder, const LoginServer& server) {
  // Code page 936, as the dialog reads it.
  std::string text = std::string("[NetPlatform]\r\nName=Local\r\n[Local]\r\nCount=1\r\nPos=1\r\n") + "IP_1=" +
                           server.ip + "\r\nPort_1=" + server.port + "\r\nBrokerID_1=" + server.broker +
                           "\r\nName_1=" + server.name + "\r\nType_1=" + std::to_string(server.counterType) + "\r\n";
  if (server.offeredAccount != nullptr) {
    const std::string type = std::to_string(server.counterType);
    text += "[SaveInfo]\r\nIsSaveAcctID_" + type + "=1\r\nCurAcctID_" + type + "=" + server.offeredAccount + "\r\n";
  }
  std::ofstream file(folder / "O_PLTNetPlatform.ini", std::ios::binary);
  file << text;
  return static_cast<bool>(file.flush());
}
