#pragma once
// Texts the counters read from the reserved block of the order and trade query records
// (Reserved93, from offset 93, where the CTP records keep their time range): each at a named
// record offset, cut to its width less one and zero-filled to its width.
#include <cstddef>
#include <cstring>

#include "CounterBridge/ThostFtdcTraderApiEx.h"

namespace tradedesk {

struct ReservedText {
  std::size_t offset;  // from the record's start
  std::size_t width;   // with the terminator
};

// The trade query's date range, "yyyymmdd", and the text after it.
inline constexpr ReservedText kQueryStartDate{93, 9};
inline constexpr ReservedText kQueryEndDate{102, 9};
inline constexpr ReservedText kTradeQueryAfterDates{111, 9};
// The order query's date range, "yyyymmdd" (the trading day for the day's orders), and the text
// after it, which the counter wants as "0".
inline constexpr ReservedText kOrderQueryStartDate{112, 9};
inline constexpr ReservedText kOrderQueryEndDate{121, 9};
inline constexpr ReservedText kOrderQueryFurther{130, 2};

// Writes `text` into `field` of the query record's reserved block.
template <class Query>
void SetReservedText(Query& query, ReservedText field, const char* text) {
  static_assert(offsetof(Query, Reserved93) == 93);
  constexpr std::size_t kBlock = sizeof query.Reserved93;
  if (field.offset < 93 || field.offset - 93 + field.width > kBlock || field.width == 0) return;
  char* at = query.Reserved93 + (field.offset - 93);
  std::memset(at, 0, field.width);
  std::memcpy(at, text, strnlen(text, field.width - 1));
}

}  // namespace tradedesk
