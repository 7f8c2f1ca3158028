#pragma once
// The control face of the Kingstar trader API stand-in, for tests: the shared control face
// (Vendors/Channel/LibraryControl.h) with the shared simulated counter over this library's
// records. The journal keeps one kingstar::RecordedCall per call; callbacks are posted with the
// shared MakeCallback:
//
//   kingstar::Control().Post(&KingstarAPI::CThostFtdcTraderSpi::OnRtnOrder, order);
#include <optional>
#include <string_view>

#include "Vendors/Channel/LibraryControl.h"
#include "Vendors/Channel/QueuedCallback.h"
#include "Vendors/Channel/RecordedCall.h"
#include "Vendors/Channel/SimCounter.h"
#include "Vendors/Kingstar/KsRequests.h"
#include "Win32/FixedText.h"

namespace kingstar {

using RecordedCall = vendor::RecordedCall<CallKind>;
using vendor::MakeCallback;
namespace SimError = vendor::SimError;
using vendor::SimCounterSettings;

// A response information record.
inline CThostFtdcRspInfoField MakeRspInfo(int errorId, std::string_view errorMsg) {
  CThostFtdcRspInfoField info{};
  info.ErrorID = errorId;
  fixed_text::SetText(info.ErrorMsg, errorMsg);
  return info;
}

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
  using QryAccount = CThostFtdcQryTradingAccountField;
  using Account = CThostFtdcTradingAccountField;

  static constexpr CallKind kLogin = CallKind::ReqUserLogin;
  static constexpr CallKind kLogout = CallKind::ReqUserLogout;
  static constexpr CallKind kOrderInsert = CallKind::ReqOrderInsert;
  static constexpr CallKind kOrderAction = CallKind::ReqOrderAction;
  static constexpr CallKind kQryOrder = CallKind::ReqQryOrder;
  static constexpr CallKind kQryTrade = CallKind::ReqQryTrade;
  static constexpr CallKind kQryPosition = CallKind::ReqQryInvestorPosition;
  static constexpr CallKind kQryAccount = CallKind::ReqQryTradingAccount;

  static void AnswerGeneric(vendor::SpiChannel<Spi>& channel, const Call& call,
                            const std::optional<RspInfo>& info);
  static bool IsQuery(CallKind kind);
};

using SimCounter = vendor::SimCounter<SimRecords>;

// What the shared pieces need to know of this library.
struct KsLibrary {
  using Call = RecordedCall;
  using Kind = CallKind;
  using Spi = CThostFtdcTraderSpi;
  using Sim = SimCounter;
  using ResumeType = THOST_TE_RESUME_TYPE;
  static vendor::LibraryControl<KsLibrary>& Control();
};

using KsControl = vendor::LibraryControl<KsLibrary>;

// The one control face of the process.
KsControl& Control();

}  // namespace kingstar

extern template class vendor::SimCounter<kingstar::SimRecords>;
