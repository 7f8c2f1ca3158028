#pragma once
// The one place numbers are read from text, in two kinds.
//
// Lenient, for texts from files and from the counters (error codes in err_msg.ini, the MaxOrderRef
// of a login answer, a front's port, amounts and prices in answers, numbers in the updater's
// configuration): leading white space, an optional sign, then the number up to the first other
// character; no number reads as 0. A value beyond the type's range gives the nearest limit
// instead of undefined behaviour, and the caller learns whether there were digits and whether
// anything followed them.
//
// Strict, for what a user types and for what the system's own records write: the whole text must
// be the number, or nothing is read.
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string_view>
#include <type_traits>

#include "Win32/FixedText.h"

namespace number_text {

template <class Int>
struct ParsedDecimal {
  Int value = 0;
  bool hasDigits = false;
  bool saturated = false;    // the digits stood for a value out of range
  std::size_t consumed = 0;  // bytes up to the last digit; 0 without digits
  bool complete = false;     // digits were found and nothing but the end of the text follows
};

// Reads at most `maxLength` bytes of `text`, stopping at a NUL; a null text reads as empty.
template <class Int>
ParsedDecimal<Int> ParseLeadingDecimal(const char* text, std::size_t maxLength) {
  static_assert(std::is_integral_v<Int> && std::is_signed_v<Int>, "signed integers only");
  using Unsigned = std::make_unsigned_t<Int>;
  ParsedDecimal<Int> out;
  if (!text) return out;
  const auto at = [&](std::size_t i) -> char { return i < maxLength ? text[i] : '\0'; };
  const auto isSpace = [](char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
  };

  std::size_t i = 0;
  while (isSpace(at(i))) ++i;
  const bool negative = at(i) == '-';
  if (at(i) == '-' || at(i) == '+') ++i;

  const Unsigned limit = negative
                             ? static_cast<Unsigned>(std::numeric_limits<Int>::max()) + 1u
                             : static_cast<Unsigned>(std::numeric_limits<Int>::max());
  Unsigned magnitude = 0;
  for (char c = at(i); c >= '0' && c <= '9'; c = at(++i)) {
    out.hasDigits = true;
    const auto digit = static_cast<Unsigned>(c - '0');
    if (magnitude > (limit - digit) / 10u) {
      out.saturated = true;
      magnitude = limit;
    } else if (!out.saturated) {
      magnitude = static_cast<Unsigned>(magnitude * 10u + digit);
    }
  }
  if (!out.hasDigits) return out;

  out.consumed = i;
  out.complete = at(i) == '\0';
  out.value = negative ? static_cast<Int>(Unsigned{0} - magnitude) : static_cast<Int>(magnitude);
  return out;
}

template <class Int>
ParsedDecimal<Int> ParseLeadingDecimal(std::string_view text) {
  return ParseLeadingDecimal<Int>(text.data(), text.size());
}

// A fixed-width text field of a record, which need not be terminated.
template <class Int, std::size_t N>
ParsedDecimal<Int> ParseLeadingDecimal(const char (&field)[N]) {
  return ParseLeadingDecimal<Int>(field, N);
}

// The leading integer's value alone.
template <class Int>
Int LeadingInteger(std::string_view text) {
  return ParseLeadingDecimal<Int>(text).value;
}

template <class Int>
Int LeadingInteger(const char* text) {
  return ParseLeadingDecimal<Int>(text, std::numeric_limits<std::size_t>::max()).value;
}

// The digits at the very start of a text (no blanks, no sign before them), for digits cut out of
// codes and dates: 0 when it does not start with a digit; saturated like the others.
template <class Int>
Int LeadingDigits(std::string_view text) {
  if (text.empty() || text.front() < '0' || text.front() > '9') return 0;
  return LeadingInteger<Int>(text);
}

// The leading decimal number of a text as the C library's strtod reads it (blanks, a sign, a
// point, an exponent, "inf", "nan"), but never locale-dependent, and never hexadecimal: "0x1A"
// reads as the number 0 followed by other text, as strtod reads "0". A value beyond
// the range of double, or an infinity, gives the nearest finite limit with `saturated` set; "nan"
// reads as no number; a value too small for double reads as 0.
struct ParsedReal {
  double value = 0;
  bool hasDigits = false;
  bool saturated = false;
  std::size_t consumed = 0;  // bytes up to the number's end; 0 without one
  bool complete = false;     // a number was found and nothing but the end of the text follows
};
ParsedReal ParseLeadingReal(std::string_view text);

// The leading number's value as atof reads it, but 0 where there is none, and for "inf", "nan" or
// a value beyond the range of double, so no such value reaches a record.
double LeadingReal(std::string_view text);

// The same for a fixed-width text field, read only to its width.
template <std::size_t N>
double LeadingReal(const char (&field)[N]) {
  return LeadingReal(fixed_text::Text(field));
}

// Strict: one or more digits and nothing else (no sign, no blanks) whose value is at most `max`.
// `value` is written only on success.
bool ParseDigits(std::string_view text, std::uint64_t max, std::uint64_t& value);

// Strict: digits with at most one point and at least one digit (no sign, no exponent, no blanks),
// within the range of double. `value` is written only on success.
bool ParsePlainDecimal(std::string_view text, double& value);

}  // namespace number_text
