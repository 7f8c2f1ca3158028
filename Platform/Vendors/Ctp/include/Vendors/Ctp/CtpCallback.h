#pragma once
// Queued callbacks of CThostFtdcTraderSpi, built with the shared MakeCallback. Record
// pointer arguments are given as a record (copied), a pointer to a record (copied, or null) or
// nullptr; the queued callback owns its copies and passes pointers to them, valid during the
// call only. Other arguments (request id, last flag, reason) are kept by value.
//
//   MakeCallback(&CThostFtdcTraderSpi::OnRtnOrder, order)
//   MakeCallback(&CThostFtdcTraderSpi::OnRspQryOrder, nullptr, MakeRspInfo(0, ""), 7, true)
//   MakeCallback(&CThostFtdcTraderSpi::OnFrontDisconnected, 0x1001)
#include <functional>
#include <string_view>

#include "Vendors/Channel/QueuedCallback.h"

#include "Vendors/Ctp/CtpText.h"
#include "Vendors/Ctp/CtpTraderApi.h"

namespace ctp {

using QueuedCallback = std::function<void(CThostFtdcTraderSpi&)>;

using vendor::MakeCallback;

// A response information record.
inline CThostFtdcRspInfoField MakeRspInfo(int errorId, std::string_view errorMsg) {
  CThostFtdcRspInfoField info{};
  info.ErrorID = errorId;
  SetText(info.ErrorMsg, errorMsg);
  return info;
}

}  // namespace ctp
