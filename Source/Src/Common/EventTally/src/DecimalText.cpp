#include "DecimalText.h"

#include <charconv>

namespace eventtally {

bool ParseDecimal(std::string_view text, std::uint64_t max, std::uint64_t& value) {
  // from_chars of an unsigned type takes digits only: no sign, no blanks.
  std::uint64_t result = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, result);
  if (error != std::errc{} || stop != end || result > max) return false;
  value = result;
  return true;
}

void AppendDecimal(std::string& out, std::uint64_t value) {
  char digits[20];
  std::size_t count = 0;
  do {
    digits[count++] = static_cast<char>('0' + value % 10);
    value /= 10;
  } while (value);
  while (count) out.push_back(digits[--count]);
}

std::size_t DecimalDigits(std::uint64_t value) {
  std::size_t count = 1;
  while (value >= 10) {
    value /= 10;
    ++count;
  }
  return count;
}

}  // namespace eventtally
