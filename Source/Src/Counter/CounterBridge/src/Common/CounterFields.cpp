/*
 * Translates counter codes into client record fields: business and action codes into direction,
 * offset, hedge, price type and time condition, board codes into exchange ids, and currency codes
 * into names. Results go through caller pointers, and an input that no case matches leaves those
 * outputs as the caller set them, the hedge flag aside. CopyTextBounded trims text to a byte limit
 * without splitting a lead byte (0x81 to 0xFE) from the byte after it.
 */
#include "CounterBridge/Common/CounterFields.h"

#include <cstring>

#include "CounterBridge/OrderStatus.h"

// Hedge is set to '5' before any lookup, so every call writes it. Codes 406 and 407 write only the
// offset, and any code absent from kRows leaves direction and offset untouched.
void BizToDirectionOffset(int stkBiz, int stkBizAction, char* direction, char* offsetFlag,
                          char* hedgeFlag) {
  struct Row {
    int biz;
    char direction, offset, hedge;
  };
  static constexpr Row kRows[] = {
      {100, '0', '0', '5'}, {101, '1', '1', '5'}, {400, '0', '0', '5'}, {401, '1', '1', '5'},
      {402, '1', '0', '5'}, {403, '0', '1', '5'}, {404, '1', '0', '4'}, {405, '0', '1', '4'},
  };
  *hedgeFlag = '5';
  if (stkBiz == 406 || stkBiz == 407) {
    *offsetFlag = stkBizAction == 101 ? '8' : '7';
    return;
  }
  for (const Row& row : kRows) {
    if (row.biz != stkBiz) continue;
    *direction = row.direction;
    *offsetFlag = row.offset;
    *hedgeFlag = row.hedge;
    return;
  }
}

void BizActionToPriceType(int stkBizAction, char* orderPriceType, char* timeCondition) {
  switch (stkBizAction) {
    case 120: case 123: case 124: case 133: case 134:
      *orderPriceType = '1';
      *timeCondition = '1';
      break;
    case 121: case 122: case 125:
      *orderPriceType = '1';
      *timeCondition = '7';
      break;
    case 130: case 132:
      *orderPriceType = '2';
      *timeCondition = '3';
      break;
    case 131:
      *orderPriceType = '2';
      *timeCondition = '1';
      break;
    // Any other action writes neither output.
    default:
      break;
  }
}

char CounterStatusToOrderStatus(char counterStatus) { return order_status::OfCounterCode(counterStatus); }

void BoardToExchangeID(const char* board, char* exchangeId) {
  struct Row {
    const char* board;
    const char* exchange;
  };
  static constexpr Row kRows[] = {{"00", "SZE"}, {"01", "SZE"}, {"02", "GZGS"}, {"05", "SZE"},
                                  {"10", "SSE"}, {"11", "SSE"}, {"15", "SSE"}};
  // A null or unmatched board writes nothing. A match copies the name with its NUL, so exchangeId
  // needs at least five bytes.
  if (!board) return;
  for (const Row& row : kRows) {
    if (std::strcmp(board, row.board) != 0) continue;
    std::memcpy(exchangeId, row.exchange, std::strlen(row.exchange) + 1);
    return;
  }
}

const char* CurrencyName(char currency) {
  switch (currency) {
    case '0': return "CNY";
    case '1': return "HKD";
    case '2': return "USD";
    default: return "RMB";
  }
}

void CopyTextBounded(const char* source, char* dest, int limit) {
  if (limit < 0) limit = 0;
  const auto bound = static_cast<std::size_t>(limit);
  const std::size_t length = std::strlen(source);
  if (length < bound) {
    std::memcpy(dest, source, length + 1);
    return;
  }
  // A lead byte with any non-NUL byte after it is one character, even when the second byte is
  // below 0x80; the walk never reads past the source's NUL since length >= bound.
  const auto isLead = [](unsigned char c) { return c >= 0x81 && c <= 0xFE; };
  std::size_t position = 0;
  while (position < bound) {
    const bool pair = isLead(static_cast<unsigned char>(source[position])) && source[position + 1] != '\0';
    position += pair ? 2 : 1;
  }
  // Example: limit 4 and source "abc" followed by a lead byte and its partner. Position runs 0, 1,
  // 2, 3 and then jumps to 5, so copied is 3 and the pair is left out whole. dest needs limit+1
  // bytes.
  const std::size_t copied = position == bound ? bound : bound - 1;
  std::memcpy(dest, source, copied);
  dest[copied] = '\0';
}
