#pragma once
// One queued callback: a callback of CThostFtdcTraderSpi together with its arguments. Record
// pointer arguments are given as a record (copied), a pointer to a record (copied, or null) or
// nullptr; the queued callback owns its copies and passes pointers to them, valid during the
// call only. Other arguments (request id, last flag, reason) are kept by value.
//
//   MakeCallback(&CThostFtdcTraderSpi::OnRtnOrder, order)
//   MakeCallback(&CThostFtdcTraderSpi::OnRspQryOrder, nullptr, MakeRspInfo(0, ""), 7, true)
//   MakeCallback(&CThostFtdcTraderSpi::OnFrontDisconnected, 0x1001)
#include <cstddef>
#include <functional>
#include <optional>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>

#include "Vendors/Ctp/CtpText.h"
#include "Vendors/Ctp/CtpTraderApi.h"

namespace ctp {

using QueuedCallback = std::function<void(CThostFtdcTraderSpi&)>;

namespace detail {

template <typename Param>
struct CallbackArg {
  using Stored = std::decay_t<Param>;
  template <typename Arg>
  static Stored Store(Arg&& arg) {
    return static_cast<Stored>(std::forward<Arg>(arg));
  }
  static Stored Pass(Stored& stored) { return stored; }
};

template <typename Record>
struct CallbackArg<Record*> {
  using Stored = std::optional<Record>;
  static Stored Store(const Record& record) { return record; }
  static Stored Store(const Record* record) { return record ? Stored(*record) : Stored(); }
  static Stored Store(std::nullptr_t) { return Stored(); }
  static Stored Store(const std::optional<Record>& record) { return record; }
  static Record* Pass(Stored& stored) { return stored ? &*stored : nullptr; }
};

}  // namespace detail

template <typename... Params, typename... Args>
QueuedCallback MakeCallback(void (CThostFtdcTraderSpi::*callback)(Params...), Args&&... args) {
  static_assert(sizeof...(Params) == sizeof...(Args), "give one argument per parameter of the callback");
  auto stored = std::make_tuple(detail::CallbackArg<Params>::Store(std::forward<Args>(args))...);
  return [callback, stored = std::move(stored)](CThostFtdcTraderSpi& spi) mutable {
    [&]<std::size_t... I>(std::index_sequence<I...>) {
      (spi.*callback)(detail::CallbackArg<Params>::Pass(std::get<I>(stored))...);
    }
    (std::index_sequence_for<Params...>{});
  };
}

// A response information record.
inline CThostFtdcRspInfoField MakeRspInfo(int errorId, std::string_view errorMsg) {
  CThostFtdcRspInfoField info{};
  info.ErrorID = errorId;
  SetText(info.ErrorMsg, errorMsg);
  return info;
}

}  // namespace ctp
