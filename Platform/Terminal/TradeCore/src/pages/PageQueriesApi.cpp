// The functions of PageQueries.h and StrategyOrders.h, and TradeCore's answers to the page
// queries.
#include <algorithm>
#include <tuple>

#include "TradeCore/PageQueries.h"
#include "TradeCore/StrategyOrders.h"
#include "TradeCore/src/Core.h"
#include "TradeCore/src/RequestForward.h"
#include "TradeCore/src/pages/PageAnswers.h"
#include "TradeCore/src/pages/PageLists.h"
#include "TradeCore/src/panel/PanelData.h"
#include "Win32/FixedText.h"
#include "Win32/NumberText.h"

using tradecore::Core;
using tradecore::JournalCall;
using tradecore::PageLists;

namespace tradecore {

// A function-local static, built on the first call; every page function and query answer below
// shares this one set of lists.
PageLists& PageLists::Get() {
  static PageLists lists;
  return lists;
}

// Empties the three answer lists and the strategy orders together, so no page reads rows or orders
// left over from before the reset.
void PageLists::Reset() {
  quotes.Reset();
  statement.Reset();
  parkedOrders.Reset();
  strategyOrders.Clear();
}

// Returns a vector by value, so the caller's result does not change when
// Order_vSetOptionStrategyOrder adds an order later.
std::vector<COrderPriceAgent> StrategyOrders() { return PageLists::Get().strategyOrders.Copy(); }

// The response info parameter is unnamed and never read, so an error answer goes through Take and
// QueryAnswered like any other. The row, the request id and the last flag go to the list first,
// then to the answer area's bookkeeping.
void PageAnswers::OnRspQryForQuote(const CThostFtdcForQuoteFieldEx* pForQuote, const CThostFtdcRspInfoFieldEx*,
                                   int nRequestID, bool bIsLast) {
  PageLists::Get().quotes.Take(nRequestID, pForQuote, bIsLast);
  QueryAnswered(nRequestID, bIsLast);
}

void PageAnswers::OnRspQryParkedOrder(const CThostFtdcParkedOrderFieldEx* pParkedOrder, const CThostFtdcRspInfoFieldEx*,
                                      int nRequestID, bool bIsLast) {
  PageLists::Get().parkedOrders.Take(nRequestID, pParkedOrder, bIsLast);
  QueryAnswered(nRequestID, bIsLast);
}

void PageAnswers::OnRspQryStatement(const CRspStkStatementFieldEx* pRsp, const CThostFtdcRspInfoFieldEx*,
                                    int nRequestID, bool bIsLast) {
  PageLists::Get().statement.Take(nRequestID, pRsp, bIsLast);
  QueryAnswered(nRequestID, bIsLast);
}

}  // namespace tradecore

void Order_ClearQueryQuoteList() {
  JournalCall(__func__);
  PageLists::Get().quotes.Clear();
}

// ForwardToList sends the query through the trader method given and runs the lambda with the
// request id, so the quote list's Begin records the id whose answers it will accept; the returned
// int is whatever ForwardToList returns.
int Order_ReqQryForQuote(const CThostFtdcQryForQuoteFieldEx* pQryForQuote) {
  TRADECORE_JOURNAL_CALL(int);
  return tradecore::ForwardToList(__func__, pQryForQuote, &CThostFtdcTraderApiEx::ReqQryForQuote,
                                  [](int requestId) { PageLists::Get().quotes.Begin(requestId); });
}

// Assignment replaces everything the caller's vector held with a copy of the list.
void Order_GetQueryQuoteList(std::vector<CThostFtdcForQuoteFieldEx>& quotes) {
  JournalCall(__func__);
  quotes = PageLists::Get().quotes.Copy();
}

// A sort comparator for newest first: it compares date and then time as text, in descending order.
// Two quotes with equal date and time return false both ways, as a strict ordering requires.
bool greater_Quote_InsertTime(const CThostFtdcForQuoteFieldEx& left, const CThostFtdcForQuoteFieldEx& right) {
  return std::make_tuple(fixed_text::Text(left.InsertDate), fixed_text::Text(left.InsertTime)) >
         std::make_tuple(fixed_text::Text(right.InsertDate), fixed_text::Text(right.InsertTime));
}

