#pragma once
// The logins of the session, kept apart from the session's values (Session) and from what Core
// does around them (attaching the trader object, posting to the windows, relaying news): the
// login request, the wait for that request's own answer, and the login again after the front came
// back, with the queries that make the lists whole. One count of the front's drops, read when a
// login again starts and again at its end, decides whether a drop cut it short. It is given the
// parts it works on and knows nothing of Core.
#include <functional>

#include "CounterBridge/ThostFtdcTraderApiEx.h"
#include "RequestRoute.h"
#include "Win32/Mutex.h"
#include "Win32/Sync.h"

namespace tradecore {

class OrderBook;
class Settings;

class SessionLogin {
 public:
  // What one login exchange came to. Dropped: the front dropped (or was down) before an answer
  // came; AcceptedAfterDrop: the counter accepted it on a connection that is gone.
  enum class Answer { NotSent, Unanswered, Dropped, Accepted, AcceptedAfterDrop, Refused, Repeated };
  // What a login again came to. Dropped: the front dropped, or was down, at some point of it; that
  // says nothing against the password, and the front's return is news.
  enum class AgainEnd { LoggedIn, AlreadyLoggedIn, Failed, Dropped };

  SessionLogin(Session& session, QuerySession& query, QueryPace& pace, OrderBook& book, Settings& settings,
               OrderLog& log)
      : session_(session), query_(query), book_(book), settings_(settings), log_(log),
        requests_(session, query, pace, log) {}
  SessionLogin(const SessionLogin&) = delete;
  SessionLogin& operator=(const SessionLogin&) = delete;

  // Sends the login of the session's texts on `trader` and waits up to `waitMs` for its answer.
  Answer Exchange(CThostFtdcTraderApiEx& trader, DWORD waitMs);
  // The login again on `trader` after its front came back (UI thread). A session that is logged in
  // already sends nothing. A refused password is no longer kept.
  AgainEnd LogInAgain(CThostFtdcTraderApiEx* trader);

  // Whether the last login again's orders query was answered: the counter told the state of every
  // order it listed (UI thread).
  bool OrdersListed() const { return ordersListed_; }

  // From the trader object's thread: the answer to login `requestId`. Only the awaited login's
  // answer counts: `take` applies it to the session and says what it came to, under the wait's
  // lock, so that no login sent meanwhile is taken for its own. The answer of a login sent before
  // the awaited one, or of one whose wait ran out, is not taken: it changes nothing and decides
  // nothing. An id of 0 or below names no login.
  void Answered(int requestId, const std::function<Answer()>& take);
  // The front dropped: the login's wait ends now.
  void FrontDropped();

 private:
  // One query of the session's account on `trader` with the login wait time, asked again while
  // the counter refuses it (within the query wait time, and while no drop since `drops` ended the
  // connection); false unless it was answered.
  template <class Query>
  bool QueryAfterLogin(CThostFtdcTraderApiEx& trader, unsigned drops, const char* name,
                       int (CThostFtdcTraderApiEx::*request)(const Query*, int));
  // The order and trade queries of a login again, each asked whatever came of the other; false
  // when one was not answered.
  bool MakeListsWhole(CThostFtdcTraderApiEx& trader, unsigned drops);

  Session& session_;
  QuerySession& query_;
  OrderBook& book_;
  Settings& settings_;
  OrderLog& log_;
  const RequestRoute requests_;
  // Set by the awaited login's answer or by a drop of the front, whichever comes first.
  win32::Event answered_{true, false};
  bool ordersListed_ = false;  // UI thread
  win32::Mutex mutex_;
  int awaitedRequest_ GUARDED_BY(mutex_) = 0;  // 0 while no login waits for its answer
  Answer answer_ GUARDED_BY(mutex_) = Answer::Dropped;
};

}  // namespace tradecore
