#pragma once
// What the CTP sinks derive from an instrument id and its exchange for the client's order, trade
// and position-detail records: whether it names an option, its underlying contract, option type,
// strike, product code and expiry month.
//
//   IO1709-C-3300 on CFFEX  -> option, underlying IO1709, product IO, 201709, 'C', 3300
//   cu1709 on SHFE          -> future, product cu, 201709, 'N', 0
//   SR709C6000 on CZCE      -> option, underlying SR709, product SR, 201709 (year from the
//                              trading day's decade), 'C', 6000
//
// Nothing here allocates: the sinks run it for every order return.
#include <string_view>

// Which answer asks; they differ in small points only.
enum class InstrumentRuleUse {
  kReturn,          // order and trade returns: product code at most 4 characters
  kOrderQuery,      // as the returns, and a CZCE combination id is flagged instead of parsed
  kPositionDetail,  // product code uncut; empty unless the underlying is longer than its suffix
};

struct InstrumentFields {
  bool isOption = false;       // the option test alone
  bool isCombination = false;  // kOrderQuery only: a CZCE combination id; the rest stays zero
  char productId[32] = {};     // terminated
  char expireMonth[9] = {};    // yyyymm, terminated; empty for a combination
  double strikePrice = 0;
  char optionsType = 0;        // 'C', 'P', ... or 'N' when the id was not split; 0 for a combination
};

// `tradingDay` is the sink's trading day (yyyymmdd); when it is empty the local date stands in.
InstrumentFields DeriveInstrumentFields(std::string_view instrumentId, std::string_view exchangeId,
                                        std::string_view tradingDay, InstrumentRuleUse use);
