#pragma once
// How the option sink reads product, expiry month, strike price and option type out of an
// option's instrument and code texts for the order and trade records it builds. Pure: no state,
// no allocation.
#include <string_view>

struct OptionCodeParts {
  bool written = false;       // false: the record's four fields stay empty, OptionsType NUL
  char productId[31] = {};    // at most 30 characters
  char expireMonth[11] = {};  // "20yymm" as read from fixed positions
  double strikePrice = 0;
  char optionsType = '\0';    // the code's character at the split, or 'N' when not split
};

// `instrument`: the text written as InstrumentID; `code`: the text the fields are read from
// (usually the same). Characters past the end of either text read as non-digits.
OptionCodeParts SplitOptionCode(std::string_view instrument, std::string_view code);

// Writes the parts into an order or trade record (ProductID, ExpireMonth, StrikePrice,
// OptionsType); nothing when they were not written.
template <class Record>
void ApplyOptionCode(const OptionCodeParts& parts, Record& record) {
  if (!parts.written) return;
  static_assert(sizeof record.ProductID >= sizeof parts.productId);
  static_assert(sizeof record.ExpireMonth >= sizeof parts.expireMonth);
  for (std::size_t i = 0; i < sizeof parts.productId; ++i) record.ProductID[i] = parts.productId[i];
  for (std::size_t i = 0; i < sizeof parts.expireMonth; ++i) record.ExpireMonth[i] = parts.expireMonth[i];
  record.StrikePrice = parts.strikePrice;
  record.OptionsType = parts.optionsType;
}
