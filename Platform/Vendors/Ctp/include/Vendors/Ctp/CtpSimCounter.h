#pragma once
// The simulated CTP counter behind the trader objects: the shared simulated counter
// (Vendors/Channel/SimCounter.h, which gives its rules) over the CTP records.
#include <optional>

#include "Vendors/Channel/SimCounter.h"
#include "Vendors/Ctp/CtpCall.h"
#include "Vendors/Ctp/CtpSimBank.h"
#include "Vendors/Ctp/CtpTraderApi.h"

namespace ctp {

namespace SimError = vendor::SimError;
using vendor::SimCounterSettings;
using vendor::SimErrorText;
using vendor::SimInstrument;

// The record set the simulated counter reads and writes, with the calls it answers itself.
struct SimRecords {
  using Spi = CThostFtdcTraderSpi;
  using Call = RecordedCall;
  using RspInfo = CThostFtdcRspInfoField;
  using LoginRequest = CThostFtdcReqUserLoginField;
  using LoginAnswer = CThostFtdcRspUserLoginField;
  using Logout = CThostFtdcUserLogoutField;
  using InputOrder = CThostFtdcInputOrderField;
  using InputOrderAction = CThostFtdcInputOrderActionField;
  using Order = CThostFtdcOrderField;
  using Trade = CThostFtdcTradeField;
  using QryOrder = CThostFtdcQryOrderField;
  using QryTrade = CThostFtdcQryTradeField;
  using QryPosition = CThostFtdcQryInvestorPositionField;
  using Position = CThostFtdcInvestorPositionField;
  using QryPositionDetail = CThostFtdcQryInvestorPositionDetailField;
  using PositionDetail = CThostFtdcInvestorPositionDetailField;
  using QryAccount = CThostFtdcQryTradingAccountField;
  using Account = CThostFtdcTradingAccountField;
  using InputExecOrder = CThostFtdcInputExecOrderField;
  using InputExecOrderAction = CThostFtdcInputExecOrderActionField;
  using ExecOrder = CThostFtdcExecOrderField;
  using QryExecOrder = CThostFtdcQryExecOrderField;
  using UserPasswordUpdate = CThostFtdcUserPasswordUpdateField;
  using AccountPasswordUpdate = CThostFtdcTradingAccountPasswordUpdateField;
  using QrySettlement = CThostFtdcQrySettlementInfoField;
  using Settlement = CThostFtdcSettlementInfoField;

  static constexpr CallKind kLogin = CallKind::ReqUserLogin;
  static constexpr CallKind kLogout = CallKind::ReqUserLogout;
  static constexpr CallKind kOrderInsert = CallKind::ReqOrderInsert;
  static constexpr CallKind kOrderAction = CallKind::ReqOrderAction;
  static constexpr CallKind kQryOrder = CallKind::ReqQryOrder;
  static constexpr CallKind kQryTrade = CallKind::ReqQryTrade;
  static constexpr CallKind kQryPosition = CallKind::ReqQryInvestorPosition;
  static constexpr CallKind kQryPositionDetail = CallKind::ReqQryInvestorPositionDetail;
  static constexpr CallKind kQryAccount = CallKind::ReqQryTradingAccount;
  static constexpr CallKind kExecOrderInsert = CallKind::ReqExecOrderInsert;
  static constexpr CallKind kExecOrderAction = CallKind::ReqExecOrderAction;
  static constexpr CallKind kQryExecOrder = CallKind::ReqQryExecOrder;
  static constexpr CallKind kUserPasswordUpdate = CallKind::ReqUserPasswordUpdate;
  static constexpr CallKind kAccountPasswordUpdate = CallKind::ReqTradingAccountPasswordUpdate;
  static constexpr CallKind kQrySettlement = CallKind::ReqQrySettlementInfo;

  // The one answer of a request of the table (vendor::AnswerOnce).
  static void AnswerGeneric(vendor::SpiChannel<Spi>& channel, const Call& call,
                            const std::optional<RspInfo>& info);
  static bool IsQuery(CallKind kind);
  // What the counter charges for a trade, from its rate table (Vendors/Ctp/CtpSimRates.h; an
  // option's from the option table): the ratio by money of the turnover and the ratio by volume a
  // lot, at the open rates for an open, for a close at the close-today rates for the `closedToday`
  // lots that close positions of the trading day and at the close rates for the rest. Nothing for
  // an instrument the table has no row for.
  static double Commission(const Trade& trade, bool option, int volumeMultiple, int closedToday);

  // The bank side and the notices, with state of their own per counter.
  using Bank = SimBank;
};

using SimCounter = vendor::SimCounter<SimRecords>;

}  // namespace ctp

extern template class vendor::SimCounter<ctp::SimRecords>;
