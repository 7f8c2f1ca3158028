#pragma once
// The host logs in as the main application does: through the trading login dialog, TradeCore and
// the CTP futures adapter, to the embedded simulated counter, with a login settings file that
// lists that counter.
#include <filesystem>
#include <string>

struct LoginRoadOptions {
  // Answer the dialog with the simulated counter's demo account instead of waiting for a user.
  bool demoAnswer = false;
  // When not empty, the dialog's picture is written there before it is answered.
  std::string pictures;
};

// 0 after a successful login, 1 when the login failed or the dialog was cancelled. Needs the
// program's QApplication. The settings file lies in a folder of its own, removed afterwards, so
// nothing of the login stays behind.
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

// Writes the dialog's server list (O_PLTNetPlatform.ini) into `folder`; false when it could not.
bool WriteLoginSettings(const std::filesystem::path& folder, const LoginServer& server);
