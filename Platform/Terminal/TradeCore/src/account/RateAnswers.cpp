// TradeCore's answers to the rate queries: each rate is held, a background query ends (one that
// came back without a rate is not asked again before the next login), a waiting synchronous query
// wakes and the windows registered for position changes hear of it.
#include <string>

#include "TradeCore/src/Core.h"
#include "TradeCore/src/Text.h"
#include "TradeCore/src/account/RateAnswers.h"
#include "TradeCore/src/panel/PanelQueries.h"
#include "TradeCore/src/account/AccountRates.h"
#include "Win32/Window.h"

namespace tradecore {
namespace {

const UINT g_uMsgMarginRateRsp = RegisterWindowMessageA(order_messages::kMsgMarginRateRsp);
const UINT g_uMsgCommissionRateRsp = RegisterWindowMessageA(order_messages::kMsgCommissionRateRsp);

// The product of an instrument id; empty when the instrument is unknown.
std::string ProductOf(const std::string& instrument) {
  CThostFtdcInstrumentFieldEx record{};
  if (instrument.empty() || !PanelQueries::Get().FindRecord(CString(instrument.c_str()), record)) return {};
  return std::string(fixed_text::Text(record.ProductID));
}

// The keys a commission rate is held under: the answered id (a product id or an instrument id),
// the product of that id and the product of the instrument the query asked about.
template <class Store>
void HoldCommission(const char (&answeredID)[35], int requestId, Store store) {
  const std::string answered(fixed_text::Text(answeredID));
  for (const std::string& key :
       {answered, ProductOf(answered), ProductOf(AccountRates::Get().QueriedInstrument(requestId))}) {
    if (!key.empty()) store(key);
  }
}

}  // namespace

void RateAnswers::RateAnswered(int nRequestID, bool bIsLast) {
  if (!bIsLast) return;
  AccountRates::Get().QueryAnswered(nRequestID, false);
  core_.rateQueue.Answered(nRequestID);
  QueryAnswered(nRequestID, true);
}

void RateAnswers::OnRspQryInstrumentCommissionRate(const CThostFtdcInstrumentCommissionRateFieldEx* pRate,
                                                   const CThostFtdcRspInfoFieldEx*, int nRequestID, bool bIsLast) {
  if (pRate != nullptr) {
    HoldCommission(pRate->InstrumentID, nRequestID,
                   [&](const std::string& key) { AccountRates::Get().SetCommission(key, *pRate); });
    AccountRates::Get().RateArrived(nRequestID);
  }
  RateAnswered(nRequestID, bIsLast);
  if (bIsLast) core_.PostToPositionWindows(g_uMsgCommissionRateRsp);
}

void RateAnswers::OnRspQryOptionInstrCommRate(const CThostFtdcOptionInstrCommRateFieldEx* pRate,
                                              const CThostFtdcRspInfoFieldEx*, int nRequestID, bool bIsLast) {
  if (pRate != nullptr) {
    HoldCommission(pRate->InstrumentID, nRequestID,
                   [&](const std::string& key) { AccountRates::Get().SetOptionCommission(key, *pRate); });
    AccountRates::Get().RateArrived(nRequestID);
  }
  RateAnswered(nRequestID, bIsLast);
  if (bIsLast) core_.PostToPositionWindows(g_uMsgCommissionRateRsp);
}

void RateAnswers::OnRspQryInstrumentMarginRate(const CThostFtdcInstrumentMarginRateFieldEx* pRate,
                                               const CThostFtdcRspInfoFieldEx*, int nRequestID, bool bIsLast) {
  if (pRate != nullptr) {
    const std::string answered(fixed_text::Text(pRate->InstrumentID));
    const std::string asked = AccountRates::Get().QueriedInstrument(nRequestID);
    if (!answered.empty()) AccountRates::Get().SetFutMargin(answered, *pRate);
    if (!asked.empty()) AccountRates::Get().SetFutMargin(asked, *pRate);
    AccountRates::Get().RateArrived(nRequestID);
  }
  RateAnswered(nRequestID, bIsLast);
  if (bIsLast) core_.PostToPositionWindows(g_uMsgMarginRateRsp);
}

void RateAnswers::OnRspQryOptionInstrTradeCost(const CThostFtdcOptionInstrTradeCostFieldEx* pCost,
                                               const CThostFtdcRspInfoFieldEx*, int nRequestID, bool bIsLast) {
  if (pCost != nullptr) {
    const std::string answered(fixed_text::Text(pCost->InstrumentID));
    const std::string asked = AccountRates::Get().QueriedInstrument(nRequestID);
    if (!answered.empty()) AccountRates::Get().SetOptMargin(answered, *pCost);
    if (!asked.empty()) AccountRates::Get().SetOptMargin(asked, *pCost);
    AccountRates::Get().RateArrived(nRequestID);
  }
  RateAnswered(nRequestID, bIsLast);
  if (bIsLast) core_.PostToPositionWindows(g_uMsgMarginRateRsp);
}

}  // namespace tradecore
