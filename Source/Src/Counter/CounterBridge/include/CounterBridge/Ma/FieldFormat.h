#pragma once
// Bounded formatting for the option sink: numbers written into fixed client fields and the
// settlement statement's text. A format is a constant of the program checked against its
// arguments when the program is built (CounterCommon/LogFormat.h); what does not fit is cut.
#include <cstddef>

#include "CounterCommon/LogFormat.h"

namespace jzfmt {

// Appends `format` filled in with `args` to `out`; what does not fit is dropped.
template <class... Args>
void Append(apilog::LineBuffer& out, apilog::LogFormat<Args...> format, const Args&... args) {
  const apilog::Arg packed[] = {apilog::MakeArg(args)..., apilog::Arg{}};
  apilog::AppendFormatted(out, format.view(), packed, sizeof...(Args));
}

// Writes `format` filled in with `args` into a fixed text field, cut to its width less one and
// terminated: "%I64d" of a code, "%09d" of an order number, "%d" of a date.
template <std::size_t N, class... Args>
void FormatField(char (&field)[N], apilog::LogFormat<Args...> format, const Args&... args) {
  static_assert(N > 0);
  apilog::LineBuffer out(field, N - 1);
  Append(out, format, args...);
  field[out.size()] = '\0';
}

}  // namespace jzfmt
