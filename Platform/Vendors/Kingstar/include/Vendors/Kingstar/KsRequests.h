#pragma once
// The requests of the trader object as one table, and the kinds of call the control face
// records. KS_TRADER_REQUESTS(X) calls X(name, request record, answer callback, is a query) once
// per request; the library's request operations, the journal's kinds and the simulated
// counter's default answers are built from it.
#include <cstddef>

#include "Vendors/Kingstar/KsTraderApi.h"

#define KS_TRADER_REQUESTS(X) \
  X(ReqUserLogin, CThostFtdcReqUserLoginField, OnRspUserLogin, false)\
  X(ReqUserLogout, CThostFtdcUserLogoutField, OnRspUserLogout, false)\
  X(ReqUserPasswordUpdate, CThostFtdcUserPasswordUpdateField, OnRspUserPasswordUpdate, false)\
  X(ReqOrderInsert, CThostFtdcInputOrderField, OnRspOrderInsert, false)\
  X(ReqOrderAction, CThostFtdcInputOrderActionField, OnRspOrderAction, false)\
  X(ReqQryOrder, CThostFtdcQryOrderField, OnRspQryOrder, true)\
  X(ReqQryTrade, CThostFtdcQryTradeField, OnRspQryTrade, true)\
  X(ReqQryInvestorPosition, CThostFtdcQryInvestorPositionField, OnRspQryInvestorPosition, true)\
  X(ReqQryTradingAccount, CThostFtdcQryTradingAccountField, OnRspQryTradingAccount, true)\
  X(ReqQryInvestorPositionDetail, CThostFtdcQryInvestorPositionDetailField, OnRspQryInvestorPositionDetail, true)\
  X(ReqQryInstrument, CThostFtdcQryInstrumentField, OnRspQryInstrument, true)\
  X(ReqQryInstrumentMarginRate, CThostFtdcQryInstrumentMarginRateField, OnRspQryInstrumentMarginRate, true)\
  X(ReqQryInstrumentCommissionRate, CThostFtdcQryInstrumentCommissionRateField, OnRspQryInstrumentCommissionRate, true)\
  X(ReqSettlementInfoConfirm, CThostFtdcSettlementInfoConfirmField, OnRspSettlementInfoConfirm, false)\
  X(ReqQrySettlementInfoConfirm, CThostFtdcQrySettlementInfoConfirmField, OnRspQrySettlementInfoConfirm, true)\
  X(ReqQrySettlementInfo, CThostFtdcQrySettlementInfoField, OnRspQrySettlementInfo, true)\
  X(ReqQryTransferBank, CThostFtdcQryTransferBankField, OnRspQryTransferBank, true)\
  X(ReqQryContractBank, CThostFtdcQryContractBankField, OnRspQryContractBank, true)\
  X(ReqFromBankToFutureByFuture, CThostFtdcReqTransferField, OnRspFromBankToFutureByFuture, false)\
  X(ReqFromFutureToBankByFuture, CThostFtdcReqTransferField, OnRspFromFutureToBankByFuture, false)\
  X(ReqQueryBankAccountMoneyByFuture, CThostFtdcReqQueryAccountField, OnRspQueryBankAccountMoneyByFuture, false)\
  X(ReqQryTransferSerial, CThostFtdcQryTransferSerialField, OnRspQryTransferSerial, true)\
  X(ReqQryExecOrder, CThostFtdcQryExecOrderField, OnRspQryExecOrder, true)\
  X(ReqExecOrderInsert, CThostFtdcInputExecOrderField, OnRspExecOrderInsert, false)\
  X(ReqExecOrderAction, CThostFtdcInputExecOrderActionField, OnRspExecOrderAction, false)

namespace kingstar {

// The library's own code names the vendor's records unqualified.
using namespace KingstarAPI;

// Every call the control face records: the object's life, then one kind per request.
enum class CallKind : int {
  Create,
  RegisterSpi,
  SubscribePublicTopic,
  SubscribePrivateTopic,
  RegisterFront,
  Init,
  Release,
#define KS_REQUEST_KIND(name, record, answer, query) name,
  KS_TRADER_REQUESTS(KS_REQUEST_KIND)
#undef KS_REQUEST_KIND
};

inline constexpr std::size_t kRequestCount = 0
#define KS_REQUEST_COUNT(name, record, answer, query) +1
    KS_TRADER_REQUESTS(KS_REQUEST_COUNT)
#undef KS_REQUEST_COUNT
    ;
static_assert(kRequestCount == 25, "the adapter calls 25 requests");

// The name of a kind, as in "ReqQryOrder" or "Init".
const char* CallKindName(CallKind kind);

}  // namespace kingstar
