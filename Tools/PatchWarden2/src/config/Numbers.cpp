#include "PatchWarden/Numbers.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "Win32/NumberText.h"

namespace patchwarden {

std::int32_t ClampToInt32(std::int64_t value) {
  if (value > std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
  if (value < std::numeric_limits<std::int32_t>::min()) return std::numeric_limits<std::int32_t>::min();
  return static_cast<std::int32_t>(value);
}

std::int32_t MinutesToSeconds(std::int64_t minutes) {
  return ClampToInt32(std::clamp<std::int64_t>(minutes, INT64_MIN / 60, INT64_MAX / 60) * 60);
}

std::int64_t MinutesOf(const std::string& text) {
  const auto integer = number_text::ParseLeadingDecimal<std::int64_t>(text);
  const number_text::ParsedReal real = number_text::ParseLeadingReal(text);
  // A plain integer keeps its exact value, which a double may not hold.
  if (!real.hasDigits || real.consumed <= integer.consumed) return integer.value;
  constexpr double kBeyond = 0x1p63;  // the first whole value past the range of 64 bits
  const double whole = std::trunc(real.value);
  if (whole >= kBeyond) return std::numeric_limits<std::int64_t>::max();
  if (whole < -kBeyond) return std::numeric_limits<std::int64_t>::min();
  return static_cast<std::int64_t>(whole);
}

IntervalReading IntervalMinutesOf(const std::string& text) {
  const std::int64_t minutes = MinutesOf(text);
  const std::int64_t kept = std::clamp<std::int64_t>(minutes, 0, kMaxIntervalMinutes);
  return {static_cast<std::int32_t>(kept), kept != minutes};
}

std::string IntervalClampedText(const std::string& where, const std::string& text, const IntervalReading& reading) {
  return where + " time_interval_min=" + text + " is past 0 to " + std::to_string(kMaxIntervalMinutes) +
         " minutes, taken as " + std::to_string(reading.minutes);
}

std::int32_t RetrySecondsOf(const std::string& minutesText) {
  const std::int64_t minutes = MinutesOf(minutesText);
  return minutes > 0 ? MinutesToSeconds(minutes) : kDefaultRetrySeconds;
}

std::int32_t RetryPowerOf(const std::string& text) {
  const std::int32_t power = number_text::LeadingInteger<std::int32_t>(text);
  return power > 0 ? power : kDefaultRetryPower;
}

}  // namespace patchwarden
