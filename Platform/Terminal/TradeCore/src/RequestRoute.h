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
template <class Record, class... Records>
inline constexpr bool kIsOneOf = (std::is_same_v<Record, Records> || ...);
template <class Record>
inline constexpr bool kIsQuery = kIsOneOf<Record,
    CThostFtdcQryOrderFieldEx, CThostFtdcQryTradeFieldEx, CThostFtdcQryInvestorPositionFieldEx,
    CThostFtdcQryInvestorPositionCombineDetailFieldEx, CThostFtdcQryTradingAccountFieldEx,
    CThostFtdcQryInvestorPositionDetailFieldEx, CThostFtdcQryInstrumentFieldEx,
    CThostFtdcQrySettlementInfoConfirmFieldEx, CThostFtdcQrySettlementInfoFieldEx,
    CThostFtdcQryTransferBankFieldEx, CThostFtdcQryContractBankFieldEx, CThostFtdcQryTransferSerialFieldEx,
    CThostFtdcQryAccountregisterFieldEx, CThostFtdcQryExecOrderFieldEx, CThostFtdcQryNoticeFieldEx,
    CThostFtdcQryTradingNoticeFieldEx, CThostFtdcQryInstrumentMarginRateFieldEx,
    CThostFtdcQryInstrumentCommissionRateFieldEx, CThostFtdcQryOptionInstrCommRateFieldEx,
    CThostFtdcQryBrokerTradingParamsFieldEx, CThostFtdcQryOptionInstrTradeCostFieldEx,
    CThostFtdcQryForQuoteFieldEx, CThostFtdcQryParkedOrderFieldEx, CThostFtdcQryParkedOrderActionFieldEx,
    CThostFtdcQryInvestorFieldEx, CThostFtdcQryCFMMCTradingAccountKeyFieldEx, CReqExpendableCvdStkFieldEx,
    CReqQryCanWithdrawOrderFieldEx, CReqStkStatementFieldEx>;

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
