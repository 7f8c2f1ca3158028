/*
 * Helpers for instrument identifiers: reading a strike price from text, how many year digits an
 * exchange's codes carry, splitting an option id at its dashes, and turning a one-digit year into
 * a full year.
 */
#include "CounterCommon/InstrumentText.h"

#include <charconv>
#include <string>

#include "Win32/NumberText.h"
#include "Win32/TimeText.h"

namespace instrument {

// Yields 0 for text that does not start with a number.
double StrikeOf(std::string_view text) {
  double value = 0;
  const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
  return result.ec == std::errc() ? value : 0;
}

std::size_t YearDigits(std::string_view exchangeId) {
  if (exchangeId == "CFFEX" || exchangeId == "SHFE" || exchangeId == "DCE") return 2;
  if (exchangeId == kCzce) return 1;
  return 0;
}

// Example: "m2001-C-2800" gives "m2001", "C" and "2800"; with one dash, as in "IF2001-C2800", the
// strike starts two bytes past it.
bool SplitAtDashes(std::string_view id, DashSplit& split) {
  const std::size_t first = id.find('-');
  if (first == std::string_view::npos) return false;
  const std::size_t last = id.rfind('-');
  const std::size_t strikeFrom = first == last ? first + 2 : last + 1;
  split.underlying = id.substr(0, first);
  split.optionType = id.substr(first + 1, 1);
  split.strike = strikeFrom < id.size() ? id.substr(strikeFrom) : std::string_view();
  return true;
}

// Takes the decade from the trading day's first three digits and moves to the next decade when the
// digit is below the day's fourth digit: with a day starting "2019", digit 9 gives 2019 and digit
// 0 gives 2020.
int CzceYear(int digit, std::string_view tradingDay) {
  std::string today;
  if (tradingDay.size() < 4) {
    today = win32::LocalDateText();
    tradingDay = today;
  }
  const int decade = number_text::LeadingDigits<int>(tradingDay.substr(0, 3));
  const int dayDigit = number_text::LeadingDigits<int>(tradingDay.substr(3, 1));
  return (decade + (digit < dayDigit ? 1 : 0)) * 10 + digit;
}

}  // namespace instrument
