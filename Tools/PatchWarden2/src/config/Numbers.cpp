/*
 * Turns configuration text into bounded integer settings and builds the log messages that report
 * how a value was taken. MinutesOf reads a leading number from the text, truncates it toward zero
 * and saturates it to 64 bits. The minute readers then clamp that value to the timer range through
 * Bounded, which also flags text that is not the plain decimal of the value read. RetryPowerOf
 * does the same for a retry exponent, and the two TakenText functions turn a reading into a log
 * line.
 */
#include "PatchWarden/Numbers.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string_view>

#include "Win32/NumberText.h"

namespace patchwarden {

// Saturates instead of wrapping: 3000000000 gives 2147483647 and -3000000000 gives -2147483648.
std::int32_t ClampToInt32(std::int64_t value) {
  if (value > std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
  if (value < std::numeric_limits<std::int32_t>::min()) return std::numeric_limits<std::int32_t>::min();
  return static_cast<std::int32_t>(value);
}

std::int64_t MinutesOf(const std::string& text) {
  const auto integer = number_text::ParseLeadingDecimal<std::int64_t>(text);
  const number_text::ParsedReal real = number_text::ParseLeadingReal(text);
  // A plain integer keeps its exact value, which a double may not hold.
  if (!real.hasDigits || real.consumed <= integer.consumed) return integer.value;
  constexpr double kBeyond = 0x1p63;  // the first whole value past the range of 64 bits
  // Truncates toward zero, so 2.9 gives 2 and -2.9 gives -2.
  const double whole = std::trunc(real.value);
  // 2^63 itself is already past INT64_MAX, so the upper test is >=. -2^63 is representable, so the
  // lower test is a strict <.
  if (whole >= kBeyond) return std::numeric_limits<std::int64_t>::max();
  if (whole < -kBeyond) return std::numeric_limits<std::int64_t>::min();
  return static_cast<std::int64_t>(whole);
}

namespace {

// The text without the blanks around it.
std::string_view Trimmed(std::string_view text) {
  // Only space and tab count as blanks; other whitespace is kept.
  const auto blank = [](char c) { return c == ' ' || c == '\t'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

// `minutes` as read from `text`, kept within `low` to kMaxTimerMinutes.
MinutesReading Bounded(const std::string& text, std::int64_t minutes, std::int32_t low) {
  // The second field is true only when clamping changed the value. The last field compares the
  // trimmed text with the decimal of the unclamped value, so "05" or "5.5" is flagged and " 5 " is
  // not. Empty text is never flagged.
  const std::int64_t kept = std::clamp<std::int64_t>(minutes, low, kMaxTimerMinutes);
  const std::string_view written = Trimmed(text);
  return {static_cast<std::int32_t>(kept), kept != minutes,
          !written.empty() && written != std::to_string(minutes)};
}

}  // namespace

// Intervals allow zero; a negative value clamps to 0 and is flagged as past bounds.
MinutesReading IntervalMinutesOf(const std::string& text) { return Bounded(text, MinutesOf(text), 0); }

MinutesReading RetryMinutesOf(const std::string& text) {
  const std::int64_t minutes = MinutesOf(text);
  // Bounded runs first so that the plain-number flag still reflects the text when the default
  // replaces the value below.
  MinutesReading reading = Bounded(text, minutes, 1);
  if (minutes <= 0) {  // none set: the default, which is no clamp
    reading.minutes = kDefaultRetryMinutes;
    reading.pastBounds = false;
  }
  return reading;
}

std::string MinutesTakenText(const std::string& where, const char* attribute, const std::string& text,
                             const MinutesReading& reading) {
  // When pastBounds is false, the message assumes the reading was flagged as not a plain number.
  const std::string how = reading.pastBounds ? " is past 0 to " + std::to_string(kMaxTimerMinutes) + " minutes"
                                             : std::string(" is no plain number of minutes");
  return where + " " + attribute + "=" + text + how + ", taken as " + std::to_string(reading.minutes);
}

PowerReading RetryPowerOf(const std::string& text) {
  const std::int32_t power = number_text::LeadingInteger<std::int32_t>(text);
  // A power of zero or less gives a default reading; a power above kMaxRetryPower is cut to it and
  // flagged.
  if (power <= 0) return {};
  return {std::min(power, kMaxRetryPower), power > kMaxRetryPower};
}

std::string PowerTakenText(const std::string& where, const std::string& text, const PowerReading& reading) {
  // The stated range of 1 to kMaxRetryPower covers the cases RetryPowerOf replaces or cuts.
  return where + " time_retry_power=" + text + " is past 1 to " + std::to_string(kMaxRetryPower) + ", taken as " +
         std::to_string(reading.power);
}

}  // namespace patchwarden
