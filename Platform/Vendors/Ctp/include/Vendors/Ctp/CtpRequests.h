/*
 * Keeps one table of the trader object's requests and derives compile-time facts from it. The
 * CallKind enum lists the object's life calls first and then one kind per table row, in table
 * order. kRequestCount counts the rows, and a static_assert pins that count at 44. IsRequest
 * separates the two groups by comparing a kind's value with Release, so every life kind must stay
 * at or before Release and every request after it. CallKindName maps a kind back to its name.
 */
#pragma once
// The requests of the trader object as one table, and the kinds of call the control face
// records. CTP_TRADER_REQUESTS(X) calls X(name, request record, answer callback, is a query)
// once per request; the library builds its request operations, the journal's kinds and the
// simulated counter's default answers from it, so the three cannot drift apart.
#include <cstddef>

#include "Vendors/Ctp/CtpTraderApi.h"

// Each row holds a request name, its request record, its answer callback, and whether it is a
// query. Row order matters because it fixes each request's CallKind value, so reordering rows
// renumbers the kinds. The fourth column, not the name, marks a query:
// ReqQueryCFMMCTradingAccountToken is true while ReqQueryBankAccountMoneyByFuture is false. The
// two bank transfer rows share CThostFtdcReqTransferField, so only the name tells them apart. Each
// row continues with a backslash, so a comment placed inside the macro would end it.
#define CTP_TRADER_REQUESTS(X)                                                                               \
  X(ReqUserLogin, CThostFtdcReqUserLoginField, OnRspUserLogin, false)                                        \
  X(ReqUserLogout, CThostFtdcUserLogoutField, OnRspUserLogout, false)                                        \
  X(ReqUserPasswordUpdate, CThostFtdcUserPasswordUpdateField, OnRspUserPasswordUpdate, false)                \
  X(ReqTradingAccountPasswordUpdate, CThostFtdcTradingAccountPasswordUpdateField,                            \
    OnRspTradingAccountPasswordUpdate, false)                                                                \
  X(ReqOrderInsert, CThostFtdcInputOrderField, OnRspOrderInsert, false)                                      \
  X(ReqOrderAction, CThostFtdcInputOrderActionField, OnRspOrderAction, false)                                \
  X(ReqParkedOrderInsert, CThostFtdcParkedOrderField, OnRspParkedOrderInsert, false)                         \
  X(ReqParkedOrderAction, CThostFtdcParkedOrderActionField, OnRspParkedOrderAction, false)                   \
  X(ReqRemoveParkedOrder, CThostFtdcRemoveParkedOrderField, OnRspRemoveParkedOrder, false)                   \
  X(ReqRemoveParkedOrderAction, CThostFtdcRemoveParkedOrderActionField, OnRspRemoveParkedOrderAction, false) \
  X(ReqExecOrderInsert, CThostFtdcInputExecOrderField, OnRspExecOrderInsert, false)                          \
  X(ReqExecOrderAction, CThostFtdcInputExecOrderActionField, OnRspExecOrderAction, false)                    \
  X(ReqForQuoteInsert, CThostFtdcInputForQuoteField, OnRspForQuoteInsert, false)                             \
  X(ReqSettlementInfoConfirm, CThostFtdcSettlementInfoConfirmField, OnRspSettlementInfoConfirm, false)       \
  X(ReqQryOrder, CThostFtdcQryOrderField, OnRspQryOrder, true)                                               \
  X(ReqQryTrade, CThostFtdcQryTradeField, OnRspQryTrade, true)                                               \
  X(ReqQryInvestorPosition, CThostFtdcQryInvestorPositionField, OnRspQryInvestorPosition, true)              \
  X(ReqQryTradingAccount, CThostFtdcQryTradingAccountField, OnRspQryTradingAccount, true)                    \
  X(ReqQryInvestor, CThostFtdcQryInvestorField, OnRspQryInvestor, true)                                      \
  X(ReqQryInstrumentMarginRate, CThostFtdcQryInstrumentMarginRateField, OnRspQryInstrumentMarginRate, true)  \
  X(ReqQryInstrumentCommissionRate, CThostFtdcQryInstrumentCommissionRateField,                              \
    OnRspQryInstrumentCommissionRate, true)                                                                  \
  X(ReqQryInstrument, CThostFtdcQryInstrumentField, OnRspQryInstrument, true)                                \
  X(ReqQrySettlementInfo, CThostFtdcQrySettlementInfoField, OnRspQrySettlementInfo, true)                    \
  X(ReqQryTransferBank, CThostFtdcQryTransferBankField, OnRspQryTransferBank, true)                          \
  X(ReqQryInvestorPositionDetail, CThostFtdcQryInvestorPositionDetailField, OnRspQryInvestorPositionDetail,  \
    true)                                                                                                    \
  X(ReqQryNotice, CThostFtdcQryNoticeField, OnRspQryNotice, true)                                            \
  X(ReqQrySettlementInfoConfirm, CThostFtdcQrySettlementInfoConfirmField, OnRspQrySettlementInfoConfirm,     \
    true)                                                                                                    \
  X(ReqQryInvestorPositionCombineDetail, CThostFtdcQryInvestorPositionCombineDetailField,                    \
    OnRspQryInvestorPositionCombineDetail, true)                                                             \
  X(ReqQryCFMMCTradingAccountKey, CThostFtdcQryCFMMCTradingAccountKeyField, OnRspQryCFMMCTradingAccountKey,  \
    true)                                                                                                    \
  X(ReqQryOptionInstrTradeCost, CThostFtdcQryOptionInstrTradeCostField, OnRspQryOptionInstrTradeCost, true)  \
  X(ReqQryOptionInstrCommRate, CThostFtdcQryOptionInstrCommRateField, OnRspQryOptionInstrCommRate, true)     \
  X(ReqQryExecOrder, CThostFtdcQryExecOrderField, OnRspQryExecOrder, true)                                   \
  X(ReqQryForQuote, CThostFtdcQryForQuoteField, OnRspQryForQuote, true)                                      \
  X(ReqQryTransferSerial, CThostFtdcQryTransferSerialField, OnRspQryTransferSerial, true)                    \
  X(ReqQryAccountregister, CThostFtdcQryAccountregisterField, OnRspQryAccountregister, true)                 \
  X(ReqQryContractBank, CThostFtdcQryContractBankField, OnRspQryContractBank, true)                          \
  X(ReqQryParkedOrder, CThostFtdcQryParkedOrderField, OnRspQryParkedOrder, true)                             \
  X(ReqQryParkedOrderAction, CThostFtdcQryParkedOrderActionField, OnRspQryParkedOrderAction, true)           \
  X(ReqQryTradingNotice, CThostFtdcQryTradingNoticeField, OnRspQryTradingNotice, true)                       \
  X(ReqQryBrokerTradingParams, CThostFtdcQryBrokerTradingParamsField, OnRspQryBrokerTradingParams, true)     \
  X(ReqQueryCFMMCTradingAccountToken, CThostFtdcQueryCFMMCTradingAccountTokenField,                          \
    OnRspQueryCFMMCTradingAccountToken, true)                                                                \
  X(ReqFromBankToFutureByFuture, CThostFtdcReqTransferField, OnRspFromBankToFutureByFuture, false)           \
  X(ReqFromFutureToBankByFuture, CThostFtdcReqTransferField, OnRspFromFutureToBankByFuture, false)           \
  X(ReqQueryBankAccountMoneyByFuture, CThostFtdcReqQueryAccountField, OnRspQueryBankAccountMoneyByFuture,    \
    false)

