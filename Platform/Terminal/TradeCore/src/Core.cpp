#include "Core.h"

#include <cstdio>
#include <cstring>

#include "PostedRecords.h"
#include "RequestForward.h"
#include "Text.h"
#include "TradeCore/CounterKind.h"
#include "TradeCore/OrderSenderData.h"
#include "TradeCore/TradeCore.h"
#include "Win32/Window.h"

namespace tradecore {
namespace {

// Registered once, while static data is initialised.
const UINT g_uMsgOrderLoginOkUiClean = RegisterWindowMessageA(order_messages::kMsgOrderLoginOkUiClean);

}  // namespace

Core::~Core() {
  EndTrader();
  relay.Destroy();
}

void Core::AttachTrader(CThostFtdcTraderApiEx* trader) {
  EndTrader();
  if (trader == nullptr) return;
  // A new session lists its orders afresh: what ended in the last one is not its word.
  book.ForgetOrderEnds();
  session.SetCounterType(trader->m_nCounterType);
  // A connection of its own: nothing awaited of another trader object's is answered on it.
  session.NewConnection(trader->m_nConnectStatus == 1);
  session.SetLoggedIn(trader->m_nConnectStatus == 1 && trader->m_nLoginStatus == 1);
  trader->RegisterSpi(spi_);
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
    session.ForgetPassword();
    return false;
  };
  trader->RegisterFront(ip + ":" + port);
  if (trader->Init("") != 0) return fail("the trader object did not start");
  const DWORD wait = static_cast<DWORD>(settings.Get(Setting::SyncWaitTimeLogin));
  if (!session.connected() && frontConnected_.Wait(wait) != WAIT_OBJECT_0) return fail("no connection to the front");

  switch (login.Exchange(*trader, wait)) {
    case SessionLogin::Answer::NotSent:
      return fail("the login request was not sent");
    case SessionLogin::Answer::Unanswered:
      return fail("no answer to the login");
    case SessionLogin::Answer::Dropped:
    case SessionLogin::Answer::AcceptedAfterDrop:
      return fail("the front dropped before the login stood");
    case SessionLogin::Answer::Refused:
    case SessionLogin::Answer::Repeated:
      return fail("the login was refused");
    case SessionLogin::Answer::Accepted:
      break;
  }
  // The answer made the session resumable: a drop right after it is news, and its return logs in
  // again.
  log.Write("Order_InitialOrder: logged in");
  // The views start afresh for the new login.
  PostRegistered(order_messages::Family::ClientOrder, g_uMsgOrderLoginOkUiClean);
  return true;
}

SessionLogin::AgainEnd Core::LogInAgain() {
  ASSERT_ON_UI_THREAD();
  const SessionLogin::AgainEnd end = login.LogInAgain(trader_.load());
  if (end != SessionLogin::AgainEnd::LoggedIn) return end;
  // The order windows build their lists again from what the login again made whole.
  PostRegistered(order_messages::Family::ClientOrder, g_uMsgOrderLoginOkUiClean);
  // What changed while the front was down: the positions and funds as the counter holds them now,
  // and the state of every order whose end the counter has not confirmed (of every working one
  // when its orders query went unanswered).
  positionFollower.Changed();
  fundsFollower.Changed();
  for (const OrderBook::Unsettled& order : book.UnsettledOrders(login.OrdersListed())) {
    FollowOrder(order.localID, {order.cancelAwaited, 0});
  }
  return end;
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

int Core::SendPositionQuery() {
  // Nobody waits for its answer: it must not wake a query session's caller.
  return tradecore::SendPositionQuery("PositionFollow ReqQryInvestorPosition",
                                      SessionQuery<CThostFtdcQryInvestorPositionFieldEx>(), AnswerWait::Never);
}

int Core::SendFundsQuery() { return Order_SendReqQryTradingAccount(); }

DWORD Core::FollowerWait() { return static_cast<DWORD>(settings.Get(Setting::SyncWaitTime)); }

bool Core::FundsFollowTheCounter() const { return IsMaCounter(session.counterType()); }

bool Core::OrdersFollowTheCounter() const { return IsMaCounter(session.counterType()); }

void Core::FollowOrder(std::string_view localID, OrderFollower::Awaited awaited) {
  if (!OrdersFollowTheCounter()) return;
  orderFollower.Follow(localID, awaited, static_cast<DWORD>(settings.Get(Setting::SyncWaitTime)));
}

int Core::SendFollowQuery(int requestId) {
  ASSERT_ON_UI_THREAD();
  const Session::Texts texts = session.GetTexts();
  CThostFtdcQryOrderFieldEx orders{};
  SetText(orders.BrokerID, texts.brokerID);
  SetText(orders.InvestorID, texts.userID);
  orders.llCuacctCode = Order_GetCuacctCode();
  orders.chQueryFlag = 'a';
  return requests.Send(trader(), "OrderFollow ReqQryOrder", requestId, &orders, &CThostFtdcTraderApiEx::ReqQryOrder,
                       AnswerWait::Never);
}

void Core::TellUnconfirmed(const std::vector<std::string>& localIDs) {
  for (const std::string& localID : localIDs) {
    CThostFtdcOrderFieldEx order{};
    if (!book.MarkUnconfirmed(localID, order)) continue;
    Post(order_messages::Family::ClientOrder, WM_ORDERRTN, 0, reinterpret_cast<LPARAM>(&order));
  }
}

void Core::TellEndUntold(const std::vector<std::string>& localIDs) {
  for (const std::string& localID : localIDs) {
    CThostFtdcOrderFieldEx order{};
    if (book.FindByLocalId(localID, order)) chase.SendEndUntold(order);
  }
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
  login.FrontDropped();
  // A cancel a chase awaits is lost with the connection: the chase ends rather than replace an
  // order whose cancel may never come.
  chase.SendDrop();
  // No query out will be answered: the positions and funds are asked for once logged in again.
  positionFollower.Reset();
  fundsFollower.Reset();
  rateQueue.Reset();
  if (news) Tell(ConnectionNews::Dropped);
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
  orderRequests.Clear();
  query.Reset();
  windows.Clear();
  positionWindows.Clear();
  quoteObservers.Clear();
  settings.Unload();
  account.Reset();
  positionFollower.Reset();
  fundsFollower.Reset();
  rateQueue.Reset();
  queryPace.Reset();
}

}  // namespace tradecore
