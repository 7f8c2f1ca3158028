#include "SessionLogin.h"

#include <string>
#include <vector>

#include "OrderBook.h"
#include "Settings.h"
#include "Text.h"
#include "TradeCore/TradeCore.h"
#include "TradeCore/src/QueryTurn.h"
#include "Win32/Clock.h"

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
  const int requestId = session_.NextRequestId();
  // From here on the answer to this request (not a late one of an earlier login), or a drop of
  // the front, ends the wait.
  {
    win32::MutexLock lock(mutex_);
    awaitedRequest_ = requestId;
    answer_ = Answer::Dropped;
    answered_.Reset();
  }
  // A drop before the wait was armed ended nothing: the front must be up now.
  if (!session_.connected()) return Answer::Dropped;
  if (SendLogin(trader, session_.GetTexts(), session_.counterType(), requestId) != 0) return Answer::NotSent;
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
  const unsigned drops = session_.Drops();
  ordersListed_ = false;
  if (trader == nullptr) return AgainEnd::Failed;
  if (!session_.connected()) {
    log_.Write("login again: the front is down");
    return AgainEnd::Dropped;
  }
  // An earlier return's login stands: the counter would refuse another on this connection.
  if (session_.loggedIn()) return AgainEnd::AlreadyLoggedIn;
  if (session_.GetTexts().password.IsEmpty()) return AgainEnd::Failed;
  switch (Exchange(*trader, static_cast<DWORD>(settings_.Get(Setting::SyncWaitTimeLogin)))) {
    case Answer::NotSent:
      log_.Write("login again: the login request was not sent");
      return AgainEnd::Failed;
    case Answer::Unanswered:
      // Unanswered, the password stays for the next return of the front.
      log_.Write("login again: no answer to the login");
      return AgainEnd::Failed;
    case Answer::Refused:
      log_.Write("login again: the login was refused");
      session_.ForgetPassword();
      return AgainEnd::Failed;
    case Answer::Repeated:
      // A login refused as repeated says nothing against the password.
      log_.Write("login again: the login was refused as a repeated one");
      return AgainEnd::Failed;
    case Answer::Dropped:
    case Answer::AcceptedAfterDrop:
      // A drop is no answer about the password: the next return logs in with it again.
      log_.Write("login again: the front dropped before the login stood");
      return AgainEnd::Dropped;
    case Answer::Accepted:
      break;
  }
  if (session_.Drops() != drops || !session_.loggedIn()) {
    log_.Write("login again: the front dropped right after the login");
    return AgainEnd::Dropped;
  }
  log_.Write("login again: logged in");
  const bool whole = MakeListsWhole(*trader, drops);
  if (session_.Drops() != drops) {
    log_.Write("login again: the front dropped during the queries after the login");
    return AgainEnd::Dropped;
  }
  if (!whole) log_.Write("login again: the lists were not answered whole");
  return AgainEnd::LoggedIn;
}

bool SessionLogin::MakeListsWhole(CThostFtdcTraderApiEx& trader, unsigned drops) {
  // Orders kept as sent that the counter had not confirmed when the front dropped: the counter's
  // orders of the day tell which of them reached it.
  const std::vector<std::string> unconfirmed = book_.UnconfirmedOrders();
  // What changed while the front was down: the day's orders (the adapter keys the earlier
  // session's orders again) and trades, merged into the lists by their keys. A step the counter
  // refuses ends none of the others.
  trader.SetOrderRefMapFlag(true);
  ordersListed_ = QueryAfterLogin<CThostFtdcQryOrderFieldEx>(trader, drops, "login again: orders",
                                                             &CThostFtdcTraderApiEx::ReqQryOrder);
  trader.SetOrderRefMapFlag(false);
  // An order the counter does not list never reached it: it is not working.
  if (ordersListed_) book_.RetireUnconfirmed(unconfirmed, "连接断开, 报单未到达柜台");
  if (session_.Drops() != drops) return false;
  const bool tradesListed = QueryAfterLogin<CThostFtdcQryTradeFieldEx>(trader, drops, "login again: trades",
                                                                       &CThostFtdcTraderApiEx::ReqQryTrade);
  return ordersListed_ && tradesListed;
}

template <class Query>
bool SessionLogin::QueryAfterLogin(CThostFtdcTraderApiEx& trader, unsigned drops, const char* name,
                                   int (CThostFtdcTraderApiEx::*request)(const Query*, int)) {
  const Session::Texts texts = session_.GetTexts();
  Query record{};
  SetText(record.BrokerID, texts.brokerID);
  SetText(record.InvestorID, texts.userID);
  // A refusal (a flow limit) is asked again after the short pause, for as long as the query wait
  // lasts and the connection stands.
  const ULONGLONG refusedUntil = GetTickCount64() + static_cast<DWORD>(settings_.Get(Setting::SyncWaitTime));
  for (;;) {
    query_.Start();
    const int sent = requests_.Send(&trader, name, session_.NextRequestId(), &record, request);
    bool answered = false;
    if (sent == 0) {
      if (WaitForSingleObject(query_.Event(), static_cast<DWORD>(settings_.Get(Setting::SyncWaitTimeLogin))) ==
          WAIT_OBJECT_0) {
        answered = !query_.Dropped();
      } else {
        log_.Write(CString(name) + ": no answer within the login wait time");
      }
    }
    query_.Stop();
    if (sent == 0) return answered;
    if (session_.Drops() != drops || !session_.connected()) return false;
    if (GetTickCount64() >= refusedUntil) {
      log_.Write(CString(name) + ": refused throughout the query wait time");
      return false;
    }
    Sleep(QueryTurn::kAfterRefusal);
  }
}

}  // namespace tradecore
