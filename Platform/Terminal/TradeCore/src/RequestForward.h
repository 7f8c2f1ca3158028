#pragma once
// How the Order_ functions hand a request to TradeCore's trader object, through its request route
// (RequestRoute.h).
#include "TradeCore/src/Core.h"
#include "TradeCore/src/RequestRoute.h"
#include "TradeCore/src/Text.h"

namespace tradecore {

// The log line of a request: its name, id and result, never its contents.
inline void LogRequest(const char* name, int requestId, int result) {
  Core::Get().requests.Log(name, requestId, result);
}

// A query record of the session: its broker and investor filled in.
template <class Query>
Query SessionQuery() {
  Query query{};
  const Session::Texts texts = Core::Get().session.GetTexts();
  SetText(query.BrokerID, texts.brokerID);
  SetText(query.InvestorID, texts.userID);
  return query;
}

// Sends one request with `requestId`; kNoTraderObject without a trader object.
template <class Record, class Id>
int Forward(const char* name, int requestId, const Record* record,
            int (CThostFtdcTraderApiEx::*request)(const Record*, Id), AnswerWait wait = AnswerWait::InQuery) {
  Core& core = Core::Get();
  return core.requests.Send(core.trader(), name, requestId, record, request, wait);
}

// The same with the next request id; a null record is not sent.
template <class Record, class Id>
int ForwardWithNextId(const char* name, const Record* record,
                      int (CThostFtdcTraderApiEx::*request)(const Record*, Id), AnswerWait wait = AnswerWait::InQuery) {
  if (record == nullptr) return kNoTraderObject;
  return Forward(name, Core::Get().session.NextRequestId(), record, request, wait);
}

// The same for a query whose answer fills a list: `begin(requestId)` gives the list to that
// request before the call goes out (its answer may come at once), so that only its rows fill it.
template <class Record, class Id, class Begin>
int ForwardToList(const char* name, const Record* record, int (CThostFtdcTraderApiEx::*request)(const Record*, Id),
                  Begin begin, AnswerWait wait = AnswerWait::InQuery) {
  if (record == nullptr) return kNoTraderObject;
  const int requestId = Core::Get().session.NextRequestId();
  begin(requestId);
  return Forward(name, requestId, record, request, wait);
}

// The position and position detail queries, whoever sends them: the book's lists take only the
// answer of the one sent last.
inline int SendPositionQuery(const char* name, const CThostFtdcQryInvestorPositionFieldEx& query,
                             AnswerWait wait = AnswerWait::InQuery) {
  return ForwardToList(
      name, &query, &CThostFtdcTraderApiEx::ReqQryInvestorPosition,
      [](int requestId) { Core::Get().book.BeginPositionQuery(requestId); }, wait);
}
inline int SendPositionDetailQuery(const char* name, const CThostFtdcQryInvestorPositionDetailFieldEx* query) {
  return ForwardToList(name, query, &CThostFtdcTraderApiEx::ReqQryInvestorPositionDetail,
                       [](int requestId) { Core::Get().book.BeginPositionDetailQuery(requestId); });
}

}  // namespace tradecore
