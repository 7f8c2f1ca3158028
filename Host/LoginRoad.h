#pragma once
// The host logs in as the main application does: through the trading login dialog, TradeCore and
// CounterBridge's adapter, to an embedded simulated counter, with a login settings file that
// lists that counter.
#include <filesystem>
#include <string>

class CDialog;

struct LoginRoadOptions {
  // The simulated counter logged in to: 1 CTP futures, 2 ma option, 3 ma stock.
  int counterType = 1;
  // Answer the dialog with the simulated counter's demo account instead of waiting for a user.
  bool demoAnswer = false;
  // When not empty, the dialog's picture is written there before it is answered.
  std::string pictures;
};

// 0 after a successful login, 1 when the login failed or the dialog was cancelled, 128 + the
// signal's number when Ctrl-C or SIGTERM cancelled it. Needs the program's QApplication. The
// settings file lies in a folder of its own, removed afterwards, so nothing of the login stays
// behind.
int RunLoginRoad(const LoginRoadOptions& options);

// The one server the login dialog offers: a simulated counter.
struct LoginServer {
  int counterType;
  const char* ip;
  const char* port;
  const char* broker;
  const char* name;  // as the list shows it, code page 936
  const char* offeredAccount = nullptr;  // the account the dialog starts with, if any
};

// Writes the dialog's server list (O_PLTNetPlatform.ini) into `folder`, keeping what else the file
// holds, and offers the server's demo account until the file keeps the user's choice of account;
// false when it could not.
bool WriteLoginSettings(const std::filesystem::path& folder, const LoginServer& server);

// A simulated counter as the login dialog lists it, offering its demo account, and that account's
// password: nullptr where the counter takes any password (one is then made afresh for each login,
// so that it exists nowhere else).
struct DemoLogin {
  LoginServer server;
  const char* demoPassword;
};

// The simulated counter of `counterType` (1 CTP futures, 2 ma option, 3 ma stock; any other: 1).
const DemoLogin& DemoLoginOf(int counterType);

// Types the demo account and its password into the shown login dialog, as its user does.
void TypeDemoAccount(CDialog& dialog, const DemoLogin& login);
