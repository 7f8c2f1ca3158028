// The positions page's queries of TradeCore.
#include "PageQueries.h"

#include <vector>

#include "TradeDesk/src/Shared/SyncQuery.h"
#include "TradeCore/PositionQueries.h"
#include "TradeCore/TradeCore.h"
#include "TradeDesk/CommonKeyDefs.h"
#include "Win32/FixedText.h"

namespace positions {
namespace {

// The detail and combination-detail queries: the list was cleared, the busy test is the caller's.
template <typename Record>
bool QueryInvestorList(CWnd& page, int (*request)(const Record*), const char* failedCall, const char* timedOut) {
  Record query{};
  fixed_text::SetText(query.BrokerID, Order_GetBrokerID().str());
  fixed_text::SetText(query.InvestorID, Order_GetUserID().str());
  tradedesk::SyncQuerySteps steps;
  steps.testBusy = false;
  steps.failedCallText = failedCall;
  steps.timedOutText = timedOut;
  return tradedesk::RunSyncQuery(page, steps, [&] { return request(&query); }) == tradedesk::SyncQueryEnd::Answered;
}

}  // namespace

void QueryPositions() { Order_SendReqQryInvestorPosition(); }

bool QueryPositionDetail(CWnd& page) {
  // The held opening trades price the summary too (its average price): a query that fails keeps
  // what was known instead of leaving the list empty.
  std::vector<CThostFtdcInvestorPositionDetailFieldEx> known;
  Order_GetPositionDetailFieldList(known);
  Order_ClearPositionDetailFieldList();
  const bool answered = QueryInvestorList<CThostFtdcQryInvestorPositionDetailFieldEx>(
      page, &Order_ReqQryInvestorPositionDetail, "查询持仓明细失败! \r\n调用查询接口失败! ",
      "查询持仓明细失败! \r\n等待查询应答超时! ");
  if (!answered) Order_RestorePositionDetailFieldList(known);
  return answered;
}

bool QueryPositionCombineDetail(CWnd& page) {
  Order_ClearPositionCombineDetailList();
  return QueryInvestorList<CThostFtdcQryInvestorPositionCombineDetailFieldEx>(
      page, &Order_ReqQryInvestorPositionCombineDetail, "查询组合持仓失败! \r\n调用查询接口失败! ",
      "查询组合持仓失败! \r\n等待查询应答超时! ");
}

}  // namespace positions
