#pragma once
// One queued callback: a callback of a callback interface together with its arguments. Record
// pointer arguments are given as a record (copied), a pointer to a record (copied, or null) or
// nullptr; the queued callback owns its copies and passes pointers to them, valid during the
// call only. Other arguments (request id, last flag, reason, counts) are kept by value. The
// callback's own return value is recorded by the caller's wrapper if it wants it.
#include <cstddef>
#include <functional>
#include <optional>
#include <tuple>
#include <type_traits>
#include <utility>

namespace vendor {

namespace detail {

template <typename Param>
struct CallbackArg {
  using Stored = std::decay_t<Param>;
  template <typename Arg>
  static Stored Store(Arg&& arg) {
    return static_cast<Stored>(std::forward<Arg>(arg));
  }
  // By reference, so that a parameter taken by reference (a list of records) sees the kept copy.
  static Stored& Pass(Stored& stored) { return stored; }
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

namespace detail {

template <typename Spi, typename Result, typename... Params, typename... Args>
auto BindCallback(Result (Spi::*callback)(Params...), Args&&... args) {
  static_assert(sizeof...(Params) == sizeof...(Args), "give one argument per parameter of the callback");
  auto stored = std::make_tuple(CallbackArg<Params>::Store(std::forward<Args>(args))...);
  return [callback, stored = std::move(stored)](Spi& spi) mutable -> Result {
    return [&]<std::size_t... I>(std::index_sequence<I...>) -> Result {
      return (spi.*callback)(CallbackArg<Params>::Pass(std::get<I>(stored))...);
    }
    (std::index_sequence_for<Params...>{});
  };
}

}  // namespace detail

template <typename Spi, typename Result, typename... Params, typename... Args>
std::function<void(Spi&)> MakeCallback(Result (Spi::*callback)(Params...), Args&&... args) {
  return detail::BindCallback(callback, std::forward<Args>(args)...);
}

// As MakeCallback, for a caller that wants the callback's own return value.
template <typename Spi, typename Result, typename... Params, typename... Args>
std::function<Result(Spi&)> MakeResultCallback(Result (Spi::*callback)(Params...), Args&&... args) {
  return detail::BindCallback(callback, std::forward<Args>(args)...);
}

}  // namespace vendor
