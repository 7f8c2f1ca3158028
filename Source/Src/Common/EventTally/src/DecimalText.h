#pragma once
// Decimal numbers as records and reports write them: digits only, no sign, no spaces.
#include <cstdint>
#include <string>
#include <string_view>

namespace eventtally {

// True when `text` is one or more digits whose value is at most `max`.
bool ParseDecimal(std::string_view text, std::uint64_t max, std::uint64_t& value);
void AppendDecimal(std::string& out, std::uint64_t value);
std::size_t DecimalDigits(std::uint64_t value);

}  // namespace eventtally
