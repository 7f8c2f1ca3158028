#include "SessionLogin.h"

#include <string>
#include <vector>

#include "Core.h"
#include "RequestForward.h"
#include "Text.h"
#include "TradeCore/TradeCore.h"

namespace tradecore {
namespace {

// Clears a record that held a secret, in a way the compiler keeps.
template <class Record>
void WipeSecretRecord(Record& record) {
  volatile unsigned char* bytes = reinterpret_cast<volatile unsigned char*>(&record);
  for (std::size_t i = 0; i < sizeof record; ++i) bytes[i] = 0;
}

// Sends the login request of the session's texts as `requestId`; what the trader object returned.
int SendLogin(CThostFtdcTraderApiEx& trader, const Session::Texts& texts, int counterType, int requestId) {
  CThostFtdcReqUserLoginFieldEx request{};
  SetText(request.BrokerID, texts.brokerID);
  SetText(request.UserID, texts.userID);
  SetText(request.Password, texts.password);
  SetText(request.szAcctType, texts.acctType);
  SetText(request.szAcctId, texts.userID);
  // The ma counters check the password they find in the authentication data.
  if (counterType == kCounterJz || counterType == kCounterJzStk) SetText(request.szAuthData, texts.password);
  const int sent = trader.ReqUserLogin(&request, requestId);
  WipeSecretRecord(request);
  return sent;
}

}  // namespace

SessionLogin::Answer SessionLogin::Exchange(CThostFtdcTraderApiEx& trader, DWORD waitMs) {
  Session& session = core_.session;
  const int requestId = session.NextRequestId();
  // From here on the answer to this request (not a late one of an earlier login), or a drop of
  // the front, ends the wait.
  {
    win32::MutexLock lock(mutex_);
    awaitedRequest_ = requestId;
    answer_ = Answer::Dropped;
    answered_.Reset();
  }
  // A drop before the wait was armed ended nothing: the front must be up now.
  if (!session.connected()) return Answer::Dropped;
  if (SendLogin(trader, session.GetTexts(), session.counterType(), requestId) != 0) return Answer::NotSent;
  const bool answered = answered_.Wait(waitMs) == WAIT_OBJECT_0;
  win32::MutexLock lock(mutex_);
  // The wait is over: nobody awaits a later answer of this login, which changes nothing. One
  // taken just as the wait ran out counts.
  awaitedRequest_ = 0;
  if (answered || answered_.Wait(0) == WAIT_OBJECT_0) return answer_;
  return Answer::Unanswered;
}

void SessionLogin::Answered(int requestId, const std::function<Answer()>& take) {
  win32::MutexLock lock(mutex_);
  if (requestId <= 0 || requestId != awaitedRequest_) return;
  answer_ = take();
  answered_.Set();
}

void SessionLogin::FrontDropped() { answered_.Set(); }

SessionLogin::AgainEnd SessionLogin::LogInAgain(CThostFtdcTraderApiEx* trader) {
  Session& session = core_.session;
  OrderLog& log = core_.log;
  const unsigned drops = session.Drops();
  if (trader == nullptr) return AgainEnd::Failed;
  if (!session.connected()) {
    log.Write("login again: the front is down");
    return AgainEnd::Dropped;
  }
  // An earlier return's login stands: the counter would refuse another on this connection.
  if (session.loggedIn()) return AgainEnd::AlreadyLoggedIn;
  if (session.GetTexts().password.IsEmpty()) return AgainEnd::Failed;
  switch (Exchange(*trader, static_cast<DWORD>(core_.settings.Get(Setting::SyncWaitTimeLogin)))) {
    case Answer::NotSent:
      log.Write("login again: the login request was not sent");
      return AgainEnd::Failed;
    case Answer::Unanswered:
      // Unanswered, the password stays for the next return of the front.
      log.Write("login again: no answer to the login");
      return AgainEnd::Failed;
    case Answer::Refused:
      log.Write("login again: the login was refused");
      session.ForgetPassword();
      return AgainEnd::Failed;
    case Answer::Repeated:
      // A login refused as repeated says nothing against the password.
      log.Write("login again: the login was refused as a repeated one");
      return AgainEnd::Failed;
    case Answer::Dropped:
    case Answer::AcceptedAfterDrop:
      // A drop is no answer about the password: the next return logs in with it again.
      log.Write("login again: the front dropped before the login stood");
      return AgainEnd::Dropped;
    case Answer::Accepted:
      break;
  }
  if (session.Drops() != drops || !session.loggedIn()) {
    log.Write("login again: the front dropped right after the login");
    return AgainEnd::Dropped;
  }
  log.Write("login again: logged in");
  const bool whole = MakeListsWhole(*trader);
  if (session.Drops() != drops) {
    log.Write("login again: the front dropped during the queries after the login");
    return AgainEnd::Dropped;
  }
  if (!whole) log.Write("login again: the lists were not answered whole");
  return AgainEnd::LoggedIn;
}

bool SessionLogin::MakeListsWhole(CThostFtdcTraderApiEx& trader) {
  // Orders kept as sent that the counter had not confirmed when the front dropped: the counter's
  // orders of the day tell which of them reached it.
  const std::vector<std::string> unconfirmed = core_.book.UnconfirmedOrders();
  // What changed while the front was down: the day's orders (the adapter keys the earlier
  // session's orders again) and trades, merged into the lists by their keys.
  trader.SetOrderRefMapFlag(true);
  const bool ordersAnswered =
      QueryAfterLogin<CThostFtdcQryOrderFieldEx>("login again: orders", &CThostFtdcTraderApiEx::ReqQryOrder);
  trader.SetOrderRefMapFlag(false);
  if (!ordersAnswered) return false;
  // An order the counter does not list never reached it: it is not working.
  core_.book.RetireUnconfirmed(unconfirmed, "连接断开, 报单未到达柜台");
  return QueryAfterLogin<CThostFtdcQryTradeFieldEx>("login again: trades", &CThostFtdcTraderApiEx::ReqQryTrade);
}

template <class Query>
bool SessionLogin::QueryAfterLogin(const char* name, int (CThostFtdcTraderApiEx::*request)(const Query*, int)) {
  const Session::Texts texts = core_.session.GetTexts();
  Query record{};
  SetText(record.BrokerID, texts.brokerID);
  SetText(record.InvestorID, texts.userID);
  QuerySession& query = core_.query;
  query.Start();
  bool answered = false;
  if (ForwardWithNextId(name, &record, request) == 0) {
    if (WaitForSingleObject(query.Event(), static_cast<DWORD>(core_.settings.Get(Setting::SyncWaitTimeLogin))) ==
        WAIT_OBJECT_0) {
      answered = !query.Dropped();
    } else {
      core_.log.Write(CString(name) + ": no answer within the login wait time");
    }
  }
  query.Stop();
  return answered;
}

}  // namespace tradecore
