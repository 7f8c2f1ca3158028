#pragma once
// Decimal numbers as records and reports write them: digits only, no sign, no spaces. They are
// read back with number_text::ParseDigits.
#include <cstdint>
#include <string>

namespace eventtally {

void AppendDecimal(std::string& out, std::uint64_t value);
std::size_t DecimalDigits(std::uint64_t value);

}  // namespace eventtally
