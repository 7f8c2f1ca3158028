/*
 * Splits an instrument id into product, contract month, option flag and type, and strike. A
 * successful dash split marks an option. The exchange fixes how many year digits come before the
 * final two month digits. The CZCE branch passes only the last year digit to CzceYear together
 * with the trading day.
 */
#include "KsBridge/Kingstar/InstrumentParse.h"

#include <algorithm>
#include <cstdio>

#include "CounterCommon/InstrumentText.h"
#include "Win32/FixedText.h"
#include "Win32/NumberText.h"

KsInstrumentFields ParseInstrument(std::string_view instrumentId, std::string_view exchangeId,
                                   std::string_view tradingDay) {
  KsInstrumentFields out;
  std::string_view underlying = instrumentId;
  std::string_view strike;
  instrument::DashSplit split;
  if (instrument::SplitAtDashes(instrumentId, split)) {
    out.isOption = true;
    underlying = split.underlying;
    strike = split.strike;
    if (!split.optionType.empty()) out.optionsType = split.optionType[0];
  }

  // The product is the underlying without its year and month digits; the year digits follow it,
  // as far as the underlying has characters.
  const std::size_t yearDigits = instrument::YearDigits(exchangeId);
  // Example with two year digits: underlying ab2409 of size 6 gives suffix 4 and productLength 2,
  // so the product is ab, the year text 24 and the month text 09. These are printed as 20 followed
  // by year and month in two digits each.
  const std::size_t suffix = yearDigits == 0 ? 0 : yearDigits + 2;
  const std::size_t productLength = underlying.size() > suffix ? underlying.size() - suffix : 0;
  if (yearDigits > 0) fixed_text::SetText(out.productId, underlying.substr(0, productLength));
  const int year = number_text::LeadingDigits<int>(underlying.substr(std::min(productLength, underlying.size()), yearDigits));
  const int month = underlying.size() >= 2 ? number_text::LeadingDigits<int>(underlying.substr(underlying.size() - 2)) : 0;

  if (exchangeId == instrument::kCzce) {
    std::snprintf(out.contractMonth, sizeof out.contractMonth, "%04d%02d",
                  instrument::CzceYear(year % 10, tradingDay) % 10000, month % 100);
  } else {
    std::snprintf(out.contractMonth, sizeof out.contractMonth, "20%02d%02d", year % 100, month % 100);
  }
  out.strikePrice = strike.empty() ? 0 : instrument::StrikeOf(strike);
  return out;
}
