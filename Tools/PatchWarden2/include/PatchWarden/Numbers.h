#pragma once
// Numbers of the configuration narrowed to the widths its records keep; texts are read with
// Win32/NumberText.h.
#include <cstdint>
#include <string>

namespace patchwarden {

std::int32_t ClampToInt32(std::int64_t value);
// `minutes` × 60 in 32 bits, saturated instead of wrapped.
std::int32_t MinutesToSeconds(std::int64_t minutes);
// The whole minutes a text of the configuration or of a control script writes: its leading
// integer, or, for a number written with a point or an exponent ("1.5e1", "1e309"), the whole part
// of its value. Past the range it is the nearest limit, for either spelling.
std::int64_t MinutesOf(const std::string& text);

// The interval between two checks of a source, time_interval_min, read by one rule from the
// configuration and from a control script: whole minutes from 0 (none set: a random 1 to 59 minutes
// at each start) to one day. A value past either end is taken as that end, so that nothing saved
// from it is refused at the next start.
inline constexpr std::int32_t kMaxIntervalMinutes = 1440;
struct IntervalReading {
  std::int32_t minutes = 0;  // 0 to kMaxIntervalMinutes
  bool clamped = false;      // the text wrote a value past the bounds: say so, in minutes
};
IntervalReading IntervalMinutesOf(const std::string& text);
// The event of a clamped interval: "<where> time_interval_min=<text> is past 0 to 1440 minutes,
// taken as <minutes>".
std::string IntervalClampedText(const std::string& where, const std::string& text, const IntervalReading& reading);

// The timers after a check, read alike from the configuration and from a control script: a text
// that names no positive number (absent, 0, negative, no number at all) gives the default, so that
// no source is ever checked again at once.
inline constexpr std::int32_t kDefaultRetrySeconds = 1800;
inline constexpr std::int32_t kDefaultRetryPower = 8;
// The retry interval in seconds of a time_retry_min text.
std::int32_t RetrySecondsOf(const std::string& minutesText);
// The factor of a time_retry_power text.
std::int32_t RetryPowerOf(const std::string& text);

}  // namespace patchwarden
