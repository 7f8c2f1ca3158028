#include "Win32/NumberText.h"

#include <charconv>
#include <cmath>
#include <system_error>

namespace number_text {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool IsWhiteSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

}  // namespace

double LeadingReal(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && IsWhiteSpace(text[i])) ++i;
  // from_chars takes a minus sign but not a plus; a plus before a minus is no number.
  if (i < text.size() && text[i] == '+') {
    ++i;
    if (i < text.size() && text[i] == '-') return 0;
  }
  double value = 0;
  const auto [stop, error] = std::from_chars(text.data() + i, text.data() + text.size(), value);
  if (error != std::errc{} || !std::isfinite(value)) return 0;
  return value;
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
