#pragma once
// Numbers of the configuration narrowed to the widths its records keep; texts are read with
// Win32/NumberText.h.
#include <cstdint>
#include <string>

namespace patchwarden {

std::int32_t ClampToInt32(std::int64_t value);
// The whole minutes a text of the configuration or of a control script writes: its leading
// integer, or, for a number written with a point or an exponent ("1.5e1", "1e309"), the whole part
// of its value. Past the range it is the nearest limit, for either spelling.
std::int64_t MinutesOf(const std::string& text);

// The timers of a source, read by one rule from the configuration and from a control script, in
// whole minutes up to one day. A value past the bounds is taken as the nearest bound, so that
// nothing saved from it is refused at the next start; a text that is no plain decimal number of
// minutes ("0x10", "-0", "1e1") is taken by its value. Either way the reading is told, once, in
// the log: nothing read differs silently from what was written.
inline constexpr std::int32_t kMaxTimerMinutes = 1440;
struct MinutesReading {
  std::int32_t minutes = 0;
  bool pastBounds = false;  // the text wrote a value past the bounds
  bool notPlain = false;    // the text is no plain decimal number
  bool Told() const { return pastBounds || notPlain; }
};
// time_interval_min: 0 (none set: a random 1 to 59 minutes at each start) to kMaxTimerMinutes.
MinutesReading IntervalMinutesOf(const std::string& text);
// time_retry_min, the wait after a check: a text that names no positive number (absent, 0,
// negative, no number at all) gives the default, so that no source is ever checked again at once;
// at most kMaxTimerMinutes, so that one answer never stops the checks.
inline constexpr std::int32_t kDefaultRetryMinutes = 30;
MinutesReading RetryMinutesOf(const std::string& text);
// The event of a reading that is told: "<where> <attribute>=<text> is past 0 to 1440 minutes,
// taken as <minutes>", or "... is no plain number of minutes, taken as <minutes>".
std::string MinutesTakenText(const std::string& where, const char* attribute, const std::string& text,
                             const MinutesReading& reading);

// The factor of a time_retry_power text: a text that names no positive number gives the default;
// at most kMaxRetryPower, what a retry of one minute needs to make a day. A power past it is taken
// as it, and told once in the log.
inline constexpr std::int32_t kDefaultRetryPower = 8;
inline constexpr std::int32_t kMaxRetryPower = kMaxTimerMinutes;
struct PowerReading {
  std::int32_t power = kDefaultRetryPower;
  bool pastBound = false;
};
PowerReading RetryPowerOf(const std::string& text);
// "<where> time_retry_power=<text> is past 1 to 1440, taken as 1440".
std::string PowerTakenText(const std::string& where, const std::string& text, const PowerReading& reading);

// The longest wait of any timer of the updater, the wait after a download (retry times power)
// among them: a day.
inline constexpr std::int64_t kMaxWaitSeconds = std::int64_t{kMaxTimerMinutes} * 60;

}  // namespace patchwarden
