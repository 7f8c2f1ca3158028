// The host's and the tests' face of TradeCore.
#include "Core.h"
#include "TradeCore/src/pages/PageLists.h"
#include "TradeCore/src/panel/PanelData.h"
#include "TradeCore/src/panel/PanelQueries.h"
#include "TradeCore/src/account/AccountRates.h"
#include "TradeCore/src/accountbar/AccountBar.h"
#include "TradeCore/src/sender/SenderData.h"
#include "TradeCore/src/bank/BankNoticeData.h"
#include "TradeCore/src/positions/PositionQuotes.h"
#include "TradeCore/src/services/ServiceLists.h"
#include "TradeCore/TradeCoreControl.h"
#include "TradeCore/src/options/OptionBook.h"

namespace tradecore {

void SetTraderFactory(TraderFactory factory) { Core::Get().SetFactory(std::move(factory)); }
void SetOrderLocalIdMaker(OrderLocalIdMaker maker) { Core::Get().SetOrderLocalIdMaker(std::move(maker)); }

void AttachTrader(CThostFtdcTraderApiEx* trader) { Core::Get().AttachTrader(trader); }

void SetConnectionWatcher(ConnectionWatcher watcher) { Core::Get().SetConnectionWatcher(std::move(watcher)); }

// SessionLogin has four ends and the host sees three: a login that already stood reports LoggedIn
// without arming the money bar again.
LoginAgainEnd TryLogInAgain() {
  switch (Core::Get().LogInAgain()) {
    case SessionLogin::AgainEnd::LoggedIn:
      // The money bar takes its funds and positions again, as after the first login; a login
      // that stood already did that.
      ArmAccountBarAfterLogin();
      return LoginAgainEnd::LoggedIn;
    case SessionLogin::AgainEnd::AlreadyLoggedIn:
      return LoginAgainEnd::LoggedIn;
    case SessionLogin::AgainEnd::Dropped:
      return LoginAgainEnd::Dropped;
    case SessionLogin::AgainEnd::Failed:
      break;
  }
  // Reached by Failed, and by any value the switch does not name.
  return LoginAgainEnd::Failed;
}

// An empty password counts as none kept.
bool KeepsPassword() { return !Core::Get().session.GetTexts().password.IsEmpty(); }

void SetSession(const CString& brokerID, const CString& userID, const CString& password, const CString& tradingDay) {
  Core::Get().session.SetTexts({brokerID, userID, password, tradingDay, {}});
}

void SetSessionState(bool connected, bool loggedIn) {
  Core::Get().session.SetConnected(connected);
  // A logged-in state needs a connection: SetSessionState(false, true) leaves the session logged
  // out.
  Core::Get().session.SetLoggedIn(connected && loggedIn);
}

void SetLogFolder(const CString& folder) { Core::Get().log.SetFolder(folder); }

void ReloadSettings() { Core::Get().settings.Unload(); }

void SetWaitTimes(DWORD queryMilliseconds, DWORD loginMilliseconds) {
  // The first value bounds the wait for a query's answer, the second the login's waits.
  Core::Get().settings.Set(Setting::SyncWaitTime, queryMilliseconds);
  Core::Get().settings.Set(Setting::SyncWaitTimeLogin, loginMilliseconds);
}

// The quote is stored for the positions on the caller's thread at once. Only the delivery to
// observers is queued, with its own copy of info; core is a singleton, so capturing it by
// reference outlives the call.
void PublishQuote(const CMemoryInfo& info, bool recovery) {
  Core& core = Core::Get();
  PositionQuotes::Get().Store(info);
  core.relay.Run([&core, info, recovery] { core.quoteObservers.Deliver(info, recovery); });
}

std::vector<std::string> CallJournal() { return Core::Get().journal.Entries(); }

void ClearCallJournal() { Core::Get().journal.Clear(); }
unsigned long long WholeListCopies() { return Core::Get().book.WholeCopies(); }

void SetAnswer(const std::string& function, std::optional<int> result) {
  Core::Get().journal.SetAnswer(function, result);
}

// Core goes first, then every data singleton is cleared in turn. Core::Reset keeps the factory and
// the id maker.
void Reset() {
  Core::Get().Reset();
  PanelData::Get().Reset();
  PanelQueries::Get().Reset();
  AccountRates::Get().Reset();
  SenderData::Get().Reset();
  BankNoticeData::Get().Reset();
  PositionQuotes::Get().Reset();
  PageLists::Get().Reset();
  AccountBarState::Get().Reset();
  OptionBook::Get().Reset();
  ServiceLists::Get().Reset();
}

bool RegisterWindow(order_messages::Family family, HWND window) {
  // The registration carries a null third argument.
  return Core::Get().windows.Add(family, window, nullptr);
}

// Returns how many windows of the family the post reached.
int PostToFamily(order_messages::Family family, UINT number, WPARAM wParam, LPARAM lParam) {
  return Core::Get().Post(family, number, wParam, lParam);
}

int AccountRecordWaiters() { return Core::Get().account.Blocked(); }

int CurrentServerPos() { return Core::Get().session.serverPos(); }

}  // namespace tradecore
