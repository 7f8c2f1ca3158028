#pragma once
// Numbers read from the command line and the configuration.
#include <cstdint>
#include <string>

namespace patchwarden {

// A decimal integer with an optional sign after leading blanks; 0 when the text does not begin
// with a number. Saturates instead of overflowing.
std::int64_t ReadDecimal(const std::string& text);
std::int32_t ClampToInt32(std::int64_t value);

}  // namespace patchwarden
