#include "Core.h"

#include <cstdio>
#include <cstring>

#include "PostedRecords.h"
#include "RequestForward.h"
#include "Text.h"
#include "TradeCore/TradeCore.h"
#include "TraderSpi.h"
#include "Win32/Window.h"

namespace tradecore {
namespace {

// Clears a record that held a secret, in a way the compiler keeps.
template <class Record>
void WipeRecord(Record& record) {
  volatile unsigned char* bytes = reinterpret_cast<volatile unsigned char*>(&record);
  for (std::size_t i = 0; i < sizeof record; ++i) bytes[i] = 0;
}

// Registered once, while static data is initialised.
const UINT g_uMsgOrderLoginOkUiClean = RegisterWindowMessageA(order_messages::kMsgOrderLoginOkUiClean);

}  // namespace

Core& Core::Get() {
  static Core core;
  return core;
}

Core::Core() : spi_(std::make_unique<TraderSpi>(*this)) {}

Core::~Core() {
  EndTrader();
  relay.Destroy();
}

void Core::AttachTrader(CThostFtdcTraderApiEx* trader) {
  EndTrader();
  if (trader == nullptr) return;
  session.SetCounterType(trader->m_nCounterType);
  session.SetConnected(trader->m_nConnectStatus == 1);
  session.SetLoggedIn(trader->m_nConnectStatus == 1 && trader->m_nLoginStatus == 1);
  trader->RegisterSpi(spi_.get());
  trader_ = trader;
}

void Core::EndTrader() {
  CThostFtdcTraderApiEx* trader = trader_.exchange(nullptr);
  if (trader == nullptr) return;
  // Release joins the trader object's threads; no lock of ours is held, so its last callbacks
  // can still finish.
  trader->Release();
  session.SetConnected(false);
  session.SetResumable(false);
}

int Core::SendLogin(CThostFtdcTraderApiEx& trader, const Session::Texts& texts, int counterType) {
  CThostFtdcReqUserLoginFieldEx request{};
  SetText(request.BrokerID, texts.brokerID);
  SetText(request.UserID, texts.userID);
  SetText(request.Password, texts.password);
  SetText(request.szAcctType, texts.acctType);
  SetText(request.szAcctId, texts.userID);
  // The ma counters check the password they find in the authentication data.
  if (counterType == kCounterJz || counterType == kCounterJzStk) SetText(request.szAuthData, texts.password);
  const int sent = trader.ReqUserLogin(&request, session.NextRequestId());
  WipeRecord(request);
  return sent;
}

void Core::ForgetPassword() {
  Session::Texts cleared = session.GetTexts();
  cleared.password.Empty();
  session.SetTexts(cleared);
}

bool Core::Login(const CString& ip, const CString& port, const CString& accountId, const CString& password,
                 int counterType, const CString& acctType) {
  EndTrader();
  TraderFactory factory;
  {
    win32::MutexLock lock(hooksMutex_);
    factory = factory_;
  }
  CThostFtdcTraderApiEx* trader = factory ? factory(counterType) : nullptr;
  if (trader == nullptr) {
    log.Write("Order_InitialOrder: no trader object for the counter type");
    return false;
  }
  Session::Texts texts = session.GetTexts();
  texts.userID = accountId;
  texts.password = password;
  texts.acctType = acctType;
  texts.tradingDay.Empty();
  session.SetTexts(texts);
  session.SetLoggedIn(false);
  trader->m_nCounterType = counterType;
  trader->SetAccount(accountId);
  trader->SetBrokerID(texts.brokerID);
  frontConnected_.Reset();
  AttachTrader(trader);

  auto fail = [&](const char* why) {
    log.Write(CString("Order_InitialOrder: ") + why);
    EndTrader();
    ForgetPassword();
    return false;
  };
  trader->RegisterFront(ip + ":" + port);
  if (trader->Init("") != 0) return fail("the trader object did not start");
  const DWORD wait = static_cast<DWORD>(settings.Get(Setting::SyncWaitTimeLogin));
  if (!session.connected() && frontConnected_.Wait(wait) != WAIT_OBJECT_0) return fail("no connection to the front");

  AwaitLoginAnswer();
  if (!session.connected()) return fail("the front dropped before the login was sent");
  if (SendLogin(*trader, texts, counterType) != 0) return fail("the login request was not sent");
  if (loginAnswered_.Wait(wait) != WAIT_OBJECT_0) return fail("no answer to the login");
  const LoginAnswer answer = loginAnswer_;
  if (answer == LoginAnswer::None || answer == LoginAnswer::AcceptedAfterDrop) {
    return fail("the front dropped before the login stood");
  }
  if (answer != LoginAnswer::Accepted) return fail("the login was refused");
  // The answer made the session resumable: a drop right after it is news, and its return logs in
  // again.
  log.Write("Order_InitialOrder: logged in");
  // The views start afresh for the new login.
  PostRegistered(order_messages::Family::ClientOrder, g_uMsgOrderLoginOkUiClean);
  return true;
}

Core::LoginAgain Core::LogInAgain() {
  ASSERT_ON_UI_THREAD();
  CThostFtdcTraderApiEx* trader = trader_.load();
  AwaitLoginAnswer();
  if (trader == nullptr || !session.connected()) return LoginAgain::Failed;
  // An earlier return's login stands: the counter would refuse another on this connection.
  if (session.loggedIn()) return LoginAgain::AlreadyLoggedIn;
  const Session::Texts texts = session.GetTexts();
  if (texts.password.IsEmpty()) return LoginAgain::Failed;
  const DWORD wait = static_cast<DWORD>(settings.Get(Setting::SyncWaitTimeLogin));
  if (SendLogin(*trader, texts, session.counterType()) != 0) {
    log.Write("login again: the login request was not sent");
    return LoginAgain::Failed;
  }
  // Unanswered, the password stays for the next return of the front.
  if (loginAnswered_.Wait(wait) != WAIT_OBJECT_0) {
    log.Write("login again: no answer to the login");
    return LoginAgain::Failed;
  }
  switch (loginAnswer_.load()) {
    case LoginAnswer::Refused:
      log.Write("login again: the login was refused");
      ForgetPassword();
      return LoginAgain::Failed;
    case LoginAnswer::Repeated:
      // A login refused as repeated says nothing against the password.
      log.Write("login again: the login was refused as a repeated one");
      return LoginAgain::Failed;
    case LoginAnswer::None:
    case LoginAnswer::AcceptedAfterDrop:
      // A drop is no answer about the password: the next return logs in with it again.
      log.Write("login again: the front dropped before the login stood");
      return LoginAgain::Dropped;
    case LoginAnswer::Accepted:
      break;
  }
  if (!session.loggedIn()) {
    log.Write("login again: the front dropped right after the login");
    return LoginAgain::Dropped;
  }
  log.Write("login again: logged in");
  // What changed while the front was down: the day's orders (the adapter keys the earlier
  // session's orders again) and trades, merged into the lists by their keys.
  trader->SetOrderRefMapFlag(true);
  bool stood = QueryAfterLogin<CThostFtdcQryOrderFieldEx>("login again: orders", &CThostFtdcTraderApiEx::ReqQryOrder);
  trader->SetOrderRefMapFlag(false);
  stood = stood && QueryAfterLogin<CThostFtdcQryTradeFieldEx>("login again: trades", &CThostFtdcTraderApiEx::ReqQryTrade);
  if (!stood) {
    log.Write("login again: the front dropped during the queries after the login");
    return LoginAgain::Dropped;
  }
  PostRegistered(order_messages::Family::ClientOrder, g_uMsgOrderLoginOkUiClean);
  return LoginAgain::LoggedIn;
}

void Core::AwaitLoginAnswer() {
  loginAnswered_.Reset();
  loginAnswer_ = LoginAnswer::None;
}

template <class Query>
bool Core::QueryAfterLogin(const char* name, int (CThostFtdcTraderApiEx::*request)(const Query*, int)) {
  const Session::Texts texts = session.GetTexts();
  Query record{};
  SetText(record.BrokerID, texts.brokerID);
  SetText(record.InvestorID, texts.userID);
  query.Start();
  const bool sent = ForwardWithNextId(name, &record, request) == 0;
  if (sent && WaitForSingleObject(query.Event(), static_cast<DWORD>(settings.Get(Setting::SyncWaitTimeLogin))) !=
                  WAIT_OBJECT_0) {
    log.Write(CString(name) + ": no answer within the login wait time");
  }
  const bool dropped = query.Dropped();
  query.Stop();
  return !dropped;
}

int Core::Post(order_messages::Family family, UINT number, WPARAM wParam, LPARAM lParam) {
  const order_messages::MessageInfo* info = order_messages::FindMessage(number, family);
  if (info == nullptr) return 0;
  const bool perWindowCopies = info->owner == order_messages::Owner::Receiver;
  int reached = 0;
  for (const WindowRegistry::Entry& entry : windows.Entries(family)) {
    if (windows.MeansSomethingElse(entry.window, number, family)) continue;
    // A window with no handler for the number would never free its copies.
    if (perWindowCopies && !entry.Handles(number)) continue;
    bool failed = false;
    WPARAM wCopy = wParam;
    LPARAM lCopy = lParam;
    if (perWindowCopies) {
      if (IsCopiedRecord(info->wParam)) wCopy = CopyRecordForWindow(info->wParam, wParam, failed);
      if (IsCopiedRecord(info->lParam)) lCopy = static_cast<LPARAM>(CopyRecordForWindow(info->lParam, lParam, failed));
    }
    if (!failed && PostMessageA(entry.window, number, wCopy, lCopy)) {
      ++reached;
      continue;
    }
    // Nobody will free what did not arrive.
    if (perWindowCopies) {
      if (IsCopiedRecord(info->wParam)) FreeRecord(info->wParam, wCopy);
      if (IsCopiedRecord(info->lParam)) FreeRecord(info->lParam, static_cast<std::uintptr_t>(lCopy));
    }
  }
  return reached;
}

void Core::PostRegistered(order_messages::Family family, UINT number) {
  for (const WindowRegistry::Entry& entry : windows.Entries(family)) PostMessageA(entry.window, number, 0, 0);
}

void Core::PostToPositionWindows(UINT number) {
  for (HWND window : positionWindows.Windows()) PostMessageA(window, number, 0, 0);
}

bool Core::AskPositionsOnUiThread() {
  return relay.Run([] {
    if (Order_SendReqQryInvestorPosition() != 0) Core::Get().positionFollower.Reset();
  });
}

bool Core::AskFundsOnUiThread() {
  return relay.Run([] {
    if (Order_SendReqQryTradingAccount() != 0) Core::Get().fundsFollower.Reset();
  });
}

bool Core::FundsFollowTheCounter() const {
  const int counterType = session.counterType();
  return Order_IsJZCounter(counterType) || Order_IsJZ_STKCounter(counterType);
}

void Core::SetFactory(TraderFactory factory) {
  win32::MutexLock lock(hooksMutex_);
  factory_ = std::move(factory);
}

void Core::SetOrderLocalIdMaker(OrderLocalIdMaker maker) {
  win32::MutexLock lock(hooksMutex_);
  idMaker_ = std::move(maker);
}

void Core::MakeOrderLocalId(int counterType, char* buffer, int size) {
  OrderLocalIdMaker maker;
  {
    win32::MutexLock lock(hooksMutex_);
    maker = idMaker_;
  }
  if (maker) maker(counterType, buffer, size);
}

void Core::SetConnectionWatcher(ConnectionWatcher watcher) {
  win32::MutexLock lock(hooksMutex_);
  watcher_ = std::move(watcher);
}

void Core::Tell(ConnectionNews news) {
  relay.Run([this, news] {
    ConnectionWatcher watcher;
    {
      win32::MutexLock lock(hooksMutex_);
      watcher = watcher_;
    }
    if (watcher) watcher(news);
  });
}

void Core::FrontConnected() {
  query.NoteFrontUp();
  frontConnected_.Set();
  if (session.NoteReturn()) Tell(ConnectionNews::Returned);
}

void Core::FrontDisconnected() {
  const bool news = session.NoteDrop();
  // The main application's watch tells the user of this outage: a wait it ends says nothing more.
  bool watched = false;
  {
    win32::MutexLock lock(hooksMutex_);
    watched = static_cast<bool>(watcher_);
  }
  // Nothing awaited will be answered: every wait ends now, the login's and the queries'.
  query.NoteFrontDown(watched && session.InOutage());
  loginAnswered_.Set();
  if (news) Tell(ConnectionNews::Dropped);
}

void Core::LoginAnswered(LoginAnswer answer) {
  loginAnswer_ = answer;
  loginAnswered_.Set();
}

void Core::LoggedOut() { session.SetResumable(false); }

void Core::Reset() {
  EndTrader();
  SetConnectionWatcher(nullptr);
  // Work queued for the ended session (a funds query its returns asked for) goes with the relay's
  // window rather than run in the next one; the next registration makes the window again.
  relay.Destroy();
  journal.Clear();
  journal.ClearAnswers();
  session.Reset();
  book.Reset();
  query.Reset();
  windows.Clear();
  positionWindows.Clear();
  quoteObservers.Clear();
  settings.Unload();
  account.Reset();
  positionFollower.Reset();
  fundsFollower.Reset();
}

}  // namespace tradecore
