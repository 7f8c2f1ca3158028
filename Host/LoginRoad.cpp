#include "LoginRoad.h"

#include <cstdio>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "Afx/AfxUi.h"
#include "Afx/AfxWin.h"
#include "CounterBridge/ThostFtdcTraderApiEx.h"
#include "TradeBackend/BKOrderInterface.h"
#include "TradeCore/TradeCore.h"
#include "TradeCore/TradeCoreControl.h"
#include "TradeDesk/OrderLoginDlg.h"
#include "Vendors/Ctp/CtpControl.h"
#include "Vendors/Ma/MaControl.h"
#include "HostConsole/RunFolder.h"
#include "HostPictures.h"
#include "SignalStop.h"
#include "Win32/CodePage.h"
#include "Win32/Profile.h"
#include "Win32/ProfileKeys.h"

namespace {

// The simulated futures counter takes any account with any password; the ma option and stock
// counters know one demo account.
const DemoLogin kDemoLogins[] = {
    {{kCounterCtp, "127.0.0.1", "41205", "9999", "模拟期货柜台", "host"}, nullptr},
    {{kCounterJz, "127.0.0.1", "9001", "", "模拟期权柜台", "10001"}, "111111"},
    {{kCounterJzStk, "127.0.0.1", "9001", "", "模拟股票柜台", "10001"}, "111111"},
};

std::string FreshPassword() {
  std::random_device random;
  char text[17];
  std::snprintf(text, sizeof text, "%08x%08x", random(), random());
  return text;
}

// The simulated counter of `counterType`, running until the returned object goes.
std::shared_ptr<void> StartSimCounter(int counterType) {
  switch (counterType) {
    case kCounterJz: return ma::OptControl().StartSimCounter();
    case kCounterJzStk: return ma::StkControl().StartSimCounter();
    default: return ctp::Control().StartSimCounter();
  }
}

// Stands in for the user at the dialog: the listed server, the demo account, OK.
class DemoAnswer final : public afx::ModalHandler {
 public:
  DemoAnswer(const DemoLogin& login, std::string pictures)
      : login_(login), pictures_(std::move(pictures)), previous_(afx::SetModalHandler(this)) {}
  ~DemoAnswer() override { afx::SetModalHandler(previous_); }
  DemoAnswer(const DemoAnswer&) = delete;
  DemoAnswer& operator=(const DemoAnswer&) = delete;

  int MessageBox(const afx::MessageBoxInfo& box) override {
    std::printf("TerminalHost: message box \"%s\"\n", win32::ConsoleText(box.text).c_str());
    return IDOK;
  }
  void DialogShown(CDialog& dialog) override {
    TypeDemoAccount(dialog, login_);
    if (!pictures_.empty() && MakePictureFolder(pictures_)) {
      const std::string path = (std::filesystem::path(pictures_) / "login-dialog.png").string();
      if (afx::SaveWindowImage(dialog.m_hWnd, path)) std::printf("TerminalHost: picture %s\n", path.c_str());
    }
    dialog.GetDlgItem(IDOK)->SendMessage(BM_CLICK);
  }
  int DialogStalled(CDialog&) override { return IDCANCEL; }
  UINT PopupMenu(const afx::PopupMenuInfo&) override { return 0; }

 private:
  const DemoLogin& login_;
  std::string pictures_;
  afx::ModalHandler* previous_;
};

}  // namespace

const DemoLogin& DemoLoginOf(int counterType) {
  for (const DemoLogin& login : kDemoLogins) {
    if (login.server.counterType == counterType) return login;
  }
  return kDemoLogins[0];
}

void TypeDemoAccount(CDialog& dialog, const DemoLogin& login) {
  dialog.SetDlgItemText(COrderLoginDlg::IDC_ACCOUNT, login.server.offeredAccount);
  if (login.demoPassword != nullptr) {
    dialog.SetDlgItemText(COrderLoginDlg::IDC_PASSWORD, login.demoPassword);
    return;
  }
  std::string password = FreshPassword();
  dialog.SetDlgItemText(COrderLoginDlg::IDC_PASSWORD, password.c_str());
  password.assign(password.size(), '\0');
}

int RunLoginRoad(const LoginRoadOptions& options) {
  const DemoLogin& login = DemoLoginOf(options.counterType);
  const std::shared_ptr<void> sim = StartSimCounter(login.server.counterType);
  // A folder of its own for the settings file, private and removed afterwards.
  const hostconsole::RunFolder settings("TerminalHostLogin");
  if (!settings.valid() || !WriteLoginSettings(settings.path(), login.server)) {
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
  int stopped = 0;
  {
    std::unique_ptr<DemoAnswer> answer;
    if (options.demoAnswer) answer = std::make_unique<DemoAnswer>(login, options.pictures);
    COrderLoginDlg dialog;
    // Ctrl-C or SIGTERM cancels the dialog: the road ends as at a cancel, its folders removed.
    const SignalStop stop([&dialog] { dialog.EndDialog(IDCANCEL); });
    if (dialog.DoModal() == IDOK) loggedIn = dialog.OrderLogin();
    stopped = stop.ExitStatus();
  }
  const CThostFtdcTraderApiEx* trader = Order_GetTradeApi();
  std::printf("TerminalHost: login through the dialog %s (counter %d, connected=%d, logged in=%d)\n",
              loggedIn ? "succeeded" : "failed", trader != nullptr ? trader->m_nCounterType : 0, Order_IsConnect(),
              Order_IsLogin());
  std::fflush(stdout);
  tradecore::Reset();
  tradecore::SetTraderFactory(nullptr);
  tradecore::SetOrderLocalIdMaker(nullptr);
  if (stopped != 0) return stopped;
  return loggedIn ? 0 : 1;
}

bool WriteLoginSettings(const std::filesystem::path& folder, const LoginServer& server) {
  // The server list (one server, the one chosen) is the host's and written each time; the rest of
  // the file, the accounts the user had the dialog keep, stays as it is. The demo account is
  // offered only until the user's own choice is there. Code page 936, as the dialog reads it.
  const std::string path = (folder / "O_PLTNetPlatform.ini").string();
  const std::string type = std::to_string(server.counterType);
  std::vector<ProfileKey> keys = {
      {"NetPlatform", "Name", "Local"},     {"Local", "Count", "1"},           {"Local", "Pos", "1"},
      {"Local", "IP_1", server.ip},         {"Local", "Port_1", server.port},  {"Local", "BrokerID_1", server.broker},
      {"Local", "Name_1", server.name},     {"Local", "Type_1", type},
  };
  if (server.offeredAccount != nullptr) {
    char saved[16] = {};
    GetPrivateProfileStringA("SaveInfo", ("IsSaveAcctID_" + type).c_str(), "", saved, sizeof saved, path.c_str());
    if (saved[0] == '\0') {
      keys.push_back({"SaveInfo", "IsSaveAcctID_" + type, "1"});
      keys.push_back({"SaveInfo", "CurAcctID_" + type, server.offeredAccount});
    }
  }
  // Servers, broker and saved accounts: the user's alone.
  return WritePrivateProfileKeys(keys, path.c_str(), win32::Readers::OwnerOnly) != FALSE;
}
