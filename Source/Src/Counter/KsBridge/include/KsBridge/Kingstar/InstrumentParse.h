#pragma once
// The option and contract fields KsBridge derives from an instrument id and its exchange for the
// client's order, trade and position-detail records:
//
//   IO1306-C-2300 on CFFEX -> option, product IO, 201306, strike 2300, 'C'
//   IF1306 on CFFEX        -> product IF, 201306, strike 0, 'N'
//   SR305 on CZCE          -> product SR, 2023 05 on a trading day of the 2020s
//
// An id with a single '-' splits as the shared rule does (before it, the character after it, the
// rest as strike), so no record is ever dropped for its id. Nothing here allocates.
#include <string_view>

struct KsInstrumentFields {
  bool isOption = false;      // the id holds a '-'
  char productId[31] = {};    // terminated
  char contractMonth[9] = {};  // yyyymm, terminated
  double strikePrice = 0;
  char optionsType = 'N';     // the character after the first '-', or 'N'
};

// `tradingDay` (yyyymmdd) gives a CZCE contract its decade; when it is empty the local date does.
KsInstrumentFields ParseInstrument(std::string_view instrumentId, std::string_view exchangeId,
                                   std::string_view tradingDay);
