#include "Win32/NumberText.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <system_error>

namespace number_text {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool IsWhiteSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// Whether a decimal number whose magnitude is beyond double (`digits`: its digits, point and
// exponent, no sign) is too large rather than too small: its first significant digit's power of
// ten is above 0.
bool TooLarge(std::string_view digits) {
  std::int64_t power = 0;
  bool point = false;
  bool significant = false;
  std::size_t i = 0;
  for (; i < digits.size() && (IsDigit(digits[i]) || digits[i] == '.'); ++i) {
    const char c = digits[i];
    if (c == '.') {
      point = true;
    } else if (significant) {
      if (!point) ++power;
    } else if (c != '0' || point) {
      significant = c != '0';
      if (point) --power;  // each place after the point, down to the first significant digit
    }
  }
  if (!significant) return false;
  if (i < digits.size() && (digits[i] == 'e' || digits[i] == 'E')) {
    const std::int64_t exponent = ParseLeadingDecimal<std::int64_t>(digits.substr(i + 1)).value;
    const std::int64_t bound = std::int64_t{1} << 60;
    power += exponent > bound ? bound : (exponent < -bound ? -bound : exponent);
  }
  return power > 0;
}

}  // namespace

ParsedReal ParseLeadingReal(std::string_view text) {
  ParsedReal out;
  std::size_t i = 0;
  while (i < text.size() && IsWhiteSpace(text[i])) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  // from_chars takes no plus sign, and a minus only in the decimal form: the sign is read here.
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) return out;
  const char* const begin = text.data() + i;
  const char* const end = text.data() + text.size();

  // Decimal only: neither a counter nor a user writes a hexadecimal number, so "0x1A" is the
  // number 0 and then other text.
  double value = 0;
  const auto [stop, error] = std::from_chars(begin, end, value);
  if (error == std::errc::invalid_argument || std::isnan(value)) return out;
  if (error == std::errc::result_out_of_range) {
    const bool large = TooLarge(std::string_view(begin, static_cast<std::size_t>(stop - begin)));
    out.saturated = large;
    value = large ? std::numeric_limits<double>::max() : 0.0;
  } else if (std::isinf(value)) {
    out.saturated = true;
    value = std::numeric_limits<double>::max();
  }
  out.value = negative ? -value : value;
  out.hasDigits = true;
  out.consumed = static_cast<std::size_t>(stop - text.data());
  out.complete = stop == end;
  return out;
}

double LeadingReal(std::string_view text) {
  const ParsedReal parsed = ParseLeadingReal(text);
  return parsed.saturated ? 0 : parsed.value;
}

bool ParseDigits(std::string_view text, std::uint64_t max, std::uint64_t& value) {
  // from_chars of an unsigned type takes digits only: no sign, no blanks.
  std::uint64_t result = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, result);
  if (error != std::errc{} || stop != end || result > max) return false;
  value = result;
  return true;
}

bool ParsePlainDecimal(std::string_view text, double& value) {
  int digits = 0;
  int points = 0;
  for (const char c : text) {
    if (IsDigit(c)) {
      ++digits;
    } else if (c == '.') {
      ++points;
    } else {
      return false;
    }
  }
  if (digits == 0 || points > 1) return false;
  double result = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, result, std::chars_format::fixed);
  if (error != std::errc{} || stop != end) return false;
  value = result;
  return true;
}

}  // namespace number_text
