#pragma once
// The one TradeCore of the process: its parts, the trader object it drives and the delivery of
// its messages to registered windows.
#include <atomic>
#include <string>
#include <vector>

#include "AccountRecord.h"
#include "ChaseDelivery.h"
#include "Journal.h"
#include "OrderBook.h"
#include "OrderFollower.h"
#include "OrderLog.h"
#include "OrderRequests.h"
#include "TradeDesk/OrderMessages.h"
#include "QuerySession.h"
#include "QuoteObservers.h"
#include "RequestRoute.h"
#include "Session.h"
#include "SessionLogin.h"
#include "Settings.h"
#include "TradeCore/TradeCoreControl.h"
#include "TradeCore/src/QueryFollower.h"
#include "TradeCore/src/account/RateQueue.h"
#include "Win32/Mutex.h"
#include "Win32/UiWorkQueue.h"
#include "WindowRegistry.h"

namespace tradecore {

class Core {
 public:
  // The one Core of the process, with the trader spi that takes its trader object's callbacks
  // (CoreInstance.cpp).
  static Core& Get();
  ~Core();

  Journal journal;
  Session session;
  OrderBook book;
  // The orders and cancels sent, by request id: what a refusal without a record names.
  OrderRequests orderRequests;
  QuerySession query;
  WindowRegistry windows;
  // Windows told about position changes with the registered message.
  OwnerWindows positionWindows;
  QuoteObservers quoteObservers;
  win32::UiWorkQueue relay;  // quote pushes to observers, notices sent to views
  // The re-price dialogs' news, sent through the relay.
  ChaseDelivery chase{windows, relay};
  Settings settings;
  AccountRecord account;
  OrderLog log;
  // The counter's pace for every query of the session, one a second.
  QueryPace queryPace;
  // Asks for the positions after trades and after a login again, one query at a time.
  QueryFollower positionFollower{{[] { return SendPositionQuery(); }, [this] { return session.Generation(); },
                                  [this] { return FollowerWait(); }},
                                 relay, queryPace};
  // Asks for the funds after a login again and, on the ma counters, whose funds answer is the only
  // source of the account's money, after order and trade returns, one query at a time.
  QueryFollower fundsFollower{{[] { return SendFundsQuery(); }, [this] { return session.Generation(); },
                               [this] { return FollowerWait(); }},
                              relay, queryPace};
  // On the ma counters, whose answers are not an order's state: TradeCore's own order queries after
  // what changes an order (FollowOrder).
  OrderFollower orderFollower{{[this] { return session.Generation(); }, [this] { return session.NextRequestId(); },
                               [this](int requestId) { return SendFollowQuery(requestId); },
                               [this](const std::vector<std::string>& localIDs) { TellUnconfirmed(localIDs); },
                               [this](const std::vector<std::string>& localIDs) { TellEndUntold(localIDs); }},
                              relay, queryPace};

  // The background rate queries, one at a time at the query pace.
  RateQueue rateQueue{{[this] { return session.Generation(); }, [this] { return session.NextRequestId(); },
                       &SendBackgroundRateQuery, [this] { return FollowerWait(); }},
                      AccountRates::Get(), relay, queryPace};

  CThostFtdcTraderApiEx* trader() const { return trader_.load(); }
  // Takes over `trader` as the trader object, ending the previous one.
  void AttachTrader(CThostFtdcTraderApiEx* trader);
  // Ends the trader object (its callbacks have stopped when this returns).
  void EndTrader();
  bool Login(const CString& ip, const CString& port, const CString& account, const CString& password,
             int counterType, const CString& acctType);
  // The login again on the same trader object after its front came back (UI thread); the order
  // windows are told when it logged in.
  SessionLogin::AgainEnd LogInAgain();
  // The logins of the session and the waits for their answers.
  SessionLogin login{session, query, queryPace, book, settings, log};
  // How the Order_ functions send their requests (RequestForward.h).
  RequestRoute requests{session, query, queryPace, log};

  // Posts `number` to every window of `family` that reads it as the family's message, each with
  // its own copies of the records the message carries. Returns the windows reached.
  int Post(order_messages::Family family, UINT number, WPARAM wParam, LPARAM lParam);
  // Posts a registered message, which carries no record, to every window of `family`.
  void PostRegistered(order_messages::Family family, UINT number);
  // Posts a registered message to the windows registered for position changes.
  void PostToPositionWindows(UINT number);
  // Whether the counter's money comes only from its funds answers (the ma counters).
  bool FundsFollowTheCounter() const;
  // Whether an order's state comes only from an order query (the ma counters, whose adapters pass on
  // no order return the counter pushes).
  bool OrdersFollowTheCounter() const;
  // Follows the kept order of `localID` on those counters for TradeCore's wait for an answer.
  void FollowOrder(std::string_view localID, OrderFollower::Awaited awaited);

  void SetFactory(TraderFactory factory);
  void SetOrderLocalIdMaker(OrderLocalIdMaker maker);
  void SetConnectionWatcher(ConnectionWatcher watcher);
  // Writes nothing when no maker is set.
  void MakeOrderLocalId(int counterType, char* buffer, int size);

  // From the trader object's callbacks.
  void FrontConnected();
  void FrontDisconnected();
  void LoggedOut();

  void Reset();

 private:
  friend class CoreInstance;
  Core() = default;
  // Tells the watcher on the UI thread.
  void Tell(ConnectionNews news);
  // The day's order query of the follow, as `requestId`, outside the query session (UI thread).
  int SendFollowQuery(int requestId);
  // The followers' position and funds queries (UI thread).
  static int SendPositionQuery();
  static int SendFundsQuery();
  DWORD FollowerWait();
  // The follow learnt nothing of these orders within their wait: their rows say so (UI thread).
  void TellUnconfirmed(const std::vector<std::string>& localIDs);
  // The follow's wait for these orders' ends ran out: a chase awaiting one stops (UI thread).
  void TellEndUntold(const std::vector<std::string>& localIDs);
  std::atomic<CThostFtdcTraderApiEx*> trader_{nullptr};
  // The client of every trader object attached, set once by the instance before any is.
  CThostFtdcTraderSpiEx* spi_ = nullptr;
  win32::Mutex hooksMutex_;
  TraderFactory factory_ GUARDED_BY(hooksMutex_);
  OrderLocalIdMaker idMaker_ GUARDED_BY(hooksMutex_);
  ConnectionWatcher watcher_ GUARDED_BY(hooksMutex_);
  win32::Event frontConnected_{true, false};
};

// Records a call of the Order_ function named in the journal.
inline void JournalCall(const char* function) { Core::Get().journal.Record(function); }

}  // namespace tradecore

// Records the call of the enclosing Order_ function in the journal; an answer a test forced for
// it is returned at once, as a `Result`.
#define TRADECORE_JOURNAL_CALL(Result)                                    \
  if (auto forced = ::tradecore::Core::Get().journal.Record(__func__)) { \
    return static_cast<Result>(*forced);                                  \
  }