void Order_ClearStatementOfAccountList() {
  JournalCall(__func__);
  PageLists::Get().statement.Clear();
}

int Order_ReqQryStatement(const CReqStkStatementFieldEx* pReq) {
  TRADECORE_JOURNAL_CALL(int);
  return tradecore::ForwardToList(__func__, pReq, &CThostFtdcTraderApiEx::ReqQryStatement,
                                  [](int requestId) { PageLists::Get().statement.Begin(requestId); });
}

void Order_GetStatementOfAccountList(std::vector<CRspStkStatementFieldEx>& entries) {
  JournalCall(__func__);
  entries = PageLists::Get().statement.Copy();
}

void Order_ClearQueryParkedOrderList() {
  JournalCall(__func__);
  PageLists::Get().parkedOrders.Clear();
}

int Order_ReqQryParkedOrder(const CThostFtdcQryParkedOrderFieldEx* pQryParkedOrder) {
  TRADECORE_JOURNAL_CALL(int);
  return tradecore::ForwardToList(__func__, pQryParkedOrder, &CThostFtdcTraderApiEx::ReqQryParkedOrder,
                                  [](int requestId) { PageLists::Get().parkedOrders.Begin(requestId); });
}

void Order_GetQueryParkedOrderList(std::vector<CThostFtdcParkedOrderFieldEx>& orders) {
  JournalCall(__func__);
  orders = PageLists::Get().parkedOrders.Copy();
}

// Compares the leading integers of the parked order ids instead of their text, so id "10" sorts
// before id "9" in this descending order, whereas a text comparison would put "9" first.
bool greater_ParkedOrder_InsertTime(const CThostFtdcParkedOrderFieldEx& left, const CThostFtdcParkedOrderFieldEx& right) {
  return number_text::LeadingInteger<long long>(fixed_text::Text(left.ParkedOrderID)) >
         number_text::LeadingInteger<long long>(fixed_text::Text(right.ParkedOrderID));
}

// Ascending by instrument, then open date, then trade id; the tuple compares each field only when
// all earlier fields are equal.
bool less_Detail_InstrumentID_InvestorPosition(const CThostFtdcInvestorPositionDetailFieldEx& left,
                                               const CThostFtdcInvestorPositionDetailFieldEx& right) {
  return std::make_tuple(fixed_text::Text(left.InstrumentID), fixed_text::Text(left.OpenDate),
                         fixed_text::Text(left.TradeID)) <
         std::make_tuple(fixed_text::Text(right.InstrumentID), fixed_text::Text(right.OpenDate),
                         fixed_text::Text(right.TradeID));
}

// The caller's vector is cleared first; InstrumentIds already returns the ids sorted.
void Order_GetInstrumentIDVec(std::vector<CString>& instruments) {
  JournalCall(__func__);
  instruments.clear();
  for (const std::string& id : tradecore::PanelData::Get().InstrumentIds()) instruments.emplace_back(id.c_str());
}

// Copies every leg, then uses erase-remove to drop the legs of other strategies; the match is
// exact text, so an empty strategy id keeps only legs whose StrategyID is empty.
std::vector<CombineContract> Order_SearchCombineContractByStrategyID(const CString& strStrategyID) {
  JournalCall(__func__);
  std::vector<CombineContract> legs = tradecore::PanelData::Get().Legs();
  legs.erase(std::remove_if(legs.begin(), legs.end(),
                            [&](const CombineContract& leg) {
                              return fixed_text::Text(leg.StrategyID) != std::string_view(strStrategyID.str());
                            }),
             legs.end());
  return legs;
}

CString Order_GetOpenClose(char cOffsetFlag) {
  JournalCall(__func__);
  static constexpr const char* kTexts[] = {"开仓", "平仓", "强平", "平今", "平昨", "强减", "本地强平"};
  // Only the flags '0' to '6' index the table, so '3' reads kTexts[3]; any other character returns
  // an empty CString rather than reading past the array.
  if (cOffsetFlag < '0' || cOffsetFlag > '6') return CString();
  return kTexts[cOffsetFlag - '0'];
}

// Appended to the list that StrategyOrders() copies out.
void Order_vSetOptionStrategyOrder(const COrderPriceAgent& agent) {
  JournalCall(__func__);
  PageLists::Get().strategyOrders.Add(agent);
}
