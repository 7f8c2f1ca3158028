#pragma once
// How a request goes to the trader object: its id noted for the session and the waiting query,
// the call, and a log line that names the request and its result, never its contents. It stands
// over the parts it is given, so the session's logins and the Order_ functions send one way.
#include <cstdio>
#include <type_traits>

#include "CounterBridge/ThostFtdcTraderApiEx.h"
#include "OrderLog.h"
#include "QueryPace.h"
#include "QuerySession.h"
#include "Session.h"

namespace tradecore {

inline constexpr int kNoTraderObject = -1;

// How the answer of a request wakes the waiting caller: only as the running query's answer, also
// outside a query session (QuerySession::AwaitRequest), or never (a query of TradeCore's own, whose
// answer the running query's caller does not wait for).
enum class AnswerWait { InQuery, Always, Never };

// The records of the trader class's queries (its ReqQry... requests), which the counter's flow
// limit counts: they go out at the query pace.
template <class Record>
inline constexpr bool kIsQuery = std::is_same_v<Record, CThostFtdcQryOrderFieldEx> ||
    std::is_same_v<Record, CThostFtdcQryTradeFieldEx> || std::is_same_v<Record, CThostFtdcQryInvestorPositionFieldEx> ||
    std::is_same_v<Record, CThostFtdcQryInvestorPositionCombineDetailFieldEx> ||
    std::is_same_v<Record, CThostFtdcQryTradingAccountFieldEx> ||
    std::is_same_v<Record, CThostFtdcQryInvestorPositionDetailFieldEx> ||
    std::is_same_v<Record, CThostFtdcQryInstrumentFieldEx> ||
    std::is_same_v<Record, CThostFtdcQrySettlementInfoConfirmFieldEx> ||
    std::is_same_v<Record, CThostFtdcQrySettlementInfoFieldEx> ||
    std::is_same_v<Record, CThostFtdcQryTransferBankFieldEx> || std::is_same_v<Record, CThostFtdcQryContractBankFieldEx> ||
    std::is_same_v<Record, CThostFtdcQryTransferSerialFieldEx> ||
    std::is_same_v<Record, CThostFtdcQryAccountregisterFieldEx> || std::is_same_v<Record, CThostFtdcQryExecOrderFieldEx> ||
    std::is_same_v<Record, CThostFtdcQryNoticeFieldEx> || std::is_same_v<Record, CThostFtdcQryTradingNoticeFieldEx> ||
    std::is_same_v<Record, CThostFtdcQryInstrumentMarginRateFieldEx> ||
    std::is_same_v<Record, CThostFtdcQryInstrumentCommissionRateFieldEx> ||
    std::is_same_v<Record, CThostFtdcQryOptionInstrCommRateFieldEx> ||
    std::is_same_v<Record, CThostFtdcQryBrokerTradingParamsFieldEx> ||
    std::is_same_v<Record, CThostFtdcQryOptionInstrTradeCostFieldEx> ||
    std::is_same_v<Record, CThostFtdcQryForQuoteFieldEx> || std::is_same_v<Record, CThostFtdcQryParkedOrderFieldEx> ||
    std::is_same_v<Record, CThostFtdcQryParkedOrderActionFieldEx> || std::is_same_v<Record, CThostFtdcQryInvestorFieldEx> ||
    std::is_same_v<Record, CThostFtdcQryCFMMCTradingAccountKeyFieldEx> ||
    std::is_same_v<Record, CReqExpendableCvdStkFieldEx> || std::is_same_v<Record, CReqQryCanWithdrawOrderFieldEx> ||
    std::is_same_v<Record, CReqStkStatementFieldEx>;

class RequestRoute {
 public:
  RequestRoute(Session& session, QuerySession& query, QueryPace& pace, OrderLog& log)
      : session_(session), query_(query), pace_(pace), log_(log) {}

  // Sends one request on `trader` with `requestId`; kNoTraderObject without a trader object.
  template <class Record, class Id>
  int Send(CThostFtdcTraderApiEx* trader, const char* name, int requestId, const Record* record,
           int (CThostFtdcTraderApiEx::*request)(const Record*, Id), AnswerWait wait = AnswerWait::InQuery) const {
    int result = kNoTraderObject;
    if (trader != nullptr) {
      // Noted right before the call (after a query's wait for its turn, in which the UI thread
      // runs its messages and may send TradeCore's own queries).
      const auto send = [&] {
        session_.NoteRequestId(requestId);
        if (wait == AnswerWait::Always) {
          query_.AwaitRequest(requestId);
        } else if (wait == AnswerWait::InQuery) {
          query_.NoteRequest(requestId);
        }
        return (trader->*request)(record, requestId);
      };
      if constexpr (kIsQuery<Record>) {
        result = pace_.Send(send);
      } else {
        result = send();
      }
    }
    Log(name, requestId, result);
    return result;
  }

  // The log line of a request: its name, id and result, never its contents.
  void Log(const char* name, int requestId, int result) const {
    char line[128];
    std::snprintf(line, sizeof line, "%s RequestID=%d result=%d", name, requestId, result);
    log_.Write(line);
  }

 private:
  Session& session_;
  QuerySession& query_;
  QueryPace& pace_;
  OrderLog& log_;
};

}  // namespace tradecore