namespace ctp {

// Every call the control face records: the object's life, then one kind per request.
enum class CallKind : int {
  // The life kinds take values 0 through 6, Create through Release. A new life kind must go before
  // Release or IsRequest will count it as a request; placing it before Release also shifts every
  // request value up by one.
  Create,
  RegisterSpi,
  SubscribePublicTopic,
  SubscribePrivateTopic,
  RegisterFront,
  Init,
  Release,
// The macro expands each row to its name and a comma, so requests follow Release in table order.
// ReqUserLogin gets 7, ReqQryOrder, the fifteenth row, gets 21, and the last row,
// ReqQueryBankAccountMoneyByFuture, gets 50. The trailing comma after the last name is legal in an
// enum.
#define CTP_REQUEST_KIND(name, record, answer, query) name,
  CTP_TRADER_REQUESTS(CTP_REQUEST_KIND)
#undef CTP_REQUEST_KIND
};

// The macro expands each row to "+1", so the initializer reads 0 +1 +1 … and sums to the row count
// at compile time. Adding or removing a row changes the count without other edits.
inline constexpr std::size_t kRequestCount = 0
#define CTP_REQUEST_COUNT(name, record, answer, query) +1
    CTP_TRADER_REQUESTS(CTP_REQUEST_COUNT)
#undef CTP_REQUEST_COUNT
    ;
// The build stops here when a row is added or removed, so a table change cannot pass unnoticed;
// both the number and the message need updating together.
static_assert(kRequestCount == 44, "the adapters call 44 requests");

// The name of a kind, as in "ReqQryOrder" or "Init".
const char* CallKindName(CallKind kind);

// True for the 44 requests, false for the calls of the object's life.
constexpr bool IsRequest(CallKind kind) { return static_cast<int>(kind) > static_cast<int>(CallKind::Release); }

}  // namespace ctp
