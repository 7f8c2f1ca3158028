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
