#pragma once
// The readings both adapter modules take from an instrument id when they derive the option and
// contract fields of a client record: leading numbers, the year digits of an exchange's contract
// codes, the split of an option id at its dashes and the full year of a one-digit CZCE year.
// Nothing here allocates; the sinks run it for every order return.
#include <cstddef>
#include <string_view>

namespace instrument {

inline constexpr std::string_view kCzce = "CZCE";

// The decimal value at the start of `text`; 0 when it does not start with a number.
double StrikeOf(std::string_view text);

// Digits of the year in a contract code: 2 on CFFEX, SHFE and DCE, 1 on CZCE, none elsewhere.
std::size_t YearDigits(std::string_view exchangeId);

// An option id split at its dashes: the underlying before the first, the option letter after it
// (empty when the id ends there) and the strike text after the last. An id with a single dash
// gives the text before it, the character after it and the rest, so such an id still splits.
struct DashSplit {
  std::string_view underlying;
  std::string_view optionType;  // at most one character
  std::string_view strike;
};
// False, leaving `split` alone, when `id` holds no dash.
bool SplitAtDashes(std::string_view id, DashSplit& split);

// The year of a CZCE contract from its one digit: the decade of `tradingDay` (yyyymmdd), carried
// to the next decade when the digit is below the day's own year digit (on 20191216, SR005 is
// 2020). When `tradingDay` holds fewer than four characters the local date stands in.
int CzceYear(int digit, std::string_view tradingDay);

}  // namespace instrument
